#pragma once

#include "filings/bookkeeping/kpsiirtoehto.h"
#include "framework/controls/tarkistettuedit.h"
#include "framework/forms/kqdialog.h"

class KayttajaViestit;
class QCheckBox;
class QLabel;
class QRadioButton;
class TPvmEdit;
class TValueComboBox;

// The dialog "Siirto kirjanpitoon": chooses the pays (the unposted paid pays
// of a period, or the marked pays), shows the voucher type of the control
// data, takes the voucher date, the payment account and whether the
// employer's social-security contribution is posted, then previews the
// voucher ("Tulosta") or transfers it ("Siirrä") and prints it. The main
// window shows it modally and refreshes its pay list afterwards.
class TFormKPSiirto : public TKQDialog {
    Q_OBJECT
public:
    explicit TFormKPSiirto(QWidget *owner = nullptr, KayttajaViestit *viestit = nullptr);

    QRadioButton *rbKaikki;
    TPvmEdit *dtPickerJaksoAlku;
    TPvmEdit *dtPickerJaksoLoppu;
    QRadioButton *rbValitut;
    QLabel *Label4;
    TValueComboBox *comboToslaji;
    TPvmEdit *dtpPvm;
    TTarkistettuEdit *EditMaksutili;   // an account the chart holds
    QCheckBox *cbSotu;
    QAction *Act_TilinValinta;
    QAction *Act_Tulosta;
    QAction *Act_Siirra;

    // The company's database holds the bookkeeping's posting table.
    bool KirjanpitoOlemassa = false;

    void ExitHaeOletusTositePvm();
    void Act_TilinValintaExecute();
    void Act_TulostaExecute();
    void Act_SiirraExecute();
    bool TarkistaPaivamaarat();

private:
    void FormCreate();
    QDate ehdotettuKuukausi() const;
    KPSiirtoEhto ehto(bool esikatselu) const;
    void HaeOletusMaksutili();
    void HaeOletusTositePvm();
    QDate kuittausPvm(const QString &nimi, const QString &funktio);
    bool HaeDebetKreditTeksti();
    bool TarkistaSotuTili();

    KayttajaViestit &m_viestit;
};
