#include "framework/instance/edellinenajo.h"
#include "framework/log/logengine.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include <stdexcept>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vexaro"));

    // The program's log lies beside the program until a company is chosen.
    SetLogEngine(llInfo, QStringLiteral("%exepath%exename_LOG.xml"), QStringLiteral("yyyy-mm-dd hh:nn:ss"), nullptr,
                 true);

    // A copy already running from this path is brought forward instead.
    EdellinenAjo edellinenAjo;
    try {
        if (edellinenAjo.TarkistaEdellinenAjo(QApplication::applicationFilePath(), 1))
            return 0;
    } catch (const std::runtime_error &e) {
        QMessageBox::critical(nullptr, QStringLiteral("Vexarion"), QString::fromUtf8(e.what()));
        return 1;
    }

    QApplication::setApplicationDisplayName(QStringLiteral("Vexarion"));
    LogText(QStringLiteral("***   Ohjelma käynnistetty   ***"), llInfo);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vexarion"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
