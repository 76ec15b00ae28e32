/*
 * Builds the Perustiedot window as six tab pages over the datasets of DModVN, with one set of
 * actions whose enabled state follows the current page and whose edit, add, delete and print
 * commands dispatch on it. The employee page reads a query whose SQL is rebuilt for each column
 * sort and whose filter depends on end dates; the pay-type page narrows Tb_PL on top of the
 * pay-year filter and shares the typed search m_haku with the employee page. Editing runs separate
 * editor windows over Tb_HENKILOT, Tb_PL and Tb_LASKENTATIEDOT, after which the employee list is
 * reopened and found again by employee number. Closing by any route posts the datasets still being
 * edited and restores the pay-year filters, at most once per showing.
 */
#include "payroll/perus/formperus.h"

#include "data/dmodvn.h"
#include "data/palkkatoiminnot.h"
#include "data/palkkavuosi.h"
#include "data/virheteksti.h"
#include "framework/controls/hylkays.h"
#include "framework/forms/helpcontext.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/etsidialogi.h"
#include "payroll/perus/hloedit.h"
#include "payroll/perus/ltiedotedit.h"
#include "payroll/perus/pledit.h"
#include "payroll/perus/pleditlisaapl.h"
#include "payroll/perus/perustietopalvelut.h"
#include "payroll/perus/perusviestit.h"
#include "payroll/perus/poistatyontekija.h"
#include "payroll/perus/tietolista.h"
#include "platform/clock/clock.h"
#include "platform/db/dberror.h"
#include "platform/db/filterexpression.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds one help id per tab, in the order the tabs are added; the final 0 means Act_Ohjeet opens
// nothing on the last page. Both the constructor loop and the help action index this array by
// page, so it needs as many entries as there are tabs.
const int SivujenOhjeet[] = {10040, 10050, 10060, 10070, 10190, 0};

// True while the dataset holds an unposted edit or insert; callers use it to decide whether to
// post, cancel, or leave the cursor alone.
bool muokataan(const Dataset &ds)
{
    return ds.state() == Dataset::State::Edit || ds.state() == Dataset::State::Insert;
}

// The action is owned by and added to omistaja, so its shortcut works even where the action sits
// in no menu or toolbar. The WidgetWithChildrenShortcut context keeps the key active only while
// focus is inside that widget, and an empty sequence sets no shortcut.
QAction *toiminto(QWidget *omistaja, const QString &nimi, const QString &teksti, const QString &vihje,
                  const QKeySequence &pikanappain = {})
{
    auto *a = new QAction(teksti, omistaja);
    a->setObjectName(nimi);
    a->setToolTip(vihje);
    a->setStatusTip(vihje);
    if (!pikanappain.isEmpty()) {
        a->setShortcut(pikanappain);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    omistaja->addAction(a);
    return a;
}

// The tag is the id that idClicked reports and that button() looks up.
QRadioButton *radio(QButtonGroup *ryhma, QLayout *asettelu, const QString &teksti, int tag)
{
    auto *nappi = new QRadioButton(teksti);
    ryhma->addButton(nappi, tag);
    asettelu->addWidget(nappi);
    return nappi;
}

// The pay-type list's font and colour by kind and heading level.
void palkkalajinVari(Dataset &rivi, QFont &fontti, QColor &vari)
{
    // Levels 10 to 13 are bold. Levels 10 to 23 are black, 30 to 33 dark blue, and 40 to 43 and 50
    // to 53 get the two fixed RGB colours. A level outside these ranges, such as 25, leaves vari
    // as it came in and the font not bold.
    const int taso = rivi.fieldByName(QStringLiteral("PLTyyppiJaTaso")).asInteger();
    fontti.setBold(taso >= 10 && taso <= 13);
    if (taso >= 10 && taso <= 23)
        vari = QColor(Qt::black);
    else if (taso >= 30 && taso <= 33)
        vari = QColor(Qt::darkBlue);
    else if (taso >= 40 && taso <= 43)
        vari = QColor(0x80, 0, 0);
    else if (taso >= 50 && taso <= 53)
        vari = QColor(0x80, 0x80, 0);
}

} // namespace

TFormPerus::TFormPerus(QWidget *owner)
    : TFormEdit(owner)
{
    setObjectName(QStringLiteral("FormPerus"));
    setWindowTitle(QStringLiteral("Perustiedot"));
    // Closed by its X or "Poistu", the window stores every page's edits.
    MerkitseSulkeminenTallentavaksi(this);
    // The actions are made first: the pages built below attach them to their lists, and the year
    // page's button takes its caption from Act_PalkkavuodenVaihto.
    luoToiminnot();

    pc_Perustiedot = new QTabWidget(this);
    pc_Perustiedot->setObjectName(QStringLiteral("pc_Perustiedot"));
    Tab_Yritystiedot = luoYrityssivu();
    Tab_Ohjaustiedot = luoAsetussivu();
    Tab_Laskentatiedot = luoLaskentasivu();
    // The employee page must exist before the pay-type page, which hands hakuTekstihlo to m_haku
    // and connects to QueryGridHenkilot.
    TabS_hlo = luoHenkilosivu();
    TabS_pl = luoPalkkalajisivu();
    Tabs_KerailyLajit = luoKerailysivu();
    const QStringList otsikot = {QStringLiteral("Yritystiedot"), QStringLiteral("Ohjaustiedot"),
                                 QStringLiteral("Laskentatiedot"), QStringLiteral("Työntekijät"),
                                 QStringLiteral("Palkkalajit"), QStringLiteral("Keräilylajit")};
    const QList<QWidget *> sivut = {Tab_Yritystiedot, Tab_Ohjaustiedot, Tab_Laskentatiedot, TabS_hlo, TabS_pl,
                                    Tabs_KerailyLajit};
    // otsikot and sivut are parallel lists: page i gets title i and help id SivujenOhjeet[i].
    for (int i = 0; i < sivut.size(); ++i) {
        pc_Perustiedot->addTab(sivut.at(i), otsikot.at(i));
        SetHelpContext(sivut.at(i), SivujenOhjeet[i]);
    }
    formLayout()->addWidget(pc_Perustiedot);
    resize(1000, 760);
    connect(pc_Perustiedot, &QTabWidget::currentChanged, this, [this] {
        // Leaving the company page posts its row.
        DModVN->PostaaTaulu(DModVN->Tb_Yritystiedot);
        DModVN->Save_TyelSopNro(E_TyelSopNro->text());
        // Changing page ends any typed search; then the actions are set for the new page.
        m_haku.tyhjenna();
        pc_PerustiedotChange();
    });
    // Holds one sort state per employee-list column, all starting at 0 (unsorted); it can be sized
    // only here, once DBG_hloList has been built.
    m_henkiloJarjestys = QList<int>(DBG_hloList->sarakkeita(), 0);
}

TFormPerus::~TFormPerus() = default;

int TFormPerus::Avaa(QWidget *owner, int sivu)
{
    // Runs the window with tab sivu current and returns the result of the run; sivu counts in the
    // tab order above.
    return TCustomKQForm::execute<TFormPerus>(owner, [sivu](TFormPerus &f) { f.pc_Perustiedot->setCurrentIndex(sivu); });
}

void TFormPerus::luoToiminnot()
{
    Act_muokkaa = toiminto(this, QStringLiteral("Act_muokkaa"), QStringLiteral("Muokkaa"),
                           QStringLiteral("Avaa muokkausikkuna"), Qt::Key_F2);
    Act_lisaa = toiminto(this, QStringLiteral("Act_lisaa"), QStringLiteral("Lisää"), QStringLiteral("Lisää"), Qt::Key_Insert);
    Act_poista = toiminto(this, QStringLiteral("Act_poista"), QStringLiteral("Poista"), QStringLiteral("Poista"),
                          QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Act_etsi = toiminto(this, QStringLiteral("Act_etsi"), QStringLiteral("Etsi"), QStringLiteral("Etsi hakusanalla..."),
                        QKeySequence(Qt::CTRL | Qt::Key_F));
    Act_Tulosta = toiminto(this, QStringLiteral("Act_Tulosta"), QStringLiteral("Tulosta"), QStringLiteral("Tulosta"),
                           QKeySequence(Qt::CTRL | Qt::Key_P));
    Act_Ohjeet = toiminto(this, QStringLiteral("Act_Ohjeet"), QStringLiteral("Ohje"), QStringLiteral("Ohje tähän tilanteeseen"));
    Act_poistu = toiminto(this, QStringLiteral("Act_poistu"), QStringLiteral("Poistu"),
                          QStringLiteral("Poistu perustiedot-ikkunasta"));
    const QString pohjaksi = QStringLiteral("Kopioi uuden palkkalajin pohjaksi");
    Act_KopioiPohjaksi = toiminto(this, QStringLiteral("Act_KopioiPohjaksi"), pohjaksi, pohjaksi,
                                  QKeySequence(Qt::CTRL | Qt::Key_K));
    Act_Suosikki = toiminto(this, QStringLiteral("Act_Suosikki"), QStringLiteral("Aseta/poista suosikki"),
                            QStringLiteral("Aseta suosikiksi / poista suosikeista"), Qt::Key_F7);
    Act_Oletus = toiminto(this, QStringLiteral("Act_Oletus"), QStringLiteral("Aseta/poista oletus"),
                          QStringLiteral("Aseta oletukseksi palkankuittaukseen / poista oletus"), Qt::Key_F8);
    const QString vaihto = QStringLiteral("Vaihda palkkavuotta");
    Act_PalkkavuodenVaihto = toiminto(this, QStringLiteral("Act_PalkkavuodenVaihto"), vaihto, vaihto);
    Act_KopioiYritystiedot = toiminto(this, QStringLiteral("Act_KopioiYritystiedot"),
                                      QStringLiteral("Kopioi yritystiedot kirjanpidosta"),
                                      QStringLiteral("Kopioi yritystiedot kirjanpidon tiedoista"));
    actKopioiKerailyPLPEruste32 = toiminto(this, QStringLiteral("actKopioiKerailyPLPEruste32"),
                                           QStringLiteral("Kopioi Kerailypalkkalajit -taulu uudelleen"), QString());
    // Starts disabled; pc_PerustiedotChange enables it only on the Kerailylajit page.
    actKopioiKerailyPLPEruste32->setEnabled(false);

    connect(Act_muokkaa, &QAction::triggered, this, &TFormPerus::Act_muokkaaExecute);
    connect(Act_lisaa, &QAction::triggered, this, &TFormPerus::Act_lisaaExecute);
    connect(Act_poista, &QAction::triggered, this, &TFormPerus::Act_poistaExecute);
    connect(Act_etsi, &QAction::triggered, this, &TFormPerus::Act_etsiExecute);
    connect(Act_Ohjeet, &QAction::triggered, this, [this] {
        // Indexes SivujenOhjeet by the current tab; an entry of 0 opens no help.
        const int ohje = SivujenOhjeet[pc_Perustiedot->currentIndex()];
        if (ohje != 0)
            HelpPages::open(ohje);
    });
    connect(Act_poistu, &QAction::triggered, this, &TFormPerus::Act_poistuExecute);
    connect(Act_KopioiPohjaksi, &QAction::triggered, this, &TFormPerus::Act_KopioiPohjaksiExecute);
    connect(Act_Suosikki, &QAction::triggered, this, &TFormPerus::Act_SuosikkiExecute);
    connect(Act_Oletus, &QAction::triggered, this, &TFormPerus::Act_OletusExecute);
    connect(Act_PalkkavuodenVaihto, &QAction::triggered, this, &TFormPerus::Act_PalkkavuodenVaihtoExecute);
    connect(Act_KopioiYritystiedot, &QAction::triggered, this, &TFormPerus::Act_KopioiYritystiedotExecute);
    connect(actKopioiKerailyPLPEruste32, &QAction::triggered, this, &TFormPerus::actKopioiKerailyPLPEruste32Execute);

    for (QAction *a : {Act_muokkaa, Act_lisaa, Act_poista, Act_etsi, Act_Tulosta, Act_Ohjeet, Act_poistu})
        ToolBarMain->addAction(a);

    auto *valikot = new QMenuBar(this);
    QMenu *toiminnot = valikot->addMenu(QStringLiteral("&Toiminnot"));
    toiminnot->addActions({Act_muokkaa, Act_lisaa, Act_poista});
    toiminnot->addSeparator();
    toiminnot->addActions({Act_KopioiPohjaksi, actKopioiKerailyPLPEruste32});
    toiminnot->addSeparator();
    toiminnot->addAction(Act_etsi);
    QMenu *tulosteet = valikot->addMenu(QStringLiteral("T&ulosteet"));
    const PerustietoPalvelut &palvelut = Perustietopalvelut();
    miTyontekijaluettelo = tulosteet->addAction(QStringLiteral("Työntekijäluettelo"));
    // Each print item is enabled only when Perustietopalvelut provides its function, since the
    // handlers call that function without checking again.
    miTyontekijaluettelo->setEnabled(bool(palvelut.TulostaTyontekijat));
    connect(miTyontekijaluettelo, &QAction::triggered, this, [this] { Perustietopalvelut().TulostaTyontekijat(this); });
    miPalkkalajit = tulosteet->addAction(QStringLiteral("Palkkalajit"));
    miPalkkalajit->setEnabled(bool(palvelut.TulostaPalkkalajit));
    connect(miPalkkalajit, &QAction::triggered, this, [this] { Perustietopalvelut().TulostaPalkkalajit(this); });
    miTyontekijatuloste = tulosteet->addAction(QStringLiteral("Työntekijätuloste"));
    miTyontekijatuloste->setEnabled(bool(palvelut.Tyontekijatuloste));
    connect(miTyontekijatuloste, &QAction::triggered, this, &TFormPerus::Act_TyontekijatulosteExecute);
    tyntekijraportit1 = tulosteet->addAction(QStringLiteral("Työntekijäraportit"));
    tyntekijraportit1->setToolTip(QStringLiteral("Raportti rtf"));
    tyntekijraportit1->setEnabled(bool(palvelut.Tyontekijaraportit));
    connect(tyntekijraportit1, &QAction::triggered, this, [this] { Perustietopalvelut().Tyontekijaraportit(this); });
    connect(Act_Tulosta, &QAction::triggered, this, &TFormPerus::Act_TulostaExecute);
    formLayout()->setMenuBar(valikot);
}

QWidget *TFormPerus::luoLaskentasivu()
{
    auto *sivu = new QWidget;
    auto *asettelu = new QVBoxLayout(sivu);
    auto *rivi = new QHBoxLayout;
    rivi->addWidget(new QLabel(QStringLiteral("Käytössä oleva palkkavuosi")));
    EditNykyinenPalkkavuosi = new TDBEdit;
    EditNykyinenPalkkavuosi->setObjectName(QStringLiteral("EditNykyinenPalkkavuosi"));
    // Bound to Palkkavuosi of tb_OHJAUSTIEDOT and locked, so the year is shown here but changed
    // only through Act_PalkkavuodenVaihto.
    EditNykyinenPalkkavuosi->sido(DModVN->tb_OHJAUSTIEDOT, QStringLiteral("Palkkavuosi"));
    EditNykyinenPalkkavuosi->setLukittu(true);
    rivi->addWidget(EditNykyinenPalkkavuosi);
    auto *vaihda = new QPushButton(Act_PalkkavuodenVaihto->text());
    // With autoDefault off, Enter pressed elsewhere in the window does not trigger the year
    // change.
    vaihda->setAutoDefault(false);
    connect(vaihda, &QPushButton::clicked, Act_PalkkavuodenVaihto, &QAction::trigger);
    rivi->addWidget(vaihda);
    rivi->addStretch();
    asettelu->addLayout(rivi);
    DBGridEH_lastie = new TietoLista;
    DBGridEH_lastie->setObjectName(QStringLiteral("DBGridEH_lastie"));
    DBGridEH_lastie->sido(DModVN->Tb_LASKENTATIEDOT,
                          {{QStringLiteral("PalkkaVuosi"), {}},
                           {QStringLiteral("TekijaElaVakPros"), {}},
                           {QStringLiteral("TantajaTEL"), {}},
                           {QStringLiteral("TantajaSotuPros"), QStringLiteral("Sotu-%")},
                           {QStringLiteral("TekijaTVMpros"), QStringLiteral("Työntekijän tvm-%")},
                           {QStringLiteral("TantajaTVMpros"), QStringLiteral("Työnantajan tvm-%")},
                           {QStringLiteral("TekijaSvMaksuPros"), {}}});
    // A double click edits the row as F2 does; the context menu offers add, delete and edit, each
    // still gated by the enabled state set per page.
    connect(DBGridEH_lastie, &TietoLista::tuplaklikattu, Act_muokkaa, &QAction::trigger);
    DBGridEH_lastie->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGridEH_lastie->addActions({Act_lisaa, Act_poista, Act_muokkaa});
    asettelu->addWidget(DBGridEH_lastie);
    return sivu;
}

QWidget *TFormPerus::luoHenkilosivu()
{
    auto *sivu = new QWidget;
    auto *asettelu = new QVBoxLayout(sivu);
    auto *nayta = new QGroupBox(QStringLiteral("Näytä"));
    auto *naytaAsettelu = new QHBoxLayout(nayta);
    auto *ryhma = new QButtonGroup(sivu);
    rbNykyiset = radio(ryhma, naytaAsettelu, QStringLiteral("Nykyiset työntekijät"), 0);
    rbKaikki = radio(ryhma, naytaAsettelu, QStringLiteral("Kaikki työntekijät"), 1);
    rbNykyiset->setChecked(true);
    connect(ryhma, &QButtonGroup::idClicked, this, &TFormPerus::rbHloFilterClick);
    hakuTekstihlo = new QLabel;
    naytaAsettelu->addStretch();
    naytaAsettelu->addWidget(hakuTekstihlo);
    asettelu->addWidget(nayta);

    QueryGridHenkilot = DModVN->kysely(QStringLiteral("QueryGridHenkilot"));
    // The query gets its SQL, ordered by name, before the list is bound to it; showEvent later
    // applies the filter and opens it.
    asetaHenkilokysely(QStringLiteral("ORDER BY Nimet"));
    DBG_hloList = new TietoLista;
    DBG_hloList->setObjectName(QStringLiteral("DBG_hloList"));
    DBG_hloList->sido(QueryGridHenkilot,
                      {{QStringLiteral("TekijaNro"), {}},
                       {QStringLiteral("PoimijaNro"), {}},
                       {QStringLiteral("Nimet"), {}},
                       {QStringLiteral("Hetu"), {}},
                       {QStringLiteral("Ammattinimike"), {}},
                       {QStringLiteral("Puh1"), {}},
                       {QStringLiteral("Ibanmuotoiltu"), QStringLiteral("IBAN-tilinumero")},
                       {QStringLiteral("SuorituslajiTunnus"), QStringLiteral("Suorituslaji")},
                       {QStringLiteral("voimassa"), QStringLiteral("Verokortti alkaen")}});
    // A header click re-sorts the list by rebuilding the query's SQL.
    connect(DBG_hloList->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFormPerus::DBG_hloListTitleClick);
    connect(DBG_hloList, &TietoLista::tuplaklikattu, Act_muokkaa, &QAction::trigger);
    DBG_hloList->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBG_hloList->addActions({Act_lisaa, Act_poista, Act_muokkaa});
    DBG_hloList->installEventFilter(this);
    rbNykyiset->installEventFilter(this);
    rbKaikki->installEventFilter(this);
    asettelu->addWidget(DBG_hloList);
    return sivu;
}

QWidget *TFormPerus::luoPalkkalajisivu()
{
    auto *sivu = new QWidget;
    auto *asettelu = new QVBoxLayout(sivu);
    auto *nayta = new QGroupBox(QStringLiteral("Näytä"));
    auto *naytaAsettelu = new QHBoxLayout(nayta);
    rbPLFilter = new QButtonGroup(sivu);
    // Ids 0, 1 and 2 are the tags rbPLFilterClick handles: all pay types, PLSuosikki = 1 only, and
    // PLYksKuittaus = 1 only.
    radio(rbPLFilter, naytaAsettelu, QStringLiteral("Kaikki palkkalajit"), 0)->setChecked(true);
    radio(rbPLFilter, naytaAsettelu, QStringLiteral("Vain suosikit"), 1);
    radio(rbPLFilter, naytaAsettelu, QStringLiteral("Vain oletuslajit"), 2);
    connect(rbPLFilter, &QButtonGroup::idClicked, this, &TFormPerus::rbPLFilterClick);
    for (QAbstractButton *nappi : rbPLFilter->buttons())
        nappi->installEventFilter(this);
    hakuTeksti = new QLabel;
    naytaAsettelu->addStretch();
    naytaAsettelu->addWidget(hakuTeksti);
    asettelu->addWidget(nayta);
    // Both pages' labels show the same typed search, and hae carries it out.
    m_haku.setNaytot({hakuTeksti, hakuTekstihlo});
    m_haku.setHakija([this](const QString &teksti) { return hae(teksti); });
    // A row chosen by a click, or a list read again, ends the typed search.
    for (Dataset *lista : {static_cast<Dataset *>(QueryGridHenkilot), static_cast<Dataset *>(DModVN->Tb_PL)})
        connect(lista, &Dataset::currentChanged, &m_hakuYhteys, [this] {
            // A row change caused by the search itself (hakee() true) keeps the search. These
            // connections are tied to m_hakuYhteys and end when that object is destroyed.
            if (!m_haku.hakee())
                m_haku.tyhjenna();
        });

    DBGridEH_pl = new TietoLista;
    DBGridEH_pl->setObjectName(QStringLiteral("DBGridEH_pl"));
    // Extended selection lets the user select several pay-type rows at once.
    DBGridEH_pl->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridEH_pl->sido(DModVN->Tb_PL, {{QStringLiteral("PLNro"), {}},
                                      {QStringLiteral("PLNimiTabbed"), {}},
                                      {QStringLiteral("PLPlusMiinus"), {}},
                                      {QStringLiteral("PLMaara"), {}},
                                      {QStringLiteral("PLYks"), {}},
                                      {QStringLiteral("PLAhinta"), {}},
                                      {QStringLiteral("PLKerroin"), {}},
                                      {QStringLiteral("PLTiliNro"), {}},
                                      {QStringLiteral("PLKP"), QStringLiteral("Kust. pk.")},
                                      {QStringLiteral("PLSuosikki"), {}},
                                      {QStringLiteral("PLYksKuittaus"), QStringLiteral("Oletus")}});
    // Rows are coloured by their PLTyyppiJaTaso level.
    DBGridEH_pl->onVari = palkkalajinVari;
    connect(DBGridEH_pl, &TietoLista::tuplaklikattu, Act_muokkaa, &QAction::trigger);
    DBGridEH_pl->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *erotin1 = new QAction(this);
    erotin1->setSeparator(true);
    auto *erotin2 = new QAction(this);
    erotin2->setSeparator(true);
    DBGridEH_pl->addActions({Act_lisaa, Act_poista, Act_muokkaa, erotin1, Act_Suosikki, Act_Oletus, erotin2,
                             Act_KopioiPohjaksi});
    DBGridEH_pl->installEventFilter(this);
    asettelu->addWidget(DBGridEH_pl);
    return sivu;
}

QWidget *TFormPerus::luoKerailysivu()
{
    auto *sivu = new QWidget;
    auto *asettelu = new QVBoxLayout(sivu);
    TreeView1 = new QTreeWidget;
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setContextMenuPolicy(Qt::ActionsContextMenu);
    TreeView1->addAction(Act_muokkaa);
    // A double click edits the clicked item through Act_muokkaa, which on this page reaches
    // muokkaaKerailylajia.
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, Act_muokkaa, &QAction::trigger);
    asettelu->addWidget(TreeView1);
    return sivu;
}

void TFormPerus::formCreate()
{
    TFormEdit::formCreate();
    // Settings are read only after the base class has finished formCreate.
    LueAsetukset();
}

void TFormPerus::showEvent(QShowEvent *event)
{
    TFormEdit::showEvent(event);
    // Cleared on each showing, so the next closing posts again in done().
    m_suljetaan = false;
    // Re-applies the chosen employee filter, which also reopens the query against today's date.
    rbHloFilterClick(rbKaikki->isChecked() ? 1 : 0);
    // The pay types shown and edited are the current pay year's, whatever
    // ran before the window left the table's filter at.
    rbPLFilterClick(qMax(0, rbPLFilter->checkedId()));
    // Called directly because currentChanged fires only when the tab actually changes, and the
    // actions must match the tab the window opened on.
    pc_PerustiedotChange();
    for (Dataset *ds : {static_cast<Dataset *>(QueryGridHenkilot), static_cast<Dataset *>(DModVN->Tb_PL),
                        static_cast<Dataset *>(DModVN->Tb_LASKENTATIEDOT)}) {
        // Each open list starts at its first row, but a dataset with an unposted edit is left
        // where it is, so that edit is not disturbed.
        if (ds->isActive() && !muokataan(*ds))
            ds->first();
    }
    avaaPankkitilit();
    // Reset so a flag left from an earlier showing cannot mark the next edit as a new copy.
    m_uusiKopio = false;
}

void TFormPerus::pc_PerustiedotChange()
{
    const int sivu = pc_Perustiedot->currentIndex();
    Act_KopioiPohjaksi->setEnabled(false);
    actKopioiKerailyPLPEruste32->setEnabled(false);
    // The comparisons rely on the page constants rising in tab order: edit is enabled from
    // Laskentatiedot on, delete from Laskentatiedot through Palkkalajit, and add and find only on
    // the two list pages.
    Act_muokkaa->setEnabled(sivu >= Laskentatiedot);
    Act_lisaa->setEnabled(sivu == Tyontekijat || sivu == Palkkalajit);
    Act_poista->setEnabled(sivu >= Laskentatiedot && sivu <= Palkkalajit);
    Act_etsi->setEnabled(sivu == Tyontekijat || sivu == Palkkalajit);
    // Printing is enabled only on a list page whose print item is enabled.
    Act_Tulosta->setEnabled((sivu == Tyontekijat && miTyontekijaluettelo->isEnabled())
                            || (sivu == Palkkalajit && miPalkkalajit->isEnabled()));
    Act_KopioiPohjaksi->setEnabled(sivu == Palkkalajit);
    actKopioiKerailyPLPEruste32->setEnabled(sivu == Kerailylajit);
    if (sivu == Ohjaustiedot)
        asetaAsetussivunNakyvyys();
    if (sivu == Laskentatiedot) {
        try {
            // Makes the Tb_LASKENTATIEDOT row of the pay year from tb_OHJAUSTIEDOT current; a
            // failure is reported rather than thrown.
            DModVN->Tb_LASKENTATIEDOT->locate(QStringLiteral("PalkkaVuosi"),
                                               DModVN->tb_OHJAUSTIEDOT->fieldByName(QStringLiteral("Palkkavuosi")).value());
        } catch (const std::exception &e) {
            TDModVN::IlmoitaVirhe(virheTeksti(e));
        }
    }
    if (sivu == Kerailylajit)
        PaivitaKerailylajiPuu();
}

// Employee list.

void TFormPerus::asetaHenkilokysely(const QString &jarjestys)
{
    // The query is closed first so the next open uses the new SQL; callers open it themselves,
    // directly or through lueHenkilotUudelleen.
    QueryGridHenkilot->close();
    // Nimet joins surname and first names with one space. The LEFT JOIN keeps employees with no
    // matching Suorituslaji, whose SuorituslajiTunnus is then null. jarjestys is appended as the
    // final clause, so it must be a complete ORDER BY.
    QueryGridHenkilot->setSql(
        QStringLiteral("SELECT h.Palkkavuosi, h.TekijaNro, h.PoimijaNro, h.Lopetus_Pvm, h.Puh1, h.Sukunimi, h.Etunimet,\n"
                       "h.Sukunimi || ' ' || h.Etunimet AS Nimet, h.Hetu, h.Ammattinimike, h.IBANTilinumero,\n"
                       "h.voimassa, sl.SLTunnus AS SuorituslajiTunnus\n"
                       "FROM VN_HENKILOT h LEFT JOIN PerusDB.VN_Suorituslajit sl ON h.Suorituslaji = sl.Tunnus\n")
        + jarjestys);
}

void TFormPerus::paikallaTekijaNro(int tekijaNro)
{
    QueryGridHenkilot->locate(QStringLiteral("TekijaNro"), tekijaNro);
}

// The print-out of the employee current in the list.
void TFormPerus::Act_TyontekijatulosteExecute()
{
    try {
        // An empty or closed list passes employee number 0 to the print-out; errors are reported
        // prefixed with the method's name.
        const int tekijaNro = QueryGridHenkilot->isActive() && !QueryGridHenkilot->isEmpty()
            ? QueryGridHenkilot->fieldByName(QStringLiteral("TekijaNro")).asInteger()
            : 0;
        Perustietopalvelut().Tyontekijatuloste(this, tekijaNro);
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Act_TyontekijatulosteExecute: ") + virheTeksti(e), 0);
    }
}

void TFormPerus::lueHenkilotUudelleen()
{
    // The current employee number is taken before the reopen and found again after it, so
    // re-reading keeps the row; an empty or closed list gives 0.
    const int tekijaNro = QueryGridHenkilot->isActive() && !QueryGridHenkilot->isEmpty()
        ? QueryGridHenkilot->fieldByName(QStringLiteral("TekijaNro")).asInteger()
        : 0;
    QueryGridHenkilot->close();
    QueryGridHenkilot->open();
    paikallaTekijaNro(tekijaNro);
}

void TFormPerus::rbHloFilterClick(int tag)
{
    if (tag == 0) {
        // Tag 0 shows current employees: an end date after today, or none. An employee whose end
        // date is today is already left out by the strict comparison.
        QueryGridHenkilot->setFilter(QStringLiteral("Lopetus_Pvm > ") + FilterDate(Clock::today())
                                     + QStringLiteral(" OR Lopetus_Pvm IS NULL"));
        QueryGridHenkilot->setFiltered(true);
        // The radio button is checked here too, because poistaTyontekija calls this method with 0
        // directly.
        rbNykyiset->setChecked(true);
    } else {
        QueryGridHenkilot->setFilter(QString());
        QueryGridHenkilot->setFiltered(false);
    }
    lueHenkilotUudelleen();
}

void TFormPerus::DBG_hloListTitleClick(int sarake)
{
    // Only the clicked column keeps its state; the others return to 0, so a later click on one of
    // them starts ascending.
    for (int i = 0; i < m_henkiloJarjestys.size(); ++i) {
        if (i != sarake)
            m_henkiloJarjestys[i] = 0;
    }
    QString kentta = DBG_hloList->kentta(sarake);
    if (kentta.compare(QLatin1String("Ibanmuotoiltu"), Qt::CaseInsensitive) == 0)
        kentta = QStringLiteral("IBANTilinumero");   // the formatted IBAN is calculated, its order that of the stored one
    QString jarjestys = QStringLiteral("ORDER BY ") + kentta;
    // State 1 (ascending) turns to descending (2), and 0 or 2 turns to ascending (1); for example,
    // three clicks on one column give ascending, descending, ascending. sarake must be below the
    // column count the list was sized with.
    if (m_henkiloJarjestys[sarake] == 1) {
        jarjestys += QStringLiteral(" DESC");
        m_henkiloJarjestys[sarake] = 2;
    } else {
        m_henkiloJarjestys[sarake] = 1;
    }
    // Controls are disabled around the close, SQL change and reopen, so the list is not redrawn
    // against a half-changed query.
    QueryGridHenkilot->disableControls();
    asetaHenkilokysely(jarjestys);
    QueryGridHenkilot->open();
    QueryGridHenkilot->enableControls();
    DBG_hloList->horizontalHeader()->setSortIndicatorShown(true);
    DBG_hloList->horizontalHeader()->setSortIndicator(sarake, m_henkiloJarjestys[sarake] == 1 ? Qt::AscendingOrder
                                                                                                : Qt::DescendingOrder);
}

void TFormPerus::rbPLFilterClick(int tag)
{
    // The year filter is set afresh first, so the favourite or default condition is added to a
    // clean base on each call instead of piling up; tag 0 keeps only the year filter.
    DModVN->AsetaPalkkavuosiFiltterit();
    Table &pl = *DModVN->Tb_PL;
    if (tag == 1)
        pl.setFilter(pl.filter() + QStringLiteral(" AND (PLSuosikki = 1)"));
    else if (tag == 2)
        pl.setFilter(pl.filter() + QStringLiteral(" AND (PLYksKuittaus = 1)"));
    // tag must be 0, 1 or 2, the ids the radio buttons were created with.
    rbPLFilter->button(tag)->setChecked(true);
    // The second column shows PLNimiTabbed for the full list and PLNimi for either narrowed list.
    DBGridEH_pl->vaihdaKentta(1, tag == 0 ? QStringLiteral("PLNimiTabbed") : QStringLiteral("PLNimi"));
}

// Editing.

void TFormPerus::Act_muokkaaExecute()
{
    // The two company and settings pages have no edit action.
    switch (pc_Perustiedot->currentIndex()) {
    case Laskentatiedot:
        muokkaaLaskentatietoja();
        break;
    case Tyontekijat:
        muokkaaTyontekijaa();
        break;
    case Palkkalajit:
        muokkaaPalkkalajia();
        break;
    case Kerailylajit:
        muokkaaKerailylajia();
        break;
    default:
        break;
    }
}

void TFormPerus::muokkaaLaskentatietoja()
{
    Table &lt = *DModVN->Tb_LASKENTATIEDOT;
    // An empty table opens no editor.
    if (lt.isEmpty())
        return;
    // The row of the year shown in EditNykyinenPalkkavuosi is made current before the editor binds
    // to the table.
    lt.locate(QStringLiteral("PalkkaVuosi"), EditNykyinenPalkkavuosi->text().toInt());
    TCustomKQForm::execute<TFormLTiedot>(this, [&lt](TFormLTiedot &f) {
        f.sido(&lt);
        // The table goes into edit during setup, before the editor shows; the check box is checked
        // only when SotuVapautus is 1.
        lt.edit();
        f.chEiSotumaksua->setChecked(lt.fieldByName(QStringLiteral("SotuVapautus")).asInteger() == 1);
    });
}

void TFormPerus::muokkaaTyontekijaa()
{
    if (QueryGridHenkilot->isEmpty())
        return;
    Table &hlo = *DModVN->Tb_HENKILOT;
    // Tb_HENKILOT is moved to the employee current in the list, and the editor gets the list query
    // as DSHloSelaus.
    hlo.locate(QStringLiteral("TekijaNro"), QueryGridHenkilot->fieldByName(QStringLiteral("TekijaNro")).value());
    TCustomKQForm::execute<TFHloEdit>(this, [this](TFHloEdit &f) { f.DSHloSelaus = QueryGridHenkilot; });
    DModVN->PostaaTaulu(&hlo);
    // The number is read after the editor closes, so the reopened list lands on whatever row
    // Tb_HENKILOT stands on at that point.
    const int tekijaNro = hlo.fieldByName(QStringLiteral("TekijaNro")).asInteger();
    QueryGridHenkilot->close();
    QueryGridHenkilot->open();
    paikallaTekijaNro(tekijaNro);
}

void TFormPerus::muokkaaPalkkalajia()
{
    Table &pl = *DModVN->Tb_PL;
    if (pl.isEmpty())
        return;
    // The new-copy flag is used once: it is cleared before the editor runs, so only the edit that
    // follows lisaaPalkkalaji gets SallSelaus(false).
    const bool uusi = m_uusiKopio;
    m_uusiKopio = false;
    TCustomKQForm::execute<TFPLEdit>(this, [&pl, uusi](TFPLEdit &f) {
        // A row already in edit or insert, as a copy may leave it, is kept as it is; only a
        // browsing row is put into edit.
        if (pl.state() == Dataset::State::Browse)
            pl.edit();
        if (uusi)
            f.SallSelaus(false);
    });
}

void TFormPerus::Act_lisaaExecute()
{
    if (pc_Perustiedot->currentIndex() == Tyontekijat)
        lisaaTyontekija();
    else if (pc_Perustiedot->currentIndex() == Palkkalajit)
        lisaaPalkkalaji();
}

void TFormPerus::lisaaTyontekija()
{
    Table &hlo = *DModVN->Tb_HENKILOT;
    int tekijaNro = 0;
    // The new employee's number, given when the row is added.
    int uusiNro = 0;
    // The editor runs with no owner; setup forbids browsing and appends the row before the editor
    // shows.
    const int tulos = TCustomKQForm::execute<TFHloEdit>(nullptr, [this, &hlo, &uusiNro](TFHloEdit &f) {
        f.DSHloSelaus = QueryGridHenkilot;
        f.SallSelaus(false);
        hlo.append();
        // Read straight after append, so the number the new row got is known even if the row is
        // later cancelled.
        uusiNro = hlo.fieldByName(QStringLiteral("TekijaNro")).asInteger();
    });
    // tekijaNro is the number on the current row once the editor has closed, or 0 when the table
    // is empty and not inserting.
    if (!hlo.isEmpty() || muokataan(hlo))
        tekijaNro = hlo.fieldByName(QStringLiteral("TekijaNro")).asInteger();
    if (tulos != QDialog::Accepted) {
        // An unposted insert or edit is cancelled before the stored new employee is looked for.
        if (muokataan(hlo))
            hlo.cancel();
        // Only the new employee goes, when the editor stored it: the row the
        // table stands on after a cancelled insert is an existing employee.
        if (uusiNro > 0 && hlo.locate(QStringLiteral("TekijaNro"), uusiNro))
            hlo.deleteRecord();
        // The list is re-read on a cancel as well, so it matches the table again.
        lueHenkilotUudelleen();
        return;
    }
    // On acceptance the row is posted, the list reopened and the employee found again by number.
    DModVN->PostaaTaulu(&hlo);
    QueryGridHenkilot->close();
    QueryGridHenkilot->open();
    paikallaTekijaNro(tekijaNro);
}

void TFormPerus::lisaaPalkkalaji()
{
    // nro stays -1 when the dialog gives no number; the dialog writes its choice through f.tulos.
    int nro = -1;
    TCustomKQForm::execute<TFPLeditLisaaPL>(this, [&nro](TFPLeditLisaaPL &f) { f.tulos = &nro; });
    if (nro == -1)
        return;
    TPalkkavuosi(*DModVN, &DatanViestit()).KopioiPalkkalaji(nro);
    Table &pl = *DModVN->Tb_PL;
    // The name is cleared and the editor opened only when the copy left Tb_PL in edit or insert;
    // otherwise the add ends here.
    if (!muokataan(pl))
        return;
    pl.fieldByName(QStringLiteral("PLNimi")).clear();
    m_uusiKopio = true;
    // Act_muokkaaExecute dispatches by page; Act_lisaaExecute calls this method only on the
    // Palkkalajit page, so the call reaches muokkaaPalkkalajia with m_uusiKopio set.
    Act_muokkaaExecute();
}

void TFormPerus::Act_KopioiPohjaksiExecute()
{
    Table &pl = *DModVN->Tb_PL;
    if (pl.isEmpty())
        return;
    // Copies the current pay type; the editor opens only if the copy left Tb_PL editing, and
    // without the new-copy flag, so browsing stays allowed.
    TPalkkavuosi(*DModVN, &DatanViestit()).KopioiPalkkalaji(pl.fieldByName(QStringLiteral("PLNro")).asInteger());
    if (muokataan(pl))
        Act_muokkaaExecute();
}

// Deleting.

void TFormPerus::Act_poistaExecute()
{
    switch (pc_Perustiedot->currentIndex()) {
    case Laskentatiedot:
        poistaPalkkavuosi();
        break;
    case Tyontekijat:
        poistaTyontekija();
        break;
    case Palkkalajit:
        poistaPalkkalaji();
        break;
    default:
        break;
    }
}

void TFormPerus::poistaTyontekija()
{
    if (QueryGridHenkilot->isEmpty())
        return;
    // Number and end date come from the list row; the write goes to Tb_HENKILOT.
    const int tekijaNro = QueryGridHenkilot->fieldByName(QStringLiteral("TekijaNro")).asInteger();
    const Field &lopetus = QueryGridHenkilot->fieldByName(QStringLiteral("Lopetus_Pvm"));
    Table &hlo = *DModVN->Tb_HENKILOT;
    // An end date that has been reached means the employee is deleted permanently; otherwise only
    // an end date is set.
    if (!lopetus.isNull() && Clock::now() >= lopetus.asDateTime()) {
        // Deletion is refused while any payroll is recorded for the employee.
        if (TPalkkaToiminnot(*DModVN, &DatanViestit()).PalkkojaTekijalla(tekijaNro) > 0) {
            Viestit().virhe(QStringLiteral("Jos haluat poistaa työntekijän, poista ensin hänelle kuitatut palkat."));
            return;
        }
        if (!Viestit().kysy(QStringLiteral("Haluatko todella poistaa työntekijän pysyvästi?")))
            return;
        if (hlo.locate(QStringLiteral("TekijaNro"), tekijaNro))
            hlo.deleteRecord();
        // The list steps back one row first, so the reload, which finds the current number again,
        // lands on the neighbouring employee.
        QueryGridHenkilot->prior();
        lueHenkilotUudelleen();
        return;
    }
    // The date starts as the existing end date, or today when there is none, and the dialog writes
    // its choice back through f.tulos.
    QDate paiva = lopetus.isNull() ? Clock::today() : lopetus.asDate();
    const int tulos = TCustomKQForm::execute<TFormPoistaTyontekija>(this, [&paiva](TFormPoistaTyontekija &f) {
        f.setPaiva(paiva);
        f.tulos = &paiva;
    });
    if (tulos != QDialog::Accepted)
        return;
    // The end date is set only if the employee is found in Tb_HENKILOT; the row is posted at once.
    if (hlo.locate(QStringLiteral("TekijaNro"), tekijaNro)) {
        hlo.edit();
        hlo.fieldByName(QStringLiteral("Lopetus_pvm")).setValue(paiva);
        hlo.post();
    }
    lueHenkilotUudelleen();
    // Switching back to current employees hides the employee when the chosen end date is today or
    // earlier.
    rbHloFilterClick(0);
}

void TFormPerus::poistaPalkkalaji()
{
    Table &pl = *DModVN->Tb_PL;
    if (pl.isEmpty())
        return;
    try {
        // Only a pay type whose PLEdit is 9 may be deleted.
        if (pl.fieldByName(QStringLiteral("PLEdit")).asInteger() != 9) {
            Viestit().virhe(QStringLiteral("Tämän palkkalajin poisto on estetty."));
            return;
        }
        // A pay type already used in any payroll is not deleted either.
        if (TPalkkaToiminnot(*DModVN, &DatanViestit()).PalkkojaPalkkalajilla(pl.fieldByName(QStringLiteral("PLNro")).asInteger())) {
            Viestit().virhe(QStringLiteral("Palkkalajia on käytetty palkankuittauksessa. Poisto estetty."));
            return;
        }
        if (Viestit().kysy(QStringLiteral("Haluatko varmasti poistaa palkkalajin?")))
            pl.deleteRecord();
    } catch (const std::exception &) {
        // A refused delete leaves the pay type as it was.
    }
}

void TFormPerus::Act_TulostaExecute()
{
    // Forwards to the current list page's print item; on any other page nothing is printed.
    if (pc_Perustiedot->currentIndex() == Tyontekijat)
        miTyontekijaluettelo->trigger();
    else if (pc_Perustiedot->currentIndex() == Palkkalajit)
        miPalkkalajit->trigger();
}

// Favourites and defaults.

void TFormPerus::Act_SuosikkiExecute()
{
    Table &pl = *DModVN->Tb_PL;
    // Does nothing on an empty table or one that cannot be modified.
    if (pl.isEmpty() || !pl.canModify())
        return;
    pl.edit();
    Field &suosikki = pl.fieldByName(QStringLiteral("PLSuosikki"));
    // 1 minus the value flips 0 and 1, so the field is expected to hold one of those two.
    suosikki.setValue(1 - suosikki.asInteger());
    pl.post();
}

void TFormPerus::Act_OletusExecute()
{
    Table &pl = *DModVN->Tb_PL;
    if (pl.isEmpty() || !pl.canModify())
        return;
    pl.edit();
    Field &oletus = pl.fieldByName(QStringLiteral("PLYksKuittaus"));
    // A PLTyyppi of 5 is set to 0 with a message whatever it held; any other type is flipped, as
    // the favourite is.
    if (pl.fieldByName(QStringLiteral("PLTyyppi")).asInteger() == 5) {
        oletus.setValue(0);
        Viestit().viesti(QStringLiteral("Kiinteitä vähennyksiä EI voi valita oletuskuittaukseen !"));
    } else {
        oletus.setValue(1 - oletus.asInteger());
    }
    pl.post();
}

// Closing.

void TFormPerus::postaaAvoimet()
{
    TDModVN &dm = *DModVN;
    for (Dataset *ds : {static_cast<Dataset *>(dm.Tb_LASKENTATIEDOT), static_cast<Dataset *>(dm.tb_OHJAUSTIEDOT),
                        static_cast<Dataset *>(dm.Tb_Yritystiedot), static_cast<Dataset *>(dm.Tb_HENKILOT),
                        static_cast<Dataset *>(dm.Tb_PL)}) {
        // Each dataset is posted in its own try, so one failed post is reported and the rest are
        // still posted.
        try {
            if (muokataan(*ds))
                ds->post();
        } catch (const std::exception &e) {
            TDModVN::IlmoitaVirhe(QStringLiteral("Talletus ennen sulkemista: ") + virheTeksti(e));
        }
    }
}

void TFormPerus::Act_poistuExecute()
{
    // A refused number, date or account waits for its correction.
    if (!KentatKelpaavat(this) || !TallennaVerotili())
        return;
    try {
        // Errors in the closing steps are reported, and the window is still accepted below.
        postaaAvoimet();
        DModVN->AsetaPalkkavuosiFiltterit();
        TarkistaTyelSopNro();
        TalletaAsetukset();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Sulje perustiedot: ") + virheTeksti(e));
    }
    // accept() passes through done(), which on the first closing of this showing posts once more
    // and restores the pay-year filters.
    accept();
}

void TFormPerus::done(int result)
{
    // m_suljetaan makes the closing work run once per showing, whether the close comes from
    // Act_poistuExecute, the window's X or a reject; showEvent clears it.
    if (!m_suljetaan) {
        m_suljetaan = true;
        // An open find dialog is closed together with the window.
        if (m_etsi)
            m_etsi->close();
        postaaAvoimet();
        DModVN->AsetaPalkkavuosiFiltterit();
    }
    TFormEdit::done(result);
}
