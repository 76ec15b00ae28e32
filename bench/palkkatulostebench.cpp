// Speed of the payroll printouts of a period on a company of 300 employees
// and 100 000 pays (or the count given as the first argument) paid over
// eight years:
// - the pay totals of a year (the data module's sums per employee) beside
//   raw SQLite running the same statement in the same run, target at most
//   1.5 times raw SQLite;
// - the pay cards of all 300 employees of the year in one job into one PDF,
//   with the time a card (aim 20 ms).
// Below some thousands of pays the fixed cost of a statement outweighs the
// rows and the ratio says little.
#include "koko.h"
#include "benchasennus.h"
#include "comparison.h"
#include "rawsqlite.h"

#include "data/dmodvn.h"
#include "data/schema/testbasedata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/report/renderers.h"
#include "printing/tulosta.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Tyontekijoita = 300;
constexpr int Vuosia = 8;
constexpr int Pareja = 7;
constexpr double TavoiteSuhde = 1.5;
constexpr double TavoiteMsKortti = 20.0;
const QDate Alku(2017, 1, 1), Loppu(2017, 12, 31);

void rakennaYritys(const QDir &juuri, int palkkoja)
{
    schema::testdata::buildDataFolders(juuri);
    Database yritys;
    yritys.open(juuri.filePath(QStringLiteral("yritys")));
    Transaction kaikki(yritys);
    yritys.execute(QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (2017)"));
    for (int t = 1; t <= Tyontekijoita; ++t)
        yritys.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet) VALUES (?, ?, 'Matti')"),
                       {t, QStringLiteral("Virtanen%1").arg(t, 3, 10, QChar(u'0'))});
    const int paivia = int(QDate(2010, 1, 1).daysTo(QDate(2010 + Vuosia, 1, 1)));
    Statement lisays = yritys.prepare(QStringLiteral(
        "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, AlkaaPvm, LoppuuPvm, KuittausPvm, "
        "Pvm_kpl, Pvaihe, Brutto, EPA, Vero, LuonEdYhteensa, VeroVapYht, Tja16, PvRahaMaksu, TELTt, TELTa, TVMTt, "
        "TVMTa, Sotu, AyMaksu, MuutVah, MuutKorvaukset, SaaRahaa) "
        "VALUES (?, ?, ?, '', ?, ?, ?, 14, ?, ?, ?, ?, 25, 12.5, ?, ?, ?, ?, ?, ?, ?, 20, 5, 7.5, ?)"));
    for (int n = 1; n <= palkkoja; ++n) {
        const QDate maksettu = QDate(2010, 1, 1).addDays(qint64(n - 1) * paivia / palkkoja);
        const double brutto = 1500 + (n % 997);
        const QVariantList arvot = {n, maksettu.year(), 1 + n % Tyontekijoita, maksettu.addDays(-14), maksettu,
                                    maksettu, n % 10 == 0 ? 0 : 2, brutto, brutto + 25, brutto * 0.2, brutto * 0.08,
                                    brutto * 0.01, brutto * 0.07, brutto * 0.17, brutto * 0.01, brutto * 0.005,
                                    brutto * 0.02, brutto * 0.7};
        lisaaRivi(lisays, arvot);
    }
    kaikki.commit();
}

// The totals through the data module's query, every column read.
qint64 kerroksella(TDModVN &dm, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    Query &q = *dm.kysely(QStringLiteral("QueryPalkatTekijoittain"));
    q.close();
    q.setParam(QStringLiteral("AlkuPvm"), Alku);
    q.setParam(QStringLiteral("LoppuPvm"), Loppu);
    q.open();
    const Field &brutto = q.fieldByName(QStringLiteral("Brutto"));
    for (q.first(); !q.eof(); q.next()) {
        for (int i = 0; i < q.fieldCount(); ++i)
            (void)q.field(i).value();
        summa += brutto.asFloat();
    }
    q.close();
    return kello.nsecsElapsed();
}

// The same statement through the C API, every column read.
qint64 suoraan(sqlite3 *db, const QByteArray &lause, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    raw::Statement s(db, lause);
    s.bind(sqlite3_bind_parameter_index(s.handle(), ":AlkuPvm"), Alku.toString(Qt::ISODate).toUtf8());
    s.bind(sqlite3_bind_parameter_index(s.handle(), ":LoppuPvm"), Loppu.toString(Qt::ISODate).toUtf8());
    int bruttoSarake = -1;
    for (int c = 0; c < sqlite3_column_count(s.handle()); ++c)
        if (qstrcmp(sqlite3_column_name(s.handle(), c), "Brutto") == 0)
            bruttoSarake = c;
    while (s.step()) {
        for (int c = 0; c < sqlite3_column_count(s.handle()); ++c)
            (void)sqlite3_column_value(s.handle(), c);
        summa += sqlite3_column_double(s.handle(), bruttoSarake);
    }
    return kello.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    const int palkkoja = argc > 1 ? qMax(Tyontekijoita, QByteArray(argv[1]).toInt()) : benchKoko(100000, Tyontekijoita);
    return ajaAsennuksessa(argc, argv, [&](const QDir &juuri) {
        rakennaYritys(juuri, palkkoja);
        Clock::setFixed(QDateTime(QDate(2018, 1, 15), QTime(12, 0)));
        TDModVN dm;
        avaaYritys(dm, juuri);
        std::printf("%d employees, %d pays over %d years\n", Tyontekijoita, palkkoja, Vuosia);

        sqlite3 *db = raw::open(juuri.filePath(QStringLiteral("yritys/")) + Database::FileName);
        const auto sulje = qScopeGuard([db] { raw::close(db); });
        const QByteArray lause = dm.kysely(QStringLiteral("QueryPalkatTekijoittain"))->sql().toUtf8();
        const comparison::Result tulos = comparison::pairs(
            Pareja, [&dm](int, double &summa) { return kerroksella(dm, summa); },
            [db, &lause](int, double &summa) { return suoraan(db, lause, summa); });
        comparison::report("pay totals of a year", tulos, TavoiteSuhde);

        TFormTulosta hub;
        const QString pdf = juuri.filePath(QStringLiteral("palkkakortit.pdf"));
        hub.RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
        QElapsedTimer kello;
        kello.start();
        hub.TulostaPalkkakortti(-1, QDateTime(Alku, QTime()), QDateTime(Loppu, QTime(23, 59, 59)));
        const double ms = double(kello.nsecsElapsed()) / 1e6;
        const int sivuja = int(hub.RvSystem->document().pages.size());
        Database yritys;
        yritys.open(juuri.filePath(QStringLiteral("yritys")));
        const int kortteja = yritys.scalar(QStringLiteral("SELECT COUNT(DISTINCT TekijaNro) FROM VN_PALKAT "
                                                          "WHERE KuittausPvm BETWEEN ? AND ?"),
                                           {Alku, Loppu}).toInt();
        const double kortti = ms / qMax(kortteja, 1);
        std::printf("%d pay cards, %d pages, %lld bytes of PDF in %.0f ms: %.2f ms a card (aim %.0f) %s\n", kortteja,
                    sivuja, QFileInfo(pdf).size(), ms, kortti, TavoiteMsKortti,
                    kortti <= TavoiteMsKortti ? "OK" : "SLOWER THAN AIMED");
    });
}
