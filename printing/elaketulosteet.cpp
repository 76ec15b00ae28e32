// The pension printouts and the TyEL notice file: the TyEL remittance of a
// person group and its notice file, and the month's LEL/TaEL accounting.
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/palkkatoiminnot.h"
#include "data/virheteksti.h"
#include "filings/payments/muistio.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "platform/shell/clipboard.h"
#include "printing/elakeilmoituskaudet.h"
#include "printing/tyelilmoitus.h"

#include <QDir>
#include <QScopeGuard>

namespace {

// Closes the query and opens it on the payment days from `alku` on and before `seuraava`.
void avaaKaudella(Query &q, const QDate &alku, const QDate &seuraava)
{
    q.close();
    q.setParam(QStringLiteral("AlkuPvm"), alku);
    q.setParam(QStringLiteral("LoppuPvm"), seuraava);
    q.open();
}

// Warns of the group's pays of the period still in progress; the notice is
// made of the others all the same.
void varoitaKeskeneraisista(const QString &henkilopiiri, const QDate &alku, const QDate &seuraava)
{
    const QStringList keskeneraiset = TPalkkaToiminnot(*DModVN).HaeKeskeneraisetPalkat(henkilopiiri, alku, seuraava);
    if (!keskeneraiset.isEmpty())
        MuistioVirhe(QStringLiteral("Puuttellinen Tyel -ilmoitus!\n\r Kaikkia palkkoja ei ole vahvistettu. "
                                    "Tarkista seuraavien henkilöiden palkka : \n\r ")
                     + keskeneraiset.join(QString()));
}

// "(7,15% + 17,35%) * 1000 = 245,00 €": the contribution of the earnings
// by the year's percentages of the calculation data.
QString vakuutusmaksu(int vuosi, double summa)
{
    DModVN->HaeVuodenOhjaustiedot(vuosi);
    Table &laskenta = *DModVN->Tb_LASKENTATIEDOT;
    const double tyontekija = laskenta.fieldByName(QStringLiteral("TekijaElaVakPros")).asFloat();
    const double tyonantaja = laskenta.fieldByName(QStringLiteral("TantajaTEL")).asFloat();
    return u'(' + FloatToStr(tyontekija) + QStringLiteral("% + ") + FloatToStr(tyonantaja) + QStringLiteral("%) * ")
        + FloatToStr(summa) + QStringLiteral(" = ") + FormatMoney((tyontekija + tyonantaja) * summa / 100);
}

// Writes the notice file into the TyEL folder and tells the user how it went.
void tallennaIlmoitus(TTyelIlmoitus &ilmoitus, const QString &sopimusnimi)
{
    if (const QString puute = ilmoitus.Puute(); !puute.isEmpty()) {
        MuistioVirhe(puute);
        return;
    }
    if (!ilmoitus.Kentat().Virheeton()) {
        MuistioVirhe(ilmoitus.Kentat().Hylkaysviesti());
        return;
    }
    const QString kansio = OhjaustiedotOlio->GetTyelIlmoitusPolku();
    const QString tiedosto = QDir(kansio).filePath(ilmoitus.TiedostoNimi(sopimusnimi));
    QString virhe;
    if (!ilmoitus.Kentat().Tallenna(ilmoitus.Tietueet(), tiedosto, &virhe)) {
        MuistioVirhe(QStringLiteral("Tiedoston tallentaminen hakemistoon ei onnistu: ") + kansio + QStringLiteral("\r\n")
                     + QStringLiteral("Tarkista onko hakemisto kirjoitussuojattu?\r\n")
                     + QStringLiteral("Valitse tarvittaessa toinen hakemisto ohjaustiedoista.\r\n\r\n") + virhe);
        return;
    }
    Shell::setClipboardText(kansio);
    MuistioIlmoitus(QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto + u'.');
}

} // namespace

void TFormTulosta::TulostaTyEL(int Kuukausi, int Vuosi, const QString &Henkilopiiri, const QString &Otsikko,
                               const QString &Sopimuspiiri, bool KokoVuosi, bool Nolla, bool Aineisto)
{
    const QDate alku = KokoVuosi ? QDate(Vuosi, 1, 1) : QDate(Vuosi, Kuukausi, 1);
    const QDate seuraava = KokoVuosi ? alku.addYears(1) : alku.addMonths(1);
    const QString sopimusnumero = DModVN->Hae_TyelSopNumero(Sopimuspiiri);
    if (Aineisto) {
        // Only for the periods the insurers took the notices, and never without
        // the contract number that tells whose notice it is.
        QString este = TyelIlmoituksenKausivirhe(alku, KokoVuosi);
        if (este.isEmpty())
            este = TyelSopimusnumeronPuute(DModVN->Hae_TyelSopNimi(Sopimuspiiri), sopimusnumero);
        if (!este.isEmpty()) {
            MuistioVirhe(este);
            return;
        }
    }
    Query &q = *DModVN->kysely(QStringLiteral("Q_TyEL"));
    const auto lopuksi = qScopeGuard([&] {
        SuljeProjekti();
        q.close();
        DModVN->HaeOhjaustiedot();
    });
    if (!Aineisto)
        GlobalMuuttujat();
    TTyelIlmoitus ilmoitus(KokoVuosi, alku, sopimusnumero);
    bool riveja = false;
    double summa = 0;
    try {
        varoitaKeskeneraisista(Henkilopiiri, alku, seuraava);
        q.close();
        q.setParam(QStringLiteral("hp"), Henkilopiiri);
        q.setParam(QStringLiteral("nolla"), Nolla ? 1 : 0);
        avaaKaudella(q, alku, seuraava);
        for (q.first(); !q.eof(); q.next()) {
            riveja = true;
            if (Aineisto)
                ilmoitus.LisaaTyontekija(q);
            else
                summa += q.fieldByName(QStringLiteral("Palkka")).asFloat();
        }
        if (Aineisto) {
            if (riveja)
                tallennaIlmoitus(ilmoitus, DModVN->Hae_TyelSopNimi(Sopimuspiiri));
            else
                MuistioIlmoitus(KokoVuosi
                                    ? QStringLiteral("Tyel -ilmoituksessa ei rivejä. Konekielistä aineistoa ei tehty. "
                                                     "Tarkista, että teet aineiston oikealle Henkilöpiirille.")
                                    : QStringLiteral("Tyel -ilmoituksessa ei rivejä. Konekielistä aineistoa ei tehty. "
                                                     "Tarkista, että teet aineiston oikealle Henkilöpiirille tai onko "
                                                     "ilmoituskuukaudelle kirjattuja palkkoja."));
            return;
        }
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("TulostaTyEL: ") + virheTeksti(e));
        if (Aineisto)
            return;
    }
    if (!riveja) {
        MuistioIlmoitus(QStringLiteral("Tyel-tulosteeseen ei löytynyt palkkoja!"));
        return;
    }
    RvProject->setParameter(QStringLiteral("JaksoKuukausi"), FormatDateTime(QStringLiteral("mmmm yyyy"), alku));
    RvProject->setParameter(QStringLiteral("HloPiiRiTXT"), QStringLiteral("Henkilöpiiri: ") + Sopimuspiiri
                                                              + QStringLiteral(" / ") + DModVN->Hae_TyelSopNimi(Sopimuspiiri));
    RvProject->setParameter(QStringLiteral("TyelOTS"), Otsikko);
    RvProject->setParameter(QStringLiteral("VakMaara"), vakuutusmaksu(Vuosi, summa));
    AjaRaportti(QStringLiteral("TyEL"));
}

void TFormTulosta::TulostaLELTaEL(int Kuukausi, int Vuosi, const QString &LelNro, const QString &TaelNro)
{
    const QDate alku(Vuosi, Kuukausi, 1);
    Query &lel = *DModVN->kysely(QStringLiteral("QueryLEL"));
    Query &tael = *DModVN->kysely(QStringLiteral("QueryTaEL"));
    const auto lopuksi = qScopeGuard([&] {
        SuljeProjekti();
        lel.close();
        tael.close();
    });
    GlobalMuuttujat();
    avaaKaudella(lel, alku, alku.addMonths(1));
    avaaKaudella(tael, alku, alku.addMonths(1));
    RvProject->setParameter(QStringLiteral("JaksoKuukausi"), FormatDateTime(QStringLiteral("mmmm yyyy"), alku));
    RvProject->setParameter(QStringLiteral("LELNro"), LelNro);
    RvProject->setParameter(QStringLiteral("TaELNro"), TaelNro);
    AjaRaportti(QStringLiteral("LELTaEL"));
}
