#pragma once

#include "framework/forms/kqdialog.h"

class KayttajaViestit;
class QCheckBox;
class QComboBox;
class QLineEdit;

// The dialog "Tilöinnin hallinta": moves the pay types chosen by their type,
// the beginning of their number, their annual-notice code and their present
// account onto one ledger account, in every pay year, after the user has
// seen the names and confirmed.
class TFormTilioinninHallinta : public TKQDialog {
    Q_OBJECT
public:
    explicit TFormTilioinninHallinta(QWidget *owner = nullptr, KayttajaViestit *viestit = nullptr);

    QCheckBox *cbTyyppi;
    QComboBox *comboTyyppi;
    QCheckBox *cbNumeronAlku;
    QLineEdit *EditNumero;
    QCheckBox *cbVISE;
    QComboBox *comboVuosiIlm;
    QCheckBox *cbTilinro;
    QLineEdit *EditTilinro;
    QLineEdit *EditUusiTili;

    // "Toteuta".
    void Button1Click();

private:
    KayttajaViestit &m_viestit;
};
