#include "framework/instance/edellinenajo.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include <stdexcept>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarmelo"));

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

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tarmelo"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
