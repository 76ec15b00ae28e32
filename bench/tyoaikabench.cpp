// Speed of the working-time windows on a company of 500 employees and
// 100 000 working-time rows (or the count given as the first argument):
// opening the working-time list (the rowids of every row in order and the
// first page of values) beside the same statements through the SQLite C
// API, and saving a group of 50 employees over the 31 days of a month in
// one transaction beside inserting the same rows in one transaction through
// the C API; each target at most 2 times the C API.
#include "koko.h"
#include "benchasennus.h"
#include "comparison.h"
#include "rawsqlite.h"

#include "data/schema/testbasedata.h"
#include "diary/worktime/tyoaikalista.h"
#include "diary/worktime/tyoaikarivi.h"
#include "platform/db/database.h"
#include "platform/db/field.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTime>
#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int Tyontekijoita = 500;
constexpr int Ryhmassa = 50;
constexpr int Pareja = 9;
constexpr double TavoiteSuhde = 2.0;

QString hetki(const QDateTime &t)
{
    return t.date().toString(Qt::ISODate) + u' ' + t.time().toString(Qt::ISODateWithMs);
}

void rakennaYritys(const QDir &juuri, int riveja)
{
    schema::testdata::buildDataFolders(juuri);
    Database yritys;
    yritys.open(juuri.filePath(QStringLiteral("yritys")));
    Transaction kaikki(yritys);
    for (int t = 1; t <= Tyontekijoita; ++t)
        yritys.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet) VALUES (?, ?, 'Matti')"),
                       {t, QStringLiteral("Virtanen%1").arg(t, 3, 10, QChar(u'0'))});
    Statement lisays = yritys.prepare(QStringLiteral(
        "INSERT INTO VN_Tyoaika (TekijaNro, Aloitusaika, LopetusAika, TaukoAlkoi, TaukoLoppui, Kokonaistyoaika) "
        "VALUES (?, ?, ?, ?, ?, '08:00:00.000')"));
    for (int n = 0; n < riveja; ++n) {
        const QDateTime alku(QDate(2010, 1, 1).addDays(n / Tyontekijoita), QTime(7, 0));
        const QVariantList arvot = {1 + n % Tyontekijoita, hetki(alku), hetki(alku.addSecs(8 * 3600 + 1800)),
                                    hetki(alku.addSecs(4 * 3600)), hetki(alku.addSecs(4 * 3600 + 1800))};
        lisaaRivi(lisays, arvot);
    }
    kaikki.commit();
}

// Opening the list: the rowids in order and the first page's values.
qint64 listaKerroksella(Database &db, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    TTyoaikaLista lista;
    lista.setDatabase(&db);
    lista.open();
    summa += lista.recordCount() + lista.fieldByName(QStringLiteral("TekijaNro")).asInteger();
    const qint64 aika = kello.nsecsElapsed();
    lista.close();
    return aika;
}

qint64 listaSuoraan(sqlite3 *db, const QByteArray &rivit, const QByteArray &sivu, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    std::vector<qint64> rowidit;
    {
        raw::Statement s(db, rivit);
        while (s.step())
            rowidit.push_back(sqlite3_column_int64(s.handle(), 0));
    }
    raw::Statement arvot(db, sivu);
    for (int i = 0; i < TTyoaikaLista::Sivu; ++i)
        if (size_t(i) < rowidit.size())
            arvot.bind(i + 1, rowidit[size_t(i)]);
    qint64 ensimmainen = 0;
    while (arvot.step()) {
        for (int c = 0; c < sqlite3_column_count(arvot.handle()); ++c)
            (void)sqlite3_column_value(arvot.handle(), c);
        if (!rowidit.empty() && sqlite3_column_int64(arvot.handle(), 0) == rowidit.front())
            ensimmainen = sqlite3_column_int64(arvot.handle(), 1);
    }
    summa += double(rowidit.size()) + double(ensimmainen);
    return kello.nsecsElapsed();
}

// The group of a pair: 50 employees on every day of a month of its own.
QList<TTYoaikaRecord> ryhma(int pari)
{
    QList<TTYoaikaRecord> rivit;
    const QDate kuukausi = QDate(2040, 1, 1).addMonths(pari);
    for (int paiva = 0; paiva < 31; ++paiva) {
        for (int t = 1; t <= Ryhmassa; ++t) {
            TTYoaikaRecord r;
            r.TekijaNro = t;
            r.Aloitusaika = QDateTime(kuukausi.addDays(paiva), QTime(7, 0));
            r.LopetusAika = r.Aloitusaika.addSecs(8 * 3600 + 1800);
            r.TaukoAlkoi = r.Aloitusaika.addSecs(4 * 3600);
            r.TaukoLoppui = r.TaukoAlkoi.addSecs(1800);
            r.Kommentti = QStringLiteral("Ryhmä");
            rivit << r;
        }
    }
    return rivit;
}

void poistaRyhma(Database &db, int pari)
{
    const QDate kuukausi = QDate(2040, 1, 1).addMonths(pari);
    db.execute(QStringLiteral("DELETE FROM VN_Tyoaika WHERE Aloitusaika >= ? AND Aloitusaika < ?"),
               {QDateTime(kuukausi, QTime(0, 0)), QDateTime(kuukausi.addDays(31), QTime(0, 0))});
}

qint64 ryhmaKerroksella(Database &db, int pari, double &summa)
{
    const QList<TTYoaikaRecord> rivit = ryhma(pari);
    QElapsedTimer kello;
    kello.start();
    TallennaTyoajat(db, rivit);
    const qint64 aika = kello.nsecsElapsed();
    summa += rivit.size();
    poistaRyhma(db, pari);
    return aika;
}

qint64 ryhmaSuoraan(sqlite3 *db, Database &poisto, int pari, double &summa)
{
    const QList<TTYoaikaRecord> rivit = ryhma(pari);
    QElapsedTimer kello;
    kello.start();
    raw::exec(db, "BEGIN");
    {
        raw::Statement s(db, "INSERT INTO VN_Tyoaika (TekijaNro, Aloitusaika, LopetusAika, TaukoAlkoi, TaukoLoppui, "
                             "Kokonaistyoaika, Kommentti) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (const TTYoaikaRecord &r : rivit) {
            s.bind(1, qint64(r.TekijaNro));
            s.bind(2, hetki(r.Aloitusaika).toUtf8());
            s.bind(3, hetki(r.LopetusAika).toUtf8());
            s.bind(4, hetki(r.TaukoAlkoi).toUtf8());
            s.bind(5, hetki(r.TaukoLoppui).toUtf8());
            s.bind(6, QTime(0, 0).addSecs(int(TyoaikaSekunteina(r))).toString(Qt::ISODateWithMs).toUtf8());
            s.bind(7, r.Kommentti.toUtf8());
            s.step();
            s.reset();
        }
    }
    raw::exec(db, "COMMIT");
    const qint64 aika = kello.nsecsElapsed();
    summa += rivit.size();
    poistaRyhma(poisto, pari);
    return aika;
}

} // namespace

int main(int argc, char **argv)
{
    const int riveja = argc > 1 ? qMax(Tyontekijoita, QByteArray(argv[1]).toInt()) : benchKoko(100000, 2000);
    return ajaAsennuksessa(argc, argv, [&](const QDir &juuri) {
        rakennaYritys(juuri, riveja);
        std::printf("%d employees, %d working-time rows\n", Tyontekijoita, riveja);
        Database yritys;
        yritys.open(juuri.filePath(QStringLiteral("yritys")));
        sqlite3 *db = raw::open(juuri.filePath(QStringLiteral("yritys/")) + Database::FileName);
        const auto sulje = qScopeGuard([db] { raw::close(db); });

        QVariantList arvot;
        const QByteArray rivit = TTyoaikaLista::rivitLause(TyoaikaRajaus(), arvot).toUtf8();
        const QByteArray sivu = TTyoaikaLista::arvotLause().toUtf8();
        const comparison::Result lista = comparison::pairs(
            Pareja, [&yritys](int, double &summa) { return listaKerroksella(yritys, summa); },
            [db, &rivit, &sivu](int, double &summa) { return listaSuoraan(db, rivit, sivu, summa); });
        comparison::report("opening the working-time list", lista, TavoiteSuhde);

        const comparison::Result tallennus = comparison::pairs(
            Pareja, [&yritys](int pari, double &summa) { return ryhmaKerroksella(yritys, pari, summa); },
            [db, &yritys](int pari, double &summa) { return ryhmaSuoraan(db, yritys, pari, summa); });
        comparison::report("saving a group of 50 employees x 31 days", tallennus, TavoiteSuhde);
    });
}
