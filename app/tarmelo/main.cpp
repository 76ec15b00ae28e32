#include "framework/instance/edellinenajo.h"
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

    const AsennusPolut polut = ReadInstallPaths();
    if (!polut.taydet())
        QMessageBox::critical(nullptr, QStringLiteral("Tarmelo"), asennusPolkuVirhe());

    // A copy already running from this path is brought forward instead, also
    // when this start asked for a silent repair.
    EdellinenAjo edellinenAjo;
    try {
        if (edellinenAjo.TarkistaEdellinenAjo(QApplication::applicationFilePath(), 1))
            return 0;
    } catch (const std::runtime_error &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Tarmelo"), QString::fromUtf8(e.what()));
        return 1;
    }

    const QString argumentti = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (hiljainenKorjausPyydetty(argumentti))
        return SilentRepair(argumentti, polut);

    TMainForm ikkuna(polut, false);
    ikkuna.resize(720, 600);
    TAlkuFrm alku;
    ikkuna.show();
    alku.ShowSplash();
    return app.exec();
}
