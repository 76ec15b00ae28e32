#pragma once

#include "platform/db/catalogue.h"
#include "platform/db/changelog.h"
#include "platform/db/fieldnamehash.h"
#include "platform/db/statement.h"
#include "platform/db/statementcache.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <unordered_map>

struct sqlite3;

// One SQLite connection over the file "tietokanta.sqlite" of a data folder
// (company, base data, settings, a company's "stv" folder). Connections are
// registered by name and found without regard to case ("DBVN", "PerusDB",
// "AsetusDB"); datasets name the connection they use. A connection for
// writing uses the WAL journal with synchronous=FULL; one for reading only
// leaves the file's journal mode as it is, so that a file in the rollback
// journal mode opens from a folder the user cannot write. The "FINNISH"
// collation is registered on open. Opening fails with a Finnish message that
// names the file when it is missing, unreadable, damaged or not a database,
// or, for writing, when the file or its folder cannot be written.
class Database : public QObject {
    Q_OBJECT
public:
    static inline const QString FileName = QStringLiteral("tietokanta.sqlite");

    explicit Database(const QString &name = {}, QObject *parent = nullptr);
    ~Database() override;

    // The registered connection of this name (case ignored), or nullptr.
    static Database *find(const QString &name);
    // As find(), but a missing connection is a DatabaseError.
    static Database &byName(const QString &name);

    QString name() const { return m_name; }

    // Opens (creating when missing) "tietokanta.sqlite" in `folder`; the folder must exist.
    void open(const QString &folder);
    // Opens the existing "tietokanta.sqlite" in `folder` for reading only.
    void openReadOnly(const QString &folder);
    // Opens a database file by its own path (standalone copies of a table).
    void openFile(const QString &filePath);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    QString folder() const { return m_folder; }
    QString filePath() const { return m_filePath; }

    // Attaches the database of another data folder as `schema` (a plain
    // identifier such as "PerusDB"); the path is bound, never spliced.
    void attach(const QString &schema, const QString &folder);
    // As attach(), for reading only and without changing the journal mode.
    void attachReadOnly(const QString &schema, const QString &folder);
    void detach(const QString &schema);
    bool isAttached(const QString &schema) const;

    // The raw handle for SQLite's own services (backup, result codes).
    sqlite3 *handle() const;

    Statement prepare(const QString &sql) const;
    // The statement for `sql` kept by this connection, reset and with no
    // values bound. Valid until the next statement of another text is asked
    // for; reset it when done so that it holds no read transaction open.
    Statement &keptStatement(const QString &sql);
    // Runs one statement with positional values; gives the number of changed rows.
    // The prepared statement is kept for the next run of the same text.
    int execute(const QString &sql, const QVariantList &values = {});
    // The first column of the first row (null when no row).
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    // The structure of a table of the main database as Schema::readTable
    // reads it, kept while the schema of the file stays the same (a change by
    // any connection is seen) and no transaction has been rolled back.
    const TableDef &tableStructure(const QString &table);

    // The rows written on this connection, for tables catching up with them.
    ChangeLog &changes() { return m_changes; }

    // Changes when another connection commits to the file.
    qint64 dataVersion();

    bool inTransaction() const { return m_transactionDepth > 0; }
    qint64 lastInsertRowId() const;

signals:
    // Emitted before the connection closes; open datasets close themselves.
    void aboutToClose();

private:
    friend class Transaction;
    enum class Access { ReadWrite, ReadOnly };
    void openPath(const QString &filePath, Access access);
    void attachPath(const QString &schema, const QString &folder, Access access);
    void configure(const QString &schema, Access access);
    qint64 schemaVersion();
    void forgetTableStructures();

    QString m_name;
    QString m_folder;
    QString m_filePath;
    sqlite3 *m_db = nullptr;
    int m_transactionDepth = 0;
    QStringList m_attached;
    std::optional<Statement> m_schemaVersion;
    StatementCache m_statements;
    ChangeLog m_changes;
    qint64 m_structuresVersion = -1;
    std::unordered_map<QString, TableDef, FieldNameHash, FieldNameEqual> m_structures;
};

// A transaction that rolls back unless commit() is called. Guards nest: an
// inner guard is a savepoint of the outer one.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Database &m_db;
    int m_level;
    bool m_done = false;
};

// Quotes a table, column or index name for SQL ("" doubled).
QString quoteIdentifier(const QString &name);
