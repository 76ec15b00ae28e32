#pragma once

#include "printing/pdflomake.h"

#include <QList>
#include <QPair>
#include <QString>

class TKausiveroilmoitus;

using LomakkeenKentta = QPair<QString, QString>; // field name, value

// The fields of the tax administration's periodic return form for a filled
// return, in the order they are set (a later value of a field replaces an
// earlier one): the 2010 amounts, the company, the correction and its
// reasons, the amounts with the zeros the form needs beside them, the period
// and for 2010 the payable totals. `nimi` is the company's name and
// `puhelin` the telephone of the contact person.
QList<LomakkeenKentta> KausiveroLomakkeenKentat(const TKausiveroilmoitus &ilmoitus, const QString &nimi,
                                                const QString &puhelin);

// What one value sets on the form: nothing for an empty value; an amount
// "1234,50" sets the euros "1234" in the field and the cents "50" in the
// field named with ";s" after it; texts (the name, the business identity
// code, the telephone) and the totals 1001 to 1006 are set whole.
QList<LomakkeenKentta> LomakkeenArvot(const QString &kentta, const QString &arvo);

// The periodic return's PDF form template being filled. A field the
// template lacks is passed over; "Yes" ticks a check box.
class KausiveroLomake {
public:
    // Loads the template; throws std::runtime_error when it cannot be read.
    explicit KausiveroLomake(const QString &pohja);

    // Sets the field's value(s) as LomakkeenArvot gives them.
    void AsetaKentta(const QString &kentta, const QString &arvo);
    // Writes the filled form; throws std::runtime_error on failure.
    void Tallenna(const QString &tiedosto);

private:
    PdfLomake m_lomake;
};
