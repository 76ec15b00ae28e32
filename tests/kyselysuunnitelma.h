#pragma once

// Records every statement the program runs on its company connection
// ("DBVN") while the recorder lives, and asks SQLite's query planner which of
// them would read a pay or pay-row table whole. A statement on a growing
// table that finds its rows by an index takes the same time with a thousand
// pays as with a million; one that scans grows with every pay ever stored.

#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <sqlite3.h>

class KyselyTallenne {
public:
    KyselyTallenne()
    {
        s_nykyinen = this;
        // Connections opened from now on are followed from their first statement.
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&seuraaUutta));
        if (Database *db = Database::find(QStringLiteral("DBVN")); db && db->isOpen())
            seuraa(db->handle());
    }
    ~KyselyTallenne()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&seuraaUutta));
        if (Database *db = Database::find(QStringLiteral("DBVN")); db && db->isOpen())
            sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
        s_nykyinen = nullptr;
    }
    KyselyTallenne(const KyselyTallenne &) = delete;
    KyselyTallenne &operator=(const KyselyTallenne &) = delete;

    // The statements run so far, each text once, in the order first run.
    const QStringList &lauseet() const { return m_lauseet; }

    // The statements whose plan scans VN_PALKAT or VN_PalkkaRivit whole, each
    // with the plan's line that scans; planned on the program's connection.
    QStringList taydetLuvut() const
    {
        Database &db = Database::byName(QStringLiteral("DBVN"));
        QStringList loydetyt;
        for (const QString &lause : m_lauseet) {
            const QSet<QString> nimet = palkkataulujenNimet(lause);
            // A condition of the constant 0 (a detail without a master row) reads no row.
            static const QRegularExpression eiRiveja(QStringLiteral("\\bWHERE 0( |$)"));
            if (nimet.isEmpty() || eiRiveja.match(lause).hasMatch())
                continue;
            Statement suunnitelma = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + lause);
            while (suunnitelma.step()) {
                const QString rivi = suunnitelma.text(3);
                static const QRegularExpression luku(QStringLiteral("^SCAN (\\S+)"));
                const QRegularExpressionMatch m = luku.match(rivi);
                if (m.hasMatch() && nimet.contains(m.captured(1).toLower()))
                    loydetyt << lause + QStringLiteral("\n    ") + rivi;
            }
        }
        return loydetyt;
    }

private:
    // The pay tables the statement names, and the names it gives them, in lower case.
    static QSet<QString> palkkataulujenNimet(const QString &lause)
    {
        static const QRegularExpression taulu(
            QStringLiteral("\\b(VN_PALKAT|VN_PalkkaRivit)\\b\"?(?:\\s+(?:AS\\s+)?([A-Za-z_][A-Za-z0-9_]*))?"),
            QRegularExpression::CaseInsensitiveOption);
        static const QSet<QString> sanat = {QStringLiteral("where"), QStringLiteral("order"), QStringLiteral("group"),
                                            QStringLiteral("join"),  QStringLiteral("left"),  QStringLiteral("inner"),
                                            QStringLiteral("on"),    QStringLiteral("set"),   QStringLiteral("limit"),
                                            QStringLiteral("values"), QStringLiteral("union"), QStringLiteral("cross"),
                                            QStringLiteral("natural"), QStringLiteral("using"), QStringLiteral("default")};
        QSet<QString> nimet;
        for (auto it = taulu.globalMatch(lause); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            nimet.insert(m.captured(1).toLower());
            const QString alias = m.captured(2).toLower();
            if (!alias.isEmpty() && !sanat.contains(alias))
                nimet.insert(alias);
        }
        return nimet;
    }

    void lisaa(const QString &lause)
    {
        if (!m_nahdyt.contains(lause)) {
            m_nahdyt.insert(lause);
            m_lauseet << lause;
        }
    }

    static void seuraa(sqlite3 *db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &jalki, nullptr); }

    static int seuraaUutta(sqlite3 *db, char **, const void *)
    {
        seuraa(db);
        return SQLITE_OK;
    }

    static int jalki(unsigned, void *, void *p, void *x)
    {
        auto *lause = static_cast<sqlite3_stmt *>(p);
        const char *teksti = static_cast<const char *>(x);
        // Statements of triggers come as comments of their own.
        if (!s_nykyinen || (teksti && teksti[0] == '-' && teksti[1] == '-'))
            return 0;
        Database *yritys = Database::find(QStringLiteral("DBVN"));
        if (yritys && yritys->isOpen() && yritys->handle() == sqlite3_db_handle(lause))
            s_nykyinen->lisaa(QString::fromUtf8(sqlite3_sql(lause)));
        return 0;
    }

    static inline KyselyTallenne *s_nykyinen = nullptr;
    QStringList m_lauseet;
    QSet<QString> m_nahdyt;
};
