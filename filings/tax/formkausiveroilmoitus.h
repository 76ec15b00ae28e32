#pragma once

#include "filings/tax/kausiveroilmoitus.h"
#include "filings/tax/lomakkeensummaedit.h"
#include "framework/controls/lukukentat.h"

#include <QDialog>

class QCheckBox;
class TKuukausiEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TAlignEdit;

// The employer's periodic return of one month or quarter: sums the period's
// approved pays by payment kind, takes the deductions, writes the electronic
// filing and its copy, fills the tax administration's PDF form, archives
// every new version of the return and opens the payment slip.
class TFormKausiveroilmoitus : public QDialog {
    Q_OBJECT
public:
    explicit TFormKausiveroilmoitus(QWidget *parent = nullptr);

    // The return as the window shows it now.
    const TKausiveroilmoitus &Ilmoitus() const { return *m_ilmoitus; }

    // Period and sums.
    void LoadPeriodSums();
    void LaskeMaksettavat();
    void LaskeSairausvakuutusmaksu();
    void TaytaIlmoitus();

    // Actions of the buttons.
    void Act_AineistoExecute();
    void Act_TulostaExecute();
    void Act_TilisiirtoExecute();
    void Act_PoistuExecute();
    void Act_OhjeExecute();

    // Controls, top to bottom.
    QLabel *lblYtunnus;
    QLabel *lblNimi;
    QCheckBox *cbKuukausi;
    QCheckBox *cbNeljannesvuosi;
    QGroupBox *gbKuukausi;
    TKuukausiEdit *dtp052;
    QGroupBox *gbNeljannes;
    QRadioButton *_1, *_2, *_3, *_4;
    TKokonaislukuRivi *_053;
    QGroupBox *gbEiPalkanmaksua;
    QCheckBox *cbEiPalkanmaksua;
    QLabel *l601, *l602, *l604, *l605, *l606, *l608, *l609, *l610, *l610_1;
    QLabel *lbl603, *lbl604, *lbl607, *lbl608;
    TLomakkeenSummaEdit *_603, *_607, *_610_2;
    QGroupBox *gbKorjaus;
    QCheckBox *CheckBoxKorjaus;
    QWidget *pnlSyyt;
    QCheckBox *cb332, *cb333, *cb334, *cb335;
    QPushButton *btnTulosta, *btnAineisto, *btnOhje, *btnPoistu, *btnTilisiirto;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void dtp052Change();
    void _053Exit();
    void asetaVuoden2010Kentat(const QString &vuosi);
    void muotoileSumma(TAlignEdit *edit);
    bool neljannesvuosi() const;
    int valittuNeljannes() const;
    bool kentatKelpaavat();
    bool syyValittu();
    bool voikoMuodostaa();
    bool KirjoitaAineisto();
    void TallennaArkistoon();
    bool TarkistaMuutokset();

    TKausiveroilmoitus *m_ilmoitus = nullptr;
    QString m_nimi;
    // Why the company's identifier stops the return; empty when it does not.
    QString m_ytunnusEste;
};

// The text of the business identity code's place when the company has none.
inline const QString YtunnusPakollinen = QStringLiteral("Y-tunnus pakollinen. Lisää Y-tunnus ohjaustietoihin!");
// Said when the quarter's year (053) is blank or not a number.
inline const QString NeljanneksenVuosiPuuttuu = QStringLiteral(
    "Neljännesvuoden vuosi puuttuu tai ei ole luku. Kirjoita kohtaan 053 vuosi neljällä numerolla, esimerkiksi 2018.");
