/*
 * Checks a requested period against the month constants of the header and turns each failure into
 * the text the user sees. The two Kausivirhe functions return an empty string when the file may be
 * made, TyelAlkamisenKausipuute gives an ElakePuute for the start notice instead, the Rajoissa
 * functions move a dialog's proposal into the allowed months, and TyelSopimusnumeronPuute reads
 * the control data to word the missing-number message.
 */
#include "printing/elakeilmoituskaudet.h"

#include "data/ohjausavaimet.h"
#include "data/ohjaustiedot.h"
#include "platform/format/datetimeformat.h"

#include <algorithm>

namespace {

// The period text of the messages: the date's month and year, its day left out.
QString kuukausi(const QDate &pvm)
{
    return FormatDateTime(QStringLiteral("mmmm yyyy"), pvm);
}

QDate rajoissa(const QDate &ehdotus, const QDate &alku, const QDate &loppu)
{
    // The proposal is moved to the first of its month before clamping, so the 20th of a month
    // inside the range returns that month's 1st; a month outside returns alku or loppu. std::clamp
    // needs alku not after loppu.
    return std::clamp(QDate(ehdotus.year(), ehdotus.month(), 1), alku, loppu);
}

} // namespace

QString TyelIlmoituksenKausivirhe(const QDate &alku, bool kokoVuosi)
{
    const QString kausi = kokoVuosi ? QStringLiteral("vuosi %1").arg(alku.year()) : kuukausi(alku);
    // alku is the first day of its period: the month TyelIlmoitustenLoppu itself passes and the
    // next one fails; a whole year passes when its first month is not after that month.
    if (alku > TyelIlmoitustenLoppu)
        return QStringLiteral("TyEL-ilmoitusta ei voi tehdä ajalle %1: vuonna 2019 ja sen jälkeen maksetut palkat "
                              "ilmoitetaan tulorekisteriin palkkatietoilmoituksella, ei työeläkeyhtiöön, eikä tämä ohjelma tee "
                              "tulorekisterin ilmoituksia: anna ne tulorekisterin asiointipalvelussa "
                              "(www.tulorekisteri.fi). Viimeiset "
                              "TyEL-ilmoitukset ovat vuoden 2018 palkoista (kuukausi-ilmoitus joulukuulta 2018, "
                              "vuosi-ilmoitus vuodelta 2018).\rIlmoitusta ei tallennettu.")
            .arg(kausi);
    if (alku < TyelIlmoitustenAlku)
        return QStringLiteral("TyEL-ilmoitusta ei voi tehdä ajalle %1: työntekijän eläkelaki (TyEL) tuli voimaan "
                              "1.1.2007, ja sitä ennen maksetut palkat ilmoitettiin TEL-, LEL- tai TaEL-ilmoituksella."
                              "\rIlmoitusta ei tallennettu.")
            .arg(kausi);
    return {};
}

QString LelTaelTilityksenKausivirhe(const QDate &alku)
{
    if (alku < LelTaelTilitystenAlku)
        return QStringLiteral("LEL/TaEL-tilitystä ei voi tehdä ajalle %1: tilityksen määrät ovat euroja ja senttejä, ja "
                              "euro tuli ainoaksi rahaksi 1.1.2002. Sitä ennen maksetut palkat tilitettiin markkoina "
                              "sen ajan tilityksellä, eikä tämä ohjelma tee sitä. Ensimmäinen LEL/TaEL-tilitys on "
                              "tammikuulta 2002.\rAineistoa ei tallennettu.")
            .arg(kuukausi(alku));
    // Reached only at or after LelTaelTilitystenAlku; a month up to and including
    // LelTaelTilitystenLoppu passes, every later one gets the message below.
    if (alku <= LelTaelTilitystenLoppu)
        return {};
    return QStringLiteral("LEL/TaEL-tilitystä ei voi tehdä ajalle %1: LEL ja TaEL yhdistettiin työntekijän "
                          "eläkelakiin (TyEL) 1.1.2007 alkaen, ja niiden työntekijät ilmoitetaan siitä lähtien "
                          "TyEL-ilmoituksella (Ilmoitukset > TYEL-ilmoitus...). Viimeinen LEL/TaEL-tilitys on "
                          "joulukuulta 2006.\rAineistoa ei tallennettu.")
        .arg(kuukausi(alku));
}

std::optional<ElakePuute> TyelAlkamisenKausipuute(const QDate &alkaa)
{
    // An unknown start gives no fault here: a missing start is ElakePuute::Alkamispaiva, which
    // Puutteet reports from its own flag.
    if (!alkaa.isValid())
        return std::nullopt;
    if (alkaa < TyelIlmoitustenAlku)
        return ElakePuute::EnnenTyelia;
    // The start is a day, not a month: any day of TyelIlmoitustenLoppu's month is below the next
    // month's first day and passes, while that first day already fails.
    if (alkaa >= TyelIlmoitustenLoppu.addMonths(1))
        return ElakePuute::Tulorekisteri;
    return std::nullopt;
}

QDate TyelIlmoituskuukausiRajoissa(const QDate &ehdotus)
{
    return rajoissa(ehdotus, TyelIlmoitustenAlku, TyelIlmoitustenLoppu);
}

QDate LelTaelKuukausiRajoissa(const QDate &ehdotus)
{
    return rajoissa(ehdotus, LelTaelTilitystenAlku, LelTaelTilitystenLoppu);
}

QString TyelSopimusnumeronPuute(const QString &piirinNimi, const QString &sopimusnumero)
{
    // A number of spaces only counts as missing.
    if (!sopimusnumero.trimmed().isEmpty())
        return {};
    // A temporary employer has no contract and so no number; it paid the
    // contributions to the insurer of its choice by the 20th day of the month
    // after the pay (https://www.tyoelake.fi/sanasto/tilapainen-tyonantaja/),
    // and reports pays from 2019 on to the incomes register as a payer of
    // that type (https://www.vero.fi/tulorekisteri/yritykset-ja-organisaatiot/
    // suorituksen-maksajat/palkkatiedot/pakolliset-ja-t%C3%A4ydent%C3%A4v%C3%A4t-tiedot/tilap%C3%A4inen-ty%C3%B6nantaja/).
    if (OhjaustiedotOlio && OhjaustiedotOlio->hae(Ohjausavain::Tyelohjaustiedot) == QStringLiteral("1"))
        return QStringLiteral(
            "Yritys on merkitty tilapäiseksi työnantajaksi (Perustiedot > Ohjaustiedot > \"Tilapäinen työnantaja "
            "(ei vak.sopimusta)\"), jolla ei ole TyEL-vakuutussopimusta eikä sopimusnumeroa. Tilapäinen työnantaja "
            "ei tee vakuutussopimuksen TyEL-ilmoituksia: se ilmoittaa palkat ja maksaa TyEL-maksun valitsemaansa "
            "työeläkeyhtiöön palkanmaksua seuraavan kuukauden 20. päivään mennessä, ja vuonna 2019 ja sen jälkeen "
            "maksetut palkat se ilmoittaa tulorekisteriin maksajan tyypillä \"Tilapäinen työnantaja (ei "
            "TyEL-vakuutussopimusta)\".\rIlmoitusta ei tallennettu.");
    return QStringLiteral("Henkilöpiirin \"%1\" TyEL-sopimusnumero puuttuu, eikä ilmoitusta voi tehdä ilman sitä. "
                          "Anna numero Henkilöpiirin ylläpidossa (Perustiedot > Työntekijät, työntekijän "
                          "Laskentatiedot-sivun Henkilöpiiri-kohdan \"...\"-painike) sarakkeeseen \"Sopimusnumero\"; "
                          "ensimmäisen henkilöpiirin numeron voi antaa myös kohtaan Perustiedot > Ohjaustiedot > "
                          "\"Sopimustyönantaja Vakuutusnumero\". Tee ilmoitus sitten uudelleen.\r"
                          "Ilmoitusta ei tallennettu.")
        .arg(piirinNimi.trimmed());
}
