// Speed of the diary exchange's merge on the master: 10 000 events of a
// scale computer's file (500 of them already in the diary) merged into a
// diary of 360 000 events (or the count given as the first argument) with
// the scale's pricing, beside a bare INSERT ... SELECT of the same rows
// through the SQLite C API (the file attached, the same GUID filter, one
// transaction); target at most 3 times. The master's own pricing (its price
// rule for every row) is timed too and reported per row.
//
// Beside them, the import as a user meets it day after day: the same master,
// which merged the scale computer's file yesterday and kept the merge's
// records, imports the next day's file of the same scale computer: its whole
// diary again, yesterday's events unchanged but for a few edited and a few
// deleted there, and the next day's new events. Each run starts from the
// same copy of the master's file, so that nothing is cleared between runs;
// with the scale's pricing beside the bare insert of the file's new rows,
// and with the master's pricing.
#include "comparison.h"
#include "koko.h"
#include "rawsqlite.h"

#include "data/schema/tablecatalogue.h"
#include "data/tapahtumatunniste.h"
#include "diary/exchange/paivakirjasiirto.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr double TavoiteSuhde = 3.0;
constexpr int Tekijoita = 500;

QString guid(int n)
{
    return QStringLiteral("{%1-0000-0000-0000-000000000000}").arg(n, 8, 10, QChar(u'0'));
}

// Events numbered from `alku`, their GUIDs from `guidAlku`.
void lisaaTapahtumat(Database &db, int alku, int maara, int guidAlku)
{
    Statement s = db.prepare(QStringLiteral(
        "INSERT INTO VN_PK (Tunnus, TekijaNro, PoimijaNro, Pvm, TLaji, Maara, Ahinta, Korjaus, Yhteensa, Tyokohde, "
        "TietoLahde, Kuitattu, Syottoaika, Syottaja, Muutosaika, Muuttaja, GUID) "
        "VALUES (?, ?, ?, ?, ?, ?, 1.5, -5, ?, ?, 3, 0, ?, 'vaaka', ?, 'vaaka', ?)"));
    for (int i = 0; i < maara; ++i) {
        const int n = alku + i;
        const QDate pvm = QDate(2015, 1, 1).addDays(n / 400);
        const QDateTime aika(pvm, QTime(8, 0).addSecs(n % 400 * 60));
        const double maaraKg = 5 + n % 17;
        const QVariantList arvot = {n, 1 + n % Tekijoita, 100 + n % Tekijoita, pvm, 1 + n % 4, maaraKg,
                                    maaraKg * 1.5 * 0.95, n % 3, aika, aika, guid(guidAlku + i)};
        for (int c = 0; c < int(arvot.size()); ++c)
            s.bind(c + 1, arvot.at(c));
        s.execute();
        s.reset();
    }
}

void rakenna(const QString &isanta, const QString &vaaka, int tapahtumia, int tuotavia)
{
    {
        Database db;
        db.open(isanta);
        Transaction t(db);
        for (const char *taulu : {"VN_PK", "VN_PK_Hinnasto", "VN_PK_TLajit", "VN_PK_Siirtotila", "VN_PK_Versiot", "VN_HENKILOT"})
            Schema::createTable(db, *schema::companyTable(QLatin1String(taulu)));
        for (int laji = 1; laji <= 4; ++laji) {
            db.execute(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Oletushinta) VALUES (?, ?, 1.0)"),
                       {laji, QStringLiteral("Laji %1").arg(laji)});
            for (int vuosi = 2015; vuosi <= 2020; ++vuosi) {
                db.execute(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) VALUES (?, ?, 0, 0, ?)"),
                           {laji, QDate(vuosi, 1, 1), 1.0 + laji * 0.25 + (vuosi - 2015) * 0.1});
                db.execute(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) VALUES (?, ?, 1, 0, ?)"),
                           {laji, QDate(vuosi, 1, 1), 1.1 + laji * 0.25});
            }
        }
        lisaaTapahtumat(db, 1, tapahtumia, 0);
        t.commit();
    }
    Database db;
    db.open(vaaka);
    {
        Transaction t(db);
        for (const char *taulu : {"VN_PK", "VN_PK_Siirtotila"})
            Schema::createTable(db, *schema::companyTable(QLatin1String(taulu)));
        // The first 500 the master has already merged.
        lisaaTapahtumat(db, 1, tuotavia, tapahtumia - 500);
        t.commit();
    }
    paivakirjasiirto::vieVaasta(db, vaaka, 3, QDateTime(QDate(2020, 6, 1), QTime(12, 0)));
}

double lisatyt(Database &db, qint64 suurin)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) + TOTAL(Yhteensa) FROM VN_PK WHERE Tunnus > ?"), {suurin}).toDouble();
}

const QDateTime Tuontiaika(QDate(2020, 6, 2), QTime(8, 0));

// The bare merge: the file's rows whose GUID the diary lacks, numbered on from ?1.
const QByteArray Paljas =
    "INSERT INTO main.VN_PK (Tunnus, TekijaNro, PoimijaNro, Pvm, TLaji, Maara, Ahinta, Korjaus, Yhteensa, Tyokohde, "
    "TietoLahde, Kuitattu, PalkkaNro, PalkkariviNro, Lisatietoja, Syottoaika, Syottaja, Muutosaika, Muuttaja, GUID) "
    "SELECT ?1 + ROW_NUMBER() OVER (ORDER BY f.Tunnus), f.TekijaNro, f.PoimijaNro, f.Pvm, f.TLaji, f.Maara, "
    "f.Ahinta, f.Korjaus, f.Yhteensa, f.Tyokohde, f.TietoLahde, f.Kuitattu, f.PalkkaNro, f.PalkkariviNro, "
    "f.Lisatietoja, f.Syottoaika, f.Syottaja, f.Muutosaika, f.Muuttaja, f.GUID FROM siirto.VN_PK f "
    "WHERE COALESCE(f.GUID, '') <> '' "
    "AND NOT EXISTS (SELECT 1 FROM main.VN_PK m WHERE m.GUID = f.GUID COLLATE FINNISH)";

// The file attached to a connection of the SQLite C API as "siirto".
void liitaSiirto(sqlite3 *suora, const QString &tiedosto)
{
    raw::Statement liita(suora, "ATTACH DATABASE ? AS siirto");
    liita.bind(1, tiedosto.toUtf8());
    liita.step();
}

// The bare merge in one transaction, numbered on from `suurin`: its time in nanoseconds.
qint64 paljasYhdistys(sqlite3 *suora, qint64 suurin)
{
    QElapsedTimer kello;
    kello.start();
    raw::exec(suora, "BEGIN");
    {
        raw::Statement s(suora, Paljas);
        s.bind(1, suurin);
        s.step();
    }
    raw::exec(suora, "COMMIT");
    return kello.nsecsElapsed();
}

// The next day on the scale computer: `uusia` new events after its
// `tuotavia`, `muutettuja` of those the master merged yesterday weighed
// again (a kilo more, changed the next morning) and `poistettuja` deleted,
// then its export.
void seuraavaPaiva(const QString &vaaka, int tapahtumia, int tuotavia, int uusia, int muutettuja, int poistettuja)
{
    Database db;
    db.open(vaaka);
    {
        Transaction t(db);
        lisaaTapahtumat(db, tuotavia + 1, uusia, tapahtumia - 500 + tuotavia);
        // Spread over yesterday's file, past the 500 the master had before.
        const int vali = (tuotavia - 500) / (muutettuja + poistettuja + 1);
        for (int i = 1; i <= muutettuja + poistettuja; ++i) {
            const int tunnus = 500 + i * vali;
            if (i <= muutettuja) {
                db.execute(QStringLiteral("UPDATE VN_PK SET Maara = Maara + 1, Yhteensa = (Maara + 1) * Ahinta * (Korjaus / 100.0 + 1), "
                                          "Muutosaika = ?, Muuttaja = 'vaaka' WHERE Tunnus = ?"),
                           {QDateTime(QDate(2020, 6, 2), QTime(7, 0)), tunnus});
                continue;
            }
            tapahtumatunniste::merkitsePoistetuiksi(db, QDateTime(QDate(2020, 6, 2), QTime(7, 0)), QStringLiteral(" WHERE p.Tunnus = ?"),
                                                    {tunnus});
            db.execute(QStringLiteral("DELETE FROM VN_PK WHERE Tunnus = ?"), {tunnus});
        }
        t.commit();
    }
    paivakirjasiirto::vieVaasta(db, vaaka, 3, QDateTime(QDate(2020, 6, 2), QTime(7, 30)));
}

QString tietokanta(const QString &kansio)
{
    return QDir(kansio).filePath(Database::FileName);
}

// The master's file as a copy left it: its journal files of a later run gone.
void palauta(const QString &kopio, const QString &kansio)
{
    const QString kohde = tietokanta(kansio);
    for (const QString &tiedosto : {kohde, kohde + QStringLiteral("-wal"), kohde + QStringLiteral("-shm")})
        QFile::remove(tiedosto);
    if (!QFile::copy(kopio, kohde))
        throw std::runtime_error("the master's copy cannot be put back");
}

// The next day's import on the master with either pricing, each from the
// master's file as yesterday's import with the same pricing left it; the
// scale's pricing beside the bare insert of the file's new rows. False when
// an import did not do what the scale computer's day asks.
bool seuraavanPaivanTuonti(const QTemporaryDir &kansio, int tapahtumia, int tuotavia, int pareja)
{
    const int uusia = benchKoko(400, 100);
    const int muutettuja = benchKoko(20, 4);
    const int poistettuja = benchKoko(5, 2);
    const QString isanta = kansio.filePath(QStringLiteral("seuraava_isanta"));
    const QString vaaka = kansio.filePath(QStringLiteral("seuraava_vaaka"));
    QDir().mkpath(isanta);
    QDir().mkpath(vaaka);
    rakenna(isanta, vaaka, tapahtumia, tuotavia);
    const QString tiedosto = QDir(vaaka).filePath(QStringLiteral("VN_PK_3.DB"));
    const QString alku = kansio.filePath(QStringLiteral("alku.sqlite"));
    if (!QFile::copy(tietokanta(isanta), alku))
        throw std::runtime_error("the master's file cannot be copied");
    // Yesterday's import, its records kept, as a copy for each pricing.
    QMap<paivakirjasiirto::Hinnoittelu, QString> eilen;
    qint64 suurin = 0;
    for (const auto hinnoittelu : {paivakirjasiirto::Hinnoittelu::Vaaka, paivakirjasiirto::Hinnoittelu::Isanta}) {
        palauta(alku, isanta);
        Database db;
        db.open(isanta);
        paivakirjasiirto::yhdista(db, tiedosto, hinnoittelu, QStringLiteral("t"), QDateTime(QDate(2020, 6, 1), QTime(16, 0)));
        suurin = db.scalar(QStringLiteral("SELECT MAX(Tunnus) FROM VN_PK")).toLongLong();
        db.close();
        eilen.insert(hinnoittelu, kansio.filePath(QStringLiteral("eilen_%1.sqlite").arg(int(hinnoittelu))));
        if (!QFile::copy(tietokanta(isanta), eilen.value(hinnoittelu)))
            throw std::runtime_error("the master's file cannot be copied");
    }
    seuraavaPaiva(vaaka, tapahtumia, tuotavia, uusia, muutettuja, poistettuja);
    std::printf("the next day: the same master imports the same scale computer's file again, %d events: "
                "%d new, %d edited and %d deleted there, the rest unchanged\n",
                tuotavia + uusia - poistettuja, uusia, muutettuja, poistettuja);

    bool ok = true;
    const auto tuo = [&](paivakirjasiirto::Hinnoittelu hinnoittelu, double &summa) {
        palauta(eilen.value(hinnoittelu), isanta);
        Database db;
        db.open(isanta);
        QElapsedTimer kello;
        kello.start();
        const paivakirjasiirto::Yhdistetty tulos = paivakirjasiirto::yhdista(db, tiedosto, hinnoittelu, QStringLiteral("t"), Tuontiaika);
        const qint64 aika = kello.nsecsElapsed();
        summa += lisatyt(db, suurin);
        if (tulos.lisatyt != uusia || tulos.paivitetyt != muutettuja || tulos.poistetut != poistettuja
            || tulos.joTuodut != tuotavia - muutettuja - poistettuja || !tulos.pidetyt.isEmpty()) {
            std::fprintf(stderr, "the next day's import added %d, updated %d, deleted %d, found %d imported before and kept %d\n",
                         tulos.lisatyt, tulos.paivitetyt, tulos.poistetut, tulos.joTuodut, int(tulos.pidetyt.size()));
            ok = false;
        }
        return aika;
    };
    const comparison::Result vaa = comparison::pairs(
        pareja, [&](int, double &summa) { return tuo(paivakirjasiirto::Hinnoittelu::Vaaka, summa); },
        [&](int, double &summa) {
            palauta(eilen.value(paivakirjasiirto::Hinnoittelu::Vaaka), isanta);
            sqlite3 *suora = raw::open(tietokanta(isanta));
            const auto sulje = qScopeGuard([suora] { raw::close(suora); });
            liitaSiirto(suora, tiedosto);
            const qint64 aika = paljasYhdistys(suora, suurin);
            raw::Statement lisatty(suora, "SELECT COUNT(*) + TOTAL(Yhteensa) FROM main.VN_PK WHERE Tunnus > ?");
            lisatty.bind(1, suurin);
            lisatty.step();
            summa += sqlite3_column_double(lisatty.handle(), 0);
            return aika;
        });
    std::printf("%-34s %10.3f ms (%.2f us a new row; the bare insert of the new rows %.3f ms)\n",
                "the next day, the scale's pricing", vaa.layerMs, vaa.layerMs * 1000 / uusia, vaa.rawMs);
    if (vaa.layerSum != vaa.rawSum) {
        comparison::reportRatio("the next day, the scale's pricing", vaa.ratio(), TavoiteSuhde, false);
        ok = false;
    }

    QList<double> ajat;
    for (int i = 0; i < pareja; ++i) {
        double summa = 0;
        ajat << double(tuo(paivakirjasiirto::Hinnoittelu::Isanta, summa)) / 1e6;
    }
    const double ms = comparison::median(ajat);
    std::printf("%-34s %10.3f ms (%.2f us a new row)\n", "the next day, the master's pricing", ms, ms * 1000 / uusia);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int tapahtumia = argc > 1 ? qMax(1000, QByteArray(argv[1]).toInt()) : benchKoko(360000, 3600);
    const int tuotavia = benchKoko(10000, 1000);
    const int pareja = benchKoko(5, 1);
    QTemporaryDir kansio;
    if (!kansio.isValid())
        return 1;
    const QString isanta = kansio.filePath(QStringLiteral("isanta"));
    const QString vaaka = kansio.filePath(QStringLiteral("vaaka"));
    QDir().mkpath(isanta);
    QDir().mkpath(vaaka);
    bool ok = true;
    try {
        rakenna(isanta, vaaka, tapahtumia, tuotavia);
        const QString tiedosto = QDir(vaaka).filePath(QStringLiteral("VN_PK_3.DB"));
        std::printf("%d events in the diary, %d in the scale's file (%d new)\n", tapahtumia, tuotavia, tuotavia - 500);
        Database db;
        db.open(isanta);
        const qint64 suurin = tapahtumia;
        // The merged events and the merge's record of them, so that each run merges the same.
        const auto poista = [&] {
            db.execute(QStringLiteral("DELETE FROM VN_PK WHERE Tunnus > ?"), {suurin});
            db.execute(QStringLiteral("DELETE FROM VN_PK_Siirtotila"));
            db.execute(QStringLiteral("DELETE FROM VN_PK_Versiot"));
        };
        sqlite3 *suora = raw::open(QDir(isanta).filePath(Database::FileName));
        const auto sulje = qScopeGuard([suora] { raw::close(suora); });
        liitaSiirto(suora, tiedosto);

        const comparison::Result yhdistys = comparison::pairs(
            pareja,
            [&](int, double &summa) {
                QElapsedTimer kello;
                kello.start();
                paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Vaaka, QStringLiteral("t"),
                                          QDateTime(QDate(2020, 6, 2), QTime(8, 0)));
                const qint64 aika = kello.nsecsElapsed();
                summa += lisatyt(db, suurin);
                poista();
                return aika;
            },
            [&](int, double &summa) {
                const qint64 aika = paljasYhdistys(suora, suurin);
                summa += lisatyt(db, suurin);
                poista();
                return aika;
            });
        comparison::report("merging with the scale's pricing", yhdistys, TavoiteSuhde);

        QList<double> ajat;
        int rivit = 0;
        for (int i = 0; i < pareja; ++i) {
            QElapsedTimer kello;
            kello.start();
            rivit = paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Isanta, QStringLiteral("t"),
                                              QDateTime(QDate(2020, 6, 2), QTime(8, 0)))
                        .lisatyt;
            ajat << double(kello.nsecsElapsed()) / 1e6;
            poista();
        }
        const double ms = comparison::median(ajat);
        std::printf("%-34s %10.3f ms for %d rows (%.2fx the bare insert): %.2f us a row, the pricing %.2f us a row\n",
                    "merging with the master's pricing", ms, rivit, yhdistys.rawMs > 0 ? ms / yhdistys.rawMs : 0.0,
                    rivit > 0 ? ms * 1000 / rivit : 0.0, rivit > 0 ? (ms - yhdistys.layerMs) * 1000 / rivit : 0.0);

        if (!seuraavanPaivanTuonti(kansio, tapahtumia, tuotavia, pareja))
            ok = false;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return comparison::exitCode(ok);
}
