#include "benchasennus.h"
#include "comparison.h"

#include "data/dialogit.h"
#include "data/dmodvn.h"
#include "data/oletukset.h"
#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"
#include "platform/db/statement.h"
#include "platform/registry/registry.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

void asennaBenchmarkille(const QDir &juuri)
{
    for (const char *kansio : {"perus", "asetus", "yritys", "rekisteri"})
        juuri.mkpath(QString::fromLatin1(kansio));
    qputenv("XDG_CONFIG_HOME", juuri.filePath(QStringLiteral("rekisteri/kayttaja")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", juuri.filePath(QStringLiteral("rekisteri/kone")).toLocal8Bit());
    AsetaOhjelmanOletukset();
    AsetaVirheDialogi([](const QString &teksti) { std::fprintf(stderr, "%s\n", qPrintable(teksti)); });
    SetLogEngine(llInfo, juuri.filePath(QStringLiteral("loki.xml")), QString(), {}, true);
    Registry rekisteri(Registry::Root::CurrentUser);
    rekisteri.openKey(QStringLiteral("\\Software\\Quenvik Oy"), true);
    rekisteri.writeString(QStringLiteral("Ohjelma"), juuri.path());
    rekisteri.writeString(QStringLiteral("Yritys"), juuri.path());
    rekisteri.writeString(QStringLiteral("Peruste32"), juuri.filePath(QStringLiteral("perus")));
    rekisteri.writeString(QStringLiteral("Asetus32"), juuri.filePath(QStringLiteral("asetus")));
    PerusteHakemisto = juuri.filePath(QStringLiteral("perus")) + u'/';
    YritysHakemisto = juuri.filePath(QStringLiteral("yritys")) + u'/';
}

void avaaYritys(TDModVN &dm, const QDir &juuri)
{
    dm.KaynnistaYritys(juuri.filePath(QStringLiteral("yritys")) + u'/');
    if (!dm.AvaaTaulut())
        throw std::runtime_error("the data module did not open every table");
    dm.LuePalkkavuosi();
}

void lisaaRivi(Statement &lisays, const QVariantList &arvot)
{
    for (int i = 0; i < arvot.size(); ++i)
        lisays.bind(i + 1, arvot[i]);
    lisays.execute();
    lisays.reset();
}

int ajaAsennuksessa(int argc, char **argv, const std::function<void(const QDir &juuri)> &runko)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir kansio;
    if (!kansio.isValid())
        return 1;
    const QDir juuri(kansio.path());
    try {
        asennaBenchmarkille(juuri);
        runko(juuri);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return comparison::exitCode();
}
