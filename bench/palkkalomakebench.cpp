// Opens, calculates and saves one pay of 30 rows in the pay entry form as the
// main window's edit command does: the form loads the stored rows into its
// memory tables, calculates, and its close action calculates again and
// writes the rows and the header in one transaction. Each round is timed
// whole; the median is compared with the target of 50 ms. Beside it, every
// statement the form ran in one round, with its values, is run again through
// the SQLite C API, each return code checked: the same reads and writes
// without the dataset layer and the form. Runs offscreen.
#include "koko.h"
#include "benchasennus.h"
#include "comparison.h"
#include "rawsqlite.h"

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

const int Kierroksia = benchKoko(40, 2);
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

// The same reads and writes with the C API: every statement of one round of
// the form run again in its order on a connection of its own, every row read
// column by column; the median of the rounds.
double raakaKierrokset(const QDir &juuri, const QList<QByteArray> &lauseet)
{
    sqlite3 *db = raw::open(juuri.filePath(QStringLiteral("yritys/") + Database::FileName));
    raw::exec(db, "PRAGMA journal_mode=WAL");
    raw::exec(db, "PRAGMA synchronous=FULL");
    raw::exec(db, "PRAGMA cache_size=-65536");
    for (const auto &[nimi, kansio] : {std::pair{"PerusDB", "perus"}, std::pair{"AsetusDB", "asetus"}}) {
        raw::Statement liita(db, QByteArray("ATTACH DATABASE ? AS ") + nimi);
        liita.bind(1, juuri.filePath(QLatin1String(kansio) + u'/' + Database::FileName).toUtf8());
        liita.step();
    }
    QList<double> ajat;
    double summa = 0;
    for (int k = 0; k < Kierroksia; ++k) {
        QElapsedTimer kello;
        kello.start();
        raw::replay(db, lauseet, summa);
        ajat << kello.nsecsElapsed() / 1e6;
    }
    raw::close(db);
    std::printf("(%lld statements a round; checksum %.0f)\n", qint64(lauseet.size()), summa);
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
    // A first round, untimed, gives the statements the raw side runs.
    QList<QByteArray> lauseet;
    {
        dm.Tb_VN_PALKAT->first();
        raw::Recorder jalki(dm.DatabaseVN->handle());
        if (!muokkaaPalkkaa(nullptr, dm)) {
            std::fprintf(stderr, "the pay did not open\n");
            return 1;
        }
        lauseet = jalki.statements;
    }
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
    const double raaka = raakaKierrokset(juuri, lauseet);
    std::printf("pay entry form: open, calculate, save a pay of 30 rows: median %.2f ms (target %.0f ms) %s\n",
                lomake, TavoiteMs, lomake <= TavoiteMs ? "PASS" : "FAIL");
    std::printf("the same reads and writes with the C API: median %.2f ms (ratio %.1f)\n", raaka,
                raaka > 0 ? lomake / raaka : 0.0);
    return 0;
}
