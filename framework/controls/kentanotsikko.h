#pragma once

#include <QString>

class Field;
class QWidget;

// A box is named to the person by the caption beside it, never by the field
// behind it: a refusal says "TyEL-vakuutuksen alaraja €/kk", not "TyELAlaraja".

// The caption of `laatikko`: the text of the label whose buddy it is (a form
// layout's row label is one), without its shortcut mark and closing colon,
// else its accessible name, else the caption its layout puts beside it (the
// label of its form row, the nearest label, check box or radio button before
// it on its row with a letter in it); empty when it has none.
QString KentanOtsikko(const QWidget *laatikko);

// While it lives, the refusals of `kentta` name it by the caption of
// `laatikko`, when the box has one.
class OtsikkoKentanNimena {
public:
    OtsikkoKentanNimena(Field *kentta, const QWidget *laatikko);
    ~OtsikkoKentanNimena();
    OtsikkoKentanNimena(const OtsikkoKentanNimena &) = delete;
    OtsikkoKentanNimena &operator=(const OtsikkoKentanNimena &) = delete;

private:
    Field *m_kentta;
    QString m_nimi;
};
