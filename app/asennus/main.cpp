// Makes the per-user installation that the programs read from the registry,
// or brings an existing one up to date: the program folder follows a moved
// build, and the base-data and settings databases are built again when the
// shipped sources changed. The machine's installation is left as it is.
//
//   VexaroAsennus <program folder> <resources folder> [<data folder>]
//
// The data folder defaults to the user's data folder (~/.local/share/Vexaro).

#include "data/asennus/asennus.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <exception>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Vexaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(OHJELMAVERSIO));
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("Käyttö: VexaroAsennus <ohjelmahakemisto> <resurssihakemisto> [<datahakemisto>]")));
        return 1;
    }
    const QString data = args.size() == 3 ? QFileInfo(args[2]).absoluteFilePath()
                                          : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                                + QStringLiteral("/Vexaro");
    try {
        const asennus::Tulos tulos = asennus::AsennaTaiPaivita(QFileInfo(args[0]).absoluteFilePath(),
                                                               QFileInfo(args[1]).absoluteFilePath(), data);
        if (tulos.uusi)
            std::printf("Vexaro asennettu: %s\n", qPrintable(data));
        if (tulos.ohjelmaSiirretty)
            std::printf("Ohjelmahakemisto päivitetty: %s\n", qPrintable(QFileInfo(args[0]).absoluteFilePath()));
        if (tulos.kannatUusittu)
            std::printf("Perustiedot ja asetukset päivitetty: %s, %s\n", qPrintable(tulos.perusteHakemisto),
                        qPrintable(tulos.asetusHakemisto));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
