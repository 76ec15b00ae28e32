#pragma once

#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <QPointer>

// The connection a table or query uses: a Database object given directly,
// or a connection name resolved when the dataset opens (case ignored).
class DatabaseRef {
public:
    QString name() const { return m_database ? m_database->name() : m_name; }
    void setName(const QString &name)
    {
        m_name = name;
        m_database = nullptr;
    }
    void set(Database *database)
    {
        m_database = database;
        m_name = database ? database->name() : QString();
    }
    // The open connection; a DatabaseError when it is unknown or closed.
    Database &resolve() const
    {
        Database &db = m_database ? *m_database : Database::byName(m_name);
        if (!db.isOpen())
            throw DatabaseError(QStringLiteral("Tietokanta %1 ei ole auki").arg(db.name()));
        return db;
    }

private:
    QString m_name;
    QPointer<Database> m_database;
};
