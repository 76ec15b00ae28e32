#include "korjauskannat.h"

#include "data/basedata/basedatabuilder.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "framework/files/kqfileutils.h"
#include "platform/db/database.h"
#include "repair/korjausistunto.h"
#include "repair/tarkistus.h"
#include "repair/tiedostontarkistus.h"
#include "repair/uudelleenrakennus.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

// A pay-row table rebuilt after each kind of damage to its file: every row
// of the pages left whole comes over unchanged, no altered row comes in,
// and the outcome tells the truth about what was left out.
class TstSivuvauriot : public QObject {
    Q_OBJECT

    QTemporaryDir m_juuri;
    int m_n = 0;

    // The rows by their values: the copy numbers its rows afresh.
    static QHash<qint64, QString> arvoittain(const QStringList &rivit)
    {
        QHash<qint64, QString> tulos;
        for (const QString &rivi : rivit)
            tulos.insert(rivi.section(u'|', 0, 0).toLongLong(), rivi.section(u'|', 1));
        return tulos;
    }

private slots:
    void vauriot_data()
    {
        QTest::addColumn<QString>("laji");
        QTest::addColumn<int>("kohde");
        QTest::addColumn<quint32>("siemen");
        const QStringList lajit {"lehti",         "sisasivu",       "indeksi",         "paallys",   "satunnaiset 1", "satunnaiset 8",
                                 "satunnaiset 64", "satunnaiset 512", "satunnaiset 2000", "kaksi",     "katkaisu"};
        for (const QString &laji : lajit)
            for (const int kohde : {0, 17, -1})
                for (const quint32 siemen : {1u, 2u, 3u})
                    QTest::addRow("%s, sivu %d, siemen %u", qPrintable(laji), kohde, siemen) << laji << kohde << siemen;
    }

    void vauriot()
    {
        QFETCH(QString, laji);
        QFETCH(int, kohde);
        QFETCH(quint32, siemen);
        const QString kansio = m_juuri.filePath(QString::number(++m_n));
        korjauskannat::palkkarivit(kansio);
        const QHash<qint64, QString> ennen = arvoittain(korjauskannat::rivitTekstina(kansio, "VN_PalkkaRivit"));
        QCOMPARE(ennen.size(), 2880);
        const QList<qint64> vaurioituneet = korjauskannat::vahingoita(kansio, laji, kohde, siemen);
        // As a run takes it: the backup (which sets the header's page count
        // from the file's size), then the rebuild.
        TBDEUtil util;
        QString virhe;
        QVERIFY2(util.varmuuskopioi(kansio + "/tietokanta.sqlite", virhe), qPrintable(virhe));

        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/VN_PalkkaRivit");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        const QStringList jalkeen = korjauskannat::rivitTekstina(kansio, "VN_PalkkaRivit");
        QSet<QString> alkuperaiset;
        for (const QString &arvot : ennen)
            alkuperaiset.insert(arvot);
        QSet<QString> tulleet;
        QSet<QString> avaimet;
        for (const QString &arvot : ennen)
            avaimet.insert(arvot.section(u'|', 0, 2));
        for (const QString &rivi : jalkeen) {
            const QString arvot = rivi.section(u'|', 1);
            tulleet.insert(arvot);
            if (alkuperaiset.contains(arvot))
                continue;
            // A few bytes changed inside a value can leave it a plausible
            // value of its column (a letter for a letter, the last bits of
            // an amount): without a checksum in the file nothing tells it
            // from the original. Only such a row may differ, in place of its
            // original, with every value within its column's bounds.
            QVERIFY2(laji.startsWith("satunnaiset"), qPrintable("muuttunut rivi: " + arvot));
            QVERIFY2(avaimet.contains(arvot.section(u'|', 0, 2)), qPrintable("muuttunut rivi: " + arvot));
            for (const int kentta : {4, 6, 7, 8}) {
                const double maara = qAbs(arvot.section(u'|', kentta, kentta).toDouble());
                QVERIFY2(maara == 0 || (maara >= 1e-30 && maara <= 1e12), qPrintable("muuttunut rivi: " + arvot));
            }
        }
        QCOMPARE(tulleet.size(), jalkeen.size());
        for (auto rivi = ennen.cbegin(); rivi != ennen.cend(); ++rivi) {
            if (!vaurioituneet.contains(rivi.key()))
                QVERIFY2(tulleet.contains(rivi.value()), qPrintable(QString("rivi %1 puuttuu").arg(rivi.key())));
        }
        QCOMPARE(r.kopioidut, int(jalkeen.size()));
        QCOMPARE(r.avainrikkeet, 0);
        // Left out: exactly the rows the table no longer has (a cut file may
        // take the index that counts them with it).
        if (laji == "katkaisu" && r.ohitetutRivit < 0)
            QVERIFY(!r.kaikkiTallessa());
        else
            QCOMPARE(r.ohitetutRivit, qint64(ennen.size() - jalkeen.size()));
        // A range told covers no row that came over.
        for (const OhitettuAlue &alue : r.alueet) {
            for (auto rivi = ennen.cbegin(); rivi != ennen.cend(); ++rivi)
                QVERIFY(vaurioituneet.contains(rivi.key()) || rivi.key() < alue.alku || rivi.key() > alue.loppu);
        }
        const TiedostonTarkistus tiedosto = siivoaTiedosto(kansio + "/tietokanta.sqlite");
        QVERIFY2(tiedosto.ehja(), qPrintable(tiedosto.kuvaus()));
        QCOMPARE(tarkistaTaulu(kansio + "/VN_PalkkaRivit").virhetaso, virhetaso::Ehja);
    }

    // The shipped base data and settings are sound: every row of every
    // table passes the checks of its columns and comes over as it was.
    void toimitetutTiedotKelpaavat_data()
    {
        QTest::addColumn<QString>("aineisto");
        QTest::newRow("perustiedot") << "perustiedot";
        QTest::newRow("asetukset") << "asetukset";
        QTest::newRow("uusi yritys") << "yritys";
    }
    void toimitetutTiedotKelpaavat()
    {
        QFETCH(QString, aineisto);
        const QString kansio = m_juuri.filePath(QString::number(++m_n));
        const QString resurssit = QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath("resources");
        if (aineisto == "asetukset") {
            basedata::buildSettings(resurssit, kansio);
        } else if (aineisto == "perustiedot") {
            basedata::buildBaseData(resurssit, kansio);
        } else {
            const QString perus = m_juuri.filePath(QString::number(++m_n));
            QDir().mkpath(perus);
            {
                Database db;
                db.openFile(perus + "/tietokanta.sqlite");
                schema::testdata::buildBaseData(db);
            }
            QDir().mkpath(kansio);
            PerusteHakemisto = perus + "/";
            QVERIFY(PerustaYrityksenAineisto(kansio, schema::testdata::SecondYear, schema::testdata::FarmModel));
        }
        QStringList taulut;
        {
            Database db;
            db.openFile(kansio + "/tietokanta.sqlite");
            db.execute("PRAGMA journal_mode = DELETE");
        }
        for (const QString &rivi : korjauskannat::rivitTekstina(kansio, "sqlite_master"))
            if (rivi.section(u'|', 1, 1) == "table")
                taulut << rivi.section(u'|', 2, 2);
        QVERIFY(!taulut.isEmpty());
        for (const QString &taulu : std::as_const(taulut)) {
            const QStringList ennen = korjauskannat::rivitTekstina(kansio, taulu);
            const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/" + taulu);
            QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(taulu + ": " + r.virhe));
            QVERIFY2(r.epailyttavat == 0 && r.avainrikkeet == 0 && r.alueet.isEmpty(), qPrintable(taulu));
            QCOMPARE(r.kopioidut, int(ennen.size()));
            QStringList jalkeen = korjauskannat::rivitTekstina(kansio, taulu);
            QStringList odotetut = ennen;
            for (QString &rivi : jalkeen)
                rivi = rivi.section(u'|', 1);
            for (QString &rivi : odotetut)
                rivi = rivi.section(u'|', 1);
            jalkeen.sort();
            odotetut.sort();
            QCOMPARE(jalkeen, odotetut);
        }
    }

    // An interior page and a leaf below it damaged: the leaf's rows are
    // missing and no damaged page tells of them, so the rebuild keeps what it
    // found but does not claim success.
    void puuttuvatRivitEivatOnnistu_data()
    {
        QTest::addColumn<quint32>("siemen");
        QTest::newRow("1") << 1u;
        QTest::newRow("2") << 2u;
    }
    void puuttuvatRivitEivatOnnistu()
    {
        QFETCH(quint32, siemen);
        const QString kansio = m_juuri.filePath(QString::number(++m_n));
        korjauskannat::palkkarivit(kansio);
        const QList<qint64> lehdella = korjauskannat::vahingoita(kansio, "lehti", 5, siemen);
        korjauskannat::vahingoita(kansio, "sisasivu", 0, siemen);
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/VN_PalkkaRivit");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QVERIFY(!r.kaikkiTallessa());
        QCOMPARE(r.ohitetutRivit, lehdella.size());
        QCOMPARE(r.kopioidut, 2880 - int(lehdella.size()));
        QVERIFY(!r.alueet.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstSivuvauriot)
#include "tst_sivuvauriot.moc"
