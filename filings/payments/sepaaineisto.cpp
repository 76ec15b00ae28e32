#include "filings/payments/sepaaineisto.h"

#include "banking/henkilotunnus.h"
#include "banking/iban.h"
#include "banking/tekstikentat.h"
#include "filings/payments/muistio.h"
#include "filings/payments/sepamaksut.h"
#include "filings/payments/sepatarkistus.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"

#include <algorithm>
#include <utility>

namespace {

void asetaSaajanMaakoodi(TSepaMaksut &sepa, const SepaMaksu &maksu)
{
    try {
        sepa.setSaajanMaakoodi(maksu.Maakoodi);
    } catch (const SepaVirhe &) {
        MuistioVirhe(QStringLiteral("Korjaa laskulle numero : ") + QString::number(maksu.Nro)
                     + QStringLiteral("maksunsaajan valtio / maakoodi"));
        throw;
    }
}

void asetaViiteTaiViesti(TSepaMaksut &sepa, const SepaMaksu &maksu)
{
    if (maksu.ViiteTapa == 1)
        sepa.setViite(maksu.Viite);
    else if (maksu.ViiteTapa == 5)
        sepa.setViesti(maksu.Viite);
    else if (maksu.ViiteTapa == 7)
        sepa.setViesti(PoistaMerkki(QLatin1Char(' '), maksu.Viite));
}

// Adds a line to `muunnokset` when the bank reads `arvo` otherwise than
// typed, as `pankille`; a line cut to the address line's length is told so.
void kirjaaMuunnos(QStringList &muunnokset, const QString &kenen, const QString &mika, const QString &arvo,
                   const QString &pankille, bool katkaistu = false)
{
    if (pankille == arvo && !katkaistu)
        return;
    QString rivi = QStringLiteral("%1: %2 \"%3\" -> \"%4\"").arg(kenen, mika, arvo, pankille);
    if (katkaistu)
        rivi += QStringLiteral(" (katkaistu %1 merkkiin)").arg(SepaOsoiterivinPituus);
    muunnokset << rivi;
}

void kirjaaNimenMuunnos(QStringList &muunnokset, const QString &kenen, const QString &nimi)
{
    kirjaaMuunnos(muunnokset, kenen, QStringLiteral("nimi"), nimi, SepaNimi(nimi));
}

void kirjaaOsoiterivinMuunnos(QStringList &muunnokset, const QString &kenen, const QString &mika, const QString &rivi)
{
    const QString pankille = SepaTeksti(rivi);
    const bool katkaistu = pankille.simplified().size() > SepaOsoiterivinPituus;
    if (pankille != rivi || katkaistu)
        kirjaaMuunnos(muunnokset, kenen, mika, rivi, SepaOsoiterivi(rivi), katkaistu);
}

// The payee's post code and post office as one address line.
QString postiosoite(const SepaMaksu &maksu)
{
    return (maksu.ToiPosNro.trimmed() + u' ' + maksu.ToiPosOs.trimmed()).trimmed();
}

// A name or address line typed that keeps no letter and no digit once
// converted tells the bank nothing: the file is not made.
void vaadiKirjaimia(const QString &kenen, const QString &kentassa, const QString &arvo, const QString &korjaa)
{
    const QString pankille = SepaTeksti(arvo);
    if (arvo.trimmed().isEmpty() || SepaTekstissaKirjaimia(pankille))
        return;
    throw SepaVirhe(QStringLiteral("%1 %2 \"%3\" ei ole yhtään kirjainta eikä numeroa, jonka pankki voisi lukea: "
                                   "pankki saisi siitä vain \"%4\". %5\rMaksuaineistoa ei muodostettu.")
                        .arg(kenen, kentassa, arvo, pankille.simplified(), korjaa));
}

// The payee's personal identity code as the bank takes it: a valid code. A
// blank, a temporary code, a business ID or a birth date is no personal
// identity code: the salary goes without the payee's identity.
QString saajanHenkilotunnus(const QString &tunnus)
{
    return HetuKelpaa(tunnus) && !OnTilapainenHetu(tunnus) ? tunnus : QString();
}

void tarkistaLuettavuus(const SepaAineisto &aineisto, const QList<SepaMaksu> &maksut)
{
    vaadiKirjaimia(QStringLiteral("Maksajan"), QStringLiteral("nimessä"), aineisto.MaksajanNimi,
                   QStringLiteral("Korjaa yrityksen nimi yrityksen tietoihin."));
    const QString korjaa = QStringLiteral("Korjaa se työntekijän tietoihin.");
    for (const SepaMaksu &maksu : maksut) {
        const QString kenen = QStringLiteral("Työntekijän %1 (palkka %2)").arg(maksu.LaskuNro, QString::number(maksu.Nro));
        vaadiKirjaimia(kenen, QStringLiteral("nimessä"), maksu.ToiNimi, korjaa);
        // The payee's identity is checked as every file checks one: one
        // given that is none is corrected where it was typed.
        const QString tunnus = maksu.SEPAsotu.trimmed();
        if (!tunnus.isEmpty() && TunnisteenTyyppi(tunnus) == 0)
            throw SepaVirhe(QStringLiteral("Työntekijän %1 %2 (palkka %3) henkilötunnus \"%4\" ei kelpaa: sen "
                                           "tarkistusmerkki, syntymäaika tai vuosisadan merkki ei täsmää. Korjaa se "
                                           "kohdassa Perustiedot > Työntekijät.\rMaksuaineistoa ei muodostettu.")
                                .arg(maksu.LaskuNro, SepaNimi(maksu.ToiNimi), QString::number(maksu.Nro), tunnus));
        vaadiKirjaimia(kenen, QStringLiteral("osoitteessa"), maksu.ToiKatuOs, korjaa);
        vaadiKirjaimia(kenen, QStringLiteral("postitoimipaikassa"), maksu.ToiPosOs, korjaa);
        if (maksu.ViiteTapa == 5)
            vaadiKirjaimia(kenen, QStringLiteral("viestissä"), maksu.Viite,
                           QStringLiteral("Korjaa viesti tai jätä se tyhjäksi."));
    }
}

} // namespace

QString SepaMaksunTunnistus(const SepaMaksu &maksu)
{
    return QStringLiteral("Palkka ") + QString::number(maksu.Nro) + QStringLiteral(", työntekijä ") + maksu.LaskuNro
           + u' ' + SepaNimi(maksu.ToiNimi);
}

QStringList TaytaSepaAineisto(XmlDokumentti &dokumentti, const SepaAineisto &aineisto, QList<SepaMaksu> &maksut)
{
    tarkistaLuettavuus(aineisto, maksut);
    QStringList muunnokset;
    kirjaaNimenMuunnos(muunnokset, QStringLiteral("Maksaja"), aineisto.MaksajanNimi);
    // Payees abroad get blocks of their own, after the Finnish ones of the
    // date (of the file, when one date is fixed for all).
    const bool kiinteaPaiva = aineisto.VeloitusPaiva.isValid();
    const auto ulkomaille = [](const SepaMaksu &m) { return !NormalisoituIBAN(m.ToiTiliNroSepa).startsWith(QLatin1String("FI")); };
    const auto jarjestys = [&](const SepaMaksu &m) {
        return std::pair(kiinteaPaiva ? QDate() : m.EraPVM, ulkomaille(m));
    };
    std::stable_sort(maksut.begin(), maksut.end(), [&](const SepaMaksu &a, const SepaMaksu &b) {
        return jarjestys(a) < jarjestys(b) || (jarjestys(a) == jarjestys(b) && a.EraPVM < b.EraPVM);
    });

    TSepaMaksut sepa;
    sepa.setMaksutyyppi(TSepaMaksut::Palkat);
    sepa.setDokumentti(&dokumentti);
    sepa.AloitaDokumentti();

    sepa.setAloittajanNimi(aineisto.MaksajanNimi);
    sepa.setSanomaTunnus(aineisto.AineistoTunniste);
    sepa.setTunnusSepa(aineisto.TunnusSepa);
    sepa.setMaksajanMaakoodi(aineisto.MaksajanMaakoodi);
    sepa.setMaksujenLkm(int(maksut.size()));
    sepa.LisaaGrpHdr();
    sepa.setMaksajanNimi(aineisto.MaksajanNimi);

    const QDate kiinteaVeloitus = qMax(aineisto.VeloitusPaiva, Clock::today());
    for (int i = 0; i < maksut.size(); ++i) {
        SepaMaksu &maksu = maksut[i];
        sepa.setMaksajanIBAN(maksu.VeloitusPTiliSepa);
        sepa.setMaksajanBIC(aineisto.MaksajanBIC);
        const bool uusiLohko = i == 0 || ulkomaille(maksu) != ulkomaille(maksut.at(i - 1))
                               || (!kiinteaPaiva && maksu.EraPVM != maksut.at(i - 1).EraPVM);
        sepa.setMaksunTunnistus(SepaMaksunTunnistus(maksu));
        sepa.setSaajanIBAN(maksu.ToiTiliNroSepa);
        if (uusiLohko) {
            sepa.setVeloitusPaiva(kiinteaPaiva ? kiinteaVeloitus : maksu.EraPVM);
            sepa.LisaaPmtInf();
        }
        sepa.setSaajanNimi(maksu.ToiNimi);
        sepa.setSaajanOsoite(maksu.ToiKatuOs, postiosoite(maksu));
        asetaSaajanMaakoodi(sepa, maksu);
        sepa.setSaajanBIC(maksu.ToiTiliBIC);
        sepa.setViitetapa(maksu.ViiteTapa);
        sepa.setEndToEndTunnus(QStringLiteral("Hlo:") + maksu.LaskuNro + QStringLiteral(" / PalkkaNro:")
                               + QString::number(maksu.Nro));
        sepa.setHenkilotunnus(saajanHenkilotunnus(maksu.SEPAsotu.trimmed()));
        sepa.setMaksuTunnus(QString::number(maksu.Nro) + QLatin1Char(' ')
                            + FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), Clock::now()));
        asetaViiteTaiViesti(sepa, maksu);
        const QString kenen = SepaMaksunTunnistus(maksu);
        kirjaaNimenMuunnos(muunnokset, kenen, maksu.ToiNimi);
        kirjaaOsoiterivinMuunnos(muunnokset, kenen, QStringLiteral("osoite"), maksu.ToiKatuOs);
        kirjaaOsoiterivinMuunnos(muunnokset, kenen, QStringLiteral("postiosoite"), postiosoite(maksu));
        if (maksu.ViiteTapa == 5)
            kirjaaMuunnos(muunnokset, kenen, QStringLiteral("viesti"), maksu.Viite, SepaNimi(maksu.Viite));
        sepa.setSumma(maksu.LaskunSumma);
        sepa.LisaaCdtTrfTxInf();
        maksu.VeloitusPVM = sepa.VeloitusPaiva();
    }
    TarkistaSepaDokumentti(dokumentti, maksut);
    return muunnokset;
}
