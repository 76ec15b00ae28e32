/*
 * Collects the employees a pension file leaves out and words what the user is told about them.
 * Puutteet judges one employee's record into a list of faults, Lisaa stores each fault as a row
 * with the employee's text, and Rivit and Viesti read those rows back: Rivit as one short line per
 * row for the printout, Viesti as the rows grouped by fault, each group under its instructions.
 * Lisaa only appends; nothing here removes rows.
 */
#include "printing/elakepoisjatetyt.h"

#include "printing/kiintealeveys.h"

namespace {

// The fault in a few words, for the printout's line.
QString lyhyesti(ElakePuute puute)
{
    // Each enumerator has a case; the return after the switch is reached only for a value outside
    // them and gives an empty text.
    switch (puute) {
    case ElakePuute::Tunnus:
        return QStringLiteral("ei kelvollista henkilötunnusta");
    case ElakePuute::Alkamispaiva:
        return QStringLiteral("ei vakuutuksen alkamispäivää");
    case ElakePuute::EnnenTyelia:
        return QStringLiteral("vakuutus alkaa ennen 1.1.2007");
    case ElakePuute::Tulorekisteri:
        return QStringLiteral("vakuutus alkaa 1.1.2019 tai myöhemmin");
    case ElakePuute::Negatiivinen:
        return QStringLiteral("negatiivinen summa");
    case ElakePuute::Pituus:
        return QStringLiteral("summa ei mahdu tietueeseen");
    case ElakePuute::Merkki:
        return QStringLiteral("nimessä merkki, jota tiedosto ei voi sisältää");
    }
    return {};
}

// The heading of the fault's group and what to do for its employees;
// `tallennettu` when the file was saved without them.
QString ohje(ElakePuute puute, bool tallennettu)
{
    // When the file was already saved, the user is also told that the new file replaces it;
    // otherwise only to make the material again.
    const QString uudelleen = tallennettu
        ? QStringLiteral(" Tee aineisto sitten uudelleen ennen kuin lähetät tiedoston: uusi tiedosto korvaa tämän.")
        : QStringLiteral(" Tee aineisto sitten uudelleen.");
    switch (puute) {
    case ElakePuute::Tunnus:
        // Each text holds one %1 that Viesti fills with the group's rows joined by \r, followed by
        // what to do for them.
        return QStringLiteral("Näiltä puuttuu kelvollinen henkilötunnus:\r%1\rTiedostoon tarvitaan henkilötunnus tai, jos "
                              "työntekijällä ei ole suomalaista henkilötunnusta, syntymäaika muodossa ppkkvvvv ja "
                              "sukupuoli (myös tilapäisen tunnuksen ppkkvv-UUUU kanssa). Anna ne työntekijän tietoihin "
                              "(Perustiedot > Työntekijät) Henkilö- ja yhteystiedot -sivun kohtiin \"Henkilötunnus\" ja "
                              "\"Sukupuoli\".")
            + uudelleen;
    case ElakePuute::Alkamispaiva:
        return QStringLiteral("Näiltä puuttuu vakuutuksen alkamispäivä:\r%1\rAnna työntekijän tietoihin (Perustiedot > "
                              "Työntekijät) Laskentatiedot-sivun \"Vakuutuksen alkamispäivä\" tai Henkilö- ja "
                              "yhteystiedot -sivun \"Aloittanut\".")
            + uudelleen;
    case ElakePuute::EnnenTyelia:
        return QStringLiteral("Näiden vakuutus alkaa ennen 1.1.2007:\r%1\rTyEL-alkamisilmoitus tehdään 1.1.2007 tai "
                              "myöhemmin alkaneista vakuutuksista, sillä työntekijän eläkelaki (TyEL) tuli voimaan "
                              "1.1.2007: heistä ei tehdä alkamisilmoitusta. Jos jonkun TyEL-vakuutus alkoi kuitenkin "
                              "vasta 2007 tai myöhemmin, korjaa työntekijän tietoihin (Perustiedot > Työntekijät) "
                              "Laskentatiedot-sivun \"Vakuutuksen alkamispäivä\".")
            + uudelleen;
    // Tulorekisteri, Negatiivinen and Pituus get no remake sentence: their texts send the figures
    // elsewhere rather than asking for a change in this program.
    case ElakePuute::Tulorekisteri:
        return QStringLiteral("Näiden vakuutus alkaa 1.1.2019 tai myöhemmin:\r%1\rVuonna 2019 tai myöhemmin alkaneista "
                              "työsuhteista ei tehdä TyEL-alkamisilmoitusta, vaan työsuhteen tiedot ilmoitetaan "
                              "tulorekisteriin palkkatietoilmoituksella, eikä tämä ohjelma tee tulorekisterin "
                              "ilmoituksia: anna ne tulorekisterin asiointipalvelussa (www.tulorekisteri.fi).");
    case ElakePuute::Negatiivinen:
        return QStringLiteral("Näiden summa on negatiivinen, eikä tiedostoon voi kirjoittaa negatiivista summaa:\r%1\r"
                              "Kauden palkoissa on aiemman kauden palkan oikaisu, jota saman kauden muu palkka ei kata. "
                              "Oikaisu pienentää sen kauden ansioita, jota se koskee: ilmoita työeläkeyhtiölle sen "
                              "kauden oikaistut ansiot korjausilmoituksella ja tämän kauden muut ansiot (ilman oikaisua) "
                              "yhtiön asiointipalvelussa. Palkkoja ei tarvitse muuttaa.");
    case ElakePuute::Pituus:
        return QStringLiteral("Näiden summa ei mahdu tietueen kenttään:\r%1\rIlmoita heidän ansionsa työeläkeyhtiön "
                              "asiointipalvelussa.");
    case ElakePuute::Merkki:
        return QStringLiteral("Näiden nimessä on merkki, jota tiedosto ei voi sisältää:\r%1\rKorjaa nimi työntekijän "
                              "tietoihin (Perustiedot > Työntekijät).")
            + uudelleen;
    }
    return {};
}

} // namespace

QList<TElakePoisjatetyt::Puute> TElakePoisjatetyt::Puutteet(bool tunnus, bool alkaa,
                                                             std::initializer_list<std::pair<qint64, int>> summat,
                                                             const QString &kirjoitettavaNimi)
{
    QList<Puute> puutteet;
    // Faults are appended in this fixed order; Viesti regroups them in its own order, so this
    // order shows only in Rivit.
    if (!tunnus)
        puutteet << Puute {ElakePuute::Tunnus, {}};
    if (!alkaa)
        puutteet << Puute {ElakePuute::Alkamispaiva, {}};
    // Each kind is reported once however many figures have it: -2400 and -100 cents give one
    // Negatiivinen. A negative figure is never measured for width, and width 0 skips the fit
    // check, so such a figure counts only by its sign.
    bool negatiivinen = false, pitka = false;
    for (const auto &[sentit, leveys] : summat) {
        negatiivinen = negatiivinen || sentit < 0;
        pitka = pitka || (sentit >= 0 && leveys > 0 && !KiinteatKentat::Mahtuu(sentit, leveys));
    }
    if (negatiivinen)
        puutteet << Puute {ElakePuute::Negatiivinen, {}};
    if (pitka)
        puutteet << Puute {ElakePuute::Pituus, {}};
    // A non-empty Merkkivirhe text becomes the fault's detail, which Viesti appends after the
    // employee's text.
    if (const QString merkki = KiinteatKentat::Merkkivirhe(kirjoitettavaNimi); !merkki.isEmpty())
        puutteet << Puute {ElakePuute::Merkki, merkki};
    return puutteet;
}

void TElakePoisjatetyt::Lisaa(const QString &nimi, const QString &luku, const QList<Puute> &puutteet)
{
    // With luku empty only the trimmed name is kept; otherwise name and figure are joined by ": ".
    const QString teksti = luku.isEmpty() ? nimi.trimmed() : nimi.trimmed() + QStringLiteral(": ") + luku;
    // An employee with several faults gets one row per fault, all with the same text; an empty
    // puutteet adds nothing.
    for (const Puute &p : puutteet)
        m_rivit << Rivi {p.laji, teksti, p.lisa};
}

QStringList TElakePoisjatetyt::Rivit() const
{
    QStringList rivit;
    for (const Rivi &r : m_rivit)
        rivit << r.teksti + QStringLiteral(" (") + lyhyesti(r.puute) + u')';
    return rivit;
}

QString TElakePoisjatetyt::Viesti(const QString &otsikko, bool tallennettu) const
{
    QStringList osat {otsikko};
    // Groups come in this order, negative sums first, whatever order the rows were added in; a
    // fault with no rows adds no group.
    for (ElakePuute puute : {ElakePuute::Negatiivinen, ElakePuute::Tunnus, ElakePuute::Alkamispaiva,
                             ElakePuute::EnnenTyelia, ElakePuute::Tulorekisteri, ElakePuute::Merkki,
                             ElakePuute::Pituus}) {
        QStringList rivit;
        for (const Rivi &r : m_rivit)
            if (r.puute == puute)
                rivit << (r.lisa.isEmpty() ? r.teksti : r.teksti + QStringLiteral(": ") + r.lisa);
        if (!rivit.isEmpty())
            osat << ohje(puute, tallennettu).arg(rivit.join(u'\r'));
    }
    // Heading and groups are separated by an empty line (two \r); with no rows the message is the
    // heading alone.
    return osat.join(QStringLiteral("\r\r"));
}
