#include "payroll/paa/sovellus.h"

TSovellus::TSovellus(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool TSovellus::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        if (!OnException)
            throw;
        OnException(e);
    }
    return false;
}
