/*
 * Shows the diary's price table in a grid and edits its rows in a dialog. The grid is a query
 * joining each price row to the names of its event type, work site and worker, opened either on
 * the newest row of each type, site and worker or on every row. Rows are found by the four values
 * named in NelikenttaAvain, read in that order by avainArvot. The window places the price table on
 * the grid row's values before editing. The dialog gets the grid query as dsSelaus in formCreate
 * and moves the re-read grid onto the edited row's values; it refills its three lists each time it
 * is shown.
 */
#include "diary/hinnasto.h"

#include "data/dmodvn.h"
#include "data/tyontekijarajaus.h"
#include "data/vnquery.h"
#include "diary/tlajit.h"
#include "diary/tyokohteet.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/perus/dbkentat.h"
#include "platform/clock/clock.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QActionGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

// Field names joined by ";" in the form locate takes them; avainArvot gives the values in the same
// order, e.g. a row with TLaji 3, Tyokohde 7 and TekijaNro 0 yields 3, 7, 0 and its date.
const QString TFormPaivakirjaHinnasto::NelikenttaAvain = QStringLiteral("TLaji;Tyokohde;TekijaNro;Pvm");

namespace {

// Each dataset passed here carries all four fields; the grid query selects the three ids and hides
// them.
QVariantList avainArvot(const Dataset &aineisto)
{
    QVariantList arvot;
    for (const QString &kentta : TFormPaivakirjaHinnasto::NelikenttaAvain.split(u';'))
        arvot << aineisto.fieldByName(kentta).value();
    return arvot;
}

} // namespace

TFormPaivakirjaHinnastoEdit::TFormPaivakirjaHinnastoEdit(QWidget *owner)
    : TFormPaivakirjaEditPohja(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaHinnastoEdit"));
    AvainKentta = QStringLiteral("Tunnus");
    // Set before the controls below bind to it through setDataset and sido.
    dsEdit = DModVN->Tb_PK_Hinnasto;
    auto *lomake = new QFormLayout(PanelData);
    DBDateEditPvm = new TDBPvmEdit(PanelData);
    DBDateEditPvm->setObjectName(QStringLiteral("DBDateEditPvm"));
    DBDateEditPvm->setDataset(dsEdit);
    DBDateEditPvm->setDataField(QStringLiteral("Pvm"));
    lomake->addRow(QStringLiteral("Päivämäärä"), DBDateEditPvm);
    // Each list is bound to a field of the price table; its items are added later, in taytaListat.
    const auto lista = [&](const char *nimi, const QString &kentta) {
        auto *c = new TDBComboBox(PanelData);
        c->setObjectName(QString::fromLatin1(nimi));
        c->sido(dsEdit, kentta);
        c->setMinimumContentsLength(30);
        return c;
    };
    // The buttons take no focus, so the cursor steps from field to field past them.
    const auto nappi = [&](const char *nimi, const QString &vihje) {
        auto *b = new QToolButton(PanelData);
        b->setObjectName(QString::fromLatin1(nimi));
        b->setText(QStringLiteral("..."));
        b->setToolTip(vihje);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // The field stretches and the optional button keeps its size at the right.
    const auto rivi = [&](const QString &otsikko, QWidget *kentta, QWidget *painike) {
        auto *r = new QHBoxLayout;
        r->addWidget(kentta, 1);
        if (painike)
            r->addWidget(painike);
        lomake->addRow(otsikko, r);
    };
    ComboTLaji = lista("ComboTLaji", QStringLiteral("TLaji"));
    SpeedButtonTLajit = nappi("SpeedButtonTLajit", QStringLiteral("Tapahtumalajit"));
    rivi(QStringLiteral("Tapahtumalaji"), ComboTLaji, SpeedButtonTLajit);
    ComboTyokohde = lista("ComboTyokohde", QStringLiteral("Tyokohde"));
    SpeedButtonTyokohteet = nappi("SpeedButtonTyokohteet", QStringLiteral("Työkohteet"));
    rivi(QStringLiteral("Työkohde"), ComboTyokohde, SpeedButtonTyokohteet);
    ComboTyontekija = lista("ComboTyontekija", QStringLiteral("TekijaNro"));
    rivi(QStringLiteral("Työntekijä"), ComboTyontekija, nullptr);
    DBEditHinta = new TDBEdit(PanelData);
    DBEditHinta->setObjectName(QStringLiteral("DBEditHinta"));
    DBEditHinta->sido(dsEdit, QStringLiteral("Hinta"));
    lomake->addRow(QStringLiteral("Hinta"), DBEditHinta);
    // The lists are filled again once the event type window closes, so a type added there can be
    // chosen at once.
    connect(SpeedButtonTLajit, &QToolButton::clicked, this, [this] {
        CreateAndShowModal<TFormPaivakirjaTLajit>();
        taytaListat();
    });
    connect(SpeedButtonTyokohteet, &QToolButton::clicked, this, [this] {
        CreateAndShowModal<TFormPaivakirjaTyokohteet>();
        taytaListat();
    });
    setProperty("helpContext", 10240);
    resize(560, 240);
}

void TFormPaivakirjaHinnastoEdit::taytaListat()
{
    // Each list is emptied and refilled from its query: KyselynKohdat gives pairs of the text and
    // value columns, and the list is then set to the value the edited row holds, so a refill keeps
    // the row's choice showing.
    const auto tayta = [this](TDBComboBox *c, const QString &lause, const QString &teksti, const QString &arvo,
                              const QString &kentta) {
        c->clear();
        TVNQuery q;
        q.setSql(lause);
        // Today's date is bound only when the text names :Tanaan, which the condition from
        // RajausEhto may do.
        if (lause.contains(QLatin1String(":Tanaan")))
            q.setParam(QStringLiteral("Tanaan"), Clock::today());
        for (const auto &kohta : KyselynKohdat(q, teksti, arvo))
            c->lisaa(kohta.first, kohta.second);
        c->setValue(dsEdit->fieldByName(kentta).asString());
    };
    tayta(ComboTLaji, QStringLiteral("SELECT Tunnus, Nimi FROM VN_PK_TLajit ORDER BY Nimi COLLATE FINNISH"),
          QStringLiteral("Nimi"), QStringLiteral("Tunnus"), QStringLiteral("TLaji"));
    tayta(ComboTyokohde, QStringLiteral("SELECT Tunnus, Nimi FROM VN_PK_Tyokohteet ORDER BY Nimi COLLATE FINNISH"),
          QStringLiteral("Nimi"), QStringLiteral("Tunnus"), QStringLiteral("Tyokohde"));
    // Any worker, then the employees still employed today.
    tayta(ComboTyontekija,
          QStringLiteral("SELECT 0 TekijaNro, '(Kohdistamaton)' SukunimiEtunimi, 0 Jarjestys UNION ALL "
                         "SELECT TekijaNro, Sukunimi || ' ' || Etunimet, 1 FROM VN_HENKILOT WHERE ")
              + RajausEhto(TyontekijaRajaus::Nykyiset) + QStringLiteral(" ORDER BY Jarjestys, SukunimiEtunimi"),
          QStringLiteral("SukunimiEtunimi"), QStringLiteral("TekijaNro"), QStringLiteral("TekijaNro"));
}

void TFormPaivakirjaHinnastoEdit::showEvent(QShowEvent *event)
{
    TFormPaivakirjaEditPohja::showEvent(event);
    // The title follows the edit dataset's state: Insert means Lisää opened the dialog, and any
    // other state counts as editing.
    setWindowTitle(dsEdit->state() == Dataset::State::Insert ? QStringLiteral("Hinnastotapahtuman lisäys")
                                                              : QStringLiteral("Hinnastotapahtuman muokkaus"));
    // Refilled on each showing, so types, sites and workers added since the last showing are
    // offered.
    taytaListat();
    // The worker list is enabled on every showing, whatever state it was left in.
    ComboTyontekija->setEnabled(true);
    DBDateEditPvm->setFocus();
}

void TFormPaivakirjaHinnastoEdit::PaikannaMuokattava()
{
    // Nothing happens without an open, non-empty grid; the four values come from the grid's
    // current row.
    if (!dsSelaus || !dsSelaus->isActive() || dsSelaus->isEmpty())
        return;
    dsEdit->locate(TFormPaivakirjaHinnasto::NelikenttaAvain, avainArvot(*dsSelaus));
}

void TFormPaivakirjaHinnastoEdit::PaikannaSelaus()
{
    if (!dsSelaus || !dsSelaus->isActive() || !dsEdit->isActive())
        return;
    // The key is read from the edit dataset first, then the grid is re-read and moved to the row
    // with that key, which brings it onto a newly added price row as well.
    const QVariantList avain = avainArvot(*dsEdit);
    PaivitaSelausAineisto(*dsSelaus);
    dsSelaus->locate(TFormPaivakirjaHinnasto::NelikenttaAvain, avain);
}

TFormPaivakirjaHinnasto::TFormPaivakirjaHinnasto(QWidget *owner)
    : TFormGridEditPohja(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaHinnasto"));
    setWindowTitle(QStringLiteral("Hinnasto"));
    setProperty("helpContext", 10240);
    QueryGridHinnasto = new TVNQuery(this);
    MainMenu1 = new QMenuBar(this);
    formLayout()->setMenuBar(MainMenu1);
    QMenu *nayta = MainMenu1->addMenu(QStringLiteral("&Näytä"));
    // The group makes the two views exclusive: checking one unchecks the other.
    auto *ryhma = new QActionGroup(this);
    Act_NaytaUusinHintatieto = nayta->addAction(QStringLiteral("Uusin hintatieto"));
    Act_NaytaUusinHintatieto->setObjectName(QStringLiteral("Act_NaytaUusinHintatieto"));
    Act_NaytaKaikkiHinnastotapahtumat = nayta->addAction(QStringLiteral("Kaikki hinnastotapahtumat"));
    Act_NaytaKaikkiHinnastotapahtumat->setObjectName(QStringLiteral("Act_NaytaKaikkiHinnastotapahtumat"));
    for (QAction *a : {Act_NaytaUusinHintatieto, Act_NaytaKaikkiHinnastotapahtumat}) {
        a->setCheckable(true);
        ryhma->addAction(a);
    }
    connect(Act_NaytaUusinHintatieto, &QAction::triggered, this, [this] { Act_NaytaUusinHintatietoExecute(); });
    connect(Act_NaytaKaikkiHinnastotapahtumat, &QAction::triggered, this,
            [this] { Act_NaytaKaikkiHinnastotapahtumatExecute(); });
}

void TFormPaivakirjaHinnasto::formCreate()
{
    TFormGridEditPohja::formCreate();
    AsetaPoistonVahvistus();
    // dsGrid is set before the dialog is made, because its dsSelaus is copied from it.
    dsGrid = QueryGridHinnasto;
    dsEdit = DModVN->Tb_PK_Hinnasto;
    // The single key field is left empty: both PaikannaMuokattava overrides locate by the four
    // fields instead.
    AvainKentta.clear();
    MuokkausLomake = std::make_unique<TFormPaivakirjaHinnastoEdit>(this);
    MuokkausLomake->dsSelaus = dsGrid;
    // The query is opened on the newest prices before the grid is given it, so the grid starts on
    // that view with its columns already set.
    Act_NaytaUusinHintatietoExecute();
    DataGrid->setDataset(QueryGridHinnasto);
}

void TFormPaivakirjaHinnasto::avaa(const QString &ehto, const QString &jarjestys)
{
    // Bound controls are disabled while the query is reset, reopened and its columns set, and
    // enabled again at the end.
    QueryGridHinnasto->disableControls();
    // ehto goes in as given and may be empty; jarjestys follows ORDER BY. The LEFT JOINs keep a
    // price row whose type, site or worker is missing, with no name, and worker 0 is shown as
    // "(Kohdistamaton)".
    QueryGridHinnasto->setSql(
        QStringLiteral("SELECT x.TLaji, x.Tyokohde, x.TekijaNro, tl.Nimi TLajiNimi, tk.Nimi LookupTyokohde, "
                       "CASE WHEN x.TekijaNro = 0 THEN '(Kohdistamaton)' ELSE h.Sukunimi || ' ' || h.Etunimet END TekijaNimi, "
                       "x.Hinta, x.Pvm "
                       "FROM VN_PK_Hinnasto x "
                       "LEFT JOIN VN_PK_TLajit tl ON tl.Tunnus = x.TLaji "
                       "LEFT JOIN VN_PK_Tyokohteet tk ON tk.Tunnus = x.Tyokohde "
                       "LEFT JOIN VN_HENKILOT h ON h.TekijaNro = x.TekijaNro ")
        + ehto + QStringLiteral(" ORDER BY ") + jarjestys);
    QueryGridHinnasto->open();
    Dataset &q = *QueryGridHinnasto;
    // Columns are set after open, since the fields exist only then; a field the query lacks is
    // passed over.
    AsetaSarake(q, QStringLiteral("TLajiNimi"), QStringLiteral("Tapahtumalaji"));
    AsetaSarake(q, QStringLiteral("LookupTyokohde"), QStringLiteral("Työkohde"));
    AsetaSarake(q, QStringLiteral("TekijaNimi"), QStringLiteral("Työntekijä"));
    AsetaSarake(q, QStringLiteral("Hinta"), {}, QStringLiteral("#,###0.000"));
    // The ids stay in the query but hidden, because the four-field key is read from them.
    for (const char *piilo : {"TLaji", "Tyokohde", "TekijaNro"})
        AsetaSarake(q, QString::fromLatin1(piilo), {}, {}, false);
    QueryGridHinnasto->enableControls();
}

void TFormPaivakirjaHinnasto::Act_NaytaUusinHintatietoExecute()
{
    // Checked here too, because formCreate calls this directly rather than through the menu.
    Act_NaytaUusinHintatieto->setChecked(true);
    // The row of the latest date of each event type, work site and worker,
    // also when that date lies ahead.
    avaa(QStringLiteral("WHERE x.Pvm = (SELECT MAX(y.Pvm) FROM VN_PK_Hinnasto y WHERE y.TLaji = x.TLaji "
                        "AND y.Tyokohde = x.Tyokohde AND y.TekijaNro = x.TekijaNro)"),
         QStringLiteral("x.TLaji, x.Tyokohde, x.TekijaNro"));
}

void TFormPaivakirjaHinnasto::Act_NaytaKaikkiHinnastotapahtumatExecute()
{
    Act_NaytaKaikkiHinnastotapahtumat->setChecked(true);
    // With no condition, every row shows, and the rows of one type, site and worker are in date
    // order.
    avaa(QString(), QStringLiteral("x.TLaji, x.Tyokohde, x.TekijaNro, x.Pvm"));
}

void TFormPaivakirjaHinnasto::PaikannaMuokattava()
{
    // Nothing happens while the price table or grid is closed or the grid is empty; otherwise the
    // price table goes to the row with the grid row's four values.
    if (!dsEdit->isActive() || !dsGrid->isActive() || dsGrid->isEmpty())
        return;
    dsEdit->locate(NelikenttaAvain, avainArvot(*dsGrid));
}
