#pragma once

#include "payroll/calculation/palkanlaskenta.h"
#include "payroll/calculation/palkkalaskennanlahteet.h"
#include "platform/db/memdataset.h"

#include <QMap>
#include <QVariantMap>
#include <memory>

// Look-ups answered from plain values: a 2017 pay year, one employee born
// 15.6.1980 on a TyEL insurance with a plain 20 % tax card, the four payment kinds of the
// base data and the calculation data of 2016 and 2017.
class TestiLahteet : public PalkkaLaskennanLahteet {
public:
    TestiLahteet();

    int nykyinenPalkkavuosi() override { return vuosi; }
    std::optional<LaskennanTyontekija> tyontekija(int) override { return tekija; }
    std::optional<LaskennanSuorituslaji> suorituslaji(int tunnus) override;
    std::optional<Laskentatiedot> laskentatiedot(int vuosi) override;
    double muidenPalkkojenTyelAnsiot(int tekijaNro, int palkkaNro, const QDate &paiva) override
    {
        kysytytAnsiot << QStringLiteral("%1 %2 %3").arg(tekijaNro).arg(palkkaNro).arg(paiva.toString(Qt::ISODate));
        return muidenAnsiot;
    }
    std::optional<double> verokortitonPidatys(int) override { return verokortiton; }
    void ilmoitaVirhe(const QString &teksti) override { virheet << teksti; }

    int vuosi = 2017;
    std::optional<double> verokortiton = 60.0;
    std::optional<LaskennanTyontekija> tekija;
    QMap<int, LaskennanSuorituslaji> suorituslajit;
    QMap<int, Laskentatiedot> tiedot;
    QStringList virheet;
    // The TyEL earnings of the employee's other pays of the month, and each
    // question about them: "employee pay day-of-pay".
    double muidenAnsiot = 0;
    QStringList kysytytAnsiot;
};

// The calculation data of the base data: 2016 and 2017.
Laskentatiedot laskentatiedot2016();
Laskentatiedot laskentatiedot2017();

// A pay type's attributes as the pay entry form copies them into a row.
struct Palkkalaji {
    int nro = 0;
    int tyyppi = 3;
    int plusMiinus = 1;
    int vuosiIlmKoodi = 0;
    bool perusteisiin = false;   // counts in the withholding, social-security, pension and unemployment bases
    int riviEdit = 1;
    qint64 kerailylaji = 0;
};

// Income pay types of money pay (code 1400, into every base) and the fixed deduction rows.
Palkkalaji rahapalkka(int nro = 1110);
Palkkalaji kiinteaVahennys(int nro, int vuosiIlmKoodi = 0);

// An empty dataset of pay rows with the pay-type attributes.
std::unique_ptr<MemDataset> uudetRivit();
// A pay header with one row in edit state: pay 1 of employee 1, payment kind
// 1100, period 1.3.2017 to 31.3.2017, pay day 15.3.2017.
std::unique_ptr<MemDataset> uusiOtsake();
// Appends a row of the pay type.
void lisaaRivi(MemDataset &rivit, const Palkkalaji &laji, double maara, double ahinta,
               double yhteensa, const QVariantMap &muut = {});

// A pay being calculated: its datasets, the look-ups and the engine, with
// the trace window replaced by a record of what it would have shown. The
// program-wide defaults are set again for each one.
struct Laskentakehys {
    Laskentakehys();

    // The deduction rows the pay entry form adds before a calculation:
    // withholding (8110, or 8120 for source tax), TyEL and unemployment insurance.
    void lisaaKiinteatRivit(int pidatysPalkkalaji = 8110);
    Laskentatulos laske();

    // A header field as a number.
    double otsake(const char *kentta) const;
    // A field of the first deduction row of the pay type (null when no row).
    QVariant menorivi(int palkkalaji, const char *kentta) const;

    TestiLahteet lahteet;
    std::unique_ptr<MemDataset> tulot = uudetRivit();
    std::unique_ptr<MemDataset> kulut = uudetRivit();
    std::unique_ptr<MemDataset> otsakeRivi = uusiOtsake();
    PalkanLaskenta laskenta{lahteet};
    QList<QStringList> naytetyt;
};
