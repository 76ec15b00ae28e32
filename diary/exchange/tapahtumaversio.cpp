/*
 * Builds the SQL by which the exchange compares copies of a diary event. It registers two SQL
 * functions on the connection and offers text helpers that wrap a table alias's columns in calls
 * to them or in an equality condition. Both functions read their arguments through one reader that
 * gives each value a kind, folding whole doubles into integers. They then feed kind and value into
 * a digest: a chained 64-bit mix for the version, SHA-256 for the earlier build's record.
 * lisaaFunktiot has to run on a connection before SQL from versio or aiempiTiiviste is executed
 * there.
 */
#include "diary/exchange/tapahtumaversio.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <QCryptographicHash>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstring>

#include <sqlite3.h>

namespace tapahtumaversio {

namespace {

// The figures of an event: what the scale computer recorded and priced.
const QStringList Luvut = {QStringLiteral("TekijaNro"), QStringLiteral("PoimijaNro"), QStringLiteral("Pvm"),
                           QStringLiteral("TLaji"),     QStringLiteral("Maara"),      QStringLiteral("Ahinta"),
                           QStringLiteral("Korjaus"),   QStringLiteral("Yhteensa"),   QStringLiteral("Tyokohde"),
                           QStringLiteral("TietoLahde"), QStringLiteral("Lisatietoja")};
// The work itself, without its price.
const QStringList Tyo = {QStringLiteral("TekijaNro"), QStringLiteral("PoimijaNro"), QStringLiteral("Pvm"),
                         QStringLiteral("TLaji"),     QStringLiteral("Maara"),      QStringLiteral("Korjaus"),
                         QStringLiteral("Tyokohde"),  QStringLiteral("Lisatietoja")};

// Writes the call over the alias's columns in list order, e.g. kutsu("vx_versio", "t", {"Pvm",
// "Maara"}) gives "vx_versio(t.Pvm, t.Maara)"; the digest sees that order, so reordering Luvut
// changes every version.
QString kutsu(const char *funktio, const QString &a, const QStringList &sarakkeet)
{
    QStringList osat;
    for (const QString &c : sarakkeet)
        osat << a + u'.' + c;
    return QLatin1String(funktio) + u'(' + osat.join(QStringLiteral(", ")) + u')';
}

// Each stored value with its kind, a number by its value (10.0 as 10, the
// same figure stored either way): `luku` takes a kind and a whole number or
// a double, `teksti` a kind and bytes.
template <class Luku, class Teksti>
void lue(int maara, sqlite3_value **arvot, Luku luku, Teksti teksti)
{
    for (int i = 0; i < maara; ++i) {
        sqlite3_value *v = arvot[i];
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            luku('I', sqlite3_value_int64(v));
            break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            // 10.0 is digested as the integer 10 would be; 10.5, or a whole value of 9.0e15 or
            // more, keeps kind 'F' and its double.
            if (d == std::trunc(d) && std::abs(d) < 9.0e15)
                luku('I', qint64(d));
            else
                luku('F', d);
            break;
        }
        case SQLITE_NULL:
            teksti('N', QByteArrayView());
            break;
        // Text and blobs both arrive here and share kind 'T', so the same bytes stored either way
        // give the same result.
        default: {
            const auto *tavut = static_cast<const char *>(sqlite3_value_blob(v));
            teksti('T', QByteArrayView(tavut, sqlite3_value_bytes(v)));
        }
        }
    }
}

// A 64-bit digest: each 8-byte word through splitmix64's finaliser, chained.
// Two versions of one event alike by chance once in 2^64: plenty to tell
// them apart, at a fraction of a cryptographic digest's cost.
class Sekoitus {
public:
    void lisaa(quint64 sana)
    {
        quint64 z = m_tila + sana * 0x9e3779b97f4a7c15ull;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        m_tila = z ^ (z >> 31);
    }
    void lisaa(QByteArrayView tavut)
    {
        // The length goes in first, so trailing zero bytes count: eleven bytes are fed as the word
        // 11, then bytes 0 to 7, then bytes 8 to 10 packed little-endian with the upper five bytes
        // zero.
        lisaa(quint64(tavut.size()));
        for (qsizetype i = 0; i < tavut.size(); i += 8) {
            quint64 sana = 0;
            for (qsizetype j = i; j < tavut.size() && j < i + 8; ++j)
                sana |= quint64(quint8(tavut[j])) << (8 * (j - i));
            lisaa(sana);
        }
    }
    quint64 arvo() const { return m_tila; }

private:
    quint64 m_tila = 0;
};

void sqlVersio(sqlite3_context *yhteys, int maara, sqlite3_value **arvot)
{
    Sekoitus s;
    lue(
        maara, arvot,
        [&](char laji, auto arvo) {
            // Each number is fed as its kind, then its 8-byte bit pattern, so an integer and a
            // double with equal bits still differ.
            s.lisaa(quint64(quint8(laji)));
            quint64 sana = 0;
            static_assert(sizeof arvo == sizeof sana);
            std::memcpy(&sana, &arvo, sizeof sana);
            s.lisaa(sana);
        },
        [&](char laji, QByteArrayView tavut) {
            s.lisaa(quint64(quint8(laji)));
            // A NULL adds its kind alone; only 'T' carries bytes.
            if (laji == 'T')
                s.lisaa(tavut);
        });
    static constexpr char Numerot[] = "0123456789abcdef";
    std::array<char, 16> teksti;
    quint64 h = s.arvo();
    // Fills from the right, lowest nibble last, giving 16 lower-case hex digits with leading zeros
    // kept; SQLITE_TRANSIENT makes SQLite copy the local buffer.
    for (int i = 15; i >= 0; --i, h >>= 4)
        teksti[i] = Numerot[h & 15];
    sqlite3_result_text(yhteys, teksti.data(), int(teksti.size()), SQLITE_TRANSIENT);
}

// The SHA-256 of the values with their kinds as hexadecimal text, exactly as
// the earlier build recorded it.
void sqlTiiviste(sqlite3_context *yhteys, int maara, sqlite3_value **arvot)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    lue(
        maara, arvot,
        [&](char laji, auto arvo) {
            // Numbers go in as a kind byte and their raw 8 bytes in host order; text as kind, an
            // 8-byte length and the bytes; NULL as the single letter N.
            h.addData(QByteArrayView(&laji, 1));
            h.addData(QByteArrayView(reinterpret_cast<const char *>(&arvo), sizeof arvo));
        },
        [&](char laji, QByteArrayView tavut) {
            if (laji == 'N') {
                h.addData("N");
                return;
            }
            const qint64 pituus = tavut.size();
            h.addData(QByteArrayView(&laji, 1));
            h.addData(QByteArrayView(reinterpret_cast<const char *>(&pituus), sizeof pituus));
            h.addData(tavut);
        });
    const QByteArray t = h.result().toHex();
    sqlite3_result_text(yhteys, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

void lisaa(Database &db, const char *nimi, void (*funktio)(sqlite3_context *, int, sqlite3_value **))
{
    // Takes any number of arguments (-1) and is marked deterministic; a failed registration throws
    // DatabaseError carrying SQLite's message.
    if (sqlite3_create_function_v2(db.handle(), nimi, -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, funktio, nullptr,
                                   nullptr, nullptr)
        != SQLITE_OK)
        throw DatabaseError(QStringLiteral("Päivätapahtumien versioita ei voi verrata: %1")
                                .arg(QString::fromUtf8(sqlite3_errmsg(db.handle()))));
}

} // namespace

void lisaaFunktiot(Database &db)
{
    lisaa(db, "vx_versio", &sqlVersio);
    lisaa(db, "vx_tiiviste", &sqlTiiviste);
}

QString versio(const QString &a)
{
    // Muutosaika follows the figures, so the same figures saved at another time give another
    // version.
    return kutsu("vx_versio", a, Luvut + QStringList {QStringLiteral("Muutosaika")});
}

QString aiempiTiiviste(const QString &a)
{
    return kutsu("vx_tiiviste", a, Luvut);
}

QString samaTyo(const QString &a, const QString &b, bool hinnoin)
{
    QStringList ehdot;
    // Tyo leaves out Ahinta, Yhteensa and TietoLahde. IS counts two NULLs as equal, so a column
    // empty in both copies still matches; e.g. "(a.TekijaNro IS b.TekijaNro AND … AND
    // a.Lisatietoja IS b.Lisatietoja)".
    for (const QString &c : hinnoin ? Luvut : Tyo)
        ehdot << QStringLiteral("%1.%3 IS %2.%3").arg(a, b, c);
    return u'(' + ehdot.join(QStringLiteral(" AND ")) + u')';
}

} // namespace tapahtumaversio
