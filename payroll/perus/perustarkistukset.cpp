#include "payroll/perus/perustarkistukset.h"

#include "data/tarkistukset.h"
#include "platform/clock/clock.h"

#include <cstdlib>

namespace {

// `alku` characters kept, the rest left-padded with zeros up to `pituus`
// characters, at least one zero added.
QString tayta(const QString &numero, int alku, int pituus)
{
    const QString loppu = numero.mid(alku);
    return numero.left(alku) + QString(qMax(1, pituus - int(loppu.size())), u'0') + loppu;
}

// A birth date after today is no one's yet: no pension file takes it.
bool syntymattoman(const QString &tunnus)
{
    return HetunSyntymaaika(tunnus) > Clock::today();
}

} // namespace

QString NormalisoiTyelSopNro(QString &numero)
{
    if (numero.isEmpty())
        return {};
    const bool viiva3 = numero.size() >= 3 && numero.at(2) == u'-';
    const bool viiva6 = numero.size() >= 6 && numero.at(5) == u'-';
    if (!viiva3 && !viiva6)
        return QStringLiteral("Vakuutusnumerossa oltava väliviiva 3. tai 6. merkki.");
    if (numero.size() <= 10)
        numero = viiva6 ? tayta(numero, 6, 5) : tayta(numero, 3, 8);
    if (numero.size() >= 12)
        return QStringLiteral("Vakuutusnumero on liian pitkä. Se pitäisi olla 11 merkkiä.");
    return {};
}

HetuTarkastus TarkastaTyontekijanHetu(const QString &teksti)
{
    HetuTarkastus t;
    t.hetu = teksti;
    auto virhe = [&t](HetuTarkastus::Laji laji, const QString &viesti) {
        t.hyvaksytty = false;
        t.laji = laji;
        t.viesti = viesti;
        return t;
    };
    if (teksti.isEmpty() || (teksti.size() == 11 && teksti.endsWith(QLatin1String("UUUU"))))
        return t;
    switch (teksti.size()) {
    case 8:
        if (TarkistaSyntymaaika(teksti) && teksti.mid(4, 4).toInt() > 1900 && !syntymattoman(teksti))
            return t;
        return virhe(HetuTarkastus::Laji::Virhe, QStringLiteral("Tarkista syntymäaika."));
    case 9:
        if (TarkistaYTunnus(teksti))
            return t;
        return virhe(HetuTarkastus::Laji::Virhe, QStringLiteral("Tarkista y-tunnus."));
    case 11:
        t.hetu = teksti.toUpper();
        if (!HetuKelpaa(t.hetu))
            return virhe(HetuTarkastus::Laji::Virhe,
                         QStringLiteral("Henkilötunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus."));
        if (syntymattoman(t.hetu))
            return virhe(HetuTarkastus::Laji::Virhe,
                         QStringLiteral("Henkilötunnuksen syntymäaika on tulevaisuudessa. Tarkista oikeinkirjoitus."));
        t.sukupuoli = t.hetu.at(9).digitValue() % 2 == 1 ? QStringLiteral("M") : QStringLiteral("N");
        return t;
    default:
        return virhe(HetuTarkastus::Laji::Tieto,
                     QStringLiteral("Jos työntekijä on suomalainen, syötä kenttään henkilötunnus (PPKKVV-NNNT). "
                                    "Jos työntekijä on ulkomaalainen, syötä kenttään syntymäaika muodossa PPKKVVVV."));
    }
}

bool PalkkavuosiRajoissa(int nykyinen, int uusi)
{
    return std::abs(uusi - nykyinen) <= 2;
}

SotuTiliViesti TarkastaSotuTili(const QString &tili)
{
    const QString t = tili.trimmed();
    if (t.isEmpty())
        return {false, QStringLiteral("Työnantajan Sotu -tilistä puuttuu arvo!")};
    const auto numero = Kokonaisluku(t);
    if (!numero || *numero < 3000)
        return {true, QStringLiteral("Tili pitää olla tuloslaskelman Sotu-menon tili, ei saa olla taseen tili."
                                     "Eli tilinnumeron pitäisi alkaa vähintään kolmosella.")};
    return {};
}

PLEditRyhmat KaikkiAvoinna()
{
    return {true, true, true, true, true, true, true, true};
}

std::optional<PLEditRyhmat> PLEditAvoimet(int plEdit)
{
    PLEditRyhmat r;
    switch (plEdit) {
    case 0:
        return r;
    case 4:
        r.plusMiinus = r.laskenta = true;
        [[fallthrough]];
    case 3:
        r.nimi = r.selite = true;
        [[fallthrough]];
    case 2:
        r.hinta = true;
        [[fallthrough]];
    case 1:
        r.tiliointi = true;
        return r;
    case 9:
        return KaikkiAvoinna();
    default:
        return std::nullopt;
    }
}

std::optional<int> Kokonaisluku(const QString &teksti)
{
    bool ok = false;
    const int luku = teksti.trimmed().toInt(&ok);
    return ok ? std::optional<int>(luku) : std::nullopt;
}
