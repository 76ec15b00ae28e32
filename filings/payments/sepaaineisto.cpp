#include "filings/payments/sepaaineisto.h"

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

// Adds a line to `muunnokset` when the bank reads `arvo` otherwise than typed.
void kirjaaMuunnos(QStringList &muunnokset, const QString &kenen, const QString &mika, const QString &arvo)
{
    const QString pankille = SepaTeksti(arvo);
    if (pankille != arvo)
        muunnokset << QStringLiteral("%1: %2 \"%3\" -> \"%4\"").arg(kenen, mika, arvo, pankille);
}

} // namespace

QString SepaMaksunTunnistus(const SepaMaksu &maksu)
{
    return QStringLiteral("Palkka ") + QString::number(maksu.Nro) + QStringLiteral(", työntekijä ") + maksu.LaskuNro
           + u' ' + SepaTeksti(maksu.ToiNimi);
}

QStringList TaytaSepaAineisto(XmlDokumentti &dokumentti, const SepaAineisto &aineisto, QList<SepaMaksu> &maksut)
{
    QStringList muunnokset;
    kirjaaMuunnos(muunnokset, QStringLiteral("Maksaja"), QStringLiteral("nimi"), aineisto.MaksajanNimi);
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
        sepa.setSaajanOsoite(maksu.ToiKatuOs, maksu.ToiPosNro.trimmed() + u' ' + maksu.ToiPosOs.trimmed());
        asetaSaajanMaakoodi(sepa, maksu);
        sepa.setSaajanBIC(maksu.ToiTiliBIC);
        sepa.setViitetapa(maksu.ViiteTapa);
        sepa.setEndToEndTunnus(QStringLiteral("Hlo:") + maksu.LaskuNro + QStringLiteral(" / PalkkaNro:")
                               + QString::number(maksu.Nro));
        sepa.setHenkilotunnus(maksu.SEPAsotu);
        sepa.setMaksuTunnus(QString::number(maksu.Nro) + QLatin1Char(' ')
                            + FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), Clock::now()));
        asetaViiteTaiViesti(sepa, maksu);
        const QString kenen = SepaMaksunTunnistus(maksu);
        kirjaaMuunnos(muunnokset, kenen, QStringLiteral("nimi"), maksu.ToiNimi);
        kirjaaMuunnos(muunnokset, kenen, QStringLiteral("osoite"), maksu.ToiKatuOs);
        kirjaaMuunnos(muunnokset, kenen, QStringLiteral("postitoimipaikka"), maksu.ToiPosOs);
        if (maksu.ViiteTapa == 5)
            kirjaaMuunnos(muunnokset, kenen, QStringLiteral("viesti"), maksu.Viite);
        sepa.setSumma(maksu.LaskunSumma);
        sepa.LisaaCdtTrfTxInf();
        maksu.VeloitusPVM = sepa.VeloitusPaiva();
    }
    TarkistaSepaDokumentti(dokumentti, maksut);
    return muunnokset;
}
