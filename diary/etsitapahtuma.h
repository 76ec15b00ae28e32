#pragma once

#include "framework/forms/kqform.h"

#include <QDate>
#include <optional>

class Dataset;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TPvmEdit;
class TValueComboBox;

// What the diary's find looks for; an empty criterion is not a condition.
struct TapahtumanEhdot {
    std::optional<int> Poimijanro;
    std::optional<int> TekijaNro;
    std::optional<QDate> Pvm;
    std::optional<int> TLaji;
};

// Moves `aineisto` to its first event that meets every criterion; false,
// the position kept, when none does or there is no criterion.
bool EtsiTapahtuma(Dataset &aineisto, const TapahtumanEhdot &ehdot);

// The diary's find dialog ("Etsi tapahtuma"): the ticked criteria of the
// picker number, worker, date and event type; "Etsi" moves the searched
// dataset (dsEtsi) to the first event meeting them all and closes, or
// says that none was found.
class TFormPaivakirjaEtsiTapahtuma : public TCustomKQForm {
    Q_OBJECT
public:
    explicit TFormPaivakirjaEtsiTapahtuma(QWidget *owner = nullptr);

    QGroupBox *GroupEhdot;
    QCheckBox *cbPoimijanro;
    QLineEdit *EditPoimijanro;
    QCheckBox *cbTekijaNro;
    TValueComboBox *ComboTekijaNro;
    QCheckBox *cbPvm;
    TPvmEdit *EditPvm;
    QCheckBox *cbTLaji;
    TValueComboBox *ComboTLaji;
    QPushButton *btnEtsi;

    // The dataset searched; set by the caller.
    Dataset *dsEtsi = nullptr;

    // The ticked criteria; false with what is missing when a ticked box's
    // field holds no value.
    bool Ehdot(TapahtumanEhdot &ehdot, QString &puute) const;
    void Act_EtsiExecute();

protected:
    void formCreate() override;
};
