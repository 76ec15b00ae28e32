#pragma once

#include "diary/editpohja.h"
#include "diary/gridpohja.h"

class QMenuBar;
class TDBComboBox;
class TDBEdit;
class TDBPvmEdit;
class TVNQuery;

// The edit dialog of one price row, keyed by event type, date, work site and
// worker; a new row for a key that exists replaces that row's price.
class TFormPaivakirjaHinnastoEdit : public TFormPaivakirjaEditPohja {
    Q_OBJECT
public:
    explicit TFormPaivakirjaHinnastoEdit(QWidget *owner = nullptr);

    TDBPvmEdit *DBDateEditPvm;
    TDBComboBox *ComboTLaji;
    QToolButton *SpeedButtonTLajit;
    TDBComboBox *ComboTyokohde;
    QToolButton *SpeedButtonTyokohteet;
    TDBComboBox *ComboTyontekija;
    TDBEdit *DBEditHinta;

    // The price table on the grid row's four key fields.
    void PaikannaMuokattava() override;
    // The grid re-read and on the price row's key, in every refresh mode.
    void PaikannaSelaus() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void taytaListat();
};

// The diary's price list ("Hinnasto"): the newest price of each event type,
// work site and worker, or every price row.
class TFormPaivakirjaHinnasto : public TFormGridEditPohja {
    Q_OBJECT
public:
    explicit TFormPaivakirjaHinnasto(QWidget *owner = nullptr);

    TVNQuery *QueryGridHinnasto;
    QMenuBar *MainMenu1;
    QAction *Act_NaytaUusinHintatieto;
    QAction *Act_NaytaKaikkiHinnastotapahtumat;

    void Act_NaytaUusinHintatietoExecute();
    void Act_NaytaKaikkiHinnastotapahtumatExecute();
    void PaikannaMuokattava() override;

    static const QString NelikenttaAvain;

protected:
    void formCreate() override;

private:
    void avaa(const QString &ehto, const QString &jarjestys);
};
