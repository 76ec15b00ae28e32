// Speed of the diary exchange's merge on the master: 10 000 events of a
// scale computer's file (500 of them already in the diary) merged into a
// diary of 360 000 events (or the count given as the first argument) with
// the scale's pricing, beside a bare INSERT ... SELECT of the same rows
// through the SQLite C API (the file attached, the same GUID filter, one
// transaction); target at most 3 times. The master's own pricing (its price
// rule for every row) is timed too and reported per row.
#include "comparison.h"
#include "koko.h"
#include "rawsqlite.h"

#include "data/schema/tablecatalogue.h"
#include "diary/exchange/paivakirjasiirto.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstdio>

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
        {
            raw::Statement liita(suora, "ATTACH DATABASE ? AS siirto");
            liita.bind(1, tiedosto.toUtf8());
            liita.step();
        }
        const QByteArray paljas =
            "INSERT INTO main.VN_PK (Tunnus, TekijaNro, PoimijaNro, Pvm, TLaji, Maara, Ahinta, Korjaus, Yhteensa, Tyokohde, "
            "TietoLahde, Kuitattu, PalkkaNro, PalkkariviNro, Lisatietoja, Syottoaika, Syottaja, Muutosaika, Muuttaja, GUID) "
            "SELECT ?1 + ROW_NUMBER() OVER (ORDER BY f.Tunnus), f.TekijaNro, f.PoimijaNro, f.Pvm, f.TLaji, f.Maara, "
            "f.Ahinta, f.Korjaus, f.Yhteensa, f.Tyokohde, f.TietoLahde, f.Kuitattu, f.PalkkaNro, f.PalkkariviNro, "
            "f.Lisatietoja, f.Syottoaika, f.Syottaja, f.Muutosaika, f.Muuttaja, f.GUID FROM siirto.VN_PK f "
            "WHERE COALESCE(f.GUID, '') <> '' "
            "AND NOT EXISTS (SELECT 1 FROM main.VN_PK m WHERE m.GUID = f.GUID COLLATE FINNISH)";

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
                QElapsedTimer kello;
                kello.start();
                raw::exec(suora, "BEGIN");
                {
                    raw::Statement s(suora, paljas);
                    s.bind(1, suurin);
                    s.step();
                }
                raw::exec(suora, "COMMIT");
                const qint64 aika = kello.nsecsElapsed();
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
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return comparison::exitCode();
}
