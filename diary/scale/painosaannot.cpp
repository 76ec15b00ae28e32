/*
 * The scale station's weighing rules as pure functions of a reading, the worker's newest weighing,
 * the time and one `Asetukset` snapshot. `kasittele` turns a gross reading into tare and net, and
 * `nettoMaarasta` does the same for a typed quantity. The difference and zeroing checks decide
 * whether a weighing may be saved, and `kuittausEsto` picks which check refuses one saved by a
 * scanned receipt.
 */
#include "diary/scale/painosaannot.h"

namespace painosaannot {

bool yliRajan(double brutto, const Asetukset &a)
{
    // With zeroing on and a limit of 0.5 kg, a 0.4 kg reading counts as zero and 0.6 kg is above
    // the limit. With zeroing off, anything over 0 is above it.
    return a.nollausKaytossa ? brutto > a.nollausraja : brutto > 0;
}

Lukema kasittele(double brutto, double taaraLaatikolta, int laatikot, const Asetukset &a)
{
    Lukema l;
    // Tare is worked out even for a zero reading, so it can be shown. For example, 3 boxes at 0.8
    // kg give 2.4 kg of tare.
    l.taara = laatikot * taaraLaatikolta;
    l.ylitys = yliRajan(brutto, a);
    // A 12.0 kg reading with 2.4 kg of tare nets 9.6 kg. A reading under its tare gives a negative
    // net, which `kelpaa()` refuses.
    l.netto = l.ylitys ? brutto - l.taara : 0;
    return l;
}

double nettoMaarasta(double maara, int laatikot, double taaraLaatikolta, bool vaakaKaytossa)
{
    // A quantity of 10 with 2 boxes at 0.5 kg tare nets 9 when the scale is in use. Without the
    // scale, the quantity counts per box, giving 20.
    return vaakaKaytossa ? maara - laatikot * taaraLaatikolta : laatikot * maara;
}

bool poikkeaaEdellisesta(double netto, const Edellinen &edellinen, const QDateTime &nyt, const Asetukset &a)
{
    bool aika = true;
    if (edellinen.aika.isValid()) {
        // With no previous weighing, the time test stays true, so a worker's first weighing always
        // differs.
        aika = nyt.date() > edellinen.aika.date()
               || edellinen.aika.secsTo(nyt) > qint64(a.poimintaAika) * 60;
    }
    const double ero = netto - edellinen.maara;
    // With a limit of 1 kg and a previous weighing of 10 kg, a new 11.5 or 8.5 differs, but 9.2
    // differs only if the time test passed.
    const bool paino = ero > a.muutosraja || (ero < 0 && ero < -a.muutosraja);
    return aika || paino;
}

bool muutosSallii(double netto, const Edellinen &edellinen, const QDateTime &nyt, const Asetukset &a)
{
    return !a.vaakaKaytossa || !a.muutosKaytossa || poikkeaaEdellisesta(netto, edellinen, nyt, a);
}

bool nollausSallii(bool nollattu, const Asetukset &a)
{
    return !a.vaakaKaytossa || !a.nollausKaytossa || nollattu;
}

Esto kuittausEsto(double netto, const Edellinen &edellinen, const QDateTime &nyt, bool nollattu, const Asetukset &a)
{
    if (!a.muutosKaytossa && !a.nollausKaytossa)
        return Esto::Ei;
    if (!muutosSallii(netto, edellinen, nyt, a))
        return Esto::Muutos;
    // With just one rule on, a weighing not zeroed since the last save is refused even if that
    // rule is the difference rule. For example, with only the difference rule on and `nollattu`
    // false, the result is `Nollaus`.
    if (!nollausSallii(nollattu, a) || (!(a.muutosKaytossa && a.nollausKaytossa) && !nollattu))
        return Esto::Nollaus;
    return Esto::Ei;
}

} // namespace painosaannot
