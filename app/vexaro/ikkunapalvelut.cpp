#include "ikkunapalvelut.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/virheteksti.h"
#include "diary/formpaivakirja.h"
#include "diary/worktime/tyoaikamain.h"
#include "diary/worktime/tyoaikaryhma.h"
#include "filings/bookkeeping/formkpsiirto.h"
#include "filings/bookkeeping/kirjanpitotosite.h"
#include "filings/bookkeeping/tilioinninhallinta.h"
#include "filings/bookkeeping/valitsetili.h"
#include "filings/paymentforms/maksuaineistonluonti.h"
#include "filings/paymentforms/pohj.h"
#include "filings/paymentforms/ptilit.h"
#include "filings/pension/formleltael.h"
#include "filings/pension/tyel.h"
#include "filings/tax/formkausiveroilmoitus.h"
#include "filings/tax/formvalvontailmoitus.h"
#include "filings/tax/formvuosiilm.h"
#include "filings/tax/frmkausiverokorjaus.h"
#include "filings/tax/kuukausiraportintulostus.h"
#include "filings/tax/tilisiirtotulostus.h"
#include "framework/forms/kqform.h"
#include "framework/update/kqupdateclient.h"
#include "payroll/paa/formpaa.h"
#include "payroll/paa/paaikkunanpalvelut.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/perus/perustietopalvelut.h"
#include "platform/db/memdataset.h"
#include "platform/db/query.h"
#include "framework/files/kqfileutils.h"
#include "printing/formtyontekijatuloste.h"
#include "printing/perustulosteet.h"
#include "printing/tulosta.h"
#include "printing/tulostekomennot.h"
#include "printing/tulostapalkkalaskelmia.h"
#include "printing/tyontekijaraportit.h"

#include <QAction>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

// What stopped a window is written to the company's log and the program's
// log, whose hook shows it to the user.
void IkkunaEpaonnistui(const std::exception &e)
{
    TDModVN::Ilmoita(virheTeksti(e), 0);
}

// The payment material form of the marked pays.
class Maksuaineistolomake : public MaksuaineistonLuonti {
public:
    explicit Maksuaineistolomake(QWidget *omistaja)
        : m_omistaja(omistaja)
    {
    }

    bool TarkistaValitutPalkat() override
    {
        try {
            return TFormMaksuaineistonLuonti::TarkistaValitutPalkat();
        } catch (const std::exception &e) {
            IkkunaEpaonnistui(e);
            return false;
        }
    }

    void Nayta() override
    {
        try {
            TCustomKQForm::execute<TFormMaksuaineistonLuonti>(m_omistaja);
        } catch (const std::exception &e) {
            IkkunaEpaonnistui(e);
        }
    }

private:
    QPointer<QWidget> m_omistaja;
};

// Pay slips through the report hub.
class Palkkalaskelmat : public PalkkalaskelmanTulostus {
public:
    // The slips' windows stay above the main window opened last.
    void asetaOmistaja(QWidget *omistaja) { m_omistaja = omistaja; }

    bool TulostaPalkkalaskelma(int palkkaNro, bool kuittaus) override
    {
        TFormTulosta tulostus(m_omistaja);
        return tulostus.TulostaPalkkalaskelma(palkkaNro, kuittaus);
    }

    bool TulostaValitutPalkkalaskelmat(QList<int> &tulostetut) override
    {
        TFormTulosta tulostus(m_omistaja);
        const bool tulostettu = tulostus.TulostaValitutPalkkalaskelmat();
        tulostetut = tulostus.TulostetutLaskelmat;
        return tulostettu;
    }

private:
    QWidget *m_omistaja;
};

// Shows a modal window of another part, its failure as a message.
template <class Ikkuna>
std::function<void()> naytettava(TFormPaa &paaikkuna)
{
    return [&paaikkuna] {
        try {
            Ikkuna ikkuna(&paaikkuna);
            ikkuna.exec();
        } catch (const std::exception &e) {
            IkkunaEpaonnistui(e);
        }
    };
}

// Gives the basic-data window and its editors the account picker, the
// bank-account and bank-program editors, the report hub's basic-data printouts and the
// employee print-out, and the
// main window the same printouts.
void kytkePerustietopalvelut(TFormPaa &paaikkuna)
{
    PerustietoPalvelut &palvelut = Perustietopalvelut();
    palvelut.ValitseTili = &ValitseTili;
    palvelut.MuokkaaPankkitileja = &MuokkaaPankkitileja;
    palvelut.MuokkaaPankkiohjelmia = [](QWidget *omistaja) { TCustomKQForm::execute<TFrmPOhj>(omistaja); };
    palvelut.TulostaTyontekijat = [](QWidget *omistaja) {
        TFormTulosta tulostus(omistaja);
        tulostus.TulostaTyontekijat();
    };
    palvelut.TulostaPalkkalajit = [](QWidget *omistaja) {
        TFormTulosta tulostus(omistaja);
        tulostus.TulostaPalkkalajit();
    };
    palvelut.TulostaLaskentatiedot = [](QWidget *omistaja, int vuosi) {
        TFormTulosta tulostus(omistaja);
        TulostaVuodenLaskentatiedot(tulostus, vuosi);
    };
    palvelut.Tyontekijatuloste = [](QWidget *omistaja, int tekijaNro) {
        TFormTyontekijaTuloste tuloste(omistaja);
        tuloste.PohjaHakemisto = AsetusHakemisto + QStringLiteral("tulostepohjat");
        tuloste.TyontekijaNro = tekijaNro;
        tuloste.exec();
    };
    palvelut.Tyontekijaraportit = [](QWidget *omistaja) {
        TfReporterDemoMain raportit(omistaja);
        raportit.exec();
    };
    paaikkuna.AsetaIkkuna(paaikkuna.Act_TulostaTyontekijat, [&paaikkuna] { Perustietopalvelut().TulostaTyontekijat(&paaikkuna); });
    paaikkuna.AsetaIkkuna(paaikkuna.Act_TulostaPalkkalajit, [&paaikkuna] { Perustietopalvelut().TulostaPalkkalajit(&paaikkuna); });
    paaikkuna.AsetaIkkuna(paaikkuna.Act_TulostaLaskentatiedot,
                          [&paaikkuna] { Perustietopalvelut().TulostaLaskentatiedot(&paaikkuna, NykyinenPalkkavuosi); });
}

// On a scale computer the diary opens as soon as the main window is first
// shown, and the program ends when the diary closes.
class VaakakoneenKaynnistys : public QObject {
public:
    explicit VaakakoneenKaynnistys(TFormPaa &paaikkuna)
        : QObject(&paaikkuna)
        , m_paaikkuna(paaikkuna)
    {
        if (paaikkuna.isVisible())
            kaynnista();
        else
            paaikkuna.installEventFilter(this);
    }

    bool eventFilter(QObject *kohde, QEvent *tapahtuma) override
    {
        if (kohde == &m_paaikkuna && tapahtuma->type() == QEvent::Show) {
            m_paaikkuna.removeEventFilter(this);
            kaynnista();
        }
        return false;
    }

private:
    void kaynnista()
    {
        if (!OhjaustiedotOlio || OhjaustiedotOlio->hae(Ohjausavain::VaakaIsanta))
            return;
        QTimer::singleShot(0, &m_paaikkuna, [this] {
            NaytaPaivakirja(&m_paaikkuna);
            m_paaikkuna.Act_Lopeta->trigger();
        });
    }

    TFormPaa &m_paaikkuna;
};

} // namespace

void KytkePaaikkunanPalvelut(TFormPaa &paaikkuna)
{
    static Palkkalaskelmat palkkalaskelmat;
    palkkalaskelmat.asetaOmistaja(&paaikkuna);
    paaikkuna.AsetaPalkkalaskelmanTulostus(&palkkalaskelmat);
    TPalkkaKForm::AsetaPalkkalaskelmanTulostus(&palkkalaskelmat);
    paaikkuna.AsetaIkkuna(paaikkuna.Act_TulostaPalkkalaskelmia, naytettava<TFormTulostaPalkkalaskelmia>(paaikkuna));
    paaikkuna.AsetaMaksuaineistonLuonti([&paaikkuna] { return std::make_unique<Maksuaineistolomake>(&paaikkuna); });
    paaikkuna.AsetaKirjanpitosiirto(naytettava<TFormKPSiirto>(paaikkuna));
    paaikkuna.AsetaIkkuna(paaikkuna.Act_TilioinninHallinta, [&paaikkuna] {
        try {
            TCustomKQForm::execute<TFormTilioinninHallinta>(&paaikkuna);
        } catch (const std::exception &e) {
            IkkunaEpaonnistui(e);
        }
    });
    AsetaKirjanpitoTositteenTulostus([&paaikkuna](const KirjanpitoTosite &t) {
        TFormTulosta tulostus(&paaikkuna);
        tulostus.TulostaKirjanpitoTosite(*t.Siirto, *t.Palkat, t.TositeNro, t.AlkuPvm, t.LoppuPvm, t.TositePvm,
                                         t.MenoTulo);
    });
    paaikkuna.AsetaIkkuna(paaikkuna.Act_Kausiveroilmoitus, naytettava<TFormKausiveroilmoitus>(paaikkuna));
    paaikkuna.AsetaIkkuna(paaikkuna.Act_TyeL, naytettava<TF_TyEL>(paaikkuna));
    paaikkuna.AsetaIkkuna(paaikkuna.Act_LELTaELTilitys, naytettava<TFormLELTaEL>(paaikkuna));
    AsetaKausiveroTilisiirronTulostin([&paaikkuna](const QStringList &erittely) {
        TFormTulosta tulostus(&paaikkuna);
        tulostus.TulostaKausiveroTilisiirto(erittely);
    });
    paaikkuna.AsetaIkkuna(paaikkuna.Act_VuosiIlmoitus, naytettava<TFormVuosiIlm>(paaikkuna));
    for (QAction *selailu : {paaikkuna.miKausiverokorjaus, paaikkuna.miKausiverokorjausPika})
        paaikkuna.AsetaIkkuna(selailu, naytettava<TfrmKAusiverokorjaus>(paaikkuna));
    // Both entries of the monthly report print the current layout.
    for (QAction *kuukausiraportti : {paaikkuna.miKuukausiraportti, paaikkuna.Act_Valvontailmoitus})
        paaikkuna.AsetaIkkuna(kuukausiraportti, [&paaikkuna] {
            Kuukausiraportti2007Kaytossa = true;
            naytettava<TFormValvontailmoitus>(paaikkuna)();
        });
    paaikkuna.AsetaIkkuna(paaikkuna.miKuukausiraporttiKuukaudelta,
                          [&paaikkuna] { TulostaKuukausiraporttiKuukaudelta(&paaikkuna); });
    kytkePerustietopalvelut(paaikkuna);
    paaikkuna.AsetaIkkuna(paaikkuna.Act_Paivakirja, [&paaikkuna] { NaytaPaivakirja(&paaikkuna); });
    paaikkuna.AsetaIkkuna(paaikkuna.Act_TyoaikaYllapito, [&paaikkuna] { NaytaTyoajat(&paaikkuna); });
    paaikkuna.AsetaIkkuna(paaikkuna.ActTyoaikaRyhmalle, [&paaikkuna] { NaytaTyoaikaRyhma(&paaikkuna); });
    paaikkuna.AsetaIkkuna(paaikkuna.Act_setUpdate, [&paaikkuna] { TKQUpdateFRM::ShowSettings(&paaikkuna); });
    new VaakakoneenKaynnistys(paaikkuna);
    const QList<QPair<QAction *, void (*)(QWidget *)>> tulosteet = {
        {paaikkuna.Act_TulostaPalkatAjalta, &tulostekomennot::PalkatAjalta},
        {paaikkuna.Act_TulostaPalkkalista, &tulostekomennot::Palkkalista},
        {paaikkuna.Act_TulostaPalkkakortti, &tulostekomennot::Palkkakortti},
        {paaikkuna.Act_TulostaLuontoisedut, &tulostekomennot::Luontoisedut},
        {paaikkuna.Act_TulostaUlkomaalaisenTosite, &tulostekomennot::UlkomaalaisenTosite},
        {paaikkuna.Act_TulostaAyJasenmaksu, &tulostekomennot::AyJasenmaksu},
        {paaikkuna.Act_TulostaPalkkatodistus, &tulostekomennot::Palkkatodistus},
        {paaikkuna.miYhteenvetoTyontekijoittain, &tulostekomennot::YhteenvetoTyontekijoittain},
        {paaikkuna.miYhteenvetoAjalta, &tulostekomennot::YhteenvetoAjalta},
        {paaikkuna.Act_TyoaikaRaportti, &tulostekomennot::Tyoaikaraportti},
    };
    for (const auto &[toiminto, tulosta] : tulosteet)
        paaikkuna.AsetaIkkuna(toiminto, [&paaikkuna, tulosta] { tulosta(&paaikkuna); });
}
