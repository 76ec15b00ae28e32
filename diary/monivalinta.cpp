#include "diary/monivalinta.h"

#include "framework/grid/kqdbgrid.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStatusBar>

namespace {

const QString Vihje = QStringLiteral("Useiden rivien valinta: Paina Ctrl ja klikkaa hiirellä");

} // namespace

void AsetaMonivalinta(TKQDBGrid &ruudukko, QStatusBar *tilarivi)
{
    ruudukko.setSelectionBehavior(QAbstractItemView::SelectRows);
    ruudukko.setSelectionMode(QAbstractItemView::ExtendedSelection);
    ruudukko.setEditTriggers(QAbstractItemView::NoEditTriggers);
    ruudukko.verticalHeader()->hide();
    ruudukko.horizontalHeader()->setStretchLastSection(true);
    ruudukko.setToolTip(Vihje);
    ruudukko.setStatusTip(Vihje);
    if (tilarivi)
        tilarivi->showMessage(Vihje);
}

void ValitseKaikki(TKQDBGrid &ruudukko)
{
    ruudukko.selectAll();
}

QList<int> ValitutArvot(TKQDBGrid &ruudukko, const QString &kentta)
{
    QList<int> arvot;
    Dataset *aineisto = ruudukko.dataset();
    if (!aineisto || !aineisto->isActive() || !ruudukko.selectionModel())
        return arvot;
    const int sarake = aineisto->fieldByName(kentta).index();
    for (const QModelIndex &rivi : ruudukko.selectionModel()->selectedRows())
        arvot << aineisto->valueAt(rivi.row(), sarake).toInt();
    return arvot;
}
