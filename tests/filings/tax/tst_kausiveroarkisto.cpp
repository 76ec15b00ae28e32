/*
 * Checks the archive of period tax returns kept in VN_Aineisto: saving and reading back, refusing
 * a repeated text, matching by period type, ordering, type names, and surviving a kill mid-save.
 * initTestCase builds the template data folders once. init copies a fresh company database for
 * each test and fixes the clock at 15.6.2017 12:00, so the saved time is predictable; cleanup
 * closes the database and resets the clock.
 */
#include "filings/tax/kausiveroarkisto.h"
#include "data/schema/testbasedata.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"

#include "crashtrial/crashtrial.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstKausiveroarkisto : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tallennusJaLuku();
    void samaTekstiKerran();
    void kausiTyypinMukaan_data();
    void kausiTyypinMukaan();
    void uusinEnsin();
    void tyypinNimet();
    void tallennusKestaaKaatumisen();

private:
    QString tiedosto() const { return m_dir.filePath(QStringLiteral("yritys/") + Database::FileName); }

    // `m_pohja` holds the template, built once; `m_dir` holds the working copy that init replaces
    // before every test.
    QTemporaryDir m_pohja;
    QTemporaryDir m_dir;
    Database m_db;
};

void TstKausiveroarkisto::initTestCase()
{
    schema::testdata::buildDataFolders(QDir(m_pohja.path()));
}

void TstKausiveroarkisto::init()
{
    QDir().mkpath(m_dir.filePath(QStringLiteral("yritys")));
    // QFile::copy will not overwrite, so the previous test's database is removed first.
    QFile::remove(tiedosto());
    QVERIFY(QFile::copy(m_pohja.filePath(QStringLiteral("yritys/") + Database::FileName), tiedosto()));
    m_db.open(m_dir.filePath(QStringLiteral("yritys")));
    Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(12, 0)));
}

void TstKausiveroarkisto::cleanup()
{
    m_db.close();
    Clock::reset();
}

void TstKausiveroarkisto::tallennusJaLuku()
{
    QVERIFY(!OnArkistoituKausi(m_db, false, 2017, 6));
    // The `false` argument selects a monthly period, which is saved as type 1 (see the check on
    // `tyyppi` below).
    QVERIFY(TallennaArkistoon(m_db, false, 2017, 6, QStringLiteral("000:VSRTASKV\r\n601:1,00\r\n"), "ville"));
    QVERIFY(OnArkistoituKausi(m_db, false, 2017, 6));
    const QList<ArkistoRivi> rivit = ArkistoidutIlmoitukset(m_db, 2017);
    QCOMPARE(rivit.size(), 1);
    QCOMPARE(rivit[0].tyyppi, 1);
    QCOMPARE(rivit[0].vuosi, 2017);
    QCOMPARE(rivit[0].kk, 6);
    // `luotu` is the time set in init.
    QCOMPARE(rivit[0].luotu, QDateTime(QDate(2017, 6, 15), QTime(12, 0)));
    QCOMPARE(rivit[0].muokkaaja, QStringLiteral("ville"));
    QCOMPARE(rivit[0].aineisto, QStringLiteral("000:VSRTASKV\r\n601:1,00\r\n"));
    QVERIFY(ArkistoidutIlmoitukset(m_db, 2016).isEmpty());
}

void TstKausiveroarkisto::samaTekstiKerran()
{
    QVERIFY(TallennaArkistoon(m_db, false, 2017, 6, QStringLiteral("010:1234567-1\r\n050:K\r\n"), "a"));
    // A text that differs only in letter case counts as the same return and is refused.
    QVERIFY(!TallennaArkistoon(m_db, false, 2017, 6, QStringLiteral("010:1234567-1\r\n050:k\r\n"), "a"));
    // One extra line makes a different text, so it is saved as a new row.
    QVERIFY(TallennaArkistoon(m_db, false, 2017, 6, QStringLiteral("010:1234567-1\r\n050:K\r\n999:2\r\n"), "a"));
    // The same text of another period is that period's own return.
    QVERIFY(TallennaArkistoon(m_db, false, 2017, 7, QStringLiteral("010:1234567-1\r\n050:K\r\n"), "a"));
    QCOMPARE(ArkistoidutIlmoitukset(m_db, 2017).size(), 3);
}

void TstKausiveroarkisto::kausiTyypinMukaan_data()
{
    // A monthly lookup matches types 1 and 3, and a quarterly lookup matches types 2 and 4. For
    // example, type 2 saved for month 2 is not found by a monthly lookup.
    QTest::addColumn<int>("tallennettu");
    QTest::addColumn<bool>("neljannes");
    QTest::addColumn<bool>("loytyy");
    QTest::newRow("kuukausi kuukaudelle") << 1 << false << true;
    QTest::newRow("neljännes kuukaudelle") << 2 << false << false;
    QTest::newRow("kuukauden korjaus") << 3 << false << true;
    QTest::newRow("neljänneksen korjaus kuukaudelle") << 4 << false << false;
    QTest::newRow("neljännes neljännekselle") << 2 << true << true;
    QTest::newRow("kuukausi neljännekselle") << 1 << true << false;
    QTest::newRow("neljänneksen korjaus") << 4 << true << true;
}

void TstKausiveroarkisto::kausiTyypinMukaan()
{
    QFETCH(int, tallennettu);
    QFETCH(bool, neljannes);
    QFETCH(bool, loytyy);
    // The row is inserted directly, so only the lookup's own matching decides the result.
    m_db.execute(QStringLiteral("INSERT INTO VN_Aineisto (tyyppi, vuosi, kk, aineisto) VALUES (?, 2017, 2, ?)"),
                 {tallennettu, QByteArray("000:VSRTASKV")});
    QCOMPARE(OnArkistoituKausi(m_db, neljannes, 2017, 2), loytyy);
    // A row of another year or another period never matches.
    QVERIFY(!OnArkistoituKausi(m_db, neljannes, 2016, 2));
    QVERIFY(!OnArkistoituKausi(m_db, neljannes, 2017, 3));
}

void TstKausiveroarkisto::uusinEnsin()
{
    TallennaArkistoon(m_db, false, 2017, 5, QStringLiteral("a"), "x");
    // Rows come back newest first by time made, not by period or order of saving. "b" was made
    // 16.6 and "a" 15.6 (init's clock), and "c" 14.6.
    Clock::setFixed(QDateTime(QDate(2017, 6, 16), QTime(8, 0)));
    TallennaArkistoon(m_db, true, 2017, 2, QStringLiteral("b"), "x");
    Clock::setFixed(QDateTime(QDate(2017, 6, 14), QTime(8, 0)));
    TallennaArkistoon(m_db, false, 2017, 4, QStringLiteral("c"), "x");
    QStringList tekstit;
    for (const ArkistoRivi &r : ArkistoidutIlmoitukset(m_db, 2017))
        tekstit << r.aineisto;
    QCOMPARE(tekstit, (QStringList{"b", "a", "c"}));
}

void TstKausiveroarkisto::tyypinNimet()
{
    QCOMPARE(ArkistoTyypinNimi(1), QStringLiteral("Kuukausi-ilmoitus"));
    QCOMPARE(ArkistoTyypinNimi(2), QStringLiteral("Neljännesvuosi -ilmoitus"));
    QCOMPARE(ArkistoTyypinNimi(3), QStringLiteral("Korjausilmoitus kuukausi"));
    QCOMPARE(ArkistoTyypinNimi(4), QStringLiteral("Korjausilmoitus neljännesvuosi"));
    // A type outside 1 to 4 has an empty name.
    QCOMPARE(ArkistoTyypinNimi(5), QString());
}

void TstKausiveroarkisto::tallennusKestaaKaatumisen()
{
    // The trial works on its own copy in the "kaatuminen" folder, so the test's open connection is
    // closed first.
    m_db.close();
    const QString kopio = m_dir.filePath(QStringLiteral("kaatuminen/") + Database::FileName);
    crashtrial::Trial koe;
    koe.arrange = [&] {
        QDir().mkpath(m_dir.filePath(QStringLiteral("kaatuminen")));
        // Removing every file in the folder also clears WAL and SHM files left by a killed run, so
        // each start uses the plain copy.
        for (const QString &vanha : QDir(m_dir.filePath(QStringLiteral("kaatuminen"))).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(QStringLiteral("kaatuminen/") + vanha));
        QFile::copy(tiedosto(), kopio);
    };
    koe.operation = [&] {
        // The fixed time is set inside the operation, so every run saves the same time.
        Clock::FixedScope aika(QDateTime(QDate(2017, 6, 15), QTime(12, 0)));
        Database db;
        db.openFile(kopio);
        TallennaArkistoon(db, false, 2017, 6, QStringLiteral("000:VSRTASKV\r\n999:1\r\n"), "ville");
    };
    koe.state = [&] { return crashtrial::dump(kopio, {QStringLiteral("VN_Aineisto")}); };
    QCOMPARE(crashtrial::run(koe), QString());
}

// The archive needs no windows, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TstKausiveroarkisto)
#include "tst_kausiveroarkisto.moc"
