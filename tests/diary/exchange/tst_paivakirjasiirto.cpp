#include "crashtrial/crashtrial.h"
#include "data/dmodvn.h"
#include "diary/exchange/paivakirjasiirto.h"
#include "diary/exchange/siirtoloki.h"
#include "diary/scale/vaihtotiedosto.h"
#include "framework/files/tyotiedostot.h"
#include "kyselysuunnitelma.h"
#include "platform/clock/clock.h"
#include "platform/db/dberror.h"
#include "siirtoyritys.h"

#include <QtTest>

#include <dlfcn.h>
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
            paivakirjasiirto::tarkasta(tiedosto, paivakirjasiirto::vaakatiedot(), QStringLiteral("renki"), 3);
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
            paivakirjasiirto::tarkasta(tiedosto, paivakirjasiirto::vaakatiedot(), QStringLiteral("renki"), 3);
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

    // A scale computer's events stored without an identity (before every
    // path gave one) get theirs at the export and keep them: a later export
    // carries the same, and the master takes each event once.
    void vientiAntaaTunnisteen()
    {
        const QString vaaka = siirtoyritys::teeIsanta(kansio(QStringLiteral("vat-vaaka")), QStringLiteral("y"));
        siirtoyritys::lisaaTapahtuma(vaaka, 1, QString());
        siirtoyritys::lisaaTapahtuma(vaaka, 2, QStringLiteral("{B}"));
        siirtoyritys::lisaaTapahtuma(vaaka, 3, QString());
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
        const QString tunnisteet = QStringLiteral("SELECT group_concat(GUID, ' ') FROM (SELECT GUID FROM VN_PK ORDER BY Tunnus)");
        QCOMPARE(vieJaYhdista("vat-1").lisatyt, 3);
        const QString annetut = vdb.scalar(tunnisteet).toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\} \\{B\\} "
                                                   "\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"))
                     .match(annetut)
                     .hasMatch(),
                 qPrintable(annetut));
        QCOMPARE(idb.scalar(tunnisteet).toString(), annetut);
        // Exported again: the same identities, nothing new on the master.
        const paivakirjasiirto::Yhdistetty toinen = vieJaYhdista("vat-2");
        QCOMPARE(vdb.scalar(tunnisteet).toString(), annetut);
        QCOMPARE(toinen.lisatyt, 0);
        QCOMPARE(toinen.joTuodut, 3);
        QCOMPARE(idb.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 3);
    }

    // A file an older version wrote carries events without a GUID: they
    // cannot be told from those merged before, so they are left out and
    // counted; the others come.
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
        const QString isanta = siirtoyritys::teeIsanta(kansio(QStringLiteral("vv-isanta")), QStringLiteral("y"));
        Database db;
        db.open(isanta);
        const paivakirjasiirto::Yhdistetty tulos =
            paivakirjasiirto::yhdista(db, tiedosto, paivakirjasiirto::Hinnoittelu::Vaaka, QStringLiteral("t"), m_aika);
        QCOMPARE(tulos.lisatyt, 1);
        QCOMPARE(tulos.ohitetut(),
                 QStringLiteral("Tuomatta jätettiin 2 tapahtumaa:\n2 oli ilman tunnistetta (GUID), koska vaakakoneen "
                                "ohjelma on vanhempi versio: päivitä vaakakoneen ohjelma ja vie tiedot sieltä uudelleen, "
                                "niin ne tuodaan."));
        QCOMPARE(db.scalar(QStringLiteral("SELECT GUID FROM VN_PK")).toString(), QStringLiteral("{B}"));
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

    // The merge finds the master's GUIDs by their index.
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
            while (s.step()) {
                const QString rivi = s.text(3);
                QVERIFY2(!rivi.startsWith(QStringLiteral("SCAN m")) && !rivi.contains(QStringLiteral("SCAN main.VN_PK")),
                         qPrintable(rivi));
                guid = guid || rivi.contains(QStringLiteral("IGUID"));
            }
            QVERIFY(guid);
        }
        vaihtotiedosto::irrota(db, QStringLiteral("siirto"));
    }

    // A scale computer takes the master data in place of its own; no identity
    // code arrives.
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
        QCOMPARE(paivakirjasiirto::varmuuskopiot(kopiot),
                 (QStringList {QStringLiteral("BACKUP_2024_3_6_1_VN_PK.db"), QStringLiteral("backup_2024_3_5_973_VN_PK.DB")}));
        QCOMPARE(paivakirjasiirto::tapahtumia(kopio), 1);
        siirtoyritys::lisaaTapahtuma(yritys, 2, QStringLiteral("{B}"));
        const QString talteen = paivakirjasiirto::palauta(db, kopio, kopiot, m_aika);
        QCOMPARE(QFileInfo(talteen).fileName(), QStringLiteral("backup_2017_6_15_12305_VN_PK.DB"));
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

    // A scale computer's events stored without an identity, its export
    // killed at any write: the diary holds an identity for every event or
    // for none, an identity once given is kept, and the file of the export
    // run again carries the diary's own, so the master takes each event once.
    void tunnisteetVientiKaatuessa()
    {
        const QString yritys = siirtoyritys::teeIsanta(kansio(QStringLiteral("tk")), QStringLiteral("y"));
        for (int i = 1; i <= 30; ++i)
            siirtoyritys::lisaaTapahtuma(yritys, i, QString());
        const QString kanta = QDir(yritys).filePath(Database::FileName);
        const QString malli = kanta + QStringLiteral(".malli");
        QVERIFY(QFile::copy(kanta, malli));
        const QString vienti = kansio(QStringLiteral("tk-vienti"));
        const QString tiedosto = QDir(vienti).filePath(QStringLiteral("VN_PK_3.DB"));
        const auto alusta = [&] {
            for (const char *p : {"", "-wal", "-shm", "-journal"})
                QFile::remove(kanta + QLatin1String(p));
            QFile::copy(malli, kanta);
            QDir(vienti).removeRecursively();
            QDir().mkpath(vienti);
        };
        const auto vie = [&] {
            Database db;
            db.open(yritys);
            paivakirjasiirto::vieVaasta(db, vienti, 3, m_aika);
        };
        const QString tunnisteet = QStringLiteral("SELECT COUNT(DISTINCT GUID) || ' ' || COALESCE(group_concat(GUID, ' '), '') FROM "
                                                  "(SELECT GUID FROM %1VN_PK WHERE COALESCE(GUID, '') <> '' ORDER BY Tunnus)");
        const auto paivakirjan = [&] {
            Database db;
            db.open(yritys);
            return db.scalar(tunnisteet.arg(QString())).toString();
        };
        const auto tiedoston = [&] {
            Database db;
            db.openFile(QStringLiteral(":memory:"));
            vaihtotiedosto::liita(db, QStringLiteral("siirto"), tiedosto);
            const QString t = db.scalar(tunnisteet.arg(QStringLiteral("siirto."))).toString();
            vaihtotiedosto::irrota(db, QStringLiteral("siirto"));
            return t;
        };
        alusta();
        const crashtrial::ChildRun kokonainen = crashtrial::runInChild(vie, 0);
        QVERIFY(kokonainen.finished);
        QVERIFY2(paivakirjan().startsWith(QStringLiteral("30 {")), qPrintable(paivakirjan()));
        for (const long kohta : crashtrial::killPoints(kokonainen.calls, 40)) {
            alusta();
            QVERIFY(crashtrial::runInChild(vie, kohta).killed);
            tyotiedostot::siivoa();
            const QString kaatuessa = paivakirjan();
            QVERIFY2(kaatuessa == QStringLiteral("0 ") || kaatuessa.startsWith(QStringLiteral("30 {")),
                     qPrintable(QStringLiteral("kohta %1: %2").arg(kohta).arg(kaatuessa)));
            if (QFile::exists(tiedosto))
                QCOMPARE(tiedoston(), kaatuessa);
            vie();
            const QString lopuksi = paivakirjan();
            QVERIFY2(lopuksi.startsWith(QStringLiteral("30 {")), qPrintable(lopuksi));
            if (kaatuessa != QStringLiteral("0 "))
                QCOMPARE(lopuksi, kaatuessa);
            QCOMPARE(tiedoston(), lopuksi);
        }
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
            [&] { return crashtrial::dump(kanta, {QStringLiteral("VN_PK")}); },
        };
        QCOMPARE(crashtrial::run(koe, 40), QString());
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
