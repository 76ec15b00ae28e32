// Test program for the single-instance guard: starts like the payroll does
// (guard first, then a window) and reports on standard output. Ends with code
// 7 when the guard ends it, and otherwise when its standard input closes.
#include "framework/instance/edellinenajo.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {
void kerro(const char *rivi)
{
    std::fputs(rivi, stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    const QString kansio = args.value(1);
    const int maxCount = args.value(2, QStringLiteral("1")).toInt();

    EdellinenAjo vartija(kansio);
    if (vartija.TarkistaEdellinenAjo(QApplication::applicationFilePath(), maxCount))
        return 7;

    QWidget ikkuna;
    ikkuna.setWindowTitle(QStringLiteral("Apu"));
    ikkuna.showMinimized();
    QObject::connect(&vartija, &EdellinenAjo::nostettu, &app, [&ikkuna] {
        kerro(ikkuna.isMinimized() ? "NOSTETTU PIENENNETTYNA\n" : "NOSTETTU\n");
    });

    QSocketNotifier syote(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&syote, &QSocketNotifier::activated, &app, [] {
        char merkki;
        if (::read(STDIN_FILENO, &merkki, 1) <= 0)
            QApplication::quit();
    });
    kerro("KAYNNISSA\n");
    return app.exec();
}
