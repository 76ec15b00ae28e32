// The pension files killed at evenly spaced write calls: each is found whole
// as before or whole as after, never half written.

#include "elakeyritys.h"

#include "crashtrial/crashtrial.h"
#include "filings/pension/alkamisilmoitus.h"
#include "filings/pension/leltaeltilitys.h"
#include "platform/db/memdataset.h"
#include "platform/db/query.h"
#include "printing/tyelilmoitus.h"

#include <QtTest>

// Checks that each of three pension files can be killed mid-save and still be read back whole.
// Each test builds its records in its own way: the TyEL notice comes from the Q_TyEL query, the
// start notice from a list of employees, and the LEL/TaEL statement from an in-memory dataset.
// Each then hands the records, their KiinteatKentat and a file name to kokeile. kokeile places an
// earlier file first, runs the save under crashtrial::run, then saves once uninterrupted and
// compares what is read back. The one ElakeYritys in m_y is rebuilt by init and dropped by
// cleanup, so no test sees another's data.
class TestKaatumiskoeElake : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function: one employee, then 40 salary rows, and avaa is called only
    // after all rows are in place.
    void init()
    {
        m_y = std::make_unique<ElakeYritys>();
        m_y->lisaa({1, QStringLiteral("Aalto"), QStringLiteral("Aino"), QStringLiteral("131052-308T"),
                    QStringLiteral("N"), QStringLiteral("1"), 1, QDate(2010, 3, 1), QDate(), QDate()});
        // The month cycles with i % 12: i = 0 gives January, i = 11 December and i = 12 January
        // again. Amounts run from 1000 to 1039.
        for (int i = 0; i < 40; ++i)
            m_y->palkka(i + 1, 1, QDate(2024, 1 + i % 12, 28), 2, 1000.0 + i);
        m_y->avaa();
    }
    // Resetting here means the next init starts from a fresh ElakeYritys rather than one holding
    // the last test's rows.
    void cleanup() { m_y.reset(); }

    void tyelNotice()
    {
        TTyelIlmoitus ilmoitus(true, QDate(2024, 1, 1), QStringLiteral("12-3456789"));
        // The query is looked up through DModVN by name and filled with a whole 2024 range
        // (AlkuPvm to LoppuPvm), hp "1" and nolla 0 before it is opened.
        Query &q = *DModVN->kysely(QStringLiteral("Q_TyEL"));
        q.setParam(QStringLiteral("AlkuPvm"), QDate(2024, 1, 1));
        q.setParam(QStringLiteral("LoppuPvm"), QDate(2025, 1, 1));
        q.setParam(QStringLiteral("hp"), QStringLiteral("1"));
        q.setParam(QStringLiteral("nolla"), 0);
        q.open();
        // The same open query is added 200 times, giving a file of many records to interrupt.
        for (int i = 0; i < 200; ++i)
            ilmoitus.LisaaTyontekija(q);
        q.close();
        // The file name is built from a text holding a double blank; the notice's own TiedostoNimi
        // turns it into the name used.
        kokeile(ilmoitus.Tietueet(), ilmoitus.Kentat(), ilmoitus.TiedostoNimi(QStringLiteral("Vakituiset  12-3456789")));
    }

    void startNotice()
    {
        QList<TTyelTiedot> tyontekijat;
        // 200 identical employees give the start notice enough records to kill at many points.
        for (int i = 0; i < 200; ++i)
            tyontekijat << TTyelTiedot {QStringLiteral("Aalto,Aino"), QStringLiteral("1"), QDate(2010, 4, 1),
                                        QStringLiteral("131052-308T"), QStringLiteral("N")};
        KiinteatKentat kentat;
        TElakePoisjatetyt poisjatetyt;
        const QStringList tietueet =
            AlkamisilmoituksenTietueet(tyontekijat, QStringLiteral("12-3456789"), kentat, poisjatetyt);
        // Nothing may be left out, so tietueet holds a record set for all 200 employees.
        QVERIFY(poisjatetyt.isEmpty());
        kokeile(tietueet, kentat, AlkamisilmoituksenNimi(QStringLiteral("Vakituiset  12-3456789")));
    }

    void lelTaelFile()
    {
        MemDataset rivit;
        // Three text fields of width 60 and two numeric fields, opened before any record is
        // appended.
        for (const char *k : {"Nimi", "Hetu", "Sukupuoli"})
            rivit.addField(QLatin1String(k), FieldType::Alpha, 60);
        rivit.addField(QStringLiteral("Palkka"), FieldType::Number);
        rivit.addField(QStringLiteral("Vakuutus"), FieldType::Number);
        rivit.open();
        for (int i = 0; i < 200; ++i)
            rivit.appendRecord({{QStringLiteral("Nimi"), QStringLiteral("Lahti Leo")},
                                {QStringLiteral("Hetu"), QStringLiteral("131052-308T")},
                                {QStringLiteral("Sukupuoli"), QStringLiteral("M")},
                                {QStringLiteral("Palkka"), 100.0 + i},
                                {QStringLiteral("Vakuutus"), 10.0}});
        TLELTaELTilitys t;
        t.Vuosi = 2016;
        t.Kuukausi = 1;
        t.YTunnus = QStringLiteral("1234567-1");
        t.YritysNimi = QStringLiteral("Testitila Oy");
        t.LahetysPvm = QDate(2016, 2, 4);
        t.DataSet = &rivit;
        // The statement must build before Rivit, Kentat and TiedostoNimi are tried.
        QVERIFY(t.MuodostaTilitys());
        kokeile(t.Rivit(), t.Kentat(), t.TiedostoNimi());
    }

private:
    // The file of an earlier run replaced by the records, tried at kill points.
    void kokeile(const QStringList &tietueet, const KiinteatKentat &kentat, const QString &nimi)
    {
        // The path comes from ElakeYritys, so the file lies wherever that object keeps its files.
        const QString tiedosto = m_y->tiedosto(nimi);
        // The first lambda lays down a known earlier file, the second saves the records and turns
        // a refused save into an exception carrying Tallenna's message, and the third reports the
        // file's state through crashtrial::fileState.
        const crashtrial::Trial koe {[tiedosto] {
                                         QFile::remove(tiedosto);
                                         QFile vanha(tiedosto);
                                         vanha.open(QIODevice::WriteOnly);
                                         vanha.write("edellinen ilmoitus\r\n");
                                     },
                                     [tiedosto, tietueet, kentat] {
                                         QString virhe;
                                         if (!kentat.Tallenna(tietueet, tiedosto, &virhe))
                                             throw std::runtime_error(virhe.toStdString());
                                     },
                                     [tiedosto] { return crashtrial::fileState(tiedosto); }};
        // An empty string from the 40-point run is the pass. Any other text is shown by QCOMPARE
        // as the failure.
        QCOMPARE(crashtrial::run(koe, 40), QString());
        // After the killed runs, one full arrange and save must leave exactly the records, read
        // back through ElakeYritys::tietueet.
        koe.arrange();
        koe.operation();
        QCOMPARE(ElakeYritys::tietueet(tiedosto), tietueet);
    }

    std::unique_ptr<ElakeYritys> m_y;
};

QTEST_MAIN(TestKaatumiskoeElake)
#include "tst_kaatumiskoe_elake.moc"
