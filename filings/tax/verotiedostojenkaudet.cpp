#include "filings/tax/verotiedostojenkaudet.h"

namespace {

struct Vastaanotto {
    Verotiedosto tiedosto;
    // What the file is called to the user.
    const char16_t *nimi;
    // The first month whose payments go into it.
    QDate ensimmainen;
    // What reported the periods before the first.
    const char16_t *edeltaja;
    // The last month whose payments go into it.
    QDate viimeinen;
    // What reports the later periods.
    const char16_t *korvaaja;
};

// The first month of the incomes register: wages paid from 1.1.2019.
const QDate TulorekisterinAlku(2019, 1, 1);

// Sources, for the annual notification and the periodic return:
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
//
// Sources, for the change from the monthly notice to the periodic return:
//  - Verotililaki 604/2009 (the act on the tax account), in force from
//    1.1.2010: the self-assessed taxes, the employer's payments among them,
//    are reported on the return of self-assessed taxes by period from the
//    periods of 2010. https://www.finlex.fi/fi/laki/alkup/2009/20090604
//  - Verohallinto, "Verotili tilitoimistoissa" and "Kausiveroilmoituksen
//    täyttöopas. Oma-aloitteisten verojen ilmoittaminen": from the periods
//    of 2010 the employer's payments are reported on the periodic return of
//    self-assessed taxes (VSRTASKV, form 4001), which replaced the monthly
//    notice (VSRTASKK) given up to the month of December 2009.
//    https://docplayer.fi/amp/21497103-Verotili-tilitoimistoissa.html
//
// Sources, for the first periods of the files this program writes:
//  - Verohallinto, "Työnantajan tai suorituksen maksajan vuosi-ilmoitus ja
//    rajoitetusti verovelvollisille maksetut suoritukset, tietuekuvaus
//    vuodelta 2015" (A130/200/2014, version 3.2): the older codes (101-182,
//    301-341, 601-614) this program writes for pay years before 2016 are
//    those of the pay year 2015; each earlier year had a description of its
//    own, which this program does not write, so the first year made is 2015.
//    http://docplayer.fi/23980721-Tyonantajan-tai-suorituksen-maksajan-vuosi-ilmoitus-ja-rajoitetusti-verovelvollisille-maksetut-suoritukset-tietuekuvaus.html
//  - Neuvoston asetus (EY) N:o 974/98 euron käyttöönotosta: the markka was
//    a denomination of the euro up to 31.12.2001, and from 1.1.2002 the euro
//    alone. The monthly notice carries its amounts in euro cents, so no
//    month before 1/2002 can be given in it; the notices of earlier months
//    were given in marks. https://eur-lex.europa.eu/legal-content/FI/TXT/?uri=CELEX:31998R0974
const Vastaanotto Vastaanotot[] = {
    {Verotiedosto::VuosiIlmoitus, u"Vuosi-ilmoitusta palkoista", QDate(2015, 1, 1),
     u"Tämä ohjelma tekee vuosi-ilmoituksen tiedostot vuoden 2015 tietuekuvauksen ja sitä uudempien mukaan; "
     u"sitä aiempien vuosien vuosi-ilmoitukset annettiin kunkin vuoden omalla tietuekuvauksella tai lomakkeella "
     u"(lomake 7801), eikä tämä ohjelma tee niitä.",
     QDate(2018, 12, 1),
     u"Vuodesta 2019 alkaen palkat ja työnantajasuoritukset ilmoitetaan tulorekisteriin jokaisen palkanmaksun "
     u"jälkeen (palkkatietoilmoitus ja työnantajan erillisilmoitus), eikä palkoista anneta enää vuosi-ilmoitusta."},
    {Verotiedosto::Tyonantajasuoritukset, u"Työnantajasuoritusten veroilmoitusta", QDate(2010, 1, 1),
     u"Ennen vuotta 2010 maksettujen palkkojen työnantajasuoritukset ilmoitettiin kuukausittain "
     u"valvontailmoituksella: sen tiedosto tehdään ikkunassa Tulosteet > \"Kuukausiraportti\", kun "
     u"kohdekuukaudeksi valitaan kuukausi 1/2002-12/2009; painike \"Konekielinen ilmoitus\" näkyy silloin "
     u"palkkavuodesta riippumatta.",
     QDate(2018, 12, 1),
     u"1.1.2019 alkaen maksetut palkat ja niiden ennakonpidätykset ilmoitetaan tulorekisteriin "
     u"palkkatietoilmoituksella ja työnantajan sairausvakuutusmaksu työnantajan erillisilmoituksella. "
     u"Maksut maksetaan Verohallinnolle edelleen: tilisiirron saa painikkeella \"Tulosta tilisiirto\"."},
    {Verotiedosto::Valvontailmoitus, u"Valvontailmoitusta", QDate(2002, 1, 1),
     u"Ilmoituksen määrät ovat euroja ja senttejä, ja euro tuli ainoaksi rahaksi 1.1.2002: sitä ennen maksettujen "
     u"palkkojen valvontailmoitukset annettiin markkoina sen ajan lomakkeella, eikä tämä ohjelma tee niitä.",
     QDate(2009, 12, 1),
     u"Vuodesta 2010 alkaen työnantajasuoritukset ilmoitetaan kausiveroilmoituksella (Ilmoitukset > "
     u"Työnantajasuoritukset) kaudelle 12/2018 asti."},
};

// Said of every period from 2019, whichever file was asked for.
const char16_t TulorekisteriEiTehda[] =
    u"Vuodesta 2019 alkaen maksetut palkat ilmoitetaan tulorekisteriin, eikä tämä ohjelma tee tulorekisterin "
    u"ilmoituksia: anna ne tulorekisterin asiointipalvelussa (www.tulorekisteri.fi).";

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
    return paiva.isValid() ? QDate(paiva.year(), paiva.month(), 1) : QDate();
}

// A period of the file as the user is told it: "2018" or "12/2018".
QString kausiTekstina(Verotiedosto tiedosto, const QDate &kk)
{
    return tiedosto == Verotiedosto::VuosiIlmoitus ? QString::number(kk.year())
                                                   : QStringLiteral("%1/%2").arg(kk.month()).arg(kk.year());
}

} // namespace

QDate EnsimmainenKuukausi(Verotiedosto tiedosto)
{
    return vastaanotto(tiedosto).ensimmainen;
}

QDate ViimeinenKuukausi(Verotiedosto tiedosto)
{
    return vastaanotto(tiedosto).viimeinen;
}

QString EiVastaanotetaViesti(Verotiedosto tiedosto, const QDate &kk, const QString &kausi)
{
    const Vastaanotto &v = vastaanotto(tiedosto);
    const QDate alku = kuukausi(kk);
    const bool ennen = !alku.isValid() || alku < v.ensimmainen;
    const bool jalkeen = alku.isValid() && alku > v.viimeinen;
    if (!ennen && !jalkeen)
        return {};
    const QString jakso =
        tiedosto == Verotiedosto::VuosiIlmoitus ? QStringLiteral("vuodelta") : QStringLiteral("kaudelta");
    QString viesti = QStringLiteral("%1 ei anneta Verohallinnolle %2 %3: ").arg(QString::fromUtf16(v.nimi), jakso, kausi);
    if (!alku.isValid()) {
        viesti += QStringLiteral("kausi ei ole kelvollinen. Valitse kausi, jonka palkat ilmoitetaan.");
    } else if (ennen) {
        viesti += QStringLiteral("ensimmäinen annetaan %1 %2. %3")
                      .arg(jakso, kausiTekstina(tiedosto, v.ensimmainen), QString::fromUtf16(v.edeltaja));
    } else {
        viesti += QStringLiteral("viimeinen annetaan %1 %2. %3")
                      .arg(jakso, kausiTekstina(tiedosto, v.viimeinen), QString::fromUtf16(v.korvaaja));
    }
    if (jalkeen && alku >= TulorekisterinAlku)
        viesti += u' ' + QString::fromUtf16(TulorekisteriEiTehda);
    return viesti;
}

QString ViimeisimmanPerustelu(Verotiedosto tiedosto, const QDate &ehdotus)
{
    const Vastaanotto &v = vastaanotto(tiedosto);
    if (kuukausi(ehdotus) <= v.viimeinen)
        return {};
    QString perustelu =
        QStringLiteral("%1 %2 ehdotetaan, koska se on viimeinen, jolta tämä ilmoitus annetaan Verohallinnolle. %3")
            .arg(tiedosto == Verotiedosto::VuosiIlmoitus ? QStringLiteral("Vuosi") : QStringLiteral("Kausi"),
                 kausiTekstina(tiedosto, v.viimeinen), QString::fromUtf16(v.korvaaja));
    if (v.viimeinen.addMonths(1) >= TulorekisterinAlku)
        perustelu += u' ' + QString::fromUtf16(TulorekisteriEiTehda);
    return perustelu;
}

QDate ViimeisinVastaanotettava(Verotiedosto tiedosto, const QDate &ehdotus)
{
    const QDate kk = qMin(kuukausi(ehdotus), ViimeinenKuukausi(tiedosto));
    return qMax(kk, EnsimmainenKuukausi(tiedosto));
}
