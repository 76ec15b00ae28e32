#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The repair tool's splash at start and its about box.
class TAlkuFrm : public QDialog {
    Q_OBJECT
public:
    explicit TAlkuFrm(QWidget *parent = nullptr);

    // Shown for a second without its close button, then closed.
    void ShowSplash();
    // Shown modally with its close button.
    void ShowAbout();

    QLabel *Versio;
    QPushButton *Sulje;

private:
    void paivitaVersio();
};
