#pragma once

#include <QDateTime>

// The weighing rules of the scale station, apart from its window.
namespace painosaannot {

// The zeroing and difference settings ([Vaaka]) as they are at one use.
struct Asetukset {
    bool vaakaKaytossa = true;
    bool nollausKaytossa = false;
    double nollausraja = 0;      // kg
    bool muutosKaytossa = false;
    double muutosraja = 0;       // kg
    int poimintaAika = 0;        // minutes
};

// One reading of the scale handled: either a zero reading (at or under the
// limit), or a weight above it with its tare and net.
struct Lukema {
    bool ylitys = false;         // above the limit
    double taara = 0;            // boxes x tare per box
    double netto = 0;            // gross - tare; 0 for a zero reading
    bool kelpaa() const { return ylitys && netto > 0; } // a weighing that can be saved
};

// A reading is above the limit when the zeroing rule is on and it is over
// the zeroing limit, or when the rule is off and it is over 0.
bool yliRajan(double brutto, const Asetukset &a);
Lukema kasittele(double brutto, double taaraLaatikolta, int laatikot, const Asetukset &a);

// The net of a quantity typed or stored: with the scale in use the quantity
// less the boxes' tare, without it boxes x quantity.
double nettoMaarasta(double maara, int laatikot, double taaraLaatikolta, bool vaakaKaytossa);

// The worker's newest weighing (maara 0 and no time when none).
struct Edellinen {
    double maara = 0;
    QDateTime aika;
};

// Whether a worker's new weighing differs enough from the newest one: a
// later day, more than `poimintaAika` minutes since it, or a net that
// differs from it by more than the limit either way.
bool poikkeaaEdellisesta(double netto, const Edellinen &edellinen, const QDateTime &nyt, const Asetukset &a);

// The difference rule passes (the scale not in use, the rule off, or the
// weighing differs enough).
bool muutosSallii(double netto, const Edellinen &edellinen, const QDateTime &nyt, const Asetukset &a);
// The zeroing rule passes (the scale not in use, the rule off, or the weight
// has been at or under the limit since the last save).
bool nollausSallii(bool nollattu, const Asetukset &a);

// Which rule refuses a weighing saved by a scanned receipt.
enum class Esto { Ei, Muutos, Nollaus };
// With both rules on both are checked; with one on, both checks and the
// zeroing since the last save; with neither, nothing.
Esto kuittausEsto(double netto, const Edellinen &edellinen, const QDateTime &nyt, bool nollattu, const Asetukset &a);

} // namespace painosaannot
