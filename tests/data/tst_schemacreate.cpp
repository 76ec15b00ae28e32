/*
 * Creates every catalogued table once for the whole run, in three fresh databases, one for each
 * catalogue group. Each table's structure is then read back from its database and compared with
 * the catalogue entry. It also checks that the company database holds only the catalogued tables
 * and that index lookup matches names exactly. Fields and indexes are turned into text before
 * comparing, so a failure shows the entries that differ.
 */
#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace schema;

// Every catalogue table is created on an empty database and its structure,
// read back from the file, must equal the catalogue.
class TstSchemaCreate : public QObject
{
    Q_OBJECT

    struct CreatedDatabase {
        // Declared before db, so the directory is destroyed after the database that lives in it.
        QTemporaryDir dir;
        std::unique_ptr<Database> db;
    };
    CreatedDatabase m_company;
    CreatedDatabase m_baseData;
    CreatedDatabase m_settings;

    static void createAll(CreatedDatabase &target, const QString &name, const QList<TableDef> &tables)
    {
        QVERIFY(target.dir.isValid());
        target.db = std::make_unique<Database>(name);
        target.db->open(target.dir.path());
        for (const TableDef &t : tables)
            Schema::createTable(*target.db, t);
    }

    // Any name other than the company or base-data database is treated as the settings database.
    Database &databaseFor(const QString &name)
    {
        if (name == CompanyDatabase)
            return *m_company.db;
        if (name == BaseDataDatabase)
            return *m_baseData.db;
        return *m_settings.db;
    }

    static const TableDef *catalogued(const QString &database, const QString &name)
    {
        if (database == CompanyDatabase)
            return companyTable(name);
        if (database == BaseDataDatabase)
            return baseDataTable(name);
        return settingsTable(name);
    }

    static QString describe(const FieldDef &f)
    {
        // The type is written as its integer value, and the size is written even when it is zero.
        return QStringLiteral("%1 %2(%3)").arg(f.name).arg(int(f.type)).arg(f.size);
    }

    static QString describe(const IndexDef &i)
    {
        // Flags are added only when set, e.g. "X on A,B descending unique".
        return QStringLiteral("%1 on %2%3%4%5")
            .arg(i.name, i.fields.join(','), i.descending ? " descending" : "",
                 i.caseInsensitive ? " case-insensitive" : "", i.unique ? " unique" : "");
    }

    template<typename T>
    static QStringList describeAll(const QList<T> &items)
    {
        QStringList out;
        for (const T &item : items)
            out += describe(item);
        return out;
    }

private slots:
    void initTestCase()
    {
        // Runs once before all slots; tables are created in catalogue order.
        createAll(m_company, CompanyDatabase, companyTables());
        createAll(m_baseData, BaseDataDatabase, baseDataTables());
        createAll(m_settings, SettingsDatabase, settingsTables());
    }

    void cleanupTestCase()
    {
        // Closes each database before its temporary directory is removed along with the object.
        m_company.db.reset();
        m_baseData.db.reset();
        m_settings.db.reset();
    }

    void everyTableReadsBackAsCatalogued_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("name");
        for (const TableDef &t : companyTables())
            QTest::newRow(qPrintable(t.name)) << CompanyDatabase << t.name;
        for (const TableDef &t : baseDataTables())
            QTest::newRow(qPrintable(BaseDataDatabase + "." + t.name)) << BaseDataDatabase << t.name;
        for (const TableDef &t : settingsTables())
            QTest::newRow(qPrintable(SettingsDatabase + "." + t.name)) << SettingsDatabase << t.name;
    }

    void everyTableReadsBackAsCatalogued()
    {
        QFETCH(QString, database);
        QFETCH(QString, name);
        // The table is dereferenced unchecked; each row comes from its group's own list, so the
        // lookup finds it.
        const TableDef &table = *catalogued(database, name);
        const TableDef read = Schema::readTable(databaseFor(database), name);
        QCOMPARE(read.name, table.name);
        QCOMPARE(describeAll(read.fields), describeAll(table.fields));
        QCOMPARE(read.primaryKeyFieldCount, table.primaryKeyFieldCount);
        QCOMPARE(describeAll(read.indexes), describeAll(table.indexes));
    }

    void onlyTheCataloguedTablesAreMade()
    {
        QStringList names = Schema::tableNames(*m_company.db);
        QStringList expected;
        for (const TableDef &t : companyTables())
            expected += t.name;
        // Both lists are sorted ignoring case, so only the set of names is compared and not the
        // order tableNames returns them in.
        names.sort(Qt::CaseInsensitive);
        expected.sort(Qt::CaseInsensitive);
        QCOMPARE(names, expected);
    }

    void indexesAreFoundByTheirExactLogicalName_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("index");
        QTest::addColumn<bool>("found");
        QTest::newRow("surname") << "VN_HENKILOT" << "TXSukunimi" << true;
        // The lower-case name is not found, so indexExists compares index names exactly, unlike
        // the case-insensitive table lookup.
        QTest::newRow("surname in lower case") << "VN_HENKILOT" << "txsukunimi" << false;
        QTest::newRow("same name, event types") << "VN_PK_TLajit" << "INimiDesc" << true;
        QTest::newRow("same name, work sites") << "VN_PK_Tyokohteet" << "INimiDesc" << true;
        QTest::newRow("due date, domestic") << "VN_LMPMaksut" << "Erapaiva" << true;
        QTest::newRow("due date, SEPA") << "VN_SEPAMaksut" << "Erapaiva" << true;
        // An index of the same name on other tables is not found here, so lookup is per table.
        QTest::newRow("other table's index") << "VN_PK_Yksikot" << "INimiDesc" << false;
    }

    void indexesAreFoundByTheirExactLogicalName()
    {
        QFETCH(QString, table);
        QFETCH(QString, index);
        QFETCH(bool, found);
        QCOMPARE(Schema::indexExists(*m_company.db, table, index), found);
    }
};

QTEST_GUILESS_MAIN(TstSchemaCreate)
#include "tst_schemacreate.moc"
