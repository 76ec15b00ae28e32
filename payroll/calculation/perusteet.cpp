#include "payroll/calculation/palkanlaskenta.h"

#include "data/pyorista.h"
#include "payroll/calculation/elakemaksut.h"
#include "payroll/calculation/ennakonpidatys.h"
#include "payroll/calculation/ikasaannot.h"
#include "data/oletukset.h"
#include "payroll/calculation/rivikierros.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/storedvalue.h"

namespace {

// Secondary employment: the annual limit alone decides the percentage.
constexpr int SivutoimiSuorituslaji = 1200;

} // namespace

double PalkanLaskenta::LaskeEPA()
{
    double ennakonAlainen = 0;
    try {
        double sotu = 0;
        double tvm = 0;
        double elake = 0;
        QStringList maksulliset;   // pay types whose pension or unemployment contributions are reckoned
        const ElakeIka ika = ElakeIkaryhma(m_syntymaaika, kuittausPvm(), m_palkkavuosi);
        const int tvmAlaikaraja = TvmAlaikaraja(kuittausPvm());
        const int vakuutus = elakeVakuutus();
        const bool elakeVakuutettu = vakuutus >= 1 && vakuutus <= 3 && ika.ryhma != 0;
        const Dataset &rivit = *m_tulot;
        const Field &plTyyppi = rivit.fieldByName(QStringLiteral("PLTyyppi"));
        const Field &yhteensa = rivit.fieldByName(QStringLiteral("PrYhteensa"));
        const Field &ennpid = rivit.fieldByName(QStringLiteral("PLEnnpid"));
        const Field &laskeSotu = rivit.fieldByName(QStringLiteral("PLLaskeSotu"));
        const Field &laskeTVM = rivit.fieldByName(QStringLiteral("PLLaskeTVM"));
        const Field &laskeElake = rivit.fieldByName(QStringLiteral("PLLaskeElake"));
        const Field &plNro = rivit.fieldByName(QStringLiteral("PrPLNro"));
        const Field &palkkalajinimi = rivit.fieldByName(QStringLiteral("Palkkalajinimi"));
        KayRivit(*m_tulot, [&](Dataset &) {
            const int tyyppi = plTyyppi.asInteger();
            if (tyyppi < 3 || tyyppi > 5)
                return false;
            const double t = yhteensa.asFloat();
            if (ennpid.asInteger() == 1)
                ennakonAlainen += PyoristaFloat(2, t);
            if (laskeSotu.asInteger() == 1)
                sotu += t;
            if (ika.ika >= tvmAlaikaraja && ika.ika <= 64 && laskeTVM.asInteger() == 1)
                tvm += t;
            if (elakeVakuutettu && laskeElake.asInteger() == 1)
                elake += t;
            if (t != 0 && (laskeElake.asInteger() == 1 || laskeTVM.asInteger() == 1))
                maksulliset << QStringLiteral("%1 %2").arg(plNro.asInteger()).arg(palkkalajinimi.asString()).trimmed();
            return false;
        });

        const std::optional<LaskennanSuorituslaji> laji = suorituslajinTiedot();
        // A fee, compensation or rent is no wage: the pension and unemployment
        // insurance acts take wages only, so a pay type of wages under such a
        // kind has them left out and the user is told.
        if (EiPalkkaa(laji) && !maksulliset.isEmpty()) {
            maksulliset.removeDuplicates();
            m_tulos.huomautukset << QStringLiteral(
                "Palkan suorituslaji %1 %2 ei ole palkkaa, mutta palkkalajeista %3 lasketaan työeläke- tai "
                "työttömyysvakuutusmaksu. Niitä ei laskettu: palkkiosta, korvauksesta tai vuokrasta ei makseta "
                "työntekijän eläke- eikä työttömyysvakuutusmaksua. Jos kyse on palkasta, valitse palkalle palkan "
                "suorituslaji; muuten käytä palkkalajia, josta maksuja ei lasketa (Perustiedot > Palkkalajit).")
                                        .arg(suorituslaji())
                                        .arg(laji->nimi, maksulliset.join(QStringLiteral(", ")));
            elake = 0;
            tvm = 0;
        }
        if (suorituslaji() == SotutonSuorituslaji || !laji || !laji->sotumaksullinen)
            sotu = 0;
        aseta(Otsakekentta::EPA, PyoristaFloat(2, ennakonAlainen));
        aseta(Otsakekentta::EPASotu, PyoristaFloat(2, sotu));
        const bool tvmLasketaan = m_tyontekija && m_tyontekija->hloLaskeTVM >= 1;
        aseta(Otsakekentta::EPATVM, tvmLasketaan ? PyoristaFloat(2, tvm) : 0.0);
        aseta(Otsakekentta::EPAElakePalkka, PyoristaFloat(2, elake));
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("VIRHE LaskeEPA / "), e.message());
    }
    return PyoristaFloat(2, ennakonAlainen);
}

double PalkanLaskenta::LaskeVerot()
{
    double pidatys = 0;
    try {
        const std::optional<LaskennanSuorituslaji> laji = suorituslajinTiedot();
        if (!laji) {
            // The payment kind decides how the pay is withheld: without it no
            // withholding is reckoned and no earlier withholding row stays.
            m_tulos.huomautukset << QStringLiteral("Suorituslajia %1 ei löydy perustiedoista. "
                                                   "Ennakonpidätystä ja sosiaaliturvamaksua ei laskettu.")
                                        .arg(suorituslaji());
            PoistaMenoRivista(*m_kulut, PalkkalajiENN);
            PoistaMenoRivista(*m_kulut, PalkkalajiLAH);
            return 0;
        }
        const bool lahdevero = laji->lahdeverollinen;
        const LaskennanTyontekija tekija = m_tyontekija.value_or(LaskennanTyontekija());

        VeroLahtotiedot t;
        t.jarjestelma = lahdevero ? VeroJarjestelma::Lahdevero
            : suorituslaji() == SivutoimiSuorituslaji ? VeroJarjestelma::Sivutoimi
                                                      : VeroJarjestelma::Verokortti;
        t.epa = arvo(Otsakekentta::EPA);
        t.pvmKpl = int(arvo(Otsakekentta::Pvm_kpl));
        t.kkPalkka = tekija.kkPalkka == 1;
        t.pvRaja = tekija.pvRaja;
        t.vuosiRaja = tekija.vuosiRaja;
        t.vuosiRaja2 = tekija.vuosiRaja2;
        t.perusPros = tekija.perusPros;
        t.lisaPros = tekija.lisaPros;
        t.lisaPros2 = tekija.lisaPros2;
        t.joMaksettu = tekija.joMaksettu;
        t.kumPidPalkka = tekija.kumPidPalkka;
        if (!tekija.verokortti && !lahdevero && !laji->verokortitonPidatys) {
            // A payment kind that carries no withholding without a tax card
            // (a registered payee's work compensation, a rent).
            const QString teksti = leftText(QStringLiteral("Ei pidätystä: %1").arg(laji->verokortitonPeruste), 70);
            if (m_jaljitysPaalla)
                m_tulos.jaljitys << QStringLiteral("Verotiedot:") << QStringLiteral("  ") + teksti << QString();
            SijoitaMenoRiviin(*m_kulut, PalkkalajiENN, QStringLiteral("kpl"), teksti, 0, 0, 0, 1);
            return 0;
        }
        if (!tekija.verokortti && !lahdevero) {
            const std::optional<double> pros = m_lahteet.verokortitonPidatys(m_palkkavuosi);
            if (!pros) {
                m_tulos.huomautukset << QStringLiteral("Työntekijällä ei ole verokorttia, eikä perustiedoissa ole "
                                                       "vuoden %1 ennakonpidätysprosenttia ilman verokorttia. "
                                                       "Ennakonpidätystä ei laskettu.")
                                            .arg(m_palkkavuosi);
                PoistaMenoRivista(*m_kulut, PalkkalajiENN);
                return 0;
            }
            t.verokortti = false;
            t.verokortitonPros = *pros;
            m_tulos.verokortitonPidatys = VerokortitonPidatys{*pros, laji->verokortitonPeruste};
        }
        t.vahEnEpid = arvo(Otsakekentta::VahEnEpid);
        t.ulkOpVah = arvo(Otsakekentta::UlkOpVah);
        t.jaljitys = m_jaljitysPaalla;

        const Ennakonpidatys tulos = LaskeEnnakonpidatys(t);
        pidatys = tulos.pidatys;
        m_tulos.jaljitys << tulos.jaljitys;

        const int palkkalaji = lahdevero ? PalkkalajiLAH : PalkkalajiENN;
        SijoitaMenoRiviin(*m_kulut, palkkalaji, QStringLiteral("kpl"), tulos.riviteksti, pidatys, 0,
                          pidatys, 1);
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("Virhe LaskeVerot: "), e.message());
    }
    return pidatys;
}

void PalkanLaskenta::LaskeElakkeet()
{
    try {
        const std::optional<Laskentatiedot> prosentit = m_lahteet.laskentatiedot(m_palkkavuosi);
        if (!prosentit) {
            m_lahteet.ilmoitaVirhe(QStringLiteral("Vuoden %1 ohjaustietoja EI löydy \n"
                                                  "Laskentaa ei voi tehdä !").arg(m_palkkavuosi));
            // The contributions stay 0, and so does the net pay's share of them.
            PoistaMenoRivista(*m_kulut, PalkkalajiTVM);
            for (const int palkkalaji : ElakePalkkalajit)
                PoistaMenoRivista(*m_kulut, palkkalaji);
            return;
        }
        MaksuLahtotiedot t;
        t.prosentit = *prosentit;
        t.ika = ElakeIkaryhma(m_syntymaaika, kuittausPvm(), m_palkkavuosi);
        t.tvmAlaikaraja = TvmAlaikaraja(kuittausPvm());
        t.elakeVakuutus = elakeVakuutus();
        t.hloLaskeTVM = m_tyontekija ? m_tyontekija->hloLaskeTVM : 0;
        t.suorituslaji = suorituslaji();
        t.eiTyel = int(arvo(Otsakekentta::EiTyel));
        t.epaTVM = arvo(Otsakekentta::EPATVM);
        t.epaSotu = arvo(Otsakekentta::EPASotu);
        t.epaSotuton = arvo(Otsakekentta::EPASotuton);
        t.epaElakePalkka = arvo(Otsakekentta::EPAElakePalkka);
        t.vero = arvo(Otsakekentta::Vero);
        // A pay marked "Ei TYEL:ä" is told when the employee's TyEL earnings
        // of its month, this pay's pension base with the other pays paid in
        // the month, reach the year's limit. A pay of a kind that is no wage
        // would be charged nothing without the mark, so it is told nothing.
        if (t.eiTyel >= 1 && t.elakeVakuutus == 1 && t.ika.ryhma != 0 && !EiPalkkaa(suorituslajinTiedot())) {
            const double muut = m_lahteet.muidenPalkkojenTyelAnsiot(
                m_kentat[Otsakekentta::TekijaNro].asInteger(),
                m_kentat[Otsakekentta::PalkkaNro].asInteger(), kuittausPvm());
            m_tulos.eiTyELHuomautus = SaavuttaaTyELAlarajan(t.epaElakePalkka + muut, *prosentit);
        }

        const Maksut m = LaskeMaksut(t);
        aseta(Otsakekentta::TVMTt, m.TVMTt);
        aseta(Otsakekentta::TVMTa, m.TVMTa);
        aseta(Otsakekentta::Sotu, m.Sotu);
        aseta(Otsakekentta::PvRahaMaksu, m.PvRahaMaksu);
        aseta(Otsakekentta::TELTt, m.TELTt);
        aseta(Otsakekentta::TELTa, m.TELTa);
        aseta(Otsakekentta::LELTt, m.LELTt);
        aseta(Otsakekentta::LELTa, m.LELTa);
        aseta(Otsakekentta::TaELtt, m.TaELtt);
        aseta(Otsakekentta::TaELTa, m.TaELTa);
        aseta(Otsakekentta::Tja16, m.Tja16);
        aseta(Otsakekentta::EPAElakePalkka, m.epaElakePalkka);
        if (m.poistaTvmRivi)
            PoistaMenoRivista(*m_kulut, PalkkalajiTVM);
        for (const std::optional<MaksuRivi> &rivi : {m.tvmRivi, m.elakeRivi}) {
            if (rivi)
                SijoitaMenoRiviin(*m_kulut, rivi->palkkalaji, QString(), rivi->selite, rivi->yhteensa,
                                  rivi->kerroin, rivi->ahinta, 1);
        }
    } catch (const DatabaseError &e) {
        virhe(QStringLiteral("LaskeElakkeet: "), e.message());
    }
}
