#include "repair/yhteys.h"

#include "platform/db/collation.h"
#include "repair/sivumaara.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

void sido(sqlite3_stmt *lause, const QVariantList &arvot)
{
    for (int i = 0; i < arvot.size(); ++i) {
        const QVariant &arvo = arvot.at(i);
        if (arvo.isNull())
            sqlite3_bind_null(lause, i + 1);
        else if (arvo.typeId() == QMetaType::Int || arvo.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(lause, i + 1, arvo.toLongLong());
        else if (arvo.typeId() == QMetaType::Double)
            sqlite3_bind_double(lause, i + 1, arvo.toDouble());
        else if (arvo.typeId() == QMetaType::QByteArray) {
            const QByteArray tavut = arvo.toByteArray();
            sqlite3_bind_blob(lause, i + 1, tavut.constData(), int(tavut.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray teksti = arvo.toString().toUtf8();
            sqlite3_bind_text(lause, i + 1, teksti.constData(), int(teksti.size()), SQLITE_TRANSIENT);
        }
    }
}

QVariant sarake(sqlite3_stmt *lause, int i)
{
    switch (sqlite3_column_type(lause, i)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_column_int64(lause, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(lause, i));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(lause, i)), sqlite3_column_bytes(lause, i)));
    case SQLITE_NULL:
        return QVariant();
    default:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(lause, i))));
    }
}

} // namespace

KorjausYhteys::KorjausYhteys(const QString &tiedosto, Tapa tapa)
{
    const int liput = tapa == Tapa::Luku ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    m_avaustulos = sqlite3_open_v2(QFile::encodeName(tiedosto).constData(), &m_db, liput, nullptr);
    if (m_avaustulos != SQLITE_OK) {
        m_virhe = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromLatin1(sqlite3_errstr(m_avaustulos));
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_extended_result_codes(m_db, 0);
    Collation::registerOn(m_db);
    // A file whose header gives more pages than it has opens only with its
    // schema writable; a connection that only reads may then still read
    // what the file holds. One that writes never gets it: the backup sets
    // the header's count right before anything writes.
    if (tapa == Tapa::Luku && lueSivumaara(tiedosto).vaarin())
        sqlite3_exec(m_db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
}

KorjausYhteys::~KorjausYhteys()
{
    for (sqlite3_stmt *lause : std::as_const(m_lauseet))
        sqlite3_finalize(lause);
    sqlite3_close_v2(m_db);
}

int KorjausYhteys::aja(const QString &sql, const QVariantList &arvot, const std::function<bool(const QVariantList &)> &rivi)
{
    m_virhe.clear();
    if (!m_db) {
        m_tulos = m_avaustulos;
        return m_tulos;
    }
    // A statement run again (a rebuild's insert of each row) is prepared once.
    sqlite3_stmt *lause = m_lauseet.value(sql);
    m_tulos = SQLITE_OK;
    if (!lause) {
        m_tulos = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &lause, nullptr);
        if (m_tulos == SQLITE_OK && lause && m_lauseet.size() < 16)
            m_lauseet.insert(sql, lause);
    }
    if (m_tulos == SQLITE_OK && lause) {
        sido(lause, arvot);
        while ((m_tulos = sqlite3_step(lause)) == SQLITE_ROW) {
            if (!rivi)
                continue;
            QVariantList arvotRivilla;
            for (int i = 0; i < sqlite3_column_count(lause); ++i)
                arvotRivilla << sarake(lause, i);
            if (!rivi(arvotRivilla))
                break;
        }
        if (m_tulos == SQLITE_DONE || m_tulos == SQLITE_ROW)
            m_tulos = SQLITE_OK;
    }
    if (m_tulos != SQLITE_OK)
        m_virhe = QString::fromUtf8(sqlite3_errmsg(m_db));
    if (lause && m_lauseet.value(sql) == lause) {
        sqlite3_reset(lause);
        sqlite3_clear_bindings(lause);
    } else {
        sqlite3_finalize(lause);
    }
    return m_tulos;
}

QList<QVariantList> KorjausYhteys::rivit(const QString &sql, const QVariantList &arvot)
{
    QList<QVariantList> kaikki;
    aja(sql, arvot, [&kaikki](const QVariantList &rivi) {
        kaikki << rivi;
        return true;
    });
    return kaikki;
}

QVariant KorjausYhteys::arvo(const QString &sql, const QVariantList &arvot)
{
    QVariant ensimmainen;
    aja(sql, arvot, [&ensimmainen](const QVariantList &rivi) {
        ensimmainen = rivi.value(0);
        return false;
    });
    return ensimmainen;
}

void suljeLukijoidenTiedostot(const QString &tiedosto)
{
    const QFileInfo wal(tiedosto + QStringLiteral("-wal"));
    if (!wal.exists() || wal.size() != 0)
        return;
    KorjausYhteys kirjoittaja(tiedosto, KorjausYhteys::Tapa::Kirjoitus);
    kirjoittaja.arvo(QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

QString lainattuNimi(const QString &nimi)
{
    QString teksti = nimi;
    return u'"' + teksti.replace(u'"', QStringLiteral("\"\"")) + u'"';
}
