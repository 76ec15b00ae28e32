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

// True when a gross pay is above the year's TyEL monthly earnings limit, so
// that a pay marked "Ei TYEL:ä" gets the notice; a year without a limit
// counts every gross pay above zero.
inline bool YlittaaTyELAlarajan(double brutto, const Laskentatiedot &tiedot)
{
    return brutto > tiedot.tyelAlaraja.value_or(0);
}

// True when a TyEL pay's pension base is above zero and below the year's
// TyEL monthly earnings limit: work earning less than the limit in a month
// is not insured (TyEL 395/2006, 4 § 3 mom.,
// https://www.finlex.fi/fi/laki/ajantasa/2006/20060395), so the pay is
// charged no TyEL. A year without a limit charges every pay.
inline bool AlleTyELAlarajan(double elakePalkka, const Laskentatiedot &tiedot)
{
    return elakePalkka > 0 && elakePalkka < tiedot.tyelAlaraja.value_or(0);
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
    // The withholding percentage of a pay to an employee without a tax card
    // in the year (the nearest earlier year's when the year has none);
    // nothing when the base data has none.
    virtual std::optional<double> verokortitonPidatys(int vuosi) = 0;
    // Reports an error (level 0: logged and shown to the user).
    virtual void ilmoitaVirhe(const QString &teksti) = 0;
};
