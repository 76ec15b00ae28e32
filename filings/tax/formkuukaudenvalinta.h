#pragma once

#include <QDate>
#include <QDialog>

class QPushButton;
class QSpinBox;

// The month picker: a month and a year, at first the current ones. "OK"
// keeps the choice in Vuosi, Kuukausi and Paivamaara (the month's first day)
// and closes with the OK result; "Peruuta" closes leaving them zero. The
// caller sets the caption ("Kuukauden valinta" unless told).
class TFormKuukaudenValinta : public QDialog {
    Q_OBJECT
public:
    explicit TFormKuukaudenValinta(QWidget *owner = nullptr);

    QSpinBox *EditKuukausi;
    QSpinBox *EditVuosi;
    QPushButton *btnOK;
    QPushButton *btnPeruuta;

    int Vuosi = 0;
    int Kuukausi = 0;
    QDate Paivamaara;

    void btnOKClick();
};
