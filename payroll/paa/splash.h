#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTimer;

// The start-up splash, which is also the "about" window: the product, the
// program's version line and a notice of use.
class TSplashForm : public QDialog {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget *parent = nullptr);

    QPlainTextEdit *Memo2 = nullptr;
    QPushButton *Button1 = nullptr;
    QTimer *TimerStop = nullptr;
};

// The about window with the installation's folders; waits for "Sulje".
int NaytaTietoja();
