#pragma once

#include "platform/db/dataset.h"

#include <QObject>
#include <QPointer>

// Ties a data-aware editor to one field of a dataset: the editor shows
// text()/displayText() again on recordChanged(), and writes with setText(),
// which puts the dataset into edit first.
class DataLink : public QObject {
    Q_OBJECT
public:
    explicit DataLink(QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset);
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);
    // The linked field while the dataset is open, else nullptr.
    Field *field() const;

    QString text() const;          // for editing
    QString displayText() const;   // for showing
    bool canModify() const;
    // Writes the editor's text; a refused value is a DatabaseError.
    void setText(const QString &text);

signals:
    // The row moved, the dataset opened or closed, or the field's value changed.
    void recordChanged();
    void stateChanged();

private:
    QPointer<Dataset> m_dataset;
    QString m_fieldName;
};
