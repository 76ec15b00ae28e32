// Makes the per-user installation that the programs read from the registry:
// the program folder, the companies root, the base-data folder (built from
// the shipped base data) and the settings folder. An existing installation,
// the machine's or the user's, is left as it is.
//
//   VexaroAsennus <program folder> <resources folder> [<data folder>]
//
// The data folder defaults to the user's data folder (~/.local/share/Vexaro).

#include "data/basedata/basedatabuilder.h"
#include "platform/registry/registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <exception>

namespace {

const QString avain = QStringLiteral("\\Software\\Quenvik Oy");

int virhe(const QString &teksti)
{
    std::fprintf(stderr, "%s\n", qPrintable(teksti));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vexaro"));
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2 || args.size() > 3)
        return virhe(QStringLiteral("Käyttö: VexaroAsennus <ohjelmahakemisto> <resurssihakemisto> [<datahakemisto>]"));

    if (openMachineOrUserKey(avain, QStringLiteral("Ohjelma")).isOpen())
        return 0;

    const QString ohjelma = QFileInfo(args[0]).absoluteFilePath();
    const QString resurssit = QFileInfo(args[1]).absoluteFilePath();
    const QString data = args.size() == 3 ? QFileInfo(args[2]).absoluteFilePath()
                                          : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                                + QStringLiteral("/Vexaro");
    const QString yritykset = data + QStringLiteral("/yritykset");
    const QString peruste = data + QStringLiteral("/peruste");
    const QString asetus = data + QStringLiteral("/asetus");
    for (const QString &kansio : {yritykset, peruste, asetus}) {
        if (!QDir().mkpath(kansio))
            return virhe(QStringLiteral("Hakemistoa %1 ei voi luoda").arg(kansio));
    }
    try {
        basedata::buildBaseData(resurssit, peruste);
        basedata::buildSettings(resurssit, asetus);
    } catch (const std::exception &e) {
        return virhe(QStringLiteral("Perustietojen muodostus epäonnistui: ") + QString::fromUtf8(e.what()));
    }

    Registry kayttaja(Registry::Root::CurrentUser);
    if (!kayttaja.openKey(avain, true))
        return virhe(kayttaja.errorString());
    // "Ohjelma" last: it marks the installation complete.
    const QList<QPair<QString, QString>> arvot = {
        {QStringLiteral("Yritys"), yritykset},
        {QStringLiteral("Peruste32"), peruste},
        {QStringLiteral("Asetus32"), asetus},
        {QStringLiteral("Ohjelma"), ohjelma},
    };
    for (const auto &a : arvot) {
        if (!kayttaja.writeString(a.first, a.second))
            return virhe(kayttaja.errorString());
    }
    std::printf("Vexaro asennettu: %s\n", qPrintable(data));
    return 0;
}
