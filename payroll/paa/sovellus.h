#pragma once

#include <QApplication>
#include <exception>
#include <functional>

// The application object: an exception that no handler of an event caught
// goes to the program's exception handler instead of ending the program.
class TSovellus : public QApplication {
    Q_OBJECT
public:
    TSovellus(int &argc, char **argv);

    std::function<void(const std::exception &e)> OnException;

    bool notify(QObject *receiver, QEvent *event) override;
};
