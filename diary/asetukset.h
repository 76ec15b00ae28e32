#pragma once

#include "framework/forms/kqform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The settings of the work diary and the scale station ("Päivätapahtumien
// asetukset"), kept in the company's VXOhjaus.ini: how workers are entered,
// the text of diary earnings in pays, whether this computer is the master or
// a scale computer, the scale's identifier, port and weighing checks, the
// diary's automatic backup, the box-picking defaults and the quality classes.
class TFormPaivakirjaAsetukset : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TFormPaivakirjaAsetukset(QWidget *owner = nullptr);

    QRadioButton *rbPoimijaNro;
    QRadioButton *rbTekijaNro;
    QLineEdit *EditSelite;
    QSpinBox *VaakaId;
    QRadioButton *rbValtasuhdeVexarion;
    QRadioButton *rbValtasuhdeVaaka;
    QRadioButton *rbVaakaKaytossaKylla;
    QRadioButton *rbVaakaKaytossaEi;
    QWidget *PanelVaakaAsetukset;
    QComboBox *vaaka_portti;
    QCheckBox *vaaka_nolla_ok;
    QDoubleSpinBox *nollausraja;
    QCheckBox *Muutos_kaytossa;
    QDoubleSpinBox *muutospros;
    QSpinBox *aikaraja;
    QCheckBox *Varmuuskopio_kaytossa;
    QLabel *Varmuuskopio_hakemisto;
    QPushButton *Button1;
    QWidget *PanelVaakaEiKaytossa;
    QComboBox *DBLookupComboBox1;
    QSpinBox *RxCalcEditOletusMaara;
    QLabel *LabelYksikko;
    QSpinBox *laatukorj[4];
    QPushButton *btnOK;
    QPushButton *btnPeruuta;

    void btnOKClick();
    void EditSeliteExit();
    void DBLookupComboBox1Click();
    void RadioButtonVaakaKaytossa1Click();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;
    // The closing stops while a scale computer has no identifier or the
    // backup has no folder.
    void done(int tulos) override;

private:
    void taytaTapahtumalajit();
};
