#include "diary/exchange/tapahtumamuutokset.h"

#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"
#include "platform/db/storedvalue.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"

#include <QCryptographicHash>
#include <QDate>

#include <cmath>

#include <sqlite3.h>

namespace tapahtumamuutokset {

namespace {

// The figures of an event: what the scale computer recorded and priced.
const QStringList Luvut = {QStringLiteral("TekijaNro"), QStringLiteral("PoimijaNro"), QStringLiteral("Pvm"),
                           QStringLiteral("TLaji"),     QStringLiteral("Maara"),      QStringLiteral("Ahinta"),
                           QStringLiteral("Korjaus"),   QStringLiteral("Yhteensa"),   QStringLiteral("Tyokohde"),
                           QStringLiteral("TietoLahde"), QStringLiteral("Lisatietoja")};
// The work itself, without its price: two copies that agree on it agree,
// whichever price list priced them.
const QStringList Tyo = {QStringLiteral("TekijaNro"), QStringLiteral("PoimijaNro"), QStringLiteral("Pvm"),
                         QStringLiteral("TLaji"),     QStringLiteral("Maara"),      QStringLiteral("Korjaus"),
                         QStringLiteral("Tyokohde"),  QStringLiteral("Lisatietoja")};
// The scale's figures once their deletion was told.
const QString Poistettu = QStringLiteral("poistettu");

// The digest of the columns of `a`, each value as stored (a number by its
// value, whether stored whole or not), so that equal figures give the same.
QString tiiviste(const QString &a, const QStringList &sarakkeet)
{
    QStringList osat;
    for (const QString &c : sarakkeet)
        osat << a + u'.' + c;
    return QStringLiteral("vx_tiiviste(%1)").arg(osat.join(QStringLiteral(", ")));
}

// "vx_tiiviste(...)": the SHA-256 of its arguments, each with its kind, as
// hexadecimal text; a function of the connection, so that one statement
// records many events.
void sqlTiiviste(sqlite3_context *yhteys, int maara, sqlite3_value **arvot)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto luku = [&](char laji, auto arvo) {
        h.addData(QByteArrayView(&laji, 1));
        h.addData(QByteArrayView(reinterpret_cast<const char *>(&arvo), sizeof arvo));
    };
    for (int i = 0; i < maara; ++i) {
        sqlite3_value *v = arvot[i];
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            luku('I', sqlite3_value_int64(v));
            break;
        case SQLITE_FLOAT: {
            const double d = sqlite3_value_double(v);
            // 10.0 as 10: the same figure stored either way.
            if (d == std::trunc(d) && std::abs(d) < 9.0e15)
                luku('I', qint64(d));
            else
                luku('F', d);
            break;
        }
        case SQLITE_NULL:
            h.addData("N");
            break;
        default: {
            const int pituus = sqlite3_value_bytes(v);
            luku('T', qint64(pituus));
            h.addData(QByteArrayView(reinterpret_cast<const char *>(sqlite3_value_blob(v)), pituus));
        }
        }
    }
    const QByteArray t = h.result().toHex();
    sqlite3_result_text(yhteys, t.constData(), int(t.size()), SQLITE_TRANSIENT);
}

void tiivisteFunktio(Database &db)
{
    if (sqlite3_create_function_v2(db.handle(), "vx_tiiviste", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, &sqlTiiviste,
                                   nullptr, nullptr, nullptr)
        != SQLITE_OK)
        throw DatabaseError(QStringLiteral("Päivätapahtumien tiivistettä ei voi laskea: %1")
                                .arg(QString::fromUtf8(sqlite3_errmsg(db.handle()))));
}

// The file's events with a GUID, the first row of each GUID in the file's
// key order, as `e` with its row `r`. The statements read the file whole and
// find the master's copies by GUID (CROSS JOIN keeps the file outside).
const QString Ensimmaiset = QStringLiteral(
    "(SELECT f.rowid AS r, f.GUID AS GUID, ROW_NUMBER() OVER (PARTITION BY f.GUID COLLATE FINNISH ORDER BY f.Tunnus) AS Kerta "
    "FROM siirto.VN_PK f WHERE COALESCE(f.GUID, '') <> '') e");

void kirjaa(Database &db, const QString &guid, const QString &vaaka, const QString &isanta)
{
    db.execute(QStringLiteral("INSERT INTO main.VN_PK_Siirtotila (GUID, Vaaka, Isanta) VALUES (?, ?, ?) "
                              "ON CONFLICT (GUID) DO UPDATE SET Vaaka = excluded.Vaaka, Isanta = excluded.Isanta"),
               {guid, vaaka, isanta});
}

QString isannanLuvut(Database &db, qint64 tunnus)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM main.VN_PK m WHERE m.Tunnus = ?").arg(tiiviste(QStringLiteral("m"), Luvut)),
                     {tunnus})
        .toString();
}

QString luvut(const QVariant &maara, const QVariant &yhteensa)
{
    return QStringLiteral("määrä %1, yhteensä %2").arg(FloatToStr(maara.toDouble()), FormatFixed(yhteensa.toDouble(), 2));
}

// Why the master's copy is kept.
QString syy(bool kirjattu, qint64 palkka, bool maksettu)
{
    if (maksettu)
        return palkka > 0 ? QStringLiteral("maksettu palkassa %1").arg(palkka) : QStringLiteral("maksettu");
    return kirjattu ? QStringLiteral("muutettu täällä tuonnin jälkeen")
                    : QStringLiteral("kirjattu täällä tai tuotu ohjelman aiemmalla versiolla");
}

// One event of the master as found: its key, identity, figures, the record
// of its import and the names the message needs.
struct Loydetty {
    qint64 tunnus = 0;
    QString guid;
    QString isanta;  // digest of its figures now
    bool kirjattu = false;
    QString kirjattuVaaka;
    QString kirjattuIsanta;
    bool maksettu = false;
    qint64 palkka = 0;
    QString nimi;
    QString luvut;
};

// Reads the columns from `i` on: Tunnus, GUID, the figures' text, the record
// (three), Kuitattu, PalkkaNro, the name's four and Maara, Yhteensa.
Loydetty lue(Statement &s, int i)
{
    Loydetty l;
    l.tunnus = s.integer(i);
    l.guid = s.text(i + 1);
    l.isanta = s.text(i + 2);
    l.kirjattu = s.integer(i + 3) != 0;
    l.kirjattuVaaka = s.text(i + 4);
    l.kirjattuIsanta = s.text(i + 5);
    l.maksettu = s.integer(i + 6) != 0 || s.integer(i + 7) != 0;
    l.palkka = s.integer(i + 7);
    l.nimi = nimi(s.value(i + 8), s.value(i + 9), s.value(i + 10), s.value(i + 11));
    l.luvut = luvut(s.value(i + 12), s.value(i + 13));
    return l;
}

QString isannanSarakkeet()
{
    return QStringLiteral("m.Tunnus, m.GUID, %1, s.GUID IS NOT NULL, s.Vaaka, s.Isanta, COALESCE(m.Kuitattu, 0) <> 0, "
                          "COALESCE(m.PalkkaNro, 0), %2, m.Maara, m.Yhteensa")
        .arg(tiiviste(QStringLiteral("m"), Luvut), nimiSarakkeet(QStringLiteral("m")));
}

const QString IsannanLiitokset = QStringLiteral(" LEFT JOIN main.VN_PK_Siirtotila s ON s.GUID = m.GUID ");

} // namespace

QString nimiSarakkeet(const QString &a)
{
    return QStringLiteral("%1.Pvm, %1.TekijaNro, TRIM(COALESCE(nh.Sukunimi, '') || ' ' || COALESCE(nh.Etunimet, '')), "
                          "COALESCE(nt.Nimi, 'tapahtumalaji ' || %1.TLaji)")
        .arg(a);
}

QString nimiLiitokset(const QString &a)
{
    return QStringLiteral(" LEFT JOIN main.VN_HENKILOT nh ON nh.TekijaNro = %1.TekijaNro "
                          "LEFT JOIN main.VN_PK_TLajit nt ON nt.Tunnus = %1.TLaji ")
        .arg(a);
}

QString nimi(const QVariant &pvm, const QVariant &tekija, const QVariant &tekijanNimi, const QVariant &laji)
{
    const QDate paiva = QDate::fromString(pvm.toString().left(10), Qt::ISODate);
    QString t = QStringLiteral("%1, työntekijä %2").arg(paiva.isValid() ? DateToStr(paiva) : pvm.toString(), tekija.toString());
    if (!tekijanNimi.toString().isEmpty())
        t += u' ' + tekijanNimi.toString();
    return t + QStringLiteral(", ") + laji.toString();
}

QString poistettuIsannalta(const QString &f)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM main.VN_PK_Siirtotila s WHERE s.GUID = %1.GUID AND COALESCE(s.Vaaka, '') <> '')").arg(f);
}

Tulos yhdista(Database &db, const Hinnat &hinnat, const QVariantList &leima)
{
    tiivisteFunktio(db);
    Tulos tulos;
    const TableDef *pk = schema::companyTable(QStringLiteral("VN_PK"));
    const FieldDef &yhteensa = pk->fields.at(pk->fieldIndex(QStringLiteral("Yhteensa")));
    // Edits: each event of the file the master holds, beside the master's copy.
    struct Muutos {
        Loydetty m;
        qint64 rivi = 0;
        QString vaaka;
        bool samaTyo = false;
        QString vaakanLuvut;
    };
    QList<Muutos> muutokset;
    {
        // Only those the scale computer changed since, or not yet recorded.
        Statement s = db.prepare(QStringLiteral("SELECT * FROM (SELECT %1, f.rowid, %2 AS Vaakan, %3 = %4, "
                                                "f.Maara, f.Yhteensa, s.Vaaka AS Kirjattu FROM %5 "
                                                "JOIN siirto.VN_PK f ON f.rowid = e.r "
                                                "CROSS JOIN main.VN_PK m ON m.GUID = e.GUID COLLATE FINNISH %6 %7 "
                                                "WHERE e.Kerta = 1) WHERE Kirjattu IS NOT Vaakan ORDER BY 9, 1")
                                     .arg(isannanSarakkeet(), tiiviste(QStringLiteral("f"), Luvut), tiiviste(QStringLiteral("f"), Tyo),
                                          tiiviste(QStringLiteral("m"), Tyo), Ensimmaiset, IsannanLiitokset,
                                          nimiLiitokset(QStringLiteral("m"))));
        while (s.step()) {
            Muutos u {lue(s, 0), s.integer(14), s.text(15), s.integer(16) != 0, luvut(s.value(17), s.value(18))};
            if (!u.m.kirjattu || u.m.kirjattuVaaka != u.vaaka)
                muutokset << u;
        }
    }
    const QString paivitys = QStringLiteral(
        "UPDATE main.VN_PK AS m SET TekijaNro = v.TekijaNro, PoimijaNro = v.PoimijaNro, Pvm = v.Pvm, TLaji = v.TLaji, "
        "Maara = v.Maara, Ahinta = v.Hinta, Korjaus = v.Korjaus, Yhteensa = %1, Tyokohde = v.Tyokohde, "
        "TietoLahde = v.TietoLahde, Lisatietoja = v.Lisatietoja, Muutosaika = %2, Muuttaja = %3 "
        "FROM (SELECT u.*, %4 AS Hinta FROM siirto.VN_PK u WHERE u.rowid = ?3) AS v WHERE m.Tunnus = ?4")
                                 .arg(hinnat.yhteensa, hinnat.muutosaika, hinnat.muuttaja, hinnat.hinta);
    for (const Muutos &u : std::as_const(muutokset)) {
        if (u.m.kirjattu && !u.m.maksettu && u.m.kirjattuIsanta == u.m.isanta) {
            // Unchanged here since its import: the scale computer's edit stands.
            QVariantList arvot = leima;
            arvot.resize(2);
            db.execute(paivitys, arvot << u.rivi << u.m.tunnus);
            const QVariant uusi = db.scalar(QStringLiteral("SELECT Yhteensa FROM main.VN_PK WHERE Tunnus = ?"), {u.m.tunnus});
            if (!fitsColumn(yhteensa, uusi))
                throw DatabaseError(QStringLiteral("Tapahtuman %1 yhteishinta %2 ei mahdu kenttään Yhteensä: tarkista hinnaston "
                                                   "hinta ja tapahtuman määrä. Tapahtumia ei yhdistetty.")
                                        .arg(u.m.guid, uusi.toString()));
            kirjaa(db, u.m.guid, u.vaaka, isannanLuvut(db, u.m.tunnus));
            ++tulos.paivitetyt;
            continue;
        }
        // Told once: the record takes the scale's figures as seen.
        kirjaa(db, u.m.guid, u.vaaka, u.samaTyo || !u.m.kirjattu ? u.m.isanta : u.m.kirjattuIsanta);
        if (!u.samaTyo)
            tulos.pidetyt << QStringLiteral("%1: täällä %2, vaakakoneella %3 (%4)")
                                 .arg(u.m.nimi, u.m.luvut, u.vaakanLuvut, syy(u.m.kirjattu, u.m.palkka, u.m.maksettu));
    }
    // Deletions: the events the scale computer deleted and does not hold again.
    if (!Schema::tableExists(db, QStringLiteral("VN_PK_Siirtotila"), QStringLiteral("siirto")))
        return tulos;
    QList<Loydetty> poistot;
    {
        Statement s = db.prepare(QStringLiteral("SELECT %1 FROM siirto.VN_PK_Siirtotila d "
                                                "CROSS JOIN main.VN_PK m ON m.GUID = d.GUID COLLATE FINNISH %2 %3 "
                                                "WHERE d.Poistettu = 1 AND d.GUID NOT IN "
                                                "(SELECT GUID FROM siirto.VN_PK WHERE GUID IS NOT NULL) "
                                                "ORDER BY m.Pvm, m.Tunnus")
                                     .arg(isannanSarakkeet(), IsannanLiitokset, nimiLiitokset(QStringLiteral("m"))));
        while (s.step()) {
            const Loydetty m = lue(s, 0);
            if (!m.kirjattu || m.kirjattuVaaka != Poistettu)
                poistot << m;
        }
    }
    for (const Loydetty &m : std::as_const(poistot)) {
        if (m.kirjattu && !m.maksettu && m.kirjattuIsanta == m.isanta) {
            db.execute(QStringLiteral("DELETE FROM main.VN_PK WHERE Tunnus = ?"), {m.tunnus});
            db.execute(QStringLiteral("DELETE FROM main.VN_PK_Siirtotila WHERE GUID = ?"), {m.guid});
            ++tulos.poistetut;
            continue;
        }
        kirjaa(db, m.guid, Poistettu, m.kirjattu ? m.kirjattuIsanta : m.isanta);
        tulos.pidetyt << QStringLiteral("%1: täällä %2, vaakakoneelta poistettu (%3)")
                             .arg(m.nimi, m.luvut, syy(m.kirjattu, m.palkka, m.maksettu));
    }
    return tulos;
}

void kirjaaLisatyt(Database &db, qint64 suurin)
{
    // The new events by their keys, each beside its row of the file by the
    // GUID it was given from there.
    tiivisteFunktio(db);
    db.execute(QStringLiteral("INSERT INTO main.VN_PK_Siirtotila (GUID, Vaaka, Isanta) "
                              "SELECT m.GUID, %1, %2 FROM main.VN_PK m CROSS JOIN %3 ON e.GUID = m.GUID AND e.Kerta = 1 "
                              "JOIN siirto.VN_PK f ON f.rowid = e.r WHERE m.Tunnus > ? "
                              "ON CONFLICT (GUID) DO UPDATE SET Vaaka = excluded.Vaaka, Isanta = excluded.Isanta")
                   .arg(tiiviste(QStringLiteral("f"), Luvut), tiiviste(QStringLiteral("m"), Luvut), Ensimmaiset),
               {suurin});
}

} // namespace tapahtumamuutokset
