// Opens, calculates and saves one pay of 30 rows in the pay entry form as the
// main window's edit command does: the form loads the stored rows into its
// memory tables, calculates, and its close action calculates again and
// writes the rows and the header in one transaction. Each round is timed
// whole; the median is compared with the target of 50 ms. Beside it, the
// same rows written with the SQLite C API alone (delete, 30 inserts, header
// update, commit) show what the disk sync of one commit costs on this
// machine. Runs offscreen.
#include "benchasennus.h"
#include "comparison.h"

#include "data/dmodvn.h"
#include "data/schema/tablecatalogue.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "framework/files/kqfileutils.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkalomakkeenavaus.h"
#include "platform/db/database.h"
#include "platform/db/table.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

namespace {

constexpr int Kierroksia = 40;
constexpr double TavoiteMs = 50;

// 20 income rows and 10 deduction and expense rows.
void luoPalkka(Database &db)
{
    db.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, ElakeVakuutus, "
                              "HloLaskeTVM, EnnakonPpros, VuosiRaja_e, EnnakonPLisaPros, TuntiPalkka) "
                              "VALUES (1, 'Mäkinen', 'Maija', '150680-1234', 1, 1, 18.5, 30000, 38, 14.85)"));
    db.execute(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, Pvaihe, "
                              "KPVaihe, Tulostettu, EiTyel, AlkaaPvm, LoppuuPvm, KuittausPvm) "
                              "VALUES (1, ?, 1, 1100, 0, 0, 0, 0, ?, ?, ?)"),
               {schema::testdata::SecondYear, QDate(schema::testdata::SecondYear, 3, 1),
                QDate(schema::testdata::SecondYear, 3, 31), QDate(schema::testdata::SecondYear, 4, 5)});
    const int tulot[] = {1111, 1120, 1410, 1420, 2110};
    const int kulut[] = {5100, 5600, 8410, 8110, 8210, 8300};
    const QString lisays = QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, "
                                          "PrMaara, PrAhinta, PrYhteensa, PrPK) VALUES (1, 1, ?, ?, ?, ?, ?, 0)");
    for (int i = 0; i < 20; ++i) {
        const double maara = 1 + i, ahinta = 10.5 + i;
        db.execute(lisays, {i + 1, tulot[i % 5], maara, ahinta, maara * ahinta});
    }
    for (int i = 0; i < 10; ++i)
        db.execute(lisays, {2001 + i, kulut[i % 6], 1.0, 3.5, 3.5});
}

// The same write with the C API: the pay's rows replaced and the header updated in one transaction.
double raakaTallennus(const QString &tiedosto)
{
    sqlite3 *db = nullptr;
    sqlite3_open(tiedosto.toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    QList<double> ajat;
    for (int k = 0; k < Kierroksia; ++k) {
        QElapsedTimer kello;
        kello.start();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1", nullptr, nullptr, nullptr);
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT INTO VN_PalkkaRivit (PrTekijaNro, PrPalkkaNro, PrNro, PrPLNro, PrMaara, PrYksikko, "
                           "PrAhinta, PrKerroin, PrYhteensa, PrSelite, PrPK) VALUES (1, 1, ?, 1111, 1, '', 2, NULL, 2, "
                           "'', 0)",
                           -1, &s, nullptr);
        for (int i = 0; i < 31; ++i) {
            sqlite3_bind_int(s, 1, i < 20 ? i + 1 : 1980 + i);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        sqlite3_exec(db, "UPDATE VN_PALKAT SET SaaRahaa = 1 WHERE PalkkaNro = 1", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        ajat << kello.nsecsElapsed() / 1e6;
    }
    sqlite3_close(db);
    return comparison::median(ajat);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir hakemisto;
    const QDir juuri(hakemisto.path());
    asennaBenchmarkille(juuri);
    schema::testdata::buildDataFolders(juuri);
    {
        Database db;
        db.open(juuri.filePath(QStringLiteral("yritys")));
        db.attach(schema::BaseDataDatabase, juuri.filePath(QStringLiteral("perus")));
        db.execute(QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (?)"),
                   {schema::testdata::SecondYear});
        PerustaLASKENTATIEDOT(db, schema::testdata::SecondYear);
        PerustaPalkkalajit(db, schema::testdata::SecondYear, schema::testdata::FarmModel);
        KopioiKerailyPalkkaLajit(db, schema::testdata::FarmModel, false);
        luoPalkka(db);
    }

    TDModVN dm;
    dm.KaynnistaYritys(YritysHakemisto);
    dm.AvaaTaulut();
    dm.LuePalkkavuosi();

    QList<double> ajat;
    PalkkalomakkeenNayttotapa.nayta = [](TPalkkaKForm &lomake) { lomake.Ac_closeExecute(); };
    for (int k = 0; k < Kierroksia; ++k) {
        dm.Tb_VN_PALKAT->first();
        QElapsedTimer kello;
        kello.start();
        if (!muokkaaPalkkaa(nullptr, dm)) {
            std::fprintf(stderr, "the pay did not open\n");
            return 1;
        }
        ajat << kello.nsecsElapsed() / 1e6;
    }
    const double lomake = comparison::median(ajat);
    const double raaka = raakaTallennus(juuri.filePath(QStringLiteral("yritys/") + Database::FileName));
    std::printf("pay entry form: open, calculate, save a pay of 30 rows: median %.2f ms (target %.0f ms) %s\n",
                lomake, TavoiteMs, lomake <= TavoiteMs ? "PASS" : "FAIL");
    std::printf("the same rows written with the C API alone: median %.2f ms (ratio %.1f)\n", raaka,
                raaka > 0 ? lomake / raaka : 0.0);
    return 0;
}
