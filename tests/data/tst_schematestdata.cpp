/*
 * Checks the test base data and settings databases that testdata::buildBaseData and
 * testdata::buildSettings produce. initTestCase builds each once, in its own temporary folder, and
 * every test slot shares them. Most slots query the base data through the scalar helper, while
 * settingsHoldBankPrograms reads the settings database directly. One slot opens a throwaway
 * company database, attaches the base data under its database name and copies a model's pay types
 * across. QtTest runs slots in declaration order, so buildingTwiceIsRefused, the last one, retries
 * the build only after every other check has read the data.
 */
#include "data/schema/tablecatalogue.h"
#include "data/schema/testbasedata.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace schema;

// The test base data that later tests build their companies on.
class TstSchemaTestData : public QObject
{
    Q_OBJECT

    QTemporaryDir m_baseDir;
    QTemporaryDir m_settingsDir;
    std::unique_ptr<Database> m_base;
    std::unique_ptr<Database> m_settings;

    // Runs a single-value query against the base data, optionally with bound values; it is usable
    // only after initTestCase has opened m_base.
    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        return m_base->scalar(sql, values);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_baseDir.isValid() && m_settingsDir.isValid());
        m_base = std::make_unique<Database>(BaseDataDatabase);
        m_base->open(m_baseDir.path());
        // Both builds run once for the whole test run, and every slot below reads these same rows.
        testdata::buildBaseData(*m_base);
        m_settings = std::make_unique<Database>(SettingsDatabase);
        m_settings->open(m_settingsDir.path());
        testdata::buildSettings(*m_settings);
    }

    void cleanupTestCase()
    {
        // Closes both databases while their temporary folders still exist; the QTemporaryDir
        // members are removed only when the test object is destroyed.
        m_base.reset();
        m_settings.reset();
    }

    void everyTableHasRows_data()
    {
        QTest::addColumn<QString>("table");
        // Adds one row per catalogue table, named after the table, so a failing row names the
        // empty table directly.
        for (const TableDef &t : baseDataTables())
            QTest::newRow(qPrintable(t.name)) << t.name;
    }

    void everyTableHasRows()
    {
        QFETCH(QString, table);
        // The table name is quoted as an identifier and not bound, because SQL placeholders cannot
        // stand for table names.
        QVERIFY(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdentifier(table))).toInt() > 0);
    }

    void settingsHoldBankPrograms()
    {
        // The settings must hold exactly two bank program rows, not merely some.
        QCOMPARE(m_settings->scalar("SELECT count(*) FROM OR_Pohj").toInt(), 2);
    }

    void paymentKindsCarryTheirFlags_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("sourceTaxed");
        QTest::addColumn<int>("socialSecurity");
        // Each row holds a kind number and the two 0/1 flags it must carry; for example, kind 1320
        // must read 1 for Lahdeverollinen and 0 for Sotumaksullinen.
        QTest::newRow("main job") << 1100 << 0 << 1;
        QTest::newRow("secondary job") << 1200 << 0 << 1;
        QTest::newRow("source tax with health insurance") << 1310 << 1 << 1;
        QTest::newRow("source tax without social security") << 1320 << 1 << 0;
    }

    void paymentKindsCarryTheirFlags()
    {
        QFETCH(int, kind);
        QFETCH(int, sourceTaxed);
        QFETCH(int, socialSecurity);
        QCOMPARE(scalar("SELECT Lahdeverollinen FROM VN_Suorituslajit WHERE Tunnus = ?", {kind}).toInt(), sourceTaxed);
        QCOMPARE(scalar("SELECT Sotumaksullinen FROM VN_Suorituslajit WHERE Tunnus = ?", {kind}).toInt(), socialSecurity);
    }

    void chartsHoldThePayTypesTheCalculationNeeds_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("payType");
        QTest::addColumn<int>("annualCode");
        for (const int model : {testdata::FarmModel, testdata::GeneralModel}) {
            // The model number prefixes every row name, so the same pay type checked for both
            // models still gets a unique row name.
            const QByteArray m = QByteArray::number(model) + " ";
            QTest::newRow(m + "hourly wage") << model << 1111 << 1400;
            QTest::newRow(m + "withholding") << model << 8110 << 1500;
            QTest::newRow(m + "source tax") << model << 8120 << 1500;
            QTest::newRow(m + "health insurance") << model << 8130 << 2401;
            // All five pension pay types expect annual code 0.
            for (const int pension : {8210, 8220, 8230, 8240, 8250})
                QTest::newRow(m + "pension " + QByteArray::number(pension)) << model << pension << 0;
            QTest::newRow(m + "unemployment") << model << 8300 << 0;
            QTest::newRow(m + "benefit in kind") << model << 2110 << 4200;
            QTest::newRow(m + "daily allowance") << model << 5100 << 5100;
        }
    }

    void chartsHoldThePayTypesTheCalculationNeeds()
    {
        QFETCH(int, model);
        QFETCH(int, payType);
        QFETCH(int, annualCode);
        const QVariant code = scalar("SELECT PLVuosiIlmKoodi FROM VN_PalkkalajiKartat WHERE MalliNro = ? AND PLNro = ?",
                                     {model, payType});
        // Checked apart from the value because toInt on a null turns a missing chart row into 0,
        // which would pass the pension rows that expect 0.
        QVERIFY(!code.isNull());
        QCOMPARE(code.toInt(), annualCode);
    }

    void chartModelsAreComplete()
    {
        // A model needs at least ten pay types not to count as missing.
        for (const int model : {testdata::FarmModel, testdata::GeneralModel})
            QVERIFY(scalar("SELECT count(*) FROM VN_PalkkalajiKartat WHERE MalliNro = ?", {model}).toInt() >= 10);
        // No chart row may belong to any model other than the two tested ones.
        QCOMPARE(scalar("SELECT count(*) FROM VN_PalkkalajiKartat WHERE MalliNro NOT IN (?, ?)",
                        {testdata::FarmModel, testdata::GeneralModel}).toInt(), 0);
    }

    void calculationDataForTwoYears()
    {
        QCOMPARE(scalar("SELECT count(*) FROM VN_LASKENTATIEDOT").toInt(), 2);
        for (const int year : {testdata::FirstYear, testdata::SecondYear})
            QVERIFY(scalar("SELECT TantajaSotuPros FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = ?", {year}).toDouble() > 0);
    }

    void chartOfAccountsHasTwoVersions()
    {
        // The farm model's highest version must equal ChartVersion, and rows of OldChartVersion
        // must still exist in the table for any model.
        QCOMPARE(scalar("SELECT max(Versio) FROM PTILIK WHERE MalliNro = ?", {testdata::FarmModel}).toInt(),
                 testdata::ChartVersion);
        QVERIFY(scalar("SELECT count(*) FROM PTILIK WHERE Versio = ?", {testdata::OldChartVersion}).toInt() > 0);
    }

    void companyCopiesPayTypesFromTheAttachedBaseData()
    {
        QTemporaryDir companyDir;
        Database company(CompanyDatabase);
        company.open(companyDir.path());
        const TableDef *payTypes = companyTable("VN_PALKKALAJIT");
        Schema::createTable(company, *payTypes);
        // The base data is attached under the name BaseDataDatabase, which the INSERT below uses
        // as the schema prefix of the chart table.
        company.attach(BaseDataDatabase, m_baseDir.path());

        QStringList columns;
        // The loop starts at 1 and leaves the first field out of the copied list; PLPalkkaVuosi is
        // named separately and filled from the first placeholder. The same quoted list appears on
        // both sides of the INSERT, so each copied column must exist under that name in
        // VN_PALKKALAJIT and in the chart.
        for (int i = 1; i < payTypes->fields.size(); ++i)
            columns += quoteIdentifier(payTypes->fields.at(i).name);
        const int copied = company.execute(
            QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, %1) SELECT ?, %1 FROM %2.VN_PalkkalajiKartat "
                           "WHERE MalliNro = ?")
                .arg(columns.join(", "), quoteIdentifier(BaseDataDatabase)),
            {testdata::SecondYear, testdata::FarmModel});
        // execute returns the number of inserted rows, which must equal the size of the farm
        // model's chart.
        QCOMPARE(copied, scalar("SELECT count(*) FROM VN_PalkkalajiKartat WHERE MalliNro = ?", {testdata::FarmModel}).toInt());
        QCOMPARE(company.scalar("SELECT PLNimi FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = ? AND PLNro = 8110",
                                {testdata::SecondYear}).toString(),
                 QString("Ennakonpidätys"));
        // The base data is detached while the company database is still open.
        company.detach(BaseDataDatabase);
    }

    void buildingTwiceIsRefused()
    {
        // The second build must throw and leave the data unchanged: there are still the four
        // payment kinds checked above.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, testdata::buildBaseData(*m_base));
        QCOMPARE(scalar("SELECT count(*) FROM VN_Suorituslajit").toInt(), 4);
    }
};

QTEST_GUILESS_MAIN(TstSchemaTestData)
#include "tst_schematestdata.moc"
