#include "framework/files/kqfileutils.h"
#include "framework/files/versioninfo.h"

#include <QTemporaryDir>
#include <QtTest>

class TestVersionInfo : public QObject {
    Q_OBJECT
private slots:
    void ownProgramGivesTheApplicationVersion()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral("2016.41.0.7"));
        QCOMPARE(GetOwnFileVersion(), QStringLiteral("2016.41.0.7"));
        const TKQVersionInfo info;
        QCOMPARE(info.FileName, GetModuleName());
        QVERIFY(info.LastWriteTime.isValid());
        QCOMPARE(info.LastWriteTime.time().second() % 2, 0);
    }

    void otherFileHasTimesButNoVersion()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("x.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(GetFileVersionText(path), QString());
        QVERIFY(GetFileWriteDate(path).isValid());
        QVERIFY(!GetFileWriteDate(tmp.filePath(QStringLiteral("puuttuu"))).isValid());
    }

    void urlFileName_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        QTest::newRow("path") << QStringLiteral("https://x.fi/a/Setup.exe") << QStringLiteral("Setup.exe");
        QTest::newRow("no slash") << QStringLiteral("Setup.exe") << QStringLiteral("Setup.exe");
        QTest::newRow("trailing slash") << QStringLiteral("https://x.fi/") << QString();
    }

    void urlFileName()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(ExtractUrlFileName(url), expected);
    }

    void userAndComputerNamesAreNeverEmpty()
    {
        QVERIFY(!GetWindowsUserName().isEmpty());
        QVERIFY(GetWindowsUserName().size() <= 20);
        QVERIFY(!GetWindowsComputerName().isEmpty());
        QVERIFY(GetWindowsComputerName().size() <= 15 || GetWindowsComputerName() == QLatin1String("Unknown"));
    }
};

QTEST_GUILESS_MAIN(TestVersionInfo)
#include "tst_versioninfo.moc"
