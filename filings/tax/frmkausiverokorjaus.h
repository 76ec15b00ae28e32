#pragma once

#include "filings/tax/kausiveroilmoitus.h"
#include "framework/controls/lukukentat.h"

#include <QDialog>
#include <QList>

class QLabel;
class QPushButton;
class QTableWidget;

// The periodic returns the program produced in a year, the newest first,
// with the figures each one carried. The window only shows; a return is
// corrected by producing it again in the return window.
class TfrmKAusiverokorjaus : public QDialog {
    Q_OBJECT
public:
    explicit TfrmKAusiverokorjaus(QWidget *parent = nullptr);

    void LueIlmoitukset();
    void NaytaValittu();
    void TyhjennaKentat();

    // The returns listed, in the grid's order.
    const QList<TKausiveroilmoitus *> &Ilmoitukset() const { return m_ilmoitukset; }

    TKokonaislukuRivi *AlignEdit1; // the year
    QTableWidget *sgFields;
    QLabel *l042, *l601, *l602, *l603, *l604, *l605, *l606, *l607, *l608, *l609, *l610_1, *l610_2, *l610;
    QLabel *lbl603, *lbl604, *lbl607, *lbl608;
    QPushButton *Button2;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    QList<TKausiveroilmoitus *> m_ilmoitukset;
};
