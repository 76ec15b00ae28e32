#pragma once

#include "payroll/perus/selausedit.h"

#include <QList>

class Dataset;
class QAction;
class QButtonGroup;
class QLabel;
class QRadioButton;
class QTabWidget;
class TDBComboBox;
class TDBEdit;
class Table;

// The employee editor: works in place on the data module's employee table,
// on the row the caller positioned (or inserted); browses along the
// basic-data window's employee list.
class TFHloEdit : public TSelausEdit {
    Q_OBJECT
public:
    explicit TFHloEdit(QWidget *owner = nullptr);

    // The list the editor browses; set by the caller.
    Dataset *DSHloSelaus = nullptr;
    Table *DSHloEdit;

    QTabWidget *Sivut;
    QAction *Act_EditPiiri;
    TDBEdit *DBEditHloTunnus;
    TDBEdit *DBEditPoimijaNro;
    TDBEdit *DBEdit_IBANTilinumero;
    TDBEdit *DBEditBIC;
    TDBEdit *DBEditLahiOs;
    TDBEdit *EditVerotuskunta;
    TDBComboBox *ComboVerotuskunta;
    TDBComboBox *ComboElakeVakuutus;
    TDBComboBox *RxDBComboBox1;   // monthly pay period
    TDBComboBox *comboSuorituslaji;
    TDBComboBox *ComboHenkilopiiri;
    QLabel *LabelRaja;
    QLabel *lblValtio;
    QButtonGroup *Suorituslajit;
    QRadioButton *rbPaatoimi;
    QRadioButton *rbSivutoimi;
    QRadioButton *rbLahdevero;
    QRadioButton *rbLahdeveroEiSotua;
    QRadioButton *rbMuu;
    // The five limit and percentage fields of the tax card.
    TDBEdit *VuosiRaja_e;
    TDBEdit *Pvraja_e;
    TDBEdit *EnnakonPLisaPros;
    TDBEdit *VuosiRaja2_e;
    TDBEdit *EnnakonPLisaPros2;
    // The year's sums, read-only until released.
    QList<TDBEdit *> Maksetut;

    // The identity-code check of OK and browsing, by the rule of its box,
    // on the code stored; false puts the focus back into the box with the
    // refusal.
    bool DBEditHloTunnusExit();
    bool TarkastaPoimijaNro();
    void DBEdit_IBANTilinumeroExit();
    void SuorituslajiExit();
    void AsetaVerokortinKentat();
    void BtnSelausClick(int suunta) override;
    void Act_OKExecute() override;
    void Act_VapautaKentatExecute() override;
    // "...": the person-group dialog; afterwards the groups are read again.
    void Act_EditPiiriExecute();
    QString otsikko() const;

protected:
    void formCreate() override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *luoHenkilosivu();
    QWidget *luoLaskentasivu();
    void paivitaOtsikko();
    void asetaSuorituslajinNapit();
    void asetaElakeVakuutukset();
    void taytaHenkilopiirit();
    void ehdotaMaata();
    void paivitaValtio();
    void asetaBICMuokattavuus();
    // The sex the stored identity code tells, when it tells one.
    void asetaSukupuoli();
    bool onLahdeverollinen();
};
