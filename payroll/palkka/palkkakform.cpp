/*
 * Builds the pay entry window over a TPalkanKirjaus, which owns the rows and the header logic; the
 * form shows them and forwards what the user does. The constructor creates the actions, the
 * header's two group boxes and one grid per memory table, then sizes the window and starts the
 * timer that arms the payment-day check. Header labels follow the pay table's fieldChanged and
 * currentChanged signals through naytaOtsake. Grid cells are vetted by onCheckCell against the
 * pay-type rules and the computed rows, and typing in the page on view recalculates the row.
 * Closing asks whether to save, saves through TalletaSuljettaessa, stores the window placement and
 * empties both tables.
 */
#include "payroll/palkka/palkkakform.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/nappainkomento.h"
#include "data/ohjaustiedot.h"
#include "data/virheteksti.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/popupcal.h"
#include "framework/controls/pvmedit.h"
#include "framework/forms/calculator.h"
#include "framework/forms/formstorage.h"
#include "framework/forms/formutils.h"
#include "framework/forms/helpcontext.h"
#include "framework/grid/kqdbgrid.h"
#include "data/vnquery.h"
#include "payroll/calculation/palkanlaskenta.h"
#include "payroll/calculation/rivikierros.h"
#include "payroll/yhteiset/kysypm.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "payroll/palkka/rivinpalkkalaji.h"
#include "platform/db/database.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"
#include "platform/format/formatfloat.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A grid column or header figure: the field's name, its caption and an optional display format. A
// null format leaves the field's own format.
struct Sarake {
    const char *kentta;
    const char *otsikko;
    const char *muoto = nullptr;
};
// Quantities and prices with at least two decimals (a diary row's price has
// three), totals as money, the multiplier as typed.
const Sarake RuudukonSarakkeet[] = {
    {"PrPLNro", "PLajiNro"},          {"Palkkalajinimi", "Palkkalajinimi"}, {"PrMaara", "Määrä", "#,##0.00#"},
    {"PrYksikko", "Yksikkö"},         {"PrAhinta", "Ahinta", "#,##0.00#"},  {"PrKerroin", "Kerroin %", "0.##"},
    {"PrYhteensa", "Yhteensä", "#,##0.00"}, {"PrSelite", "Selite"},
};

// The header figures shown in the group "Palkkatiedot".
const Sarake OtsakkeenLuvut[] = {
    {"Brutto", "Rahapalkka ...........:"},
    {"LuonEdYhteensa", "Luontaisedut yht.....:"},
    {"VahEnEpid", "Väh. ennen enn.pid:"},
    {"EPA", "EPA .......................:"},
    {"Vero", "Ennakonpidätys .....:"},
    {"VeroVapYht", "Verovapaat kust. korv:"},
    {"TVMTt", "Työnt. työttömyysv.m..:"},
    {"SaaRahaa", "Maksetaan ......:"},
};

// The tables' texts are UTF-8 literals with Finnish letters, so they are converted with fromUtf8
// rather than as Latin-1.
QString qs(const char *teksti)
{
    return QString::fromUtf8(teksti);
}

} // namespace

// The kirjaus gets the default message object; setViestit later hands any replacement to both the
// form and the kirjaus.
TPalkkaKForm::TPalkkaKForm(TDModVN &dm, QWidget *owner)
    : TCustomKQForm(owner), m_dm(dm), m_viestit(&OletusViestit()),
      m_kirjaus(std::make_unique<TPalkanKirjaus>(dm, m_viestit))
{
    setObjectName(QStringLiteral("PalkkaKForm"));
    setWindowTitle(QStringLiteral("Palkkamaksu"));
    setMinimumWidth(536);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);

    // luoKentat must run before luoSivut, because the grids are built on the table pointers it
    // copies. luoToiminnot must run before the toolbar takes its actions.
    luoKentat();
    luoToiminnot();

    auto *asettelu = new QVBoxLayout(this);
    auto *tyokalut = new QToolBar(this);
    for (QAction *a : {Ac_InsRow, Ac_DelRow, Ac_hyvaksy, Ac_TilaMuutos, Act_kateismaksu})
        tyokalut->addAction(a);
    ToolButton2 = new QToolButton(this);
    ToolButton2->setText(QStringLiteral("Palkkalask."));
    ToolButton2->setToolTip(QStringLiteral("Tulosta palkkalaskelma "));
    // The payslip button works only when a printer hook has been set in s_tulostus.
    ToolButton2->setEnabled(s_tulostus != nullptr);
    connect(ToolButton2, &QToolButton::clicked, this, &TPalkkaKForm::ToolButton2Click);
    tyokalut->addWidget(ToolButton2);
    tyokalut->addAction(Act_TalletaMalli);
    auto *ohje = new QToolButton(this);
    ohje->setText(QStringLiteral("Ohje"));
    connect(ohje, &QToolButton::clicked, this, [this] { m_dm.NaytaOhje(this); });
    tyokalut->addWidget(ohje);
    tyokalut->addAction(Ac_close);
    asettelu->addWidget(tyokalut);

    luoOtsake();
    luoSivut();
    asettelu->addWidget(PgC_palkka, 1);
    SetHelpContext(this, 10280);
    // Without a stored placement the form opens wide enough for every column
    // of the rows, as far as its screen allows: the rows scroll sideways.
    const int sarakkeet = DBGridEH_T->horizontalHeader()->length() + DBGridEH_T->verticalHeader()->sizeHint().width()
        + 2 * DBGridEH_T->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The width is the larger of the form's own hint and the hint with the grid's hint swapped for
    // the full width of its columns. For example, with a form hint of 600, a grid hint of 400 and
    // columns needing 900, the width is 900 + 600 − 400 = 1100, then limited to the screen.
    ResizeWithinScreen(*this, QSize(qMax(sizeHint().width(), sarakkeet + sizeHint().width() - DBGridEH_T->sizeHint().width()),
                                    sizeHint().height()));
    // A stored placement overrides the computed size.
    FormStorage(objectName()).restorePlacement(*this);

    TimerMpvm = new QTimer(this);
    TimerMpvm->setInterval(5000);
    connect(TimerMpvm, &QTimer::timeout, this, &TPalkkaKForm::TimerMpvmTimer);
    // The timer repeats every five seconds until closeEvent stops it; each timeout only sets
    // m_maksupaivaViritetty.
    TimerMpvm->start();

    laskin = [this](double &arvo) { return TKQCalculator::run(this, arvo); };
    // The dialog names the model row the data module's pay-model table holds.
    kysyPalkkamallinTiedot = [this](Dataset &) {
        // The dialog receives the income rows and the form's messages; a true result means the
        // model data was accepted.
        TF_KysyPM kysely(this);
        kysely.Tulorivit = RxMemD_Tulot;
        kysely.Viestit = m_viestit;
        return kysely.exec() == QDialog::Accepted;
    };
    // Calculations run untraced; Ctrl+Alt+L turns tracing on for a single calculation.
    LaskennanJaljitys = false;
    // The cash-payment box starts from the control data, and starts unchecked when there is no
    // control data object.
    cbPalkkaKuittaus->setChecked(OhjaustiedotOlio && OhjaustiedotOlio->hae(Ohjausavain::Palkkalaskelmakuittaus));
    // Any header field change or row move refreshes the header labels.
    connect(&DS_PK(), &Dataset::fieldChanged, this, [this] { naytaOtsake(); });
    connect(&DS_PK(), &Dataset::currentChanged, this, [this] { naytaOtsake(); });
}

TPalkkaKForm::~TPalkkaKForm()
{
    // The global pointer is cleared only when it still points at this form, so a newer active form
    // is kept.
    if (PalkkaKForm == this)
        PalkkaKForm = nullptr;
}

void TPalkkaKForm::setViestit(KayttajaViestit *viestit)
{
    // A null pointer falls back to the default messages, so m_viestit is never null.
    m_viestit = viestit ? viestit : &OletusViestit();
    m_kirjaus->setViestit(m_viestit);
}

void TPalkkaKForm::AsetaAktiivinenLomake(TPalkkaKForm *lomake)
{
    PalkkaKForm = lomake;
}

void TPalkkaKForm::luoKentat()
{
    // The form borrows the kirjaus's tables; the kirjaus owns them and outlives none of the form's
    // use of them.
    RxMemD_Tulot = m_kirjaus->RxMemD_Tulot;
    RxMD_kulut = m_kirjaus->RxMD_kulut;
    for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut})
        kytkeRivit(rivit);
}

void TPalkkaKForm::TyhjennaMemTbl()
{
    try {
        for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut}) {
            rivit->close();
            // Closing and reopening empties the table and recreates its fields, which drops their
            // labels, visibility and change handler, so kytkeRivit must run again.
            rivit->open();
            kytkeRivit(rivit);
        }
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe TyhjennaMemTbl: "), e);
    }
}

void TPalkkaKForm::AvaaPalkka(int vuosi, int palkkaNro, int tekijaNro, bool tekijaOtsakkeesta, bool uusi)
{
    m_avataan = true;
    m_kirjaus->Avaa(vuosi, palkkaNro, tekijaNro, tekijaOtsakkeesta, uusi);
    // The person groups of the company for the header's list.
    try {
        // The list is rebuilt on each opening. Each item's data is the group number, which
        // naytaOtsake matches with findData.
        HenkiloPiiri->clear();
        TVNQuery q;
        q.setSql(QStringLiteral("SELECT Nro, Nimi FROM VN_HenkiloPiiri ORDER BY Nro"));
        q.open();
        for (q.first(); !q.eof(); q.next())
            HenkiloPiiri->addItem(q.fieldByName(QStringLiteral("Nimi")).asString(),
                                  q.fieldByName(QStringLiteral("Nro")).value());
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe AvaaPalkka: "), e);
    }
    // Runs after Avaa so the stage colours, pension sum and labels describe the pay just loaded.
    NaytaTilat();
}

// Field labels, visibility and the pay type's change handler; again after every reopening.
void TPalkkaKForm::kytkeRivit(MemDataset *rivit)
{
    // Every field is hidden first, so the grid shows only the fields listed in RuudukonSarakkeet.
    for (const auto &kentta : rivit->fields())
        kentta->setVisible(false);
    for (const Sarake &s : RuudukonSarakkeet) {
        Field &kentta = rivit->fieldByName(qs(s.kentta));
        kentta.setVisible(true);
        kentta.setDisplayLabel(qs(s.otsikko));
        if (s.muoto)
            kentta.setDisplayFormat(QLatin1String(s.muoto));
    }
    // Tilimuutos runs only for the user's own change of pay type. Loads (ladataan) and program
    // updates such as lisaaPaivakirjanRivit (paivitetaan) skip it.
    rivit->fieldByName(QStringLiteral("PrPLNro")).onChange = [this](Field &) {
        if (!m_kirjaus->ladataan && !m_kirjaus->paivitetaan)
            Tilimuutos();
    };
}

void TPalkkaKForm::luoToiminnot()
{
    // Each action is also added to the form itself, so its shortcut works while the form has
    // focus, including Ac_Laske, which is not on the toolbar.
    const auto toiminto = [this](const char *nimi, const char *otsikko, const char *vihje, auto kasittelija) {
        auto *a = new QAction(qs(otsikko), this);
        a->setObjectName(QLatin1String(nimi));
        if (vihje)
            a->setToolTip(qs(vihje));
        connect(a, &QAction::triggered, this, kasittelija);
        addAction(a);
        return a;
    };
    Ac_InsRow = toiminto("Ac_InsRow", "Lisää rivi", "Lisää uusi rivi ja palkkalaji", &TPalkkaKForm::Ac_InsRowExecute);
    Ac_DelRow = toiminto("Ac_DelRow", "Poista rivi", "Poista kohdistimen kohdalla oleva palkkarivi",
                         &TPalkkaKForm::Ac_DelRowExecute);
    // Ctrl+Delete deletes the current row from either grid.
    Ac_DelRow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Ac_hyvaksy = toiminto("Ac_hyvaksy", "Hyväksy", "Hyväksy palkka maksettavaksi", &TPalkkaKForm::Ac_hyvaksyExecute);
    Ac_TilaMuutos = toiminto("Ac_TilaMuutos", "Tilamuutos", "Muuta palkanmaksu Kesken-vaiheeseen",
                             &TPalkkaKForm::Ac_TilaMuutosExecute);
    Act_kateismaksu = toiminto("Act_kateismaksu", "Käteismaksu", "Kuittaa palkkatapahtuman käteisellä maksetuksi",
                               &TPalkkaKForm::Act_kateismaksuExecute);
    Act_TalletaMalli = toiminto("Act_TalletaMalli", "TalletaMalli", nullptr, &TPalkkaKForm::Act_TalletaMalliExecute);
    Ac_close = toiminto("Ac_close", " Sulje ", "Sulje palkanmaksuikkuna", &TPalkkaKForm::Ac_closeExecute);
    // Ac_Laske has no button; it is run through Ac_LaskeExecute from page changes, the TyEL box
    // and Ctrl+Alt+L.
    Ac_Laske = toiminto("Ac_Laske", "Laske", nullptr, &TPalkkaKForm::Ac_LaskeExecute);
}

void TPalkkaKForm::luoOtsake()
{
    auto *palkkatiedot = new QGroupBox(QStringLiteral("Palkkatiedot"), this);
    auto *luvut = new QFormLayout(palkkatiedot);
    // A figure has the room of the largest sum from the start: the box does
    // not wait for a new layout, which would show the first sums cut to their
    // last digits.
    const auto varaaTila = [](QLabel *luku) {
        luku->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        luku->setMinimumWidth(luku->fontMetrics().horizontalAdvance(QStringLiteral("-9\u00A0999\u00A0999,99")));
    };
    for (const Sarake &s : OtsakkeenLuvut) {
        auto *arvo = new QLabel(palkkatiedot);
        arvo->setObjectName(qs(s.kentta));
        varaaTila(arvo);
        m_otsakeLuvut << arvo;
        auto *rivi = new QHBoxLayout;
        rivi->addWidget(arvo, 1);
        // Only the EPA and the amount paid get a "!" marker; both markers start hidden.
        if (qstrcmp(s.kentta, "EPA") == 0) {
            LabelEpa = arvo;
            LabelEpaMerkki = new QLabel(QStringLiteral("!"), palkkatiedot);
            rivi->addWidget(LabelEpaMerkki);
        } else if (qstrcmp(s.kentta, "SaaRahaa") == 0) {
            LabelSaaRahaa = arvo;
            arvo->setStyleSheet(QStringLiteral("color: blue"));
            LabelSaaMerkki = new QLabel(QStringLiteral("!"), palkkatiedot);
            rivi->addWidget(LabelSaaMerkki);
        }
        luvut->addRow(qs(s.otsikko), rivi);
        // The pension line comes right after VeroVapYht. It is not a header field but the sum
        // NaytaTilat computes, so it is not in m_otsakeLuvut.
        if (qstrcmp(s.kentta, "VeroVapYht") == 0) {
            LabelElakeTt = new QLabel(QStringLiteral("0"), palkkatiedot);
            varaaTila(LabelElakeTt);
            luvut->addRow(QStringLiteral("Työnt. eläkemaksu ....:"), LabelElakeTt);
        }
    }
    LabelEpaMerkki->hide();
    LabelSaaMerkki->hide();

    auto *henkilo = new QGroupBox(QStringLiteral("Henkilö- ja muut palkkatiedot"), this);
    auto *tiedot = new QFormLayout(henkilo);
    auto *nimi = new QLabel(henkilo);
    nimi->setObjectName(QStringLiteral("Tyontekija"));
    tiedot->addRow(QStringLiteral("Palkansaaja:"), nimi);
    auto *jakso = new QLabel(henkilo);
    jakso->setObjectName(QStringLiteral("Jakso"));
    tiedot->addRow(QStringLiteral("Ajalta:"), jakso);
    DBDateEdit_maksuPvm = new TPvmEdit(henkilo);
    DBDateEdit_maksuPvm->setObjectName(QStringLiteral("DBDateEdit_maksuPvm"));
    DBDateEdit_maksuPvm->setShowPopupCal(true);
    DBDateEdit_maksuPvm->setPakollinen(true);
    // The payment-day box stays disabled until Button1Click enables it, and
    // DBDateEdit_maksuPvmExit disables it again.
    DBDateEdit_maksuPvm->setEnabled(false);
    // A typed day is written only when it is a date; a refused text stays
    // in the box, marked, and the pay keeps its day.
    connect(DBDateEdit_maksuPvm, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also fires while the box is disabled or when focus moves into its popup
        // calendar; neither writes a day.
        if (!DBDateEdit_maksuPvm->isEnabled() || TPopUpCal::isShownFor(DBDateEdit_maksuPvm))
            return;
        // otaKirjoitettu returns a message for text that is not a date and an empty string for an
        // accepted one.
        if (const QString viesti = DBDateEdit_maksuPvm->otaKirjoitettu(); !viesti.isEmpty()) {
            NaytaHylkaysMyohemmin(DBDateEdit_maksuPvm, viesti);
            return;
        }
        // The day is written first and checked after. DBDateEdit_maksuPvmExit writes back the day
        // saved by Button1Click when the new one is outside the pay year.
        m_kirjaus->kirjoitaOtsakkeeseen(QStringLiteral("KuittausPvm"), DBDateEdit_maksuPvm->date());
        DBDateEdit_maksuPvmExit();
    });
    Button1 = new QPushButton(QStringLiteral("..."), henkilo);
    Button1->setToolTip(QStringLiteral("Muokkaa maksupäivää"));
    connect(Button1, &QPushButton::clicked, this, &TPalkkaKForm::Button1Click);
    auto *maksupaiva = new QHBoxLayout;
    maksupaiva->addWidget(DBDateEdit_maksuPvm, 1);
    maksupaiva->addWidget(Button1);
    tiedot->addRow(QStringLiteral("Palkkapäivä:"), maksupaiva);
    auto *suorituslaji = new QLabel(henkilo);
    suorituslaji->setObjectName(QStringLiteral("Suorituslaji"));
    tiedot->addRow(QStringLiteral("Suorituslaji:"), suorituslaji);
    LabelVaihe = new QLabel(henkilo);
    tiedot->addRow(QStringLiteral("Maksun vaihe:"), LabelVaihe);
    LabelKpVaihe = new QLabel(henkilo);
    tiedot->addRow(QStringLiteral("Kirjanp. vaihe:"), LabelKpVaihe);
    auto *veropaivat = new QLabel(henkilo);
    veropaivat->setObjectName(QStringLiteral("Pvm_kpl"));
    tiedot->addRow(QStringLiteral("Veropäivät:"), veropaivat);
    HenkiloPiiri = new QComboBox(henkilo);
    // activated fires only on the user's choice, not on setCurrentIndex from naytaOtsake, so
    // showing the header never writes it back.
    connect(HenkiloPiiri, &QComboBox::activated, this,
            [this] { m_kirjaus->kirjoitaOtsakkeeseen(QStringLiteral("HenkiloPiiri"), HenkiloPiiri->currentData()); });
    tiedot->addRow(QStringLiteral("Henkilöpiiri:"), HenkiloPiiri);
    Selite = new QLineEdit(henkilo);
    // Written once, when editing ends. naytaOtsake leaves the box alone while it has focus, so the
    // typed text is not overwritten.
    connect(Selite, &QLineEdit::editingFinished, this,
            [this] { m_kirjaus->kirjoitaOtsakkeeseen(QStringLiteral("Selite"), Selite->text()); });
    tiedot->addRow(QStringLiteral("Sel. / huom. palkkakuitille:"), Selite);
    DBCheckBoxEiTyel = new QCheckBox(QStringLiteral("Ei TYEL:ä"), henkilo);
    // clicked is user-only; setChecked in naytaOtsake does not emit it. After the write,
    // DBCheckBoxEiTyelClick recalculates a pay in progress.
    connect(DBCheckBoxEiTyel, &QCheckBox::clicked, this, [this](bool paalla) {
        m_kirjaus->kirjoitaOtsakkeeseen(QStringLiteral("EiTyel"), paalla ? 1 : 0);
        DBCheckBoxEiTyelClick();
    });
    LabelEiTyel = new QLabel(QStringLiteral(" ! "), henkilo);
    LabelEiTyel->hide();
    auto *eiTyel = new QHBoxLayout;
    eiTyel->addWidget(DBCheckBoxEiTyel);
    eiTyel->addWidget(LabelEiTyel);
    tiedot->addRow(eiTyel);
    LabelEiVerokorttia = new QLabel(henkilo);
    LabelEiVerokorttia->setObjectName(QStringLiteral("LabelEiVerokorttia"));
    LabelEiVerokorttia->setStyleSheet(QStringLiteral("color: red"));
    LabelEiVerokorttia->setWordWrap(true);
    LabelEiVerokorttia->hide();
    tiedot->addRow(LabelEiVerokorttia);
    chViimeinenPalkka = new QCheckBox(QStringLiteral("Työsuhde päätyy tähän palkanmaksuun"), henkilo);
    chViimeinenPalkka->setToolTip(QStringLiteral("Merkitsee työntekijälle lopettamispäivän  henkilötietoihin"));
    tiedot->addRow(chViimeinenPalkka);
    cbPalkkaKuittaus = new QCheckBox(QStringLiteral("Käteismaksu"), henkilo);
    tiedot->addRow(cbPalkkaKuittaus);

    auto *otsake = new QWidget(this);
    auto *rivi = new QHBoxLayout(otsake);
    rivi->setContentsMargins(0, 0, 0, 0);
    rivi->addWidget(palkkatiedot);
    rivi->addWidget(henkilo, 1);
    // layout() is the vertical layout the constructor created before calling luoOtsake, so the
    // header goes between the toolbar and the pages.
    layout()->addWidget(otsake);
}

TKQDBGrid *TPalkkaKForm::luoRuudukko(MemDataset *rivit)
{
    auto *ruudukko = new TKQDBGrid(this);
    ruudukko->setDataset(rivit);
    // Each column as wide as its title, a figure column as wide as a large
    // amount, the pay type's name wider and the row text taking the rest;
    // again whenever the table is reopened.
    ruudukko->horizontalHeader()->setStretchLastSection(true);
    const auto leveydet = [ruudukko] {
        QHeaderView *otsake = ruudukko->horizontalHeader();
        // A figure column is wide enough for "999 999,00" in the grid's font, plus 16 pixels of
        // padding.
        const int luku = ruudukko->fontMetrics().horizontalAdvance(QStringLiteral("999\u00A0999,00")) + 16;
        for (int i = 0; i < ruudukko->columnCount(); ++i) {
            const Field *kentta = ruudukko->fieldOf(i);
            // Only a column with a display format gets the figure width, and the name and text
            // columns get 240 and 200. qMax never narrows a column below its title, so the 0 case
            // leaves a column at its hint.
            const int leveys = kentta->name() == QLatin1String("Palkkalajinimi") ? 240
                : kentta->name() == QLatin1String("PrSelite")                    ? 200
                : kentta->displayFormat().isEmpty()                              ? 0
                                                                                 : luku;
            otsake->resizeSection(i, qMax(otsake->sectionSizeHint(i), leveys));
        }
    };
    leveydet();
    // Reopening a table resets the model and its column sizes, so the widths are set again on
    // every reset.
    connect(ruudukko->model(), &QAbstractItemModel::modelReset, this, leveydet);
    if (TKQColumn *nimi = ruudukko->columnOf(QStringLiteral("Palkkalajinimi")))
        nimi->readOnly = true;
    // Key presses on the grid are sent to eventFilter for Enter and "+".
    ruudukko->installEventFilter(this);
    // A double click is caught before the grid opens the cell's editor for it.
    ruudukko->viewport()->installEventFilter(this);
    // A pay type is typed by its number and refused at the cell as the picker refuses it.
    ruudukko->onCheckCell = [this, rivit](Field &kentta, const QString &teksti) {
        // On the deduction page a computed field is refused before any pay-type check.
        if (rivit == RxMD_kulut) {
            if (const QString syy = laskettuKentta(kentta); !syy.isEmpty())
                return syy;
        }
        // Only the pay-type column is checked further; clearing the cell is accepted here.
        if (kentta.name().compare(QLatin1String("PrPLNro"), Qt::CaseInsensitive) != 0 || teksti.trimmed().isEmpty())
            return QString();
        bool luku = false;
        const int plNro = teksti.trimmed().toInt(&luku);
        // Text that is not a number is checked as pay type 0, and the message keeps the typed
        // text.
        return rivinPalkkalajiTorjutaan(*rivit, luku ? plNro : 0, teksti.trimmed());
    };
    ruudukko->onRefused = [this](const QString &viesti) { m_viestit->varoitus(viesti); };
    // A value typed into a cell counts as typing, however the cell is left.
    connect(ruudukko, &TKQDBGrid::editorCommitting, this, [] { PalkkaLomakeLadattu = true; });
    connect(rivit, &Dataset::fieldChanged, this, [this, rivit](Field *kentta) {
        // DS_MuokkausDataChange: typing recomputes the current row.
        if (kentta && rivit == &DS_Muokkaus() && PalkkaLomakeLadattu && !m_kirjaus->ladataan && !m_kirjaus->paivitetaan)
            LaskeGridRivi(true);
    });
    return ruudukko;
}

// Returns a refusal text for a value typed into the current deduction row, or an empty string to
// accept it. Order matters: on a row the calculation always makes, every computed field is
// refused; otherwise PrSelite and rows without a pay type are accepted, and a counter row named by
// an income row is refused.
QString TPalkkaKForm::laskettuKentta(const Field &kentta)
{
    const QString nimi = kentta.name();
    if (!LaskennanKentta(nimi) || RxMD_kulut->isEmpty())
        return QString();
    const int palkkalaji = Kokonaisluku(*RxMD_kulut, "PrPLNro");
    // trimmed() drops the trailing space left when the pay type has no name.
    const QString rivi = QStringLiteral("%1 %2").arg(palkkalaji).arg(RxMD_kulut->fieldByName(QStringLiteral("Palkkalajinimi")).asString());
    if (LaskennanRivi(palkkalaji))
        return QStringLiteral("Rivin %1 arvot laskee ohjelma aina, kun palkka lasketaan, joten kirjoitettua arvoa ei "
                              "otettu. Muuta tarvittaessa palkan tuloja tai työntekijän tietoja.")
            .arg(rivi.trimmed());
    if (nimi.compare(QLatin1String("PrSelite"), Qt::CaseInsensitive) == 0 || palkkalaji <= 0)
        return QString();
    if (!vastarivi(palkkalaji))
        return QString();
    return QStringLiteral("Rivin %1 arvot lasketaan tulosivun riveistä, joiden vastapalkkalaji se on, joten "
                          "kirjoitettua arvoa ei otettu. Muuta tarvittaessa tulosivun rivejä.")
        .arg(rivi.trimmed());
}

// Scans the income rows and stops at the first one whose counter pay type (PLVastaPL) is
// palkkalaji; the result is false for an empty table.
bool TPalkkaKForm::vastarivi(int palkkalaji)
{
    MemDataset &tulot = *RxMemD_Tulot;
    bool on = false;
    for (int i = 0; i < tulot.recordCount() && !on; ++i)
        tulot.withRow(i, [&] { on = Kokonaisluku(tulot, "PLVastaPL") == palkkalaji; });
    return on;
}

QString TPalkkaKForm::rivinPalkkalajiTorjutaan(MemDataset &rivit, int palkkalaji, const QString &kirjoitettu)
{
    // Side 0 for the income table, 1 for the deduction table, as the pay type's lookup expects.
    const RivinPalkkalaji laji = PalkkarivinPalkkalaji(palkkalaji, &rivit == RxMemD_Tulot ? 0 : 1);
    // A pay type missing from the year is refused even when the row already has it. The message
    // names the typed text, or the number when nothing was typed.
    if (laji.este == RivinEste::EiVuodella)
        return QStringLiteral("Palkkalajia %1 ei ole tämän palkkavuoden palkkalajeissa. Kirjoita olemassa olevan "
                              "palkkalajin numero tai valitse palkkalaji luettelosta kaksoisnapsauttamalla solua.")
            .arg(kirjoitettu.isEmpty() ? QString::number(palkkalaji) : kirjoitettu);
    const int nyt = rivit.isEmpty() ? 0 : Kokonaisluku(rivit, "PrPLNro");
    // Keeping the row's current pay type is always accepted once it exists in the year.
    if (palkkalaji == nyt)
        return QString();
    // Both the old and the new pay type are tested: a row the calculation makes can be neither
    // typed nor changed into another. Zero means no pay type and is skipped.
    for (const int l : {nyt, palkkalaji}) {
        if (l > 0 && (LaskennanRivi(l) || vastarivi(l)))
            return QStringLiteral("Palkkalajin %1 rivin tekee ohjelma, kun palkka lasketaan, joten sitä ei voi "
                                  "kirjoittaa riville eikä sen riviä vaihtaa toiseksi palkkalajiksi. Valitse "
                                  "riville toinen palkkalaji.")
                .arg(l);
    }
    switch (laji.este) {
    case RivinEste::Otsikko:
        return QStringLiteral("Palkkalaji %1 %2 on otsikko, jota ei voi valita riville. Valitse riville toinen "
                              "palkkalaji.")
            .arg(palkkalaji)
            .arg(laji.nimi);
    case RivinEste::VaaraSivu:
        // The page check is done only when the lookup itself found the pay type on the wrong side.
        return sivulleKuulumaton(rivit, laji.tyyppi);
    case RivinEste::Vastapalkkalaji:
        return VastapalkkalajiViesti();
    default:
        return QString();
    }
}

// Returns an empty string when the type belongs on the table's page; otherwise the text tells
// which page it belongs on.
QString TPalkkaKForm::sivulleKuulumaton(const MemDataset &rivit, int tyyppi) const
{
    const int sivu = &rivit == RxMemD_Tulot ? 0 : 1;
    if (!SivulleKuulumaton(sivu, tyyppi))
        return QString();
    if (sivu == 0)
        return QStringLiteral("Tulot sivulle ei saa syöttää kulukorvauksia ja vähennyksiä. Syötä ne vähennykset ja "
                              "kulukorvaukset -sivulle.");
    return QStringLiteral("Vähennykset sivulle ei saa syöttää veronalaisia tuloja. Syötä tulot -sivulle.");
}

void TPalkkaKForm::luoSivut()
{
    PgC_palkka = new QTabWidget(this);
    DBGridEH_T = luoRuudukko(RxMemD_Tulot);
    DBGridEH_T->setObjectName(QStringLiteral("DBGridEH_T"));
    DBGridEH_V = luoRuudukko(RxMD_kulut);
    DBGridEH_V->setObjectName(QStringLiteral("DBGridEH_V"));
    PgC_palkka->addTab(DBGridEH_T, QStringLiteral("Palkat ja muut tulot  "));
    PgC_palkka->addTab(DBGridEH_V, QStringLiteral("Vähennykset ja kulukorvaukset"));
    PgC_palkka->tabBar()->setTabTextColor(0, Qt::darkGreen);
    PgC_palkka->tabBar()->setTabTextColor(1, Qt::red);
    // VaihdaLehti sets m_kirjaus->sivu before it moves the tab, so the signal it causes finds the
    // pages equal and does not call it again.
    connect(PgC_palkka, &QTabWidget::currentChanged, this, [this](int sivu) {
        if (sivu != m_kirjaus->sivu)
            VaihdaLehti(sivu);
    });
}

// The payment kind as the add-pay dialog lists it: its letter code and name;
// the number when the base data lacks it.
QString TPalkkaKForm::suorituslajinNimi() const
{
    // A pay without a payment kind shows nothing.
    const Field &laji = DS_PK().fieldByName(QStringLiteral("PKSuorituslaji"));
    if (laji.isNull())
        return {};
    try {
        Dataset &lajit = *m_dm.Tb_Suorituslajit;
        const QVariant nimi = lajit.lookup(QStringLiteral("Tunnus"), laji.asInteger(), QStringLiteral("SLTunnus;SLNimi"));
        const QVariantList osat = nimi.toList();
        // The lookup gives code and name as a two-item list. A missing row or an empty name falls
        // back to the number's display text.
        if (osat.size() == 2 && !osat.at(1).toString().isEmpty())
            return osat.at(0).toString() + QStringLiteral("   ") + osat.at(1).toString();
    } catch (const std::exception &) {
        // Shown by its number.
    }
    return laji.displayText();
}

void TPalkkaKForm::naytaOtsake()
{
    const Dataset &pk = DS_PK();
    // Nothing is shown while the header table is closed or has no current pay.
    if (!pk.isActive() || pk.isEmpty())
        return;
    for (QLabel *arvo : std::as_const(m_otsakeLuvut))
        arvo->setText(pk.fieldByName(arvo->objectName()).displayText());
    const auto teksti = [this](const char *nimi, const QString &arvo) {
        if (auto *l = findChild<QLabel *>(qs(nimi)))
            l->setText(arvo);
    };
    // The employee name may be absent from the pay table, so it is looked up with findField rather
    // than fieldByName.
    if (const Field *tekija = pk.findField(QStringLiteral("Tyontekija")))
        teksti("Tyontekija", tekija->displayText());
    teksti("Jakso", pk.fieldByName(QStringLiteral("AlkaaPvm")).displayText() + QStringLiteral(" -- ")
                        + pk.fieldByName(QStringLiteral("LoppuuPvm")).displayText());
    teksti("Suorituslaji", suorituslajinNimi());
    teksti("Pvm_kpl", pk.fieldByName(QStringLiteral("Pvm_kpl")).displayText());
    LabelVaihe->setText(TDModVN::VaiheNimi(vaihe()));
    LabelKpVaihe->setText(TDModVN::KpVaiheNimi(pk.fieldByName(QStringLiteral("KPVaihe")).asInteger()));
    const QDate maksupaiva = pk.fieldByName(QStringLiteral("KuittausPvm")).asDate();
    // A refused day typed stays in the box for correction.
    if (!DBDateEdit_maksuPvm->hasFocus() && !OnHylatty(DBDateEdit_maksuPvm) && maksupaiva.isValid())
        DBDateEdit_maksuPvm->setDate(maksupaiva);
    DBCheckBoxEiTyel->setChecked(pk.fieldByName(QStringLiteral("EiTyel")).asInteger() == 1);
    // The note is not overwritten while the user is typing in it.
    if (!Selite->hasFocus())
        Selite->setText(pk.fieldByName(QStringLiteral("Selite")).asString());
    const int piiri = HenkiloPiiri->findData(pk.fieldByName(QStringLiteral("HenkiloPiiri")).value());
    // A group missing from the list gives index −1, which leaves the box with no selection.
    HenkiloPiiri->setCurrentIndex(piiri);
}

void TPalkkaKForm::NaytaTilat()
{
    const Dataset &pk = DS_PK();
    const Field &tel = pk.fieldByName(QStringLiteral("TELTt"));
    // The employer's pension is the sum of TELTt, LELTt and TaELtt.
    const double elake =
        tel.asFloat() + pk.fieldByName(QStringLiteral("LELTt")).asFloat() + pk.fieldByName(QStringLiteral("TaELtt")).asFloat();
    // In the format of the header's other sums, "0,00" included.
    const QString muoto = tel.displayFormat();
    // A format taken from TELTt keeps the line aligned with the other sums; without one,
    // FloatToStrF with precision 10 is used.
    LabelElakeTt->setText(muoto.isEmpty() ? FloatToStrF(elake, 10) : FormatFloat(muoto, elake));
    // Stage below 1 is in progress: the stage shows red and the TyEL box can be changed; otherwise
    // green and fixed.
    const bool kesken = vaihe() < 1;
    LabelVaihe->setStyleSheet(kesken ? QStringLiteral("color: red") : QStringLiteral("color: green"));
    DBCheckBoxEiTyel->setEnabled(kesken);
    LabelKpVaihe->setStyleSheet(pk.fieldByName(QStringLiteral("KPVaihe")).asInteger() == 1
                                    ? QStringLiteral("color: green")
                                    : QStringLiteral("color: red"));
    naytaOtsake();
}

void TPalkkaKForm::sitoutaMuokkaus()
{
    // A value still open in either grid's editor is written before a page change or a save reads
    // the rows.
    for (TKQDBGrid *ruudukko : {DBGridEH_T, DBGridEH_V})
        ruudukko->commitEditor();
}

// The header stays in edit: it is written only together with the rows.
void TPalkkaKForm::VaihdaLehti(int sivu)
{
    try {
        sitoutaMuokkaus();
        // Before the deduction page shows, the counter rows are filled from the income rows and
        // the pay is recalculated.
        if (sivu == 1) {
            m_kirjaus->TaytaVastalajit();
            Ac_LaskeExecute();
        }
        m_kirjaus->sivu = sivu;
        if (PgC_palkka->currentIndex() != sivu)
            PgC_palkka->setCurrentIndex(sivu);
        DBGridEH_T->setEnabled(true);
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("VaihdaLehti / "), e);
    }
}

void TPalkkaKForm::Ac_closeExecute()
{
    // suljeTallentaen sets m_suljettu, so the close that follows does not ask about saving again.
    suljeTallentaen();
    close();
}

// An approved or paid pay is never saved again by closing. The figures the
// calculation writes into the header are saved with the rows or not at all.
void TPalkkaKForm::suljeTallentaen()
{
    sitoutaMuokkaus();
    // The payment-day check is disarmed so that focus leaving the date box during closing does not
    // run it.
    m_maksupaivaViritetty = false;
    m_kirjaus->TalletaSuljettaessa();
    naytaHuomautukset();
    m_suljettu = true;
}

void TPalkkaKForm::closeEvent(QCloseEvent *event)
{
    m_maksupaivaViritetty = false;
    if (!m_suljettu) {
        // A false answer keeps the window open with nothing saved.
        if (!m_viestit->kysyTallennus(windowTitle(), QStringLiteral("Talletetaanko muutokset ?"))) {
            event->ignore();
            return;
        }
        suljeTallentaen();
    }
    TimerMpvm->stop();
    FormStorage(objectName()).savePlacement(*this);
    for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut})
        rivit->emptyTable();
    event->accept();
    // done() ends a modal exec with Accepted, whichever way the form was closed.
    done(QDialog::Accepted);
}

void TPalkkaKForm::keyPressEvent(QKeyEvent *event)
{
    const bool ctrlAlt = (event->modifiers() & Qt::ControlModifier) && (event->modifiers() & Qt::AltModifier);
    // Ctrl+Alt+L runs one calculation with tracing and turns tracing off again.
    if (ctrlAlt && event->key() == Qt::Key_L) {
        LaskennanJaljitys = true;
        Ac_LaskeExecute();
        LaskennanJaljitys = false;
        return;
    }
    // Other Ctrl+Alt keys go to the shared key commands; those they do not handle fall through to
    // F12, Esc and the base form.
    if (ctrlAlt && KasitteleNappainKomento(*event, this))
        return;
    if (event->key() == Qt::Key_F12) {
        AvaaLaskin();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    TCustomKQForm::keyPressEvent(event);
}

// Double-clicking or "+" opens the pay-type picker in the pay-type column and the calculator in
// the quantity and price columns. For an approved pay, or any other column, it returns false so
// the event is handled normally.
bool TPalkkaKForm::solunKomento(TKQDBGrid &ruudukko)
{
    const Field *kentta = ruudukko.selectedField();
    if (vaihe() > 0 || !kentta)
        return false;
    const QString nimi = kentta->name();
    if (nimi.compare(QLatin1String("PrPLNro"), Qt::CaseInsensitive) == 0) {
        PalkkalajinValinta();
        return true;
    }
    if (nimi.compare(QLatin1String("PrMaara"), Qt::CaseInsensitive) == 0
        || nimi.compare(QLatin1String("PrAhinta"), Qt::CaseInsensitive) == 0) {
        AvaaLaskin();
        return true;
    }
    return false;
}

bool TPalkkaKForm::eventFilter(QObject *kohde, QEvent *tapahtuma)
{
    if (tapahtuma->type() == QEvent::MouseButtonDblClick) {
        // The press before it made the cell under the mouse the current one.
        for (TKQDBGrid *ruudukko : {DBGridEH_T, DBGridEH_V}) {
            const auto *hiiri = static_cast<QMouseEvent *>(tapahtuma);
            // Only a left double click on the current cell runs the cell command; otherwise the
            // grid handles the click as usual.
            if (ruudukko && kohde == ruudukko->viewport() && hiiri->button() == Qt::LeftButton
                && ruudukko->indexAt(hiiri->position().toPoint()) == ruudukko->currentIndex())
                return solunKomento(*ruudukko) || TCustomKQForm::eventFilter(kohde, tapahtuma);
        }
    }
    if (tapahtuma->type() != QEvent::KeyPress || (kohde != DBGridEH_T && kohde != DBGridEH_V))
        return TCustomKQForm::eventFilter(kohde, tapahtuma);
    auto *nappain = static_cast<QKeyEvent *>(tapahtuma);
    auto *ruudukko = static_cast<TKQDBGrid *>(kohde);
    // Any key on a grid marks the form as typed into, so later field changes recalculate the row.
    PalkkaLomakeLadattu = true;
    if (nappain->key() == Qt::Key_Return || nappain->key() == Qt::Key_Enter) {
        // Enter in a cell's editor writes the cell before the next one is
        // taken; a refused text stays in its cell.
        if (!ruudukko->commitEditor())
            return true;
        const QModelIndex nyt = ruudukko->currentIndex();
        const int sarakkeita = ruudukko->model()->columnCount();
        const int riveja = ruudukko->model()->rowCount();
        // Enter moves one column right, wraps to the first column of the next row, and stays put
        // at the last cell.
        if (nyt.column() + 1 < sarakkeita)
            ruudukko->setCurrentIndex(nyt.siblingAtColumn(nyt.column() + 1));
        else if (nyt.row() + 1 < riveja)
            ruudukko->setCurrentIndex(ruudukko->model()->index(nyt.row() + 1, 0));
        return true;
    }
    // "+" runs the cell command only for a pay in progress and is consumed even when the column
    // has no command.
    if (nappain->text() == QLatin1String("+") && vaihe() == 0) {
        solunKomento(*ruudukko);
        return true;
    }
    return TCustomKQForm::eventFilter(kohde, tapahtuma);
}
