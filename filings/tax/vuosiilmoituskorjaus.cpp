#include "filings/tax/vuosiilmoituskorjaus.h"

#include "banking/henkilotunnus.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace {

// The columns a row is gathered by, with what is said of them.
const QString Kokoava = QStringLiteral(
    "Sarakkeen %1 mukaan rivi on koottu palkoista (kenen, minkä suorituslajin ja vuoden palkat), eikä sitä voi "
    "korjata täällä. Korjaa palkka tai työntekijän tiedot ja muodosta aineisto uudelleen.");

QString arvo(const Dataset &rivi, const char *kentta)
{
    const Field *f = rivi.findField(QString::fromLatin1(kentta));
    return f ? f->asString().trimmed() : QString();
}

} // namespace

bool KuukausittainIlmoitettavaRivi(const Dataset &saajaRivi)
{
    const Field *vuosi = saajaRivi.findField(QStringLiteral("KOHTA3"));
    return arvo(saajaRivi, "SLTUNNUS") == u"H" && TunnisteenTyyppi(arvo(saajaRivi, "Hetu")) == 1 && vuosi
        && vuosi->asInteger() >= 2016;
}

QString VuosiIlmoituksenKorjauseste(const Field &kentta, const QString &teksti)
{
    const QString nimi = kentta.name().toUpper();
    const QString sarake = kentta.displayLabel();
    if (nimi == u"RIVINRO")
        return QStringLiteral("Sarake %1 on tulosteen rivinumero, eikä sitä korjata.").arg(sarake);
    if (nimi == u"TEKIJANRO" || nimi == u"SUORITUSLAJI" || nimi == u"SLTUNNUS" || nimi == u"KOHTA3"
        || nimi == u"KOHTA602")
        return Kokoava.arg(sarake);
    if (nimi == u"KOHTA112")
        return QStringLiteral("Sarake %1 (viimeisin maksupäivä) näytetään tiedoksi: sitä ei ilmoiteta eikä "
                              "tulosteta, eikä sitä korjata.")
            .arg(sarake);
    if (nimi == u"KOHTA630")
        return QStringLiteral("Sarake %1 (työnantajan sosiaaliturvamaksu) näytetään tiedoksi: sitä ei ilmoiteta "
                              "vuosi-ilmoituksella eikä tulosteta, eikä sitä korjata.")
            .arg(sarake);
    const Dataset &rivi = kentta.dataset();
    // The working days are filed only with an income-type code of "A9".
    if (nimi == u"KOHTA27" && !arvo(rivi, "SLTUNNUS").contains(QLatin1String("A9")))
        return QStringLiteral("Sarake %1 ilmoitetaan vain suorituslajilla A9, eikä sitä tulosteta; sitä ei korjata "
                              "tämän rivin suorituslajilla.")
            .arg(sarake);
    // The amounts of a row filed month by month come from each month's pays.
    if (!rivi.findField(QStringLiteral("KOHTA14")))
        return {};
    const bool kuukausittain = KuukausittainIlmoitettavaRivi(rivi);
    if (nimi == u"HETU" && !kuukausittain && arvo(rivi, "SLTUNNUS") == u"H"
        && TunnisteenTyyppi(teksti.trimmed()) == 1 && rivi.fieldByName(QStringLiteral("KOHTA3")).asInteger() >= 2016)
        return QStringLiteral("Työkorvaus y-tunnukselle ilmoitetaan kuukausittain kunkin kuukauden palkoista, eikä "
                              "henkilön rivin tunnusta voi korjata y-tunnukseksi täällä. Korjaa tunnus työntekijän "
                              "tietoihin ja muodosta aineisto uudelleen.");
    if (nimi.startsWith(QLatin1String("KOHTA")) && kuukausittain)
        return QStringLiteral("Työkorvaus y-tunnukselle ilmoitetaan kuukausittain kunkin kuukauden palkoista, "
                              "eikä sen summaa (sarake %1) voi korjata täällä. Korjaa palkat ja muodosta aineisto "
                              "uudelleen.")
            .arg(sarake);
    return {};
}
