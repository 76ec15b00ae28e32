/*
 * Builds the identity field of an LEL/TaEL employee record and decides whether an employee's
 * monthly record is taken, recording each employee left out together with the shortcomings found.
 */
#include "printing/leltaeltyontekija.h"

#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "printing/elakehetu.h"
#include "printing/kiintealeveys.h"

QString LelTaelTunnus(const QString &hetu, const QString &sukupuoli)
{
    const ElakeTunniste t = ElakkeenTunniste(hetu, sukupuoli);
    // When a code was found, or there is no valid birth date, t.hetu is returned as it stands. It
    // is empty in the second case, which leaves the employee without identity. Only a birth date
    // without a code gives the date form.
    if (!t.hetu.isEmpty() || !t.syntymaaika.isValid())
        return t.hetu;
    return FormatDateTime(QStringLiteral("ddmmyy"), t.syntymaaika) + t.sukupuoli + QString(4, u' ');
}

bool LelTaelKelpaa(const QString &nimi, const QString &tunnus, double palkka, double vakuutus, const QString &kausi,
                   TElakePoisjatetyt &poisjatetyt)
{
    // The name is cut to the record's field width before it is checked, so only the characters
    // that would be written are tested.
    const QList<TElakePoisjatetyt::Puute> puutteet =
        TElakePoisjatetyt::Puutteet(!tunnus.isEmpty(), true,
                                    {{KiinteatKentat::Sentit(palkka), 10}, {KiinteatKentat::Sentit(vakuutus), 0}},
                                    KiinteatKentat::Leikkaa(nimi, LelTaelNimenLeveys));
    if (puutteet.isEmpty())
        return true;
    poisjatetyt.Lisaa(nimi,
                      QStringLiteral("eläkepalkka %1 %2, vakuutusmaksu %3")
                          .arg(kausi, FormatNumber(palkka, 2), FormatNumber(vakuutus, 2)),
                      puutteet);
    return false;
}
