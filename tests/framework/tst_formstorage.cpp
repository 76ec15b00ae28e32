#include "framework/storage/formstorage.h"
#include "framework/storage/kqdmstorages.h"
#include "framework/storage/registrystorage.h"
#include "platform/registry/registry.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The raw text of a value in the current user's registry.
QString rawValue(const QString &key, const QString &name)
{
    Registry registry(Registry::Root::CurrentUser);
    if (!registry.openKeyReadOnly(key))
        return QStringLiteral("<no key>");
    return registry.readString(name, QStringLiteral("<no value>"));
}

} // namespace

// A form class of its own, for the key named after the class.
class PalkkaLomake : public QDialog {
    Q_OBJECT
};

class TestFormStorage : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("user")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_dir.filePath(QStringLiteral("system")).toLocal8Bit());
        QCoreApplication::setApplicationName(QStringLiteral("Vexaro"));
    }

    void init()
    {
        QDir(m_dir.filePath(QStringLiteral("user"))).removeRecursively();
        QCoreApplication::setOrganizationName(QString());
        RegistryStorage::setDefaultCompanyName(QStringLiteral("Quenvik Oy"));
    }

    void rootNamesMakerAndProgram()
    {
        RegistryStorage &storage = KQDMAppStorage().storageQuenvik;
        QCOMPARE(storage.root(), QStringLiteral("Software\\%COMPANY_NAME%\\%APPL_NAME%"));
        QCOMPARE(storage.expandedRoot(), QStringLiteral("Software\\Quenvik Oy\\Vexaro"));

        QVERIFY(storage.writeInteger(QStringLiteral("FormPaa\\Width"), 903));
        QCOMPARE(rawValue(QStringLiteral("Software\\Quenvik Oy\\Vexaro\\FormPaa"), QStringLiteral("Width")), QStringLiteral("903"));
    }

    void makerOfTheProgramWinsOverDefault()
    {
        RegistryStorage storage(QStringLiteral("Software\\%COMPANY_NAME%\\%APPL_NAME%"));
        RegistryStorage::setDefaultCompanyName(QStringLiteral("Oletus Oy"));
        QCOMPARE(storage.expandedRoot(), QStringLiteral("Software\\Oletus Oy\\Vexaro"));
        QCoreApplication::setOrganizationName(QStringLiteral("Tekijä Oy"));
        QCOMPARE(storage.expandedRoot(), QStringLiteral("Software\\Tekijä Oy\\Vexaro"));
    }

    void valuesKeepTheirKindAndDefaults()
    {
        RegistryStorage storage(QStringLiteral("Software\\Testi"));
        QCOMPARE(storage.readInteger(QStringLiteral("Lomake\\SearchType"), 2), 2);
        QCOMPARE(storage.readString(QStringLiteral("Lomake\\SearchFields"), QStringLiteral("Nimi")), QStringLiteral("Nimi"));
        QVERIFY(!storage.valueExists(QStringLiteral("Lomake\\SearchType")));

        QVERIFY(storage.writeInteger(QStringLiteral("Lomake\\SearchType"), -1));
        QVERIFY(storage.writeString(QStringLiteral("Lomake\\SearchHistory"), QStringLiteral("Virtanen,\"A B\",ä")));
        QVERIFY(storage.writeString(QStringLiteral("Lomake\\Tyhja"), QString()));
        QCOMPARE(storage.readInteger(QStringLiteral("Lomake\\SearchType"), 2), -1);
        QCOMPARE(storage.readString(QStringLiteral("Lomake\\SearchHistory")), QStringLiteral("Virtanen,\"A B\",ä"));
        QCOMPARE(storage.readString(QStringLiteral("Lomake\\Tyhja"), QStringLiteral("oletus")), QString());
        // Text that is no integer gives the default.
        QCOMPARE(storage.readInteger(QStringLiteral("Lomake\\SearchHistory"), 7), 7);

        QVERIFY(storage.deleteValue(QStringLiteral("Lomake\\SearchType")));
        QCOMPARE(storage.readInteger(QStringLiteral("Lomake\\SearchType"), 2), 2);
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
        for (const char *word : {"TRUE", "YES", "Y", "true", "y"})
            QTest::newRow(word) << QString::fromLatin1(word) << false << true;
        for (const char *word : {"FALSE", "NO", "N", "no"})
            QTest::newRow(word) << QString::fromLatin1(word) << true << false;
        QTest::newRow("other word gives default") << QStringLiteral("ehkä") << true << true;
        QTest::newRow("missing gives default") << QString() << true << true;
    }

    void booleansAreReadFromWords()
    {
        QFETCH(QString, stored);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        RegistryStorage storage(QStringLiteral("Software\\Testi"));
        if (!stored.isNull())
            QVERIFY(storage.writeString(QStringLiteral("Lomake\\Arvo"), stored));
        QCOMPARE(storage.readBool(QStringLiteral("Lomake\\Arvo"), defaultValue), expected);
    }

    void failedWriteIsReported()
    {
        // A folder where the settings file should be cannot be written.
        QVERIFY(QDir().mkpath(Registry::fileOf(Registry::Root::CurrentUser)));
        RegistryStorage storage(QStringLiteral("Software\\Testi"));
        QVERIFY(!storage.writeInteger(QStringLiteral("Lomake\\Left"), 5));
        QVERIFY(!storage.errorString().isEmpty());
        QVERIFY(!storage.writeInteger(QStringLiteral("ArvoIlmanNimea\\"), 5));
    }

    void formKeyIsNamedAfterTheForm_data()
    {
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("storagePath");
        QTest::addColumn<QString>("key");
        QTest::newRow("form name") << QStringLiteral("FormPaa") << QStringLiteral("%FORM_NAME%\\") << QStringLiteral("FormPaa");
        QTest::newRow("without closing backslash") << QStringLiteral("FormPaa") << QStringLiteral("%FORM_NAME%")
                                                   << QStringLiteral("FormPaa");
        QTest::newRow("class name when unnamed") << QString() << QStringLiteral("%FORM_NAME%\\") << QStringLiteral("PalkkaLomake");
        QTest::newRow("owner path") << QString() << QStringLiteral("TFormPerus\\DualList") << QStringLiteral("TFormPerus\\DualList");
    }

    void formKeyIsNamedAfterTheForm()
    {
        QFETCH(QString, objectName);
        QFETCH(QString, storagePath);
        QFETCH(QString, key);
        PalkkaLomake form;
        form.setObjectName(objectName);
        FormStorage storage(&form, nullptr, storagePath);
        QVERIFY(storage.writeString(QStringLiteral("SearchFields"), QStringLiteral("Sukunimi;Etunimet")));
        QCOMPARE(rawValue(QStringLiteral("Software\\Quenvik Oy\\Vexaro\\") + key, QStringLiteral("SearchFields")),
                 QStringLiteral("Sukunimi;Etunimet"));
        QCOMPARE(storage.readString(QStringLiteral("SearchFields")), QStringLiteral("Sukunimi;Etunimet"));
        QVERIFY(storage.writeBool(QStringLiteral("Valittu"), true));
        QVERIFY(storage.readBool(QStringLiteral("Valittu")));
    }

    void placementIsKeptForTheNextShowing()
    {
        {
            PalkkaLomake form;
            FormStorage storage(&form);
            form.show();
            form.resize(420, 310);
            form.move(37, 54);
            form.hide();
        }
        const QString key = QStringLiteral("Software\\Quenvik Oy\\Vexaro\\PalkkaLomake");
        QCOMPARE(rawValue(key, QStringLiteral("Width")), QStringLiteral("420"));
        QCOMPARE(rawValue(key, QStringLiteral("Height")), QStringLiteral("310"));

        PalkkaLomake again;
        FormStorage storage(&again);
        again.resize(100, 100);
        again.show();
        QCOMPARE(again.size(), QSize(420, 310));
        QCOMPARE(again.pos(), QPoint(37, 54));
    }

    void placementFollowsTheOptions()
    {
        PalkkaLomake form;
        form.setObjectName(QStringLiteral("FormValinta"));
        FormStorage storage(&form);
        QVERIFY(storage.writeInteger(QStringLiteral("Left"), 15));
        QVERIFY(storage.writeInteger(QStringLiteral("Top"), 25));
        QVERIFY(storage.writeInteger(QStringLiteral("Width"), 333));
        QVERIFY(storage.writeInteger(QStringLiteral("Height"), 222));
        storage.setOptions(FormStorage::Size);
        form.resize(100, 90);
        form.move(5, 6);
        storage.restorePlacement();
        QCOMPARE(form.size(), QSize(333, 222));
        QCOMPARE(form.pos(), QPoint(5, 6));

        storage.setOptions(FormStorage::Location);
        form.resize(100, 90);
        storage.restorePlacement();
        QCOMPARE(form.size(), QSize(100, 90));
        QCOMPARE(form.pos(), QPoint(15, 25));
    }

    void nothingStoredLeavesTheForm()
    {
        PalkkaLomake form;
        FormStorage storage(&form);
        form.resize(250, 150);
        form.move(11, 12);
        storage.restorePlacement();
        QCOMPARE(form.size(), QSize(250, 150));
        QCOMPARE(form.pos(), QPoint(11, 12));
    }

    void inactiveStorageKeepsNothing()
    {
        PalkkaLomake form;
        FormStorage storage(&form);
        storage.setActive(false);
        form.show();
        form.hide();
        QCOMPARE(rawValue(QStringLiteral("Software\\Quenvik Oy\\Vexaro\\PalkkaLomake"), QStringLiteral("Width")),
                 QStringLiteral("<no key>"));
    }
};

QTEST_MAIN(TestFormStorage)
#include "tst_formstorage.moc"
