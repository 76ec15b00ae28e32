#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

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
    // The customer number typed into `edit` in its checked form (eight
    // digits get "-00"), shown so in the box; a number kept in the control
    // data's `kentta` from before is taken as it is stored. A number that
    // does not pass is named, keeps its box for correction and gives none.
    std::optional<QString> tarkistettuAsiakasnumero(QLineEdit *edit, const QString &kentta, const QString &laki);
    // Both numbers checked (LEL, TaEL): what the printout shows and the file
    // carries; none when one does not pass.
    std::optional<std::pair<QString, QString>> tarkistetutAsiakasnumerot();
    // Both numbers checked and written into the control data for the file
    // and the next time; false when one does not pass.
    bool tallennaAsiakasnumerot();
    // Writes the file; the message of how it went is shown.
    void teeAineisto();
};
