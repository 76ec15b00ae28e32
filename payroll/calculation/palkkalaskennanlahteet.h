#pragma once

#include <QDate>
#include <QString>
#include <optional>

// What the pay calculation reads besides the rows and the pay header: the
// employee, the payment kind and the year's calculation data. The data module
// answers from the company's tables; tests answer with plain values.

// The employee's fields the calculation uses (VN_HENKILOT).
struct LaskennanTyontekija {
    QString nimi;               // surname, a blank and first names
    QDate syntymaaika;          // from the identity code; invalid when it cannot be read
    QString syntymaaikaVirhe;   // why the code's date is wrong, empty when it is only missing
    int elakeVakuutus = 0;      // 1 TyEL, 2 LEL, 3 TaEL, 4 YEL, 5 MYEL, 6 none
    int hloLaskeTVM = 0;        // 0 no unemployment insurance, 1 employee, 2 part-owner
    int kkPalkka = 0;           // 1 = monthly pay
    // Tax card.
    double pvRaja = 0;          // Pvraja_e, daily income limit
    double vuosiRaja = 0;       // VuosiRaja_e
    double vuosiRaja2 = 0;      // VuosiRaja2_e
    double perusPros = 0;       // EnnakonPpros
    double lisaPros = 0;        // EnnakonPLisaPros
    double lisaPros2 = 0;       // EnnakonPLisaPros2
    double joMaksettu = 0;      // JoMaksettu, paid by earlier payers this year
    double kumPidPalkka = 0;    // KumPidPalkka, this employer's approved pays this year
    // False when the employee has given no tax card: neither its date nor
    // any percentage or limit is entered.
    bool verokortti = true;
};

// A payment kind of the base data (VN_Suorituslajit).
struct LaskennanSuorituslaji {
    bool lahdeverollinen = false;   // Lahdeverollinen = 1
    bool sotumaksullinen = false;   // Sotumaksullinen = 1
    // Without a tax card the year's rate is withheld (VerokortitonPidatys
    // not 0); the public rule behind it (VerokortitonPeruste).
    bool verokortitonPidatys = true;
    QString verokortitonPeruste;
    // The kind's own code and name (SLTunnus, SLNimi), as the user is told.
    QString tunnus, nimi;
    // A fee, compensation, rent or surplus (its code in the base data's group
    // of those kinds): no pension or unemployment insurance contribution is
    // reckoned on it.
    bool eiPalkkaa = false;
};

// True when a pay of the payment kind has no pension or unemployment
// insurance base: a fee, compensation, rent or surplus. A kind the base data
// does not hold is reckoned as a wage.
inline bool EiPalkkaa(const std::optional<LaskennanSuorituslaji> &laji)
{
    return laji && laji->eiPalkkaa;
}

// The contribution percentages of one pay year (VN_LASKENTATIEDOT).
struct Laskentatiedot {
    double tekijaElaVakPros = 0;
    double tekijaElaVakPros53 = 0;
    double tantajaTEL = 0;
    double tantajaLEL = 0;
    double tantajaTaEL = 0;
    double tekijaTVMpros = 0;
    double osaOmTVMPros = 0;
    double tantajaTVMpros = 0;
    double tantajaSotuPros = 0;
    double pvRahaMaksu = 0;
    double tekijaSvMaksuPros = 0;
    // The TyEL monthly earnings limit (TyELAlaraja); none when the year has none.
    std::optional<double> tyelAlaraja;
};

// True when an employee's TyEL earnings of a calendar month from one
// employment reach the year's TyEL monthly earnings limit, so that a pay of
// that month marked "Ei TYEL:ä" gets the notice: work earning less than the
// limit in a month need not be insured (TyEL 395/2006, 4 §), from the limit
// on it must. The limit is a month's earnings, not a pay's, and it only
// tells the employer: every pay not marked is charged. A year without a
// limit counts any earnings above zero. Compared in whole cents.
inline bool SaavuttaaTyELAlarajan(double kuukaudenAnsiot, const Laskentatiedot &tiedot)
{
    const qint64 ansiot = qRound64(kuukaudenAnsiot * 100);
    return ansiot > 0 && ansiot >= qRound64(tiedot.tyelAlaraja.value_or(0) * 100);
}

class PalkkaLaskennanLahteet {
public:
    virtual ~PalkkaLaskennanLahteet() = default;

    // The company's current pay year.
    virtual int nykyinenPalkkavuosi() = 0;
    // The employee, nothing when there is no such employee.
    virtual std::optional<LaskennanTyontekija> tyontekija(int tekijaNro) = 0;
    // The payment kind, nothing when the base data has no such kind.
    virtual std::optional<LaskennanSuorituslaji> suorituslaji(int tunnus) = 0;
    // The calculation data of a year, nothing when the year has none.
    virtual std::optional<Laskentatiedot> laskentatiedot(int vuosi) = 0;
    // The TyEL earnings (the pension base) of the employee's pays other than
    // `palkkaNro` whose pay day lies in the calendar month of `paiva`: a
    // charged pay's pension base, and of a pay marked "Ei TYEL:ä" the rows
    // that would have made it.
    virtual double muidenPalkkojenTyelAnsiot(int tekijaNro, int palkkaNro, const QDate &paiva) = 0;
    // The withholding percentage of a pay to an employee without a tax card
    // in the year (the nearest earlier year's when the year has none);
    // nothing when the base data has none.
    virtual std::optional<double> verokortitonPidatys(int vuosi) = 0;
    // Reports an error (level 0: logged and shown to the user).
    virtual void ilmoitaVirhe(const QString &teksti) = 0;
};
