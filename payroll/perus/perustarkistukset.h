#pragma once

#include "data/tarkistukset.h"

#include <QChar>
#include <QString>

#include <optional>

// The checks and conversions of the master-data windows that need no window.

// The TyEL contract number of the settings page: an empty text is
// acceptable; one with a dash as its 3rd or 6th character and at most 10
// characters is padded with zeros after the dash ("12-345" -> "12-00000345",
// "12345-67" -> "12345-00067"). Returns the message for a refused number,
// empty when acceptable; `numero` takes the padded text.
QString NormalisoiTyelSopNro(QString &numero);

// The employee's identity code as the employee editor checks it.
struct HetuTarkastus {
    enum class Laji { Ei, Virhe, Tieto };
    bool hyvaksytty = true;
    Laji laji = Laji::Ei;   // the kind of box `viesti` is shown in
    QString viesti;
    QString hetu;           // the text to store (upper-cased identity code)
    QString sukupuoli;      // "M" or "N" from a checked identity code, else empty
};
HetuTarkastus TarkastaTyontekijanHetu(const QString &teksti);

// True when `uusi` is at most two years from `nykyinen`.
bool PalkkavuosiRajoissa(int nykyinen, int uusi);

// The employer's social-security account: the error for a balance-sheet
// account (below 3000), the information for an empty one, else empty.
struct SotuTiliViesti {
    bool virhe = false;
    QString teksti;
};
SotuTiliViesti TarkastaSotuTili(const QString &tili);

// What the pay-type editor opens at an edit level; nothing for a level the
// editor does not know (the controls stay as they were).
struct PLEditRyhmat {
    bool nimi = false;
    bool tyyppi = false;
    bool plusMiinus = false;
    bool laskenta = false;
    bool hinta = false;
    bool kaytto = false;
    bool selite = false;
    bool tiliointi = false;
    bool operator==(const PLEditRyhmat &) const = default;
};
std::optional<PLEditRyhmat> PLEditAvoimet(int plEdit);
PLEditRyhmat KaikkiAvoinna();

// A whole number typed by the user ("3", " 3 "); nothing for anything else.
std::optional<int> Kokonaisluku(const QString &teksti);
