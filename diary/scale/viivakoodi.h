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

// The keyboard wedge. A reader types a code's digits and Enter within
// milliseconds of each other; a person's keys come further apart, though a
// few may come as fast (keys rolled over on a numeric keypad). A digit that
// can begin a code ("1" to "6") is held back, and so are the digits that
// follow it each within `Merkkivali` ms; Enter within that time ends a code
// when the burst has a card code's length, and its first digit chooses the
// field its other digits go to. A pause, a burst of another length, any
// other key, or anything else done in the window releases the held keys as
// a person's, into the box they were typed in: what a person types stays
// there whole. Keys are timed by when they were typed, not when handled, so
// that keys queued while the window is busy keep their pauses.
class Kiila {
public:
    // The longest pause between two keys of one code.
    static constexpr qint64 Merkkivali = 50;

    enum class Toiminto {
        Ohita,    // the key goes on as it is
        Pidata,   // the key is held back: it may be a code's
        Vapauta,  // the held keys were a person's: release them, then give this key again
        Koodi,    // Enter ended a code: `numerot` go to the field of `kohde`, then the Enter ends it
    };
    struct Tulos {
        Toiminto toiminto = Toiminto::Ohita;
        Kohde kohde = Kohde::Ei;
        QString numerot;
    };

    // One key typed at `ms` (milliseconds on one steady clock for all keys);
    // `kaytossa` is barcode entry on. Enter comes as `enter`, other keys that type no
    // character as a null `merkki`.
    Tulos nappain(QChar merkki, bool enter, bool kaytossa, qint64 ms);
    bool pidattaa() const { return !m_pidatetyt.isEmpty(); }
    // The keys held back, handed over as a person's and forgotten.
    QString vapauta();

private:
    QString m_pidatetyt;
    qint64 m_viimeinen = 0;
};

} // namespace viivakoodi
