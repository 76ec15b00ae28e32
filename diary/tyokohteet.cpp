/*
 * The work-site list window and the edit dialog for one site. The window's formCreate ties the
 * grid query, the edit table and a TFormPaivakirjaTyokohteetEdit together. Adding asks for an
 * identifier first and stores it in the dialog's UusiTunnus. The dialog's showEvent writes that
 * number into the Tunnus field when the table is inserting, so the identifier is never typed in
 * the form itself. An extra action copies crop plots into sites and is enabled only when the
 * company folder holds Kasvulohko.db.
 */
#include "diary/tyokohteet.h"

#include "data/dmodvn.h"
#include "data/paivakirjatuki.h"
#include "data/vnquery.h"
#include "diary/tunnuskysely.h"
#include "framework/files/kqfileutils.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/perus/dbkentat.h"
#include "platform/db/field.h"
#include "platform/db/table.h"

#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QToolBar>
#include <QVBoxLayout>

TFormPaivakirjaTyokohteetEdit::TFormPaivakirjaTyokohteetEdit(QWidget *owner)
    : TFormPaivakirjaEditPohja(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaTyokohteetEdit"));
    AvainKentta = QStringLiteral("Tunnus");
    dsEdit = DModVN->Tb_PK_Tyokohteet;
    auto *runko = new QVBoxLayout(PanelData);
    GroupBox1 = new QGroupBox(QStringLiteral("Työkohde"), PanelData);
    runko->addWidget(GroupBox1);
    runko->addStretch(1);
    auto *lomake = new QFormLayout(GroupBox1);
    DBEditTunnus = new TDBEdit(GroupBox1);
    DBEditTunnus->setObjectName(QStringLiteral("DBEditTunnus"));
    DBEditTunnus->sido(dsEdit, QStringLiteral("Tunnus"));
    // Tunnus is shown locked and disabled; its value comes only from UusiTunnus on insert.
    DBEditTunnus->setLukittu(true);
    DBEditTunnus->setEnabled(false);
    lomake->addRow(QStringLiteral("Tunnus"), DBEditTunnus);
    DBEditNimi = new TDBEdit(GroupBox1);
    DBEditNimi->setObjectName(QStringLiteral("DBEditNimi"));
    DBEditNimi->sido(dsEdit, QStringLiteral("Nimi"));
    // The name is cut at 40 characters in the box.
    DBEditNimi->setMaxLength(40);
    lomake->addRow(QStringLiteral("Nimi"), DBEditNimi);
    setProperty("helpContext", 10230);
    resize(460, 180);
}

void TFormPaivakirjaTyokohteetEdit::showEvent(QShowEvent *event)
{
    TFormPaivakirjaEditPohja::showEvent(event);
    // Only an insert takes the asked identifier; an edit keeps the stored Tunnus untouched.
    if (dsEdit->state() == Dataset::State::Insert) {
        setWindowTitle(QStringLiteral("Työkohteen lisäys"));
        // UusiTunnus must have been set by the window's Act_LisaaExecute before the base add opens
        // this dialog.
        dsEdit->fieldByName(QStringLiteral("Tunnus")).setValue(UusiTunnus);
    } else {
        setWindowTitle(QStringLiteral("Työkohteen muokkaus"));
    }
    // Disabled again on every show, whatever the base show did to the field.
    DBEditTunnus->setEnabled(false);
    DBEditNimi->setFocus();
}

TFormPaivakirjaTyokohteet::TFormPaivakirjaTyokohteet(QWidget *owner)
    : TFormGridEditPohja(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaTyokohteet"));
    setWindowTitle(QStringLiteral("Työkohteet"));
    setProperty("helpContext", 10230);
    // Every column is selected; PLohko and KLohko are hidden in formCreate rather than left out of
    // the SQL.
    QueryGridTyokohteet = new TVNQuery(this);
    QueryGridTyokohteet->setSql(QStringLiteral("SELECT * FROM VN_PK_Tyokohteet ORDER BY Tunnus"));
    Act_KopioiLomveraLohkot = new QAction(QStringLiteral("Kopioi Lomveran kasvulohkot työkohteiksi"), this);
    Act_KopioiLomveraLohkot->setObjectName(QStringLiteral("Act_KopioiLomveraLohkot"));
    Act_KopioiLomveraLohkot->setToolTip(QStringLiteral("Nouda kasvulohkot Lomverasta"));
    connect(Act_KopioiLomveraLohkot, &QAction::triggered, this, [this] { Act_KopioiLomveraLohkotExecute(); });
}

void TFormPaivakirjaTyokohteet::formCreate()
{
    TFormGridEditPohja::formCreate();
    AsetaPoistonVahvistus();
    dsGrid = QueryGridTyokohteet;
    dsEdit = DModVN->Tb_PK_Tyokohteet;
    // The edit dialog browses the same grid query, so it moves with the grid's current row.
    MuokkausLomake = std::make_unique<TFormPaivakirjaTyokohteetEdit>(this);
    MuokkausLomake->dsSelaus = dsGrid;
    AvainKentta = QStringLiteral("Tunnus");
    // Kasvulohko.db is checked once, when the form is created; a file that appears later does not
    // enable the action.
    Act_KopioiLomveraLohkot->setEnabled(QFile::exists(YritysHakemisto + QStringLiteral("Kasvulohko.db")));
    QueryGridTyokohteet->open();
    AsetaSarake(*QueryGridTyokohteet, QStringLiteral("Tunnus"), QStringLiteral("Nro"));
    AsetaSarake(*QueryGridTyokohteet, QStringLiteral("PLohko"), {}, {}, false);
    AsetaSarake(*QueryGridTyokohteet, QStringLiteral("KLohko"), {}, {}, false);
    DataGrid->setDataset(QueryGridTyokohteet);
}

void TFormPaivakirjaTyokohteet::Act_LisaaExecute()
{
    // The cast relies on formCreate having made MuokkausLomake a work-site dialog, so adding must
    // not run before formCreate.
    auto &lomake = static_cast<TFormPaivakirjaTyokohteetEdit &>(*MuokkausLomake);
    // A cancelled, refused or failed question returns false, and then no row is added.
    if (!KysyUusiTunnus(this, QStringLiteral("VN_PK_Tyokohteet"), QStringLiteral("Anna tyokohteelle tunnus"),
                        QStringLiteral("Tyokohdetunnus"), lomake.UusiTunnus))
        return;
    TFormGridEditPohja::Act_LisaaExecute();
}

void TFormPaivakirjaTyokohteet::Act_KopioiLomveraLohkotExecute()
{
    TPaivakirjaTuki(*DModVN).PaivakirjaKopioiLomveraLohkot();
    // The grid is reloaded so the copied sites show up.
    PaivitaRuudukko();
}
