// Speed of the annual TyEL notice of a person group: 300 employees with
// 3 000 approved pays in the year (or the count of pays given as the first
// argument). The notice's records are built from the data module's Q_TyEL
// and encoded as the file is written; beside it, in the same run, raw
// SQLite runs the same aggregate and a bare loop formats the same records
// and encodes them. Target: at most 1.5 times the raw side.
#include "koko.h"
#include "benchasennus.h"
#include "comparison.h"
#include "rawsqlite.h"

#include "data/dmodvn.h"
#include "data/schema/testbasedata.h"
#include "data/tarkistukset.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/format/windows1252.h"
#include "printing/tyelilmoitus.h"

#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int Tyontekijoita = 300;
constexpr int Pareja = 9;
constexpr double TavoiteSuhde = 1.5;
const QDate Alku(2017, 1, 1), Seuraava(2018, 1, 1);
const QString Sopimus = QStringLiteral("12-3456789");

QString hetu(int t)
{
    const QString alku = QStringLiteral("%1%2%3-%4")
                             .arg(1 + t % 28, 2, 10, QChar(u'0'))
                             .arg(1 + t % 12, 2, 10, QChar(u'0'))
                             .arg(60 + t % 40, 2, 10, QChar(u'0'))
                             .arg(100 + t, 3, 10, QChar(u'0'));
    return alku + HetuTarkistusMerkki(alku + u'X');
}

void rakennaYritys(const QDir &juuri, int palkkoja)
{
    schema::testdata::buildDataFolders(juuri);
    Database yritys;
    yritys.open(juuri.filePath(QStringLiteral("yritys")));
    Transaction kaikki(yritys);
    yritys.execute(QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (2017)"));
    for (int t = 1; t <= Tyontekijoita; ++t)
        yritys.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, Sukupuoli, "
                                      "HenkiloPiiri, ElakeVakuutus, Tullut_pvm, Lopetus_pvm) "
                                      "VALUES (?, ?, 'Matti', ?, 'M', '1', 1, ?, ?)"),
                       {t, QStringLiteral("Virtanen%1").arg(t, 3, 10, QChar(u'0')), hetu(t),
                        QDate(2010, 1, 1).addDays(t), t % 7 == 0 ? QVariant(QDate(2017, 6, 30)) : QVariant()});
    Statement lisays = yritys.prepare(QStringLiteral(
        "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, AlkaaPvm, LoppuuPvm, KuittausPvm, "
        "Pvaihe, HenkiloPiiri, Brutto, EPA, EPAElakePalkka) VALUES (?, 2017, ?, '', ?, ?, ?, ?, '1', ?, ?, ?)"));
    for (int n = 1; n <= palkkoja; ++n) {
        const QDate maksettu = Alku.addDays(qint64(n - 1) * 365 / palkkoja);
        const double palkka = 1500 + (n % 997) + (n % 100) / 100.0;
        const QVariantList arvot = {n, 1 + n % Tyontekijoita, maksettu.addDays(-14), maksettu, maksettu,
                                    n % 10 == 0 ? 1 : 2, palkka, palkka, palkka};
        lisaaRivi(lisays, arvot);
    }
    kaikki.commit();
}

// The notice through the data module: Q_TyEL, the records and their bytes.
qint64 kerroksella(TDModVN &dm, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    Query &q = *dm.kysely(QStringLiteral("Q_TyEL"));
    q.close();
    q.setParam(QStringLiteral("AlkuPvm"), Alku);
    q.setParam(QStringLiteral("LoppuPvm"), Seuraava);
    q.setParam(QStringLiteral("hp"), QStringLiteral("1"));
    q.setParam(QStringLiteral("nolla"), 0);
    q.open();
    TTyelIlmoitus ilmoitus(true, Alku, Sopimus);
    const Field &palkka = q.fieldByName(QStringLiteral("Palkka"));
    for (q.first(); !q.eof(); q.next()) {
        ilmoitus.LisaaTyontekija(q);
        summa += palkka.asFloat();
    }
    q.close();
    Windows1252Writer kirjoittaja;
    kirjoittaja.addLines(ilmoitus.Tietueet());
    QByteArray tavut;
    if (!ilmoitus.Kentat().Virheeton() || !kirjoittaja.encode(&tavut) || tavut.size() != 2 * 82 * Tyontekijoita)
        throw std::runtime_error("the notice's records are not what they should be");
    return kello.nsecsElapsed();
}

QString teksti(sqlite3_stmt *s, int sarake)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, sarake)));
}

QString ddmmyy(const QString &iso)
{
    return iso.isEmpty() ? QString(6, u' ') : iso.mid(8, 2) + iso.mid(5, 2) + iso.mid(2, 2);
}

// The same aggregate through the C API and the same records formatted in a
// bare loop, then encoded.
qint64 suoraan(sqlite3 *db, const QByteArray &lause, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    raw::Statement s(db, lause);
    const auto sido = [&s](const char *nimi, const QByteArray &arvo) {
        s.bind(sqlite3_bind_parameter_index(s.handle(), nimi), arvo);
    };
    sido(":AlkuPvm", Alku.toString(Qt::ISODate).toUtf8());
    sido(":LoppuPvm", Seuraava.toString(Qt::ISODate).toUtf8());
    sido(":hp", QByteArrayLiteral("1"));
    s.bind(sqlite3_bind_parameter_index(s.handle(), ":nolla"), qint64(0));
    QStringList rivit;
    while (s.step()) {
        sqlite3_stmt *r = s.handle();
        const double palkka = sqlite3_column_double(r, 9);
        summa += palkka;
        const QString lopetus = teksti(r, 3);
        rivit << u'A' + Sopimus.leftJustified(11, u' ') + teksti(r, 1).leftJustified(11, u' ') + QString(5, u' ')
                     + (teksti(r, 6) + u' ' + teksti(r, 5) + u',' + teksti(r, 7)).trimmed().leftJustified(52, u' ');
        rivit << QStringLiteral("B") + (lopetus.isEmpty() ? u'2' : u'5') + ddmmyy(teksti(r, 2)) + QStringLiteral("2017")
                     + QString::number(qRound64(palkka * 100)).rightJustified(9, u'0') + QString(9, u' ')
                     + ddmmyy(lopetus) + (lopetus.isEmpty() ? u' ' : u'1') + QString(42, u' ') + u'1';
    }
    QByteArray tavut;
    for (const QString &rivi : rivit)
        tavut += toWindows1252(rivi) + "\r\n";
    if (tavut.size() != 2 * 82 * Tyontekijoita)
        throw std::runtime_error("the raw records are not what they should be");
    return kello.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    const int palkkoja = argc > 1 ? qMax(Tyontekijoita, QByteArray(argv[1]).toInt()) : benchKoko(3000, Tyontekijoita);
    return ajaAsennuksessa(argc, argv, [&](const QDir &juuri) {
        rakennaYritys(juuri, palkkoja);
        Clock::setFixed(QDateTime(QDate(2018, 1, 15), QTime(12, 0)));
        TDModVN dm;
        avaaYritys(dm, juuri);
        std::printf("annual TyEL notice of %d employees, %d pays\n", Tyontekijoita, palkkoja);

        sqlite3 *db = raw::open(juuri.filePath(QStringLiteral("yritys/")) + Database::FileName);
        const auto sulje = qScopeGuard([db] { raw::close(db); });
        const QByteArray lause = dm.kysely(QStringLiteral("Q_TyEL"))->sql().toUtf8();
        const comparison::Result tulos = comparison::pairs(
            Pareja, [&dm](int, double &summa) { return kerroksella(dm, summa); },
            [db, &lause](int, double &summa) { return suoraan(db, lause, summa); });
        comparison::report("annual TyEL notice", tulos, TavoiteSuhde);
    });
}
