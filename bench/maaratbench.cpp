// Speed of the diary's quantities per worker ("Määrät työntekijöittäin")
// over a year of a company of 500 workers and 360 000 diary events (or the
// count given as the first argument): the work tables gathered and rebuilt
// with the first eight event types in one transaction, beside the same
// statements replayed through the SQLite C API; target at most 2 times.
#include "benchasennus.h"
#include "comparison.h"
#include "koko.h"
#include "paivakirjayritys.h"
#include "rawsqlite.h"

#include "diary/maarattyontekijoittain.h"
#include "platform/db/database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Pareja = 7;
constexpr double TavoiteSuhde = 2.0;
const QDate Alku(2016, 5, 1), Loppu(2017, 4, 30);

// What the run left in the printout's table: its rows and every quantity.
double taulunSumma(sqlite3 *db)
{
    raw::Statement s(db, "SELECT COUNT(*) + TOTAL(COALESCE(Laji1, 0) + COALESCE(Laji2, 0) + COALESCE(Laji3, 0) + "
                         "COALESCE(Laji4, 0) + COALESCE(Laji5, 0) + COALESCE(Laji6, 0) + COALESCE(Laji7, 0) + "
                         "COALESCE(Laji8, 0)) FROM VX_KPLTja");
    s.step();
    return sqlite3_column_double(s.handle(), 0);
}

void aja(Database &db)
{
    TMaaratTyontekijoittain::Ajo ajo;
    ajo.alku = Alku;
    ajo.loppu = Loppu;
    ajo.ensimmaiset = true;
    if (!TMaaratTyontekijoittain(db).aja(ajo) || ajo.lajit.size() != TMaaratTyontekijoittain::Sarakkeita)
        throw std::runtime_error("the year has no events of eight types");
}

} // namespace

int main(int argc, char **argv)
{
    const int tapahtumia = argc > 1 ? QByteArray(argv[1]).toInt() : benchKoko(360000, 3600);
    return ajaAsennuksessa(argc, argv, [&](const QDir &juuri) {
        paivakirjayritys::rakenna(juuri, tapahtumia);
        std::printf("%d workers, %d diary events; the year %s - %s\n", paivakirjayritys::Tyontekijoita, tapahtumia,
                    qPrintable(Alku.toString(Qt::ISODate)), qPrintable(Loppu.toString(Qt::ISODate)));
        Database yritys;
        yritys.open(paivakirjayritys::yritys(juuri));
        // Two first rounds, untimed: the first makes the work tables, the
        // second gives the statements of a run that replaces them, which the
        // raw side runs.
        aja(yritys);
        QList<QByteArray> lauseet;
        {
            raw::Recorder jalki(yritys.handle());
            aja(yritys);
            lauseet = jalki.statements;
        }
        sqlite3 *db = raw::open(paivakirjayritys::yritys(juuri) + Database::FileName);
        const auto sulje = qScopeGuard([db] { raw::close(db); });

        const comparison::Result tulos = comparison::pairs(
            Pareja,
            [&](int, double &summa) {
                QElapsedTimer kello;
                kello.start();
                aja(yritys);
                const qint64 aika = kello.nsecsElapsed();
                summa += taulunSumma(yritys.handle());
                return aika;
            },
            [&](int, double &summa) {
                QElapsedTimer kello;
                kello.start();
                double luettu = 0;
                raw::replay(db, lauseet, luettu);
                const qint64 aika = kello.nsecsElapsed();
                summa += taulunSumma(db);
                return aika;
            });
        comparison::report("quantities per worker of a year", tulos, TavoiteSuhde);
        std::printf("(%lld statements)\n", qint64(lauseet.size()));
    });
}
