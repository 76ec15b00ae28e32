#pragma once

#include "data/kirjanpitotili.h"
#include "filings/bookkeeping/kpsiirtoehto.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

class Database;
class MemDataset;
class Query;

// A transfer or preview that cannot be made; the message is for the user.
class KPSiirtoVirhe : public std::runtime_error {
public:
    explicit KPSiirtoVirhe(const QString &viesti);
    QString viesti() const { return QString::fromUtf8(what()); }
};

// The bookkeeping transfer: the chosen pays become one voucher of the
// bookkeeping program that shares the company's database. The pay rows are
// summed per pay type onto the pay types' ledger accounts, VAT is split off
// the rows whose account has a VAT account, the net pays are paid from the
// payment account (a negative net pay, the employee's debt, on its other
// side) and, when asked, the employer's social-security contribution is
// posted with its sign and its counter-entry. Kokoa() only gathers (the
// preview); Siirra() checks that debits equal credits, numbers the voucher,
// inserts its posting rows and marks the pays transferred, all in one
// transaction.
//
// The bookkeeping tables are those of the company database, or of the "stv"
// folder's database while the next fiscal year's bookkeeping is kept there.
// Failures are raised as KPSiirtoVirhe (or DatabaseError) with the text for
// the user; the engine shows nothing itself.
class TDmKPSiirto : public QObject {
    Q_OBJECT
public:
    // `yritys` is the open company database.
    explicit TDmKPSiirto(Database &yritys, QObject *owner = nullptr);
    ~TDmKPSiirto() override;

    // The row key of the first posting row of a run, and its step.
    static constexpr qint32 EnsimmainenRiviNro = -2146435071;
    static constexpr qint32 RiviNroVali = 1048576;

    // Written by the caller before Kokoa() or Siirra().
    int TositeLaji = 1;
    QDate TositePvm;
    QString Maksutili;
    bool KirjaaSotu = false;
    KPSiirtoEhto Ehto;

    // The voucher number, set by Siirra().
    int TositeNro = 0;
    // Whether the voucher gathered has no row: every sum of the choice is
    // 0,00, so Siirra() posts nothing and takes no number, and only marks
    // the pays transferred.
    bool Tyhja() const { return m_rivitLista.isEmpty(); }
    // The month of the voucher date in the fiscal period (1 the first); 0
    // when the company names no fiscal period.
    int Kkausi() const;
    bool Koottu() const { return m_koottu; }

    // The voucher rows and the voucher's pays for the printout.
    MemDataset &Rivit() const { return *m_rivit; }
    Query &Palkat() const { return *m_palkat; }

    // Whether the company's own posting table has the field of the VAT rate
    // code, and the company's chart the field of the VAT group. A database
    // error is reported and answers false.
    bool TarkistaVIENtaulu();
    bool TarkistaTILIKtaulu();
    // Returns when nobody writes to the company's database; raises otherwise.
    void TarkistaKirjanpitoSuljettu();
    // What is wrong with an account as the transfer posts on it, in the chart
    // of the bookkeeping it writes (the next fiscal year's too): the
    // refusal naming it, or an empty text when the chart holds it.
    QString TilinVirhe(const QString &tili) const;

    // Gathers the voucher rows; the preview prints them.
    void Kokoa();
    // Posts the voucher; one whose debits and credits differ is refused
    // before anything is written, naming the pay types without an account
    // and the pays that have them, and the pays whose rows do not add up to
    // their net pay.
    void Siirra();

    // The voucher's debit and credit totals in cents (credit as a positive sum).
    qint64 DebetSentit() const;
    qint64 KreditSentit() const;

    // An amount as the posting table takes it: to 1/10 000, then two
    // decimals with a point.
    static QString Vientisumma(double summa);

private:
    struct Rivi {
        double summa = 0;
        QString tili;
        QVariant plNro;
        QString selite;
        QString alvTili;
        double alvSumma = 0;
        bool onAlvRivi = false;
        QDate kuittausPvm;
        QString alvKoodi;
        double bruttosumma = 0;
    };
    struct AlvProsentti {
        double prosentti = -1;
        QString koodi;
    };

    QString taulu(const char *nimi) const;
    // Whether the company database's table has the field; a database error
    // is reported with the check's name and answers false.
    bool kenttaOlemassa(const QString &taulu, const QString &kentta, const QString &tarkistus);
    QVariant arvo(const QString &lause, const QVariantMap &arvot = {}) const;
    void sidoEhto(Query &kysely) const;

    void TarkistaTilit();
    void TarkistaTilioinnit();
    // The sums per pay type; false when the choice has nothing to transfer.
    bool KyseleRivit();
    // Whether a pay of the choice has a row that is not zero on a pay type
    // with an account.
    bool TilillisiaRiveja() const;
    // Each pay type's account gathered is one the chart holds and no heading
    // (an account kept from before may not be): the refusal names the first.
    void TarkistaPalkkalajienTilit() const;
    // Why the choice has nothing to transfer, and what to do.
    QString eiSiirrettaviaTeksti() const;
    void JaaALV();
    // A row of the voucher; a sum of 0,00 posts nothing and is left out.
    void lisaa(const Rivi &rivi);
    void LisaaMaksu();
    bool LisaaSotu();
    void Alusta();
    void KirjoitaRivit();
    void PaivitaPalkat();
    int SeuraavaTositeNro(int laji);
    QString HaeALVTili(const QString &tili) const;
    AlvProsentti HaeALVProsentti(const QString &tili, const QDate &pvm) const;
    QString HaeVastatili(const QString &tili) const;
    // "<pay type> <name>: palkat <pay> (<employee>), ..." for every pay type
    // of the chosen pays that has no ledger account.
    QStringList TilittomatPalkkalajit() const;
    // "<pay> (<employee>): rivit yhteensä <sum>, maksetaan <net>" for every
    // chosen pay whose rows on this pay year's pay types do not add up to
    // its net pay.
    QStringList TasmaamattomatPalkat() const;
    void TarkistaTasapaino() const;
    void taytaRivit();

    Database &m_db;
    SiirronKirjanpito m_kirjanpito;
    QList<Rivi> m_rivitLista;
    // The account of the employer's contribution when the chart gives it no
    // counter account: the contribution is then posted on one side only.
    QString m_sotuIlmanVastatilia;
    MemDataset *m_rivit;
    Query *m_palkat;
    bool m_koottu = false;
};
