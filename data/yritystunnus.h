#pragma once

#include <QString>

class Field;

// The employer's identifier, "Y-tunnus / Hetu" of the company details: a
// business ID or, for a farmer, a personal identity code. One rule for its
// box and for every file that carries it.

// The text as the box and the files read it: without blanks at its ends,
// in upper case.
QString YritystunnusLuettuna(const QString &teksti);
// `kentta`, the identifier read from the company details by a table or a
// query, shows its text as YritystunnusLuettuna reads it wherever a report
// or a print takes its text.
void LueYritystunnuksena(Field &kentta);
// Whether `kentta` of `taulu` is the identifier (a print naming its source
// by table and field).
bool OnYritystunnus(const QString &taulu, const QString &kentta);

// What is wrong with `tunnus` (read as YritystunnusLuettuna reads it): 9
// characters are a business ID whose check digit must hold, 11 a personal
// identity code as HetuKelpaa takes it, any other length is refused. Empty
// when it is taken, as an empty text is (the field may wait to be filled).
QString YritystunnuksenVirhe(const QString &tunnus);

// For a file that carries the identifier: the refusal of a stored one that
// the box would not take, naming the field and where to mend it; empty for
// a valid one and for an empty one (each file says that it is missing).
QString YritystunnusTiedostoon(const QString &tunnus);
