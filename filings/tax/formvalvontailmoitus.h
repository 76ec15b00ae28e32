#pragma once

#include "data/kuukausiraportti.h"
#include "filings/tax/lomakkeensummaedit.h"

#include <QDialog>

class QCheckBox;
class TKuukausiEdit;
class QLabel;
class QPushButton;
class TAlignEdit;

// The monthly report "Kuukausiraportti": the employer's payments of one
// month by payment kind, the deductions of overpaid payments kept with the
// month, the printed monthly report, the payment slip and, for pay years
// before 2010, the monthly notice file for the tax administration.
class TFormValvontailmoitus : public QDialog {
    Q_OBJECT
public:
    explicit TFormValvontailmoitus(QWidget *parent = nullptr);

    // The sums and the stored deductions of the chosen month.
    void dtp052Change();
    void LueKuukausi();
    // Stores the shown month with its deductions (added or updated).
    void TallennaKuukausi();
    // Writes the notice data of the shown month into QueryValvontailmoitus2.
    void MuodostaKysely();

    void Act_TulostaExecute();
    void Act_AineistoExecute();
    void Act_MaksuaineistoExecute();
    void Act_PoistuExecute();
    void Act_OhjeExecute();

    TKuukausiEdit *dtp052;
    TAlignEdit *_501, *_503, *_502, *_504;
    TAlignEdit *_505, *_509, *_507;
    TLomakkeenSummaEdit *_506, *_508, *_510;
    QCheckBox *cbEiPalkanmaksua;
    TKuukausiEdit *dtp056A, *dtp056B;
    QPushButton *btnTulosta, *btnAineisto, *btnTilisiirto, *btnPoistu, *btnOhje;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void naytaAineistonPainike();
    // The checks of a deduction when its edit is left; they warn, the typed
    // value stays.
    void naytaSummat();
    // The typed deductions; false (and a message) when one is not a number.
    bool vahennykset(KuukaudenVahennykset &v);
    // Stores the shown month and gives the notice file `tiedosto` its
    // content in one step; false, the user told why, when neither was made.
    bool tallennaIlmoitusJaKuukausi(const QString &tiedosto, const QByteArray &sisalto, const KuukaudenVahennykset &v);
    PalkatonJakso palkaton() const;
    // The months without pays, when ticked, run forwards; refused otherwise.
    bool palkatonKelpaa();

    KuukaudenSummat m_summat;
    // The low-pay subsidies of the month have no edits; they are kept as stored.
    double m_515 = 0, m_516 = 0;
};
