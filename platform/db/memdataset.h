#pragma once

#include "platform/db/dataset.h"

#include <QVariantMap>

// A dataset whose rows live only in memory (pay rows being entered, report
// rows). Its fields are declared with addField() before opening, or copied
// from another dataset. Closing drops the rows.
class MemDataset : public Dataset {
    Q_OBJECT
public:
    explicit MemDataset(QObject *parent = nullptr);

    // Declares a data field; the dataset must be closed.
    void addField(const QString &name, FieldType type, int size = 0);
    void clearFields();
    const QList<FieldDef> &fieldDefs() const { return m_defs; }

    // Drops every row, keeping the dataset open.
    void emptyTable();
    // Takes the data fields of `source` (except `excluded`, case ignored); closes this dataset.
    void copyStructure(const Dataset &source, const QStringList &excluded = {});
    // Takes the structure and every visible row of `source`, and opens.
    void loadFrom(Dataset &source, const QStringList &excluded = {});
    // Appends and posts one row from values by field name (case ignored);
    // unknown names are a DatabaseError.
    void appendRecord(const QVariantMap &values);

protected:
    void openData() override;
    void closeData() override {}
    void writeInsert(Record &) override {}
    void writeUpdate(const Record &, Record &) override {}
    void writeDelete(const Record &) override {}

private:
    QList<FieldDef> m_defs;
};
