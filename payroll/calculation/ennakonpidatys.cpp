#include "payroll/calculation/ennakonpidatys.h"

#include "data/pyorista.h"
#include "payroll/calculation/jaljitysrivi.h"
#include "platform/format/formatfloat.h"

namespace {

constexpr int RivitekstinPituus = 70;
// The second annual limit used when it is below the first and there is an additional percentage.
constexpr double KorvaavaVuosiraja2 = 1000000;

double r2(double arvo)
{
    return PyoristaFloat(2, arvo);
}

// One part of a row text: amount in the currency format, the percentage in
// the general format with at most 6 digits ("700,00 € * 20%").
QString osa(double maara, double prosentti)
{
    return FormatMoney(maara, 2, 10) + QStringLiteral(" * ") + FloatToStrF(prosentti, 6)
        + QStringLiteral("%");
}

struct Osa {
    double maara;
    double prosentti;
};

// Works out W from the parts, writes the row text and the figure lines.
class Laskija {
public:
    Laskija(Ennakonpidatys &tulos, bool jaljitys) : m_tulos(tulos), m_jaljitys(jaljitys) {}

    // W := rounded sum of the parts; the row text joins the parts with " + ".
    void aseta(const QString &etuliite, std::initializer_list<Osa> osat)
    {
        double summa = 0;
        QStringList tekstit;
        for (const Osa &o : osat) {
            summa += o.maara * o.prosentti / 100;
            tekstit << osa(o.maara, o.prosentti);
        }
        m_tulos.pidatys = r2(summa);
        m_tulos.riviteksti = etuliite + tekstit.join(QStringLiteral(" + "));
    }

    void otsikko(const QString &teksti)
    {
        if (m_jaljitys)
            m_tulos.jaljitys << teksti;
    }
    void rivi(const QString &otsikko, double arvo)
    {
        if (m_jaljitys)
            m_tulos.jaljitys << JaljitysRivi(otsikko, arvo);
    }

private:
    Ennakonpidatys &m_tulos;
    bool m_jaljitys;
};

void lahdevero(Laskija &l, double E, double p1)
{
    l.aseta(QStringLiteral("Lähdevero: "), {{E, p1}});
    l.otsikko(QStringLiteral("******* perus--% pidätys EPASTA (Lähdevero) ****"));
    l.rivi(QStringLiteral("Lähdeveron peruste ="), E);
    l.rivi(QStringLiteral("Lähdevero pidätys  ="), E * p1 / 100);
}

void sivutoimi(Laskija &l, double E, double B, double D, double R1, double p1, double p2)
{
    const QString etuliite = QStringLiteral("sivutoimi: ");
    if (R1 <= 0) {
        l.aseta(QStringLiteral("Sivutoimi: "), {{E, p1}});
        l.otsikko(QStringLiteral("******* perus--% pidätys EPASTA (Sivutoimi) VR=0 ****"));
        l.rivi(QStringLiteral("Sivutoimen peruste ="), E);
        l.rivi(QStringLiteral("Sivutoimen pidätys ="), E * p1 / 100);
    } else if (D > R1 && B < R1) {
        const double alle = R1 - B;
        const double yli = D - R1;
        l.aseta(etuliite, {{alle, p1}, {yli, p2}});
        l.otsikko(QStringLiteral(
            "******* perus- ja lisä-% pidätys EPASTA (sivutoimi) [perus+lisä-%] ****"));
        l.rivi(QStringLiteral("vv-raja*alle     sum  ="), alle);
        l.rivi(QStringLiteral("Alle vv-rajan    pid  ="), alle * p1 / 100);
        l.rivi(QStringLiteral("Yli vv-rajan     sum  ="), yli);
        l.rivi(QStringLiteral("Yli vv-rajan     pid  ="), yli * p2 / 100);
    } else if (D > R1) {
        l.aseta(etuliite, {{E, p2}});
        l.otsikko(QStringLiteral("******* lisä-% pidätys EPASTA (sivutoimi) [yli VR] ****"));
        l.rivi(QStringLiteral("EPA vv-raja1..raja2  sum  ="), E);
        l.rivi(QStringLiteral("EPA vv-raja1..raja2  pid  ="), E * p2 / 100);
    } else {
        l.aseta(etuliite, {{E, p1}});
        l.otsikko(QStringLiteral("******* perus-% pidätys EPASTA (sivutoimi) [ale VR] ****"));
        l.rivi(QStringLiteral("Alle vv-raja sum (kaikki) ="), E);
        l.rivi(QStringLiteral("Alle vv-raja pid (kaikki) ="), E * p1 / 100);
    }
}

void paivaraja(Laskija &l, double E, int d, double Dr, double p1, double p2)
{
    if (E / d > Dr) {
        const double alle = Dr * d;
        const double yli = E - alle;
        l.aseta({}, {{alle, p1}, {yli, p2}});
        l.otsikko(QStringLiteral("******* perus- ja lisä-% pidätys EPASTA (Päiväarvo) ****"));
        l.rivi(QStringLiteral("pv-raja*kpl   sum     ="), alle);
        l.rivi(QStringLiteral("Alle pv-rajan pid     ="), alle * p1 / 100);
        l.rivi(QStringLiteral("Yli pv-rajan  sum     ="), yli);
        l.rivi(QStringLiteral("Yli pv-rajan  pid     ="), yli * p2 / 100);
    } else {
        l.aseta({}, {{E, p1}});
        l.otsikko(QStringLiteral("******* perus--% pidätys EPASTA (Päiväarvo) ****"));
        l.rivi(QStringLiteral("Alle pv-rajan  sum ="), E);
        l.rivi(QStringLiteral("Alle pv-rajan  pid ="), E * p1 / 100);
    }
}

void vuosiraja(Laskija &l, double E, double B, double D, double R1, double R2, double p1,
               double p2, double p3)
{
    if (D <= R1) {
        l.aseta({}, {{E, p1}});
        l.otsikko(QStringLiteral("******* perus-% pidätys EPASTA (vuosir.1) ****"));
        l.rivi(QStringLiteral("Alle vv-raja sum (kaikki) ="), E);
        l.rivi(QStringLiteral("Alle vv-raja pid (kaikki) ="), E * p1 / 100);
        return;
    }
    if (p2 > 0 && R2 < R1) {
        R2 = KorvaavaVuosiraja2;
        l.rivi(QStringLiteral("Vuosiraja2_e arvoksi laskennassa ="), R2);
    }
    // Each test that holds replaces what an earlier one set.
    if (B >= R1 && D <= R2) {
        l.aseta({}, {{E, p2}});
        l.otsikko(QStringLiteral("******* lisä-% pidätys EPASTA (vuosiraja) ****"));
        l.rivi(QStringLiteral("EPA vv-raja1..raja2  sum  ="), E);
        l.rivi(QStringLiteral("EPA vv-raja1..raja2  pid  ="), E * p2 / 100);
    }
    if (B < R1 && D <= R2 && D > R1 && B <= R2) {
        const double alle = R1 - B;
        const double yli = D - R1;
        l.aseta({}, {{alle, p1}, {yli, p2}});
        l.otsikko(QStringLiteral("******* perus- ja lisä-% pidätys EPASTA (vuosiraja) ****"));
        l.rivi(QStringLiteral("vv-raja*alle     sum  ="), alle);
        l.rivi(QStringLiteral("Alle vv-rajan    pid  ="), alle * p1 / 100);
        l.rivi(QStringLiteral("Yli vv-rajan     sum  ="), yli);
        l.rivi(QStringLiteral("Yli vv-rajan     pid  ="), yli * p2 / 100);
    }
    if (B > R2) {
        l.aseta({}, {{E, p3}});
        l.otsikko(QStringLiteral("******* VAIN kolmannella-% pidätys EPASTA(vuosiraja) ****"));
        l.rivi(QStringLiteral("vv-raja2*yli  (kaikki) ="), E * p3 / 100);
    }
    if (B > R1 && D > R2 && D > R1 && B <= R2) {
        const double alle = R2 - B;
        const double yli = D - R2;
        l.aseta({}, {{alle, p2}, {yli, p3}});
        l.otsikko(QStringLiteral("******* lisä- ja kolmas-% pidätys EPASTA (vuosiraja) ****"));
        l.rivi(QStringLiteral("Alle vv-raja2     sum   ="), alle);
        l.rivi(QStringLiteral("Alle vv-rajan2    pid   ="), alle * p2 / 100);
        l.rivi(QStringLiteral("Yli vv-rajan2     sum   ="), yli);
        l.rivi(QStringLiteral("Yli vv-rajan2     pid   ="), yli * p3 / 100);
    }
    if (B <= R1 && D > R2 && D > R1) {
        const double eka = R1 - B;
        const double toka = R2 - R1;
        const double kolmas = D - R2;
        l.aseta({}, {{eka, p1}, {toka, p2}, {kolmas, p3}});
        l.otsikko(QStringLiteral(
            "******* perus-,lisä- ja kolmas-% pidätys EPASTA (vuosiraja) ****"));
        l.rivi(QStringLiteral("Alle vv-raja1  sum      ="), eka);
        l.rivi(QStringLiteral("Alle vv-rajan1 pid      ="), eka * p1 / 100);
        l.rivi(QStringLiteral("Alle vv-rajan2 sum      ="), toka);
        l.rivi(QStringLiteral("Alle vv-rajan2 pid      ="), toka * p2 / 100);
        l.rivi(QStringLiteral("Yli vv-rajan2  sum      ="), kolmas);
        l.rivi(QStringLiteral("Yli vv-rajan2  pid      ="), kolmas * p3 / 100);
    }
}

void ilmanRajoja(Laskija &l, double E, double p1)
{
    l.aseta({}, {{E, p1}});
    l.otsikko(QStringLiteral("******* perus-% pidätys EPASTA (KAIKKI) [pvm=0 ja VR=0] ****"));
    l.rivi(QStringLiteral("Alle vv-raja sum (kaikki) ="), E);
    l.rivi(QStringLiteral("Alle vv-raja pid (kaikki) ="), E * p1 / 100);
}

void ilmanVerokorttia(Laskija &l, double E, double pros)
{
    l.aseta(QStringLiteral("Ei verokorttia: "), {{E, pros}});
    l.otsikko(QStringLiteral("******* pidätys EPASTA ilman verokorttia ****"));
    l.rivi(QStringLiteral("Ilman verokorttia sum  ="), E);
    l.rivi(QStringLiteral("Ilman verokorttia pid  ="), E * pros / 100);
}

} // namespace

Ennakonpidatys LaskeEnnakonpidatys(const VeroLahtotiedot &t)
{
    const double E = r2(t.epa);
    const int d = (t.pvmKpl < 1 || t.kkPalkka) ? 1 : t.pvmKpl;
    const double Dr = r2(t.pvRaja);
    const double R1 = r2(t.vuosiRaja);
    const double R2 = r2(t.vuosiRaja2);
    const double p1 = r2(t.perusPros);
    const double p2 = r2(t.lisaPros);
    const double p3 = r2(t.lisaPros2);
    const double J = r2(t.joMaksettu);
    const double K = r2(t.kumPidPalkka);
    const double B = J + K;
    const double D = B + E;

    Ennakonpidatys tulos;
    if (t.jaljitys) {
        QStringList &j = tulos.jaljitys;
        j << QStringLiteral("Verotiedot:")
          << JaljitysRivi(QStringLiteral("  päiväraja ...............="), Dr)
          << JaljitysRivi(QStringLiteral("  vuosiraja ...............="), R1)
          << JaljitysRivi(QStringLiteral("  vuosiraja 2 .............="), R2)
          << JaljitysRivi(QStringLiteral("  pidätys perus-% .........="), p1, QStringLiteral(" %"))
          << JaljitysRivi(QStringLiteral("  lisä % ..................="), p2, QStringLiteral(" %"))
          << JaljitysRivi(QStringLiteral("  lis-% 2 .................="), p3, QStringLiteral(" %"))
          << JaljitysRivi(QStringLiteral("  jo maksettu edell.t.antaj="), J)
          << JaljitysRivi(QStringLiteral("  jo maksettu EPA .........="), K) << QString();
        const double ulkOpVah = r2(t.ulkOpVah);
        const double vahennys = r2(t.vahEnEpid) + ulkOpVah;
        j << QStringLiteral("Lähtötiedot") << JaljitysRivi(QStringLiteral("  EPA .....................="), E)
          << JaljitysRivi(QStringLiteral("  Vähennys ennen Enn.pid ..="), vahennys)
          << JaljitysRivi(QStringLiteral("  Vähennys ennen UlkoM.Op..="), ulkOpVah)
          << JaljitysRivi(QStringLiteral("  EPA - vähennys ..........="), E - vahennys)
          << JaljitysRivi(QStringLiteral("  pvm kpl-määrä ...........="), d, QStringLiteral(" pvm"));
        if (t.kkPalkka)
            j << JaljitysRivi(QStringLiteral("  -> KK-palkka kyseessä....="), Dr, QStringLiteral(" €/KK"));
        j << QString() << JaljitysRivi(QStringLiteral("  EPA + Jomaksettu +ed.epa ="), E + J + K)
          << QString() << QString();
    }

    Laskija l(tulos, t.jaljitys);
    if (!t.verokortti && t.jarjestelma != VeroJarjestelma::Lahdevero) {
        ilmanVerokorttia(l, E, r2(t.verokortitonPros));
        tulos.riviteksti.truncate(RivitekstinPituus);
        return tulos;
    }
    switch (t.jarjestelma) {
    case VeroJarjestelma::Lahdevero:
        lahdevero(l, E, p1);
        break;
    case VeroJarjestelma::Sivutoimi:
        sivutoimi(l, E, B, D, R1, p1, p2);
        break;
    case VeroJarjestelma::Verokortti:
        if (Dr > 0)
            paivaraja(l, E, d, Dr, p1, p2);
        if (Dr < 1 && R1 > 0)
            vuosiraja(l, E, B, D, R1, R2, p1, p2, p3);
        if (Dr < 1 && R1 < 1)
            ilmanRajoja(l, E, p1);
        break;
    }
    tulos.riviteksti.truncate(RivitekstinPituus);
    return tulos;
}

QString VerokortitonPidatysTeksti(const VerokortitonPidatys &pidatys)
{
    const QString peruste = pidatys.peruste.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(pidatys.peruste);
    return QStringLiteral("Työntekijältä puuttuu verokortti: ennakonpidätys on %1 % palkasta%2. Lisää verokortin "
                          "tiedot kohdassa Perustiedot > Työntekijät.")
        .arg(FloatToStrF(pidatys.prosentti, 6), peruste);
}
