/*
 * Turns employees into the TyEL start notice's fixed-width records and names its file. Each
 * employee is checked for identity, start date, the start's period and the name's characters. He
 * is then either listed in poisjatetyt with his faults or given an A record and a B1 record.
 */
#include "filings/pension/alkamisilmoitus.h"

#include "platform/format/datetimeformat.h"
#include "printing/elakehetu.h"
#include "printing/elakeilmoituskaudet.h"
#include "printing/tyelilmoitus.h"

QStringList AlkamisilmoituksenTietueet(const QList<TTyelTiedot> &tyontekijat, const QString &sopimusnumero,
                                       KiinteatKentat &kentat, TElakePoisjatetyt &poisjatetyt)
{
    const QString sopimuskentta = kentat.TaytaKentta(sopimusnumero, 11);
    QStringList tietueet;
    for (const TTyelTiedot &t : tyontekijat) {
        const QString tunnus = TyelHenkilotunnus(t.Hetu, t.Sukupuoli);
        const QString kirjoitettava = KiinteatKentat::Leikkaa(t.Nimi, TyelNimenLeveys);
        QList<TElakePoisjatetyt::Puute> puutteet =
            TElakePoisjatetyt::Puutteet(!tunnus.isEmpty(), t.AlkuPvm.isValid(), {}, kirjoitettava);
        if (const std::optional<ElakePuute> kausi = TyelAlkamisenKausipuute(t.AlkuPvm))
            puutteet << TElakePoisjatetyt::Puute {*kausi, {}};
        if (!puutteet.isEmpty()) {
            // Commas in the name become blanks only in this list; t.Nimi itself is left unchanged.
            poisjatetyt.Lisaa(QString(t.Nimi).replace(u',', u' '),
                              t.AlkuPvm.isValid() ? QStringLiteral("vakuutus alkaa ") + DateToStr(t.AlkuPvm) : QString(),
                              puutteet);
            continue;
        }
        tietueet << TyelHenkilotietue(u'A', sopimuskentta, tunnus, t.Nimi);
        // Two letters, six date characters, 71 blanks and "1": 80 characters in all.
        tietueet << QStringLiteral("B1") + FormatDateTime(QStringLiteral("ddmmyy"), t.AlkuPvm) + QString(71, u' ') + u'1';
    }
    return tietueet;
}

QString AlkamisilmoituksenNimi(const QString &sopimusnimi)
{
    return QStringLiteral("Tyel_alkamisilmoitus_") + TiedostonimenOsa(sopimusnimi.trimmed()) + QStringLiteral(".txt");
}
