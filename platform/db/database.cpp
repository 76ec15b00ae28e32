#include "platform/db/database.h"

#include "platform/db/collation.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QUrl>
#include <sqlite3.h>

namespace {

QList<Database *> &registry()
{
    static QList<Database *> list;
    return list;
}

bool isPlainIdentifier(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

} // namespace

QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

Database::Database(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
    if (!name.isEmpty()) {
        if (find(name))
            throw DatabaseError(QStringLiteral("Tietokantayhteys %1 on jo olemassa").arg(name));
        registry().append(this);
    }
}

Database::~Database()
{
    close();
    registry().removeOne(this);
}

Database *Database::find(const QString &name)
{
    for (Database *db : registry()) {
        if (db->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

Database &Database::byName(const QString &name)
{
    Database *db = find(name);
    if (!db)
        throw DatabaseError(QStringLiteral("Tietokantaa %1 ei löydy").arg(name), DatabaseError::Kind::NotFound);
    return *db;
}

void Database::open(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        throw DatabaseError(QStringLiteral("Hakemistoa %1 ei löydy").arg(folder), DatabaseError::Kind::NotFound);
    openPath(QDir(folder).filePath(FileName), Access::ReadWrite);
    m_folder = QDir::cleanPath(folder);
}

void Database::openReadOnly(const QString &folder)
{
    const QString filePath = QDir(folder).filePath(FileName);
    if (!QFileInfo(filePath).isFile())
        throw DatabaseError(QStringLiteral("Tietokantaa %1 ei ole").arg(filePath), DatabaseError::Kind::NotFound);
    openPath(filePath, Access::ReadOnly);
    m_folder = QDir::cleanPath(folder);
}

void Database::openFile(const QString &filePath)
{
    openPath(filePath, Access::ReadWrite);
    m_folder = QFileInfo(filePath).absolutePath();
}

namespace {

// The error of opening `filePath`, naming the file.
DatabaseError openError(const QString &filePath, const QString &problem, DatabaseError::Kind kind, int code)
{
    return DatabaseError(QStringLiteral("Tietokantaa %1 ei voi avata: %2").arg(filePath, problem), kind, code);
}

} // namespace

void Database::openPath(const QString &filePath, Access access)
{
    close();
    sqlite3 *db = nullptr;
    const int flags = (access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                      | SQLITE_OPEN_URI;
    const int rc = sqlite3_open_v2(QFile::encodeName(filePath).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        try {
            throwSqliteError(db, rc);
        } catch (const DatabaseError &e) {
            sqlite3_close_v2(db);
            throw openError(filePath, e.message(), e.kind(), e.sqliteCode());
        }
    }
    m_db = db;
    m_filePath = filePath;
    try {
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, 5000);
        Collation::registerOn(m_db);
        m_changes.attach(m_db);
        configure(QStringLiteral("main"), access);
        // SQLite falls back to reading a file it may not write.
        if (access == Access::ReadWrite && sqlite3_db_readonly(m_db, "main") == 1)
            throw DatabaseError(sqliteProblem(SQLITE_READONLY), DatabaseError::Kind::ReadOnly, SQLITE_READONLY);
    } catch (const DatabaseError &e) {
        close();
        throw openError(filePath, e.message(), e.kind(), e.sqliteCode());
    } catch (...) {
        close();
        throw;
    }
}

void Database::configure(const QString &schema, Access access)
{
    const QString prefix = quoteIdentifier(schema) + u'.';
    if (access == Access::ReadWrite) {
        scalar(QStringLiteral("PRAGMA ") + prefix + QStringLiteral("journal_mode=WAL"));
        execute(QStringLiteral("PRAGMA ") + prefix + QStringLiteral("synchronous=FULL"));
    }
    // A company's data grows with every pay; the default page cache (2 MB)
    // would send most index searches of a large file back to the operating
    // system. The cache grows only as pages are read.
    execute(QStringLiteral("PRAGMA ") + prefix + QStringLiteral("cache_size=-65536"));
    // Reading the schema finds a file that is not a database or whose
    // first pages are damaged now rather than at the first query.
    scalar(QStringLiteral("SELECT COUNT(*) FROM ") + prefix + QStringLiteral("sqlite_master"));
}

void Database::close()
{
    if (!m_db)
        return;
    emit aboutToClose();
    forgetTableStructures();
    m_schemaVersion.reset();
    m_statements.clear();
    m_changes.detach();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_transactionDepth = 0;
    m_attached.clear();
    m_folder.clear();
    m_filePath.clear();
}

void Database::attach(const QString &schema, const QString &folder)
{
    attachPath(schema, folder, Access::ReadWrite);
}

void Database::attachReadOnly(const QString &schema, const QString &folder)
{
    attachPath(schema, folder, Access::ReadOnly);
}

void Database::attachPath(const QString &schema, const QString &folder, Access access)
{
    if (!isPlainIdentifier(schema))
        throw DatabaseError(QStringLiteral("Virheellinen tietokannan nimi %1").arg(schema));
    if (!QFileInfo(folder).isDir())
        throw DatabaseError(QStringLiteral("Hakemistoa %1 ei löydy").arg(folder), DatabaseError::Kind::NotFound);
    const QString filePath = QDir(folder).filePath(FileName);
    if (access == Access::ReadOnly && !QFileInfo(filePath).isFile())
        throw DatabaseError(QStringLiteral("Tietokantaa %1 ei ole").arg(filePath), DatabaseError::Kind::NotFound);
    if (isAttached(schema))
        detach(schema);
    // A file name given as a URI carries the read-only mode.
    const QString name = access == Access::ReadOnly
        ? QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(filePath).absoluteFilePath()).toEncoded()) + QStringLiteral("?mode=ro")
        : filePath;
    try {
        execute(QStringLiteral("ATTACH DATABASE ? AS ") + quoteIdentifier(schema), {name});
        m_attached.append(schema);
        configure(schema, access);
    } catch (const DatabaseError &e) {
        if (isAttached(schema))
            detach(schema);
        throw openError(filePath, e.message(), e.kind(), e.sqliteCode());
    }
}

void Database::detach(const QString &schema)
{
    for (qsizetype i = 0; i < m_attached.size(); ++i) {
        if (m_attached[i].compare(schema, Qt::CaseInsensitive) == 0) {
            execute(QStringLiteral("DETACH DATABASE ") + quoteIdentifier(m_attached[i]));
            m_attached.removeAt(i);
            return;
        }
    }
}

bool Database::isAttached(const QString &schema) const
{
    return m_attached.contains(schema, Qt::CaseInsensitive);
}

sqlite3 *Database::handle() const
{
    if (!m_db)
        throw DatabaseError(QStringLiteral("Tietokanta %1 ei ole auki").arg(m_name));
    return m_db;
}

Statement Database::prepare(const QString &sql) const
{
    return Statement(handle(), sql);
}

Statement &Database::keptStatement(const QString &sql)
{
    return m_statements.statement(handle(), sql);
}

int Database::execute(const QString &sql, const QVariantList &values)
{
    Statement &statement = keptStatement(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        statement.bind(int(i + 1), values[i]);
    const int changed = statement.execute();
    statement.reset();   // holds no read transaction or lock open
    return changed;
}

QVariant Database::scalar(const QString &sql, const QVariantList &values)
{
    Statement statement = prepare(sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        statement.bind(int(i + 1), values[i]);
    QVariant result;
    if (statement.step())
        result = statement.value(0);
    return result;
}

qint64 Database::schemaVersion()
{
    if (!m_schemaVersion)
        m_schemaVersion.emplace(prepare(QStringLiteral("PRAGMA main.schema_version")));
    m_schemaVersion->reset();
    const qint64 version = m_schemaVersion->step() ? m_schemaVersion->integer(0) : -1;
    m_schemaVersion->reset();   // holds no read transaction open
    return version;
}

void Database::forgetTableStructures()
{
    m_structures.clear();
    m_structuresVersion = -1;
}

const TableDef &Database::tableStructure(const QString &table)
{
    const qint64 version = schemaVersion();
    if (version != m_structuresVersion) {
        forgetTableStructures();
        m_structuresVersion = version;
    }
    const QString name = Schema::tableName(table);
    auto found = m_structures.find(name);
    if (found == m_structures.end())
        found = m_structures.emplace(name, Schema::readTable(*this, name)).first;
    return found->second;
}

qint64 Database::dataVersion()
{
    Statement &statement = keptStatement(QStringLiteral("PRAGMA main.data_version"));
    const qint64 version = statement.step() ? statement.integer(0) : -1;
    statement.reset();
    return version;
}

qint64 Database::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(handle());
}

Transaction::Transaction(Database &db)
    : m_db(db)
    , m_level(db.m_transactionDepth + 1)
{
    db.execute(m_level == 1 ? QStringLiteral("BEGIN IMMEDIATE")
                            : QStringLiteral("SAVEPOINT level%1").arg(m_level));
    db.m_transactionDepth = m_level;
}

Transaction::~Transaction()
{
    if (m_done || !m_db.isOpen())
        return;
    // The schema version goes back with the rollback; structures read since may be gone.
    m_db.forgetTableStructures();
    // Rows written since went back too; SQLite does not report a rollback to a savepoint.
    m_db.m_changes.forgetAll();
    try {
        if (m_level == 1) {
            m_db.execute(QStringLiteral("ROLLBACK"));
        } else {
            m_db.execute(QStringLiteral("ROLLBACK TO level%1").arg(m_level));
            m_db.execute(QStringLiteral("RELEASE level%1").arg(m_level));
        }
    } catch (const DatabaseError &) {
        // SQLite has already rolled the transaction back on a fatal error.
    }
    m_db.m_transactionDepth = m_level - 1;
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_db.execute(m_level == 1 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE level%1").arg(m_level));
    m_done = true;
    m_db.m_transactionDepth = m_level - 1;
}
