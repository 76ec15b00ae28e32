#pragma once

#include "framework/controls/luopuminen.h"
#include "payroll/yhteiset/formedit.h"

class MemDataset;
class QAction;
class QCheckBox;
class QLabel;
class QPushButton;
class Table;
class TDBEdit;

// The calculation data of one pay year: the contribution percentages of the
// year's row and the unit prices of the benefit and allowance pay types of
// that year, edited as one form and saved together.
class TFormLTiedot : public TFormEdit {
    Q_OBJECT
public:
    explicit TFormLTiedot(QWidget *owner = nullptr);
    ~TFormLTiedot() override;

    // The calculation-data table, positioned on the year by the caller.
    void sido(Table *taulu);

    MemDataset *mdMuutTiedot;
    QCheckBox *chEiSotumaksua;
    TDBEdit *EditSotuPros;
    TDBEdit *EditSotuTili;
    // The base data's withholding percentage without a tax card, which the
    // calculation takes for the edited year, and the year it is from.
    QLabel *LabelVerokortiton;
    QPushButton *Button2;   // "Nouda uusimmat arvot"
    QPushButton *BtnTulosta;
    QAction *Act_TilinValinta;

    int vuosi() const;
    void LueMuutTiedot();
    void TalletaMuutTiedot();
    // The newest-year test; `viestit` shows why it fails.
    bool UusinVuosi(bool viestit);
    void Act_OkExecute();
    void Act_PeruutaExecute();
    void Button2Click();
    void chEiSotumaksuaClick(bool kayttaja);
    void EditSotuTiliExit();
    // "&Tulosta": the calculation data of the edited year through the report hub.
    void Button1Click();
    void Selaa(int suunta);

protected:
    void formCreate() override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void PaivitaOtsikko();
    // Whether a rate or a value differs from the year as the window showed
    // it (the defaults it fills in itself are no change) and is not stored.
    bool muutettu() const;
    // The year as the window shows it now is where typing begins.
    void muistaAlku();
    Table *m_lt;
    KirjoituksenAlku m_ltAlku;
    KirjoituksenAlku m_muutAlku;
};
