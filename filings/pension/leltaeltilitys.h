#pragma once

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

    // Empties the records and the counters.
    void Tyhjenna();
    // The first missing item, named in an error box when `ShowMessage`;
    // false when one is missing. The customer number is not checked.
    bool Tarkista(bool ShowMessage);
    // Appends the block of DataSet; false (nothing appended) when the check
    // fails, an employee's wage or contribution of the month is below zero
    // (a correction not netted by a pay of the month: the records carry no
    // sign), or an employee has no identity the insurer takes (ElakeTunniste:
    // a valid code, or a birth date with the sex); those employees are then
    // named in an error box with the figure or where to fill their identity.
    bool MuodostaTilitys();
    // Writes the records to `FileName` (see KiinteatKentat::Tallenna).
    bool Tallenna(const QString &FileName, QString *virhe) const;
    // "lel-tael-<yyyy>-<mm>-<business ID>.txt".
    QString TiedostoNimi() const;

    const QStringList &Rivit() const { return m_rivit; }
    const KiinteatKentat &Kentat() const { return m_kentat; }

private:
    void otsikko();
    void tyontekija(const QString &nimi, const QString &tunnus, double palkka, double vakuutus);
    void summa();
    void nollaa();

    QStringList m_rivit;
    KiinteatKentat m_kentat;
    qint64 m_tietueita = 0;
    qint64 m_palkat = 0;      // cents
    qint64 m_vakuutukset = 0; // cents
};
