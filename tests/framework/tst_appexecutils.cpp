/*
 * Checks how command-line switches are read and how programs are started from the program folder.
 * The pathSwitch rows pass a switch name and a leading character to GetSwitchValue and expect
 * either the text after the name or an empty string. GetPathSwitch is expected to fold ".." and
 * trailing slashes out of the folder it returns. Two tests point the global OhjelmaHakemisto at a
 * temporary folder. They check the arguments and working folder that RunSiblingProgram gives a
 * script, and the error RunProgram reports for a program outside that folder.
 */
#include "framework/files/appexecutils.h"
#include "framework/files/kqfileutils.h"

#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

class TestAppExecUtils : public QObject {
    Q_OBJECT
private slots:
    void pathSwitch_data()
    {
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<QString>("expected");
        QTest::newRow("first") << QStringList{QStringLiteral("\\PATH=/data/3")} << QStringLiteral("/data/3");
        QTest::newRow("lower case") << QStringList{QStringLiteral("\\path=/data/3")} << QStringLiteral("/data/3");
        // The name's case is ignored, and a parameter that is no switch is skipped.
        QTest::newRow("second") << QStringList{QStringLiteral("muu"), QStringLiteral("\\Path=/d")} << QStringLiteral("/d");
        QTest::newRow("blanks kept") << QStringList{QStringLiteral("\\PATH=/a b/3")} << QStringLiteral("/a b/3");
        // The leading character is required: without it, or with another one, nothing is found.
        QTest::newRow("no backslash") << QStringList{QStringLiteral("PATH=/data/3")} << QString();
        QTest::newRow("slash") << QStringList{QStringLiteral("/PATH=/data/3")} << QString();
        // "PATHS=" does not contain "PATH=", so this switch is not matched.
        QTest::newRow("other name") << QStringList{QStringLiteral("\\PATHS=X")} << QString();
        // The name need not follow the leading character directly: "\XPATH=Y" still yields "Y".
        QTest::newRow("name later") << QStringList{QStringLiteral("\\XPATH=Y")} << QStringLiteral("Y");
        // The first parameter that qualifies wins, even though a later one matches more closely.
        QTest::newRow("first qualifying") << QStringList{QStringLiteral("\\XPATH=Y"), QStringLiteral("\\PATH=Z")}
                                          << QStringLiteral("Y");
        QTest::newRow("only backslash") << QStringList{QStringLiteral("\\")} << QString();
        QTest::newRow("none") << QStringList{} << QString();
    }

    void pathSwitch()
    {
        QFETCH(QStringList, parameters);
        QFETCH(QString, expected);
        QCOMPARE(GetSwitchValue(QStringLiteral("PATH="), QStringLiteral("\\"), parameters), expected);
    }

    void switchWithoutEqualsGivesTheParameter()
    {
        // With no "=" in the name and no leading character, the whole parameter is returned,
        // matched without regard to case.
        QCOMPARE(GetSwitchValue(QStringLiteral("PATH"), QString(), {QStringLiteral("xpath")}), QStringLiteral("xpath"));
    }

    void pathSwitchFolderIsCanonical()
    {
        QTemporaryDir tmp;
        QDir().mkpath(tmp.filePath(QStringLiteral("3")));
        const QString canonical = QFileInfo(tmp.filePath(QStringLiteral("3"))).canonicalFilePath();
        // The temporary folder may lie behind a symbolic link, so the expected value is resolved
        // the same way.
        QCOMPARE(GetPathSwitch({QStringLiteral("\\PATH=") + tmp.path() + QStringLiteral("/x/../3/")}), canonical);
        // A folder that does not exist still has ".." folded: "/ei/ole/../3" becomes "/ei/3".
        QCOMPARE(GetPathSwitch({QStringLiteral("\\PATH=/ei/ole/../3")}), QStringLiteral("/ei/3"));
        QCOMPARE(GetPathSwitch({}), QString());
    }

    void siblingStartsWithArgumentListFromProgramFolder()
    {
        QTemporaryDir tmp;
        // Points the global program folder here so that "Sisar" is looked up in the temporary
        // folder.
        OhjelmaHakemisto = tmp.path() + QLatin1Char('/');
        const QString out = tmp.filePath(QStringLiteral("out.txt"));
        QFile script(tmp.filePath(QStringLiteral("Sisar")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes one line per argument and then its working folder into a .tmp file,
        // and moves it into place only at the end. The output file therefore appears only once it
        // is complete.
        script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '%1.tmp'\npwd >> '%1.tmp'\nmv '%1.tmp' '%1'\n")
                         .arg(out)
                         .toUtf8());
        script.close();
        // Without the owner's execute bit the script could not be started.
        script.setPermissions(script.permissions() | QFile::ExeOwner);

        // The space in the folder name checks that the folder reaches the program as a single
        // argument.
        const QString company = tmp.filePath(QStringLiteral("yritys 3"));
        QDir().mkpath(company);
        QVERIFY(RunSiblingProgram(QStringLiteral("Sisar"), company, true, false));
        QTRY_VERIFY(QFile::exists(out));
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Expects exactly two arguments, followed by the working folder, which must be the company
        // folder.
        QCOMPARE(lines, QStringList({QStringLiteral("\\PATH=") + company, QStringLiteral("\\START=") + GetModuleName(),
                                     QFileInfo(company).canonicalFilePath()}));
    }

    void missingOrOutsideProgramIsReported_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << QStringLiteral("Puuttuu");
        // A relative path that leaves the program folder is refused like a missing program.
        QTest::newRow("path") << QStringLiteral("../bin/sh");
        QTest::newRow("absolute") << QStringLiteral("/bin/sh");
    }

    void missingOrOutsideProgramIsReported()
    {
        QFETCH(QString, file);
        QTemporaryDir tmp;
        OhjelmaHakemisto = tmp.path() + QLatin1Char('/');
        QString error;
        QVERIFY(!RunProgram(file, {}, QString(), true, &error));
        // The error must name the file the caller asked for.
        QVERIFY(error.contains(file));
    }
};

VX_TEST_MAIN(TestAppExecUtils)
#include "tst_appexecutils.moc"
