// The main window's actions, menus, speed bar and the pay list's pop-up menu.

#include "payroll/paa/formpaa.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "payroll/paa/palkkalista.h"
#include "payroll/paa/splash.h"

#include <QActionGroup>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Makes an action named `nimi`, owned by the window as its QObject parent, and returns it. An
// empty key sequence leaves the action without a shortcut; any other key works anywhere in this
// window. Adding the action to the window itself lets its shortcut fire even when the action sits
// in no menu, or only on the speed bar or the pop-up menu.
QAction *TFormPaa::toiminto(const QString &nimi, const QString &teksti, const QKeySequence &pikanappain)
{
    auto *a = new QAction(teksti, this);
    a->setObjectName(nimi);
    if (!pikanappain.isEmpty()) {
        a->setShortcut(pikanappain);
        a->setShortcutContext(Qt::WindowShortcut);
    }
    addAction(a);
    return a;
}

// Builds the central pay grid and the two status-bar labels, then wires the grid's signals to the
// window's commands. It must run before luoPikavalikko, which hangs its menu on DBGridEH_palkat.
void TFormPaa::luoLista()
{
    auto *PanelData = new QWidget(this);
    PanelData->setObjectName(QStringLiteral("PanelData"));
    DBGridEH_palkat = new TPalkkaGrid(PanelData);
    auto *asettelu = new QVBoxLayout(PanelData);
    asettelu->setContentsMargins(0, 0, 0, 0);
    asettelu->addWidget(DBGridEH_palkat);
    setCentralWidget(PanelData);
    // One sort marker per list column, each starting at smNone. The count follows
    // PalkkaListanSarakkeet, so a column added there also gets a marker here.
    m_merkit = QList<TKQSortMarker>(PalkkaListanSarakkeet().size(), TKQSortMarker::smNone);

    StatusPaneeli0 = new QLabel(this);
    // StatusPaneeli0 keeps a fixed 150 pixels; StatusPaneeli1 is added with stretch 1 and takes
    // the rest of the bar.
    StatusPaneeli0->setFixedWidth(150);
    StatusPaneeli1 = new QLabel(this);
    statusBar()->addWidget(StatusPaneeli0);
    statusBar()->addWidget(StatusPaneeli1, 1);

    // A header click goes to the title handler. For a cell click the lambda drops the row and
    // passes only the column.
    connect(DBGridEH_palkat->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TFormPaa::DBGridEH_palkatTitleClick);
    connect(DBGridEH_palkat, &TPalkkaGrid::soluaNapsautettu, this,
            [this](int sarake, int) { DBGridEH_palkatCellClick(sarake); });
    // Space toggles the mark, and Enter or a double click edits; these are the same slots as F7
    // and F2.
    connect(DBGridEH_palkat, &TPalkkaGrid::valilyontiPainettu, this, &TFormPaa::Act_ValitseExecute);
    connect(DBGridEH_palkat, &TPalkkaGrid::enterPainettu, this, &TFormPaa::Act_MuokkaaPalkkaaExecute);
    // The grid gives the reason as text, and the window shows it as an error message.
    connect(DBGridEH_palkat, &TPalkkaGrid::hakuHylatty, this, [this](const QString &syy) { m_viestit.virhe(syy); });
    connect(DBGridEH_palkat, &QAbstractItemView::doubleClicked, this, &TFormPaa::Act_MuokkaaPalkkaaExecute);
    // Every change of the current pay or of the list (DS_MaksPalDataChange).
    const auto muuttui = [this] {
        // The pay commands are on only while the list has at least one row, so an empty list, such
        // as a filter that matches nothing, turns them off.
        AsetaPalkkatoiminnot(DBGridEH_palkat->malli()->rowCount() > 0);
        PaivitaTilarivi();
    };
    // A reset covers a new list or filter, and nykyinenMuuttui covers moving from one pay to
    // another; both refresh the commands and the status line.
    connect(DBGridEH_palkat->malli(), &QAbstractItemModel::modelReset, this, muuttui);
    connect(DBGridEH_palkat->malli(), &PalkkaListaMalli::nykyinenMuuttui, this, muuttui);
    // From here on, every event of the application passes through this window's eventFilter before
    // it reaches its target.
    qApp->installEventFilter(this);
}

// Creates every action and its connection. luoValikot, luoPikapainikkeet and luoPikavalikko only
// place these pointers, so this must run before them; otherwise they would add null actions.
void TFormPaa::luoToiminnot()
{
    // Basic data: the pages of the basic-data window.
    Act_Yritystiedot = toiminto(QStringLiteral("Act_Yritystiedot"), QStringLiteral("Yritystiedot"));
    Act_Ohjaustiedot = toiminto(QStringLiteral("Act_Ohjaustiedot"), QStringLiteral("Ohjaustiedot"));
    Act_Laskentatiedot = toiminto(QStringLiteral("Act_Laskentatiedot"), QStringLiteral("Laskentatiedot"));
    Act_Tyontekijat = toiminto(QStringLiteral("Act_Tyontekijat"), QStringLiteral("Työntekijät"));
    Act_Palkkalajit = toiminto(QStringLiteral("Act_Palkkalajit"), QStringLiteral("Palkkalajit"));
    Act_Kerailylajit = toiminto(QStringLiteral("Act_Kerailylajit"), QStringLiteral("Keräilylajit"));
    // Each opens the window on its own page.
    int sivu = 0;
    // The init-capture sivu++ runs once per loop pass, so the six actions get the tags 0 to 5 in
    // list order; Act_Tyontekijat, for example, opens page 3.
    for (QAction *perustieto : {Act_Yritystiedot, Act_Ohjaustiedot, Act_Laskentatiedot, Act_Tyontekijat, Act_Palkkalajit, Act_Kerailylajit})
        connect(perustieto, &QAction::triggered, this, [this, tag = sivu++] { Act_PerustiedotExecute(tag); });
    Act_Lopeta = toiminto(QStringLiteral("Act_Lopeta"), QStringLiteral("Lopeta"));
    connect(Act_Lopeta, &QAction::triggered, this, &TFormPaa::Act_LopetaExecute);

    // Filters.
    Act_NaytaKaikki = toiminto(QStringLiteral("Act_NaytaKaikki"), QStringLiteral("Näytä kaikki"),
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
    connect(Act_NaytaKaikki, &QAction::triggered, this, &TFormPaa::Act_NaytaKaikkiExecute);
    // These are two optional-exclusive groups: in each, at most one entry is checked, and clicking
    // the checked entry unchecks it, leaving no filter of that kind. The stage entries share
    // m_ryhma1 with Act_NaytaTamaTyontekija; the bookkeeping-stage entries are in m_ryhma2.
    m_ryhma1 = new QActionGroup(this);
    m_ryhma1->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    m_ryhma2 = new QActionGroup(this);
    m_ryhma2->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    // Makes a checkable filter entry whose data is its stage number, where -1 means all stages. kp
    // picks the bookkeeping group and slot, and the slot gets the action itself so it can read the
    // number back from data().
    const auto vaiheToiminto = [this](const char *nimi, const QString &teksti, int tag, bool kp) {
        QAction *a = toiminto(QString::fromLatin1(nimi), teksti);
        a->setCheckable(true);
        a->setData(tag);
        (kp ? m_ryhma2 : m_ryhma1)->addAction(a);
        connect(a, &QAction::triggered, this, [this, a, kp] {
            kp ? Act_NaytaKPVaiheellaExecute(a) : Act_NaytaVaiheellaExecute(a);
        });
        return a;
    };
    // Stage numbers 0, 1 and 2 are the same values that PalkanKirjain colours red, green and dark
    // blue.
    Act_NaytaKaikkiVaiheet = vaiheToiminto("Act_NaytaKaikkiVaiheet", QStringLiteral("Kaikki vaiheet"), -1, false);
    Act_NaytaKesken = vaiheToiminto("Act_NaytaKesken", QStringLiteral("Kesken"), 0, false);
    Act_NaytaHyvaksytty = vaiheToiminto("Act_NaytaHyvaksytty", QStringLiteral("Hyväksytty"), 1, false);
    Act_NaytaMaksettu = vaiheToiminto("Act_NaytaMaksettu", QStringLiteral("Maksettu"), 2, false);
    Act_NaytaKaikkiKPVaiheet = vaiheToiminto("Act_NaytaKaikkiKPVaiheet", QStringLiteral("Kaikki kp-vaiheet"), -1, true);
    Act_KirjanpitoKesken = vaiheToiminto("Act_KirjanpitoKesken", QStringLiteral("Kirjanpitoon siirtämättömät"), 0, true);
    Act_KirjanpitoValmis = vaiheToiminto("Act_KirjanpitoValmis", QStringLiteral("Kirjanpitoon siirretyt"), 1, true);
    Act_NaytaPvmPerusteella = toiminto(QStringLiteral("Act_NaytaPvmPerusteella"), QStringLiteral("Päivämäärän perusteella..."));
    // These three entries are checkable but in no group, so each shows its own check mark
    // independently of the stage groups.
    Act_NaytaPvmPerusteella->setCheckable(true);
    connect(Act_NaytaPvmPerusteella, &QAction::triggered, this, &TFormPaa::Act_NaytaPvmPerusteellaExecute);
    Act_NaytaYksiTyontekija = toiminto(QStringLiteral("Act_NaytaYksiTyontekija"), QStringLiteral("Yksi työntekijä..."));
    Act_NaytaYksiTyontekija->setCheckable(true);
    connect(Act_NaytaYksiTyontekija, &QAction::triggered, this, &TFormPaa::Act_NaytaYksiTyontekijaExecute);
    Act_NaytaValitut = toiminto(QStringLiteral("Act_NaytaValitut"), QStringLiteral("Vain merkityt palkat"));
    Act_NaytaValitut->setCheckable(true);
    connect(Act_NaytaValitut, &QAction::triggered, this, &TFormPaa::Act_NaytaValitutExecute);
    Act_NaytaTamaTyontekija = toiminto(QStringLiteral("Act_NaytaTamaTyontekija"), QStringLiteral("Näytä tämän työntekijän palkat"));
    Act_NaytaTamaTyontekija->setCheckable(true);
    // Checking this entry unchecks any stage entry of m_ryhma1, and choosing a stage unchecks it.
    m_ryhma1->addAction(Act_NaytaTamaTyontekija);
    connect(Act_NaytaTamaTyontekija, &QAction::triggered, this, &TFormPaa::Act_NaytaTamaTyontekijaExecute);
    Act_NaytaTamaVaihe = toiminto(QStringLiteral("Act_NaytaTamaVaihe"), QStringLiteral("Näytä tämän vaiheen palkat"));
    connect(Act_NaytaTamaVaihe, &QAction::triggered, this, &TFormPaa::Act_NaytaTamaVaiheExecute);
    Act_NaytaTamaKPVaihe = toiminto(QStringLiteral("Act_NaytaTamaKPVaihe"), QStringLiteral("Näytä tämän kp-vaiheen palkat"));
    connect(Act_NaytaTamaKPVaihe, &QAction::triggered, this, &TFormPaa::Act_NaytaTamaKPVaiheExecute);
    Act_KokoRuudulle = toiminto(QStringLiteral("Act_KokoRuudulle"), QStringLiteral("Koko ruudulle"),
                                QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(Act_KokoRuudulle, &QAction::triggered, this, &QWidget::showMaximized);

    // Marks and pays.
    Act_MerkitseKaikki = toiminto(QStringLiteral("Act_MerkitseKaikki"), QStringLiteral("Merkitse näkyvissä olevat palkat"),
                                  QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(Act_MerkitseKaikki, &QAction::triggered, this, &TFormPaa::Act_MerkitseKaikkiExecute);
    Act_PoistaMerkinnat = toiminto(QStringLiteral("Act_PoistaMerkinnat"), QStringLiteral("Poista kaikki merkinnät"),
                                   QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(Act_PoistaMerkinnat, &QAction::triggered, this, &TFormPaa::Act_PoistaMerkinnatExecute);
    Act_Valitse = toiminto(QStringLiteral("Act_Valitse"), QStringLiteral("Merkitse / Poista merkintä"), QKeySequence(Qt::Key_F7));
    connect(Act_Valitse, &QAction::triggered, this, &TFormPaa::Act_ValitseExecute);
    Act_PalkkaKuittaus = toiminto(QStringLiteral("Act_PalkkaKuittaus"), QStringLiteral("Lisää palkka"), QKeySequence(Qt::Key_Insert));
    connect(Act_PalkkaKuittaus, &QAction::triggered, this, &TFormPaa::Act_PalkkaKuittausExecute);
    Act_MuokkaaPalkkaa = toiminto(QStringLiteral("Act_MuokkaaPalkkaa"), QStringLiteral("Muokkaa palkkaa"), QKeySequence(Qt::Key_F2));
    connect(Act_MuokkaaPalkkaa, &QAction::triggered, this, &TFormPaa::Act_MuokkaaPalkkaaExecute);
    Act_KopioiPalkka = toiminto(QStringLiteral("Act_KopioiPalkka"), QStringLiteral("Kopioi kohdalla oleva palkka"),
                                QKeySequence(Qt::CTRL | Qt::Key_Insert));
    connect(Act_KopioiPalkka, &QAction::triggered, this, &TFormPaa::Act_KopioiPalkkaExecute);
    Act_PoistaPalkka = toiminto(QStringLiteral("Act_PoistaPalkka"), QStringLiteral("Poista palkka"),
                                QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(Act_PoistaPalkka, &QAction::triggered, this, &TFormPaa::Act_PoistaPalkkaExecute);
    Act_PoistaValitut = toiminto(QStringLiteral("Act_PoistaValitut"), QStringLiteral("Poista valitut palkat"));
    connect(Act_PoistaValitut, &QAction::triggered, this, &TFormPaa::Act_PoistaValitutExecute);
    Act_KuittaaMaksetuiksi = toiminto(QStringLiteral("Act_KuittaaMaksetuiksi"), QStringLiteral("Kuittaa palkkoja maksetuiksi"),
                                      QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(Act_KuittaaMaksetuiksi, &QAction::triggered, this, &TFormPaa::Act_KuittaaMaksetuiksiExecute);
    Act_TulostaPalkkalaskelma = toiminto(QStringLiteral("Act_TulostaPalkkalaskelma"), QStringLiteral("Palkkalaskelma"));
    connect(Act_TulostaPalkkalaskelma, &QAction::triggered, this, &TFormPaa::Act_TulostaPalkkalaskelmaExecute);
    Act_TulostaValitutPalkat = toiminto(QStringLiteral("Act_TulostaValitutPalkat"), QStringLiteral("Valitut palkat"));
    connect(Act_TulostaValitutPalkat, &QAction::triggered, this, &TFormPaa::Act_TulostaValitutPalkatExecute);
    Act_Maksuaineisto = toiminto(QStringLiteral("Act_Maksuaineisto"), QStringLiteral("Maksuaineiston luonti..."),
                                 QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(Act_Maksuaineisto, &QAction::triggered, this, &TFormPaa::Act_MaksuaineistoExecute);
    Act_SiirtoKirjanpitoon = toiminto(QStringLiteral("Act_SiirtoKirjanpitoon"), QStringLiteral("Siirto kirjanpitoon..."),
                                      QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(Act_SiirtoKirjanpitoon, &QAction::triggered, this, &TFormPaa::Act_SiirtoKirjanpitoonExecute);
    // These two get no connection here and are also disabled at the end of this method.
    Act_TilioinninHallinta = toiminto(QStringLiteral("Act_TilioinninHallinta"), QStringLiteral("Tiliöinnin hallinta..."));
    Act_Paivakirja = toiminto(QStringLiteral("Act_Paivakirja"), QStringLiteral("Päivätapahtumat"));

    // Printing.
    Act_TulostaTyontekijat = toiminto(QStringLiteral("Act_TulostaTyontekijat"), QStringLiteral("Työntekijät"));
    Act_TulostaPalkkalajit = toiminto(QStringLiteral("Act_TulostaPalkkalajit"), QStringLiteral("Palkkalajit"));
    Act_TulostaLaskentatiedot = toiminto(QStringLiteral("Act_TulostaLaskentatiedot"), QStringLiteral("Laskentatiedot"));
    Act_TulostaPalkatAjalta = toiminto(QStringLiteral("Act_TulostaPalkatAjalta"), QStringLiteral("Palkat ajalta..."));
    Act_TulostaPalkkalista = toiminto(QStringLiteral("Act_TulostaPalkkalista"), QStringLiteral("Palkkalista..."));
    Act_TulostaPalkkakortti = toiminto(QStringLiteral("Act_TulostaPalkkakortti"), QStringLiteral("Palkkakortti..."));
    Act_TulostaPalkkatodistus = toiminto(QStringLiteral("Act_TulostaPalkkatodistus"), QStringLiteral("Palkkatodistus"));
    miKuukausiraportti = toiminto(QStringLiteral("Kuukausiraportti1"), QStringLiteral("Kuukausiraportti"));
    miKuukausiraporttiKuukaudelta = toiminto(QStringLiteral("KuukausiraporttiKuukaudelta"),
                                             QStringLiteral("Kuukausiraportti (aiempi malli)..."));
    Act_TulostaLuontoisedut = toiminto(QStringLiteral("Act_TulostaLuontoisedut"),
                                       QStringLiteral("Luontoisedut ja kustannusten korvaukset"));
    Act_TulostaPalkkalaskelmia = toiminto(QStringLiteral("Act_TulostaPalkkalaskelmia"), QStringLiteral("Useita palkkalaskelmia..."));
    miYhteenvetoTyontekijoittain = toiminto(QStringLiteral("PalkkalajienyhteenvetoTyontekijoittain1"),
                                            QStringLiteral("Palkkalajien yhteenveto työntekijöittäin"));
    miYhteenvetoAjalta = toiminto(QStringLiteral("PalkkalajienyhteenvetoAjalta1"), QStringLiteral("Palkkalajien yhteenveto ajalta"));
    Act_TulostaUlkomaalaisenTosite = toiminto(QStringLiteral("Act_TulostaUlkomaalaisenTosite"), QStringLiteral("Ulkomaalaisen tosite"));
    Act_TulostaAyJasenmaksu = toiminto(QStringLiteral("Act_TulostaAyJasenmaksu"), QStringLiteral("Ay-jäsenmaksu"));
    Act_TyoaikaRaportti = toiminto(QStringLiteral("Act_TyoaikaRaportti"), QStringLiteral("Tulosta työaikaraportti"));

    // Filings, diary and working time.
    Act_Kausiveroilmoitus = toiminto(QStringLiteral("Act_Kausiveroilmoitus"), QStringLiteral("Työnantajasuoritukset"));
    Act_TyeL = toiminto(QStringLiteral("Act_TyeL"), QStringLiteral("TYEL-ilmoitus..."));
    Act_LELTaELTilitys = toiminto(QStringLiteral("Act_LELTaELTilitys"), QStringLiteral("LEL/TaEL-tilitys..."));
    Act_LELTaELTilitys->setEnabled(false); // until the program gives it its window
    Act_VuosiIlmoitus = toiminto(QStringLiteral("Act_VuosiIlmoitus"), QStringLiteral("Vuosi-ilmoitus..."));
    miKausiverokorjaus = toiminto(QStringLiteral("Kausiverokorjaus"),
                                  QStringLiteral("Lähetettyjen työnantajasuoritusten selailu (entinen korjausilmoitus)"));
    miKausiverokorjausPika = toiminto(QStringLiteral("Kausiveroilmoituskorjaus1"), QStringLiteral("Kausiveroilmoitus -korjaus"));
    Act_Valvontailmoitus = toiminto(QStringLiteral("Act_Valvontailmoitus"), QStringLiteral("Valvontailmoitus..."));
    ActTyoaikaRyhmalle = toiminto(QStringLiteral("ActTyoaikaRyhmalle"), QStringLiteral("Lisää työaika ryhmälle"));
    Act_TyoaikaYllapito = toiminto(QStringLiteral("Act_TyoaikaYllapito"), QStringLiteral("Työaikojen ylläpito"));

    // Help.
    Act_OhjeSisallys = toiminto(QStringLiteral("Act_OhjeSisallys"), QStringLiteral("&Sisällys"));
    // Opens the help through the data module DModVN, with this window as the parent.
    connect(Act_OhjeSisallys, &QAction::triggered, this, [this] { DModVN->NaytaOhje(this); });
    OhjTietoja = toiminto(QStringLiteral("OhjTietoja"), QStringLiteral("Tietoja Vexarionista"));
    connect(OhjTietoja, &QAction::triggered, this, [] { NaytaTietoja(); });
    Act_setUpdate = toiminto(QStringLiteral("Act_setUpdate"), QStringLiteral("Päivitykset"));
    miLueMinut = toiminto(QStringLiteral("LueMinut1"), QStringLiteral("LueMinut tiedosto"));
    connect(miLueMinut, &QAction::triggered, this, &TFormPaa::LueMinut1Click);
    setProperty("helpContext", 10260);

    // The windows of these commands are not in the program yet: the report
    // hub's printouts, the filing, payment, bookkeeping, diary and
    // working-time windows and the update client.
    for (QAction *odottaa :
         {Act_TulostaTyontekijat, Act_TulostaPalkkalajit, Act_TulostaLaskentatiedot, Act_TulostaPalkatAjalta,
          Act_TulostaPalkkalista, Act_TulostaPalkkakortti, Act_TulostaPalkkatodistus, Act_TulostaLuontoisedut,
          Act_TulostaPalkkalaskelmia, miYhteenvetoTyontekijoittain, miYhteenvetoAjalta, Act_TulostaUlkomaalaisenTosite,
          Act_TulostaAyJasenmaksu, Act_TyoaikaRaportti, miKuukausiraportti, miKuukausiraporttiKuukaudelta,
          Act_Valvontailmoitus, Act_Kausiveroilmoitus, miKausiverokorjaus, miKausiverokorjausPika, Act_TyeL,
          Act_VuosiIlmoitus, Act_SiirtoKirjanpitoon, Act_TilioinninHallinta, Act_Paivakirja, ActTyoaikaRyhmalle,
          Act_TyoaikaYllapito, Act_setUpdate, Act_Maksuaineisto, Act_TulostaPalkkalaskelma, Act_TulostaValitutPalkat})
        odottaa->setEnabled(false);
}

// Builds the menu bar from the actions of luoToiminnot. An action placed in two menus is one
// object, so disabling or checking it shows in both places.
void TFormPaa::luoValikot()
{
    QMenuBar *RxMainMenuVn = menuBar();
    QMenu *perus = RxMainMenuVn->addMenu(QStringLiteral("&Perustiedot"));
    perus->addActions({Act_Yritystiedot, Act_Ohjaustiedot, Act_Laskentatiedot, Act_Tyontekijat, Act_Palkkalajit,
                       Act_Kerailylajit});
    perus->addSeparator();
    perus->addAction(Act_Lopeta);

    QMenu *nayta = RxMainMenuVn->addMenu(QStringLiteral("&Näytä"));
    nayta->addAction(Act_NaytaKaikki);
    nayta->addSeparator();
    miVaiheenPerusteella = nayta->addMenu(QStringLiteral("Vaiheen perusteella"));
    miVaiheenPerusteella->setObjectName(QStringLiteral("miVaiheenPerusteella"));
    // The submenu's own entry in Näytä is checkable, so it can carry a check mark of its own.
    miVaiheenPerusteella->menuAction()->setCheckable(true);
    miVaiheenPerusteella->addActions({Act_NaytaKaikkiVaiheet, Act_NaytaKesken, Act_NaytaHyvaksytty, Act_NaytaMaksettu});
    miKPVaiheenPerusteella = nayta->addMenu(QStringLiteral("Kirjanpitovaiheen perusteella"));
    miKPVaiheenPerusteella->setObjectName(QStringLiteral("miKPVaiheenPerusteella"));
    miKPVaiheenPerusteella->menuAction()->setCheckable(true);
    miKPVaiheenPerusteella->addActions({Act_NaytaKaikkiKPVaiheet, Act_KirjanpitoKesken, Act_KirjanpitoValmis});
    nayta->addActions({Act_NaytaPvmPerusteella, Act_NaytaYksiTyontekija});
    nayta->addSeparator();
    nayta->addAction(Act_NaytaValitut);
    nayta->addSeparator();
    miVaihdaJarjestysta = nayta->addMenu(QStringLiteral("Vaihda järjestystä"));
    // A QActionGroup is exclusive by default, so once a sort entry is chosen, exactly one stays
    // checked.
    auto *jarjestys = new QActionGroup(this);
    // The numbers are list column indices from PalkkaListanSarakkeet, where 10 and 11 are the
    // stage and bookkeeping-stage columns. The money columns 5 to 9 have no entry.
    const QList<QPair<QString, int>> kohdat = {{QStringLiteral("Nro"), 0},      {QStringLiteral("Työntekijä"), 1},
                                               {QStringLiteral("Alkupvm"), 2},  {QStringLiteral("Loppupvm"), 3},
                                               {QStringLiteral("Maksupvm"), 4}, {QStringLiteral("Vaihe"), 10},
                                               {QStringLiteral("Kp-vaihe"), 11}};
    for (const auto &[teksti, sarake] : kohdat) {
        // Each entry carries its column in data(), and the slot receives the action itself to read
        // it back.
        QAction *a = miVaihdaJarjestysta->addAction(teksti);
        a->setData(sarake);
        a->setCheckable(true);
        jarjestys->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] { Act_VaihdaJarjestystaExecute(a); });
    }
    nayta->addSeparator();
    nayta->addAction(Act_KokoRuudulle);

    QMenu *toiminnot = RxMainMenuVn->addMenu(QStringLiteral("&Toiminnot"));
    toiminnot->addActions({Act_MerkitseKaikki, Act_PoistaMerkinnat, Act_Valitse});
    toiminnot->addSeparator();
    toiminnot->addActions({Act_PalkkaKuittaus, Act_PoistaPalkka, Act_PoistaValitut, Act_MuokkaaPalkkaa});
    toiminnot->addSeparator();
    toiminnot->addActions({Act_KuittaaMaksetuiksi, Act_KopioiPalkka});
    // The item is hidden; its shortcut still works.
    Act_KopioiPalkka->setVisible(false);
    // Qt does not fire the shortcut of an invisible action, so a separate QShortcut with the same
    // keys triggers it. The keys are copied once here, so a later change of the action's shortcut
    // does not reach this QShortcut.
    auto *kopioi = new QShortcut(Act_KopioiPalkka->shortcut(), this);
    connect(kopioi, &QShortcut::activated, Act_KopioiPalkka, &QAction::trigger);
    toiminnot->addSeparator();
    toiminnot->addActions({Act_Maksuaineisto, Act_SiirtoKirjanpitoon, Act_TilioinninHallinta});
    toiminnot->addSeparator();
    toiminnot->addAction(Act_Paivakirja);

    QMenu *tulosteet = RxMainMenuVn->addMenu(QStringLiteral("T&ulosteet"));
    QMenu *perusTulosteet = tulosteet->addMenu(QStringLiteral("Perustiedot"));
    perusTulosteet->addActions({Act_TulostaTyontekijat, Act_TulostaPalkkalajit, Act_TulostaLaskentatiedot});
    tulosteet->addSeparator();
    tulosteet->addActions({Act_TulostaPalkatAjalta, Act_TulostaPalkkalista, Act_TulostaPalkkakortti,
                           Act_TulostaPalkkatodistus});
    tulosteet->addSeparator();
    tulosteet->addActions({miKuukausiraportti, miKuukausiraporttiKuukaudelta, Act_TulostaLuontoisedut});
    tulosteet->addSeparator();
    tulosteet->addAction(Act_TulostaPalkkalaskelmia);
    tulosteet->addAction(Act_TulostaValitutPalkat);
    // The entry is kept in the menu but hidden, so it shows nowhere until it is made visible.
    Act_TulostaValitutPalkat->setVisible(false);
    tulosteet->addSeparator();
    QMenu *yhteenveto = tulosteet->addMenu(QStringLiteral("Palkkalajien yhteenveto"));
    yhteenveto->addActions({miYhteenvetoTyontekijoittain, miYhteenvetoAjalta});
    tulosteet->addSeparator();
    tulosteet->addActions({Act_TulostaUlkomaalaisenTosite, Act_SiirtoKirjanpitoon, Act_TulostaAyJasenmaksu});

    QMenu *ilmoitukset = RxMainMenuVn->addMenu(QStringLiteral("&Ilmoitukset"));
    ilmoitukset->addActions({Act_Kausiveroilmoitus, Act_TyeL});
    // Act_LELTaELTilitys stays disabled from luoToiminnot, so the item shows in the menu but
    // cannot be chosen.
    ilmoitukset->addAction(Act_LELTaELTilitys);
    ilmoitukset->addSeparator();
    ilmoitukset->addAction(Act_VuosiIlmoitus);
    ilmoitukset->addSeparator();
    ilmoitukset->addActions({miKausiverokorjaus, Act_Valvontailmoitus});

    QMenu *ohje = RxMainMenuVn->addMenu(QStringLiteral("&Ohje"));
    ohje->addAction(Act_OhjeSisallys);
    ohje->addSeparator();
    ohje->addActions({OhjTietoja, Act_setUpdate, miLueMinut});
}

// Builds the fixed speed bar, on which every button is a text-only QToolButton.
void TFormPaa::luoPikapainikkeet()
{
    SpeedBar1 = addToolBar(QStringLiteral("SpeedBar1"));
    SpeedBar1->setObjectName(QStringLiteral("SpeedBar1"));
    SpeedBar1->setMovable(false);
    // Makes one button. With `toiminto` the button acts as that action; with a non-empty `valikko`
    // a click opens a menu of those actions at once. A null entry in `valikko` becomes a
    // separator, as in the Ilmoitukset button.
    const auto painike = [this](const QString &teksti, QAction *toiminto, const QList<QAction *> &valikko) {
        auto *b = new QToolButton(SpeedBar1);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The button's short caption stays when the action changes; menus show the action's own text.
        if (toiminto) {
            toiminto->setIconText(teksti);
            b->setDefaultAction(toiminto);
        }
        // The text is set after the default action, so the caption also holds for buttons that
        // have no action.
        b->setText(teksti);
        if (!valikko.isEmpty()) {
            // The menu's parent is the button, so the menu is deleted with it.
            auto *m = new QMenu(b);
            for (QAction *a : valikko) {
                if (a)
                    m->addAction(a);
                else
                    m->addSeparator();
            }
            b->setMenu(m);
            b->setPopupMode(QToolButton::InstantPopup);
        }
        // A button that only opens its menu is disabled while every entry of the menu is.
        if (!toiminto && !valikko.isEmpty()) {
            // `valikko` is copied into the lambda, so the list outlives this call. Null separator
            // entries count as disabled.
            const auto paivita = [b, valikko] {
                b->setEnabled(std::any_of(valikko.begin(), valikko.end(), [](QAction *a) { return a && a->isEnabled(); }));
            };
            for (QAction *a : valikko) {
                if (a)
                    connect(a, &QAction::changed, b, paivita);
            }
            // This runs once now because the entries may already be disabled. The Ilmoitukset and
            // Työajankirjaus buttons start disabled, since luoToiminnot disabled every one of
            // their entries.
            paivita();
        }
        // Never narrower than its caption: a narrow window moves the last
        // buttons behind the bar's extension arrow instead of overlapping them.
        b->setMinimumSize(std::max(88, b->sizeHint().width()), 54);
        SpeedBar1->addWidget(b);
        return b;
    };
    // The buttons appear left to right in call order.
    painike(QStringLiteral("Perustiedot"), nullptr,
            {Act_Yritystiedot, Act_Ohjaustiedot, Act_Laskentatiedot, Act_Tyontekijat, Act_Palkkalajit, Act_Kerailylajit});
    painike(QStringLiteral("Palkka"), nullptr, {Act_MuokkaaPalkkaa, Act_PalkkaKuittaus, Act_PoistaPalkka});
    // A button with an action takes that action's enabled state, so Palkkalaskelma,
    // Päivätapahtumat, Kirjanpitoon and Maksuaineisto start disabled.
    painike(QStringLiteral("Palkkalaskelma"), Act_TulostaPalkkalaskelma, {});
    painike(QStringLiteral("Päivätapahtumat"), Act_Paivakirja, {});
    painike(QStringLiteral("Kirjanpitoon"), Act_SiirtoKirjanpitoon, {});
    painike(QStringLiteral("Maksuaineisto"), Act_Maksuaineisto, {});
    painike(QStringLiteral("Ilmoitukset"), nullptr,
            {Act_Kausiveroilmoitus, Act_TyeL, Act_VuosiIlmoitus, nullptr, miKausiverokorjausPika});
    painike(QStringLiteral("Työajankirjaus"), nullptr, {Act_TyoaikaYllapito, ActTyoaikaRyhmalle, Act_TyoaikaRaportti});
    painike(QStringLiteral("Ohjeet"), Act_OhjeSisallys, {});
    painike(QStringLiteral("Lopeta"), Act_Lopeta, {});
}

// Builds the list's right-click menu from the actions of the Toiminnot menu plus the list filters.
// It needs both luoLista and luoToiminnot to have run.
void TFormPaa::luoPikavalikko()
{
    GridPopupMenu = new QMenu(this);
    GridPopupMenu->setObjectName(QStringLiteral("GridPopupMenu"));
    GridPopupMenu->addActions({Act_MerkitseKaikki, Act_PoistaMerkinnat, Act_Valitse});
    GridPopupMenu->addSeparator();
    GridPopupMenu->addActions({Act_PalkkaKuittaus, Act_PoistaPalkka, Act_PoistaValitut, Act_MuokkaaPalkkaa});
    GridPopupMenu->addSeparator();
    // Act_KopioiPalkka is hidden, so it leaves no entry here either.
    GridPopupMenu->addActions({Act_KuittaaMaksetuiksi, Act_KopioiPalkka});
    GridPopupMenu->addSeparator();
    // This is a separate action with its own caption that calls the same slot as Act_NaytaKaikki,
    // so the pop-up entry has no shortcut and no object name.
    QAction *kaikki = GridPopupMenu->addAction(QStringLiteral("Näytä kaikki palkat"));
    connect(kaikki, &QAction::triggered, this, &TFormPaa::Act_NaytaKaikkiExecute);
    GridPopupMenu->addActions({Act_NaytaTamaTyontekija, Act_NaytaTamaVaihe, Act_NaytaTamaKPVaihe});
    DBGridEH_palkat->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEH_palkat, &QWidget::customContextMenuRequested, this, [this](const QPoint &paikka) {
        // GridPopupMenuPopup runs every time before the menu opens.
        GridPopupMenuPopup();
        // For a table view the requested point is in viewport coordinates, so the viewport maps it
        // to the screen.
        GridPopupMenu->popup(DBGridEH_palkat->viewport()->mapToGlobal(paikka));
    });
}
