/*
 * Builds the diary's units list and the dialog that edits one unit. The list form runs a query
 * over VN_PK_Yksikot ordered by Tunnus, captions three of its columns and shows it in the grid. It
 * creates its edit dialog in formCreate and gives it the grid's query as dsSelaus. The edit dialog
 * binds four edit boxes to the columns Lyhenne, Nimi, Paino and Tilavuus of DModVN->Tb_PK_Yksikot,
 * and its title depends on whether that table is inserting or editing when the dialog is shown.
 */
#include "diary/yksikot.h"

#include "data/dmodvn.h"
#include "data/vnquery.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/perus/dbkentat.h"
#include "platform/db/table.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

TFormPaivakirjaYksikotEdit::TFormPaivakirjaYksikotEdit(QWidget *owner)
    : TFormPaivakirjaEditPohja(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaYksikotEdit"));
    AvainKentta = QStringLiteral("Tunnus");
    // dsEdit must be set here, before the lambda below runs, because each box is bound to it as it
    // is made.
    dsEdit = DModVN->Tb_PK_Yksikot;
    auto *runko = new QVBoxLayout(PanelData);
    GroupBox1 = new QGroupBox(QStringLiteral("Yksikkö"), PanelData);
    runko->addWidget(GroupBox1);
    runko->addStretch(1);
    auto *lomake = new QFormLayout(GroupBox1);
    // Each box is created in the group box, bound to the column `sarake` of dsEdit and added as a
    // row captioned `otsikko`. It is returned so the caller can keep it in its field.
    const auto kentta = [&](const char *nimi, const QString &otsikko, const QString &sarake) {
        auto *e = new TDBEdit(GroupBox1);
        e->setObjectName(QString::fromLatin1(nimi));
        e->sido(dsEdit, sarake);
        lomake->addRow(otsikko, e);
        return e;
    };
    DBEditLyhenne = kentta("DBEditLyhenne", QStringLiteral("Lyhenne"), QStringLiteral("Lyhenne"));
    DBEditNimi = kentta("DBEditNimi", QStringLiteral("Nimi"), QStringLiteral("Nimi"));
    DBEditPaino = kentta("DBEditPaino", QStringLiteral("Paino (kg)"), QStringLiteral("Paino"));
    DBEditTilavuus = kentta("DBEditTilavuus", QStringLiteral("Tilavuus (litraa)"), QStringLiteral("Tilavuus"));
    // The abbreviation is limited to 5 characters and the name to 20; weight and volume have no
    // limit here.
    DBEditLyhenne->setMaxLength(5);
    DBEditNimi->setMaxLength(20);
    setProperty("helpContext", 10540);
    resize(420, 220);
}

void TFormPaivakirjaYksikotEdit::showEvent(QShowEvent *event)
{
    TFormPaivakirjaEditPohja::showEvent(event);
    // The title is chosen after the base showEvent, from the dataset's state: Insert gives
    // "Yksikön lisäys", and any other state gives "Yksikön muokkaus".
    setWindowTitle(dsEdit->state() == Dataset::State::Insert ? QStringLiteral("Yksikön lisäys")
                                                              : QStringLiteral("Yksikön muokkaus"));
    DBEditLyhenne->setFocus();
}

TFormPaivakirjaYksikot::TFormPaivakirjaYksikot(QWidget *owner)
    : TFormGridEditPohja(owner)
{
    setObjectName(QStringLiteral("FormPaivakirjaYksikot"));
    setWindowTitle(QStringLiteral("Yksiköt"));
    setProperty("helpContext", 10540);
    QueryGridYksikot = new TVNQuery(this);
    QueryGridYksikot->setSql(QStringLiteral("SELECT * FROM VN_PK_Yksikot ORDER BY Tunnus"));
}

void TFormPaivakirjaYksikot::formCreate()
{
    TFormGridEditPohja::formCreate();
    AsetaPoistonVahvistus();
    // dsGrid and dsEdit are set before the edit dialog is made, and the dialog is given the grid's
    // query as its browse set.
    dsGrid = QueryGridYksikot;
    dsEdit = DModVN->Tb_PK_Yksikot;
    MuokkausLomake = std::make_unique<TFormPaivakirjaYksikotEdit>(this);
    MuokkausLomake->dsSelaus = dsGrid;
    AvainKentta = QStringLiteral("Tunnus");
    // The query is opened before its columns are captioned and before the grid is bound to it.
    QueryGridYksikot->open();
    AsetaSarake(*QueryGridYksikot, QStringLiteral("Tunnus"), QStringLiteral("Nro"));
    AsetaSarake(*QueryGridYksikot, QStringLiteral("Paino"), QStringLiteral("Paino (kg)"));
    AsetaSarake(*QueryGridYksikot, QStringLiteral("Tilavuus"), QStringLiteral("Tilavuus (litraa)"));
    DataGrid->setDataset(QueryGridYksikot);
}
