#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vexaro");
    QMainWindow window;
    window.setWindowTitle("Vexaro");
    window.resize(800, 600);
    window.show();
    return app.exec();
}
