#pragma once

#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <functional>

class Dataset;
class DatasetModel;
class QAbstractProxyModel;

// A read-only list over a dataset showing the named fields as columns with
// their titles; the dataset's current row is the list's current row. Rows
// may be coloured by a handler given the dataset positioned on the row.
class TietoLista : public QTableView {
    Q_OBJECT
public:
    struct Sarake {
        QString kentta;
        QString otsikko;   // empty: the field's display label
    };
    using VariEvent = std::function<void(Dataset &rivi, QFont &fontti, QColor &vari)>;

    explicit TietoLista(QWidget *parent = nullptr);
    void sido(Dataset *dataset, const QList<Sarake> &sarakkeet);
    Dataset *dataset() const { return m_dataset; }
    // Shows `kentta` in the column of `sarake`.
    void vaihdaKentta(int sarake, const QString &kentta);
    QString kentta(int sarake) const;
    void asetaOtsikko(int sarake, const QString &otsikko);
    QString otsikko(int sarake) const;
    int sarakkeita() const { return int(m_sarakkeet.size()); }
    // The shown text of a cell.
    QString teksti(int rivi, int sarake) const;
    VariEvent onVari;

signals:
    void tuplaklikattu();

private:
    void seuraaAineistoa(int rivi);
    void paivita();

    QPointer<Dataset> m_dataset;
    DatasetModel *m_malli;
    QAbstractProxyModel *m_valinta;
    QList<Sarake> m_sarakkeet;
    bool m_seurataan = false;
};
