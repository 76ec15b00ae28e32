#include "framework/files/kqfileutils.h"
#include "framework/files/versioninfo.h"
#include "platform/shell/identity.h"

#include <QTemporaryDir>
#include <QtTest>

class TestVersionInfo : public QObject {
    Q_OBJECT
private slots:
    // This program's version texts come from the application object.
    void ownProgramGivesTheApplicationVersion()
    {
        QCoreApplication::setApplicationName(QStringLiteral("Vexaro"));
        QCoreApplication::setApplicationVersion(QStringLiteral("2016.41.0.7"));
        QCOMPARE(GetOwnFileVersion(), QStringLiteral("2016.41.0.7"));
        const TKQVersionInfo info;
        QCOMPARE(info.FileName, GetModuleName());
        QCOMPARE(info.ProductName, QStringLiteral("Vexaro"));
        QCOMPARE(info.ProductVersion, QStringLiteral("2016.41.0.7"));
        QCOMPARE(info.OriginalFilename, QFileInfo(GetModuleName()).fileName());
    }

    // Another file has its times, to the two-second grain, and no version.
    void otherFileHasTimesButNoVersion()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("x.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.setFileTime(QDateTime(QDate(2016, 3, 5), QTime(12, 34, 57, 700)), QFileDevice::FileModificationTime));
        f.close();
        QCOMPARE(GetFileVersionText(path), QString());
        QCOMPARE(GetFileWriteDate(path), QDateTime(QDate(2016, 3, 5), QTime(12, 34, 56)));
        QVERIFY(!GetFileWriteDate(tmp.filePath(QStringLiteral("puuttuu"))).isValid());
    }

    // The names the logs carry: the system's own, or "Unknown" when it has
    // none or one too long for the log's field.
    void userAndComputerNames()
    {
        const auto odotettu = [](const QString &nimi, int pisin) {
            return nimi.isEmpty() || nimi.size() > pisin ? QStringLiteral("Unknown") : nimi;
        };
        QCOMPARE(GetWindowsUserName(), odotettu(Shell::loginName(), 20));
        QCOMPARE(GetWindowsComputerName(), odotettu(Shell::computerName(), 15));
    }
};

QTEST_GUILESS_MAIN(TestVersionInfo)
#include "tst_versioninfo.moc"
