#include "payroll/perus/tietolista.h"

#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/field.h"

#include <QHeaderView>
#include <QIdentityProxyModel>

namespace {

// The columns of the dataset model that the list shows, by field name.
class SarakeValinta : public QIdentityProxyModel {
public:
    SarakeValinta(TietoLista &lista, DatasetModel &malli, QObject *parent)
        : QIdentityProxyModel(parent)
        , m_lista(lista)
        , m_malli(malli)
    {
    }

    int columnCount(const QModelIndex & = {}) const override { return m_lista.sarakkeita(); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (parent.isValid() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return {};
        return createIndex(row, column);
    }

    QModelIndex mapToSource(const QModelIndex &proxy) const override
    {
        if (!proxy.isValid())
            return {};
        const int lahde = lahdeSarake(proxy.column());
        return lahde < 0 ? QModelIndex() : m_malli.index(proxy.row(), lahde);
    }

    QModelIndex mapFromSource(const QModelIndex &source) const override
    {
        if (!source.isValid())
            return {};
        const Field *kentta = m_malli.fieldAt(source.column());
        for (int c = 0; kentta && c < columnCount(); ++c) {
            if (m_lista.kentta(c).compare(kentta->name(), Qt::CaseInsensitive) == 0)
                return createIndex(source.row(), c);
        }
        return {};
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_lista.teksti(index.row(), index.column());
        if (role == Qt::FontRole || role == Qt::ForegroundRole)
            return vari(index.row(), role);
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_lista.otsikko(section);
        return QIdentityProxyModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    int lahdeSarake(int sarake) const
    {
        for (int c = 0; c < m_malli.columnCount(); ++c) {
            if (const Field *f = m_malli.fieldAt(c); f && f->name().compare(m_lista.kentta(sarake), Qt::CaseInsensitive) == 0)
                return c;
        }
        return -1;
    }

    QVariant vari(int rivi, int role) const
    {
        Dataset *ds = m_lista.dataset();
        if (!m_lista.onVari || !ds || !ds->isActive())
            return {};
        QFont fontti = m_lista.font();
        QColor vari;
        ds->withRow(rivi, [&] { m_lista.onVari(*ds, fontti, vari); });
        if (m_lista.selectionModel() && m_lista.selectionModel()->isRowSelected(rivi))
            vari = Qt::yellow;
        if (role == Qt::FontRole)
            return fontti;
        return vari.isValid() ? QVariant(vari) : QVariant();
    }

    TietoLista &m_lista;
    DatasetModel &m_malli;
};

} // namespace

TietoLista::TietoLista(QWidget *parent)
    : QTableView(parent)
    , m_malli(new DatasetModel(nullptr, this))
    , m_valinta(new SarakeValinta(*this, *m_malli, this))
{
    m_valinta->setSourceModel(m_malli);
    setModel(m_valinta);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    // Columns as wide as their titles and values, each value on one line.
    horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setWordWrap(false);
    connect(m_malli, &DatasetModel::currentRowChanged, this, &TietoLista::seuraaAineistoa);
    connect(m_malli, &QAbstractItemModel::modelReset, this, [this] { seuraaAineistoa(m_malli->currentRow()); });
    connect(this, &QAbstractItemView::doubleClicked, this, &TietoLista::tuplaklikattu);
}

void TietoLista::sido(Dataset *dataset, const QList<Sarake> &sarakkeet)
{
    m_dataset = dataset;
    m_sarakkeet = sarakkeet;
    m_malli->setDataset(dataset);
    paivita();
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &nyt) {
        if (m_seurataan || !nyt.isValid() || !m_dataset || !m_dataset->isActive())
            return;
        m_malli->setCurrentRow(nyt.row());
    });
}

void TietoLista::paivita()
{
    m_malli->setDataset(m_dataset);
}

void TietoLista::vaihdaKentta(int sarake, const QString &kentta)
{
    m_sarakkeet[sarake].kentta = kentta;
    paivita();
}

QString TietoLista::kentta(int sarake) const
{
    return sarake >= 0 && sarake < m_sarakkeet.size() ? m_sarakkeet.at(sarake).kentta : QString();
}

void TietoLista::asetaOtsikko(int sarake, const QString &otsikko)
{
    m_sarakkeet[sarake].otsikko = otsikko;
    emit m_valinta->headerDataChanged(Qt::Horizontal, sarake, sarake);
}

QString TietoLista::otsikko(int sarake) const
{
    if (sarake < 0 || sarake >= m_sarakkeet.size())
        return {};
    const Sarake &s = m_sarakkeet.at(sarake);
    if (!s.otsikko.isEmpty())
        return s.otsikko;
    const Field *f = m_dataset ? m_dataset->findField(s.kentta) : nullptr;
    return f ? f->displayLabel() : s.kentta;
}

QString TietoLista::teksti(int rivi, int sarake) const
{
    if (!m_dataset || !m_dataset->isActive())
        return {};
    const Field *f = m_dataset->findField(kentta(sarake));
    if (!f)
        return {};
    QString tulos;
    m_dataset->withRow(rivi, [&] { tulos = f->displayText(); });
    return tulos;
}

void TietoLista::seuraaAineistoa(int rivi)
{
    m_seurataan = true;
    if (rivi >= 0 && rivi < m_valinta->rowCount())
        setCurrentIndex(m_valinta->index(rivi, qMax(0, currentIndex().column())));
    m_seurataan = false;
}
