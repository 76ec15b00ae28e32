#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QLineEdit;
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
    // The employer's customer numbers at the LEL and TaEL insurers, kept in
    // the company's control data.
    QLineEdit *EditLelNro;
    QLineEdit *EditTaELNro;
    QPushButton *btnTulosta, *btnKonekielinenAineisto, *btnPoistu, *btnOhje;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int tulos) override;

private:
    QDate kuukausi() const;
    // Checks the customer number typed into `edit`, writes it in its checked
    // form into the control data's `kentta` and answers true; a number that
    // does not pass is named, keeps its box for correction and answers false.
    bool tallennaAsiakasnumero(QLineEdit *edit, const QString &kentta, const QString &laki);
    // Both numbers; false when one does not pass.
    bool tallennaAsiakasnumerot();
    // Writes the file; the message of how it went is shown.
    void teeAineisto();
};
