#pragma once

#include "platform/db/dataset.h"
#include "platform/db/databaseref.h"

#include <QStringList>
#include <QVariantMap>

// An SQL statement on a database, built line by line. Named parameters
// (":name", found without regard to case) are bound by their values' types,
// never spliced into the text. A query that returns rows is opened and read
// like any dataset (read-only; calculated fields allowed); other statements
// are run with execute().
class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(QObject *parent = nullptr);

    QString databaseName() const { return m_database.name(); }
    void setDatabaseName(const QString &name);
    void setDatabase(Database *database);
    Database &database() const { return m_database.resolve(); }

    // Changing the text closes the query.
    QString sql() const { return m_lines.join(u'\n'); }
    void setSql(const QString &text);
    void addSql(const QString &line);
    void clearSql();

    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearParams();

    // Runs a statement that returns no rows; gives the number of changed rows.
    int execute();
    int rowsAffected() const { return m_rowsAffected; }
    // Opens again keeping the current position (row number).
    void reopen();

protected:
    void openData() override;
    void closeData() override {}
    void writeInsert(Record &) override {}
    void writeUpdate(const Record &, Record &) override {}
    void writeDelete(const Record &) override {}
    bool isReadOnly() const override { return true; }

private:
    Statement &prepared() const;

    DatabaseRef m_database;
    QStringList m_lines;
    QList<QPair<QString, QVariant>> m_params;
    int m_rowsAffected = 0;
};
