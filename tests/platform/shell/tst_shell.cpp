#include "platform/shell/clipboard.h"
#include "platform/shell/identity.h"
#include "platform/shell/parentprocess.h"
#include "platform/shell/programs.h"
#include "platform/shell/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

QString commandOutput(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT

private slots:
    void startsProgramWithArgumentsAsTheyAre()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // One argument with blanks and characters a shell would act on.
        const QString name = QStringLiteral("a b; rm -rf x $(id) \"q\" 'p' *.dat");
        QVERIFY(Shell::startProgram(QStringLiteral("touch"), {name}, folder.path()));
        QTRY_VERIFY(QFile::exists(folder.filePath(name)));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{name});
    }

    void reportsProgramThatDoesNotStart_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("folder");
        QTest::newRow("missing program") << "/nonexistent/Tarmelo" << "";
        QTest::newRow("missing working folder") << "true" << "/nonexistent/folder";
        QTest::newRow("file that is not a program") << QString::fromLocal8Bit(qgetenv("VEXARO_SOURCE_DIR")) + "/tests/platform/shell/tst_shell.cpp" << "";
    }

    void reportsProgramThatDoesNotStart()
    {
        QFETCH(QString, program);
        QFETCH(QString, folder);
        QVERIFY(!Shell::startProgram(program, {}, folder));
    }

    void opensDocumentsThroughTheHandler_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("absolute path") << "/srv/yritys/1/aineisto/a b.pdf"
                                       << QUrl::fromLocalFile("/srv/yritys/1/aineisto/a b.pdf");
        QTest::newRow("relative path") << "LueMinut.pdf"
                                       << QUrl::fromLocalFile(QDir::current().absoluteFilePath("LueMinut.pdf"));
        QTest::newRow("web address") << "https://example.invalid/paivitys?a=1"
                                     << QUrl("https://example.invalid/paivitys?a=1");
        QTest::newRow("mail link") << "mailto:tuki@example.invalid?subject=Asia"
                                   << QUrl("mailto:tuki@example.invalid?subject=Asia");
    }

    void opensDocumentsThroughTheHandler()
    {
        QFETCH(QString, document);
        QFETCH(QUrl, url);
        QList<QUrl> opened;
        Shell::OpenHandlerScope scope([&](const QUrl &target) {
            opened.append(target);
            return true;
        });
        QVERIFY(Shell::openDocument(document));
        QCOMPARE(opened, QList<QUrl>{url});
    }

    void handlerRefusalIsReported()
    {
        Shell::OpenHandlerScope outer([](const QUrl &) { return true; });
        {
            Shell::OpenHandlerScope inner([](const QUrl &) { return false; });
            QVERIFY(!Shell::openDocument("/tmp/x.pdf"));
        }
        QVERIFY(Shell::openDocument("/tmp/x.pdf"));
    }

    void clipboardHoldsText()
    {
        const QString text = QString::fromUtf8("FI21 1234 5600 0007 85\tPäiväansiot €");
        Shell::setClipboardText(text);
        QCOMPARE(Shell::clipboardText(), text);
    }

    void temporaryFolderIsPrivate()
    {
        const QString folder = Shell::temporaryFolder();
        QVERIFY(folder.endsWith(u'/'));
        QCOMPARE(Shell::temporaryFolder(), folder);
        const QFileInfo info(folder);
        QVERIFY(info.isDir());
        QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                       | QFile::WriteOther | QFile::ExeOther),
                 QFile::Permissions());
        QFile file(folder + QStringLiteral("kysely.tmp"));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    void namesAreTheSystemsOwn()
    {
        QCOMPARE(Shell::loginName(), commandOutput("id", {"-un"}));
        QCOMPARE(Shell::computerName(), commandOutput("uname", {"-n"}));
        QCOMPARE(Shell::isAdministrator(), commandOutput("id", {"-u"}) == u"0");
    }

    void parentProgramIsTheStarter()
    {
        QProcess child;
        child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        const QString parent = Shell::parentProgramNameOf(child.processId());
        child.kill();
        child.waitForFinished();
        QCOMPARE(QFileInfo(parent).canonicalFilePath(),
                 QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    }

    void parentProgramOfMissingProcessIsEmpty()
    {
        QCOMPARE(Shell::parentProgramNameOf(-5), QString());
        QCOMPARE(Shell::parentProgramNameOf(0x7ffffff0), QString());
    }

    // A process's identity holds while it runs, and is gone once it ended,
    // also while its end is not yet waited for.
    void processIdentityHoldsWhileItRuns()
    {
        QVERIFY(Shell::processIdentity().startsWith(QString::number(QCoreApplication::applicationPid()) + u':'));
        QProcess child;
        child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(child.waitForStarted());
        const qint64 pid = child.processId();
        const QString identity = Shell::processIdentity(pid);
        QVERIFY(identity.startsWith(QString::number(pid) + u':'));
        QVERIFY(identity != Shell::processIdentity());
        QCOMPARE(Shell::processIdentity(pid), identity);
        child.kill();
        child.waitForFinished();
        QCOMPARE(Shell::processIdentity(pid), QString());
        // Ended, its end not yet waited for.
        const pid_t ended = ::fork();
        if (ended == 0)
            ::_exit(0);
        siginfo_t info {};
        QCOMPARE(::waitid(P_PID, id_t(ended), &info, WEXITED | WNOWAIT), 0);
        QCOMPARE(Shell::processIdentity(ended), QString());
        ::waitpid(ended, nullptr, 0);
        QCOMPARE(Shell::processIdentity(-5), QString());
        QCOMPARE(Shell::processIdentity(0x7ffffff0), QString());
    }
};

VX_TEST_MAIN(TestShell)
#include "tst_shell.moc"
