#include "filings/payments/sepaaineisto.h"

#include "banking/tekstikentat.h"
#include "filings/payments/muistio.h"
#include "filings/payments/sepamaksut.h"
#include "filings/payments/sepatarkistus.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"

#include <algorithm>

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

} // namespace

QString SepaMaksunTunnistus(const SepaMaksu &maksu)
{
    return QStringLiteral("Palkka ") + QString::number(maksu.Nro) + QStringLiteral(", työntekijä ") + maksu.LaskuNro
           + u' ' + SepaTeksti(maksu.ToiNimi);
}

void TaytaSepaAineisto(XmlDokumentti &dokumentti, const SepaAineisto &aineisto, QList<SepaMaksu> &maksut)
{
    std::stable_sort(maksut.begin(), maksut.end(),
                     [](const SepaMaksu &a, const SepaMaksu &b) { return a.EraPVM < b.EraPVM; });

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

    const bool kiinteaPaiva = aineisto.VeloitusPaiva.isValid();
    const QDate kiinteaVeloitus = qMax(aineisto.VeloitusPaiva, Clock::today());
    for (int i = 0; i < maksut.size(); ++i) {
        SepaMaksu &maksu = maksut[i];
        sepa.setMaksajanIBAN(maksu.VeloitusPTiliSepa);
        sepa.setMaksajanBIC(aineisto.MaksajanBIC);
        const bool uusiLohko = kiinteaPaiva ? i == 0 : (i == 0 || maksu.EraPVM != maksut.at(i - 1).EraPVM);
        if (uusiLohko) {
            sepa.setVeloitusPaiva(kiinteaPaiva ? kiinteaVeloitus : maksu.EraPVM);
            sepa.LisaaPmtInf();
        }
        sepa.setSaajanNimi(maksu.ToiNimi);
        sepa.setSaajanOsoite(maksu.ToiKatuOs, maksu.ToiPosNro.trimmed() + u' ' + maksu.ToiPosOs.trimmed());
        sepa.setMaksunTunnistus(SepaMaksunTunnistus(maksu));
        asetaSaajanMaakoodi(sepa, maksu);
        sepa.setSaajanIBAN(maksu.ToiTiliNroSepa);
        sepa.setSaajanBIC(maksu.ToiTiliBIC);
        sepa.setViitetapa(maksu.ViiteTapa);
        sepa.setEndToEndTunnus(QStringLiteral("Hlo:") + maksu.LaskuNro + QStringLiteral(" / PalkkaNro:")
                               + QString::number(maksu.Nro));
        sepa.setHenkilotunnus(maksu.SEPAsotu);
        sepa.setMaksuTunnus(QString::number(maksu.Nro) + QLatin1Char(' ')
                            + FormatDateTime(QStringLiteral("dd.mm.yyyy hh:nn:ss"), Clock::now()));
        asetaViiteTaiViesti(sepa, maksu);
        sepa.setSumma(maksu.LaskunSumma);
        sepa.LisaaCdtTrfTxInf();
        maksu.VeloitusPVM = sepa.VeloitusPaiva();
    }
    TarkistaSepaDokumentti(dokumentti, maksut);
}
