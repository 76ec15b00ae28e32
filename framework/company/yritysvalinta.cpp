/*
 * The company selection dialog. It lists the companies that TKQYritys reads, sorts them, finds one
 * by a typed number or by name, and opens, adds, removes, locks or backs up the chosen one.
 * FillList reads rows into m_rivit. Lajittele sorts them, naytaRivit redraws the table, and
 * SelectNumber restores the earlier choice; valintaMuuttui then copies the row into m_valittu and
 * enables actions by its Tila. Commands run through suorita, so a thrown std::exception is
 * reported instead of leaving the slot. Virtual hooks let TYritysvalintaRbqFRM change the columns,
 * colours and add step, and replace OK and Sulje with one button per program.
 */
#include "framework/company/yritysvalinta.h"

#include "framework/company/kqviestit.h"
#include "framework/company/kqyritysrbq.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/appexecutils.h"
#include "framework/files/kqfileutils.h"
#include "framework/forms/helpcontext.h"
#include "framework/progress/waitmsg.h"
#include "platform/clock/clock.h"
#include "platform/registry/registry.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

// The maker's tools in the program folder.
const QString varmistusOhjelma = QStringLiteral("ZUDadedezi");
// Program file names, joined to PathOhjelma by kaynnistaOhjelma, which first checks that the file
// exists.
const QString korjausOhjelma = QStringLiteral("Tarmelo");
const QString tulostusOhjelma = QStringLiteral("RiVivadaz");

// Also the resting text of the find action. EtsiNimella changes it to "Etsi lisää" while a name
// search is under way, and nollaaHaku and numeroNappain put it back.
const QString etsiNimella = QStringLiteral("Etsi nimellä");

// Passes PoistaOhjelmaYrityksesta's notices and questions to the dialog's message boxes, with this
// dialog as parent.
class PoistonKysymykset : public PoistonKysyja {
public:
    explicit PoistonKysymykset(QWidget *parent)
        : m_parent(parent)
    {
    }
    void tiedota(const QString &text) override { kqViestit().tieto(m_parent, text); }
    bool vahvista(const QString &text) override { return kqViestit().kysy(m_parent, text, false); }

private:
    QWidget *m_parent;
};

} // namespace

TYritysvalintaFRM::TYritysvalintaFRM(TKQYritys *yritys, QWidget *parent)
    : TKQFormBase(parent)
    , m_yritys(yritys)
{
    setWindowTitle(yritys->Caption);
    Registry kayttaja(Registry::Root::CurrentUser);
    // The sort column saved for this user and program is clamped to 0..2, so a stray stored value
    // such as 7 becomes 2, a column Lajittele accepts.
    if (kayttaja.openKeyReadOnly(yritys->Key + QLatin1Char('\\') + yritys->Ohjelma + QStringLiteral("\\Ohjaustiedot")))
        m_lajittelu = std::clamp(kayttaja.readInteger(QStringLiteral("Yrityshakemisto Lajittelu"), 0), 0, 2);
    // rakenna must run before FillList, which fills m_lista and updates the actions that rakenna
    // creates.
    rakenna();
    FillList();
}

TYritysvalintaFRM::~TYritysvalintaFRM()
{
    Registry kayttaja(Registry::Root::CurrentUser);
    // The current sort column is written back under the same key the constructor reads, so the
    // next dialog opens sorted the same way.
    if (kayttaja.openKey(m_yritys->Key + QLatin1Char('\\') + m_yritys->Ohjelma + QStringLiteral("\\Ohjaustiedot"), true))
        kayttaja.writeInteger(QStringLiteral("Yrityshakemisto Lajittelu"), m_lajittelu);
}

void TYritysvalintaFRM::setHelpContext(int konteksti)
{
    SetHelpContext(this, konteksti);
}

int TYritysvalintaFRM::helpContext() const
{
    return HelpContextOf(this);
}

template <typename Komento> void TYritysvalintaFRM::suorita(Komento komento)
{
    // Only std::exception is caught; it goes to KomentoVirhe with this dialog. Other exception
    // types pass through.
    try {
        komento();
    } catch (const std::exception &e) {
        KomentoVirhe(this, e);
    }
}

void TYritysvalintaFRM::rakenna()
{
    auto *valikko = new QMenuBar(this);
    QMenu *tiedosto = valikko->addMenu(QStringLiteral("&Tiedosto"));
    QMenu *toiminnot = valikko->addMenu(QStringLiteral("Toi&minnot"));
    QMenu *ohje = valikko->addMenu(QStringLiteral("&Ohje"));
    QMenu *ponnahdus = new QMenu(this);

    // Adds a menu action that calls the given member function through suorita. The action is
    // returned so that some can be kept and enabled per row.
    auto lisaa = [this](QMenu *menu, const QString &teksti, auto toiminto) {
        QAction *a = menu->addAction(teksti);
        connect(a, &QAction::triggered, this, [this, toiminto] { suorita([this, toiminto] { (this->*toiminto)(); }); });
        return a;
    };
    lisaa(tiedosto, QStringLiteral("Li&sää yritys"), &TYritysvalintaFRM::LisaaYritys);
    m_poista = lisaa(tiedosto, QStringLiteral("&Poista yritys"), &TYritysvalintaFRM::PoistaYritys);
    lisaa(tiedosto, QStringLiteral("Tulosta yritysvalikko"), &TYritysvalintaFRM::TulostaYritysvalikko);
    // Closing rejects directly, without going through suorita.
    connect(tiedosto->addAction(QStringLiteral("Lo&peta")), &QAction::triggered, this, &QDialog::reject);
    lisaa(toiminnot, QStringLiteral("Varmista"), &TYritysvalintaFRM::Varmista);
    m_lukitse = lisaa(toiminnot, QStringLiteral("Lukitse"), &TYritysvalintaFRM::LukitseYritys);
    m_etsi = lisaa(toiminnot, etsiNimella, &TYritysvalintaFRM::EtsiNimella);
    m_etsi->setShortcut(Qt::Key_F3);
    connect(ohje->addAction(QStringLiteral("Valikon ohje")), &QAction::triggered, this,
            [this] { HelpPages::open(helpContext()); });

    lisaa(ponnahdus, QStringLiteral("Lisää"), &TYritysvalintaFRM::LisaaYritys);
    // Each menu action is paired with its popup twin, so that valintaMuuttui enables both
    // together.
    m_poistot = {m_poista, lisaa(ponnahdus, QStringLiteral("Poista"), &TYritysvalintaFRM::PoistaYritys)};
    lisaa(ponnahdus, QStringLiteral("Varmista"), &TYritysvalintaFRM::Varmista);
    m_lukitukset = {m_lukitse, lisaa(ponnahdus, QStringLiteral("Lukitse/Vapauta"), &TYritysvalintaFRM::LukitseYritys)};
    ponnahdus->addSeparator();
    const QStringList lajit = {QStringLiteral("Numero"), QStringLiteral("ABC"), QStringLiteral("Kuvaus")};
    // The popup shows Numero, ABC, Kuvaus, in that order. Each action's data holds the Lajittele
    // column, which also indexes lajit: 1 ("ABC") sorts by name, 2 by description and 0 by number.
    for (int sarake : {1, 0, 2}) {
        QAction *a = ponnahdus->addAction(lajit[sarake]);
        a->setCheckable(true);
        a->setData(sarake);
        connect(a, &QAction::triggered, this, [this, sarake] { Lajittele(sarake); });
        m_lajittelut += a;
    }
    ponnahdus->addSeparator();
    ponnahdus->addAction(m_etsi);

    m_lista = new QTableWidget(this);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->verticalHeader()->hide();
    m_lista->verticalHeader()->setDefaultSectionSize(20);
    m_lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lista->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont lihava(QStringLiteral("Tahoma"));
    lihava.setBold(true);
    m_lista->setFont(lihava);
    // The list's key presses and its viewport's mouse presses both go through eventFilter.
    m_lista->installEventFilter(this);
    m_lista->viewport()->installEventFilter(this);
    connect(m_lista, &QWidget::customContextMenuRequested, this,
            [this, ponnahdus](const QPoint &p) { ponnahdus->popup(m_lista->viewport()->mapToGlobal(p)); });
    connect(m_lista, &QTableWidget::itemSelectionChanged, this, &TYritysvalintaFRM::valintaMuuttui);
    connect(m_lista, &QTableWidget::cellDoubleClicked, this, [this] { suorita([this] { kaksoisnapsautus(); }); });
    connect(m_lista->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int sarake) { Lajittele(std::min(sarake, 2)); });

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { suorita([this] { Hyvaksy(); }); });
    m_sulje = new QPushButton(QStringLiteral("&Sulje"), this);
    connect(m_sulje, &QPushButton::clicked, this, &QDialog::reject);
    m_varmista = new QPushButton(QStringLiteral("&Varmista"), this);
    m_varmista->setToolTip(QStringLiteral("Varmistus/palautus"));
    connect(m_varmista, &QPushButton::clicked, this, [this] { suorita([this] { Varmista(); }); });
    m_indeksointi = new QPushButton(QStringLiteral("&Indeksointi"), this);
    m_indeksointi->setToolTip(QStringLiteral("Tietokannan korjausohjelma"));
    connect(m_indeksointi, &QPushButton::clicked, this, [this] { suorita([this] { Indeksointi(); }); });
    m_ohje = new QPushButton(QStringLiteral("&Ohje"), this);
    connect(m_ohje, &QPushButton::clicked, this, [this] { HelpPages::open(helpContext()); });
    // A right click on OK or help reads the company list again.
    for (QPushButton *p : {m_ok, m_ohje}) {
        p->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(p, &QWidget::customContextMenuRequested, this, [this] { FillList(); });
    }

    m_ryhma = new QGroupBox(QStringLiteral("Yrityksen valinta"), this);
    auto *ryhmanAsettelu = new QVBoxLayout(m_ryhma);
    ryhmanAsettelu->addWidget(m_lista);
    m_tila = new QStatusBar(this);
    m_kansio = new QLabel(m_tila);
    m_tila->addWidget(m_kansio, 1);
    // The company number typed into the list.
    m_numeroNaytto = new QLabel(m_tila);
    m_numeroNaytto->setObjectName(QStringLiteral("numeroHaku"));
    m_tila->addPermanentWidget(m_numeroNaytto);
    m_numerohaku.setNaytot({m_numeroNaytto});
    // A typed number is accepted only when some row carries it and SelectNumber then selects that
    // row.
    m_numerohaku.setHakija([this](const QString &teksti) {
        const int numero = teksti.toInt();
        return std::any_of(m_rivit.cbegin(), m_rivit.cend(), [numero](const TValikkoItem &rivi) { return rivi.Numero == numero; })
               && SelectNumber(numero);
    });
    // The dialog's own buttons take the place of the library toolbar.
    ToolBarMain->hide();
    // The menu bar and the status bar sit around m_runko, which holds the list and the button
    // column.
    formLayout()->setMenuBar(valikko);
    m_runko = new QWidget(this);
    formLayout()->addWidget(m_runko, 1);
    formLayout()->addWidget(m_tila);
    // The base dialog's button column starts with OK alone; a subclass may rebuild it with its own
    // buttons.
    rakennaPainikkeet({m_ok}, m_sulje);
    resize(680, 420);
}

void TYritysvalintaFRM::rakennaPainikkeet(const QList<QPushButton *> &painikkeet, QPushButton *lopeta)
{
    // Can run twice, once from the base constructor and again from a subclass. The old layout is
    // deleted first because Qt installs no new layout on a widget that already has one. The
    // buttons survive and are added again.
    delete m_runko->layout();
    auto *oikea = new QVBoxLayout;
    for (QPushButton *p : painikkeet)
        oikea->addWidget(p);
    oikea->addWidget(m_varmista);
    oikea->addWidget(m_indeksointi);
    oikea->addWidget(m_ohje);
    oikea->addStretch();
    oikea->addWidget(lopeta);

    auto *rivi = new QHBoxLayout(m_runko);
    rivi->addWidget(m_ryhma, 1);
    rivi->addLayout(oikea);
}

QStringList TYritysvalintaFRM::sarakkeet() const
{
    return {QStringLiteral("Numero"), QStringLiteral("Yrittäjä"), QStringLiteral("Kuvaus")};
}

QStringList TYritysvalintaFRM::solut(const TValikkoItem &rivi) const
{
    // The number is padded to width 4, so 7 becomes "   7".
    return {QStringLiteral("%1").arg(rivi.Numero, 4), rivi.Nimi, rivi.Kuvaus};
}

QColor TYritysvalintaFRM::rivinVari(const TValikkoItem &rivi, bool *lihavoitu) const
{
    *lihavoitu = false;
    // A moved row whose Tila is not 0, 1 or 4 is bold dark yellow before the Tila colours apply.
    // Otherwise Tila 1 is bold in the normal colour, 0 is red, 4 is purple and anything else is
    // gray.
    if (rivi.FBSiirtotehty == 1 && rivi.Tila != 0 && rivi.Tila != 1 && rivi.Tila != 4) {
        *lihavoitu = true;
        return QColor(Qt::darkYellow);
    }
    switch (rivi.Tila) {
    case 1:
        *lihavoitu = true;
        return palette().color(QPalette::WindowText);
    case 0:
        return QColor(Qt::red);
    case 4:
        return QColor(128, 0, 128);
    default:
        return QColor(Qt::gray);
    }
}

void TYritysvalintaFRM::FillList()
{
    // The wait message is updated and closed only if ShowWaitMsg reported it shown. LueYritykset
    // passes each company number to the lambda as it reads.
    const bool odotus = ShowWaitMsg(this, QStringLiteral("Noudetaan yrityksiä..."), palette().color(QPalette::Window),
                                    palette().color(QPalette::WindowText));
    m_rivit = m_yritys->LueYritykset([odotus](int numero) {
        if (odotus)
            SetWaitMsgText(QStringLiteral("Yritys: %1").arg(numero, 4));
    });
    if (odotus)
        CloseWaitMsg();
    // Sorting by the stored column also redraws the table and reselects the earlier company.
    Lajittele(m_lajittelu);
}

void TYritysvalintaFRM::Lajittele(int sarake)
{
    m_lajittelu = sarake;
    // The chosen company is remembered by number because its row index changes with the sort. If a
    // re-read lost it, SelectNumber falls back to the first row.
    const int valittu = m_valittu.Numero;
    // A stable sort keeps rows with equal names or descriptions in their earlier order. Text is
    // compared in locale order.
    std::stable_sort(m_rivit.begin(), m_rivit.end(), [sarake](const TValikkoItem &a, const TValikkoItem &b) {
        if (sarake == 1)
            return QString::localeAwareCompare(a.Nimi, b.Nimi) < 0;
        if (sarake == 2)
            return QString::localeAwareCompare(a.Kuvaus, b.Kuvaus) < 0;
        return a.Numero < b.Numero;
    });
    for (QAction *a : std::as_const(m_lajittelut))
        a->setChecked(a->data().toInt() == sarake);
    naytaRivit();
    SelectNumber(valittu);
}

void TYritysvalintaFRM::naytaRivit()
{
    // Blocks signals so that clear and setItem do not fire itemSelectionChanged into
    // valintaMuuttui while rows are half built. The caller reselects afterwards.
    const QSignalBlocker esto(m_lista);
    const QStringList otsikot = sarakkeet();
    m_lista->clear();
    m_lista->setColumnCount(int(otsikot.size()));
    m_lista->setHorizontalHeaderLabels(otsikot);
    // Four widths cover the three base columns and the subclass's fourth.
    const int leveydet[] = {60, 176, 106, 167};
    for (int i = 0; i < otsikot.size() && i < 4; ++i)
        m_lista->setColumnWidth(i, leveydet[i]);
    // With no company the list keeps one empty row.
    m_lista->setRowCount(std::max(1, int(m_rivit.size())));
    // Every cell of a row gets the same colour and boldness from rivinVari.
    for (int r = 0; r < m_rivit.size(); ++r) {
        bool lihavoitu = false;
        const QColor vari = rivinVari(m_rivit[r], &lihavoitu);
        const QStringList tekstit = solut(m_rivit[r]);
        for (int c = 0; c < tekstit.size(); ++c) {
            auto *solu = new QTableWidgetItem(tekstit[c]);
            solu->setForeground(vari);
            QFont f = m_lista->font();
            f.setBold(lihavoitu);
            solu->setFont(f);
            if (c == 0)
                solu->setTextAlignment(Qt::AlignCenter);
            m_lista->setItem(r, c, solu);
        }
    }
}

// Selects the row with that number and gives true. Otherwise it keeps the current selection, or
// falls back to the first row when nothing is selected, and gives false. valintaMuuttui runs in
// both cases.
bool TYritysvalintaFRM::SelectNumber(int numero)
{
    for (int r = 0; r < m_rivit.size(); ++r) {
        if (m_rivit[r].Numero == numero) {
            m_lista->selectRow(r);
            m_lista->setCurrentCell(r, 0);
            valintaMuuttui();
            return true;
        }
    }
    if (!m_rivit.isEmpty() && valittuIndeksi() < 0)
        m_lista->selectRow(0);
    valintaMuuttui();
    return false;
}

int TYritysvalintaFRM::valittuIndeksi() const
{
    const QList<QTableWidgetSelectionRange> valinnat = m_lista->selectedRanges();
    if (valinnat.isEmpty())
        return -1;
    const int r = valinnat.first().topRow();
    // The empty placeholder row shown when m_rivit is empty gives -1, just as having no selection
    // does.
    return r < m_rivit.size() ? r : -1;
}

void TYritysvalintaFRM::valintaMuuttui()
{
    const int r = valittuIndeksi();
    // m_valittu is a copy, so it stays valid after m_rivit is read again.
    m_valittu = r >= 0 ? m_rivit[r] : TValikkoItem();
    const int tila = r >= 0 ? m_valittu.Tila : -1;
    // Only Tila 1 or 3 can be opened or removed. A locked row, Tila 4, can still be unlocked.
    const bool avattava = tila == 1 || tila == 3;
    m_ok->setEnabled(avattava);
    for (QAction *a : std::as_const(m_poistot))
        a->setEnabled(avattava);
    for (QAction *a : std::as_const(m_lukitukset)) {
        a->setEnabled(avattava || tila == 4);
        // For a locked row both actions read "Vapauta". Otherwise the menu action reads "Lukitse"
        // and its popup twin "Lukitse/Vapauta".
        a->setText(tila == 4 ? QStringLiteral("Vapauta")
                             : (a == m_lukitse ? QStringLiteral("Lukitse") : QStringLiteral("Lukitse/Vapauta")));
    }
    m_kansio->setText(m_valittu.Hakemisto);
}

QString TYritysvalintaFRM::tilarivi() const
{
    return m_kansio->text();
}

bool TYritysvalintaFRM::numeroKelpaa()
{
    if (m_numerohaku.hyvaksyy())
        return true;
    // A typed number that is not accepted is reported with the reason that m_numerohaku gives.
    kqViestit().virhe(this, m_numerohaku.syy(QStringLiteral("yritys")));
    return false;
}

bool TYritysvalintaFRM::yritysValittu()
{
    if (!numeroKelpaa())
        return false;
    if (valittuIndeksi() >= 0)
        return true;
    kqViestit().virhe(this, QStringLiteral("Valitse ensin yritys listalta."));
    return false;
}

void TYritysvalintaFRM::Hyvaksy()
{
    if (!yritysValittu())
        return;
    // Checked before the general state test so that a locked company gets its own message.
    if (m_valittu.Tila == 4) {
        kqViestit().virhe(this, QStringLiteral("Yritys on lukittu"));
        return;
    }
    if (m_valittu.Tila != 1 && m_valittu.Tila != 3) {
        kqViestit().virhe(this, QStringLiteral("Yritys ei sisällä ") + m_yritys->Ohjelma
                                    + QStringLiteral(" tiedostoja! Lisää tiedostot lisää toiminnolla."));
        return;
    }
    accept();
}

void TYritysvalintaFRM::kaksoisnapsautus()
{
    Hyvaksy();
}

// The base dialog has no add step, so LisaaYritys stops here. A subclass fills in the row and the
// add method and returns true to go on.
bool TYritysvalintaFRM::lisaysVaihe(TValikkoItem &, TYritysLisaysTapa &)
{
    return false;
}

void TYritysvalintaFRM::LisaaYritys()
{
    if (m_yritys->PathYritys.isEmpty() || !QFileInfo(m_yritys->PathYritys).isDir())
        throw std::runtime_error(
            (QStringLiteral("Hakemistoa \"") + m_yritys->PathYritys + QStringLiteral("\" ei ole!")).toStdString());
    TValikkoItem rivi = m_valittu;
    TYritysLisaysTapa tapa = TYritysLisaysTapa::yltUuteen;
    // A selected row numbered 1 or more with Tila 2 suggests adding into that company; anything
    // else starts a new company.
    if (rivi.Numero >= 1 && rivi.Tila == 2)
        tapa = TYritysLisaysTapa::yltVanhaan;
    if (!lisaysVaihe(rivi, tapa))
        return;
    if (!m_yritys->Insert)
        throw std::runtime_error("Yritystä ei perustettu!");
    bool ok = true;
    // The handler can clear ok to stop without a message.
    m_yritys->Insert(rivi, ok);
    if (!ok)
        return;
    FillList();
    nollaaHaku();
    // The handler may have set rivi.Numero, so the new company is selected by that number and then
    // opened as if OK were pressed.
    SelectNumber(rivi.Numero);
    suorita([this] { Hyvaksy(); });
}

void TYritysvalintaFRM::PoistaYritys()
{
    if (!yritysValittu())
        return;
    const TValikkoItem rivi = m_valittu;
    // The checks run in order, so a locked row is refused before the open-company and demo checks.
    if (rivi.Tila == 4)
        throw std::runtime_error("Et voi lukittua aineistoa!");
    if (rivi.Numero == m_avoinYritys)
        throw std::runtime_error("Et voi poistaa avoimena olevan yrityksen aineistoa!");
    if (rivi.Numero == 0)
        throw std::runtime_error("Et voi poistaa Demo-aineistoa!");
    // The second question is asked only if the first is confirmed.
    bool ok = kqViestit().kysy(this, QStringLiteral("Haluatko varmasti poistaa ") + rivi.Nimi + QStringLiteral(" yrityksen ")
                                         + m_yritys->Ohjelma + QStringLiteral("-tiedot. Oletko varma?"),
                               false)
              && kqViestit().kysy(this, QStringLiteral("Tietokannan poistaminen hävittää kaikki ") + rivi.Kuvaus
                                            + QStringLiteral(" tiedot\n\rvalitusta yrityksestä. Oletko varma poistamisesta?"),
                                  true);
    TValikkoItem kopio = rivi;
    // OnDelete can veto by clearing ok. Any refusal ends in the "peruutettu" error, which suorita
    // shows.
    if (ok && m_yritys->OnDelete)
        m_yritys->OnDelete(kopio, ok);
    if (!ok)
        throw std::runtime_error("Tietokannan poistaminen peruutettu!");
    PoistonKysymykset kysyja(this);
    // The removal uses rivi, so any change the handler makes to kopio does not steer it.
    PoistaOhjelmaYrityksesta(rivi.Hakemisto, m_yritys->Ohjelma, m_yritys->PathYritys, kysyja);
    FillList();
}

void TYritysvalintaFRM::LukitseYritys()
{
    if (!yritysValittu())
        return;
    // The number is kept because FillList rebuilds the rows and the lock changes the row's state.
    const int numero = m_valittu.Numero;
    TValikkoItem rivi = m_valittu;
    bool ok = true;
    // Locking itself is up to the handler; without one only the list is reloaded.
    if (m_yritys->OnYritysLukko)
        m_yritys->OnYritysLukko(rivi, ok);
    FillList();
    SelectNumber(numero);
}

void TYritysvalintaFRM::nollaaHaku()
{
    m_numerohaku.tyhjenna();
    m_hakuteksti.clear();
    m_etsi->setText(etsiNimella);
}

void TYritysvalintaFRM::EtsiNimella()
{
    m_numerohaku.tyhjenna();
    // The search word is asked only when none is remembered; later calls continue from m_hakuAlku.
    // For example, with hits at rows 2 and 5, the first call selects row 2 and sets 3, the second
    // selects row 5 and sets 6, and the third reports "Ei löydy enenpää" and starts over.
    if (m_hakuteksti.isEmpty()) {
        QString teksti;
        if (!kqViestit().syote(this, etsiNimella, QStringLiteral("Hakusana"), teksti) || teksti.isEmpty())
            return;
        m_hakuteksti = teksti;
    }
    m_etsi->setText(QStringLiteral("Etsi lisää"));
    for (int r = m_hakuAlku; r < m_rivit.size(); ++r) {
        if (m_rivit[r].Nimi.contains(m_hakuteksti, Qt::CaseInsensitive)) {
            SelectNumber(m_rivit[r].Numero);
            m_hakuAlku = r + 1;
            return;
        }
    }
    kqViestit().tieto(this, (m_hakuAlku == 0 ? QStringLiteral("Ei löydy") : QStringLiteral("Ei löydy enenpää"))
                                + QStringLiteral(" \"") + m_hakuteksti + QStringLiteral("\"."));
    nollaaHaku();
    m_hakuAlku = 0;
}

// A digit typed into the list: the number grows up to three digits, a fourth
// starts a new one; a number the list does not hold is refused.
void TYritysvalintaFRM::numeroNappain(QChar merkki)
{
    // Typing 1, 2, 3 gives 123; a fourth digit, 4, starts again with "4". Any name search is
    // dropped.
    if (m_numerohaku.teksti().size() >= 3)
        m_numerohaku.tyhjenna();
    m_hakuteksti.clear();
    m_hakuAlku = 0;
    m_etsi->setText(etsiNimella);
    m_numerohaku.lisaa(merkki);
}

bool TYritysvalintaFRM::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    // A row chosen with the mouse ends the typed number.
    if (kohde == m_lista->viewport() && tapahtuma->type() == QEvent::MouseButtonPress)
        nollaaHaku();
    if (kohde == m_lista && tapahtuma->type() == QEvent::KeyPress) {
        const auto *nappain = static_cast<QKeyEvent *>(tapahtuma);
        const QString teksti = nappain->text();
        // Digits are consumed here and never reach the list's own keyboard search.
        if (teksti.size() == 1 && teksti[0].isDigit()) {
            numeroNappain(teksti[0]);
            return true;
        }
        switch (nappain->key()) {
        case Qt::Key_Backspace:
            // Backspace shortens the typed number first. With no number, it shortens the
            // remembered search word, and the find action's text follows whether any word is left.
            // The key is consumed either way.
            if (!m_numerohaku.isEmpty()) {
                m_numerohaku.poista();
                return true;
            }
            m_hakuteksti.chop(1);
            m_etsi->setText(m_hakuteksti.isEmpty() ? etsiNimella : QStringLiteral("Etsi lisää"));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter in the list opens the company just as OK does.
            suorita([this] { Hyvaksy(); });
            return true;
        default:
            // Keys that Kirjoitushaku::paattaa reports clear the typed search, and the key still
            // goes on to the list.
            if (Kirjoitushaku::paattaa(nappain->key()))
                nollaaHaku();
            break;
        }
    }
    return TKQFormBase::eventFilter(kohde, tapahtuma);
}

bool TYritysvalintaFRM::kaynnistaOhjelma(const QString &tiedosto, const QStringList &parametrit, bool lopeta)
{
    // The path is joined by plain concatenation, so PathOhjelma needs its trailing separator.
    const QFileInfo ohjelma(m_yritys->PathOhjelma + tiedosto);
    if (m_yritys->PathOhjelma.isEmpty() || !ohjelma.isFile()) {
        kqViestit().tieto(this, QStringLiteral("Ohjelmaa ") + tiedosto + QStringLiteral(" ei ole asennettu."));
        return false;
    }
    OhjelmaHakemisto = m_yritys->PathOhjelma;
    QString virhe;
    if (!RunProgram(tiedosto, parametrit, m_yritys->PathOhjelma, false, &virhe)) {
        kqViestit().virhe(this, virhe + QStringLiteral(". Tarkista, että ohjelma on asennettu kokonaan ja että "
                                                       "sinulla on oikeus käynnistää se."));
        return false;
    }
    // done(mrIgnore) closes the dialog with a result that is neither accepted nor rejected.
    if (lopeta)
        done(mrIgnore);
    return true;
}

void TYritysvalintaFRM::Varmista()
{
    if (!numeroKelpaa())
        return;
    // The backup tool gets the company folder and this module's name as backslash-prefixed
    // parameters, and the dialog closes once the tool has started.
    kaynnistaOhjelma(varmistusOhjelma,
                     {QStringLiteral("\\PATH=") + m_yritys->PathYritys, QStringLiteral("\\START=") + GetModuleName()},
                     true);
}

void TYritysvalintaFRM::Indeksointi()
{
    if (!numeroKelpaa())
        return;
    kaynnistaOhjelma(korjausOhjelma, {}, true);
}

void TYritysvalintaFRM::TulostaYritysvalikko()
{
    // Printing leaves the dialog open.
    kaynnistaOhjelma(tulostusOhjelma, {}, false);
}

// The payroll's dialog.

QString UusiVersioIlmoitus()
{
    return QStringLiteral("Päivitä uusi Dunsemo2017 -versio käyttöösi.\r\n"
                          "Ohjelman sisältämät tiedot siirtyvät uuteen versioon.\r\n"
                          "Versiopäivitys on maksuton huoltosopimusasiakkaille.\r\n"
                          " \r\n"
                          "Ohjelman ylläpito ja tuki on siirtynyt uuteen ohjelmaversioon keväällä 2017.\r\n");
}

TYritysvalintaRbqFRM::TYritysvalintaRbqFRM(TKQYritysRbq *yritys, QWidget *parent)
    : TYritysvalintaFRM(yritys, parent)
    , m_rbq(yritys)
{
    // Each program button calls OhjelmaPainike with the matching TValikkoEvent member of
    // TKQYritysRbq, chosen through a pointer to member and read when the button is clicked.
    auto painike = [this](const QString &teksti, TValikkoEvent TKQYritysRbq::*tapahtuma) {
        auto *p = new QPushButton(teksti, this);
        connect(p, &QPushButton::clicked, this,
                [this, tapahtuma] { suorita([this, tapahtuma] { OhjelmaPainike(m_rbq->*tapahtuma); }); });
        return p;
    };
    btnKirjanpito = painike(QStringLiteral("&Kirjanpito"), &TKQYritysRbq::OnKirjanpito);
    btnOstoreskontra = painike(QStringLiteral("Osto&reskontra"), &TKQYritysRbq::OnOstoreskontra);
    btnLaskutus = painike(QStringLiteral("&Laskutus"), &TKQYritysRbq::OnMyyntireskontra);
    Btnvexarion = painike(QStringLiteral("Vexario&n"), &TKQYritysRbq::OnVexarion);
    auto *lopeta = new QPushButton(QStringLiteral("L&opeta"), this);
    connect(lopeta, &QPushButton::clicked, this, &QDialog::reject);
    m_ok->setDefault(false);
    // OK and Sulje are hidden, not deleted, because base members such as valintaMuuttui still use
    // m_ok.
    m_ok->hide();
    m_sulje->hide();
    m_ohje->setText(QStringLiteral("Ohje"));
    btnKirjanpito->setDefault(true);
    // The button column is rebuilt with the program buttons and Lopeta in place of OK and Sulje.
    rakennaPainikkeet({btnKirjanpito, btnOstoreskontra, btnLaskutus, Btnvexarion}, lopeta);
    resize(780, 420);
    // Read again because, inside the base constructor, the virtual column and colour hooks still
    // resolved to the base versions.
    FillList();
}

void TYritysvalintaRbqFRM::OhjelmaPainike(const TValikkoEvent &tapahtuma)
{
    if (!numeroKelpaa())
        return;
    TValikkoItem rivi = valittuRivi();
    // A moved company still opens after the warning.
    if (rivi.FBSiirtotehty == 1)
        kqViestit().varoitus(this, QString(),
                             QStringLiteral("Tämän yrityksen aineisto on jo siirretty Dunsemon uudempaan ohjelmaversioon."
                                            "Voit katsella aineistoa, mutta muokkaus tulee tehdä ohjelman uudemmalla versiolla."));
    uusiVersio();
    bool ok = true;
    // The program's handler may clear ok; the dialog is then rejected instead of accepted.
    if (tapahtuma)
        tapahtuma(rivi, ok);
    if (!ok) {
        reject();
        return;
    }
    Hyvaksy();
}

void TYritysvalintaRbqFRM::uusiVersio()
{
    // The notice appears only from a fixed date of Clock::today() onward.
    if (Clock::today() >= QDate(2017, 9, 1))
        kqViestit().varoitus(this, QStringLiteral("Uusi ohjelmaversio saatavilla"), UusiVersioIlmoitus());
}

void TYritysvalintaRbqFRM::kaksoisnapsautus()
{
    Hyvaksy();
    // The notice is shown only when Hyvaksy accepted the dialog.
    if (result() == QDialog::Accepted)
        uusiVersio();
}

bool TYritysvalintaRbqFRM::lisaysVaihe(TValikkoItem &rivi, TYritysLisaysTapa &tapa)
{
    bool ok = false;
    // With no handler, ok stays false and nothing is added.
    if (m_rbq->OnYritysLisays)
        m_rbq->OnYritysLisays(m_rbq, rivi, tapa, ok);
    return ok;
}

QStringList TYritysvalintaRbqFRM::sarakkeet() const
{
    return TYritysvalintaFRM::sarakkeet() << QStringLiteral("Aineiston tila");
}

QStringList TYritysvalintaRbqFRM::solut(const TValikkoItem &rivi) const
{
    return TYritysvalintaFRM::solut(rivi)
           << (rivi.FBSiirtotehty == 1 ? QStringLiteral("Yritys uudessa ohjelmassa") : QString());
}

QColor TYritysvalintaRbqFRM::rivinVari(const TValikkoItem &rivi, bool *lihavoitu) const
{
    // A moved row is bold gray ahead of every other rule. Tila 3 looks like an openable row; the
    // rest follow the base colours.
    if (rivi.FBSiirtotehty == 1) {
        *lihavoitu = true;
        return QColor(Qt::gray);
    }
    if (rivi.Tila == 3) {
        *lihavoitu = true;
        return palette().color(QPalette::WindowText);
    }
    return TYritysvalintaFRM::rivinVari(rivi, lihavoitu);
}
