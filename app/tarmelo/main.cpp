#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tarmelo");
    QMainWindow window;
    window.setWindowTitle("Tarmelo");
    window.resize(640, 480);
    window.show();
    return app.exec();
}
