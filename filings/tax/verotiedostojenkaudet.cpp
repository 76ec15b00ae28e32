#include "filings/tax/verotiedostojenkaudet.h"

namespace {

struct Vastaanotto {
    Verotiedosto tiedosto;
    // What the file is called to the user.
    const char16_t *nimi;
    // The last month whose payments go into it.
    QDate viimeinen;
    // What reports the later periods.
    const char16_t *korvaaja;
};

// Sources, for both files:
//  - Verohallinto, "Poistuvat ilmoitukset" (the notifications the incomes
//    register replaces): the annual notification of the employer or payer
//    (7801) and that of payees with limited tax liability (7809) are given
//    once for 2018 and not for 2019; the employer's payments on the return
//    of self-assessed taxes (4001) twelve times for 2018 and not for 2019.
//    https://www.vero.fi/tulorekisteri/yritykset-ja-organisaatiot/suorituksen-maksajat/palkkatiedot/poistuvat-ilmoitukset/
//  - Verohallinto, "Muutokset työnantajasuoritusten ilmoittamiseen 2019":
//    from January 2019 all wages are reported to the incomes register, and
//    the annual notifications of wages are no longer given for 2019.
//    https://www.vero.fi/tietoa-verohallinnosta/tietoa_verotuksest/verotuksen_muutoksia/ty%C3%B6nantajasuoritukset/
//  - Verohallinto, "Näin ilmoitat palkat ja työnantajasuoritukset": wages
//    paid from 1.1.2019 go to the incomes register; those of December 2018
//    and their employer's payments still on the return of self-assessed
//    taxes, due 12.1.2019.
//    https://www.vero.fi/yritykset-ja-yhteisot/tietoa-yritysverotuksesta/yritys_tyonantajana/n%C3%A4in-ilmoitat-palkat-ja-ty%C3%B6nantajasuoritukset/
//  - Verohallinto, "Satunnaisesti palkkaa maksava työnantaja": from 1.1.2019
//    the wages on the earnings payment report and the employer's health
//    insurance contribution on the employer's separate report; no annual
//    notification for 2019, one for 2018.
//    https://www.vero.fi/yritykset-ja-yhteisot/tietoa-yritysverotuksesta/yritys_tyonantajana/satunnaisesti_palkkaa_maksava_tyonantaj/
// The payments are still paid to the tax administration by the 12th of the
// next month with the reference of the self-assessed taxes (the payment
// slip stays), as the last two pages say.
const Vastaanotto Vastaanotot[] = {
    {Verotiedosto::VuosiIlmoitus, u"Vuosi-ilmoitusta palkoista", QDate(2018, 12, 1),
     u"Vuodesta 2019 alkaen palkat ja työnantajasuoritukset ilmoitetaan tulorekisteriin jokaisen palkanmaksun "
     u"jälkeen (palkkatietoilmoitus ja työnantajan erillisilmoitus), eikä palkoista anneta enää vuosi-ilmoitusta. "
     u"Tämä ohjelma ei tee tulorekisterin ilmoituksia: anna ne tulorekisterin sähköisessä asiointipalvelussa."},
    {Verotiedosto::Tyonantajasuoritukset, u"Työnantajasuoritusten veroilmoitusta", QDate(2018, 12, 1),
     u"1.1.2019 alkaen maksetut palkat ja niiden ennakonpidätykset ilmoitetaan tulorekisteriin "
     u"palkkatietoilmoituksella ja työnantajan sairausvakuutusmaksu työnantajan erillisilmoituksella. "
     u"Tämä ohjelma ei tee tulorekisterin ilmoituksia: anna ne tulorekisterin sähköisessä asiointipalvelussa. "
     u"Maksut maksetaan Verohallinnolle edelleen: tilisiirron saa painikkeella \"Tulosta tilisiirto\"."},
};

const Vastaanotto &vastaanotto(Verotiedosto tiedosto)
{
    for (const Vastaanotto &v : Vastaanotot) {
        if (v.tiedosto == tiedosto)
            return v;
    }
    return Vastaanotot[0];
}

QDate kuukausi(const QDate &paiva)
{
    return QDate(paiva.year(), paiva.month(), 1);
}

// The last period of the file as the user is told it: "2018" or "12/2018".
QString viimeinenKausi(Verotiedosto tiedosto)
{
    const QDate viimeinen = vastaanotto(tiedosto).viimeinen;
    return tiedosto == Verotiedosto::VuosiIlmoitus ? QString::number(viimeinen.year())
                                                   : QStringLiteral("%1/%2").arg(viimeinen.month()).arg(viimeinen.year());
}

} // namespace

QDate ViimeinenKuukausi(Verotiedosto tiedosto)
{
    return vastaanotto(tiedosto).viimeinen;
}

QString EiVastaanotetaViesti(Verotiedosto tiedosto, const QDate &kk, const QString &kausi)
{
    const Vastaanotto &v = vastaanotto(tiedosto);
    if (kuukausi(kk) <= v.viimeinen)
        return {};
    const QString jakso =
        tiedosto == Verotiedosto::VuosiIlmoitus ? QStringLiteral("vuodelta") : QStringLiteral("kaudelta");
    return QStringLiteral("%1 ei anneta Verohallinnolle %2 %3: viimeinen annetaan %2 %4. %5")
        .arg(QString::fromUtf16(v.nimi), jakso, kausi, viimeinenKausi(tiedosto), QString::fromUtf16(v.korvaaja));
}

QString ViimeisimmanPerustelu(Verotiedosto tiedosto, const QDate &ehdotus)
{
    const Vastaanotto &v = vastaanotto(tiedosto);
    if (kuukausi(ehdotus) <= v.viimeinen)
        return {};
    return QStringLiteral("%1 %2 ehdotetaan, koska se on viimeinen, jolta tämä ilmoitus annetaan Verohallinnolle. %3")
        .arg(tiedosto == Verotiedosto::VuosiIlmoitus ? QStringLiteral("Vuosi") : QStringLiteral("Kausi"),
             viimeinenKausi(tiedosto), QString::fromUtf16(v.korvaaja));
}

QDate ViimeisinVastaanotettava(Verotiedosto tiedosto, const QDate &ehdotus)
{
    return qMin(kuukausi(ehdotus), ViimeinenKuukausi(tiedosto));
}
