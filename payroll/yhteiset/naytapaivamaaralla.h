#pragma once

#include "framework/forms/kqdialog.h"

#include <QDateTime>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TPvmEdit;
class TValueComboBox;

// Asks for a period (a year, a month, a date range or a single day) and
// answers with its start and end: a year or a month ends at 23:59:59.999 of
// its last day, a range and a day keep the dates as given.
class TFormNaytaPaivamaaralla : public TKQDialog {
    Q_OBJECT
public:
    explicit TFormNaytaPaivamaaralla(QWidget *owner = nullptr);

    QRadioButton *rbVuosi;
    QRadioButton *rbKuukausi;
    QRadioButton *rbPvm;
    QRadioButton *rbpvm1;
    QSpinBox *udVuosi;
    TValueComboBox *cbKuukausi;
    TPvmEdit *dtPickerJaksoAlku;
    TPvmEdit *dtPickerJaksoLoppu;
    TPvmEdit *dtPickerJaksoPvm;
    QCheckBox *CB_NaytaKeskiHinta;

    bool NaytaKeskihinta = false;
    // Valid after OK.
    QDateTime AlkuPvm;
    QDateTime LoppuPvm;

    // Reads the period and closes with OK; false, the dialog open and the
    // refused box marked, when a year or a date typed is refused or a date
    // range starts after its end.
    bool btnOKClick();
    // The choices of a new dialog: the whole pay year, its dates, today.
    void alusta();

protected:
    void formCreate() override;
    void showEvent(QShowEvent *event) override;
};
