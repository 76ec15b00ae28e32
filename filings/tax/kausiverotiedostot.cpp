#include "filings/tax/kausiverotiedostot.h"

namespace {

QString aineistonAlku(const QString &kansio, const QString &ytunnus, const QString &kausi, const QString &vuosi)
{
    return kansio + QStringLiteral("VEROOAVV_") + ytunnus + QStringLiteral("_TAS_") + kausi + u'_' + vuosi;
}

} // namespace

QString SahkoisenAineistonNimi(const QString &kansio, const QString &ytunnus, const QString &kausi,
                               const QString &vuosi)
{
    return aineistonAlku(kansio, ytunnus, kausi, vuosi) + QStringLiteral(".txt");
}

QString SahkoisenKopionNimi(const QString &kansio, const QString &ytunnus, const QString &kausi,
                            const QString &vuosi)
{
    return aineistonAlku(kansio, ytunnus, kausi, vuosi) + QStringLiteral("_kopio.txt");
}

QString KausiveroPdfNimi(const QString &kansio, const QString &ytunnus, const QString &vuosi,
                         const QString &kausi)
{
    return kansio + QStringLiteral("VXkausiveroilmoitus_") + ytunnus + u'_' + vuosi + u'_' + kausi
        + QStringLiteral(".pdf");
}

int KausiveroPohjanVuosi(int vuosi, bool neljannesvuosi, int kausi)
{
    if (vuosi < 2010)
        return 0;
    if (vuosi == 2011) {
        const bool uusiLomake = neljannesvuosi ? kausi > 1 : kausi >= 4;
        return uusiLomake ? 2011 : 2010;
    }
    return vuosi;
}

QString KausiveroPohjanNimi(const QString &perusHakemisto, int pohjanVuosi)
{
    return perusHakemisto + QString::number(pohjanVuosi) + QStringLiteral("_Kausiveroilmoitus.pdf");
}
