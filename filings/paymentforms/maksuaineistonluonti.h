#pragma once

#include "filings/paymentforms/maksutili.h"
#include "framework/forms/kqdialog.h"

#include <QDate>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFormTulosta;
class TPvmEdit;

// "Maksuaineiston luonti": makes the SEPA salary payment file of the pays the
// user has marked. The marked approved pays are copied into `VN_SEPAMaksut`,
// their debit and pay dates moved onto bank days, the payment-file object
// writes the file for the chosen bank account, and the pays get the pay dates
// as payment dates and become paid, all in one transaction with the file.
// Then the file name goes to the clipboard, the payment list is printed and
// the bank program is offered. The main window opens the dialog after
// TarkistaValitutPalkat has passed, with at least one pay marked and every
// marked pay approved.
class TFormMaksuaineistonLuonti : public TKQDialog {
    Q_OBJECT
public:
    explicit TFormMaksuaineistonLuonti(QWidget *owner = nullptr);
    ~TFormMaksuaineistonLuonti() override;

    QLabel *L_info;
    QGroupBox *RG_AineistoTyyppi;
    QRadioButton *rbSEPA;
    QRadioButton *rbTS;
    QRadioButton *rbYleinenMaksuPvm;
    QRadioButton *rbKuittausPvm;
    TPvmEdit *EditMaksupaiva;
    QGroupBox *gbLMP;
    QComboBox *comboPankkitili;
    QLineEdit *EditTiedostonimi;
    QPushButton *B_ShowDay;
    QCheckBox *CB_SaveBox;

    // The pre-check of the marked pays: throws std::runtime_error with the
    // user's message when a marked pay has a negative net pay or its employee
    // has no IBAN; true otherwise.
    static bool TarkistaValitutPalkat();

    // The chosen bank account (its `Nro`); 0 for none.
    int Pankkitili() const;
    void setPankkitili(int nro);

    // Asks the message identifier of the file with `oletus` offered; nullopt
    // when cancelled. The standard input box unless replaced.
    std::function<std::optional<QString>(const QString &oletus)> KysyTunniste;

    // Readies the report hub that prints the payment list (its output, its
    // project); nothing by default.
    std::function<void(TFormTulosta &)> ValmisteleTulostus;

    // "Muodosta aineisto".
    void ActAineistoExecute();
    // The run; true when the file was made and the pays marked paid.
    bool MuodostaSEPA_Aineisto();
    // Prints the payment list of the file `tiedosto` with the account line
    // `tiliRivi` on it; a failure is reported, the file stays made.
    void MuodostaLMPAineisto(const QString &tiedosto, const QString &tiliRivi);
    // The file type chosen: the account group becomes "SEPA maksu" and the
    // file name is suggested again.
    void RG_AineistoTyyppiClick();
    // "Näytä päivä": the debit and pay dates of the common date.
    void B_ShowDayClick();

protected:
    void formCreate() override;

private:
    void AvaaPankkiTilit();
    void comboPankkitiliChange();
    void paivitaTiedostonimi();
    QString ohjausIni() const;
    bool tarkistaPalkkavuosi();

    MaksuTili m_tili;
    bool m_ajettu = false;  // the run went as far as the file: the dialog closes
};
