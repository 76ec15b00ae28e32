#pragma once

#include "diary/editpohja.h"
#include "diary/gridpohja.h"

#include <optional>

class QLabel;
class TDBComboBox;
class TDBEdit;
class TDBMemo;
class TVNQuery;

// The edit dialog of one event type.
class TFormPaivakirjaTLajitEdit : public TFormPaivakirjaEditPohja {
    Q_OBJECT
public:
    explicit TFormPaivakirjaTLajitEdit(QWidget *owner = nullptr);

    TDBEdit *DBEditTunnus;
    TDBEdit *DBEditNimi;
    TDBComboBox *ComboYksikko;
    QToolButton *SpeedButtonYksikot;
    TDBEdit *DBEditOletushinta;
    TDBComboBox *ComboPalkkalaji;
    TDBMemo *DBMemoSelite;
    QLabel *LabelTaara;
    TDBEdit *DBEditTaara;
    // The identifier a new event type takes, asked by the window before adding.
    int UusiTunnus = 0;

    // The default price follows the sign of the chosen pay type: negative
    // for a deducting one, positive otherwise; unchanged without a pay type.
    void ComboPalkkalajiClick();
    // The price with the sign of a pay type whose PLPlusMiinus is given.
    static double Etumerkillaan(double hinta, std::optional<int> plusMiinus);

protected:
    void showEvent(QShowEvent *event) override;
    // A pay type the diary cannot pay its events through is not stored.
    QString tallennusEste() const override;

private:
    void taytaListat();
};

// The diary's event types ("Tapahtumalajit"): those paid through a pay type
// of the current pay year and those without a pay type.
class TFormPaivakirjaTLajit : public TFormGridEditPohja {
    Q_OBJECT
public:
    explicit TFormPaivakirjaTLajit(QWidget *owner = nullptr);

    TVNQuery *QueryGridTLajit;

    void Act_LisaaExecute() override;

protected:
    void formCreate() override;
};
