#pragma once

#include "printing/elakepoisjatetyt.h"
#include "printing/kiintealeveys.h"

#include <QDate>
#include <QStringList>

class Dataset;

// The month's LEL/TaEL accounting file: one block per act, each a header
// record "A", one record "1" per employee and a sum record "S", 80
// characters each. Names are cut to their fields; any other value too long
// for its field refuses the file (KiinteatKentat).
class TLELTaELTilitys {
public:
    int Vuosi = 0;
    int Kuukausi = 0;
    QString AsiakasNro;       // the employer's customer number at the insurer
    QString YTunnus;
    QString YritysNimi;
    QDate LahetysPvm;
    double ViivastysKorko = 0;
    Dataset *DataSet = nullptr;  // the employees of one act
    QString NimiField = QStringLiteral("Nimi");
    QString HetuField = QStringLiteral("Hetu");
    QString SukupuoliField = QStringLiteral("Sukupuoli");
    QString PalkkaField = QStringLiteral("Palkka");
    QString VakuutusField = QStringLiteral("Vakuutus");

    // Empties the records, the counters and the employees left out.
    void Tyhjenna();
    // The first missing item, named in an error box when `ShowMessage`;
    // false when one is missing. The customer number is not checked.
    bool Tarkista(bool ShowMessage);
    // Appends the block of DataSet: the records of every employee the
    // accounting takes (LelTaelKelpaa), each other one named in Poisjatetyt;
    // nothing when it takes nobody. False (nothing appended) when the check
    // fails.
    bool MuodostaTilitys();
    // Writes the records to `FileName` (see KiinteatKentat::Tallenna).
    bool Tallenna(const QString &FileName, QString *virhe) const;
    // "lel-tael-<yyyy>-<mm>-<business ID>.txt".
    QString TiedostoNimi() const;

    const QStringList &Rivit() const { return m_rivit; }
    const KiinteatKentat &Kentat() const { return m_kentat; }
    // The employees of the blocks so far that the file leaves out.
    const TElakePoisjatetyt &Poisjatetyt() const { return m_poisjatetyt; }

private:
    void otsikko();
    void tyontekija(const QString &nimi, const QString &tunnus, double palkka, double vakuutus);
    void summa();
    void nollaa();

    QStringList m_rivit;
    KiinteatKentat m_kentat;
    TElakePoisjatetyt m_poisjatetyt;
    qint64 m_tietueita = 0;
    qint64 m_palkat = 0;      // cents
    qint64 m_vakuutukset = 0; // cents
};
