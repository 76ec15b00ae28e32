/*
 * Dialog that runs TMaaratTyontekijoittain for a period and prints its result, one column per
 * event type. Three flags steer aja: HakuTila marks a search run that only fills the grid,
 * EnsimmaisetTila a run of the first eight types, and ValitutTila a grid that holds a search whose
 * choice may be printed. HaunAlku and HaunLoppu keep the searched period, so haettuJakso can
 * refuse to print the grid's choice for another period. ValitutLajit carries the column types,
 * padded to ten slots.
 */
#include "diary/tjapvm.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "data/vnquery.h"
#include "diary/gridpohja.h"
#include "diary/maarattyontekijoittain.h"
#include "diary/monivalinta.h"
#include "framework/controls/hylkays.h"
#include "framework/grid/kqdbgrid.h"
#include "platform/format/datetimeformat.h"
#include "printing/tulosta.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QList<int> tyhjatLajit()
{
    // Ten zero slots; 0 marks an empty column.
    return QList<int>(10, 0);
}

// The first eight types, the rest of the ten slots empty.
QList<int> kymmeneen(const QList<int> &lajit)
{
    // Three chosen types [4, 7, 9] give [4, 7, 9, 0, 0, 0, 0, 0, 0, 0]; more than Sarakkeita are
    // cut to that count before padding.
    QList<int> tulos = lajit.mid(0, TMaaratTyontekijoittain::Sarakkeita);
    while (tulos.size() < 10)
        tulos << 0;
    return tulos;
}

// A period as the message names it: "1.11.2026 - 30.11.2026".
QString jakso(const QDateTime &alku, const QDateTime &loppu)
{
    return DateToStr(alku.date()) + QStringLiteral(" - ") + DateToStr(loppu.date());
}

} // namespace

TTjaPvm::TTjaPvm(QWidget *owner)
    : TFormNaytaPaivamaaralla(owner)
{
    setObjectName(QStringLiteral("TjaPvm"));
    setWindowTitle(QStringLiteral("Määrät työntekijöittäin"));
    setSizeGripEnabled(true);
    PanelButtons->hide();
    // Before any search, a run gets ten empty slots.
    ValitutLajit = tyhjatLajit();

    QueryTLajit = new TVNQuery(this);
    QueryTLajit->setObjectName(QStringLiteral("QueryTLajit"));
    // Only event types found in VX_KeratytTL are listed, ordered by pay type; B_TutkiClick opens
    // the query only after a search run succeeds.
    QueryTLajit->setSql(QStringLiteral("SELECT DISTINCT D.Tunnus, D.Nimi, D.PalkkaLaji\n"
                                       "FROM VN_PK_TLajit D, VX_KeratytTL D1\n"
                                       "WHERE (D1.TLaji = D.Tunnus)\n"
                                       "ORDER BY D.PalkkaLaji, D.Tunnus"));

    auto *ryhma = new QGroupBox(QStringLiteral("Valitse tapahtumalajit"), mainArea());
    auto *ryhmaAsettelu = new QVBoxLayout(ryhma);
    auto *ylarivi = new QHBoxLayout;
    LabelValitse = new QLabel(QStringLiteral("Valitse lajit"), ryhma);
    B_Tutki = new QPushButton(QStringLiteral("Etsi tapahtumat"), ryhma);
    B_Tutki->setObjectName(QStringLiteral("B_Tutki"));
    ylarivi->addWidget(LabelValitse);
    ylarivi->addStretch(1);
    ylarivi->addWidget(B_Tutki);
    GridTLajit = new TKQDBGrid(ryhma);
    GridTLajit->setObjectName(QStringLiteral("GridTLajit"));
    GridTLajit->setMinimumHeight(170);
    B_jatka = new QPushButton(QStringLiteral("Tulosta valitut"), ryhma);
    B_jatka->setObjectName(QStringLiteral("B_jatka"));
    // Stays off until a search finds events.
    B_jatka->setEnabled(false);
    auto *jatkaRivi = new QHBoxLayout;
    jatkaRivi->addStretch(1);
    jatkaRivi->addWidget(B_jatka);
    ryhmaAsettelu->addLayout(ylarivi);
    ryhmaAsettelu->addWidget(GridTLajit, 1);
    ryhmaAsettelu->addLayout(jatkaRivi);

    B_TulAll = new QPushButton(QStringLiteral("Tulosta 8 esimmäistä"), mainArea());
    B_TulAll->setObjectName(QStringLiteral("B_TulAll"));
    B_pois = new QPushButton(QStringLiteral("Poistu"), mainArea());
    B_pois->setObjectName(QStringLiteral("B_pois"));
    auto *alarivi = new QHBoxLayout;
    alarivi->addWidget(B_TulAll);
    alarivi->addStretch(1);
    alarivi->addWidget(B_pois);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    auto *asettelu = static_cast<QVBoxLayout *>(mainArea()->layout());
    asettelu->addWidget(ryhma, 1);
    asettelu->addLayout(alarivi);
    asettelu->addWidget(StatusBar1);
    AsetaMonivalinta(*GridTLajit, StatusBar1);

    connect(B_Tutki, &QPushButton::clicked, this, &TTjaPvm::B_TutkiClick);
    connect(B_TulAll, &QPushButton::clicked, this, &TTjaPvm::B_TulAllClick);
    connect(B_jatka, &QPushButton::clicked, this, &TTjaPvm::B_jatkaClick);
    connect(B_pois, &QPushButton::clicked, this, &TTjaPvm::B_poisClick);
    resize(520, 600);
}

void TTjaPvm::B_TutkiClick()
{
    // A refused year or date leaves the last search as it was.
    if (!KentatKelpaavat(this))
        return;
    // The search run gets empty slots rather than the last printed choice, and ValitutTila stays
    // false until the run succeeds.
    HakuTila = true;
    ValitutTila = false;
    ValitutLajit = tyhjatLajit();
    const bool loytyi = aja(false);
    // The query is closed even when nothing was found, so a list from an earlier search is not
    // shown for the new period.
    QueryTLajit->close();
    if (loytyi) {
        QueryTLajit->open();
        // Tunnus stays hidden but is still read by ValitutArvot when the choice is printed.
        AsetaSarake(*QueryTLajit, QStringLiteral("Tunnus"), {}, {}, false);
        AsetaSarake(*QueryTLajit, QStringLiteral("PalkkaLaji"), {}, {}, false);
        AsetaSarake(*QueryTLajit, QStringLiteral("Nimi"), QStringLiteral("Tapahtumalaji"));
        GridTLajit->setDataset(QueryTLajit);
        ValitseKaikki(*GridTLajit);
    }
    // A search that found nothing leaves nothing to choose from.
    ValitutTila = loytyi;
    // The period is recorded even on an empty search; ValitutTila is then false, so it cannot be
    // printed.
    HaunAlku = AlkuPvm;
    HaunLoppu = LoppuPvm;
    B_jatka->setEnabled(loytyi);
    // Cleared so later runs go on to print.
    HakuTila = false;
}

void TTjaPvm::B_TulAllClick()
{
    if (!KentatKelpaavat(this))
        return;
    // The list keeps its search, whose choice "Tulosta valitut" still prints.
    EnsimmaisetTila = true;
    HakuTila = false;
    // The run picks its own types; aja then takes them back from ajo.lajit.
    ValitutLajit = tyhjatLajit();
    aja(false);
}

void TTjaPvm::B_jatkaClick()
{
    // A click is ignored while the grid holds no usable search.
    if (ValitutTila)
        aja(true);
}

void TTjaPvm::B_poisClick()
{
    reject();
}

bool TTjaPvm::aja(bool valitut)
{
    // The grid's choice is printed for the period on the screen, which must
    // be the one searched, every time the list shows it.
    if (valitut) {
        // haettuJakso reads the fields and checks that they match the searched period, showing the
        // reason when not.
        if (!haettuJakso())
            return false;
        const QList<int> valitut = ValitutArvot(*GridTLajit, QStringLiteral("Tunnus"));
        if (valitut.isEmpty()) {
            QMessageBox::information(this, QStringLiteral("Vexarion"),
                                     QStringLiteral("Luettelosta ei ole valittu yhtään tapahtumalajia. Valitse "
                                                    "tulostettavat lajit luettelosta (Ctrl ja napsautus lisää lajin) "
                                                    "ja paina sitten \"Tulosta valitut\"."));
            return false;
        }
        ValitutLajit = kymmeneen(valitut);
    } else if (!btnOKClick()) {
        return false;
    }
    TMaaratTyontekijoittain::Ajo ajo;
    ajo.alku = AlkuPvm.date();
    ajo.loppu = LoppuPvm.date();
    // The sums are gathered anew for every run: the last one may have been
    // of another period ("Tulosta 8 esimmäistä").
    ajo.keraa = true;
    ajo.haku = HakuTila;
    ajo.ensimmaiset = EnsimmaisetTila;
    ajo.lajit = ValitutLajit;
    try {
        // A false result means the period had no events.
        if (!TMaaratTyontekijoittain(*DModVN->DatabaseVN).aja(ajo)) {
            // The list's search is left as it was by a print of another period.
            if (HakuTila || valitut)
                B_jatka->setEnabled(false);
            QMessageBox::information(this, QStringLiteral("Vexarion"), QStringLiteral("Ei tapahtumia ajanjaksolla. Tee uusi haku."));
            return false;
        }
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("VIRHE TjaPvmKpl_Lajimäärät: / ") + virheTeksti(e), 0);
        return false;
    }
    // A search run stops after gathering, and nothing is printed.
    if (HakuTila)
        return true;
    // The types the run used, padded to ten, are what gets printed, for example the first eight of
    // a "Tulosta 8 esimmäistä" run.
    ValitutLajit = kymmeneen(ajo.lajit);
    try {
        TFormTulosta hub;
        // A print failure is reported, but aja still returns true because the run itself
        // succeeded.
        hub.TulostaTjaPvm(ValitutLajit, AlkuPvm, LoppuPvm);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Act_TulostaTjaPvmYhteenveto: ") + virheTeksti(e), 0);
    }
    EnsimmaisetTila = false;
    // The print button again follows whether the grid holds a search, so it stays off after a
    // first-eight print without one.
    B_jatka->setEnabled(ValitutTila);
    return true;
}

bool TTjaPvm::haettuJakso()
{
    if (!btnOKClick())
        return false;
    // The run reads whole days.
    if (AlkuPvm.date() == HaunAlku.date() && LoppuPvm.date() == HaunLoppu.date())
        return true;
    // The message names the period on the screen first and the searched one second.
    QMessageBox::information(this, QStringLiteral("Vexarion"),
                             QStringLiteral("Aikaväli %1 ei ole sama kuin haun %2, jonka tapahtumalajit luettelo "
                                            "näyttää. Hae aikavälin tapahtumat ensin painikkeella \"Etsi tapahtumat\", "
                                            "valitse lajit ja tulosta sitten.")
                                 .arg(jakso(AlkuPvm, LoppuPvm), jakso(HaunAlku, HaunLoppu)));
    return false;
}
