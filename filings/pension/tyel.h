#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TFormTulosta;
class TRadioGRP;
class TValueComboBox;

// "TYEL-tilitys": the TyEL remittance of a person group for a month or a
// year, printed or written as the insurer's notice file by the report hub,
// and the way to the start notice.
class TF_TyEL : public QDialog {
    Q_OBJECT
public:
    explicit TF_TyEL(QWidget *owner = nullptr);

    // Makes the hub each remittance uses.
    std::function<std::unique_ptr<TFormTulosta>()> LuoTulosta;

    // The period's caption: "Vuosi <year>" or the month as "mmmm yyyy".
    QString Otsikko() const;

    void Act_TulostaExecute();
    void Act_KonekielinenAineistoExecute();
    void ActAlkamisIlmoitusExecute();

    TValueComboBox *JvDBComboBox1;
    TRadioGRP *RG_aika;
    QSpinBox *EditKK;
    QSpinBox *EditVuosi;
    QCheckBox *CB_Nolla;
    QPushButton *btnTulosta, *btnKonekielinenAineisto, *btnAlkamisilmoitus, *btnPoistu, *btnOhje;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int tulos) override;

private:
    void TeeTyelTilitys(bool aineisto);

    bool m_naytetty = false;
};
