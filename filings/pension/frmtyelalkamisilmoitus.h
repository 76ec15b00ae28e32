#pragma once

#include "filings/pension/alkamisilmoitus.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TValueComboBox;

// "Tyel alkamisilmoitus": the employees of a person group, of whom the user
// ticks those whose TyEL insurance starts, and the start notice file of the
// ticked ones in the TyEL folder: one the file cannot carry is left out and
// named with what to do, the others are written.
class TfrmTyelAloitusIlm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool ListallaTavaraa READ ListallaTavaraa)
public:
    explicit TfrmTyelAloitusIlm(QWidget *owner = nullptr);

    bool ListallaTavaraa() const { return !m_tyontekijat.isEmpty(); }
    // The listed employees in list order.
    const QList<TTyelTiedot> &Tyontekijat() const { return m_tyontekijat; }

    // Fills the list with the chosen group's employees, latest arrival first.
    void LueHenkilot();
    void btnKonekielinenIlmoitusClick();

    TValueComboBox *JvDBComboBox1;
    QLineEdit *EditHenkilopiiri;   // hidden: the chosen group's number
    QListWidget *RxCheckListBox1;
    QPushButton *btnKonekielinenIlmoitus, *btnPoistu;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void JvDBComboBox1CloseUp();

    QList<TTyelTiedot> m_tyontekijat;
    bool m_naytetty = false;
};
