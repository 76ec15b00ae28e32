// Speed of the monthly report's sums on a company of 300 employees and
// 100 000 pays (or the count given as the first argument) paid over eight
// years, of payment kinds taxed by withholding and at source: the month's
// sums through the data module's query beside raw SQLite running the same
// statement in the same run, target at most 1.5 times raw SQLite.
#include "koko.h"
#include "benchasennus.h"
#include "comparison.h"
#include "rawsqlite.h"

#include "data/dmodvn.h"
#include "data/kuukausiraportti.h"
#include "data/schema/testbasedata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Also the least pay count that main accepts from the command line.
constexpr int Tyontekijoita = 300;
constexpr int Vuosia = 8;
constexpr int Pareja = 9;
constexpr double TavoiteSuhde = 1.5;
const QDate Kuukausi(2015, 3, 1);

void rakennaYritys(const QDir &juuri, int palkkoja)
{
    schema::testdata::buildDataFolders(juuri);
    Database yritys;
    yritys.open(juuri.filePath(QStringLiteral("yritys")));
    Transaction kaikki(yritys);
    yritys.execute(QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (2015)"));
    yritys.execute(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus) VALUES (1, 'Tila', '1234567-1')"));
    for (int t = 1; t <= Tyontekijoita; ++t)
        yritys.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet) VALUES (?, ?, 'Matti')"),
                       {t, QStringLiteral("Virtanen%1").arg(t, 3, 10, QChar(u'0'))});
    // The days from 2010-01-01 to 2018-01-01, eight years with two leap days, so 2922.
    const int paivia = int(QDate(2010, 1, 1).daysTo(QDate(2010 + Vuosia, 1, 1)));
    Statement lisays = yritys.prepare(QStringLiteral(
        "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, KuittausPvm, PKSuorituslaji, Pvaihe, "
        "EPA, EPASotu, EPASotuton, Vero, SvMaksu, Sotu) VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    // Indexed by n % 5, so 1100 falls on two of every five pays and each other kind on one.
    const int lajit[] = {1100, 1100, 1200, 1310, 1320};
    for (int n = 1; n <= palkkoja; ++n) {
        // Spreads pays evenly over the eight years: n = 1 is paid on 2010-01-01, and the offset of
        // the last pay, (palkkoja - 1) * 2922 / palkkoja, stays below 2922. The product is taken
        // in 64 bits so that a large count from the command line cannot overflow int.
        const QDate maksettu = QDate(2010, 1, 1).addDays(qint64(n - 1) * paivia / palkkoja);
        const double epa = 1500 + (n % 997);
        // Pay n goes to employee 1 + n % 300, so n = 300 goes to employee 1. Every tenth pay has
        // stage 0 and the rest have stage 2.
        const QVariantList arvot = {n, maksettu.year(), 1 + n % Tyontekijoita, maksettu, lajit[n % 5],
                                    n % 10 == 0 ? 0 : 2, epa, epa * 0.95, epa * 0.05, epa * 0.2, epa * 0.01,
                                    epa * 0.02};
        lisaaRivi(lisays, arvot);
    }
    // Every row commits at once here, since all the inserts run inside this one transaction.
    kaikki.commit();
}

// The month's sums through the data module's query, every column read.
qint64 kerroksella(TDModVN &dm, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    Query &q = *dm.kysely(QStringLiteral("QueryValvontailmoitus1"));
    // Closed before the month is bound and opened after it, so each timed call runs the statement
    // again with Kuukausi's parameters.
    q.close();
    SidoKuukausi(q, Kuukausi);
    q.open();
    // Every column is read, as suoraan does, so that both sides pay for fetching the values.
    for (int i = 0; i < q.fieldCount(); ++i)
        (void)q.field(i).value();
    summa += q.fieldByName(QStringLiteral("KOHTA501")).asFloat();
    q.close();
    return kello.nsecsElapsed();
}

// The same statement through the C API, every column read.
qint64 suoraan(sqlite3 *db, const QByteArray &lause, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    // The statement is prepared inside the timed span, just as the other side opens its query
    // inside its own.
    raw::Statement s(db, lause);
    s.bind(sqlite3_bind_parameter_index(s.handle(), ":AlkuPvm"), Kuukausi.toString(Qt::ISODate).toUtf8());
    s.bind(sqlite3_bind_parameter_index(s.handle(), ":LoppuPvm"),
           KuukaudenLoppu(Kuukausi).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8());
    while (s.step()) {
        for (int c = 0; c < sqlite3_column_count(s.handle()); ++c)
            (void)sqlite3_column_value(s.handle(), c);
        summa += sqlite3_column_double(s.handle(), 1);
    }
    return kello.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    // An argument below 300 is raised to 300. For example "50" gives 300, and so does text that is
    // not a number, which toInt reads as 0.
    const int palkkoja = argc > 1 ? qMax(Tyontekijoita, QByteArray(argv[1]).toInt()) : benchKoko(100000, 2000);
    return ajaAsennuksessa(argc, argv, [&](const QDir &juuri) {
        rakennaYritys(juuri, palkkoja);
        // Fixes the clock at 2015-04-15 12:00, so any code that reads the current time sees the
        // same moment in every run.
        Clock::setFixed(QDateTime(QDate(2015, 4, 15), QTime(12, 0)));
        TDModVN dm;
        avaaYritys(dm, juuri);
        std::printf("%d employees, %d pays over %d years\n", Tyontekijoita, palkkoja, Vuosia);

        sqlite3 *db = raw::open(juuri.filePath(QStringLiteral("yritys/")) + Database::FileName);
        const auto sulje = qScopeGuard([db] { raw::close(db); });
        {
            // Attaches the base data file to the raw connection as PerusDB. The inner block
            // finalizes this statement before any timing starts.
            raw::Statement liita(db, "ATTACH DATABASE ? AS PerusDB");
            liita.bind(1, (juuri.filePath(QStringLiteral("perus/")) + Database::FileName).toUtf8());
            liita.step();
        }
        // The SQL text is taken from the very query kerroksella runs, so both sides execute the
        // same statement.
        const QByteArray lause = dm.kysely(QStringLiteral("QueryValvontailmoitus1"))->sql().toUtf8();
        const comparison::Result tulos = comparison::pairs(
            Pareja, [&dm](int, double &summa) { return kerroksella(dm, summa); },
            [db, &lause](int, double &summa) { return suoraan(db, lause, summa); });
        comparison::report("the month's sums of the monthly report", tulos, TavoiteSuhde);
    });
}
