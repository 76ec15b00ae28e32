#pragma once

#include "framework/forms/kqdialog.h"

class QCheckBox;
class QComboBox;

// "Poimijaluettelon tulostus": the order of the pickers list, only the
// employees with a picker number, the employee numbers too. "Tulosta"
// prints through the report hub and closes the dialog.
class TFormTulostaPoimijaluettelo : public TKQDialog {
    Q_OBJECT
public:
    explicit TFormTulostaPoimijaluettelo(QWidget *owner = nullptr);

    QComboBox *ComboLajittelu;
    QCheckBox *CheckBoxVainPoimijat;
    QCheckBox *CheckBoxTekijaNro;

    void btnTulostaClick();
};
