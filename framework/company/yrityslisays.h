#pragma once

#include "framework/forms/kqdialog.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

// The question how a company's database is added: as a new company or into
// an existing one. A library dialog: its placement is kept in the form
// storage and "Ohje" opens the help page of its help context.
class TKQYritysLisaysFRM : public TKQDialog {
    Q_OBJECT
public:
    explicit TKQYritysLisaysFRM(QWidget *parent = nullptr);

    QRadioButton *uusiYritys = nullptr;       // "Perusta uusi yritys"
    QRadioButton *olemassaOlevaan = nullptr;  // "Lisää tietokanta olemassa olevaan yritykseen"

    // 0 new company, 1 into the existing one.
    int lisaysTapa() const;
    void setLisaysTapa(int tapa);

protected:
    virtual void tapaMuuttui() {}
    class QVBoxLayout *m_sisalto = nullptr;
};

// The payroll's variant: the start year and the pay-type model of the data.
class TKQYritysLisaysVexaroFRM : public TKQYritysLisaysFRM {
    Q_OBJECT
public:
    explicit TKQYritysLisaysVexaroFRM(QWidget *parent = nullptr);

    QSpinBox *RxSpinEditVuosi = nullptr;
    QComboBox *ComboBoxTilikartta = nullptr;

    void lisaaMalli(const QString &teksti, int malliNro);
    void SetMalli(int malli);
    // The selected item's model number; 0 when none is selected.
    int GetMalli() const;

protected:
    void tapaMuuttui() override;

private:
    QLabel *m_malliOtsikko = nullptr;
    int m_malli = 0;
};
