#include "payroll/yhteiset/tyontekijahaku.h"

#include "data/dmodvn.h"
#include "framework/controls/radiogrp.h"
#include "framework/grid/columnwidths.h"
#include "framework/grid/griddelegate.h"
#include "framework/grid/kqdbgrid.h"
#include "framework/grid/sortlist.h"
#include "framework/forms/waitcursor.h"
#include "payroll/perus/hloedit.h"
#include "platform/clock/clock.h"
#include "platform/db/table.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QLayout>
#include <QPushButton>

namespace {

// Employees who have left are drawn grey.
class LopettaneetHarmaana : public TKQGridDelegate {
public:
    LopettaneetHarmaana(TKQDBGrid *grid, const TfrmTyontekijahaku *haku)
        : TKQGridDelegate(grid)
        , m_haku(haku)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        TKQGridDelegate::initStyleOption(option, index);
        if (m_haku->Lopettanut(index.row()))
            option->palette.setColor(QPalette::Text, Qt::gray);
    }

private:
    const TfrmTyontekijahaku *m_haku;
};

// The items of the list's radio group.
enum { NykyisetKohta = 0, KaikkiKohta = 1, LopettaneetKohta = 2 };

} // namespace

TfrmTyontekijahaku::TfrmTyontekijahaku(QWidget *owner)
    : TKQDBGridDialog(owner)
{
    setObjectName(QStringLiteral("frmTyontekijahaku"));
    setWindowTitle(QStringLiteral("Työntekijahaku"));
    resize(688, 529);
    tblHenkilot = new Table(this);
    tblHenkilot->setObjectName(QStringLiteral("tblHenkilot"));
    if (DModVN)
        tblHenkilot->setDatabase(DModVN->DatabaseVN);
    tblHenkilot->setTableName(QStringLiteral("VN_HENKILOT.DB"));
    tblHenkilot->setIndexName(QStringLiteral("TXSukunimi"));

    RadioGroup1 = new TRadioGRP(mainArea());
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setTitle(QStringLiteral("Näytettävät työntekijät"));
    RadioGroup1->setItems({QStringLiteral("Nykyiset työntekjät"), QStringLiteral("Kaikki työntekijät"),
                           QStringLiteral("Lopettaneet työntekijät")});
    RadioGroup1->setColumns(3);
    // The choice takes the room of its row of buttons; the list takes the rest.
    RadioGroup1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    RadioGroup1->setItemIndex(NykyisetKohta);
    mainArea()->layout()->addWidget(RadioGroup1);
    connect(RadioGroup1, &TRadioGRP::clicked, this, &TfrmTyontekijahaku::RadioGroup1Click);

    for (QAction *piilotettava : {static_cast<QAction *>(DataSetInsert1), static_cast<QAction *>(DataSetDelete1),
                                  static_cast<QAction *>(DataSetCopy1), static_cast<QAction *>(DataSetSearch1)})
        piilotettava->setVisible(false);
    // The edit command stays (F2, Enter in the list) without its buttons.
    ToolBarMain->removeAction(DataSetEdit1);
    PopupMenu1->removeAction(DataSetEdit1);
    DataSetEdit1->onExecute = [this] { DataSetEdit1Execute(); };
    ButtonHelp->hide();
    DBGrid1->setItemDelegate(new LopettaneetHarmaana(DBGrid1, this));
    DBGrid1->onTitleSortClick = [this](TKQDBGrid &, TKQColumn *, QString &names) { DBGrid1TitleSortClick(names); };
}

void TfrmTyontekijahaku::formCreate()
{
    TKQDBGridDialog::formCreate();
    tblHenkilot->open();
    const QStringList sarakkeet{QStringLiteral("TekijaNro"), QStringLiteral("PoimijaNro"), QStringLiteral("Sukunimi"),
                                QStringLiteral("Etunimet"), QStringLiteral("Tullut_pvm"), QStringLiteral("Lopetus_pvm")};
    for (const auto &kentta : tblHenkilot->fields())
        kentta->setVisible(sarakkeet.contains(kentta->name(), Qt::CaseInsensitive));
    SetDataSet(tblHenkilot);
    FitColumnsToFields(*DBGrid1);
    setFiltteri(NykyisetKohta);
    AsetaSuodatin();
}

void TfrmTyontekijahaku::showEvent(QShowEvent *event)
{
    TKQDBGridDialog::showEvent(event);
    if (LopettaneetTyontekijat)
        setFiltteri(LopettaneetKohta);
    else if (KaikkiTyontekijat)
        setFiltteri(KaikkiKohta);
    else
        setFiltteri(NykyisetKohta);
    AsetaSuodatin();
}

void TfrmTyontekijahaku::AsetaRajaus(TyontekijaRajaus rajaus)
{
    NykyisetTyontekijat = rajaus == TyontekijaRajaus::Nykyiset;
    LopettaneetTyontekijat = rajaus == TyontekijaRajaus::Lopettaneet;
    KaikkiTyontekijat = rajaus == TyontekijaRajaus::Kaikki;
}

TyontekijaRajaus TfrmTyontekijahaku::Rajaus() const
{
    switch (m_filtteri) {
    case KaikkiKohta:
        return TyontekijaRajaus::Kaikki;
    case LopettaneetKohta:
        return TyontekijaRajaus::Lopettaneet;
    default:
        return TyontekijaRajaus::Nykyiset;
    }
}

void TfrmTyontekijahaku::setFiltteri(int item)
{
    m_filtteri = item;
    RadioGroup1->setItemIndex(item);
}

void TfrmTyontekijahaku::RadioGroup1Click()
{
    m_filtteri = RadioGroup1->itemIndex();
    AsetaRajaus(Rajaus());
    AsetaSuodatin();
}

void TfrmTyontekijahaku::DataSetEdit1Execute()
{
    const WaitCursor odota;
    Table &henkilot = *DModVN->Tb_HENKILOT;
    if (DBGrid1->selectionModel()->selectedRows().size() > 1 || henkilot.isEmpty() || tblHenkilot->isEmpty())
        return;
    henkilot.locate(QStringLiteral("TekijaNro"), tblHenkilot->fieldByName(QStringLiteral("TekijaNro")).value());
    TCustomKQForm::execute<TFHloEdit>(nullptr, [this](TFHloEdit &f) { f.DSHloSelaus = tblHenkilot; });
    DModVN->PostaaTaulu(&henkilot);
    tblHenkilot->refresh();
    tblHenkilot->locate(QStringLiteral("TekijaNro"), henkilot.fieldByName(QStringLiteral("TekijaNro")).value());
}

void TfrmTyontekijahaku::AsetaSuodatin()
{
    tblHenkilot->setFiltered(false);
    tblHenkilot->setFilter(RajausSuodatin(Rajaus(), Clock::today()));
    tblHenkilot->setFiltered(true);
    tblHenkilot->refresh();
}

void TfrmTyontekijahaku::DBGrid1TitleSortClick(QString &sortFieldNames)
{
    QString indexName;
    FindSortIndex(*tblHenkilot, {}, sortFieldNames, indexName);
    tblHenkilot->setIndexName(indexName);
}

bool TfrmTyontekijahaku::Lopettanut(int rivi) const
{
    const Field *lopetus = tblHenkilot->isActive() ? tblHenkilot->findField(QStringLiteral("Lopetus_pvm")) : nullptr;
    return lopetus && !TyosuhdeVoimassa(tblHenkilot->valueAt(rivi, lopetus->index()), Clock::today());
}

QString TfrmTyontekijahaku::GetSearchFields(Dataset *, bool all)
{
    return all ? QStringLiteral("Sukunimi;etunimet;TekijaNro;PoimijaNro") : QStringLiteral("Sukunimi;etunimet;");
}

void TfrmTyontekijahaku::done(int result)
{
    // A search the list does not show takes no employee.
    if (result == QDialog::Accepted && !HakuKelpaa())
        return;
    if (result == QDialog::Accepted && tblHenkilot->isActive() && !tblHenkilot->isEmpty()) {
        TekijaNro = tblHenkilot->fieldByName(QStringLiteral("TekijaNro")).asInteger();
        PoimijaNro = tblHenkilot->fieldByName(QStringLiteral("PoimijaNro")).asInteger();
        TyontekijanNimi = tblHenkilot->fieldByName(QStringLiteral("Sukunimi")).asString() + u' '
                          + tblHenkilot->fieldByName(QStringLiteral("Etunimet")).asString();
    } else {
        TekijaNro = 0;
        PoimijaNro = 0;
        TyontekijanNimi.clear();
    }
    TKQDBGridDialog::done(result);
}

bool TfrmTyontekijahaku::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier)
            return true;
    }
    return TKQDBGridDialog::eventFilter(watched, event);
}
