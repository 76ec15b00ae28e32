/*
 * A dialog for picking an account from the chart table TiliK, with each account's VAT percent
 * looked up from the ALV table. Each limit (favourites, headings, income or expense side, balance
 * accounts, production line) is kept as its own SQL part, and suodataUudelleen() joins them into
 * one filter while keeping the current account. Avaa() must run before the dialog is shown: it
 * moves both tables to the next fiscal year's database when needed, opens them and sets the first
 * limits. Keys typed in the grid go through eventFilter() to a typed search in m_haku, to the
 * description find dialog, or to accept(). m_omaSiirto marks the dialog's own row moves so that
 * they do not end the typed search.
 */
#include "filings/bookkeeping/tilinhaku.h"

#include "data/dmodvn.h"
#include "data/kirjanpitotili.h"
#include "data/kayttajaviestit.h"
#include "data/tilikausi.h"
#include "framework/controls/radiogrp.h"
#include "framework/grid/columnwidths.h"
#include "framework/grid/griddelegate.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/perus/etsidialogi.h"
#include "payroll/yhteiset/searchfield.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>

namespace {

// The production lines and their codes in the chart (field TS).
const QStringList Tuotantosuunnat = {QStringLiteral("Kaikki"), QStringLiteral("Maatalous"), QStringLiteral("Metsätalous"),
                                     QStringLiteral("Muu yritystoiminta"), QStringLiteral("Yksityistalous")};
// Indexed by the position in Tuotantosuunnat; "Kaikki" has no codes, so it sets no filter.
const QList<QList<int>> TuotantosuuntienKoodit = {
    {}, {1, 2, 3, 4, 5, 6, 7, 65, 66, 67, 68, 69, 70, 71}, {8, 72}, {16, 80}, {32, 96}};

// The filter that leaves the headings out (OnOtsikkorivi):
const QString OtsikotPois =
    QStringLiteral("((TiliNro<>'') and ((RiviLaji IS NULL) or (RiviLaji<>%1)))").arg(OtsikonRiviLaji);

// ORs one TS test per code, e.g. {8, 72} gives "((TS=8) or (TS=72))"; an empty list gives an empty
// text, which suodataUudelleen() leaves out.
QString koodiehto(const QList<int> &koodit)
{
    QStringList osat;
    for (int koodi : koodit)
        osat << QStringLiteral("(TS=%1)").arg(koodi);
    return osat.isEmpty() ? QString() : u'(' + osat.join(QStringLiteral(" or ")) + u')';
}

// The rows in the colours of their kind and side; the selected row as the
// style draws a selection.
class TilinVarit : public TKQGridDelegate {
public:
    TilinVarit(TKQDBGrid *grid, const TTilinHakuF *haku)
        : TKQGridDelegate(grid)
        , m_haku(haku)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKQGridDelegate::initStyleOption(option, index);
        // A selected row keeps the style's selection colours, so the highlight stays readable.
        if (option->state & QStyle::State_Selected)
            return;
        // An invalid colour (closed table, row out of range, unknown row kind) leaves the
        // delegate's default text colour.
        const QColor vari = m_haku->RivinVari(index.row());
        if (vari.isValid())
            option->palette.setColor(QPalette::Text, vari);
    }

private:
    const TTilinHakuF *m_haku;
};

} // namespace

TTilinHakuF::TTilinHakuF(QWidget *owner, KayttajaViestit *viestit)
    : TKQDialog(owner)
    , m_viestit(viestit ? *viestit : OletusViestit())
{
    setObjectName(QStringLiteral("TilinHakuF"));
    resize(720, 560);
    QTilit = new Table(this);
    QTilit->setObjectName(QStringLiteral("QTilit"));
    QTilit->setDatabase(DModVN->DatabaseVN);
    QTilit->setTableName(QStringLiteral("TiliK"));
    // Without a row field the chart is ordered by the index TiliNrot, otherwise by the field Rivi.
    if (TilikarttaIlmanRivia)
        QTilit->setIndexName(QStringLiteral("TiliNrot"));
    else
        QTilit->setIndexFieldNames(QStringLiteral("Rivi"));
    QALV = new Table(this);
    QALV->setObjectName(QStringLiteral("QALV"));
    QALV->setDatabase(DModVN->DatabaseVN);
    QALV->setTableName(QStringLiteral("ALV"));
    // Adds the looked-up field ALVPro, shown as "Alv %", which is reached through the chart's ALVP
    // and the ALV table's fields N and ALVPro.
    QTilit->addLookupField(QStringLiteral("ALVPro"), FieldType::Number, 0,
                           LookupDef {QStringLiteral("ALVP"), QALV, QStringLiteral("N"), QStringLiteral("ALVPro")})
        .setDisplayLabel(QStringLiteral("Alv %"));

    auto *sivu = new QVBoxLayout(mainArea());
    auto *rajaukset = new QWidget(mainArea());
    auto *rivi = new QHBoxLayout(rajaukset);
    RadioGroup1 = new TRadioGRP(rajaukset);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setItems({QStringLiteral("Suosikit"), QStringLiteral("Kaikki")});
    RadioGroup2 = new TRadioGRP(rajaukset);
    RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
    RadioGroup2->setItems({QStringLiteral("Tu+Me"), QStringLiteral("Tulot"), QStringLiteral("Menot")});
    TasetilitCB = new QCheckBox(QStringLiteral("Tasetilit mukana"), rajaukset);
    TasetilitCB->setObjectName(QStringLiteral("TasetilitCB"));
    TasetilitCB->setChecked(true);
    // Alt+O is the box's own key, and a hidden box does not answer it.
    OtsikkoCB = new QCheckBox(QStringLiteral("&Otsikot"), rajaukset);
    OtsikkoCB->setObjectName(QStringLiteral("OtsikkoCB"));
    OtsikkoCB->setChecked(true);
    TuotantosuuntaRG = new TRadioGRP(rajaukset);
    TuotantosuuntaRG->setObjectName(QStringLiteral("TuotantosuuntaRG"));
    TuotantosuuntaRG->setTitle(QStringLiteral("Tuotantosuunta"));
    TuotantosuuntaRG->setItems(Tuotantosuunnat);
    TuotantosuuntaRG->setItemIndex(0);
    KokoTKCB = new QCheckBox(QStringLiteral("Koko tilikartta"), rajaukset);
    KokoTKCB->setObjectName(QStringLiteral("KokoTKCB"));
    KokoTKCB->hide();
    btnEtsi = new QPushButton(QStringLiteral("Etsi"), rajaukset);
    btnEtsi->setObjectName(QStringLiteral("btnEtsi"));
    // Keeps the button from becoming the default, so Enter in the grid reaches Nappain() and
    // accepts instead of opening the find dialog.
    btnEtsi->setAutoDefault(false);
    auto *valinnat = new QVBoxLayout;
    valinnat->addWidget(TasetilitCB);
    valinnat->addWidget(OtsikkoCB);
    valinnat->addWidget(KokoTKCB);
    valinnat->addWidget(btnEtsi);
    rivi->addWidget(RadioGroup1);
    rivi->addWidget(RadioGroup2);
    rivi->addLayout(valinnat);
    rivi->addWidget(TuotantosuuntaRG);
    sivu->addWidget(rajaukset);

    hakuTeksti = new QLabel(mainArea());
    hakuTeksti->setObjectName(QStringLiteral("hakuTeksti"));
    hakuTeksti->setStyleSheet(QStringLiteral("background: yellow"));
    // The typed search shows its text in the yellow label.
    m_haku.setNaytot({hakuTeksti});
    // An account by the start of its number, else of its description.
    m_haku.setHakija([this](const QString &haku) {
        return paikanna(QStringLiteral("TiliNro"), haku) || paikanna(QStringLiteral("Selite"), haku);
    });
    DBGrid1 = new TKQDBGrid(mainArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setItemDelegate(new TilinVarit(DBGrid1, this));
    // The grid's keys go first to eventFilter(), which handles find, F3, Escape and the typed
    // search.
    DBGrid1->installEventFilter(this);
    // The row numbers are whole however many rows the chart has.
    DBGrid1->verticalHeader()->setMinimumWidth(0);
    DBGrid1->verticalHeader()->setMaximumWidth(QWIDGETSIZE_MAX);
    OhjeetMemo = new QPlainTextEdit(mainArea());
    OhjeetMemo->setObjectName(QStringLiteral("OhjeetMemo"));
    OhjeetMemo->setReadOnly(true);
    OhjeetMemo->setMaximumHeight(90);
    Label2 = new QLabel(mainArea());
    Label2->setObjectName(QStringLiteral("Label2"));
    for (QWidget *w : {static_cast<QWidget *>(hakuTeksti), static_cast<QWidget *>(DBGrid1),
                       static_cast<QWidget *>(OhjeetMemo), static_cast<QWidget *>(Label2)})
        sivu->addWidget(w);

    // Each action belongs to the dialog and is added to it, so its shortcut works anywhere in the
    // dialog.
    auto toiminto = [this](const QString &nimi, const QString &teksti, const QKeySequence &pikanappain) {
        auto *a = new QAction(teksti, this);
        a->setObjectName(nimi);
        a->setShortcut(pikanappain);
        addAction(a);
        return a;
    };
    Nakyvat = toiminto(QStringLiteral("Nakyvat"), QStringLiteral("Naytä suosikit"), QKeySequence(Qt::CTRL | Qt::Key_S));
    Kaikki = toiminto(QStringLiteral("Kaikki"), QStringLiteral("Näytä kaikki"), QKeySequence(Qt::CTRL | Qt::Key_K));
    // The actions answer Alt+N and Alt+A as well as their menu items' keys.
    Nakyvat->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_S)});
    Kaikki->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_A), QKeySequence(Qt::CTRL | Qt::Key_K)});
    Etsi = toiminto(QStringLiteral("Etsi"), QStringLiteral("Etsi"), QKeySequence(Qt::ALT | Qt::Key_E));
    Kokokartta = toiminto(QStringLiteral("Kokokartta"), QStringLiteral("Koko tilikartta"), QKeySequence(Qt::ALT | Qt::Key_K));
    Valitse = toiminto(QStringLiteral("Valitse"), QStringLiteral("Valitse"), QKeySequence(Qt::ALT | Qt::Key_V));
    Suosikki = toiminto(QStringLiteral("Suosikki"), QStringLiteral("Lisää/poista suosikki"), QKeySequence(Qt::Key_F7));
    Naytaohjeet = toiminto(QStringLiteral("Naytaohjeet"), QStringLiteral("Naytä ohjeet"), QKeySequence(Qt::CTRL | Qt::Key_O));
    // The two list actions are kept opposite to each other by NaytaSuosikit(); the instructions
    // action toggles the memo.
    for (QAction *a : {Nakyvat, Kaikki, Naytaohjeet})
        a->setCheckable(true);
    Naytaohjeet->setChecked(true);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addActions({Nakyvat, Kaikki, Suosikki, Naytaohjeet});

    connect(Nakyvat, &QAction::triggered, this, [this] { NaytaSuosikit(true); });
    connect(Kaikki, &QAction::triggered, this, [this] { NaytaSuosikit(false); });
    // Position 0 of the first group is "Suosikit".
    connect(RadioGroup1, &TRadioGRP::clicked, this, [this] { NaytaSuosikit(RadioGroup1->itemIndex() == 0); });
    connect(RadioGroup2, &TRadioGRP::clicked, this, &TTilinHakuF::TuloMenoValittu);
    connect(TasetilitCB, &QCheckBox::clicked, this, &TTilinHakuF::TaseJaOtsikotValittu);
    connect(OtsikkoCB, &QCheckBox::clicked, this, &TTilinHakuF::TaseJaOtsikotValittu);
    connect(TuotantosuuntaRG, &TRadioGRP::clicked, this, &TTilinHakuF::TuotantosuuntaValittu);
    connect(Valitse, &QAction::triggered, this, &QDialog::accept);
    connect(Suosikki, &QAction::triggered, this, &TTilinHakuF::VaihdaSuosikki);
    connect(Etsi, &QAction::triggered, this, &TTilinHakuF::EtsiIkkuna);
    connect(btnEtsi, &QPushButton::clicked, this, &TTilinHakuF::EtsiIkkuna);
    // The box is hidden, so Alt+K does not toggle it: each press shows the whole chart.
    connect(Kokokartta, &QAction::triggered, this, [this] {
        KokoTKCB->setChecked(true);
        KokokarttaValittu();
    });
    connect(KokoTKCB, &QCheckBox::clicked, this, &TTilinHakuF::KokokarttaValittu);
    connect(Naytaohjeet, &QAction::toggled, OhjeetMemo, &QWidget::setVisible);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    // A click on a column title sorts through Lajittele(), which only answers for the number and
    // description columns.
    connect(DBGrid1, &TKQDBGrid::titleClicked, this, &TTilinHakuF::Lajittele);
    connect(QTilit, &Dataset::currentChanged, this, [this] {
        // A row chosen by a click ends the typed search.
        if (!m_omaSiirto && !m_haku.hakee())
            m_haku.tyhjenna();
        // The instructions memo follows the current account.
        paivitaOhjeet();
    });
}

// The chart goes with the dialog's children, after the typed search it tells
// of its moves: it lets go of the dialog first.
TTilinHakuF::~TTilinHakuF()
{
    QTilit->disconnect(this);
}

void TTilinHakuF::Avaa(const QString &tili)
{
    // The flag stays set while the tables open and the list is filtered, so those moves do not
    // clear the typed search; it is restored on return and when an exception is thrown.
    const QScopedValueRollback oma(m_omaSiirto, true);
    // Runs before the tables open, so they open on the next fiscal year's database when its
    // bookkeeping is kept there.
    avaaKirjanpito();
    m_otsikot.clear();
    m_tuloMeno.clear();
    m_tase.clear();
    m_haku.tyhjenna();
    QALV->open();
    QTilit->open();
    const QStringList sarakkeet{QStringLiteral("TiliNro"), QStringLiteral("Selite"), QStringLiteral("Kaytossa"),
                                QStringLiteral("D_k"),     QStringLiteral("TaseL"),  QStringLiteral("ALVP"),
                                QStringLiteral("ALVPro")};
    // Only these columns show, with names compared without regard to case.
    for (const auto &kentta : QTilit->fields())
        kentta->setVisible(sarakkeet.contains(kentta->name(), Qt::CaseInsensitive));
    DBGrid1->setDataset(QTilit);
    FitColumnsToFields(*DBGrid1);
    RadioGroup2->setItemIndex(0);
    // The list starts on the favourites with both sides; each call filters again.
    NaytaSuosikit(true);
    TuloMenoValittu();
    // Goes to the given account; when it is empty or not in the list, the first row is taken
    // (record numbers start at 1).
    if (!paikanna(QStringLiteral("TiliNro"), tili) && !QTilit->isEmpty())
        QTilit->setRecNo(1);
    paivitaOhjeet();
}

void TTilinHakuF::avaaKirjanpito()
{
    // Opens the next fiscal year's database once, only while STVKirjaus() holds; later calls to
    // Avaa() reuse it.
    if (!STVKirjaus() || m_seuraavaTilikausi)
        return;
    // The dialog owns the database; when opening fails it is deleted and the error is raised
    // again, so the tables stay on the company database.
    auto *kanta = new Database({}, this);
    try {
        kanta->open(SeuraavanTilikaudenKansio());
    } catch (...) {
        delete kanta;
        throw;
    }
    m_seuraavaTilikausi = kanta;
    QTilit->setDatabase(kanta);
    QALV->setDatabase(kanta);
}

QString TTilinHakuF::ValittuTili() const
{
    // An empty text when the chart is closed or the filtered list has no row.
    return QTilit->isActive() && !QTilit->isEmpty() ? QTilit->fieldByName(QStringLiteral("TiliNro")).asString() : QString();
}

bool TTilinHakuF::OtsikkoValittuna() const
{
    if (!QTilit->isActive() || QTilit->isEmpty())
        return false;
    // Whether a row is a heading is decided from its account number together with its RiviLaji.
    return OnOtsikkorivi(ValittuTili(), QTilit->fieldByName(QStringLiteral("RiviLaji")).value());
}

void TTilinHakuF::accept()
{
    // A typed search that the helper does not accept is refused with its reason, which may name
    // the account that the limits hide, and focus goes back to the grid.
    if (!m_haku.hyvaksyy()) {
        m_viestit.varoitus(m_haku.syy(QStringLiteral("tili"), piilossaOleva()));
        DBGrid1->setFocus();
        return;
    }
    // A heading row can never be returned as the chosen account.
    if (OtsikkoValittuna()) {
        m_viestit.varoitus(QStringLiteral("Otsikkoriviä ei voi valita tiliksi. Valitse tili otsikon alta."));
        DBGrid1->setFocus();
        return;
    }
    TKQDialog::accept();
}

// The account of the typed number which the list's limits leave out, as
// "Tili 1910 Pankkitili"; empty when the chart has none of that number.
QString TTilinHakuF::piilossaOleva() const
{
    try {
        Query tili;
        // The query runs on the chart's own database, so the next fiscal year's chart is searched
        // when it is open; a database error reads as not found.
        tili.setDatabase(&QTilit->database());
        tili.setSql(QStringLiteral("SELECT TiliNro, Selite FROM TiliK WHERE TiliNro = :Nro"));
        tili.setParam(QStringLiteral("Nro"), m_haku.teksti());
        tili.open();
        if (!tili.isEmpty())
            return QStringLiteral("Tili %1 %2").arg(tili.fieldByName(QStringLiteral("TiliNro")).asString(),
                                                    tili.fieldByName(QStringLiteral("Selite")).asString());
    } catch (const std::exception &) {
        // Told as not found.
    }
    return {};
}

bool TTilinHakuF::paikanna(const QString &kentta, const QString &alku)
{
    if (alku.isEmpty())
        return false;
    // HakuRivi() gives a row from 0, or a negative number when nothing matches; the dataset counts
    // from 1, so row 0 becomes record 1.
    const int rivi = HakuRivi(*QTilit, kentta, alku);
    if (rivi < 0)
        return false;
    QTilit->setRecNo(rivi + 1);
    return true;
}

void TTilinHakuF::suodataUudelleen()
{
    const QScopedValueRollback oma(m_omaSiirto, true);
    const QString muistettu = ValittuTili();
    QStringList osat;
    // The parts are ANDed and empty parts skipped, e.g. favourites with "Tulot" gives
    // "(Kaytossa='K') and ((D_k='K') or (D_k=''))"; with no parts the filter is turned off.
    for (const QString &osa : {m_suosikit, m_otsikot, m_tuloMeno, m_tase, m_tuotantosuunta}) {
        if (!osa.isEmpty())
            osat << osa;
    }
    QTilit->setFilter(osat.join(QStringLiteral(" and ")));
    QTilit->setFiltered(!osat.isEmpty());
    // The account chosen before is looked for again; when the new limits leave it out, the row is
    // wherever the table puts it.
    paikanna(QStringLiteral("TiliNro"), muistettu);
    // A search typed before the limits changed is looked for in the new list.
    m_haku.haeUudelleen();
    // Shows how many rows the filtered list has.
    Label2->setText(QString::number(QTilit->recordCount()));
    DBGrid1->setFocus();
}

void TTilinHakuF::paivitaOtsikko()
{
    // The title names the production line when one is chosen, then which list is shown.
    setWindowTitle(QStringLiteral("Tilin valinta ") + m_otsikonLiite
                   + (m_suosikit.isEmpty() ? QStringLiteral(" [ Kaikki tilit ] ") : QStringLiteral(" [ Suosikit ] ")));
}

void TTilinHakuF::paivitaOhjeet()
{
    // The Ohjeet field may be missing from the chart; the memo is then left empty.
    const Field *ohjeet = QTilit->isActive() && !QTilit->isEmpty() ? QTilit->findField(QStringLiteral("Ohjeet")) : nullptr;
    OhjeetMemo->setPlainText(ohjeet ? ohjeet->asString() : QString());
}

void TTilinHakuF::NaytaSuosikit(bool suosikit)
{
    // Favourites are the accounts whose Kaytossa is 'K'.
    m_suosikit = suosikit ? QStringLiteral("(Kaytossa='K')") : QString();
    Nakyvat->setChecked(suosikit);
    Kaikki->setChecked(!suosikit);
    // A favourite can be toggled only while all accounts are shown; VaihdaSuosikki() checks this
    // too.
    Suosikki->setEnabled(!suosikit);
    suodataUudelleen();
    paivitaOtsikko();
    // The radio group is set as well, since an action or another method may have called this.
    RadioGroup1->setItemIndex(suosikit ? 0 : 1);
}

void TTilinHakuF::TuloMenoValittu()
{
    // Position 0 takes both sides, 1 ("Tulot") side K and 2 ("Menot") side D; accounts with no
    // side stay in every list, and a position out of range falls back to both.
    static const QStringList ehdot = {QStringLiteral("((D_k='D') or (D_k='K') or (D_k=''))"),
                                      QStringLiteral("((D_k='K') or (D_k=''))"), QStringLiteral("((D_k='D') or (D_k=''))")};
    m_tuloMeno = ehdot.value(RadioGroup2->itemIndex(), ehdot.first());
    suodataUudelleen();
}

void TTilinHakuF::TaseJaOtsikotValittu()
{
    // Without balance accounts, only TaseL 3, 9 or empty stays in the list.
    m_tase = TasetilitCB->isChecked() ? QString() : QStringLiteral("((TaseL='3') or (TaseL='9') or (TaseL=''))");
    m_otsikot = OtsikkoCB->isChecked() ? QString() : OtsikotPois;
    suodataUudelleen();
}

void TTilinHakuF::TuotantosuuntaValittu()
{
    // A position out of range gives no codes, so it filters nothing, like "Kaikki".
    const int kohta = TuotantosuuntaRG->itemIndex();
    m_tuotantosuunta = koodiehto(TuotantosuuntienKoodit.value(kohta));
    const bool kaikki = m_tuotantosuunta.isEmpty();
    // While a production line is chosen, the headings box is hidden and headings are filtered out;
    // "Kaikki" shows the box again, checked.
    OtsikkoCB->setVisible(kaikki);
    OtsikkoCB->setChecked(kaikki);
    m_otsikot = kaikki ? QString() : OtsikotPois;
    m_otsikonLiite = kaikki ? QString() : Tuotantosuunnat.value(kohta);
    suodataUudelleen();
    // When the line leaves no account in the list, all accounts are shown; otherwise the current
    // favourites choice is applied again, which also refreshes the title.
    if (QTilit->isEmpty())
        NaytaSuosikit(false);
    else
        NaytaSuosikit(!m_suosikit.isEmpty());
}

void TTilinHakuF::Lajittele(int sarake)
{
    const Field *kentta = DBGrid1->fieldOf(sarake);
    if (!kentta)
        return;
    // Only the number and description columns sort; a click on any other column does nothing.
    const bool tili = kentta->name().compare(QStringLiteral("TiliNro"), Qt::CaseInsensitive) == 0;
    if (!tili && kentta->name().compare(QStringLiteral("Selite"), Qt::CaseInsensitive) != 0)
        return;
    // A second click on the same column turns the order around, and a new column starts ascending:
    // number, number again gives TiliNrot, then TiliNroDesc.
    m_laskeva = m_lajittelu == sarake && !m_laskeva;
    m_lajittelu = sarake;
    const QScopedValueRollback oma(m_omaSiirto, true);
    const QString muistettu = ValittuTili();
    static const QString indeksit[2][2] = {{QStringLiteral("SeliteAsc"), QStringLiteral("SeliteDesc")},
                                           {QStringLiteral("TiliNrot"), QStringLiteral("TiliNroDesc")}};
    // The first index is whether the column is the number, the second whether the order is
    // descending.
    QTilit->setIndexName(indeksit[tili][m_laskeva]);
    paikanna(QStringLiteral("TiliNro"), muistettu);
}

void TTilinHakuF::VaihdaSuosikki()
{
    if (!Suosikki->isEnabled() || QTilit->isEmpty())
        return;
    Field &kaytossa = QTilit->fieldByName(QStringLiteral("Kaytossa"));
    // 'K' becomes 'E' and any other value becomes 'K'; the change is posted to the chart at once.
    const QString uusi = kaytossa.asString() == QLatin1String("K") ? QStringLiteral("E") : QStringLiteral("K");
    QTilit->edit();
    kaytossa.setAsString(uusi);
    QTilit->post();
}

void TTilinHakuF::EtsiIkkuna()
{
    m_haku.tyhjenna();
    // The find dialog is made once, owned by this dialog, and reused afterwards.
    if (!EtsiDialogi) {
        EtsiDialogi = new TEtsiDialogi(this);
        EtsiDialogi->setObjectName(QStringLiteral("EtsiDialogi"));
        EtsiDialogi->onEtsi = [this](const QString &teksti, bool alas) { Find(teksti, alas); };
        // Closed, the dialog opens again at the grid's corner.
        connect(EtsiDialogi, &QDialog::finished, this, [this] { DBGrid1->setFocus(); });
    }
    EtsiDialogi->Alas->setChecked(true);
    // Each opening puts the find dialog at the grid's top left corner on the screen, searching
    // downwards.
    EtsiDialogi->move(DBGrid1->mapToGlobal(QPoint(0, 0)));
    EtsiDialogi->show();
    EtsiDialogi->raise();
    EtsiDialogi->activateWindow();
    EtsiDialogi->Teksti->setFocus();
}

void TTilinHakuF::Find(const QString &teksti, bool alas)
{
    // The text is kept even when empty, so F3 can reopen the dialog.
    m_etsitty = teksti;
    if (teksti.isEmpty() || !QTilit->isActive())
        return;
    TFindOptions valinnat;
    valinnat.frDown = alas;
    // Searches the descriptions from the current row in the chosen direction and warns when
    // nothing is found.
    if (!SearchField(*QTilit, QStringLiteral("Selite"), teksti, valinnat))
        m_viestit.varoitus(QStringLiteral("Ei löydy \"") + teksti + QStringLiteral("\"."));
}

void TTilinHakuF::EtsiUudelleen()
{
    m_haku.tyhjenna();
    // Without an earlier search F3 opens the dialog; otherwise it repeats the search in the
    // dialog's direction, downwards when the dialog was never made.
    if (m_etsitty.isEmpty())
        EtsiIkkuna();
    else
        Find(m_etsitty, !EtsiDialogi || EtsiDialogi->alas());
}

void TTilinHakuF::KokokarttaValittu()
{
    // Only checking the box acts; there is no step back from the whole chart here.
    if (!KokoTKCB->isChecked())
        return;
    m_tuotantosuunta.clear();
    m_otsikonLiite.clear();
    TuotantosuuntaRG->setItemIndex(0);
    KokoTKCB->hide();
    // The whole chart has its headings again, as with the line "Kaikki".
    OtsikkoCB->setVisible(true);
    OtsikkoCB->setChecked(true);
    m_otsikot.clear();
    suodataUudelleen();
    paivitaOtsikko();
}

QColor TTilinHakuF::RivinVari(int rivi) const
{
    // A closed table or a row outside the list gets no colour.
    if (!QTilit->isActive() || rivi < 0 || rivi >= QTilit->recordCount())
        return {};
    const auto arvo = [this, rivi](const char *kentta) {
        const Field *f = QTilit->findField(QLatin1String(kentta));
        return f ? QTilit->valueAt(rivi, f->index()) : QVariant();
    };
    // Non-favourites are grey; debit-side accounts are red and credit-side ones dark blue, with
    // darker red and green for TS 8 and 72 (the codes of "Metsätalous"); accounts with no side are
    // coloured by their RiviLaji.
    if (arvo("Kaytossa").toString() != QLatin1String("K"))
        return Qt::gray;
    const QString puoli = arvo("D_k").toString();
    const int ts = arvo("TS").toInt();
    const bool metsa = ts == 8 || ts == 72;
    if (puoli == QLatin1String("D"))
        return metsa ? QColor(128, 0, 0) : QColor(Qt::red);
    if (puoli == QLatin1String("K"))
        return metsa ? QColor(0, 128, 0) : QColor(0, 0, 128);
    switch (arvo("RiviLaji").toInt()) {
    case 0:
        return QColor(Qt::magenta);
    case 1:
        return QColor(Qt::black);
    case 2:
        return QColor(Qt::blue);
    default:
        return {};
    }
}

bool TTilinHakuF::Nappain(int nappain, const QString &teksti)
{
    // A single typed character goes to the search first and is used up when the search takes it;
    // Backspace removes from the search and Enter accepts.
    if (m_haku.lisaa(teksti.size() == 1 ? teksti.at(0) : QChar()))
        return true;
    if (nappain == Qt::Key_Backspace) {
        m_haku.poista();
        return true;
    }
    if (nappain == Qt::Key_Return || nappain == Qt::Key_Enter) {
        accept();
        return true;
    }
    // Keys that end a typed search clear it and still go on to the grid.
    if (Kirjoitushaku::paattaa(nappain))
        m_haku.tyhjenna();
    return false;
}

bool TTilinHakuF::eventFilter(QObject *watched, QEvent *event)
{
    // Escape reaches the grid, and not the dialog's cancel, while the find
    // dialog is open.
    if (watched == DBGrid1 && event->type() == QEvent::ShortcutOverride && EtsiDialogi && EtsiDialogi->isVisible()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Taking the override makes Escape come to the grid as a key press, where it closes the
        // find dialog instead of cancelling the picker.
        event->accept();
        return true;
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *nappain = static_cast<QKeyEvent *>(event);
        // Ctrl+F opens the find dialog and F3 repeats the last search, both only while the grid
        // has focus.
        if (nappain->key() == Qt::Key_F && nappain->modifiers() == Qt::ControlModifier) {
            EtsiIkkuna();
            return true;
        }
        if (nappain->key() == Qt::Key_F3 && nappain->modifiers() == Qt::NoModifier) {
            EtsiUudelleen();
            return true;
        }
        // Escape closes the find dialog first, the picker only after it.
        if (nappain->key() == Qt::Key_Escape && EtsiDialogi && EtsiDialogi->isVisible()) {
            EtsiDialogi->reject();
            return true;
        }
        // Ctrl and Alt combinations go to the dialog and its shortcuts, never to the typed search.
        if (nappain->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return TKQDialog::eventFilter(watched, event);
        if (Nappain(nappain->key(), nappain->text()))
            return true;
    }
    return TKQDialog::eventFilter(watched, event);
}
