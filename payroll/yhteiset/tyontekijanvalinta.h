#pragma once

#include "framework/forms/kqdialog.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TPvmEdit;
class TRadioGRP;
class TVNQuery;

// Program-wide choices of the salary certificate, set by the employee picker's
// OK: the last payment day to take into account, and the accrual basis (0 the
// pay period, 1 the payment day).
inline bool ViimeisinPvmKaytossa = false;
inline QDate ViimeisinPvm;
inline int KertymaPeruste = 1;

// The compact employee picker of print and filter commands: a drop-down list
// of current, ended or all employees, optionally all employees at once and
// the extra choices of the salary certificate. OK gives the employee number
// in TekijaNro, -1 meaning all employees.
class TFormTyontekijanValinta : public TKQDialog {
    Q_OBJECT
public:
    explicit TFormTyontekijanValinta(QWidget *owner = nullptr);

    QComboBox *comboTyontekija;
    QPushButton *B_AsHaku;
    TRadioGRP *rdttComboFiltter;
    QCheckBox *CheckBox_All;
    QLineEdit *EditNimi;
    QWidget *pnViimeisinPVM;
    QCheckBox *chVIIMEISINVALITTU;
    TPvmEdit *dtviimeisinValittuPvm;
    QCheckBox *cbLisatietokentta;
    QWidget *pnKertymaJakso;
    QComboBox *cbKerymaKK;
    TRadioGRP *RG_pvm;
    TVNQuery *QueryTyontekijat;

    // Set by the caller before showing; TekijaNro is also the result.
    int TekijaNro = 0;
    bool SalliKaikki = false;
    bool NaytaViimeisinPvm = false;
    bool NaytaLisatietokentta = false;
    bool NaytaKertymaJakso = false;

    void TeeTyontekijaAlasVetoSql();
    void B_AsHakuClick();
    void CheckBox_AllClick();
    void Button1Click();

protected:
    void formCreate() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    // The employee the combo shows: its number, -1 for none.
    int naytettyTekija() const;
    void naytaTekija(int tekijaNro);
    void rdttComboFiltterClick();
};
