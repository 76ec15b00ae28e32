// The bookkeeping transfer of a month: a company with 2 000 paid pays in June
// (or the count given as the first argument), each with ten rows on pay
// types with and without VAT, a withholding row and the employer's social
// security, is transferred as one voucher with the social-security rows
// (sums per pay type, VAT split, numbering, posting rows and the pays marked
// transferred, one transaction). Beside it, in the same run, the same work
// in raw SQLite: the sums, the posting rows and the marking in one
// transaction. Each side runs several times on the pays unmarked again; the
// medians are printed with the target of at most 1 s for the transfer and
// the ratio of the two.
#include "koko.h"
#include "filings/bookkeeping/kirjanpitoyritys.h"

#include "comparison.h"
#include "rawsqlite.h"

#include "filings/bookkeeping/kpsiirto.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <sqlite3.h>
#include <cstdio>

namespace {

const int Kierroksia = benchKoko(7, 1);

void palautaSiirtamattomiksi(const QString &hakemisto)
{
    Database db;
    db.open(hakemisto);
    Transaction t(db);
    db.execute(QStringLiteral("DELETE FROM vien"));
    db.execute(QStringLiteral("UPDATE VN_PALKAT SET KPVaihe = 0"));
    t.commit();
}

double summat(const QString &hakemisto)
{
    Database db;
    db.open(hakemisto);
    return db.scalar(QStringLiteral("SELECT ROUND(SUM(ABS(Summa)) + SUM(ABS(ALVSumma)), 2) FROM vien")).toDouble();
}

qint64 siirra(const QString &hakemisto)
{
    Database db;
    db.open(hakemisto);
    QElapsedTimer kello;
    kello.start();
    TDmKPSiirto siirto(db);
    KirjanpitoYritys::kesakuu(siirto);
    siirto.KirjaaSotu = true;
    siirto.Siirra();
    return kello.nsecsElapsed();
}

// The same sums, rows and marks through the C API, VAT split by hand.
qint64 siirraSuoraan(const QString &hakemisto)
{
    sqlite3 *db = raw::open(hakemisto + QStringLiteral("/") + Database::FileName);
    const auto sulje = qScopeGuard([db] { raw::close(db); });
    QElapsedTimer kello;
    kello.start();
    raw::exec(db, "BEGIN IMMEDIATE");
    raw::Statement summat(db,
        "SELECT SUM(pr.PrYhteensa), pl.PLTiliNro, pl.PLNimi, t.ALVTili FROM VN_PALKAT p, VN_PalkkaRivit pr, VN_PALKKALAJIT pl"
        " LEFT JOIN TiliK t ON t.TiliNro = pl.PLTiliNro"
        " WHERE p.PalkkaNro = pr.PrPalkkaNro AND pr.PrPLNro = pl.PLNro AND pl.PLPalkkaVuosi = 2017"
        " AND pl.PLTiliNro IS NOT NULL AND pl.PLTiliNro <> '0' AND pr.PrYhteensa <> 0"
        " AND p.PVaihe >= 2 AND p.KPVaihe = 0 AND p.KuittausPvm BETWEEN '2017-06-01' AND '2017-06-30'"
        " GROUP BY pl.PLTiliNro, pl.PLNimi, pl.PLNro");
    raw::Statement lisays(db,
        "INSERT INTO vien (TL, TNro, RNro, Merkki, Kkausi, Pvm, Tilinro, Summa, Selite, ALVTili, ALVSumma, "
        "ALVProsenttiKoodi, Bruttosumma) VALUES (1, 100, ?, 0, 6, '2017-06-30', ?, ?, ?, ?, ?, 'A', ?)");
    qint64 rivi = TDmKPSiirto::EnsimmainenRiviNro;
    while (summat.step()) {
        const double brutto = Pyorista(2, sqlite3_column_double(summat.handle(), 0));
        const bool alv = sqlite3_column_type(summat.handle(), 3) != SQLITE_NULL;
        const double vero = alv ? Pyorista(2, brutto / 1.24 * 0.24) : 0;
        lisays.bind(1, rivi);
        lisays.bind(2, QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(summat.handle(), 1))));
        lisays.bind(3, Pyorista(2, brutto - vero));
        lisays.bind(4, QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(summat.handle(), 2))));
        lisays.bind(5, QByteArray(alv ? "2939" : ""));
        lisays.bind(6, vero);
        lisays.bind(7, brutto);
        lisays.step();
        lisays.reset();
        rivi += TDmKPSiirto::RiviNroVali;
    }
    raw::Statement maksu(db, "SELECT SUM(-SaaRahaa), SUM(Sotu) FROM VN_PALKAT p WHERE p.SaaRahaa > 0 AND p.PVaihe >= 2"
                             " AND p.KPVaihe = 0 AND p.KuittausPvm BETWEEN '2017-06-01' AND '2017-06-30'");
    maksu.step();
    const double maksu0 = Pyorista(2, sqlite3_column_double(maksu.handle(), 0));
    const double sotu = Pyorista(2, sqlite3_column_double(maksu.handle(), 1));
    const double maksut[] = {maksu0, sotu, -sotu};
    const char *tilit[] = {"1910", "6410", "2940"};
    for (int i = 0; i < 3; ++i) {
        lisays.bind(1, rivi);
        lisays.bind(2, QByteArray(tilit[i]));
        lisays.bind(3, maksut[i]);
        lisays.bind(4, QByteArray(i ? "Sosiaaliturvamaksu" : "Palkanmaksu"));
        lisays.bind(5, QByteArray(""));
        lisays.bind(6, 0.0);
        lisays.bind(7, maksut[i]);
        lisays.step();
        lisays.reset();
        rivi += TDmKPSiirto::RiviNroVali;
    }
    raw::exec(db, "UPDATE VN_PALKAT SET KPVaihe = 1 WHERE PVaihe >= 2 AND KPVaihe = 0"
                  " AND KuittausPvm BETWEEN '2017-06-01' AND '2017-06-30'");
    raw::exec(db, "COMMIT");
    return kello.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int palkkoja = argc > 1 ? std::atoi(argv[1]) : benchKoko(2000, 20);
    KirjanpitoYritys yritys;
    const QString hakemisto = yritys.yritysHakemisto();
    // Every pay type has an account of the chart, so that the voucher balances.
    yritys.sql(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('7800', 'Matkakulut', 0)"));
    yritys.sql(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLTiliNro = '7800' WHERE PLNro = ?"), {KirjanpitoYritys::Paivaraha});
    {
        Database db;
        db.open(hakemisto);
        Transaction t(db);
        for (int i = 1; i <= palkkoja; ++i) {
            const double palkka = 1500 + (i % 97) * 11.37;
            KirjanpitoYritys::lisaaPalkka(db, i, QDate(2017, 6, 1 + i % 30),
                               {{KirjanpitoYritys::Tuntipalkka, palkka / 4}, {KirjanpitoYritys::Tuntipalkka, palkka / 4},
                                {KirjanpitoYritys::Tuntipalkka, palkka / 4}, {KirjanpitoYritys::Tuntipalkka, palkka / 4},
                                {KirjanpitoYritys::Myyntipalkkio, 31.0}, {KirjanpitoYritys::Myyntipalkkio, 12.4},
                                {KirjanpitoYritys::Paivaraha, 43.0}, {KirjanpitoYritys::Paivaraha, 20.0},
                                {KirjanpitoYritys::Ennakonpidatys, -Pyorista(2, palkka * 0.2)},
                                {KirjanpitoYritys::Ennakonpidatys, -10.0}},
                               Pyorista(2, palkka * 0.0134));
        }
        t.commit();
    }
    std::printf("%d pays of 10 rows in June\n", palkkoja);
    QList<double> kerros;
    QList<double> suora;
    double kerrosSumma = 0;
    double suoraSumma = 0;
    for (int k = 0; k < Kierroksia; ++k) {
        palautaSiirtamattomiksi(hakemisto);
        kerros << siirra(hakemisto) / 1e6;
        kerrosSumma = summat(hakemisto);
        palautaSiirtamattomiksi(hakemisto);
        suora << siirraSuoraan(hakemisto) / 1e6;
        suoraSumma = summat(hakemisto);
    }
    const double ms = comparison::median(kerros);
    const double suoraMs = comparison::median(suora);
    std::printf("%-34s %10.3f ms  target <= 1000 ms  %s\n", "transfer of a month", ms, ms <= 1000 ? "PASS" : "FAIL");
    std::printf("%-34s %10.3f ms  checksums %.2f %.2f\n", "raw SQLite, same work", suoraMs, kerrosSumma, suoraSumma);
    comparison::reportRatio("transfer against raw SQLite", suoraMs > 0 ? ms / suoraMs : 0, 3, kerrosSumma == suoraSumma);
    return comparison::exitCode();
}
