#include "laskentakehys.h"

#include "data/oletukset.h"
#include "data/schema/tabledefs.h"
#include "payroll/calculation/palkkarivit.h"

TestiLahteet::TestiLahteet()
{
    LaskennanTyontekija t;
    t.nimi = QStringLiteral("Virtanen Ville");
    t.syntymaaika = QDate(1980, 6, 15);
    t.elakeVakuutus = 1;
    t.hloLaskeTVM = 1;
    t.perusPros = 20;
    tekija = t;
    suorituslajit = {
        {1100, {false, true}},
        {1200, {false, true}},
        {1310, {true, true}},
        {1320, {true, false}},
    };
    tiedot = {{2016, laskentatiedot2016()}, {2017, laskentatiedot2017()}};
}

std::optional<LaskennanSuorituslaji> TestiLahteet::suorituslaji(int tunnus)
{
    if (!suorituslajit.contains(tunnus))
        return std::nullopt;
    return suorituslajit.value(tunnus);
}

std::optional<Laskentatiedot> TestiLahteet::laskentatiedot(int v)
{
    if (!tiedot.contains(v))
        return std::nullopt;
    return tiedot.value(v);
}

Laskentatiedot laskentatiedot2016()
{
    Laskentatiedot l;
    l.tekijaElaVakPros = 5.70;
    l.tekijaElaVakPros53 = 7.20;
    l.tantajaTEL = l.tantajaLEL = l.tantajaTaEL = 18.30;
    l.tekijaTVMpros = 1.00;
    l.tantajaTVMpros = 0.80;
    l.osaOmTVMPros = 0.45;
    l.tantajaSotuPros = 2.12;
    l.tekijaSvMaksuPros = 1.32;
    l.pvRahaMaksu = 0.82;
    l.tyelAlaraja = 57.10;
    return l;
}

Laskentatiedot laskentatiedot2017()
{
    Laskentatiedot l;
    l.tekijaElaVakPros = 6.15;
    l.tekijaElaVakPros53 = 7.65;
    l.tantajaTEL = l.tantajaLEL = l.tantajaTaEL = 18.00;
    l.tekijaTVMpros = 1.60;
    l.tantajaTVMpros = 0.80;
    l.osaOmTVMPros = 0.65;
    l.tantajaSotuPros = 1.08;
    l.tekijaSvMaksuPros = 0.00;
    l.pvRahaMaksu = 1.58;
    l.tyelAlaraja = 57.10;
    return l;
}

Palkkalaji rahapalkka(int nro)
{
    Palkkalaji p;
    p.nro = nro;
    p.vuosiIlmKoodi = 1400;
    p.perusteisiin = true;
    return p;
}

Palkkalaji kiinteaVahennys(int nro, int vuosiIlmKoodi)
{
    Palkkalaji p;
    p.nro = nro;
    p.tyyppi = 5;
    p.plusMiinus = -1;
    p.vuosiIlmKoodi = vuosiIlmKoodi;
    p.riviEdit = 0;
    return p;
}

std::unique_ptr<MemDataset> uudetRivit()
{
    auto rivit = std::make_unique<MemDataset>();
    MaaritaPalkkarivienKentat(*rivit);
    rivit->open();
    return rivit;
}

std::unique_ptr<MemDataset> uusiOtsake()
{
    auto otsake = std::make_unique<MemDataset>();
    for (const FieldDef &kentta : schema::tables::vnPalkat().fields)
        otsake->addField(kentta.name, kentta.type, kentta.size);
    otsake->open();
    otsake->appendRecord({
        {QStringLiteral("PalkkaNro"), 1},
        {QStringLiteral("PalkkaVuosi"), 2017},
        {QStringLiteral("TekijaNro"), 1},
        {QStringLiteral("PKSuorituslaji"), 1100},
        {QStringLiteral("AlkaaPvm"), QDate(2017, 3, 1)},
        {QStringLiteral("LoppuuPvm"), QDate(2017, 3, 31)},
        {QStringLiteral("KuittausPvm"), QDate(2017, 3, 15)},
        {QStringLiteral("EiTyel"), 0},
    });
    otsake->edit();
    return otsake;
}

void lisaaRivi(MemDataset &rivit, const Palkkalaji &laji, double maara, double ahinta,
               double yhteensa, const QVariantMap &muut)
{
    const int perusteisiin = laji.perusteisiin ? 1 : 0;
    QVariantMap arvot = {
        {QStringLiteral("PrTekijaNro"), 1},
        {QStringLiteral("PrPalkkaNro"), 1},
        {QStringLiteral("PrNro"), rivit.recordCount() + 1},
        {QStringLiteral("PrPLNro"), laji.nro == 0 ? QVariant() : QVariant(laji.nro)},
        {QStringLiteral("PrMaara"), maara},
        {QStringLiteral("PrAhinta"), ahinta},
        {QStringLiteral("PrYhteensa"), yhteensa},
        {QStringLiteral("PLTyyppi"), laji.tyyppi},
        {QStringLiteral("PLPlusMiinus"), laji.plusMiinus},
        {QStringLiteral("PLEnnpid"), perusteisiin},
        {QStringLiteral("PLLaskeSotu"), perusteisiin},
        {QStringLiteral("PLLaskeElake"), perusteisiin},
        {QStringLiteral("PLLaskeTVM"), perusteisiin},
        {QStringLiteral("PLVuosiIlmKoodi"), laji.vuosiIlmKoodi},
        {QStringLiteral("PLRiviEdit"), laji.riviEdit},
        {QStringLiteral("KLTunnus"), double(laji.kerailylaji)},
    };
    for (auto i = muut.cbegin(); i != muut.cend(); ++i)
        arvot.insert(i.key(), i.value());
    rivit.appendRecord(arvot);
}

Laskentakehys::Laskentakehys()
{
    AsetaOhjelmanOletukset();
    laskenta.setJaljityksenNaytto([this](const QStringList &rivit) { naytetyt << rivit; });
}

void Laskentakehys::lisaaKiinteatRivit(int pidatysPalkkalaji)
{
    lisaaRivi(*kulut, kiinteaVahennys(pidatysPalkkalaji, 1500), 0, 0, 0);
    lisaaRivi(*kulut, kiinteaVahennys(8210), 0, 0, 0);
    lisaaRivi(*kulut, kiinteaVahennys(8300), 0, 0, 0);
}

Laskentatulos Laskentakehys::laske()
{
    return laskenta.LaskeHloPalkka(*tulot, *kulut, *otsakeRivi);
}

double Laskentakehys::otsake(const char *kentta) const
{
    return otsakeRivi->fieldByName(QLatin1String(kentta)).asFloat();
}

QVariant Laskentakehys::menorivi(int palkkalaji, const char *kentta) const
{
    for (int i = 0; i < kulut->recordCount(); ++i) {
        if (kulut->valueAt(i, kulut->fieldByName(QStringLiteral("PrPLNro")).index()).toInt() == palkkalaji)
            return kulut->valueAt(i, kulut->fieldByName(QLatin1String(kentta)).index());
    }
    return {};
}
