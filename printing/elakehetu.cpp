/*
 * Turns a typed identity code and sex into what a pension record can carry: ElakkeenTunniste sorts
 * them into a valid code, a birth date with sex, or nothing, and TyelHenkilotunnus writes the
 * record's identity from that result.
 */
#include "printing/elakehetu.h"

#include "banking/henkilotunnus.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"

namespace {

// A person is born from 1800 (the century signs begin with "+") to today.
bool syntynyt(const QDate &syntymaaika)
{
    return syntymaaika >= QDate(1800, 1, 1) && syntymaaika <= Clock::today();
}

} // namespace

ElakeTunniste ElakkeenTunniste(const QString &hetu, const QString &sukupuoli)
{
    const QString tunnus = hetu.trimmed();
    ElakeTunniste t;
    if (!syntynyt(HetunSyntymaaika(tunnus)))
        return t;
    // A temporary code falls through here even when it passes HetuKelpaa, so only its birth date
    // and the sex are kept.
    if (HetuKelpaa(tunnus) && !OnTilapainenHetu(tunnus)) {
        t.hetu = tunnus;
        return t;
    }
    if (!OnTilapainenHetu(tunnus) && !TarkistaSyntymaaika(tunnus))
        return t;
    const QString sukupuolena = sukupuoli.trimmed();
    if (sukupuolena != u"M" && sukupuolena != u"N")
        return t;
    t.syntymaaika = HetunSyntymaaika(tunnus);
    t.sukupuoli = sukupuolena.at(0);
    return t;
}

QString TyelHenkilotunnus(const QString &hetu, const QString &sukupuoli)
{
    const ElakeTunniste t = ElakkeenTunniste(hetu, sukupuoli);
    if (!t.hetu.isEmpty() || !t.syntymaaika.isValid())
        return t.hetu;
    const int vuosi = t.syntymaaika.year();
    // A birth year of 1899 gives '+', 1999 gives '-', 2000 and later 'A'.
    const QChar merkki = vuosi < 1900 ? u'+' : vuosi < 2000 ? u'-' : u'A';
    return FormatDateTime(QStringLiteral("ddmmyy"), t.syntymaaika) + merkki + t.sukupuoli;
}
