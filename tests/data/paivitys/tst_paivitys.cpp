/*
 * Tests the upgrade chain of a stored company database. It covers how version strings compare,
 * which chain row runs first for a stored version, and that walking the rows from the oldest
 * version ends at the current one. It also checks how an opening upgrades, refuses or stops. Each
 * test builds a VanhaYritys at a chosen stored version and calls paivita or one check directly. It
 * then reads back the stored versions, the captured message boxes, the log and the files left in
 * the company's directory. Some tests change the database between two paivita calls to show that a
 * stopped or interrupted upgrade goes on at the next opening.
 */
#include "data/paivitys/paivitysketju.h"
#include "framework/progress/prosinfo.h"
#include "vanhayritys.h"

#include <QTextEdit>
#include "testimain.h"

namespace {

// The step the walk runs first for a stored version; empty when none applies.
QString ensimmainenAskel(const QString &V)
{
    // Rows are scanned in chain order and the first whose ehto accepts V is reported, so row order
    // decides between rows that overlap.
    for (const Ketjurivi &r : PaivitysKetju()) {
        if (r.ehto(V))
            return QString::fromLatin1(r.nimi);
    }
    return {};
}

} // namespace

class TestPaivitys : public QObject {
    Q_OBJECT

private slots:
    void versiovertailu_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("pienempi");
        // The missing version compares as "0", which must sort below the oldest chain version for
        // the failure paths to see it as too old.
        QTest::newRow("puuttuva alin") << "0" << "2003.00" << true;
        // The part after the point orders like a decimal fraction or text, not as an integer: .41
        // sorts before .5, just as .13 sorts before .9 in the next row.
        QTest::newRow("2016.41 < 2016.5") << "2016.41" << "2016.5" << true;
        QTest::newRow("2009.13 < 2009.9") << "2009.13" << "2009.9" << true;
        // A version that is a prefix of a longer one sorts first, so appending ".0.0" makes it
        // greater rather than equal.
        QTest::newRow("alku lyhyempi") << "2016.41" << "2016.41.0.0" << true;
        QTest::newRow("sama") << "2016.41" << "2016.41" << false;
        QTest::newRow("suurempi") << "2016.41" << "2004.10" << false;
    }

    void versiovertailu()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, pienempi);
        QCOMPARE(VersioPienempi(a, b), pienempi);
    }

    void ketjunRivi_data()
    {
        QTest::addColumn<QString>("versio");
        QTest::addColumn<QString>("askel");
        QTest::newRow("2003.00") << "2003.00" << "Paivita_200300_200410";
        // 2002.99 is below every row, and 2005.15 and 2006.23 fall in gaps between rows, so an
        // upgrade from them has no step to start with.
        QTest::newRow("2002.99 ei mitään") << "2002.99" << "";
        QTest::newRow("2004.11") << "2004.11" << "Paivita_200410_200412";
        // A row can accept versions beyond the one in its name: 2004.20 lands on the row named
        // from 2004.13.
        QTest::newRow("2004.20") << "2004.20" << "Paivita_200413_200510";
        QTest::newRow("2005.15 ei mitään") << "2005.15" << "";
        QTest::newRow("2006.22 rivi 11") << "2006.22" << "Paivita_200621_200711";
        QTest::newRow("2006.23 ei mitään") << "2006.23" << "";
        QTest::newRow("2009.13 rivi 23") << "2009.13" << "Paivita_200913_200921";
        QTest::newRow("2009.15 rivi 24") << "2009.15" << "Paivita_200921_200922";
        QTest::newRow("2008.15 rivi 16") << "2008.15" << "Paivita_200811_200821";
        QTest::newRow("2016.32") << "2016.32" << "Paivita_201632_201641";
        QTest::newRow("puuttuva") << "0" << "";
    }

    void ketjunRivi()
    {
        QFETCH(QString, versio);
        QFETCH(QString, askel);
        QCOMPARE(ensimmainenAskel(versio), askel);
    }

    void ketjuKulkeeLoppuun()
    {
        // Every step's version starts the next row: the walk from the oldest goes through.
        QString V = QStringLiteral("2004.10");
        QStringList ajetut;
        for (const Ketjurivi &r : PaivitysKetju()) {
            if (!r.ehto(V))
                continue;
            ajetut << QString::fromLatin1(r.nimi);
            // The next V is taken from the row's own name: its last six characters with a point
            // after the fourth, so Paivita_201632_201641 gives "2016.41". Later rows whose ehto
            // rejects the new V are skipped.
            V = QString::fromLatin1(r.nimi).right(6).insert(4, u'.');
        }
        QCOMPARE(V, QStringLiteral("2016.41"));
        // 56 is the number of rows run on the walk from 2004.10, so adding or removing a chain row
        // changes it.
        QCOMPARE(ajetut.size(), 56);
    }

    void ajanTasalla()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        // The data is current but VERSIO is stale, so paivita only rewrites VERSIO. It shows no
        // box and leaves no tietokanta_* file in the directory.
        y.asetaTiedot("VEXARO", "VERSIO", "2015.00");
        QVERIFY(y.paivita());
        QCOMPARE(y.tiedot("VEXARO", "VERSIO"), QStringLiteral("2016.41"));
        QVERIFY(y.laatikot.tiedot.isEmpty());
        QVERIFY(y.laatikot.virheet.isEmpty());
        QVERIFY(QDir(y.hakemisto()).entryList({"tietokanta_*"}).isEmpty());
    }

    void uudempiTorjutaan()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        // A DATA version newer than the program's is refused. The box and the log carry the same
        // text, the log without the line break. VERSIO stays as stored, and KantaEiAvattavissa
        // then reports the directory as not openable.
        y.asetaTiedot("VEXARO", "DATA", "2016.5");
        y.asetaTiedot("VEXARO", "VERSIO", "2016.5");
        QVERIFY(!y.paivita());
        QCOMPARE(y.laatikot.tiedot,
                 QStringList{"Avattava kanta on Vexarion 2016.5 -versiosta.\nKantaa ei voida avata tällä versiolla."});
        QCOMPARE(y.lokivirheet, QStringList{"Avattava kanta on Vexarion 2016.5 -versiosta.Kantaa ei voida avata tällä versiolla."});
        QCOMPARE(y.tiedot("VEXARO", "VERSIO"), QStringLiteral("2016.5"));
        QVERIFY(KantaEiAvattavissa(y.hakemisto(), OhjelmanDataVersio()));
    }

    void puuttuvaVersio()
    {
        // An empty stored version fails with one error box that reports the version as 0 followed
        // by CRLF, and the company is marked not openable.
        VanhaYritys y{QString()};
        QVERIFY(!y.paivita());
        QCOMPARE(y.laatikot.virheet.size(), 1);
        QVERIFY(y.laatikot.virheet[0].startsWith("Tietokannan päivitysvirhe: "));
        QVERIFY(y.laatikot.virheet[0].contains("Tietokannan versio on:0\r\n"));
        QVERIFY(y.tiedot("VEXARO", "VERSIO").isEmpty());
        QVERIFY(KantaEiAvattavissa(y.hakemisto(), OhjelmanDataVersio()));
    }

    void valiinJaavaVersioEpaonnistuu()
    {
        // A version in a gap of the chain fails and keeps its data version, but unlike the two
        // cases above it is not marked as not openable.
        VanhaYritys y(QStringLiteral("2005.15"));
        QVERIFY(!y.paivita());
        QCOMPARE(y.data(), QStringLiteral("2005.15"));
        QVERIFY(y.laatikot.virheet[0].contains("Tietokannan versio on:2005.15"));
        QVERIFY(!KantaEiAvattavissa(y.hakemisto(), OhjelmanDataVersio()));
    }

    void vuodesta2004_11Loppuun()
    {
        VanhaYritys y(QStringLiteral("2004.11"));
        QVERIFY(y.paivita());
        QCOMPARE(y.data(), QStringLiteral("2016.41"));
        QCOMPARE(y.tiedot("VEXARO", "VERSIO"), QStringLiteral("2016.41"));
        QCOMPARE(y.laatikot.tiedot, QStringList{"Tietokanta on päivitetty 2004.11 - versiosta 2016.41 - versioon"});
        QVERIFY(y.laatikot.virheet.isEmpty());
        QCOMPARE(y.tiedot("VEXARO", "DBPAIVITYS"), QStringLiteral("15.06.2017 12:00:00"));
        // The copy before the first step holds the company as it was.
        const QString kopio = y.hakemisto() + PaivitysKopionNimi("2004.11", QDate(2017, 6, 15));
        QVERIFY(QFile::exists(kopio));
        // With the user bits masked off, the copy is readable and writable by its owner only, and
        // no .tmp file is left beside it.
        QCOMPARE(QFile::permissions(kopio) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!QFile::exists(kopio + ".tmp"));
        Database vanha;
        vanha.openFile(kopio);
        // The copy predates the steps: it lacks VN_SEPAMaksut, a table present after later steps,
        // yet it has VN_PALKAT.
        QVERIFY(!Schema::tableExists(vanha, "VN_SEPAMaksut"));
        QVERIFY(Schema::tableExists(vanha, "VN_PALKAT"));
    }

    // A step that fails keeps the version of the one before; once the cause
    // is gone the next opening goes on from there.
    void epaonnistunutAskelJatkuuSeuraavalla()
    {
        VanhaYritys y(QStringLiteral("2014.15"));
        // The view on ToiNimi makes the widening of that column fail, as the log line shows. The
        // upgrade stops there: data stays at 2014.15, the column keeps width 35 and the error
        // names the copy made for 2014.15.
        y.sql("CREATE VIEW Esto AS SELECT ToiNimi FROM VN_SEPAMaksut");
        QVERIFY(!y.paivita());
        QCOMPARE(y.data(), QStringLiteral("2014.15"));
        QCOMPARE(y.rakenne("VN_SEPAMaksut").fields[y.rakenne("VN_SEPAMaksut").fieldIndex("ToiNimi")].size, 35);
        QVERIFY(y.laatikot.virheet.last().startsWith("Tietokannan päivitysvirhe: "));
        QVERIFY(y.laatikot.virheet.last().contains(PaivitysKopionNimi("2014.15", QDate(2017, 6, 15))));
        QVERIFY(y.loki().contains("VN_SEPAMAKSUT , ToiNimi kasvatus ei onnistunut."));
        // With the view dropped and the boxes cleared, the next paivita runs from 2014.15 to the
        // end and reports that whole range in a single box.
        y.sql("DROP VIEW Esto");
        y.laatikot.tyhjenna();
        QVERIFY(y.paivita());
        QCOMPARE(y.data(), QStringLiteral("2016.41"));
        QCOMPARE(y.laatikot.tiedot, QStringList{"Tietokanta on päivitetty 2014.15 - versiosta 2016.41 - versioon"});
    }

    // Killed after a step's commit but before TIEDOT.DAT was written: the
    // database's mark of the step counts.
    void tietokannanMerkkiVoittaa()
    {
        VanhaYritys y(QStringLiteral("2016.13"));
        // TIEDOT says 2016.13 but user_version is set to 201630, and the report starts from
        // 2016.30, so the database's value is taken over the file's.
        y.sql("PRAGMA user_version = 201630");
        QVERIFY(y.paivita());
        QCOMPARE(y.laatikot.tiedot, QStringList{"Tietokanta on päivitetty 2016.30 - versiosta 2016.41 - versioon"});
    }

    void edistysIkkuna_data()
    {
        QTest::addColumn<QString>("versio");
        QTest::addColumn<bool>("nakyy");
        QTest::newRow("2003.00") << "2003.00" << true;
        QTest::newRow("2004.11") << "2004.11" << false;
    }

    void edistysIkkuna()
    {
        QFETCH(QString, versio);
        QFETCH(bool, nakyy);
        VanhaYritys y(versio);
        TF_ProsInfo ikkuna;
        ProsInfoStart(&ikkuna, QStringLiteral("TIETOKANNAN PÄIVITYS KÄYNNISSÄ..."));
        // The window is hidden first so that isVisible afterwards shows whether paivita showed it:
        // only the run from 2003.00 does, yet both runs write their step lines to its text.
        ikkuna.hide();
        QVERIFY(y.paivita());
        QCOMPARE(ikkuna.isVisible(), nakyy);
        const QString rivit = ikkuna.RxRichEdit_show->toPlainText();
        QVERIFY(rivit.contains(nakyy ? "Aloitetaan: Paivita_200300_200410" : "Aloitetaan: Paivita_200410_200412"));
        QVERIFY(rivit.contains("Lisätään PTILIT BIC IBANTunniste..."));
    }

    void tiedotDatAvain()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        y.asetaTiedot("VEXARO TIEDOSTOT", "Hakemisto1", "A");
        y.asetaTiedot("VEXARO TIEDOSTOT", "Hakemisto2", "B");
        y.asetaTiedot("VEXARO TIEDOSTOT", "Hakemisto4", "Aineisto");
        // LisaaTiedotDatAvain is given no directory, so the company's directory must be set in
        // Paivitys::YritysHakemisto first.
        Paivitys::YritysHakemisto = y.hakemisto();
        // AINEISTO already stands under Hakemisto4 in another case, so nothing is added. The new
        // value UUSI then goes to the first free number, 3, past the used 1, 2 and 4.
        LisaaTiedotDatAvain("VEXARO TIEDOSTOT", "Hakemisto", "AINEISTO", true);
        QVERIFY(y.tiedot("VEXARO TIEDOSTOT", "Hakemisto3").isEmpty());
        LisaaTiedotDatAvain("VEXARO TIEDOSTOT", "Hakemisto", "UUSI", true);
        QCOMPARE(y.tiedot("VEXARO TIEDOSTOT", "Hakemisto3"), QStringLiteral("UUSI"));
        QVERIFY(y.loki().contains("Lisätty: [VEXARO TIEDOSTOT] / Hakemisto3=UUSI"));
    }

    void pankkitilienSarakkeetJokaAvauksella()
    {
        VanhaYritys y(QStringLiteral("2004.11"));
        QVERIFY(y.rakenne("PTILIT").fieldIndex("BICKoodi") < 0);
        // The check is called directly, as on an opening: an old company's PTILIT gains BICKoodi
        // and gets the shown widths, while a current company's table gives no PTILIT log line.
        y.kannassa(TarkistaPTilitKentat);
        const TableDef t = y.rakenne("PTILIT");
        QCOMPARE(t.fields[t.fieldIndex("IBANTunniste")].size, 11);
        QCOMPARE(t.fields[t.fieldIndex("TunnusSepa")].size, 35);
        QVERIFY(y.loki().contains("\"PTILIT\".\"BICKoodi\""));
        // A new company's columns stay as they are.
        VanhaYritys uusi(QStringLiteral("2016.41"));
        uusi.kannassa(TarkistaPTilitKentat);
        QVERIFY(!uusi.loki().contains("PTILIT"));
    }
};

VX_TEST_MAIN(TestPaivitys)
#include "tst_paivitys.moc"
