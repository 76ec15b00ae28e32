/*
 * Tests RegistryStorage against settings kept in a temporary folder. initTestCase points the XDG
 * config variables into that folder, and init wipes the user part and resets the maker names
 * before each test. Most tests write through RegistryStorage and then read the stored text back
 * through a separate Registry (rawValue). That checks both where a path lands, as key and value
 * name, and the raw text stored, not only a round trip. In a path, the part after the last
 * backslash names the value and the rest names the key.
 */
#include "framework/storage/kqdmstorages.h"
#include "framework/storage/registrystorage.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The raw text of a value in the current user's registry.
QString rawValue(const QString &key, const QString &name)
{
    // Returns distinct marker texts so that a missing key, a missing value and a stored empty
    // string can all be told apart in comparisons.
    Registry registry(Registry::Root::CurrentUser);
    if (!registry.openKeyReadOnly(key))
        return QStringLiteral("<no key>");
    return registry.readString(name, QStringLiteral("<no value>"));
}

} // namespace

class TestFormStorage : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // User and system settings both go under m_dir, and this is set before any test opens a
        // registry; writes never touch the real settings of the person running the tests.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("user")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_dir.filePath(QStringLiteral("system")).toLocal8Bit());
        // The application name is what %APPL_NAME% expands to, hence "Vexaro" in every expected
        // root.
        QCoreApplication::setApplicationName(QStringLiteral("Vexaro"));
    }

    void init()
    {
        // Removing the user folder keeps values written by one test from being read by the next.
        QDir(m_dir.filePath(QStringLiteral("user"))).removeRecursively();
        // With no organization name, %COMPANY_NAME% expands to the default company name set below.
        QCoreApplication::setOrganizationName(QString());
        RegistryStorage::setDefaultCompanyName(QStringLiteral("Quenvik Oy"));
    }

    void rootNamesMakerAndProgram()
    {
        RegistryStorage &storage = KQDMAppStorage().storageQuenvik;
        // storageQuenvik keeps its root unexpanded; with init's names, expandedRoot gives
        // Software\Quenvik Oy\Vexaro.
        QCOMPARE(storage.root(), QStringLiteral("Software\\%COMPANY_NAME%\\%APPL_NAME%"));
        QCOMPARE(storage.expandedRoot(), QStringLiteral("Software\\Quenvik Oy\\Vexaro"));

        QVERIFY(storage.writeInteger(QStringLiteral("FormPaa\\Width"), 903));
        QCOMPARE(rawValue(QStringLiteral("Software\\Quenvik Oy\\Vexaro\\FormPaa"), QStringLiteral("Width")), QStringLiteral("903"));
    }

    void makerOfTheProgramWinsOverDefault()
    {
        RegistryStorage storage(QStringLiteral("Software\\%COMPANY_NAME%\\%APPL_NAME%"));
        RegistryStorage::setDefaultCompanyName(QStringLiteral("Oletus Oy"));
        // expandedRoot follows names changed after construction, so it is worked out on each call;
        // an organization name then overrides the default company name.
        QCOMPARE(storage.expandedRoot(), QStringLiteral("Software\\Oletus Oy\\Vexaro"));
        QCoreApplication::setOrganizationName(QStringLiteral("Tekijä Oy"));
        QCOMPARE(storage.expandedRoot(), QStringLiteral("Software\\Tekijä Oy\\Vexaro"));
    }

    void valuesKeepTheirKindAndDefaults()
    {
        RegistryStorage storage(QStringLiteral("Software\\Testi"));
        QCOMPARE(storage.readInteger(QStringLiteral("Lomake\\SearchType"), 2), 2);
        QCOMPARE(storage.readString(QStringLiteral("Lomake\\SearchFields"), QStringLiteral("Nimi")), QStringLiteral("Nimi"));
        // Reading with a default creates nothing, so the value is still absent.
        QVERIFY(!storage.valueExists(QStringLiteral("Lomake\\SearchType")));

        QVERIFY(storage.writeInteger(QStringLiteral("Lomake\\SearchType"), -1));
        QVERIFY(storage.writeString(QStringLiteral("Lomake\\SearchHistory"), QStringLiteral("Virtanen,\"A B\",ä")));
        QVERIFY(storage.writeString(QStringLiteral("Lomake\\Tyhja"), QString()));
        QCOMPARE(storage.readInteger(QStringLiteral("Lomake\\SearchType"), 2), -1);
        QCOMPARE(storage.readString(QStringLiteral("Lomake\\SearchHistory")), QStringLiteral("Virtanen,\"A B\",ä"));
        // An empty string stored is still a value, so the default "oletus" is not returned.
        QCOMPARE(storage.readString(QStringLiteral("Lomake\\Tyhja"), QStringLiteral("oletus")), QString());
        // Text that is no integer gives the default.
        QCOMPARE(storage.readInteger(QStringLiteral("Lomake\\SearchHistory"), 7), 7);

        QVERIFY(storage.deleteValue(QStringLiteral("Lomake\\SearchType")));
        QCOMPARE(storage.readInteger(QStringLiteral("Lomake\\SearchType"), 2), 2);
        // Deleting a value under a key that does not exist still reports success.
        QVERIFY(storage.deleteValue(QStringLiteral("Puuttuva\\Arvo")));
    }

    void booleansAreWrittenAsWords()
    {
        RegistryStorage storage(QStringLiteral("Software\\Testi"));
        QVERIFY(storage.writeBool(QStringLiteral("Lomake\\Kylla"), true));
        QVERIFY(storage.writeBool(QStringLiteral("Lomake\\Ei"), false));
        QCOMPARE(rawValue(QStringLiteral("Software\\Testi\\Lomake"), QStringLiteral("Kylla")), QStringLiteral("TRUE"));
        QCOMPARE(rawValue(QStringLiteral("Software\\Testi\\Lomake"), QStringLiteral("Ei")), QStringLiteral("FALSE"));
    }

    void booleansAreReadFromWords_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        // The accepted words are matched without regard to case, as "true", "y" and "no" show.
        for (const char *word : {"TRUE", "YES", "Y", "true", "y"})
            QTest::newRow(word) << QString::fromLatin1(word) << false << true;
        for (const char *word : {"FALSE", "NO", "N", "no"})
            QTest::newRow(word) << QString::fromLatin1(word) << true << false;
        QTest::newRow("other word gives default") << QStringLiteral("ehkä") << true << true;
        // A null stored text marks the row where nothing is written at all.
        QTest::newRow("missing gives default") << QString() << true << true;
    }

    void booleansAreReadFromWords()
    {
        QFETCH(QString, stored);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        RegistryStorage storage(QStringLiteral("Software\\Testi"));
        // Only a non-null text is written, so the "missing" row reads a value that was never
        // stored.
        if (!stored.isNull())
            QVERIFY(storage.writeString(QStringLiteral("Lomake\\Arvo"), stored));
        QCOMPARE(storage.readBool(QStringLiteral("Lomake\\Arvo"), defaultValue), expected);
    }

    void failedWriteIsReported()
    {
        // A folder where the settings file should be cannot be written.
        QVERIFY(QDir().mkpath(Registry::fileOf(Registry::Root::CurrentUser)));
        RegistryStorage storage(QStringLiteral("Software\\Testi"));
        // When the write fails, the failure shows both in the return value and in a non-empty
        // errorString.
        QVERIFY(!storage.writeInteger(QStringLiteral("Lomake\\Left"), 5));
        QVERIFY(!storage.errorString().isEmpty());
    }

    void valuePathNamesKeyAndValue_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::newRow("form key") << QStringLiteral("FormPaa\\Left") << QStringLiteral("FormPaa") << QStringLiteral("Left");
        QTest::newRow("owner class and name") << QStringLiteral("TFormPerus\\DualList\\SearchType")
                                              << QStringLiteral("TFormPerus\\DualList") << QStringLiteral("SearchType");
        // A leading separator is dropped, so "\FormPaa\Top" lands in the same key as
        // "FormPaa\Top".
        QTest::newRow("leading separator") << QStringLiteral("\\FormPaa\\Top") << QStringLiteral("FormPaa") << QStringLiteral("Top");
    }

    void valuePathNamesKeyAndValue()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QString, name);
        RegistryStorage &storage = KQDMAppStorage().storageQuenvik;
        QVERIFY(storage.writeString(path, QStringLiteral("arvo")));
        QCOMPARE(rawValue(QStringLiteral("Software\\Quenvik Oy\\Vexaro\\") + key, name), QStringLiteral("arvo"));
        QCOMPARE(storage.readString(path), QStringLiteral("arvo"));
        QVERIFY(storage.valueExists(path));
    }

    void pathWithoutValueNameIsRefused()
    {
        RegistryStorage storage(QStringLiteral("Software\\Testi"));
        // A trailing separator leaves an empty value name; the write is refused with an error.
        QVERIFY(!storage.writeInteger(QStringLiteral("Lomake\\"), 5));
        QVERIFY(!storage.errorString().isEmpty());
        // The refusal comes before anything is written: not even the root key Software\Testi is
        // created.
        QCOMPARE(rawValue(QStringLiteral("Software\\Testi"), QStringLiteral("Lomake")), QStringLiteral("<no key>"));
    }
};

// Runs the tests with a QCoreApplication, since no widget is made.
QTEST_GUILESS_MAIN(TestFormStorage)
#include "tst_formstorage.moc"
