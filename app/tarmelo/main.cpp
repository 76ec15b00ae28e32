#include "framework/files/tyotiedostot.h"
#include "framework/instance/edellinenajo.h"
#include "platform/format/ownerfile.h"
#include "repair/alkufrm.h"
#include "repair/asennuspolut.h"
#include "repair/hiljainenkorjaus.h"
#include "repair/mainform.h"

#include <QApplication>
#include <QMessageBox>

#include <stdexcept>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarmelo"));
    QApplication::setApplicationVersion(QStringLiteral(OHJELMAVERSIO));

    // A silent repair is started from a script or a scheduler: it shows no
    // box, its messages go to standard error and its exit code tells.
    const QString argumentti = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool hiljainen = hiljainenKorjausPyydetty(argumentti);
    const auto ilmoita = [hiljainen](const QString &teksti) {
        if (hiljainen)
            HiljainenIlmoitus(teksti);
        else
            QMessageBox::critical(nullptr, QStringLiteral("Tarmelo"), teksti);
    };

    const AsennusPolut polut = ReadInstallPaths();
    if (!polut.taydet())
        ilmoita(asennusPolkuVirhe());

    // A copy already running from this path is brought forward instead; a
    // silent repair then ends failed, since it repaired nothing.
    EdellinenAjo edellinenAjo;
    try {
        if (edellinenAjo.TarkistaEdellinenAjo(QApplication::applicationFilePath(), 1)) {
            if (!hiljainen)
                return 0;
            ilmoita(QStringLiteral("Tarmelo on jo käynnissä. Korjausta ei tehty."));
            return 1;
        }
    } catch (const std::runtime_error &e) {
        ilmoita(QString::fromUtf8(e.what()));
        return 1;
    }

    // What an earlier run, killed, left under temporary names (a backup, a
    // settings file).
    tyotiedostot::siivoa();
    sweepUnfinishedOwnerFiles();

    if (hiljainen)
        return SilentRepair(argumentti, polut);

    TMainForm ikkuna(polut, false);
    ikkuna.resize(720, 600);
    TAlkuFrm alku;
    ikkuna.show();
    alku.ShowSplash();
    return app.exec();
}
