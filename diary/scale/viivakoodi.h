#pragma once

#include <QChar>
#include <QString>

#include <optional>

// The station's barcode scheme: every code is a decimal number whose first
// digit names the field it fills and the rest is the value, padded with
// zeros. Printed values (64-bit: event types and work sites exceed 32 bits):
//   1  worker number             100000000 + TekijaNro
//   2  box count                 (no card)
//   3  quality correction        30000000 + quality class
//   4  event type                4000000000 + Tunnus
//   5  work site                 5000000000 + Tunnus
//   6  picker number             600000000 + PoimijaNro
namespace viivakoodi {

enum class Kohde { Ei, Tekija, Laatikot, Korjaus, Tapahtumalaji, Tyokohde, Poimija };

constexpr qint64 TekijaPohja = 100000000;
constexpr qint64 LaatuPohja = 30000000;
constexpr qint64 TapahtumalajiPohja = 4000000000LL;
constexpr qint64 TyokohdePohja = 5000000000LL;
constexpr qint64 PoimijaPohja = 600000000;

// The target of a code's first character; Ei for any other character.
Kohde kohde(QChar etuliite);

// The value printed on a card.
qint64 koodi(Kohde kohde, qint64 arvo);

// The largest worker number a scanned code may give.
constexpr qint64 SuurinTekijaNro = 20000;

// A worker number typed into the number field by a reader whose first digit
// reached the field (barcode entry off): a number between 1000000000 and
// 2000000000 loses 1000000000. None when the result is above 20000: the
// code is not a worker's ("Virheellinen viivakoodi").
std::optional<qint64> puraTekijaNro(qint64 luku);

// The keyboard wedge: the reader types the code's digits and Enter. The
// first character of a code is held back (the field gets a blank, which the
// numeric fields refuse) and chooses the field the following digits go to;
// Enter ends the code.
class Kiila {
public:
    enum class Toiminto {
        Ohita,        // the key goes to the focused field as it is
        Kohdista,     // the first character: the key is swallowed, the target field prepared and focused
        Poimija,      // a later key of a picker code: the number field rebound to PoimijaNro and focused
        Loppu,        // Enter: the code ends
    };
    struct Tulos {
        Toiminto toiminto = Toiminto::Ohita;
        Kohde kohde = Kohde::Ei;
    };

    // One key typed; `kaytossa` is barcode entry on.
    Tulos nappain(QChar merkki, bool enter, bool kaytossa);
    const QString &etuliite() const { return m_etuliite; }
    void tyhjenna() { m_etuliite.clear(); }

private:
    QString m_etuliite;
};

} // namespace viivakoodi
