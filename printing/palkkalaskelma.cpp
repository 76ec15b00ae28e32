// The pay slip: one pay, or every pay of QueryTulostettavatLaskelmat in one job.
#include "printing/tulosta.h"

#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "data/oletukset.h"
#include "data/palkkatoiminnot.h"
#include "data/rajattulista.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"

#include <functional>

namespace {
const QString Raportti = QStringLiteral("Palkkakuitti");

// The year-to-date figures of the slip: parameter and field of rxPalkkaKuittiYhteenvetoKertyma.
const QList<QPair<QString, QString>> &Kertymat()
{
    static const QList<QPair<QString, QString>> kertymat = {
        {QStringLiteral("tyovaline"), QStringLiteral("TYOVALINE")},
        {QStringLiteral("muutperinnat"), QStringLiteral("MUUTPERINNAT")},
        {QStringLiteral("ulosotto"), QStringLiteral("ULOSOTTO")},
        {QStringLiteral("muutkorvaukset"), QStringLiteral("MUUTKORVAUKSET")},
        {QStringLiteral("ennakot"), QStringLiteral("ENNAKOT")},
        {QStringLiteral("luonteduista"), QStringLiteral("LUONTOISEDUISTAPERITTY")},
    };
    return kertymat;
}

// Runs its work when it goes out of scope, also on an exception.
class Jalkeen {
public:
    explicit Jalkeen(std::function<void()> tyo) : m_tyo(std::move(tyo)) {}
    ~Jalkeen() { m_tyo(); }
    Jalkeen(const Jalkeen &) = delete;
    Jalkeen &operator=(const Jalkeen &) = delete;

private:
    std::function<void()> m_tyo;
};

QString paalla(bool arvo)
{
    return arvo ? QStringLiteral("on") : QString();
}
} // namespace

bool TFormTulosta::TulostaPalkkalaskelma(int PalkkaNro, bool Kuittaus)
{
    // Left as found also when a step fails; the failure passes to the caller.
    // The pay types keep the filter they had: a window that edits the pay
    // year's rows after the slip edits that year's rows and no other.
    Table &palkkalajit = *DModVN->Tb_PL;
    const QString suodatin = palkkalajit.filter();
    const bool suodatettu = palkkalajit.filtered();
    const Jalkeen siivous([this, &palkkalajit, suodatin, suodatettu] {
        RvSystem->copies = 1;
        DModVN->kysely(QStringLiteral("QueryPalkkarivit"))->close();
        palkkalajit.setFiltered(false);
        palkkalajit.setFilter(suodatin);
        palkkalajit.setFiltered(suodatettu);
    });
    return tulostaPalkkalaskelma(PalkkaNro, Kuittaus);
}

bool TFormTulosta::tulostaPalkkalaskelma(int palkkaNro, bool kuittaus)
{
    GlobalMuuttujat();
    const report::Page *sivu = RvProject->page(Raportti + QStringLiteral(".MainPage"));
    RvSystem->landscape = sivu && sivu->orientation == report::Page::Orientation::Landscape;

    TDModVN &dm = *DModVN;
    Table &palkat = *dm.Tb_VN_PALKAT;
    if (!palkat.locate(QStringLiteral("PalkkaNro"), palkkaNro))
        return false;
    if (!dm.tb_VN_PalkkaRivit->locate(QStringLiteral("PrPalkkaNro"), palkkaNro)) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Palkkalaskelmalla ei ole yhtään palkkariviä!"));
        return false;
    }
    const int tekijaNro = palkat.fieldByName(QStringLiteral("TekijaNro")).asInteger();
    Table &henkilot = *dm.Tb_HENKILOT;
    if (!henkilot.locate(QStringLiteral("TekijaNro"), tekijaNro))
        return false;

    if (!dm.Tb_Kunta->isActive())
        dm.Tb_Kunta->open();
    Table &palkkalajit = *dm.Tb_PL;
    palkkalajit.setFiltered(false);
    palkkalajit.setFilter(QStringLiteral("PlPalkkaVuosi=") + QString::number(NykyinenPalkkavuosi));
    palkkalajit.setFiltered(true);
    palkkalajit.refresh();

    Query &rivit = *dm.kysely(QStringLiteral("QueryPalkkarivit"));
    rivit.close();
    rivit.setParam(QStringLiteral("PalkkaNro"), palkkaNro);
    rivit.setParam(QStringLiteral("TVMLaji"), PalkkalajiTVM);
    rivit.open();

    if (palkat.fieldByName(QStringLiteral("Tulostettu")).asInteger() != 1)
        RvSystem->copies = OhjaustiedotOlio ? qMax(1, OhjaustiedotOlio->GetPalkkalaskelmaKopioidenMaara()) : 1;

    const QDate maksupaiva = palkat.fieldByName(QStringLiteral("KuittausPvm")).asDate();
    TPalkkaToiminnot(dm).PaivitaKumuloituvatTiedot(tekijaNro, maksupaiva);

    RvProject->setParameter(QStringLiteral("JaksoAlku"), DateToStr(palkat.fieldByName(QStringLiteral("AlkaaPvm")).asDate()));
    RvProject->setParameter(QStringLiteral("JaksoLoppu"),
                            DateToStr(palkat.fieldByName(QStringLiteral("LoppuuPvm")).asDate()));
    RvProject->setParameter(QStringLiteral("MaksuPvmParam"), DateToStr(maksupaiva));
    RvProject->setParameter(QStringLiteral("VeroPvmKpl"),
                            QString::number(int(palkat.fieldByName(QStringLiteral("Pvm_kpl")).asFloat())));
    Dataset &kertyma = *dm.rxPalkkaKuittiYhteenvetoKertyma;
    kertyma.first();
    for (const auto &[parametri, kentta] : Kertymat())
        RvProject->setParameter(parametri, FormatNumber(kertyma.fieldByName(kentta).asFloat(), 2));
    // Parameters outlive the project, so a slip without the receipt clears it.
    RvProject->setParameter(QStringLiteral("kuittaus"), paalla(kuittaus));
    RvProject->setParameter(QStringLiteral("ulkomaalaisenosoite"),
                            paalla(henkilot.fieldByName(QStringLiteral("UlkomaalaisenOsoite")).asBoolean()));

    const bool ajettu = AjaRaportti(Raportti);
    // A batch keeps its project open for the next slip and closes it at its end.
    if (!PalkkalaskelmaTila)
        SuljeProjekti();
    return ajettu || PalkkalaskelmaTila;
}

bool TFormTulosta::TulostaValitutPalkkalaskelmat()
{
    GlobalMuuttujat();
    Saajakohtainen = false;
    SaajakohtainenLahdevero = false;
    Veroyhteenveto = false;
    PalkkalaskelmaTila = true;
    TulostetutLaskelmat.clear();
    RvSystem->copies = 1;
    const Jalkeen siivous([this] {
        SuljeProjekti();
        RvSystem->copies = 1;
        PalkkalaskelmaTila = false;
    });
    // Each pay of the year is found in the pay list whatever the main window shows.
    const RajattuLista vuodelta(*DModVN->Tb_VN_PALKAT,
                                QStringLiteral("Palkkavuosi=") + QString::number(DModVN->HaePalkkavuosi()));
    return AjaTulostusjarjestelma();
}

void TFormTulosta::tulostaPalkkalaskelmat(report::ReportJob &job)
{
    Query &laskelmat = *DModVN->kysely(QStringLiteral("QueryTulostettavatLaskelmat"));
    const bool kuittaus = OhjaustiedotOlio && OhjaustiedotOlio->hae(Ohjausavain::Palkkalaskelmakuittaus);
    for (laskelmat.first(); !laskelmat.eof();) {
        const int palkkaNro = laskelmat.fieldByName(QStringLiteral("PalkkaNro")).asInteger();
        const bool tulostettu = TulostaPalkkalaskelma(palkkaNro, kuittaus);
        if (tulostettu)
            TulostetutLaskelmat.append(palkkaNro);
        laskelmat.next();
        if (tulostettu && !laskelmat.eof())
            job.newPage();
    }
    // The page begun for slips that were all skipped stays out of the print.
    job.dropBlankPage();
}
