#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// A connection of the repair tool to one database file on SQLite's own
// interface: every step's result code is kept, since the verification tells
// a file that cannot be read from a table that is damaged. Opening never
// creates a file and never changes the journal mode; a connection that
// writes is a plain one, as the programs open the file.
class KorjausYhteys {
public:
    enum class Tapa { Luku, Kirjoitus };

    KorjausYhteys(const QString &tiedosto, Tapa tapa);
    ~KorjausYhteys();
    KorjausYhteys(const KorjausYhteys &) = delete;
    KorjausYhteys &operator=(const KorjausYhteys &) = delete;

    // SQLite's result code of the open (SQLITE_OK when it opened).
    int avaustulos() const { return m_avaustulos; }
    bool auki() const { return m_avaustulos == 0; }
    sqlite3 *kahva() const { return m_db; }

    // Runs one statement with bound values; the result code (SQLITE_OK, or
    // the failing step's code with virhe() set). Rows are given to `rivi`.
    int aja(const QString &sql, const QVariantList &arvot = {},
            const std::function<bool(const QVariantList &)> &rivi = {});
    // The rows of a statement; an error leaves what was read and sets virhe().
    QList<QVariantList> rivit(const QString &sql, const QVariantList &arvot = {});
    QVariant arvo(const QString &sql, const QVariantList &arvot = {});

    int viimeisinTulos() const { return m_tulos; }
    QString virhe() const { return m_virhe; }

private:
    sqlite3 *m_db = nullptr;
    QHash<QString, sqlite3_stmt *> m_lauseet;
    int m_avaustulos = 0;
    int m_tulos = 0;
    QString m_virhe;
};

// The -wal and -shm files that connections which only read leave beside a
// database in write-ahead mode, closed as a writer closes them; only when
// the -wal file holds nothing, so that nothing goes into the database.
void suljeLukijoidenTiedostot(const QString &tiedosto);

// A name quoted for SQL ("a""b").
QString lainattuNimi(const QString &nimi);
