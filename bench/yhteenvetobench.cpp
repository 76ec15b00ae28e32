// Speed of the pay-type summary by worker of a pay year with 100 000 pays of
// 300 employees and 8 rows each, 800 000 pay rows (or the pays given as the
// first argument), the pay types kept for two years: the summary through the
// data module's query beside raw SQLite running the same statement in the
// same run, target at most 1.5 times raw SQLite.
#include "koko.h"
#include "benchasennus.h"
#include "comparison.h"
#include "rawsqlite.h"

#include "data/dmodvn.h"
#include "data/schema/testbasedata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "printing/palkkalajienyhteenvedot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Tyontekijoita = 300;
constexpr int RivejaPalkassa = 8;
constexpr int Pareja = 7;
constexpr double TavoiteSuhde = 1.5;
constexpr int Vuosi = 2017;
const int Palkkalajit[RivejaPalkassa] = {1110, 1310, 1320, 1410, 6110, 6300, 7100, 8110};

void rakennaYritys(const QDir &juuri, int palkkoja)
{
    schema::testdata::buildDataFolders(juuri);
    Database yritys;
    yritys.open(juuri.filePath(QStringLiteral("yritys")));
    Transaction kaikki(yritys);
    yritys.execute(QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (?)"), {Vuosi});
    for (int t = 1; t <= Tyontekijoita; ++t)
        yritys.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet) VALUES (?, ?, 'Matti')"),
                       {t, QStringLiteral("Virtanen%1").arg(t, 3, 10, QChar(u'0'))});
    for (const int vuosi : {Vuosi - 1, Vuosi})
        for (const int pl : Palkkalajit)
            yritys.execute(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi) "
                                          "VALUES (?, ?, ?, 3)"),
                           {vuosi, pl, QStringLiteral("Palkkalaji %1").arg(pl)});
    Statement palkka = yritys.prepare(QStringLiteral(
        "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, AlkaaPvm, LoppuuPvm, KuittausPvm, Pvaihe) "
        "VALUES (?, ?, ?, '', ?, ?, ?, ?)"));
    Statement rivi = yritys.prepare(QStringLiteral(
        "INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrMaara, PrAhinta, PrYhteensa) "
        "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    const QDate alku(Vuosi, 1, 1);
    for (int n = 1; n <= palkkoja; ++n) {
        const QDate maksettu = alku.addDays(qint64(n - 1) * 365 / palkkoja);
        const int tekija = 1 + n % Tyontekijoita;
        const QVariantList arvot = {n, Vuosi, tekija, maksettu.addDays(-14), maksettu, maksettu, n % 10 == 0 ? 0 : 2};
        for (int i = 0; i < arvot.size(); ++i)
            palkka.bind(i + 1, arvot[i]);
        palkka.execute();
        palkka.reset();
        for (int r = 0; r < RivejaPalkassa; ++r) {
            const double maara = 1 + (n + r) % 40, ahinta = 10 + r * 2.5;
            const QVariantList rivinArvot = {n, tekija, r + 1, Palkkalajit[r], maara, ahinta, maara * ahinta};
            for (int i = 0; i < rivinArvot.size(); ++i)
                rivi.bind(i + 1, rivinArvot[i]);
            rivi.execute();
            rivi.reset();
        }
    }
    kaikki.commit();
}

// The summary through the data module's query, every column read.
qint64 kerroksella(TDModVN &dm, const palkkalajienyhteenveto::Lause &lause, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    Query &q = *dm.kysely(QStringLiteral("QueryPalkkalajienYhteenvedot"));
    q.close();
    q.setSql(lause.sql);
    for (const auto &[nimi, arvo] : lause.arvot)
        q.setParam(nimi, arvo);
    q.open();
    const Field &yhteensa = q.fieldByName(QStringLiteral("Yhteensa"));
    for (q.first(); !q.eof(); q.next()) {
        for (int i = 0; i < q.fieldCount(); ++i)
            (void)q.field(i).value();
        summa += yhteensa.asFloat();
    }
    q.close();
    return kello.nsecsElapsed();
}

// The same statement through the C API, every column read.
qint64 suoraan(sqlite3 *db, const palkkalajienyhteenveto::Lause &lause, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    raw::Statement s(db, lause.sql.toUtf8());
    for (const auto &[nimi, arvo] : lause.arvot)
        s.bind(sqlite3_bind_parameter_index(s.handle(), (u':' + nimi).toUtf8().constData()), qint64(arvo.toInt()));
    while (s.step()) {
        for (int c = 0; c < sqlite3_column_count(s.handle()); ++c)
            (void)sqlite3_column_value(s.handle(), c);
        summa += sqlite3_column_double(s.handle(), 4);
    }
    return kello.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    const int palkkoja = argc > 1 ? qMax(Tyontekijoita, QByteArray(argv[1]).toInt()) : benchKoko(100000, 2000);
    return ajaAsennuksessa(argc, argv, [&](const QDir &juuri) {
        rakennaYritys(juuri, palkkoja);
        Clock::setFixed(QDateTime(QDate(Vuosi + 1, 1, 15), QTime(12, 0)));
        TDModVN dm;
        avaaYritys(dm, juuri);
        std::printf("%d employees, %d pays of %d with %d rows\n", Tyontekijoita, palkkoja, Vuosi,
                    palkkoja * RivejaPalkassa);

        sqlite3 *db = raw::open(juuri.filePath(QStringLiteral("yritys/")) + Database::FileName);
        const auto sulje = qScopeGuard([db] { raw::close(db); });
        // The pay year's summary by worker, as "Allaolevin ehdoin rajatut palkat" without conditions.
        const palkkalajienyhteenveto::Lause lause =
            palkkalajienyhteenveto::Ehdoin(palkkalajienyhteenveto::Tyontekijoittain, {}, Vuosi);
        const comparison::Result tulos = comparison::pairs(
            Pareja, [&dm, &lause](int, double &summa) { return kerroksella(dm, lause, summa); },
            [db, &lause](int, double &summa) { return suoraan(db, lause, summa); });
        comparison::report("pay-type summary by worker of a year", tulos, TavoiteSuhde);
    });
}
