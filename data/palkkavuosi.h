#pragma once

#include <QList>
#include <QPair>
#include <QString>

class KayttajaViestit;
class TDModVN;

// The pay-year change and the copies of yearly data: pay types, the pay
// types of the collection kinds and the calculation data with the
// contribution percentages, taken from the base data when it has the year.
// Failures are reported through TDModVN::Ilmoita; each copy step is one
// statement or one transaction, so a failed step leaves its table as it was.
class TPalkkavuosi {
public:
    explicit TPalkkavuosi(TDModVN &dm, KayttajaViestit *viestit = nullptr);

    // Switches the company to `vuosi`, creating what the year lacks, stores
    // it and rebuilds every employee's year-to-date sums. The writes are one
    // transaction; the copies' warnings are shown once it is committed.
    void VaihdaPalkkavuosi(int vuosi);

    bool KopioiVuodenPalkkalajit(int mista, int mihin);
    bool KopioiVuodenKerailyPalkkalajit(int mista, int mihin);
    void KopioiPLSelite(int mista, int mihin);
    // Adds the base data's row of the year; false when it has none.
    bool LisaaLaskentatiedotPerustekannasta(int vuosi);
    // Replaces the year's row with the base data's, with the employer's
    // social-security account (`sotuTili`, or the year before's when empty)
    // and the unit prices of the benefit and allowance pay types.
    bool KopioiLaskentatiedotPerustekannasta(int vuosi, const QString &sotuTili);
    // Copies the year's row with every rate and limit at 0 and shows a warning.
    bool KopioiVuodenLaskentatiedot(int mista, int mihin);
    // Sets the yearly unit prices of the allowance and benefit pay types of
    // `vuosi` to 0. A database error propagates: the year change that calls
    // it is undone whole.
    void NollaaPalkkalajienHinnat(int vuosi);
    // Fills the one row of the unit prices of the year's pay types.
    void TaytaLaskentaTiedot(int vuosi);
    // Sets the unit prices of the allowance and benefit pay types of `vuosi`
    // from the base data's yearly values in one transaction, each from the
    // nearest year up to `vuosi` that has it. Returns the user's note of the
    // prices taken from an earlier year; empty when all are the year's own.
    QString KopioiPLAHinnatPerustekannasta(int vuosi);
    int HaeEdellisenVuodenSotuTili(int vuosi);
    double HaePerusSotuPros(int vuosi);
    void NollaaHloJoMaksetut();
    // Appends the next year's calculation row as a copy of the newest one,
    // left unposted for the editor.
    void KopioLaskentatiedot();
    // Appends a copy of the current year's pay type under the next free
    // number, left unposted for the editor.
    void KopioiPalkkalaji(int plNro);

    // The pay-type kind a heading copied to `uusiNro` takes.
    static int KopioidunOtsikonTyyppi(int uusiNro);

private:
    void naytaHintahuomautus(const QString &huomautus);
    // Shows a warning, or keeps it for the end of the pay-year change.
    void varoita(const QString &teksti, const QString &otsikko);
    int kopioiVuosi(const QString &taulu, const QString &vuosiKentta, int mista, int mihin,
                    const QStringList &nollattavat);

    TDModVN &m_dm;
    KayttajaViestit &m_viestit;
    bool m_lykkaaHuomautukset = false;
    QList<QPair<QString, QString>> m_huomautukset;
};
