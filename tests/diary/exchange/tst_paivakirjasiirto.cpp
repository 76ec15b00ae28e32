#include "crashtrial/crashtrial.h"
#include "data/dmodvn.h"
#include "data/paivitys/paivakirjarakenne.h"
#include "diary/exchange/paivakirjasiirto.h"
#include "diary/exchange/siirtoloki.h"
#include "diary/tapahtumapoisto.h"
#include "diary/scale/vaihtotiedosto.h"
#include "framework/files/kqfileutils.h"
#include "framework/files/tyotiedostot.h"
#include "kyselysuunnitelma.h"
#include "platform/clock/clock.h"
#include "platform/db/dberror.h"
#include "siirtoyritys.h"

#include <QtTest>

#include <cmath>

#include <dlfcn.h>
#include <sqlite3.h>
#include <sys/stat.h>

// How many times a file open to others was narrowed to its owner: the
// program's own calls pass through these.
static int kavennetut = 0;

static void katsoKavennus(int avoin, mode_t uusi)
{
    if (avoin >= 0 && (avoin & 077) && !(uusi & 077))
        ++kavennetut;
}

extern "C" int fchmod(int fd, mode_t tila)
{
    static const auto oikea = reinterpret_cast<int (*)(int, mode_t)>(dlsym(RTLD_NEXT, "fchmod"));
    struct stat nyt {};
    katsoKavennus(::fstat(fd, &nyt) == 0 ? int(nyt.st_mode) : -1, tila);
    return oikea(fd, tila);
}

extern "C" int chmod(const char *polku, mode_t tila)
{
    static const auto oikea = reinterpret_cast<int (*)(const char *, mode_t)>(dlsym(RTLD_NEXT, "chmod"));
    struct stat nyt {};
    katsoKavennus(::stat(polku, &nyt) == 0 ? int(nyt.st_mode) : -1, tila);
    return oikea(polku, tila);
}

// The diary exchange without windows: the files and their logs, the checks
// that refuse a file before it changes anything, the merge by GUID on the
// master and the replacing of the master data on a scale computer.
class TestPaivakirjaSiirto : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;
    const QDateTime m_aika {QDate(2017, 6, 15), QTime(12, 30, 5)};

    QString kansio(const QString &nimi) const
    {
        const QString k = m_tmp.filePath(nimi);
        QDir(k).removeRecursively();
        QDir().mkpath(k);
        return k;
    }

    // A master company made in "<nimi>-isanta" and its master data exported
    // to "<nimi>-vienti" for the scale computers: that folder.
    QString isannanPerustiedot(const QString &nimi) const
    {
        const QString isanta = siirtoyritys::teeIsanta(kansio(nimi + QStringLiteral("-isanta")), QStringLiteral("y"));
        const QString vienti = kansio(nimi + QStringLiteral("-vienti"));
        Database db;
        db.open(isanta);
        paivakirjasiirto::vieIsannasta(db, vienti, QStringLiteral("0"), m_aika);
        return vienti;
    }

    static QStringList rivit(const QString &tiedosto)
    {
        QFile f(tiedosto);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    static QVariant arvo(const QString &kansio, const QString &lause)
    {
        Database db;
        db.open(kansio);
        return db.scalar(lause);
    }

    // The digest the previous build recorded of an event's figures: the
    // SHA-256 of each stored value with its kind (a whole number by its
    // value), as hexadecimal text.
    static QString aiempiTiiviste(Database &db, const QString &guid)
    {
        Statement s = db.prepare(QStringLiteral("SELECT TekijaNro, PoimijaNro, Pvm, TLaji, Maara, Ahinta, Korjaus, Yhteensa, "
                                                "Tyokohde, TietoLahde, Lisatietoja FROM VN_PK WHERE GUID = ?"));
        s.bind(1, guid);
        if (!s.step())
            return {};
        QCryptographicHash h(QCryptographicHash::Sha256);
        const auto luku = [&](char laji, auto arvo) {
            h.addData(QByteArrayView(&laji, 1));
            h.addData(QByteArrayView(reinterpret_cast<const char *>(&arvo), sizeof arvo));
        };
        for (int i = 0; i < s.columnCount(); ++i) {
            switch (sqlite3_column_type(s.handle(), i)) {
            case SQLITE_INTEGER:
                luku('I', qint64(sqlite3_column_int64(s.handle(), i)));
                break;
            case SQLITE_FLOAT: {
                const double d = sqlite3_column_double(s.handle(), i);
                d == std::trunc(d) ? luku('I', qint64(d)) : luku('F', d);
                break;
            }
            case SQLITE_NULL:
                h.addData("N");
                break;
            default: {
                const QByteArray t = s.utf8(i).toByteArray();
                luku('T', qint64(t.size()));
                h.addData(t);
            }
            }
        }
        return QString::fromLatin1(h.result().toHex());
    }

    // A scale computer's export of station 3 with the events of `guidit`,
    // numbered from 1 in the file.
    QString vaakatiedosto(const QString &vienti, const QStringList &guidit)
    {
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("vaaka-") + vienti), QStringLiteral("y"));
        for (int i = 0; i < guidit.size(); ++i)
            siirtoyritys::lisaaTapahtuma(vaaka, i + 1, guidit.at(i));
        Database db;
        db.open(vaaka);
        paivakirjasiirto::vieVaasta(db, kansio(vienti), 3, m_aika);
        return QDir(m_tmp.filePath(vienti)).filePath(QStringLiteral("VN_PK_3.DB"));
    }

private slots:
    void initTestCase() { Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(12, 0))); }
    void cleanupTestCase() { Clock::reset(); }

    void isannanVienti()
    {
        const QString yritys = siirtoyritys::teeIsanta(m_tmp.path(), QStringLiteral("isanta"));
        const QString vienti = kansio(QStringLiteral("isannan-vienti"));
        Database db;
        db.open(yritys);
        paivakirjasiirto::vieIsannasta(db, vienti, QStringLiteral("0"), m_aika);
        const QString tiedosto = QDir(vienti).filePath(QStringLiteral("VN_PK_Perustiedot.DB"));
        paivakirjasiirto::tarkasta(tiedosto, paivakirjasiirto::perustiedot(), QStringLiteral("isäntä"), 0);
        const QStringList loki = rivit(QDir(vienti).filePath(QStringLiteral("siirto.txt")));
        QCOMPARE(loki.size(), 5);
        const QString alku = TDModVN::HaeKayttajaNimi() + QStringLiteral(";isäntä;15.6.2017 12:30:05;0;vienti_vaakaan;");
        QCOMPARE(loki.first(), alku + QStringLiteral("VN_PK_Henkilot.DB;"));
        QCOMPARE(loki.last(), alku + QStringLiteral("VN_PK_Yksikot;"));
        // Only what a scale computer reads of the employees goes out.
        Database luku;
        vaihtotiedosto::avaa(tiedosto, luku);
        const TableDef henkilot = Schema::readTable(luku, QStringLiteral("VN_HENKILOT"));
        QCOMPARE(henkilot.fields.size(), 6);
        QCOMPARE(henkilot.fieldIndex(QStringLiteral("Hetu")), -1);
        QCOMPARE(henkilot.fieldIndex(QStringLiteral("LahiOs")), -1);
        QCOMPARE(luku.scalar(QStringLiteral("SELECT Sukunimi FROM VN_HENKILOT WHERE PoimijaNro = 12")).toString(),
                 QStringLiteral("Berg"));
        QCOMPARE(luku.scalar(QStringLiteral("SELECT Hinta FROM VN_PK_Hinnasto")).toDouble(), 2.0);
        luku.close();
        // A second export replaces the file and appends its lines.
        db.execute(QStringLiteral("UPDATE VN_PK_Hinnasto SET Hinta = 2.5"));
        paivakirjasiirto::vieIsannasta(db, vienti, QStringLiteral("0"), m_aika.addSecs(60));
        QCOMPARE(rivit(QDir(vienti).filePath(QStringLiteral("siirto.txt"))).size(), 10);
        vaihtotiedosto::avaa(tiedosto, luku);
        QCOMPARE(luku.scalar(QStringLiteral("SELECT Hinta FROM VN_PK_Hinnasto")).toDouble(), 2.5);
        luku.close();
        QCOMPARE(QDir(vienti).entryList(QDir::Files),
                 (QStringList {QStringLiteral("siirto.txt"), QStringLiteral("VN_PK_Perustiedot.DB")}));
    }

    void vaakakoneenVienti()
    {
        const QString tiedosto = vaakatiedosto(QStringLiteral("vaa-an-vienti"), {QStringLiteral("{A}")});
        QCOMPARE(QFileInfo(tiedosto).fileName(), QStringLiteral("VN_PK_3.DB"));
        QCOMPARE(rivit(QFileInfo(tiedosto).dir().filePath(QStringLiteral("siirto.txt"))),
                 QStringList {TDModVN::HaeKayttajaNimi()
                              + QStringLiteral(";renki;15.6.2017 12:30:05;3;vienti_vexarioniin;VN_PK_3.DB;")});
        // Without a station id nothing is written.
        const QString yritys = siirtoyritys::teeIsanta(kansio(QStringLiteral("ilman-id")), QStringLiteral("y"));
        const QString vienti = kansio(QStringLiteral("ilman-id-vienti"));
        Database db;
        db.open(yritys);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, paivakirjasiirto::vieVaasta(db, vienti, 0, m_aika));
        QVERIFY(QDir(vienti).isEmpty());
    }

    // The log comes from another computer: what its lines name is checked.
    void lokinLuku_data()
    {
        QTest::addColumn<QString>("rivi");
        QTest::addColumn<QString>("syy");
        QTest::newRow("id 0") << "u;renki;1.6.2017;0;vienti_vexarioniin;VN_PK_0.DB;" << "\"0\" ei ole kokonaisluku 1-100";
        QTest::newRow("id 101") << "u;renki;1.6.2017;101;vienti_vexarioniin;VN_PK_101.DB;" << "\"101\" ei ole";
        QTest::newRow("polku") << "u;renki;1.6.2017;3/../x;vienti_vexarioniin;VN_PK_3/../x.DB;" << "\"3/../x\" ei ole";
        QTest::newRow("nimi ei täsmää") << "u;renki;1.6.2017;3;vienti_vexarioniin;../VN_PK_3.DB;"
                                         << "\"../VN_PK_3.DB\" ei ole VN_PK_3.DB";
    }

    void lokinLuku()
    {
        QFETCH(QString, rivi);
        QFETCH(QString, syy);
        const QString k = kansio(QStringLiteral("loki"));
        QFile f(QDir(k).filePath(QStringLiteral("siirto.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Two exports of station 3 and one of 5, lines ending CR LF or LF,
        // the master's and short lines among them.
        f.write("u;renki;1.6.2017 8:00:00;3;vienti_vexarioniin;VN_PK_3.DB;\r\n"
                "u;isäntä;1.6.2017 8:10:00;0;vienti_vaakaan;VN_PK_Henkilot.DB;\n"
                "u;renki;1.6.2017 9:00:00;5;vienti_vexarioniin;VN_PK_5.DB;\n"
                "lyhyt\n"
                "u;renki;2.6.2017 8:00:00;3;vienti_vexarioniin;VN_PK_3.DB\n"
                "u;renki;2.6.2017 9:00:00;3;vienti_vexarioniin;VN_PK_3.DB;\r\n");
        f.write(rivi.toUtf8() + "\n");
        f.close();
        const siirtoloki::Luku luku = siirtoloki::lue(k, siirtoloki::VientiVexarioniin);
        QVERIFY(luku.loytyi);
        QCOMPARE(luku.jono.size(), 2);
        QCOMPARE(luku.jono.at(0).VaakaId, QStringLiteral("3"));
        QCOMPARE(luku.jono.at(0).Aika, QStringLiteral("2.6.2017 9:00:00"));
        QCOMPARE(luku.jono.at(1).Tiedosto, QStringLiteral("VN_PK_5.DB"));
        QCOMPARE(luku.hylatyt.size(), 1);
        QVERIFY2(luku.hylatyt.first().contains(QStringLiteral("rivi 7")) && luku.hylatyt.first().contains(syy),
                 qPrintable(luku.hylatyt.first()));
        const siirtoloki::Luku isannan = siirtoloki::lue(k, siirtoloki::VientiVaakaan);
        QCOMPARE(isannan.jono.size(), 1);
        QVERIFY(!siirtoloki::lue(kansio(QStringLiteral("tyhja")), siirtoloki::VientiVaakaan).loytyi);
    }

    // A file that cannot be taken is refused, naming itself and what is wrong.
    void tiedostonTorjunta_data()
    {
        QTest::addColumn<QString>("vika");
        QTest::addColumn<QString>("syy");
        QTest::newRow("toinen versio") << "versio" << "tiedostomuoto on 2";
        QTest::newRow("toinen ohjelma") << "ohjelma" << "ei ole tämän ohjelman";
        QTest::newRow("ei tietokanta") << "teksti" << "ei ole tietokanta";
        QTest::newRow("sarake puuttuu") << "sarake" << "puuttuu sarake GUID";
        QTest::newRow("taulu puuttuu") << "taulu" << "puuttuu taulu VN_PK";
        QTest::newRow("vioittunut") << "vioittunut" << "vioittunut";
        QTest::newRow("vajaa") << "vajaa" << "rivimäärä ei täsmää";
        QTest::newRow("isännän tiedosto") << "rooli" << "kirjoittanut isäntä 0";
        QTest::newRow("toisen vaa'an tiedosto") << "id" << "kirjoittanut renki 4";
        QTest::newRow("määrä muutettu") << "maara" << "taulun VN_PK rivit eivät vastaa tiedoston tarkistetta";
        QTest::newRow("tunniste muutettu") << "guid" << "taulun VN_PK rivit eivät vastaa tiedoston tarkistetta";
        QTest::newRow("tavu muutettu") << "tavu" << "taulun VN_PK rivit eivät vastaa tiedoston tarkistetta";
        QTest::newRow("aiempi muoto") << "aiempi" << "siinä ei ole rivien tarkistetta";
        // A record of the file deleted with the rows it would have found changed.
        QTest::newRow("tarkiste poistettu") << "tarkisterivi" << "taulun VN_PK rivit eivät vastaa tiedoston tarkistetta";
        QTest::newRow("rivimäärä poistettu") << "rivimaararivi" << "taulun VN_PK rivimäärä ei täsmää";
    }

    void tiedostonTorjunta()
    {
        QFETCH(QString, vika);
        QFETCH(QString, syy);
        QStringList guidit;
        for (int i = 0; i < 400; ++i)
            guidit << QStringLiteral("{G%1}").arg(i);
        QString tiedosto = vaakatiedosto(QStringLiteral("torjunta"), guidit);
        const auto muuta = [&](const QString &lause) {
            Database db;
            db.openFile(tiedosto);
            db.execute(lause);
            db.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        };
        if (vika == QLatin1String("versio")) {
            muuta(QStringLiteral("PRAGMA user_version = 2"));
        } else if (vika == QLatin1String("ohjelma")) {
            muuta(QStringLiteral("PRAGMA application_id = 0"));
        } else if (vika == QLatin1String("teksti")) {
            QFile f(tiedosto);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(5000, 'x'));
        } else if (vika == QLatin1String("sarake")) {
            muuta(QStringLiteral("ALTER TABLE VN_PK DROP COLUMN GUID"));
        } else if (vika == QLatin1String("taulu")) {
            muuta(QStringLiteral("DROP TABLE VN_PK"));
        } else if (vika == QLatin1String("vioittunut")) {
            QFile f(tiedosto);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.size() > 5 * 4096);
            f.seek(3 * 4096 + 10);
            f.write(QByteArray(3000, '\x5a'));
        } else if (vika == QLatin1String("vajaa")) {
            muuta(QStringLiteral("DELETE FROM VN_PK WHERE Tunnus > 200"));
        } else if (vika == QLatin1String("maara")) {
            muuta(QStringLiteral("UPDATE VN_PK SET Maara = 100 WHERE Tunnus = 17"));
        } else if (vika == QLatin1String("guid")) {
            muuta(QStringLiteral("UPDATE VN_PK SET GUID = '{G1}' WHERE Tunnus = 3"));
        } else if (vika == QLatin1String("tavu")) {
            // One byte inside a stored value, the file's pages otherwise whole.
            QFile f(tiedosto);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray tavut = f.readAll();
            const qsizetype kohta = tavut.indexOf("{G123}");
            QVERIFY(kohta > 0);
            tavut[kohta + 3] = '4';
            f.seek(0);
            f.write(tavut);
        } else if (vika == QLatin1String("tarkisterivi")) {
            muuta(QStringLiteral("DELETE FROM VX_SiirtoTarkiste WHERE Taulu = 'VN_PK'"));
            muuta(QStringLiteral("UPDATE VN_PK SET Maara = 1e6 WHERE Tunnus = 17"));
        } else if (vika == QLatin1String("rivimaararivi")) {
            muuta(QStringLiteral("DELETE FROM VX_SiirtoRivit WHERE Taulu = 'VN_PK'"));
        } else if (vika == QLatin1String("aiempi")) {
            muuta(QStringLiteral("DROP TABLE VX_SiirtoTarkiste"));
        } else if (vika == QLatin1String("rooli")) {
            const QString yritys = siirtoyritys::teeIsanta(kansio(QStringLiteral("rooli")), QStringLiteral("y"));
            Database db;
            db.open(yritys);
            vaihtotiedosto::vie(db, paivakirjasiirto::vaakatiedot(), tiedosto, {QStringLiteral("isäntä"), 0, m_aika});
        } else if (vika == QLatin1String("id")) {
            const QString yritys = siirtoyritys::teeIsanta(kansio(QStringLiteral("id")), QStringLiteral("y"));
            Database db;
            db.open(yritys);
            vaihtotiedosto::vie(db, paivakirjasiirto::vaakatiedot(), tiedosto, {QStringLiteral("renki"), 4, m_aika});
        }
        const QString master = siirtoyritys::teeIsanta(kansio(QStringLiteral("torjunta-isanta")), QStringLiteral("y"));
        try {
            paivakirjasiirto::tarkasta(tiedosto, paivakirjasiirto::vaakatiedostonOsat(tiedosto), QStringLiteral("renki"), 3);
            QFAIL("tiedosto kelpasi");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(tiedosto)) && e.message().contains(syy),
                     qPrintable(e.message()));
        }
    }

    // A scale computer's events whose values no scale writes: the file is
    // refused, naming the row, the column and the value, and nothing merges.
    void arvojenTorjunta_data()
    {
        QTest::addColumn<QString>("muutos");
        QTest::addColumn<QString>("syy");
        QTest::newRow("teksti määrässä") << "Maara = 'kymmenen'" << "rivin 2 sarakkeen Maara arvo \"kymmenen\"";
        QTest::newRow("ääretön määrä") << "Maara = 1e999" << "rivin 2 sarakkeen Maara arvo \"Inf\"";
        QTest::newRow("mieletön määrä") << "Maara = 5e6" << "rivin 2 sarakkeen Maara arvo \"5000000.0\"";
        QTest::newRow("mieletön hinta") << "Ahinta = -1e12" << "rivin 2 sarakkeen Ahinta arvo";
        QTest::newRow("teksti summassa") << "Yhteensa = '19,00'" << "rivin 2 sarakkeen Yhteensa arvo \"19,00\"";
        QTest::newRow("teksti numerossa") << "TekijaNro = 'x1'" << "rivin 2 sarakkeen TekijaNro arvo \"x1\"";
        QTest::newRow("päivä ei päivä") << "Pvm = 'eilen'" << "rivin 2 sarakkeen Pvm arvo \"eilen\"";
        QTest::newRow("kuukausi 19") << "Pvm = '2017-19-39'" << "rivin 2 sarakkeen Pvm arvo \"2017-19-39\"";
        QTest::newRow("30. helmikuuta") << "Pvm = '2017-02-30'" << "rivin 2 sarakkeen Pvm arvo \"2017-02-30\"";
        QTest::newRow("kello 25") << "Syottoaika = '2017-06-15 25:10:00.000'"
                                  << "rivin 2 sarakkeen Syottoaika arvo \"2017-06-15 25:10:00.000\"";
        // Values the merge would store but the company's columns do not hold.
        QTest::newRow("häviävän pieni määrä") << "Maara = 1e-300" << "rivin 2 sarakkeen Maara arvo";
        QTest::newRow("tyhjämerkki lisätiedoissa") << "Lisatietoja = 'a' || char(0) || 'b'" << "rivin 2 sarakkeen Lisatietoja arvo";
        QTest::newRow("lyhyt luku yli") << "Kuitattu = 40000" << "rivin 2 sarakkeen Kuitattu arvo \"40000\"";
        QTest::newRow("tekijä yli 32 bitin") << "TekijaNro = 3000000000" << "rivin 2 sarakkeen TekijaNro arvo \"3000000000\"";
    }

    void arvojenTorjunta()
    {
        QFETCH(QString, muutos);
        QFETCH(QString, syy);
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("arvot-vaaka")), QStringLiteral("y"));
        for (int i = 1; i <= 3; ++i)
            siirtoyritys::lisaaTapahtuma(vaaka, i, QStringLiteral("{V%1}").arg(i));
        const QString vienti = kansio(QStringLiteral("arvot-vienti"));
        {
            Database db;
            db.open(vaaka);
            db.execute(QStringLiteral("UPDATE VN_PK SET %1 WHERE Tunnus = 2").arg(muutos));
            paivakirjasiirto::vieVaasta(db, vienti, 3, m_aika);
        }
        const QString tiedosto = QDir(vienti).filePath(QStringLiteral("VN_PK_3.DB"));
        try {
            paivakirjasiirto::tarkasta(tiedosto, paivakirjasiirto::vaakatiedostonOsat(tiedosto), QStringLiteral("renki"), 3);
            QFAIL("tiedosto kelpasi");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("taulun VN_PK ") + syy), qPrintable(e.message()));
        }
    }

    // New events by GUID, each once, numbered after the master's largest in
    // the file's order, priced by the master's price list.
    void yhdistaminen()
    {
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("yhd-isanta")), QStringLiteral("y"));
        siirtoyritys::lisaaTapahtuma(isanta, 7, QStringLiteral("{A}"));
        siirtoyritys::lisaaTapahtuma(isanta, 4, QString());
        const QString tiedosto = vaakatiedosto(QStringLiteral("yhd-vienti"),
                                               {QStringLiteral("{A}"), QStringLiteral("{B}"), QStringLiteral("{C}"),
                                                QStringLiteral("{B}"), QStringLiteral("{a}")});
        Database db;
        db.open(isanta);
        const QDateTime nyt(QDate(2017, 6, 20), QTime(8, 0));
        const paivakirjasiirto::Yhdistetty ensin =
            paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Isanta, QStringLiteral("tuoja"), nyt);
        // {B} and {C} added; {A} in the diary, the second {B} and {a} (the
        // same without regard to case) already taken.
        QCOMPARE(ensin.lisatyt, 2);
        QCOMPARE(ensin.joTuodut, 3);
        QCOMPARE(ensin.ilmanTunnistetta, 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT GROUP_CONCAT(GUID, ' ') FROM (SELECT GUID FROM VN_PK WHERE Tunnus > 7 "
                                          "ORDER BY Tunnus)")).toString(),
                 QStringLiteral("{B} {C}"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Tunnus FROM VN_PK WHERE GUID = '{C}'")).toInt(), 9);
        // 10 at 2,00 with -5 %: 19,00, stamped by the importer.
        QCOMPARE(db.scalar(QStringLiteral("SELECT Ahinta FROM VN_PK WHERE Tunnus = 8")).toDouble(), 2.0);
        QCOMPARE(qRound(db.scalar(QStringLiteral("SELECT Yhteensa FROM VN_PK WHERE Tunnus = 8")).toDouble() * 100), 1900);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Muuttaja FROM VN_PK WHERE Tunnus = 8")).toString(), QStringLiteral("tuoja"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT TietoLahde FROM VN_PK WHERE Tunnus = 8")).toInt(), 3);
        // Again: nothing new, each event of the file accounted for.
        const paivakirjasiirto::Yhdistetty uudelleen =
            paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Isanta, QStringLiteral("tuoja"), nyt);
        QCOMPARE(uudelleen.lisatyt, 0);
        QCOMPARE(uudelleen.ohitetut(),
                 QStringLiteral("Tuomatta jätettiin 5 tapahtumaa:\n5 oli tuotu jo aiemmin (sama tunniste)."));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 4);
    }

    // Events an earlier version stored without an identity keep none at the
    // export: they cannot be told from the same events typed on the master
    // (as a company copied from the master's holds them), so the master
    // leaves them out at every import and names each (day, worker, type,
    // quantity), and takes the others once.
    void vanhatTapahtumatJaavatPois()
    {
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("vat-vaaka")), QStringLiteral("y"));
        siirtoyritys::lisaaTapahtuma(vaaka, 1, QString(), 4.5);
        siirtoyritys::lisaaTapahtuma(vaaka, 2, QStringLiteral("{B}"));
        siirtoyritys::lisaaTapahtuma(vaaka, 3, QString(), 12.0);
        arvo(vaaka, QStringLiteral("UPDATE VN_PK SET TekijaNro = 2, Pvm = '2017-06-14' WHERE Tunnus = 3"));
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("vat-isanta")), QStringLiteral("y"));
        Database vdb;
        vdb.open(vaaka);
        Database idb;
        idb.open(isanta);
        const auto vieJaYhdista = [&](const char *nimi) {
            paivakirjasiirto::vieVaasta(vdb, kansio(QLatin1String(nimi)), 3, m_aika);
            return paivakirjasiirto::yhdista(idb, QDir(m_tmp.filePath(QLatin1String(nimi))).filePath(QStringLiteral("VN_PK_3.DB")),
                                             paivakirjasiirto::Hinnoittelu::Vaaka, QStringLiteral("t"), m_aika);
        };
        const QString tunnisteet = QStringLiteral("SELECT group_concat(COALESCE(GUID, '-'), ' ') FROM (SELECT GUID FROM VN_PK ORDER BY Tunnus)");
        const QString nimetyt = QStringLiteral(
            "Tuomatta jätettiin 2 tapahtumaa:\n2 oli ilman tunnistetta (GUID): ne on tallennettu ohjelman aiemmalla versiolla, "
            "eikä niitä voi erottaa tälle koneelle jo kirjatuista. Tarkista ne, ja jos tapahtumaa ei ole tällä koneella, "
            "kirjaa se tänne käsin:\n"
            "- 14.6.2017, työntekijä 2 Berg Bo, Mansikka, määrä 12\n"
            "- 15.6.2017, työntekijä 1 Aalto Aino, Mansikka, määrä 4,5");
        const paivakirjasiirto::Yhdistetty ensin = vieJaYhdista("vat-1");
        QCOMPARE(ensin.lisatyt, 1);
        QCOMPARE(ensin.ilmanTunnistetta, 2);
        QCOMPARE(ensin.ohitetut(), nimetyt);
        QCOMPARE(vdb.scalar(tunnisteet).toString(), QStringLiteral("- {B} -"));
        QCOMPARE(idb.scalar(tunnisteet).toString(), QStringLiteral("{B}"));
        // Exported again: nothing new on the master, the same two named.
        const paivakirjasiirto::Yhdistetty toinen = vieJaYhdista("vat-2");
        QCOMPARE(vdb.scalar(tunnisteet).toString(), QStringLiteral("- {B} -"));
        QCOMPARE(toinen.lisatyt, 0);
        QCOMPARE(toinen.joTuodut, 1);
        QCOMPARE(toinen.ohitetut(), QString(nimetyt).replace(QStringLiteral("Tuomatta jätettiin 2 tapahtumaa:\n"),
                                                    QStringLiteral("Tuomatta jätettiin 3 tapahtumaa:\n1 oli tuotu jo aiemmin "
                                                                   "(sama tunniste);\n")));
        QCOMPARE(idb.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 1);
    }

    // A file of the earlier build (its diary without the deletions) still
    // reads: its events with a GUID come, those without are left out.
    void vanhanVersionTiedosto()
    {
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("vv-vaaka")), QStringLiteral("y"));
        siirtoyritys::lisaaTapahtuma(vaaka, 1, QString());
        siirtoyritys::lisaaTapahtuma(vaaka, 2, QStringLiteral("{B}"));
        siirtoyritys::lisaaTapahtuma(vaaka, 3, QString());
        const QString tiedosto = QDir(kansio(QStringLiteral("vv-vienti"))).filePath(QStringLiteral("VN_PK_3.DB"));
        {
            Database db;
            db.open(vaaka);
            vaihtotiedosto::vie(db, paivakirjasiirto::vaakatiedot(), tiedosto, {QStringLiteral("renki"), 3, m_aika});
        }
        QCOMPARE(paivakirjasiirto::vaakatiedostonOsat(tiedosto).size(), 1);
        paivakirjasiirto::tarkasta(tiedosto, paivakirjasiirto::vaakatiedostonOsat(tiedosto), QStringLiteral("renki"), 3);
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("vv-isanta")), QStringLiteral("y"));
        Database db;
        db.open(isanta);
        const paivakirjasiirto::Yhdistetty tulos =
            paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Vaaka, QStringLiteral("t"), m_aika);
        QCOMPARE(tulos.lisatyt, 1);
        QCOMPARE(tulos.ilmanTunnistetta, 2);
        QCOMPARE(tulos.nimetytIlmanTunnistetta.size(), 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT GUID FROM VN_PK")).toString(), QStringLiteral("{B}"));
    }

    // A scale computer's deletion carries its time: another scale computer's
    // copy changed after it is an edit made later and comes again. A file
    // of the earlier build carries its deletions without a time: taken as
    // before, and then no copy brings the event again.
    void poistonAika_data()
    {
        QTest::addColumn<bool>("poistoajat");
        QTest::addColumn<int>("lisatyt");
        QTest::newRow("tämän version tiedosto") << true << 1;
        QTest::newRow("aiemman version tiedosto") << false << 0;
    }

    void poistonAika()
    {
        QFETCH(bool, poistoajat);
        QFETCH(int, lisatyt);
        const QString nimi = poistoajat ? QStringLiteral("pa-uusi") : QStringLiteral("pa-vanha");
        const QString a = siirtoyritys::teeIsanta(kansio(nimi + QStringLiteral("-a")), QStringLiteral("y"));
        const QString b = siirtoyritys::teeIsanta(kansio(nimi + QStringLiteral("-b")), QStringLiteral("y"));
        for (const QString &vaaka : {a, b}) {
            siirtoyritys::lisaaTapahtuma(vaaka, 1, QStringLiteral("{A}"));
            Database db;
            db.open(vaaka);
            db.execute(QStringLiteral("UPDATE VN_PK SET Muutosaika = ?"), {QDateTime(QDate(2017, 6, 15), QTime(8, 0))});
        }
        const QString isanta = siirtoyritys::teeIsanta(kansio(nimi + QStringLiteral("-isanta")), QStringLiteral("y"));
        Database idb;
        idb.open(isanta);
        Database adb;
        adb.open(a);
        const auto yhdista = [&](const QString &tiedosto) {
            paivakirjasiirto::tarkasta(tiedosto, paivakirjasiirto::vaakatiedostonOsat(tiedosto), QStringLiteral("renki"), 3);
            return paivakirjasiirto::yhdista(idb, tiedosto, paivakirjasiirto::Hinnoittelu::Vaaka, QStringLiteral("t"), m_aika);
        };
        const QString ensin = kansio(nimi + QStringLiteral("-1"));
        paivakirjasiirto::vieVaasta(adb, ensin, 3, m_aika);
        QCOMPARE(yhdista(QDir(ensin).filePath(QStringLiteral("VN_PK_3.DB"))).lisatyt, 1);
        // A deletes it at 12; B weighs it again the next day.
        QString talteen;
        QCOMPARE(tapahtumapoisto::poista(adb, {}, QList<int> {1}, kansio(nimi + QStringLiteral("-kopiot")), m_aika, talteen), 1);
        const QString poisto = QDir(kansio(nimi + QStringLiteral("-2"))).filePath(QStringLiteral("VN_PK_3.DB"));
        vaihtotiedosto::vie(adb, paivakirjasiirto::vaakaVienti(poistoajat), poisto, {QStringLiteral("renki"), 3, m_aika});
        QCOMPARE(paivakirjasiirto::vaakatiedostonOsat(poisto).last().sarakkeet.size(), poistoajat ? 3 : 2);
        QCOMPARE(yhdista(poisto).poistetut, 1);
        {
            Database bdb;
            bdb.open(b);
            bdb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 20, Yhteensa = 19, Muutosaika = ?"),
                        {QDateTime(QDate(2017, 6, 16), QTime(10, 0))});
            paivakirjasiirto::vieVaasta(bdb, kansio(nimi + QStringLiteral("-3")), 3, m_aika);
        }
        const paivakirjasiirto::Yhdistetty myohempi = yhdista(m_tmp.filePath(nimi + QStringLiteral("-3/VN_PK_3.DB")));
        QCOMPARE(myohempi.lisatyt, lisatyt);
        QCOMPARE(myohempi.poistettuTaalta, 1 - lisatyt);
        QCOMPARE(idb.scalar(QStringLiteral("SELECT COALESCE(group_concat(GUID || '=' || Maara), '-') FROM VN_PK")).toString(),
                 poistoajat ? QStringLiteral("{A}=20.0") : QStringLiteral("-"));
        // A's file read again: its deletion, older than that edit, deletes nothing.
        QCOMPARE(yhdista(poisto).poistetut, 0);
        QCOMPARE(idb.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), lisatyt);
    }

    // What the scale computer changed after an import: an edit or a
    // deletion is taken where the master's copy is unpaid and unchanged
    // since, and otherwise the master's is kept and named with both figures,
    // once; a paid event never changes. A copy the master typed or had
    // before its imports were recorded is named when its work differs.
    void muutoksetTuonninJalkeen()
    {
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("mt-vaaka")), QStringLiteral("y"));
        const QStringList guidit = {QStringLiteral("{A}"), QStringLiteral("{B}"), QStringLiteral("{C}"), QStringLiteral("{D}"),
                                    QStringLiteral("{E}"), QStringLiteral("{F}"), QStringLiteral("{G}")};
        for (int i = 0; i < guidit.size(); ++i)
            siirtoyritys::lisaaTapahtuma(vaaka, i + 1, guidit.at(i), 10.0, -5.0, 1.2);
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("mt-isanta")), QStringLiteral("y"));
        // The master had {F} and {G} before: {F} as the scale has it, {G} with 5 kg.
        siirtoyritys::lisaaTapahtuma(isanta, 1, QStringLiteral("{F}"), 10.0, -5.0, 2.0);
        siirtoyritys::lisaaTapahtuma(isanta, 2, QStringLiteral("{G}"), 5.0, -5.0, 2.0);
        Database vdb;
        vdb.open(vaaka);
        Database idb;
        idb.open(isanta);
        int kerta = 0;
        const auto vieJaYhdista = [&](paivakirjasiirto::Hinnoittelu h) {
            const QString vienti = kansio(QStringLiteral("mt-vienti-%1").arg(++kerta));
            paivakirjasiirto::vieVaasta(vdb, vienti, 3, m_aika);
            return paivakirjasiirto::yhdista(idb, QDir(vienti).filePath(QStringLiteral("VN_PK_3.DB")), h, QStringLiteral("tuoja"),
                                             QDateTime(QDate(2017, 6, 20), QTime(8, 0)));
        };
        const QString ohje = QStringLiteral("\nTarkista, kummat luvut ovat oikeat, ja korjaa tapahtuma käsin joko täällä tai "
                                            "vaakakoneella; maksetun tapahtuman korjaus tehdään palkkaan.");
        const paivakirjasiirto::Yhdistetty ensin = vieJaYhdista(paivakirjasiirto::Hinnoittelu::Vaaka);
        QCOMPARE(ensin.lisatyt, 5);
        QCOMPARE(ensin.joTuodut, 2);
        QCOMPARE(ensin.muutokset(),
                 QStringLiteral("1 tapahtumaa on vaakakoneella toisin kuin täällä, eikä niitä muutettu:\n"
                                "- 15.6.2017, työntekijä 1 Aalto Aino, Mansikka: täällä määrä 5, yhteensä 9,50, vaakakoneella "
                                "määrä 10, yhteensä 11,40 (kirjattu täällä tai tuotu ohjelman aiemmalla versiolla)")
                     + ohje);
        const QString luvut = QStringLiteral("SELECT group_concat(GUID || '=' || Maara || '/' || Yhteensa, ' ') FROM "
                                             "(SELECT * FROM VN_PK ORDER BY GUID)");
        QCOMPARE(idb.scalar(luvut).toString(),
                 QStringLiteral("{A}=10.0/11.4 {B}=10.0/11.4 {C}=10.0/11.4 {D}=10.0/11.4 {E}=10.0/11.4 {F}=10.0/19.0 {G}=5.0/9.5"));

        // On the master: {C} corrected, {D} and {G} paid.
        idb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 12, Muuttaja = 'isanta' WHERE GUID = '{C}'"));
        idb.execute(QStringLiteral("UPDATE VN_PK SET Kuitattu = 1, PalkkaNro = 9 WHERE GUID IN ('{D}', '{G}')"));
        // On the scale computer: {A} weighed again 21,5 kg, {C} 15 kg, {D} 30 kg, {G} 6 kg, {B} and {E} deleted.
        vdb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 21.5, Yhteensa = 21.5 * 1.2 * 0.95 WHERE GUID = '{A}'"));
        vdb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 15, Yhteensa = 15 * 1.2 * 0.95 WHERE GUID = '{C}'"));
        vdb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 30, Yhteensa = 30 * 1.2 * 0.95 WHERE GUID = '{D}'"));
        vdb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 6, Yhteensa = 6 * 1.2 * 0.95 WHERE GUID = '{G}'"));
        QString talteen;
        QCOMPARE(tapahtumapoisto::poista(vdb, {}, QList<int> {2, 5}, kansio(QStringLiteral("mt-kopiot")), m_aika, talteen), 2);
        idb.execute(QStringLiteral("UPDATE VN_PK SET Lisatietoja = 'tarkistettu' WHERE GUID = '{E}'"));
        const paivakirjasiirto::Yhdistetty toinen = vieJaYhdista(paivakirjasiirto::Hinnoittelu::Vaaka);
        QCOMPARE(toinen.lisatyt, 0);
        QCOMPARE(toinen.paivitetyt, 1);
        QCOMPARE(toinen.poistetut, 1);
        QCOMPARE(toinen.muutokset(),
                 QStringLiteral("Vaakakoneella tuonnin jälkeen muutetuista tapahtumista 1 päivitettiin vaakakoneen lukuihin.\n"
                                "Vaakakoneelta poistetuista tapahtumista 1 poistettiin myös täältä.\n"
                                "4 tapahtumaa on vaakakoneella toisin kuin täällä, eikä niitä muutettu:\n"
                                "- 15.6.2017, työntekijä 1 Aalto Aino, Mansikka: täällä määrä 5, yhteensä 9,50, vaakakoneella "
                                "määrä 6, yhteensä 6,84 (maksettu palkassa 9)\n"
                                "- 15.6.2017, työntekijä 1 Aalto Aino, Mansikka: täällä määrä 12, yhteensä 11,40, vaakakoneella "
                                "määrä 15, yhteensä 17,10 (muutettu täällä tuonnin jälkeen)\n"
                                "- 15.6.2017, työntekijä 1 Aalto Aino, Mansikka: täällä määrä 10, yhteensä 11,40, vaakakoneella "
                                "määrä 30, yhteensä 34,20 (maksettu palkassa 9)\n"
                                "- 15.6.2017, työntekijä 1 Aalto Aino, Mansikka: täällä määrä 10, yhteensä 11,40, vaakakoneelta "
                                "poistettu (muutettu täällä tuonnin jälkeen)")
                     + ohje);
        QCOMPARE(idb.scalar(luvut).toString(),
                 QStringLiteral("{A}=21.5/24.51 {C}=12.0/11.4 {D}=10.0/11.4 {E}=10.0/11.4 {F}=10.0/19.0 {G}=5.0/9.5"));
        // Told once: the same file again changes and names nothing.
        const paivakirjasiirto::Yhdistetty kolmas = vieJaYhdista(paivakirjasiirto::Hinnoittelu::Vaaka);
        QCOMPARE(kolmas.lisatyt + kolmas.paivitetyt + kolmas.poistetut, 0);
        QCOMPARE(kolmas.muutokset(), QString());
        QCOMPARE(idb.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 6);
        // {A} once more, priced by the master's list (2,00): its copy is unchanged since.
        vdb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 30 WHERE GUID = '{A}'"));
        const paivakirjasiirto::Yhdistetty neljas = vieJaYhdista(paivakirjasiirto::Hinnoittelu::Isanta);
        QCOMPARE(neljas.paivitetyt, 1);
        QCOMPARE(idb.scalar(QStringLiteral("SELECT Maara || '/' || Ahinta || '/' || Yhteensa || '/' || Muuttaja FROM VN_PK "
                                           "WHERE GUID = '{A}'")).toString(),
                 QStringLiteral("30.0/2.0/57.0/tuoja"));
        // An event the master deleted after its import is not brought again.
        idb.execute(QStringLiteral("DELETE FROM VN_PK WHERE GUID = '{C}'"));
        const paivakirjasiirto::Yhdistetty viides = vieJaYhdista(paivakirjasiirto::Hinnoittelu::Vaaka);
        QCOMPARE(viides.lisatyt, 0);
        QCOMPARE(viides.poistettuTaalta, 1);
        QVERIFY2(viides.ohitetut().contains(QStringLiteral("1 oli poistettu jo aiemmin tältä koneelta tai vaakakoneelta")),
                 qPrintable(viides.ohitetut()));
    }

    // A company whose imports the previous build recorded (VN_PK_Siirtotila
    // with a digest of the scale's figures and one of the master's, no
    // versions) gains the table of versions when opened, its records kept,
    // and its imports go on as recorded: a copy unchanged since is nothing
    // new, an edit is taken where the master's copy is unchanged since and
    // told where it was corrected here, a deletion is taken. From then on
    // the events' versions stand: an edit back to the recorded figures is
    // an edit.
    void aiemmanKoonninKirjaukset()
    {
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("ak-vaaka")), QStringLiteral("y"));
        for (int i = 1; i <= 4; ++i)
            siirtoyritys::lisaaTapahtuma(vaaka, i, QStringLiteral("{%1}").arg(i), 10.0, -5.0, 1.2);
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("ak-isanta")), QStringLiteral("y"));
        Database vdb;
        vdb.open(vaaka);
        Database idb;
        idb.open(isanta);
        int kerta = 0;
        const auto vieJaYhdista = [&] {
            const QString vienti = kansio(QStringLiteral("ak-vienti-%1").arg(++kerta));
            paivakirjasiirto::vieVaasta(vdb, vienti, 3, m_aika);
            return paivakirjasiirto::yhdista(idb, QDir(vienti).filePath(QStringLiteral("VN_PK_3.DB")),
                                             paivakirjasiirto::Hinnoittelu::Vaaka, QStringLiteral("tuoja"), m_aika);
        };
        QCOMPARE(vieJaYhdista().lisatyt, 4);
        // As the previous build left the master: its record of each event, no versions.
        idb.execute(QStringLiteral("DROP TABLE VN_PK_Versiot"));
        for (int i = 1; i <= 4; ++i) {
            const QString guid = QStringLiteral("{%1}").arg(i);
            idb.execute(QStringLiteral("INSERT INTO VN_PK_Siirtotila (GUID, Vaaka, Isanta) VALUES (?, ?, ?)"),
                        {guid, aiempiTiiviste(vdb, guid), aiempiTiiviste(idb, guid)});
        }
        const QString kirjaukset = QStringLiteral("SELECT group_concat(GUID || ':' || COALESCE(Poistettu, '-') || ':' || Vaaka || ':' "
                                                  "|| Isanta, ' ') FROM (SELECT * FROM VN_PK_Siirtotila ORDER BY GUID)");
        const QString ennen = idb.scalar(kirjaukset).toString();
        QCOMPARE(ennen.count(u':'), 12);
        YritysHakemisto = isanta + u'/';
        const auto lokiPois = qScopeGuard([] { YritysHakemisto.clear(); });
        TarkistaPaivakirjanRakenne(idb);
        QVERIFY(Schema::tableExists(idb, QStringLiteral("VN_PK_Versiot")));
        QCOMPARE(idb.scalar(kirjaukset).toString(), ennen);

        // Since: {3} corrected here; on the scale computer {1} weighed again
        // 21,5 kg and {3} 15 kg, {4} deleted, {2} as it was.
        const QDateTime myohemmin(QDate(2017, 6, 16), QTime(9, 0));
        idb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 12, Yhteensa = 13.68 WHERE GUID = '{3}'"));
        vdb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 21.5, Yhteensa = 24.51, Muutosaika = ? WHERE GUID = '{1}'"), {myohemmin});
        vdb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 15, Yhteensa = 17.1, Muutosaika = ? WHERE GUID = '{3}'"), {myohemmin});
        QString talteen;
        QCOMPARE(tapahtumapoisto::poista(vdb, {}, QList<int> {4}, kansio(QStringLiteral("ak-kopiot")), m_aika, talteen), 1);
        const paivakirjasiirto::Yhdistetty toinen = vieJaYhdista();
        QCOMPARE(toinen.lisatyt, 0);
        QCOMPARE(toinen.joTuodut, 2);
        QCOMPARE(toinen.muutokset(),
                 QStringLiteral("Vaakakoneella tuonnin jälkeen muutetuista tapahtumista 1 päivitettiin vaakakoneen lukuihin.\n"
                                "Vaakakoneelta poistetuista tapahtumista 1 poistettiin myös täältä.\n"
                                "1 tapahtumaa on vaakakoneella toisin kuin täällä, eikä niitä muutettu:\n"
                                "- 15.6.2017, työntekijä 1 Aalto Aino, Mansikka: täällä määrä 12, yhteensä 13,68, vaakakoneella "
                                "määrä 15, yhteensä 17,10 (muutettu täällä tuonnin jälkeen)\n"
                                "Tarkista, kummat luvut ovat oikeat, ja korjaa tapahtuma käsin joko täällä tai vaakakoneella; "
                                "maksetun tapahtuman korjaus tehdään palkkaan."));
        const QString luvut = QStringLiteral("SELECT group_concat(GUID || '=' || Maara || '/' || Yhteensa, ' ') FROM "
                                             "(SELECT * FROM VN_PK ORDER BY GUID)");
        QCOMPARE(idb.scalar(luvut).toString(), QStringLiteral("{1}=21.5/24.51 {2}=10.0/11.4 {3}=12.0/13.68"));
        // The same file again: nothing changed, nothing told.
        const paivakirjasiirto::Yhdistetty kolmas = vieJaYhdista();
        QCOMPARE(kolmas.paivitetyt + kolmas.poistetut + kolmas.lisatyt, 0);
        QCOMPARE(kolmas.muutokset(), QString());

        // {2} weighed again 30 kg, and {1} back to its first 10 kg, later: both edits are taken.
        const QDateTime viela(QDate(2017, 6, 17), QTime(9, 0));
        vdb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 30, Yhteensa = 34.2, Muutosaika = ? WHERE GUID = '{2}'"), {viela});
        vdb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 10, Yhteensa = 11.4, Muutosaika = ? WHERE GUID = '{1}'"), {viela});
        const paivakirjasiirto::Yhdistetty neljas = vieJaYhdista();
        QCOMPARE(neljas.paivitetyt, 2);
        QCOMPARE(neljas.pidetyt, QStringList());
        QCOMPARE(idb.scalar(luvut).toString(), QStringLiteral("{1}=10.0/11.4 {2}=30.0/34.2 {3}=12.0/13.68"));
    }

    // The file's new events are numbered on from the master's largest
    // identifier: one that would pass 2 147 483 647 refuses the merge with
    // a message, nothing added; up to it they are merged.
    void tunnuksetEivatRiita_data()
    {
        QTest::addColumn<QStringList>("uudet");
        QTest::addColumn<int>("lisatyt");
        QTest::newRow("ylin tunnus viimeiselle") << QStringList {QStringLiteral("{B}")} << 1;
        QTest::newRow("yksi yli") << QStringList {QStringLiteral("{B}"), QStringLiteral("{C}")} << 0;
    }
    void tunnuksetEivatRiita()
    {
        QFETCH(QStringList, uudet);
        QFETCH(int, lisatyt);
        const QString nimi = QString::number(uudet.size());
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("ter-isanta") + nimi), QStringLiteral("y"));
        siirtoyritys::lisaaTapahtuma(isanta, 2147483646, QStringLiteral("{A}"));
        const QString tiedosto = vaakatiedosto(QStringLiteral("ter-vienti") + nimi, QStringList {QStringLiteral("{A}")} + uudet);
        Database db;
        db.open(isanta);
        QString virhe;
        try {
            QCOMPARE(paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Isanta, QStringLiteral("tuoja"),
                                               QDateTime(QDate(2017, 6, 20), QTime(8, 0)))
                         .lisatyt,
                     lisatyt);
        } catch (const DatabaseError &e) {
            virhe = e.message();
        }
        QCOMPARE(virhe, lisatyt ? QString()
                                : QStringLiteral("Tiedoston 2 tapahtumalle ei ole vapaita tunnuksia: päiväkirjan suurin "
                                                 "tunnus on jo 2147483646. Tapahtumia ei yhdistetty."));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 1 + lisatyt);
        QCOMPARE(db.scalar(QStringLiteral("SELECT MAX(Tunnus) FROM VN_PK")).toLongLong(), 2147483646LL + lisatyt);
    }

    // The master's price times the file's quantity beyond what a column
    // holds: the merge is refused naming the event, nothing is added.
    void yhteishintaEiMahdu_data()
    {
        QTest::addColumn<double>("hinta");
        QTest::addColumn<double>("maara");
        QTest::newRow("suurin hinta") << 99999999999999.0 << 20.0;
        QTest::newRow("pienin hinta") << 1e-29 << 1e-5;
    }

    void yhteishintaEiMahdu()
    {
        QFETCH(double, hinta);
        QFETCH(double, maara);
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("yem-isanta")), QStringLiteral("y"));
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("yem-vaaka")), QStringLiteral("y"));
        siirtoyritys::lisaaTapahtuma(vaaka, 1, QStringLiteral("{Y}"));
        const QString vienti = kansio(QStringLiteral("yem-vienti"));
        {
            Database db;
            db.open(vaaka);
            db.execute(QStringLiteral("UPDATE VN_PK SET Maara = ?"), {maara});
            paivakirjasiirto::vieVaasta(db, vienti, 3, m_aika);
        }
        Database db;
        db.open(isanta);
        db.execute(QStringLiteral("UPDATE VN_PK_Hinnasto SET Hinta = ?"), {hinta});
        try {
            paivakirjasiirto::yhdista(db, QDir(vienti).filePath(QStringLiteral("VN_PK_3.DB")), paivakirjasiirto::Hinnoittelu::Isanta,
                                      QStringLiteral("tuoja"), QDateTime(QDate(2017, 6, 20), QTime(8, 0)));
            QFAIL(qPrintable(db.scalar(QStringLiteral("SELECT Yhteensa FROM VN_PK")).toString()));
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Tapahtuman {Y} yhteishinta")), qPrintable(e.message()));
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 0);
    }

    void vaakakoneenHinnoittelu()
    {
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("vh-isanta")), QStringLiteral("y"));
        const QString tiedosto = vaakatiedosto(QStringLiteral("vh-vienti"), {QStringLiteral("{A}")});
        Database db;
        db.open(isanta);
        QCOMPARE(paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Vaaka, QStringLiteral("tuoja"),
                                           QDateTime(QDate(2017, 6, 20), QTime(8, 0)))
                     .lisatyt,
                 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Tunnus FROM VN_PK")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Ahinta FROM VN_PK")).toDouble(), 1.0);
        QCOMPARE(qRound(db.scalar(QStringLiteral("SELECT Yhteensa FROM VN_PK")).toDouble() * 100), 950);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Muuttaja FROM VN_PK")).toString(), QStringLiteral("vaaka"));
    }

    // The master's price list: the worker's and site's own price first, the
    // event type's default price last.
    void hinnoittelusaanto()
    {
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("hs-isanta")), QStringLiteral("y"));
        {
            Database db;
            db.open(isanta);
            db.execute(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Pvm, Tyokohde, TekijaNro, Hinta) VALUES "
                                      "(1, ?, 1, 1, 3.0), (1, ?, 1, 1, 3.5), (2, ?, 0, 0, 0)"),
                       {QDate(2017, 5, 1), QDate(2017, 7, 1), QDate(2017, 1, 1)});
            db.execute(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Oletushinta) VALUES (2, 'Herne', 1.25)"));
        }
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("hs-vaaka")), QStringLiteral("y"));
        for (int i = 1; i <= 3; ++i)
            siirtoyritys::lisaaTapahtuma(vaaka, i, QStringLiteral("{%1}").arg(i), 1.0, 0.0);
        {
            Database db;
            db.open(vaaka);
            db.execute(QStringLiteral("UPDATE VN_PK SET TLaji = 2 WHERE Tunnus = 2"));
            db.execute(QStringLiteral("UPDATE VN_PK SET TekijaNro = 2 WHERE Tunnus = 3"));
            paivakirjasiirto::vieVaasta(db, kansio(QStringLiteral("hs-vienti")), 3, m_aika);
        }
        Database db;
        db.open(isanta);
        paivakirjasiirto::yhdista(db, QDir(m_tmp.filePath(QStringLiteral("hs-vienti"))).filePath(QStringLiteral("VN_PK_3.DB")),
                                  paivakirjasiirto::Hinnoittelu::Isanta, QStringLiteral("t"), m_aika);
        // Worker 1 at site 1 has the price of May; type 2's zero price gives its default.
        QCOMPARE(db.scalar(QStringLiteral("SELECT Ahinta FROM VN_PK WHERE GUID = '{1}'")).toDouble(), 3.0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Ahinta FROM VN_PK WHERE GUID = '{2}'")).toDouble(), 1.25);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Ahinta FROM VN_PK WHERE GUID = '{3}'")).toDouble(), 2.0);
    }

    // The merge finds the master's GUIDs by their index; priced by the
    // master, each of an event's four look-ups of the price list finds its
    // price by the event type, site, worker and day together.
    void yhdistamisenSuunnitelma()
    {
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("ys-isanta")), QStringLiteral("y"));
        const QString tiedosto = vaakatiedosto(QStringLiteral("ys-vienti"), {QStringLiteral("{A}")});
        Database db;
        db.open(isanta);
        vaihtotiedosto::liita(db, QStringLiteral("siirto"), tiedosto);
        for (auto h : {paivakirjasiirto::Hinnoittelu::Isanta, paivakirjasiirto::Hinnoittelu::Vaaka}) {
            Statement s = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + paivakirjasiirto::yhdistamisLause(h));
            bool guid = false;
            int hinnat = 0;
            while (s.step()) {
                const QString rivi = s.text(3);
                QVERIFY2(!rivi.startsWith(QStringLiteral("SCAN m")) && !rivi.contains(QStringLiteral("SCAN main.VN_PK")),
                         qPrintable(rivi));
                guid = guid || rivi.contains(QStringLiteral("IGUID"));
                if (rivi.contains(QStringLiteral("VN_PK_Hinnasto"))) {
                    QVERIFY2(rivi.contains(QStringLiteral("(TLaji=? AND Tyokohde=? AND TekijaNro=? AND Pvm<?)")), qPrintable(rivi));
                    ++hinnat;
                }
            }
            QVERIFY(guid);
            QCOMPARE(hinnat, h == paivakirjasiirto::Hinnoittelu::Isanta ? 4 : 0);
        }
        vaihtotiedosto::irrota(db, QStringLiteral("siirto"));
    }

    // A scale computer takes the master data in place of its own; no identity
    // code arrives.
    // A merge that updates and deletes finds the master's events and their
    // records by their indexes: no statement reads a master table whole or
    // builds an index of its own on one for each merge.
    void muutostenSuunnitelma()
    {
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("ms-vaaka")), QStringLiteral("y"));
        for (int i = 1; i <= 3; ++i)
            siirtoyritys::lisaaTapahtuma(vaaka, i, QStringLiteral("{%1}").arg(i));
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("ms-isanta")), QStringLiteral("y"));
        const QString vienti = kansio(QStringLiteral("ms-vienti"));
        const QString tiedosto = QDir(vienti).filePath(QStringLiteral("VN_PK_3.DB"));
        Database vdb;
        vdb.open(vaaka);
        Database db;
        db.open(isanta);
        paivakirjasiirto::vieVaasta(vdb, vienti, 3, m_aika);
        paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Isanta, QStringLiteral("t"), m_aika);
        vdb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 20 WHERE Tunnus = 1"));
        QString talteen;
        tapahtumapoisto::poista(vdb, {}, QList<int> {2}, kansio(QStringLiteral("ms-kopiot")), m_aika, talteen);
        siirtoyritys::lisaaTapahtuma(vaaka, 4, QStringLiteral("{4}"));
        paivakirjasiirto::vieVaasta(vdb, vienti, 3, m_aika);
        static QStringList lauseet;
        lauseet.clear();
        sqlite3_trace_v2(
            db.handle(), SQLITE_TRACE_STMT,
            [](unsigned, void *, void *lause, void *) {
                const QString teksti = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt *>(lause)));
                if (!lauseet.contains(teksti))
                    lauseet << teksti;
                return 0;
            },
            nullptr);
        const paivakirjasiirto::Yhdistetty tulos =
            paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Isanta, QStringLiteral("t"), m_aika);
        sqlite3_trace_v2(db.handle(), 0, nullptr, nullptr);
        QCOMPARE(tulos.lisatyt + tulos.paivitetyt + tulos.poistetut, 3);
        vaihtotiedosto::liita(db, QStringLiteral("siirto"), tiedosto);
        static const QRegularExpression isannan(
            QStringLiteral("^(SCAN (m|s|x|nh|nt|main\\.\\S+|VN_\\S+)( |$)|SEARCH (m|s|x|nh|nt|main\\.\\S+|VN_\\S+) USING AUTOMATIC)"));
        int suunniteltu = 0;
        // The versions seen are found by the event's GUID and the version.
        int versiot = 0;
        for (const QString &lause : std::as_const(lauseet)) {
            if (!lause.contains(QStringLiteral("main.VN_PK")))
                continue;
            ++suunniteltu;
            Statement suunnitelma = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + lause);
            while (suunnitelma.step()) {
                QVERIFY2(!isannan.match(suunnitelma.text(3)).hasMatch(), qPrintable(lause + QStringLiteral("\n") + suunnitelma.text(3)));
                if (suunnitelma.text(3).contains(QStringLiteral("USING COVERING INDEX sqlite_autoindex_VN_PK_Versiot_1 (GUID=? AND Versio=?)")))
                    ++versiot;
            }
        }
        QVERIFY(suunniteltu >= 6);
        QVERIFY(versiot >= 3);
        vaihtotiedosto::irrota(db, QStringLiteral("siirto"));
    }

    void perustietojenKorvaus()
    {
        const QString vienti = isannanPerustiedot(QStringLiteral("pk"));
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("pk-vaaka")), QStringLiteral("y"));
        Database db;
        db.open(vaaka);
        db.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi) VALUES (55, '55')"));
        db.execute(QStringLiteral("UPDATE VN_PK_Hinnasto SET Hinta = 7"));
        db.execute(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = NULL"));
        paivakirjasiirto::korvaaPerustiedot(db, QDir(vienti).filePath(QStringLiteral("VN_PK_Perustiedot.DB")));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE Hetu IS NOT NULL OR LahiOs IS NOT NULL")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT PoimijaNro FROM VN_HENKILOT WHERE TekijaNro = 2")).toInt(), 12);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Hinta FROM VN_PK_Hinnasto")).toDouble(), 2.0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Nimi FROM VN_PK_Tyokohteet WHERE Tunnus = 1")).toString(), QStringLiteral("Pelto A"));
        // The tables keep their structure: the indexes are there.
        QVERIFY(Schema::indexExists(db, QStringLiteral("VN_HENKILOT"), QStringLiteral("TXTullut_Pvm")));
    }

    // The backups in the order they were made, 6:00 before 10:00 and
    // 10:00 before 23:59:59, the names kept as written; where the digits
    // read several ways the file's own time tells, written then or a moment
    // after.
    void varmuuskopioidenJarjestys()
    {
        const QString kopiot = kansio(QStringLiteral("vj"));
        const QDateTime aamu(QDate(2024, 3, 5), QTime(6, 0, 0));
        const QDateTime kymmenen(QDate(2024, 3, 5), QTime(10, 0, 0));
        const QDateTime ilta(QDate(2024, 3, 5), QTime(23, 59, 59));
        const QDateTime seuraava(QDate(2024, 3, 6), QTime(1, 2, 3));
        // "12345": 1:23:45, 12:3:45 or 12:34:5; the file was written at 12:34:05.
        const QDateTime kahdeltatoista(QDate(2024, 3, 5), QTime(12, 34, 5));
        // "12340": 1:23:40, 12:3:40 or 12:34:0; written a second after.
        const QDateTime kirjoitettu(QDate(2024, 3, 5), QTime(12, 34, 1));
        const QList<QPair<QDateTime, QString>> tehdyt = {
            {ilta, vaihtotiedosto::varmuuskopionNimi(ilta)},          {kymmenen, vaihtotiedosto::varmuuskopionNimi(kymmenen)},
            {seuraava, vaihtotiedosto::varmuuskopionNimi(seuraava)},  {aamu, vaihtotiedosto::varmuuskopionNimi(aamu)},
            {kahdeltatoista, QStringLiteral("backup_2024_3_5_12345_VN_PK.DB")},
            {kirjoitettu, QStringLiteral("backup_2024_3_5_12340_VN_PK.DB")}};
        for (const auto &[aika, nimi] : tehdyt) {
            QFile f(QDir(kopiot).filePath(nimi));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(aika, QFileDevice::FileModificationTime));
        }
        QCOMPARE(paivakirjasiirto::varmuuskopiot(kopiot),
                 (QStringList {QStringLiteral("backup_2024_3_5_600_VN_PK.DB"), QStringLiteral("backup_2024_3_5_1000_VN_PK.DB"),
                               QStringLiteral("backup_2024_3_5_12340_VN_PK.DB"), QStringLiteral("backup_2024_3_5_12345_VN_PK.DB"),
                               QStringLiteral("backup_2024_3_5_235959_VN_PK.DB"),
                               QStringLiteral("backup_2024_3_6_123_VN_PK.DB")}));
        QCOMPARE(vaihtotiedosto::varmuuskopionAika(QStringLiteral("backup_2024_3_5_12345_VN_PK.DB"), kahdeltatoista),
                 kahdeltatoista);
        QCOMPARE(vaihtotiedosto::varmuuskopionAika(QStringLiteral("backup_2024_3_5_12340_VN_PK.DB"), kirjoitettu),
                 QDateTime(QDate(2024, 3, 5), QTime(12, 34, 0)));
        // Without the file's time the earliest reading.
        QCOMPARE(vaihtotiedosto::varmuuskopionAika(QStringLiteral("backup_2024_3_5_12345_VN_PKA.DB"), QDateTime()),
                 QDateTime(QDate(2024, 3, 5), QTime(1, 23, 45)));
        QVERIFY(!vaihtotiedosto::varmuuskopionAika(QStringLiteral("backup_2024_2_30_600_VN_PK.DB"), QDateTime()).isValid());
    }

    // A backup puts its events in place of the diary's; the diary's events
    // are saved first, and a damaged backup changes nothing.
    void palautus()
    {
        const QString yritys = siirtoyritys::teeIsanta(kansio(QStringLiteral("pa")), QStringLiteral("y"));
        siirtoyritys::lisaaTapahtuma(yritys, 1, QStringLiteral("{A}"));
        const QString kopiot = kansio(QStringLiteral("pa-kopiot"));
        const QString kopio = QDir(kopiot).filePath(QStringLiteral("backup_2024_3_5_973_VN_PK.DB"));
        Database db;
        db.open(yritys);
        vaihtotiedosto::kirjoita(db, paivakirjasiirto::vaakatiedot(), kopio);
        for (const char *muu : {"BACKUP_2024_3_6_1_VN_PK.db", "muu_backup.DB", "backup.txt"})
            QVERIFY(QFile::copy(kopio, QDir(kopiot).filePath(QLatin1String(muu))));
        // By the time each was made; a name of another form last.
        QCOMPARE(paivakirjasiirto::varmuuskopiot(kopiot),
                 (QStringList {QStringLiteral("backup_2024_3_5_973_VN_PK.DB"), QStringLiteral("BACKUP_2024_3_6_1_VN_PK.db")}));
        QCOMPARE(paivakirjasiirto::tapahtumia(kopio), 1);
        siirtoyritys::lisaaTapahtuma(yritys, 2, QStringLiteral("{B}"));
        const paivakirjasiirto::Palautus palautus = paivakirjasiirto::palauta(db, kopio, kopiot, m_aika);
        const QString talteen = palautus.talteen;
        QCOMPARE(QFileInfo(talteen).fileName(), QStringLiteral("backup_2017_6_15_12305_VN_PK.DB"));
        QCOMPARE(palautus.palautetut, 1);
        QCOMPARE(palautus.korvatut, 2);
        QCOMPARE(paivakirjasiirto::tapahtumia(talteen), 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT GROUP_CONCAT(GUID) FROM VN_PK")).toString(), QStringLiteral("{A}"));
        QVERIFY(Schema::indexExists(db, QStringLiteral("VN_PK"), QStringLiteral("IGUID")));
        // A damaged backup is refused before anything is saved or replaced.
        const QString rikki = QDir(kopiot).filePath(QStringLiteral("backup_rikki.DB"));
        QFile f(rikki);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, 'x'));
        f.close();
        const int ennen = int(QDir(kopiot).entryList(QDir::Files).size());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, paivakirjasiirto::palauta(db, rikki, kopiot, m_aika));
        QCOMPARE(int(QDir(kopiot).entryList(QDir::Files).size()), ennen);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 1);
    }

    // The logs and the exchange's work file are made readable by their
    // owner only from the first moment, never opened to others and narrowed
    // after (a kill between would leave them open for good).
    void omistajalleAlusta_data()
    {
        QTest::addColumn<QString>("nimi");
        QTest::newRow("siirto.txt") << siirtoloki::SiirtoTiedosto;
        QTest::newRow("tuonti.txt") << siirtoloki::TuontiTiedosto;
        QTest::newRow("siirtotiedosto") << QStringLiteral("VN_PK_3.DB");
    }

    void omistajalleAlusta()
    {
        QFETCH(QString, nimi);
        const QString k = kansio(QStringLiteral("omistaja"));
        const QString polku = QDir(k).filePath(nimi);
        kavennetut = 0;
        if (nimi.endsWith(QLatin1String(".txt"))) {
            siirtoloki::lisaa(polku, {siirtoloki::rivi(false, QStringLiteral("3"), siirtoloki::VientiVexarioniin,
                                                       QStringLiteral("VN_PK_3.DB"), m_aika, true)});
        } else {
            const QString yritys = siirtoyritys::teeIsanta(kansio(QStringLiteral("omistaja-y")), QStringLiteral("y"));
            Database db;
            db.open(yritys);
            paivakirjasiirto::vieVaasta(db, k, 3, m_aika);
        }
        QCOMPARE(kavennetut, 0);
        QCOMPARE(QFile::permissions(polku) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }

    // An export killed while writing leaves its work file: no later export
    // touches it, and the program's next start removes it, but never a work
    // file it did not make.
    void keskenJaaneetSiivotaan()
    {
        const QString yritys = siirtoyritys::teeIsanta(kansio(QStringLiteral("tt")), QStringLiteral("y"));
        for (int i = 1; i <= 200; ++i)
            siirtoyritys::lisaaTapahtuma(yritys, i, QStringLiteral("{T%1}").arg(i));
        const QString vienti = kansio(QStringLiteral("tt-vienti"));
        const QString tyo = QDir(vienti).filePath(QStringLiteral("VN_PK_3.DB.uusi"));
        const auto vie = [&] {
            Database db;
            db.open(yritys);
            paivakirjasiirto::vieVaasta(db, vienti, 3, m_aika);
        };
        const long kutsut = crashtrial::runInChild(vie, 0).calls;
        QVERIFY(kutsut > 10);
        QVERIFY(crashtrial::runInChild(vie, kutsut / 2).killed);
        QVERIFY(QFile::exists(tyo));
        QCOMPARE(QFile::permissions(tyo) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        try {
            vie();
            QFAIL("vienti kirjoitti keskeneräisen työtiedoston yli");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("on jo olemassa")), qPrintable(e.message()));
        }
        // Another writer's work file beside it stays.
        const QString vieras = QDir(vienti).filePath(QStringLiteral("VN_PK_4.DB.uusi"));
        {
            QFile f(vieras);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("toisen");
        }
        QCOMPARE(tyotiedostot::siivoa(), 1);
        QVERIFY(!QFile::exists(tyo));
        QVERIFY(QFile::exists(vieras));
        QVERIFY(QDir(tyotiedostot::kansio()).isEmpty());
        vie();
        QVERIFY(!QFile::exists(tyo));
        // Killed again, and its work file replaced by someone else's of the same name: that one stays.
        QVERIFY(crashtrial::runInChild(vie, kutsut / 2).killed);
        {
            QFile f(tyo + QStringLiteral(".toinen"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("toisen");
        }
        QVERIFY(QFile::remove(tyo));
        QVERIFY(QFile::rename(tyo + QStringLiteral(".toinen"), tyo));
        QCOMPARE(tyotiedostot::siivoa(), 0);
        QVERIFY(QFile::exists(tyo));
    }

    // An export killed at any write leaves, once the next start has swept,
    // the whole file or nothing: no work file and none of the journals
    // SQLite kept beside it.
    void keskenJaanytVientiSiivotaanKokonaan()
    {
        const QString yritys = siirtoyritys::teeIsanta(kansio(QStringLiteral("ks")), QStringLiteral("y"));
        for (int i = 1; i <= 200; ++i)
            siirtoyritys::lisaaTapahtuma(yritys, i, QStringLiteral("{T%1}").arg(i));
        const QString vienti = kansio(QStringLiteral("ks-vienti"));
        const auto vie = [&] {
            Database db;
            db.open(yritys);
            paivakirjasiirto::vieVaasta(db, vienti, 3, m_aika);
        };
        const crashtrial::ChildRun kokonainen = crashtrial::runInChild(vie, 0);
        QVERIFY(kokonainen.finished);
        const auto viennin = [&] { return QDir(vienti).entryList({QStringLiteral("VN_PK_3.DB*")}, QDir::Files | QDir::Hidden); };
        const QStringList valmis = viennin();
        QCOMPARE(valmis, QStringList {QStringLiteral("VN_PK_3.DB")});
        for (const long kohta : crashtrial::killPoints(kokonainen.calls, 200)) {
            QDir(vienti).removeRecursively();
            QDir().mkpath(vienti);
            QVERIFY(crashtrial::runInChild(vie, kohta).killed);
            tyotiedostot::siivoa();
            const QStringList jaljella = viennin();
            QVERIFY2(jaljella.isEmpty() || jaljella == valmis, qPrintable(QString("kohta %1: %2").arg(kohta).arg(jaljella.join(", "))));
        }
    }

    // A scale computer's export killed at any write: the diary as it was
    // (its old events without an identity still without one), and the file
    // absent or whole with the events and the deletions.
    void vaakaVientiKaatuessa()
    {
        const QString yritys = siirtoyritys::teeIsanta(kansio(QStringLiteral("tk")), QStringLiteral("y"));
        for (int i = 1; i <= 30; ++i)
            siirtoyritys::lisaaTapahtuma(yritys, i, i % 3 ? QString() : QStringLiteral("{%1}").arg(i));
        {
            Database db;
            db.open(yritys);
            QString talteen;
            tapahtumapoisto::poista(db, {}, QList<int> {3, 6}, kansio(QStringLiteral("tk-kopiot")), m_aika, talteen);
        }
        const QString vienti = m_tmp.filePath(QStringLiteral("tk-vienti"));
        const QString tiedosto = QDir(vienti).filePath(QStringLiteral("VN_PK_3.DB"));
        const QString kanta = QDir(yritys).filePath(Database::FileName);
        const QStringList taulut = {QStringLiteral("VN_PK"), QStringLiteral("VN_PK_Siirtotila")};
        const crashtrial::Trial koe {
            [&] {
                QDir(vienti).removeRecursively();
                QDir().mkpath(vienti);
            },
            [&] {
                Database db;
                db.open(yritys);
                paivakirjasiirto::vieVaasta(db, vienti, 3, m_aika);
            },
            [&] { return crashtrial::dump(kanta, taulut) + crashtrial::dump(tiedosto, taulut); },
        };
        QCOMPARE(crashtrial::run(koe, 40), QString());
        koe.operation();
        QCOMPARE(arvo(yritys, QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE GUID IS NULL")).toInt(), 20);
        Database luku;
        vaihtotiedosto::avaa(tiedosto, luku);
        QCOMPARE(luku.scalar(QStringLiteral("SELECT COUNT(*) || '/' || COUNT(GUID) FROM VN_PK")).toString(), QStringLiteral("28/8"));
        QCOMPARE(luku.scalar(QStringLiteral("SELECT group_concat(GUID || '@' || Poistoaika) FROM VN_PK_Siirtotila")).toString(),
                 QStringLiteral("{3}@2017-06-15 12:30:05.000,{6}@2017-06-15 12:30:05.000"));
    }

    // Killed at any write, a restore leaves the diary as it was or as the backup.
    void palautusKaatuessa()
    {
        const QString yritys = siirtoyritys::teeIsanta(kansio(QStringLiteral("kp")), QStringLiteral("y"));
        siirtoyritys::lisaaTapahtuma(yritys, 1, QStringLiteral("{A}"));
        const QString kopiot = m_tmp.filePath(QStringLiteral("kp-kopiot"));
        const QString kopio = m_tmp.filePath(QStringLiteral("kp-backup.DB"));
        {
            Database db;
            db.open(yritys);
            vaihtotiedosto::kirjoita(db, paivakirjasiirto::vaakatiedot(), kopio);
        }
        siirtoyritys::lisaaTapahtuma(yritys, 2, QStringLiteral("{B}"));
        siirtoyritys::lisaaTapahtuma(yritys, 3, QStringLiteral("{C}"));
        const QString kanta = QDir(yritys).filePath(Database::FileName);
        const QString malli = kanta + QStringLiteral(".malli");
        QVERIFY(QFile::copy(kanta, malli));
        const crashtrial::Trial koe {
            [&] {
                for (const char *p : {"", "-wal", "-shm", "-journal"})
                    QFile::remove(kanta + QLatin1String(p));
                QFile::copy(malli, kanta);
                QDir(kopiot).removeRecursively();
                QDir().mkpath(kopiot);
            },
            [&] {
                Database db;
                db.open(yritys);
                paivakirjasiirto::palauta(db, kopio, kopiot, m_aika);
            },
            [&] { return crashtrial::dump(kanta, {QStringLiteral("VN_PK")}); },
        };
        QCOMPARE(crashtrial::run(koe, 40), QString());
    }

    // Killed at any write, an export leaves the old file or the new one whole.
    void vientiKaatuessa()
    {
        const QString yritys = siirtoyritys::teeIsanta(kansio(QStringLiteral("kv")), QStringLiteral("y"));
        const QString vienti = m_tmp.filePath(QStringLiteral("kv-vienti"));
        const QString tiedosto = QDir(vienti).filePath(QStringLiteral("VN_PK_Perustiedot.DB"));
        const crashtrial::Trial koe {
            [&] {
                QDir(vienti).removeRecursively();
                QDir().mkpath(vienti);
                Database db;
                db.open(yritys);
                db.execute(QStringLiteral("UPDATE VN_PK_Hinnasto SET Hinta = 2"));
                paivakirjasiirto::vieIsannasta(db, vienti, QStringLiteral("0"), m_aika);
                db.execute(QStringLiteral("UPDATE VN_PK_Hinnasto SET Hinta = 4"));
            },
            [&] {
                Database db;
                db.open(yritys);
                paivakirjasiirto::vieIsannasta(db, vienti, QStringLiteral("0"), m_aika);
            },
            [&] { return crashtrial::dump(tiedosto, {QStringLiteral("VN_PK_Hinnasto"), QStringLiteral("VN_HENKILOT")}); },
        };
        QCOMPARE(crashtrial::run(koe, 40), QString());
    }

    // Killed at any write, a merge adds all the file's new events or none.
    void yhdistaminenKaatuessa()
    {
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("ky")), QStringLiteral("y"));
        siirtoyritys::lisaaTapahtuma(isanta, 1, QStringLiteral("{A}"));
        const QString kanta = QDir(isanta).filePath(Database::FileName);
        const QString malli = kanta + QStringLiteral(".malli");
        QVERIFY(QFile::copy(kanta, malli));
        const QString tiedosto = vaakatiedosto(QStringLiteral("ky-vienti"),
                                               {QStringLiteral("{A}"), QStringLiteral("{B}"), QStringLiteral("{C}")});
        const crashtrial::Trial koe {
            [&] {
                for (const char *p : {"", "-wal", "-shm", "-journal"})
                    QFile::remove(kanta + QLatin1String(p));
                QFile::copy(malli, kanta);
            },
            [&] {
                Database db;
                db.open(isanta);
                paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Isanta, QStringLiteral("t"), m_aika);
            },
            [&] { return crashtrial::dump(kanta, {QStringLiteral("VN_PK"), QStringLiteral("VN_PK_Versiot")}); },
        };
        QCOMPARE(crashtrial::run(koe, 40), QString());
    }

    // Killed at any write, a merge that adds, updates and deletes does all
    // of it or nothing, its record of the imports with it (a deletion of an
    // event it never held among them).
    void muutostenTuontiKaatuessa()
    {
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("km-vaaka")), QStringLiteral("y"));
        for (int i = 1; i <= 4; ++i)
            siirtoyritys::lisaaTapahtuma(vaaka, i, QStringLiteral("{%1}").arg(i));
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("km-isanta")), QStringLiteral("y"));
        const QString tiedosto = QDir(kansio(QStringLiteral("km-vienti"))).filePath(QStringLiteral("VN_PK_3.DB"));
        Database vdb;
        vdb.open(vaaka);
        paivakirjasiirto::vieVaasta(vdb, QFileInfo(tiedosto).path(), 3, m_aika);
        {
            Database db;
            db.open(isanta);
            QCOMPARE(paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Vaaka, QStringLiteral("t"), m_aika).lisatyt, 4);
        }
        vdb.execute(QStringLiteral("UPDATE VN_PK SET Maara = 20 WHERE GUID = '{1}'"));
        siirtoyritys::lisaaTapahtuma(vaaka, 6, QStringLiteral("{6}"));
        QString talteen;
        tapahtumapoisto::poista(vdb, {}, QList<int> {2, 6}, kansio(QStringLiteral("km-kopiot")), m_aika, talteen);
        siirtoyritys::lisaaTapahtuma(vaaka, 5, QStringLiteral("{5}"));
        paivakirjasiirto::vieVaasta(vdb, QFileInfo(tiedosto).path(), 3, m_aika);
        const QString kanta = QDir(isanta).filePath(Database::FileName);
        const QString malli = kanta + QStringLiteral(".malli");
        QVERIFY(QFile::copy(kanta, malli));
        const crashtrial::Trial koe {
            [&] {
                for (const char *p : {"", "-wal", "-shm", "-journal"})
                    QFile::remove(kanta + QLatin1String(p));
                QFile::copy(malli, kanta);
            },
            [&] {
                Database db;
                db.open(isanta);
                paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Vaaka, QStringLiteral("t"), m_aika);
            },
            [&] {
                return crashtrial::dump(kanta, {QStringLiteral("VN_PK"), QStringLiteral("VN_PK_Siirtotila"), QStringLiteral("VN_PK_Versiot")});
            },
        };
        QCOMPARE(crashtrial::run(koe, 40), QString());
        koe.operation();
        QCOMPARE(arvo(isanta, QStringLiteral("SELECT group_concat(GUID || '=' || Maara, ' ') FROM (SELECT * FROM VN_PK ORDER BY GUID)"))
                     .toString(),
                 QStringLiteral("{1}=20.0 {3}=10.0 {4}=10.0 {5}=10.0"));
        QCOMPARE(arvo(isanta, QStringLiteral("SELECT COUNT(*) FROM VN_PK_Versiot WHERE GUID = '{6}' AND Versio = 'poistettu'")).toInt(), 1);
    }

    // Killed at any write, a scale computer has its old master data or the new.
    void korvausKaatuessa()
    {
        const QString vienti = isannanPerustiedot(QStringLiteral("kk"));
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("kk-vaaka")), QStringLiteral("y"));
        {
            Database db;
            db.open(vaaka);
            db.execute(QStringLiteral("UPDATE VN_PK_Hinnasto SET Hinta = 7"));
            db.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi) VALUES (55, '55')"));
        }
        const QString kanta = QDir(vaaka).filePath(Database::FileName);
        const QString malli = kanta + QStringLiteral(".malli");
        QVERIFY(QFile::copy(kanta, malli));
        const crashtrial::Trial koe {
            [&] {
                for (const char *p : {"", "-wal", "-shm", "-journal"})
                    QFile::remove(kanta + QLatin1String(p));
                QFile::copy(malli, kanta);
            },
            [&] {
                Database db;
                db.open(vaaka);
                paivakirjasiirto::korvaaPerustiedot(db, QDir(vienti).filePath(QStringLiteral("VN_PK_Perustiedot.DB")));
            },
            [&] { return crashtrial::dump(kanta, siirtoyritys::Taulut); },
        };
        QCOMPARE(crashtrial::run(koe, 40), QString());
    }
};

QTEST_GUILESS_MAIN(TestPaivakirjaSiirto)
#include "tst_paivakirjasiirto.moc"
