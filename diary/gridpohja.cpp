/*
 * Builds the shared maintenance window of the diary's lists and runs its actions. The constructor
 * lays a row-selecting grid on a panel, puts Lisää, Poista and Muokkaa before the toolbar's first
 * existing action and Poistu after the rest, and routes Enter and "+" in the grid to those
 * actions. Muokkaa and Poista first place the editable dataset on the grid row's key through
 * PaikannaMuokattava, Lisää puts it in insert mode, and the browse dataset is then read again
 * through PaivitaRuudukko. A subclass sets dsGrid, dsEdit, AvainKentta and MuokkausLomake; while
 * they are unset, the actions skip the steps that need them.
 */
#include "diary/gridpohja.h"
#include "framework/forms/formutils.h"

#include "diary/editpohja.h"
#include "diary/paivakirjalista.h"
#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "framework/forms/formsimages.h"
#include "framework/grid/columnwidths.h"
#include "framework/grid/kqdbgrid.h"
#include "framework/grid/sortlist.h"
#include "framework/log/logengine.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

int NaytaModaalisti(const std::function<std::unique_ptr<QDialog>()> &luo, const char *luokka)
{
    try {
        // The unique_ptr frees the dialog both on return and when exec throws; a std::exception is
        // logged with the class name and gives 0, while other exceptions pass on.
        const std::unique_ptr<QDialog> ikkuna = luo();
        return ikkuna->exec();
    } catch (const std::exception &e) {
        LogText(QStringLiteral("FormGridEditPohja.CreateAndShowModal (ClassName: ") + QString::fromLatin1(luokka)
                    + QStringLiteral(")") + QString::fromUtf8(e.what()),
                llError);
        return 0;
    }
}

void PaivitaSelausAineisto(Dataset &aineisto)
{
    // A closed dataset is left closed, not opened.
    if (!aineisto.isActive())
        return;
    // The first cast that matches decides which re-read is used; a dataset of none of these kinds
    // is left as it is.
    if (auto *lista = qobject_cast<TPaivakirjaLista *>(&aineisto))
        lista->paivita();
    else if (auto *taulu = qobject_cast<Table *>(&aineisto))
        taulu->refresh();
    else if (auto *kysely = qobject_cast<Query *>(&aineisto))
        kysely->reopen();
}

void AsetaSarake(Dataset &aineisto, const QString &kentta, const QString &otsikko, const QString &muoto, bool nakyy)
{
    Field *f = aineisto.findField(kentta);
    if (!f)
        return;
    // An empty title or format keeps what the field already has; visibility is set every time, so
    // a hidden field can be shown again.
    if (!otsikko.isEmpty())
        f->setDisplayLabel(otsikko);
    if (!muoto.isEmpty())
        f->setDisplayFormat(muoto);
    f->setVisible(nakyy);
}

TFormGridEditPohja::TFormGridEditPohja(QWidget *owner)
    : TKQFormBase(owner)
{
    PanelData = new QWidget(this);
    PanelData->setObjectName(QStringLiteral("PanelData"));
    auto *asettelu = new QVBoxLayout(PanelData);
    asettelu->setContentsMargins(3, 3, 3, 3);
    formLayout()->addWidget(PanelData, 1);

    ToolBar1 = ToolBarMain;
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const auto toiminto = [this](const char *nimi, const QString &teksti, const QString &vihje, int kuva) {
        auto *a = new QAction(FormsImages::big(kuva), teksti, this);
        a->setObjectName(QString::fromLatin1(nimi));
        a->setToolTip(vihje);
        a->setStatusTip(vihje);
        return a;
    };
    Act_Lisaa = toiminto("Act_Lisaa", QStringLiteral("Lisää"), QStringLiteral("Lisää tapahtumia"), FormsImages::Insert);
    Act_Poista = toiminto("Act_Poista", QStringLiteral("Poista"), QStringLiteral("Poista tapahtuma"), FormsImages::Delete);
    Act_Muokkaa = toiminto("Act_Muokkaa", QStringLiteral("Muokkaa"), QStringLiteral("Muokkaa tapahtumaa"), FormsImages::Open);
    Act_Poistu = toiminto("Act_Poistu", QStringLiteral("Poistu"), QStringLiteral("Poistu tältä ruudulta"), FormsImages::Exit);
    // The action already first on the toolbar is the anchor: the three actions go before it and
    // Poistu after everything. On an empty toolbar value(0) gives null, insertActions appends, and
    // ToolButton_ohje ends up null.
    QAction *ohje = ToolBar1->actions().value(0);
    ToolBar1->insertActions(ohje, {Act_Lisaa, Act_Poista, Act_Muokkaa});
    ToolBar1->addAction(Act_Poistu);
    ToolButton_ohje = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(ohje));
    connect(Act_Lisaa, &QAction::triggered, this, [this] { Act_LisaaExecute(); });
    // A code typed into the list that names no row leaves every row alone.
    connect(Act_Poista, &QAction::triggered, this, [this] {
        if (DataGrid->kirjoitusKelpaa())
            Act_PoistaExecute();
    });
    connect(Act_Muokkaa, &QAction::triggered, this, [this] {
        if (DataGrid->kirjoitusKelpaa())
            Act_MuokkaaExecute();
    });
    connect(Act_Poistu, &QAction::triggered, this, [this] { Act_PoistuExecute(); });

    DataGrid = new TKQDBGrid(PanelData);
    DataGrid->setObjectName(QStringLiteral("DataGrid"));
    // The grid only browses; rows are changed in the edit dialog, and SelectRows makes the current
    // row what each action works on.
    DataGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DataGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid->installEventFilter(this);
    DataGrid->onTitleSortClick = [this](TKQDBGrid &, TKQColumn *sarake, QString &lista) {
        if (!sarake)
            return;
        // Only the first entry of the sort list counts: "Nimi DESC" gives Jarjesta(field, false),
        // anything else, an empty list too, an ascending sort.
        const QString ensimmainen = TXStringList::read(lista).value(0);
        Jarjesta(sarake->fieldName, !ensimmainen.endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive));
    };
    // A double click calls Muokkaa directly, without the kirjoitusKelpaa test that the toolbar
    // action makes.
    connect(DataGrid, &QAbstractItemView::doubleClicked, this, [this] { Act_MuokkaaExecute(); });
    asettelu->addWidget(DataGrid, 1);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    formLayout()->addWidget(StatusBar1);
    AsetaPoistonVahvistus();
    resize(760, 480);
    // The title each window sets shows whole in the title bar.
    FitTitle(*this);
}

TFormGridEditPohja::~TFormGridEditPohja() = default;

void TFormGridEditPohja::AsetaPoistonVahvistus()
{
    VahvistaPoisto = true;
    PoistoKysymys = QStringLiteral("Poistetaanko rivi?");
}

bool TFormGridEditPohja::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DataGrid && event->type() == QEvent::KeyPress) {
        const auto *nappain = static_cast<QKeyEvent *>(event);
        // Enter goes through the action, so the kirjoitusKelpaa test applies; the key is consumed
        // and never reaches the grid.
        if (nappain->key() == Qt::Key_Return || nappain->key() == Qt::Key_Enter) {
            Act_Muokkaa->trigger();
            return true;
        }
        // Compared by text, so "+" from the main keys and from the keypad both add.
        if (nappain->text() == QLatin1String("+")) {
            Act_Lisaa->trigger();
            return true;
        }
    }
    return TKQFormBase::eventFilter(watched, event);
}

void TFormGridEditPohja::showEvent(QShowEvent *event)
{
    TKQFormBase::showEvent(event);
    // A name column is as wide as the names its field holds, not only its title.
    FitColumnsToFields(*DataGrid);
    QHeaderView *otsikot = DataGrid->horizontalHeader();
    const QFontMetrics mitat(otsikot->font());
    // Sections only grow: a title 80 px wide in a 60 px section gives 104 px, while a 150 px
    // section stays as it is.
    for (int c = 0; c < otsikot->count(); ++c) {
        const QString otsikko = DataGrid->model()->headerData(c, Qt::Horizontal).toString();
        otsikot->resizeSection(c, std::max(otsikot->sectionSize(c), mitat.horizontalAdvance(otsikko) + 24));
    }
}

void TFormGridEditPohja::naytaMuokkaus(QDialog &lomake)
{
    // The dialog's result is not looked at, so callers refresh the grid whether it was accepted or
    // cancelled.
    lomake.exec();
}

void TFormGridEditPohja::PaivitaRuudukko()
{
    if (dsGrid)
        PaivitaSelausAineisto(*dsGrid);
}

void TFormGridEditPohja::Act_LisaaExecute()
{
    if (dsEdit && MuokkausLomake && dsGrid) {
        // Insert mode is set before the dialog opens, so the dialog edits a new row.
        dsEdit->insert();
        naytaMuokkaus(*MuokkausLomake);
    }
    PaivitaRuudukko();
    // The grid ends on its last row after an add, whether or not a row was saved.
    if (dsGrid && dsGrid->isActive())
        dsGrid->last();
}

void TFormGridEditPohja::Act_MuokkaaExecute()
{
    if (MuokkausLomake) {
        PaikannaMuokattava();
        naytaMuokkaus(*MuokkausLomake);
    }
    PaivitaRuudukko();
}

void TFormGridEditPohja::Act_PoistaExecute()
{
    if (!dsEdit || !dsGrid || !dsEdit->isActive() || dsEdit->isEmpty())
        return;
    // Positioning first makes the deleted row the one with the grid row's key, not wherever the
    // edit dataset last stood.
    PaikannaMuokattava();
    // No is the default button, so pressing Enter on the question keeps the row.
    if (VahvistaPoisto
        && QMessageBox::question(this, windowTitle(), PoistoKysymys, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    try {
        dsEdit->deleteRecord();
    } catch (const SilentAbort &) {
        // The table's own rule refused and told why.
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(virheTeksti(e), 0);
    }
    // The grid is read again after a refused or failed delete too.
    PaivitaRuudukko();
}

void TFormGridEditPohja::Act_PoistuExecute()
{
    close();
}

void TFormGridEditPohja::PaikannaMuokattava()
{
    if (!dsEdit || !dsGrid || !dsEdit->isActive() || !dsGrid->isActive() || dsEdit->isEmpty() || dsGrid->isEmpty())
        return;
    // The key is matched as text, read from the grid row's AvainKentta field.
    dsEdit->locate(AvainKentta, dsGrid->fieldByName(AvainKentta).asString());
}

// A title click has an effect only in a subclass that overrides this.
void TFormGridEditPohja::Jarjesta(const QString &, bool)
{
}
