#pragma once

#include "filings/payments/xmlelementti.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Database;
class KeskenerainenAineisto;

// Turns the marked rows of a payment table into one payment file for a bank
// and records the file in the register of payment files: a SEPA XML file
// (file type 1) or a domestic file of 300-character LM03 or MAKS records
// (file type 0). Around the writing it checks its settings, names the file by
// the bank program's naming scheme, asks before overwriting, asks before
// reusing a name already made today, and marks the rows sent. The file is
// written under a temporary name and takes its name only after the marks and
// the register row have committed (see KeskenerainenAineisto): a step that
// fails leaves neither file, marks nor register row, and a run cut short is
// finished or undone when the company is opened next.
class TKQMaksuAineistoObj {
public:
    // Asks a file name with `oletus` offered; nullopt when cancelled.
    using NimenKysyja = std::function<std::optional<QString>(const QString &oletus)>;

    TKQMaksuAineistoObj();
    ~TKQMaksuAineistoObj();

    quint8 Nimeamistapa = 0;        // naming scheme 0..8
    QString MaksuTaulu;             // the payment table: data folder + table name + ".db"
    QString MaksuTiedostoTaulu;     // the register of payment files, the same way
    QString Tunnus;                 // the account's payment service identifier (domestic files)
    QString TunnusSepa;             // the account's SEPA service identifier
    QString MaksajanBIC;            // the BIC stored with the account
    QString MaksajanNimi;
    QString AineistojenPolku;       // shown when every numbered name is taken
    QString Perusnimi;              // the base file name
    QDate VeloitusPaiva;            // one debit date for every row; invalid: each row's due date
    bool PeitaTilinumero = false;
    bool NaytaAineisto = false;
    bool KysyTiedostoNimi = false;
    qint16 AineistoTyyppi = 0;      // 0 domestic records, 1 SEPA XML
    XmlDokumentti *XMLDokumentti = nullptr; // the SEPA document, not owned
    QString AineistoTunniste;       // message identifier of a SEPA file
    QString MaksajanMaakoodi;
    NimenKysyja KysyNimi;           // the standard input box unless replaced

    // While the file type is 1 the text is kept as it is; while it is 0 only
    // an empty text or a valid IBAN, else "Tilinumero väärin!" is shown
    // (after the text of a character that is not a digit, when one is).
    void setTilinumero(const QString &tili);
    const QString &Tilinumero() const { return m_tilinumero; }
    // A non-empty folder gets a trailing "/".
    void setHakemisto(const QString &hakemisto);
    const QString &Hakemisto() const { return m_hakemisto; }
    // Only 0 and 1 are taken.
    void setRahayksikko(qint16 rahayksikko);
    qint16 Rahayksikko() const { return m_rahayksikko; }

    // The connection the tables are read and written on when the caller
    // holds them (its transaction then includes this file's writes);
    // otherwise the object opens the folder of `MaksuTaulu` itself.
    void setTietokanta(Database *tietokanta) { m_tietokanta = tietokanta; }

    const QString &Tiedosto() const { return m_tiedosto; }
    const QString &LuontiAika() const { return m_luontiAika; }
    const QStringList &Rivit() const { return m_rivit; }

    // Shows the first setting missing and answers false; true when every
    // setting is there. A fixed debit date in the past is moved to today.
    bool TarkistaAsetukset();
    // Chooses `Tiedosto` by the naming scheme.
    void MuodostaTiedostoNimi();
    // Writes and registers the file; false when it was not made (the user has
    // been told why). Before a SEPA file whose texts the bank reads converted
    // is written, the person is shown them and asked whether to go on; No
    // makes nothing. A value the SEPA file cannot be made with throws
    // SepaVirhe; nothing is then written. Inside the caller's transaction
    // the file is left under its temporary name: the caller calls
    // Viimeistele() after its commit (Peru(), or the object's end, when
    // the commit failed).
    bool Aja();
    bool Viimeistele();
    void Peru();

private:
    struct Taulut;
    bool rekisteroityTanaan(Database &db, const QString &tiedosto) const;
    bool vapaa(Database &db, const QString &tiedosto) const;
    std::optional<QString> uusiNimi();
    bool valitseTiedosto(Database &db);
    bool ajaTietokannassa(Database &db);

    QString m_tilinumero;
    QString m_hakemisto;
    qint16 m_rahayksikko = 0;
    QString m_tiedosto;
    QString m_luontiAika;
    QStringList m_rivit;
    Database *m_tietokanta = nullptr;
    std::unique_ptr<KeskenerainenAineisto> m_kesken;
};
