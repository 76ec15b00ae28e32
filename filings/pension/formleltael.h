#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QPushButton;
class QSpinBox;
class TFormTulosta;
class TPvmEdit;

// "LEL/TaEL-tilitys": the month's accounting of the employees insured under
// LEL and TaEL, printed through the report hub or written as the insurer's
// accounting file into the TyEL folder, its full name on the clipboard.
class TFormLELTaEL : public QDialog {
    Q_OBJECT
public:
    explicit TFormLELTaEL(QWidget *owner = nullptr);

    // Makes the hub the printout uses.
    std::function<std::unique_ptr<TFormTulosta>()> LuoTulosta;

    void Act_TulostaExecute();
    void Act_KonekielinenAineistoExecute();

    QSpinBox *EditKuukausi;
    QSpinBox *EditVuosi;
    TPvmEdit *EditLahetyspvm;
    QPushButton *btnTulosta, *btnKonekielinenAineisto, *btnPoistu, *btnOhje;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int tulos) override;

private:
    QDate kuukausi() const;
    // Writes the file; the message of how it went is shown.
    void teeAineisto();
};
