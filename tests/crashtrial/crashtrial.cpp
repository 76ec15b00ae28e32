#include "crashtrial.h"

#include "platform/db/collation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>

#include <algorithm>
#include <set>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" {
void crashtrial_arm(long killAt);
long crashtrial_disarm(void);
}

namespace crashtrial {

namespace {

constexpr unsigned ChildTimeLimitSeconds = 120;

QString quoted(const QString &name)
{
    QString text = name;
    return '"' + text.replace('"', QStringLiteral("\"\"")) + '"';
}

QString literal(const QString &text)
{
    QString value = text;
    return '\'' + value.replace('\'', QStringLiteral("''")) + '\'';
}

QString valueText(sqlite3_stmt *statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return QStringLiteral("NULL");
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(statement, column), 'g', 17);
    case SQLITE_BLOB: {
        const QByteArray bytes(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                               sqlite3_column_bytes(statement, column));
        return "x'" + QString::fromLatin1(bytes.toHex()) + "'";
    }
    default:
        return '\'' + QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column))) + '\'';
    }
}

QStringList rowsOf(sqlite3 *db, const QString &sql, QString &error)
{
    QStringList rows;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        return rows;
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList values;
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            values << valueText(statement, c);
        rows << values.join('|');
    }
    if (rc != SQLITE_DONE)
        error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return rows;
}

// What a dump reads: the tables asked for and the database with its
// journal, WAL and shared-memory files as they lie, their access included.
QByteArray contentsKey(const QString &databaseFile, const QStringList &tables)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(tables.join('\n').toUtf8());
    for (const char *suffix : {"", "-journal", "-wal", "-shm"}) {
        QFile file(databaseFile + QLatin1String(suffix));
        hash.addData(QByteArrayView(suffix));
        if (!file.open(QIODevice::ReadOnly)) {
            hash.addData(QByteArrayView("<puuttuu>"));
            continue;
        }
        hash.addData(QByteArray::number(file.size()) + ' ' + QByteArray::number(int(file.permissions())));
        hash.addData(&file);
    }
    return hash.result();
}

QString readDump(const QString &databaseFile, const QStringList &tables)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(databaseFile.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        return "<ei aukea: " + message + ">\n";
    }
    sqlite3_busy_timeout(db, 5000);
    // The company's text indexes are ordered by the program's own collation:
    // without it the integrity check cannot read them, and a damaged index
    // would read the same as a sound one.
    Collation::registerOn(db);
    QString text;
    for (const QString &table : tables) {
        QString error;
        const QStringList exists = rowsOf(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name = "
                                                  + literal(table), error);
        text += "[" + table + "]\n";
        if (exists.isEmpty()) {
            text += error.isEmpty() ? QStringLiteral("<ei taulua>\n") : "<virhe: " + error + ">\n";
            continue;
        }
        QStringList rows = rowsOf(db, "SELECT * FROM " + quoted(table), error);
        std::sort(rows.begin(), rows.end());
        text += rows.join('\n') + '\n';
        if (!error.isEmpty())
            text += "<virhe: " + error + ">\n";
    }
    QString error;
    text += "integrity_check: " + rowsOf(db, QStringLiteral("PRAGMA integrity_check"), error).join(' ') + error + '\n';
    sqlite3_close(db);
    return text;
}

} // namespace

QString dump(const QString &databaseFile, const QStringList &tables)
{
    if (!QFileInfo::exists(databaseFile))
        return QStringLiteral("<puuttuu>\n");
    // Many kill points leave the files as an earlier point left them, and
    // the same files give the same dump: each is read only once.
    static QHash<QByteArray, QString> dumps;
    const QByteArray key = contentsKey(databaseFile, tables);
    const auto known = dumps.constFind(key);
    if (known != dumps.cend())
        return *known;
    return *dumps.insert(key, readDump(databaseFile, tables));
}

QString fileState(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return QStringLiteral("<puuttuu>\n");
    if (!file.open(QIODevice::ReadOnly))
        return "<ei aukea: " + file.errorString() + ">\n";
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return QString::number(file.size()) + ' ' + QString::fromLatin1(hash.result().toHex()) + '\n';
}

FolderCopy::FolderCopy(const QString &folder)
    : m_folder(folder)
{
    const QDir root(folder);
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            m_files.insert(root.relativeFilePath(file.fileName()), file.readAll());
    }
}

void FolderCopy::restore() const
{
    QDir root(m_folder);
    root.removeRecursively();
    root.mkpath(QStringLiteral("."));
    for (auto entry = m_files.cbegin(); entry != m_files.cend(); ++entry) {
        const QString path = root.filePath(entry.key());
        root.mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(entry.value());
    }
}

QList<long> killPoints(long total, int count)
{
    QList<long> points;
    if (total <= count) {
        for (long n = 1; n <= total; ++n)
            points << n;
        return points;
    }
    std::set<long> chosen;
    for (int i = 0; i < count; ++i)
        chosen.insert(1 + (total - 1) * i / (count - 1));
    for (const long n : chosen)
        points << n;
    return points;
}

ChildRun runInChild(const std::function<void()> &operation, long killAt)
{
    ChildRun result;
    int channel[2];
    if (pipe(channel) != 0)
        return result;
    const pid_t pid = fork();
    if (pid == 0) {
        close(channel[0]);
        alarm(ChildTimeLimitSeconds);
        bool ok = true;
        crashtrial_arm(killAt);
        try {
            operation();
        } catch (...) {
            ok = false;
        }
        const long calls = crashtrial_disarm();
        const ssize_t written = ::write(channel[1], &calls, sizeof calls);
        _exit(ok && written == sizeof calls ? 0 : 3);
    }
    close(channel[1]);
    long calls = 0;
    const bool counted = pid > 0 && ::read(channel[0], &calls, sizeof calls) == sizeof calls;
    close(channel[0]);
    int status = 0;
    if (pid > 0)
        waitpid(pid, &status, 0);
    result.killed = pid > 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    result.finished = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && counted;
    result.calls = counted ? calls : 0;
    return result;
}

QString run(const Trial &trial, int points)
{
    trial.arrange();
    const QString before = trial.state();
    const ChildRun whole = runInChild(trial.operation, 0);
    if (!whole.finished)
        return QStringLiteral("the operation did not run through in the child");
    const QString after = trial.state();
    if (after == before)
        return QStringLiteral("the operation changed nothing the state shows");
    for (const long n : killPoints(whole.calls, points)) {
        trial.arrange();
        const ChildRun killed = runInChild(trial.operation, n);
        const QString state = trial.state();
        if (state == before || state == after)
            continue;
        return QStringLiteral("killed before write call %1 of %2 (%3): neither before nor after.\n"
                              "--- before\n%4--- after\n%5--- found\n%6")
            .arg(n)
            .arg(whole.calls)
            .arg(killed.killed ? "killed" : "ran through")
            .arg(before, after, state);
    }
    return {};
}

} // namespace crashtrial
