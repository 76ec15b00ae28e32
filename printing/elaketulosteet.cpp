// The pension printouts and the TyEL notice file: the TyEL remittance of a
// person group and its notice file, and the month's LEL/TaEL accounting.
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/palkkatoiminnot.h"
#include "data/virheteksti.h"
#include "filings/payments/aiempitiedosto.h"
#include "filings/payments/muistio.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "platform/shell/clipboard.h"
#include "printing/elakeilmoituskaudet.h"
#include "printing/leltaeltyontekija.h"
#include "printing/tyelilmoitus.h"

#include <QDir>
#include <QScopeGuard>
#include <QSet>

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

// Writes the notice file into the TyEL folder and tells the user how it
// went, naming each employee left out with what to do for them. A notice
// not written names the period's file an earlier run left there.
void tallennaIlmoitus(TTyelIlmoitus &ilmoitus, const QString &sopimusnimi)
{
    const QString kansio = OhjaustiedotOlio->GetTyelIlmoitusPolku();
    const QString tiedosto = QDir(kansio).filePath(ilmoitus.TiedostoNimi(sopimusnimi));
    if (!ilmoitus.Kentat().Virheeton()) {
        MuistioVirhe(ilmoitus.Kentat().Hylkaysviesti() + AiemmatTiedostot({tiedosto}));
        return;
    }
    const TElakePoisjatetyt &poisjatetyt = ilmoitus.Poisjatetyt();
    if (ilmoitus.Tietueet().isEmpty()) {
        MuistioVirhe(poisjatetyt.Viesti(QStringLiteral("Tyel -ilmoitusta ei tallennettu: ajalta %1 ei jää ilmoitettavaksi "
                                                       "yhtään työntekijää, kun nämä jätetään pois.")
                                            .arg(ilmoitus.Kausi()),
                                        false)
                     + AiemmatTiedostot({tiedosto}));
        return;
    }
    QString virhe;
    if (!ilmoitus.Kentat().Tallenna(ilmoitus.Tietueet(), tiedosto, &virhe)) {
        MuistioVirhe(QStringLiteral("Tiedoston tallentaminen hakemistoon ei onnistu: ") + kansio + QStringLiteral("\r\n")
                     + QStringLiteral("Tarkista onko hakemisto kirjoitussuojattu?\r\n")
                     + QStringLiteral("Valitse tarvittaessa toinen hakemisto ohjaustiedoista.\r\n\r\n") + virhe
                     + AiemmatTiedostot({tiedosto}));
        return;
    }
    Shell::setClipboardText(kansio);
    const QString tallennettu = QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto;
    if (poisjatetyt.isEmpty())
        MuistioIlmoitus(tallennettu + u'.');
    else
        MuistioVirhe(poisjatetyt.Viesti(tallennettu + QStringLiteral(" ilman näitä työntekijöitä (%1).").arg(ilmoitus.Kausi()),
                                        true));
}

// Prints on the report only the rows of `q` whose employee (`TekijaNro`) is
// in `tekijat`: the printout lists what the file holds.
void naytaVain(Dataset &q, const QSet<int> &tekijat)
{
    q.setOnFilterRecord([tekijat](Dataset &rivi, bool &hyvaksy) {
        hyvaksy = tekijat.contains(rivi.fieldByName(QStringLiteral("TekijaNro")).asInteger());
    });
    q.setFiltered(true);
}

void naytaKaikki(Dataset &q)
{
    q.setFiltered(false);
    q.setOnFilterRecord({});
}

// The printout's lines of the employees the file leaves out; empty when none.
QString poisjatetytTulosteelle(const TElakePoisjatetyt &poisjatetyt)
{
    return poisjatetyt.isEmpty() ? QString() : poisjatetyt.Rivit().join(u'\n');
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
        naytaKaikki(q);
        DModVN->HaeOhjaustiedot();
    });
    if (!Aineisto)
        GlobalMuuttujat();
    // The printout and the file take the same employees (LisaaTyontekija).
    TTyelIlmoitus ilmoitus(KokoVuosi, alku, sopimusnumero);
    // A period no insurer takes a notice for has no file to match: its
    // printout is the remittance of every employee, nobody left out.
    const bool tiedostonKausi = TyelIlmoituksenKausivirhe(alku, KokoVuosi).isEmpty();
    QSet<int> ilmoitettavat;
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
            if (!ilmoitus.LisaaTyontekija(q) && tiedostonKausi)
                continue;
            ilmoitettavat << q.fieldByName(QStringLiteral("TekijaNro")).asInteger();
            summa += q.fieldByName(QStringLiteral("Palkka")).asFloat();
        }
        if (Aineisto) {
            if (riveja)
                tallennaIlmoitus(ilmoitus, DModVN->Hae_TyelSopNimi(Sopimuspiiri));
            else
                MuistioIlmoitus((KokoVuosi
                                     ? QStringLiteral("Tyel -ilmoituksessa ei rivejä. Konekielistä aineistoa ei tehty. "
                                                      "Tarkista, että teet aineiston oikealle Henkilöpiirille.")
                                     : QStringLiteral("Tyel -ilmoituksessa ei rivejä. Konekielistä aineistoa ei tehty. "
                                                      "Tarkista, että teet aineiston oikealle Henkilöpiirille tai onko "
                                                      "ilmoituskuukaudelle kirjattuja palkkoja."))
                                + AiemmatTiedostot({QDir(OhjaustiedotOlio->GetTyelIlmoitusPolku())
                                                        .filePath(ilmoitus.TiedostoNimi(DModVN->Hae_TyelSopNimi(Sopimuspiiri)))}));
            return;
        }
        naytaVain(q, ilmoitettavat);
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
    RvProject->setParameter(QStringLiteral("Poisjatetyt"), tiedostonKausi ? poisjatetytTulosteelle(ilmoitus.Poisjatetyt()) : QString());
    AjaRaportti(QStringLiteral("TyEL"));
}

void TFormTulosta::TulostaLELTaEL(int Kuukausi, int Vuosi, const QString &LelNro, const QString &TaelNro)
{
    const QDate alku(Vuosi, Kuukausi, 1);
    const QString kausi = FormatDateTime(QStringLiteral("mmmm yyyy"), alku);
    Query &lel = *DModVN->kysely(QStringLiteral("QueryLEL"));
    Query &tael = *DModVN->kysely(QStringLiteral("QueryTaEL"));
    const auto lopuksi = qScopeGuard([&] {
        SuljeProjekti();
        for (Query *q : {&lel, &tael}) {
            q->close();
            naytaKaikki(*q);
        }
    });
    GlobalMuuttujat();
    // Each block lists the employees the file holds (LelTaelKelpaa) and names
    // those it leaves out; a month no file is made for lists every employee.
    const bool tiedostonKausi = LelTaelTilityksenKausivirhe(alku).isEmpty();
    for (const auto &[q, parametri] : {std::pair {&lel, "LELPoisjatetyt"}, std::pair {&tael, "TaELPoisjatetyt"}}) {
        avaaKaudella(*q, alku, alku.addMonths(1));
        TElakePoisjatetyt poisjatetyt;
        QSet<int> tilitettavat;
        for (q->first(); !q->eof(); q->next()) {
            const auto teksti = [q](const char *kentta) { return q->fieldByName(QLatin1String(kentta)).asString(); };
            if (LelTaelKelpaa(teksti("Nimi"), LelTaelTunnus(teksti("Hetu"), teksti("Sukupuoli")),
                              q->fieldByName(QStringLiteral("Palkka")).asFloat(),
                              q->fieldByName(QStringLiteral("Vakuutus")).asFloat(), kausi, poisjatetyt)
                || !tiedostonKausi)
                tilitettavat << q->fieldByName(QStringLiteral("TekijaNro")).asInteger();
        }
        naytaVain(*q, tilitettavat);
        RvProject->setParameter(QLatin1String(parametri), tiedostonKausi ? poisjatetytTulosteelle(poisjatetyt) : QString());
    }
    RvProject->setParameter(QStringLiteral("JaksoKuukausi"), kausi);
    RvProject->setParameter(QStringLiteral("LELNro"), LelNro);
    RvProject->setParameter(QStringLiteral("TaELNro"), TaelNro);
    AjaRaportti(QStringLiteral("LELTaEL"));
}
