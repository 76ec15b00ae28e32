#pragma once

#include <QString>

// The personal identity code of a TyEL record: a valid code as it is. A
// rejected one becomes the code, "-" and the sex; when that is a birth date
// with a four-digit year (DDMMYYYY-S), the year is cut to two digits and the
// century sign is taken from the year: "+" for the 1800s, "-" for the 1900s,
// "A" for the 2000s (01012005 M gives 010105AM). Any other text is given as
// combined; a text over 11 characters then fails its field's length.
QString TyelHenkilotunnus(const QString &hetu, const QString &sukupuoli);
