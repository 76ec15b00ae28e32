#pragma once

#include "platform/db/dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

// A Qt item model over a dataset for grids: one row per visible row, one
// column per visible field, headers from the display labels, cells from the
// display texts. It follows the dataset (rows, values, state); an edited cell
// is written through the dataset's edit and post. The dataset's current row
// is the model's current row.
//
// A view's reads (rowCount, data, often inside its paint) may make a table
// take in writes made elsewhere; the model then resets, and tells of the
// current row, only once the read is over, from the event loop: a view is
// never reset while it paints.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(Dataset *dataset = nullptr, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset);
    // The field shown in a column, nullptr outside the columns.
    Field *fieldAt(int column) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    int currentRow() const;
    void setCurrentRow(int row);

signals:
    void currentRowChanged(int row);
    // A value the dataset refused; the text can be shown as it is.
    void errorOccurred(const QString &message);

private:
    // Marks a read of a view while it lasts.
    class Reading {
    public:
        explicit Reading(const DatasetModel &model);
        ~Reading();
        Reading(const Reading &) = delete;
        Reading &operator=(const Reading &) = delete;

    private:
        const DatasetModel &m_model;
    };

    void reset();
    // The rows changed: reset now, or once the read under way is over.
    void rowsChanged();
    void currentChanged();
    void refreshCurrent();
    void rebuildColumns();

    QPointer<Dataset> m_dataset;
    QList<Field *> m_columns;
    mutable int m_reading = 0;
    bool m_resetQueued = false;
    bool m_currentQueued = false;
};
