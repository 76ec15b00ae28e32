// Speed of collecting the annual notification of a year of 1 000 000 pays
// (or the count given as the first argument) of 2 000 workers: wages, pays
// taxed at source and work compensations to business IDs. Collecting runs
// the three statements of the parts, copies their rows into the memory
// tables and asks the wages free of the employer's contribution of each
// payee; the raw side runs the same statements, with the same values, through
// the SQLite C API in the same run, every row read. Target at most 1.5 times
// raw SQLite; the absolute time is printed beside its aim of 2 s.
#include "koko.h"
#include "benchasennus.h"
#include "comparison.h"
#include "rawsqlite.h"

#include "data/dmodvn.h"
#include "data/schema/testbasedata.h"
#include "filings/tax/vuosiilmoitus.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/statement.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Tyontekijoita = 2000;
constexpr int Vuosi = 2016;
constexpr int Pareja = 5;
constexpr double TavoiteSuhde = 1.5;
constexpr double TavoiteMs = 2000.0;

QString hetu(int t)
{
    // Every tenth worker a business ID, every twentieth born abroad (taxed at source).
    if (t % 10 == 0)
        return QStringLiteral("%1-0").arg(1000000 + t);
    return QStringLiteral("%1%2%3-%4A")
        .arg(1 + t % 28, 2, 10, QChar(u'0'))
        .arg(1 + t % 12, 2, 10, QChar(u'0'))
        .arg(50 + t % 40, 2, 10, QChar(u'0'))
        .arg(t % 1000, 3, 10, QChar(u'0'));
}

int laji(int t)
{
    if (t % 10 == 0)
        return 4121;
    return t % 20 == 5 ? 1310 : 1100;
}

void rakennaYritys(const QDir &juuri, int palkkoja)
{
    schema::testdata::buildDataFolders(juuri);
    {
        Database perus;
        perus.open(juuri.filePath(QStringLiteral("perus")));
        perus.execute(QStringLiteral("INSERT INTO VN_Suorituslajit (Tunnus, SLTunnus, SLNimi, Lahdeverollinen, "
                                     "Sotumaksullinen, YhteenvetoTunnus) VALUES (4121, 'H', 'Työkorvaus', 0, 0, 'G')"));
    }
    Database yritys;
    yritys.open(juuri.filePath(QStringLiteral("yritys")));
    Transaction kaikki(yritys);
    yritys.execute(QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (?)"), {Vuosi});
    yritys.execute(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus) VALUES (1, 'Maatila', '1234567-1')"));
    for (int t = 1; t <= Tyontekijoita; ++t)
        yritys.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu) VALUES (?, ?, 'Matti', ?)"),
                       {t, QStringLiteral("Virtanen%1").arg(t, 4, 10, QChar(u'0')), hetu(t)});
    Statement lisays = yritys.prepare(QStringLiteral(
        "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, KuittausPvm, Pvaihe, Brutto, Vero, "
        "Tja16, LuonEdYhteensa, VeroVapYht, KmRahana, EPASotuton, Sotu) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 25, 12.5, "
        "5, ?, ?)"));
    for (int n = 1; n <= palkkoja; ++n) {
        const int t = 1 + n % Tyontekijoita;
        const QDate maksettu = QDate(Vuosi, 1, 1).addDays(qint64(n - 1) * 365 / palkkoja);
        const double brutto = 1500 + (n % 997);
        const QVariantList arvot = {n, Vuosi, t, laji(t), maksettu, n % 10 == 0 ? 0 : 2, brutto, brutto * 0.2,
                                    brutto * 0.08, n % 7 == 0 ? 100.0 : 0.0, brutto * 0.02};
        lisaaRivi(lisays, arvot);
    }
    kaikki.commit();
}

// The rows of the three memory tables, every field read.
double taulujenSumma(TDModVN &dm)
{
    double summa = 0;
    for (MemDataset *taulu : {dm.RxMdSaajakohtainen, dm.RxMdLahdevero, dm.RxMdYhteenveto})
        for (taulu->first(); !taulu->eof(); taulu->next())
            for (int i = 0; i < taulu->fieldCount(); ++i) {
                const QVariant v = taulu->field(i).value();
                summa += v.typeId() == QMetaType::QString ? v.toString().size() : v.toDouble();
            }
    return summa;
}

} // namespace

int main(int argc, char **argv)
{
    const int palkkoja = argc > 1 ? qMax(Tyontekijoita, QByteArray(argv[1]).toInt()) : benchKoko(1000000, Tyontekijoita);
    return ajaAsennuksessa(argc, argv, [&](const QDir &juuri) {
        rakennaYritys(juuri, palkkoja);
        Clock::setFixed(QDateTime(QDate(Vuosi + 1, 1, 15), QTime(12, 0)));
        TDModVN dm;
        avaaYritys(dm, juuri);
        std::printf("%d workers, %d pays in %d\n", Tyontekijoita, palkkoja, Vuosi);

        TVuosiIlmoitus ilmoitus(nullptr, Vuosi);
        ilmoitus.PalkkaVuosi = Vuosi;
        // A first round, untimed, gives the statements the raw side runs.
        QList<QByteArray> lauseet;
        {
            raw::Recorder jalki(dm.DatabaseVN->handle());
            ilmoitus.Muodosta();
            lauseet = jalki.statements;
        }
        sqlite3 *db = raw::open(juuri.filePath(QStringLiteral("yritys/")) + Database::FileName);
        const auto sulje = qScopeGuard([db] { raw::close(db); });
        raw::Statement liita(db, "ATTACH DATABASE ? AS PerusDB");
        liita.bind(1, juuri.filePath(QStringLiteral("perus/") + Database::FileName).toUtf8());
        liita.step();

        const comparison::Result tulos = comparison::pairs(
            Pareja,
            [&](int, double &summa) {
                QElapsedTimer kello;
                kello.start();
                ilmoitus.Muodosta();
                const qint64 aika = kello.nsecsElapsed();
                summa += dm.RxMdSaajakohtainen->recordCount();
                return aika;
            },
            [&](int, double &summa) {
                QElapsedTimer kello;
                kello.start();
                double luettu = 0;
                raw::replay(db, lauseet, luettu);
                const qint64 aika = kello.nsecsElapsed();
                summa += dm.RxMdSaajakohtainen->recordCount();
                return aika;
            });
        comparison::report("collecting the annual notification of a year", tulos, TavoiteSuhde);
        std::printf("(%lld statements; %d payee rows, %d source-tax rows; memory tables' checksum %.0f)\n",
                    qint64(lauseet.size()), dm.RxMdSaajakohtainen->recordCount(), dm.RxMdLahdevero->recordCount(),
                    taulujenSumma(dm));
        std::printf("collecting the year: median %.0f ms (aim %.0f ms) %s\n", tulos.layerMs, TavoiteMs,
                    tulos.layerMs <= TavoiteMs ? "OK" : "SLOWER THAN AIMED");
    });
}
