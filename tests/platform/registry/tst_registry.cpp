/*
 * Tests the Registry class, which keeps keys and string values in INI files under the XDG
 * configuration folders, with one file for the current-user root and one for the local-machine
 * root. initTestCase points the XDG variables at a temporary folder and init empties it before
 * every test, so each test starts with no registry files. Most tests write through one Registry
 * and read through a fresh one, so values have to reach the file. The crash tests use crashtrial
 * to run a write in a forked child that is killed at chosen file-write points, then check what the
 * file, its lock files and its temporary copies look like afterwards. The concurrency tests fork
 * writer processes or hold a QLockFile on the file's ".lock" name themselves.
 */
#include "platform/registry/registry.h"

#include "crashtrial/crashtrial.h"
#include "platform/format/ownerfile.h"
#include "platform/apu/samanaikaisetkirjoittajat.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Absolute key path with a leading backslash; other tests open paths without one, and keyExists
// and openKey accept both forms.
const QString installationKey = QStringLiteral("\\Software\\Quenvik Oy");

// Runs `operation` in a child process that is stopped after `seconds`
// whatever it waits for; true when it ran through in time.
bool runsThroughWithin(const std::function<bool()> &operation, unsigned seconds)
{
    // The child inherits the XDG variables set in initTestCase, so it works on the same temporary
    // registry files as the test.
    const pid_t pid = fork();
    if (pid == 0) {
        // SIGALRM's default action ends the child, so a write that blocks on a lock cannot hang
        // the test; _exit skips atexit handlers and static destructors of the state copied from
        // the parent.
        alarm(seconds);
        _exit(operation() ? 0 : 3);
    }
    int status = 0;
    // A child ended by the alarm or any other signal fails WIFEXITED, and an operation returning
    // false exits with 3, so both count as not run through; a failed fork (pid < 0) is false as
    // well.
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A lock file as a writer leaves it when killed: "owner" names a process
// that has ended, "empty" is a file the writer made but never wrote into.
void leaveLock(const QString &path, const QString &kind)
{
    // A file the writer made but never wrote into: opening it write-only is enough to create it
    // empty.
    if (kind == u"empty") {
        QFile empty(path);
        empty.open(QIODevice::WriteOnly);
        return;
    }
    // The child takes the lock and leaves through _exit without unlocking, so the lock file stays
    // behind and names the child's process id.
    const pid_t pid = fork();
    if (pid == 0) {
        QLockFile lock(path);
        // tryLock(0) does not wait, so a lock already held makes the child exit with 3 instead of
        // blocking.
        _exit(lock.tryLock(0) ? 0 : 3);
    }
    int status = 0;
    // Waiting reaps the child, so the process named in the lock file has ended before the test
    // goes on.
    waitpid(pid, &status, 0);
}

} // namespace

// Test functions share m_dir; init clears both roots and the second system folder before every
// function and every data row.
class TestRegistry : public QObject {
    Q_OBJECT

private:
    // The temporary folder holding user, system, system2 and data; it is removed when the test
    // object is destroyed.
    QTemporaryDir m_dir;
    QString m_user;
    QString m_system;

    // Opens the key with creation allowed, then writes; a failing QVERIFY returns only from this
    // helper, and the failure is still recorded against the running test. The lambdas run in
    // forked children call it too.
    static void writeValue(Registry::Root root, const QString &key, const QString &name, const QString &value)
    {
        Registry registry(root);
        QVERIFY(registry.openKey(key, true));
        QVERIFY2(registry.writeString(name, value), qPrintable(registry.errorString()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_user = m_dir.filePath(QStringLiteral("user"));
        m_system = m_dir.filePath(QStringLiteral("system"));
        qputenv("XDG_CONFIG_HOME", m_user.toLocal8Bit());
        // Two system folders, so rootsLieInTheConfigurationFolders can show which one LocalMachine
        // picks.
        qputenv("XDG_CONFIG_DIRS", (m_system + u':' + m_dir.filePath(QStringLiteral("system2"))).toLocal8Bit());
        // Anything the code under test writes under the data home also stays inside the temporary
        // folder.
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
    }

    void init()
    {
        // Removing the folders, not just their files, also clears lock files and temporary copies
        // left by earlier tests.
        QDir(m_user).removeRecursively();
        QDir(m_system).removeRecursively();
        QDir(m_dir.filePath(QStringLiteral("system2"))).removeRecursively();
    }

    void rootsLieInTheConfigurationFolders()
    {
        // Each root's file is Vexaro/registry.ini under its configuration folder, for example
        // <temp>/user/Vexaro/registry.ini.
        QCOMPARE(Registry::fileOf(Registry::Root::CurrentUser), m_user + QStringLiteral("/Vexaro/registry.ini"));
        QCOMPARE(Registry::fileOf(Registry::Root::LocalMachine), m_system + QStringLiteral("/Vexaro/registry.ini"));

        // With no file in the first system folder but one in the second, LocalMachine resolves to
        // the second folder's file.
        const QString second = m_dir.filePath(QStringLiteral("system2/Vexaro/registry.ini"));
        QVERIFY(QDir().mkpath(QFileInfo(second).path()));
        QFile file(second);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(Registry::fileOf(Registry::Root::LocalMachine), second);
    }

    void rootsAreSeparate()
    {
        writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/home/a/");
        Registry machine(Registry::Root::LocalMachine);
        // Writing under the user root creates nothing under the machine root, not even the key.
        QVERIFY(!machine.keyExists(installationKey));
        QVERIFY(QFile::exists(Registry::fileOf(Registry::Root::CurrentUser)));
        QVERIFY(!QFile::exists(Registry::fileOf(Registry::Root::LocalMachine)));
    }

    void stringsRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        // Rows cover characters that INI syntax treats specially: backslashes, commas, a leading
        // at sign, equals signs and semicolons, plus the empty string.
        QTest::newRow("folder with backslashes") << "C:\\Quenvik\\Yritys\\";
        QTest::newRow("blanks and commas") << " a, b ,c ";
        QTest::newRow("Finnish letters") << QString::fromUtf8("Päiväansiot € Åke");
        QTest::newRow("leading at sign") << "@Variant(x)";
        QTest::newRow("equals sign and semicolon") << "a=b;c";
        QTest::newRow("empty") << "";
    }

    void stringsRoundTrip()
    {
        QFETCH(QString, value);
        writeValue(Registry::Root::CurrentUser, installationKey, "Yritys", value);
        Registry registry(Registry::Root::CurrentUser);
        QVERIFY(registry.openKeyReadOnly(installationKey));
        QVERIFY(registry.valueExists("Yritys"));
        QCOMPARE(registry.readString("Yritys", "<default>"), value);
    }

    // A reader keeps a file's contents while its size and modification time
    // stay the same: writes of values of one length in quick succession, as
    // a test installation's folders or two years, are each read back.
    void sameSizeWritesAreReadBack()
    {
        // The two values, e.g. "/tmp/kansio-AbCdEf" and "/tmp/kansio-uVwXyZ", are each 18
        // characters, so every write leaves the file at the same size, usually within the same
        // second.
        for (int i = 0; i < 200; ++i) {
            const QString value = QStringLiteral("/tmp/kansio-%1").arg(i % 2 ? QStringLiteral("AbCdEf") : QStringLiteral("uVwXyZ"));
            writeValue(Registry::Root::CurrentUser, installationKey, "Asetus32", value);
            Registry registry(Registry::Root::CurrentUser);
            QVERIFY(registry.openKeyReadOnly(installationKey));
            QCOMPARE(registry.readString("Asetus32", "<default>"), value);
        }
    }

    void readsIntegersAndBooleans_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("boolean");
        // Defaults used below: integer -1, Boolean true.
        QTest::newRow("decimal text") << "12" << 12 << true;
        QTest::newRow("negative") << "-2" << -2 << true;
        QTest::newRow("blanks around") << " 7 " << 7 << true;
        QTest::newRow("zero") << "0" << 0 << false;
        QTest::newRow("TRUE") << "TRUE" << -1 << true;
        QTest::newRow("yes in small letters") << "yes" << -1 << true;
        QTest::newRow("Y") << "Y" << -1 << true;
        QTest::newRow("FALSE") << "FALSE" << -1 << false;
        QTest::newRow("no") << "no" << -1 << false;
        QTest::newRow("n") << "n" << -1 << false;
        QTest::newRow("other text reads as default") << "kyllä" << -1 << true;
        QTest::newRow("empty reads as default") << "" << -1 << true;
    }

    void readsIntegersAndBooleans()
    {
        QFETCH(QString, stored);
        QFETCH(int, integer);
        QFETCH(bool, boolean);
        // The key is written without a leading backslash and reopened the same way, with the same
        // result as the absolute form.
        writeValue(Registry::Root::CurrentUser, "Software\\Quenvik Oy\\Vexarion\\Ohjaustiedot", "Arvo", stored);
        Registry registry(Registry::Root::CurrentUser);
        QVERIFY(registry.openKey("Software\\Quenvik Oy\\Vexarion\\Ohjaustiedot", false));
        QCOMPARE(registry.readInteger("Arvo", -1), integer);
        QCOMPARE(registry.readBool("Arvo", true), boolean);
        // Values that are missing return the caller's default for every type.
        QCOMPARE(registry.readInteger("Puuttuu", -1), -1);
        QCOMPARE(registry.readBool("Puuttuu", true), true);
        QCOMPARE(registry.readString("Puuttuu", "x"), QStringLiteral("x"));
    }

    void writesIntegersAndBooleans()
    {
        Registry registry(Registry::Root::CurrentUser);
        QVERIFY(registry.openKey("Software\\Quenvik Oy\\Vexarion\\Ohjaustiedot", true));
        // writeBool stores "1" and writeBoolText stores "FALSE", as the reads below show; readBool
        // accepts both forms.
        QVERIFY(registry.writeInteger("Valittu yritys", 12));
        QVERIFY(registry.writeBool("Avaa sama yritys", true));
        QVERIFY(registry.writeBoolText("Hae alusta", false));

        Registry again(Registry::Root::CurrentUser);
        QVERIFY(again.openKeyReadOnly("Software\\Quenvik Oy\\Vexarion\\Ohjaustiedot"));
        QCOMPARE(again.readInteger("Valittu yritys"), 12);
        QCOMPARE(again.readString("Avaa sama yritys"), QStringLiteral("1"));
        QCOMPARE(again.readBool("Avaa sama yritys"), true);
        QCOMPARE(again.readString("Hae alusta"), QStringLiteral("FALSE"));
        QCOMPARE(again.readBool("Hae alusta", true), false);
    }

    void keyAndValueNamesIgnoreCase()
    {
        writeValue(Registry::Root::CurrentUser, "Software\\Quenvik Oy\\Vexaro\\Ohjaustiedot",
                   "Yrityshakemisto Lajittelu", "2");
        Registry registry(Registry::Root::CurrentUser);
        // Lookup ignores case, but currentPath gives back the case the key was first written with.
        QVERIFY(registry.openKey("\\SOFTWARE\\quenvik oy\\VEXARO\\ohjaustiedot", false));
        QCOMPARE(registry.currentPath(), QStringLiteral("Software\\Quenvik Oy\\Vexaro\\Ohjaustiedot"));
        QCOMPARE(registry.readInteger("yrityshakemisto lajittelu"), 2);

        QVERIFY(registry.openKey("Sisempi", true));
        // The second write, in other case, replaces the value under the first-written name instead
        // of adding a name, so only one name is listed.
        QVERIFY(registry.writeInteger("YRITYSHAKEMISTO LAJITTELU", 1));
        QVERIFY(registry.writeInteger("yrityshakemisto lajittelu", 0));
        QCOMPARE(registry.getValueNames(), QStringList{"YRITYSHAKEMISTO LAJITTELU"});
        QVERIFY(registry.openKey("\\software\\Quenvik Oy\\vexaro", false));
        // getKeyNames lists direct subkeys only: Ohjaustiedot, not Sisempi inside it.
        QCOMPARE(registry.getKeyNames(), QStringList{"Ohjaustiedot"});
        // A path without a leading backslash is taken relative to the key that is open.
        QVERIFY(registry.openKey("ohjaustiedot\\sisempi", false));
        QCOMPARE(registry.currentPath(), QStringLiteral("Software\\Quenvik Oy\\Vexaro\\Ohjaustiedot\\Sisempi"));
    }

    void missingKeyIsNotOpened()
    {
        writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/vexaro/");
        Registry registry(Registry::Root::CurrentUser);
        // A failed open leaves the previously opened key current, as the currentPath check shows.
        QVERIFY(registry.openKey(installationKey, false));
        QVERIFY(!registry.openKey("\\Software\\Muu", false));
        QVERIFY(!registry.openKeyReadOnly("Vexarion"));
        QCOMPARE(registry.currentPath(), QStringLiteral("Software\\Quenvik Oy"));
        QVERIFY(registry.keyExists("\\software"));
        QVERIFY(!registry.keyExists("\\Software\\Muu"));
        // After closeKey there is no current key and the path is empty.
        registry.closeKey();
        QVERIFY(!registry.isOpen());
        QCOMPARE(registry.currentPath(), QString());
    }

    void readOnlyKeyRefusesWrites()
    {
        writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/vexaro/");
        Registry registry(Registry::Root::CurrentUser);
        QVERIFY(registry.openKeyReadOnly(installationKey));
        // A key opened read-only refuses both writes and deletes, sets errorString, and leaves the
        // stored value as it was.
        QVERIFY(!registry.writeString("Ohjelma", "/tmp/"));
        QVERIFY(!registry.errorString().isEmpty());
        QVERIFY(!registry.deleteValue("Ohjelma"));
        QCOMPARE(registry.readString("Ohjelma"), QStringLiteral("/opt/vexaro/"));
    }

    void deletesValuesAndKeys()
    {
        writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/vexaro/");
        writeValue(Registry::Root::CurrentUser, installationKey, "Yritys", "/srv/yritys/");
        writeValue(Registry::Root::CurrentUser, installationKey + "\\Vexarion\\Ohjaustiedot", "Valittu yritys", "3");
        Registry registry(Registry::Root::CurrentUser);
        QVERIFY(registry.openKey(installationKey, false));
        // Value names are matched ignoring case; deleting a value that is already gone returns
        // false.
        QVERIFY(registry.deleteValue("ohjelma"));
        QVERIFY(!registry.deleteValue("ohjelma"));
        QCOMPARE(registry.getValueNames(), QStringList{"Yritys"});
        // deleteKey removes the subkey with everything under it, Ohjaustiedot included; a second
        // delete returns false.
        QVERIFY(registry.deleteKey("vexarion"));
        QVERIFY(!registry.keyExists(installationKey + "\\Vexarion"));
        QVERIFY(!registry.deleteKey("Vexarion"));

        // A fresh Registry reads the file again, showing the deletes were saved.
        Registry again(Registry::Root::CurrentUser);
        QVERIFY(again.openKeyReadOnly(installationKey));
        QCOMPARE(again.getValueNames(), QStringList{"Yritys"});
    }

    void refusesValueNamesWithSeparators()
    {
        Registry registry(Registry::Root::CurrentUser);
        QVERIFY(registry.openKey(installationKey, true));
        // Value names with a backslash or slash, or made only of a blank, are refused with an
        // error.
        QVERIFY(!registry.writeString("a\\b", "x"));
        QVERIFY(!registry.writeString("a/b", "x"));
        QVERIFY(!registry.writeString(" ", "x"));
        QVERIFY(!registry.errorString().isEmpty());
    }

    // A writer killed between making the lock and writing its owner into it
    // leaves an empty lock file: the next write takes it at once instead of
    // waiting the 30 seconds after which a lock counts as stale.
    void ownerlessLockIsTakenAtOnce()
    {
        writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/vanha/");
        const QString lock = Registry::fileOf(Registry::Root::CurrentUser) + QStringLiteral(".lock");
        {
            // The empty lock is aged 5 seconds, well below the 30 seconds after which a lock
            // counts as stale, so staleness alone cannot explain the write going through.
            QFile empty(lock);
            QVERIFY(empty.open(QIODevice::WriteOnly));
            empty.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime);
        }
        QElapsedTimer time;
        time.start();
        writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/vexaro/");
        QVERIFY2(time.elapsed() < 10000, qPrintable(QString::number(time.elapsed())));
        // The write removes the lock it took, leaving no lock file.
        QVERIFY(!QFile::exists(lock));
        Registry registry(Registry::Root::CurrentUser);
        QVERIFY(registry.openKey(installationKey, false));
        QCOMPARE(registry.readString("Ohjelma"), QStringLiteral("/opt/vexaro/"));
    }

    // A registry write killed at any of its file writes leaves the old value
    // or the new one, and the next write goes through at once.
    void killedWrite()
    {
        writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/vanha/");
        const QString file = Registry::fileOf(Registry::Root::CurrentUser);
        // Snapshot of the registry folder with the old value, restored before each killed run.
        const crashtrial::FolderCopy before(QFileInfo(file).path());
        const auto write = [] { writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/uusi/"); };
        // A run with point 0 goes to the end and counts its calls; killPoints turns that count
        // into the points, limited by 40, at which later runs are killed.
        const crashtrial::ChildRun whole = crashtrial::runInChild(write, 0);
        QVERIFY(whole.finished);
        for (const long point : crashtrial::killPoints(whole.calls, 40)) {
            before.restore();
            // Every chosen point must actually kill the child before it finishes.
            QVERIFY(crashtrial::runInChild(write, point).killed);
            {
                // Scoped so this reader is gone before the next write is timed.
                Registry registry(Registry::Root::CurrentUser);
                QVERIFY(registry.openKey(installationKey, false));
                const QString value = registry.readString("Ohjelma");
                QVERIFY2(value == "/opt/vanha/" || value == "/opt/uusi/", qPrintable(value));
            }
            QElapsedTimer time;
            time.start();
            // Writing a different value times only how long what the killed child left behind
            // delays the lock.
            writeValue(Registry::Root::CurrentUser, installationKey, "Toinen", "x");
            QVERIFY2(time.elapsed() < 10000, qPrintable(QStringLiteral("kohta %1: %2 ms").arg(point).arg(time.elapsed())));
        }
    }

    // A registry write killed at any of its file writes leaves, once the
    // next start has swept, no temporary copy beside the file; the user's
    // files of the same look, made before the write or after it, stay.
    void killedWriteIsSweptAtNextStart()
    {
        // Names that look like temporary copies, one as a template and one as random-looking
        // letters, that belong to the user and must survive the sweep.
        const QStringList userCopies{QStringLiteral("registry.ini.XXXXXX"), QStringLiteral("registry.ini.a1B2c3"),
                                     QStringLiteral("registry.ini.backup"), QStringLiteral("registry.ini.orig12")};
        writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/vanha/");
        const QString file = Registry::fileOf(Registry::Root::CurrentUser);
        const QString folder = QFileInfo(file).path();
        {
            // Made before the snapshot, so it is in every restored folder and is a user file from
            // before the write.
            QFile own(file + QStringLiteral(".Vanha1"));
            QVERIFY(own.open(QIODevice::WriteOnly));
            own.write("käyttäjän oma");
        }
        const crashtrial::FolderCopy before(folder);
        const QString clock = m_dir.filePath(QStringLiteral("kello"));
        const auto write = [] { writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/uusi/"); };
        const crashtrial::ChildRun whole = crashtrial::runInChild(write, 0);
        QVERIFY(whole.finished);
        for (const long point : crashtrial::killPoints(whole.calls, 100)) {
            before.restore();
            // Clears the folder named by unfinishedOwnerFileNotes, so nothing recorded by the
            // previous round carries into this one.
            QDir(unfinishedOwnerFileNotes()).removeRecursively();
            // The file times tick past the restored files' before the write.
            const QDateTime restored = QFileInfo(file + QStringLiteral(".Vanha1")).metadataChangeTime();
            // Rewrites a scratch file until its modification time is later than the restored
            // file's change time, so files the killed write makes are strictly newer even on file
            // systems with coarse timestamps.
            QTRY_VERIFY([&] {
                QFile tick(clock);
                return tick.open(QIODevice::WriteOnly) && tick.write("x") == 1 && (tick.close(), true)
                    && QFileInfo(clock).lastModified() > restored;
            }());
            QVERIFY(crashtrial::runInChild(write, point).killed);
            // The user's own copies made after the killed write, under names
            // of the same look, and a folder of theirs.
            for (const QString &name : userCopies) {
                QFile own(folder + u'/' + name);
                QVERIFY(own.open(QIODevice::WriteOnly));
                own.write("käyttäjän oma");
            }
            // A folder with a registry.ini inside, named like a copy; the sweep must leave the
            // folder and its content.
            QVERIFY(QDir(folder).mkpath(QStringLiteral("registry.ini.Kopio1")));
            {
                QFile own(folder + QStringLiteral("/registry.ini.Kopio1/registry.ini"));
                QVERIFY(own.open(QIODevice::WriteOnly));
            }
            // Runs what the next start runs, after the killed write and after the user's files
            // were made.
            sweepUnfinishedOwnerFiles();
            QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
            // Lock files are left out here; other tests cover what happens to them.
            left.removeIf([](const QString &name) { return name.endsWith(QStringLiteral(".lock")) || name.endsWith(QStringLiteral(".rmlock")); });
            QStringList expected = userCopies;
            // Anything in the folder beyond the real file, the user's copies and the user's folder
            // is a temporary copy the sweep missed.
            expected << QStringLiteral("registry.ini") << QStringLiteral("registry.ini.Vanha1") << QStringLiteral("registry.ini.Kopio1");
            expected.sort();
            left.sort();
            QVERIFY2(left == expected, qPrintable(QStringLiteral("kohta %1: %2").arg(point).arg(left.join(u','))));
            QVERIFY(QFile::exists(folder + QStringLiteral("/registry.ini.Kopio1/registry.ini")));
            // Removes the user's copies and folder so the next round starts from the snapshot
            // contents.
            for (const QString &name : userCopies)
                QVERIFY(QDir(folder).remove(name));
            QVERIFY(QDir(folder + QStringLiteral("/registry.ini.Kopio1")).removeRecursively());
        }
    }

    // What writers killed while taking or clearing the lock leave (a lock of
    // an ended process, empty lock files, a chain of ".rmlock" files, all
    // just made) never makes the next write wait: it goes through at once.
    void staleLocksNeverWait_data()
    {
        // For example ".lock.rmlock=empty" makes an empty file named registry.ini.lock.rmlock.
        QTest::addColumn<QStringList>("left"); // "<suffix after registry.ini>=<owner|empty>"
        QTest::newRow("ended owner") << QStringList{".lock=owner"};
        QTest::newRow("ended owner, its remover ended") << QStringList{".lock=owner", ".lock.rmlock=owner"};
        QTest::newRow("ended owner, empty remover") << QStringList{".lock=owner", ".lock.rmlock=empty"};
        QTest::newRow("empty lock, empty remover") << QStringList{".lock=empty", ".lock.rmlock=empty"};
        QTest::newRow("chain of removers")
            << QStringList{".lock=owner", ".lock.rmlock=empty", ".lock.rmlock.rmlock=owner", ".lock.rmlock.rmlock.rmlock=empty",
                           ".lock.rmlock.rmlock.rmlock.rmlock=empty"};
        QTest::newRow("removers without the lock") << QStringList{".lock.rmlock=empty", ".lock.rmlock.rmlock=owner"};
    }

    void staleLocksNeverWait()
    {
        QFETCH(QStringList, left);
        writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/vanha/");
        const QString file = Registry::fileOf(Registry::Root::CurrentUser);
        for (const QString &entry : left)
            leaveLock(file + entry.section(u'=', 0, 0), entry.section(u'=', 1));
        QElapsedTimer time;
        time.start();
        // The write runs in a child stopped after 20 seconds, so a write that would wait cannot
        // hang the test; the 5-second check below is the real limit.
        QVERIFY(runsThroughWithin(
            [] {
                Registry registry(Registry::Root::CurrentUser);
                return registry.openKey(installationKey, false) && registry.writeString("Ohjelma", "/opt/uusi/");
            },
            20));
        QVERIFY2(time.elapsed() < 5000, qPrintable(QString::number(time.elapsed())));
        Registry registry(Registry::Root::CurrentUser);
        QVERIFY(registry.openKey(installationKey, false));
        QCOMPARE(registry.readString("Ohjelma"), QStringLiteral("/opt/uusi/"));
        // The pattern matches ".lock" and every ".rmlock" chain, so the write must clear all of
        // them.
        QStringList locks = QDir(QFileInfo(file).path()).entryList({QStringLiteral("*.lock*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(locks, QStringList());
    }

    // Writes killed one after another, each leaving what it left for the
    // next, never make a later write wait.
    void repeatedKillsNeverWait()
    {
        writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/vanha/");
        const auto write = [] { writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/uusi/"); };
        const crashtrial::ChildRun whole = crashtrial::runInChild(write, 0);
        QVERIFY(whole.finished);
        // No restore between runs: each killed child leaves its files for the next one to meet.
        for (const long point : crashtrial::killPoints(whole.calls, 40))
            QVERIFY(crashtrial::runInChild(write, point).killed);
        QElapsedTimer time;
        time.start();
        QVERIFY(runsThroughWithin(
            [] {
                Registry registry(Registry::Root::CurrentUser);
                return registry.openKey(installationKey, false) && registry.writeString("Toinen", "x");
            },
            20));
        QVERIFY2(time.elapsed() < 5000, qPrintable(QString::number(time.elapsed())));
    }

    // Writers in processes of their own writing the same file at once lose
    // nothing: every value each write reported written is in the file.
    void concurrentWritersLoseNothing_data()
    {
        QTest::addColumn<int>("writers");
        QTest::newRow("two") << 2;
        QTest::newRow("three") << 3;
        QTest::newRow("four") << 4;
    }

    void concurrentWritersLoseNothing()
    {
        QFETCH(int, writers);
        // Writes per writer process; for example 3 writers give 3 * 40 = 120 value names.
        const int count = 40;
        writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/vexaro/");
        // Runs the writers in processes of their own; an empty string means every write reported
        // success.
        const QString failure = kirjoitaSamanaikaisesti(writers, count);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        Registry registry(Registry::Root::CurrentUser);
        QVERIFY(registry.openKey(installationKey + QStringLiteral("\\Testi"), false));
        QCOMPARE(registry.getValueNames().size(), writers * count);
        for (int w = 0; w < writers; ++w) {
            for (int n = 0; n < count; ++n)
                QCOMPARE(registry.readString(QStringLiteral("k%1_%2").arg(w).arg(n)), QStringLiteral("k%1-%2").arg(w).arg(n));
        }
        const QStringList locks = QDir(QFileInfo(Registry::fileOf(Registry::Root::CurrentUser)).path())
                                      .entryList({QStringLiteral("*.lock*")}, QDir::Files | QDir::Hidden);
        QCOMPARE(locks, QStringList());
    }

    // A living writer's lock is waited for, and never taken from it.
    void livingWritersLockIsWaitedFor()
    {
        writeValue(Registry::Root::CurrentUser, installationKey, "Ohjelma", "/opt/vanha/");
        // The test process holds the lock itself and is still running, so the owner named in the
        // lock file is alive.
        QLockFile held(Registry::fileOf(Registry::Root::CurrentUser) + QStringLiteral(".lock"));
        QVERIFY(held.tryLock(0));
        QElapsedTimer time;
        time.start();
        // The child's write has to wait for the held lock until the 2-second alarm ends it, so it
        // must not run through.
        QVERIFY(!runsThroughWithin(
            [] {
                Registry registry(Registry::Root::CurrentUser);
                return registry.openKey(installationKey, false) && registry.writeString("Ohjelma", "/opt/uusi/");
            },
            2));
        // The waiting writer took nothing: the lock is still held and the old value is unchanged
        // below.
        QVERIFY(held.isLocked());
        held.unlock();
        Registry registry(Registry::Root::CurrentUser);
        QVERIFY(registry.openKey(installationKey, false));
        QCOMPARE(registry.readString("Ohjelma"), QStringLiteral("/opt/vanha/"));
    }

    void failedWriteIsReported()
    {
        QFile blocker(m_system);
        // A plain file at the system folder's path means the registry folder cannot be created
        // there.
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        Registry registry(Registry::Root::LocalMachine);
        QVERIFY(registry.openKey(installationKey, true));
        QVERIFY(!registry.writeString("Ohjelma", "/opt/vexaro/"));
        // The error message names the registry file the write could not reach.
        QVERIFY(registry.errorString().contains(QStringLiteral("registry.ini")));
        // Removed here because init only removes folders, not a plain file at that path.
        QFile::remove(m_system);
    }

    void installationKeyFromMachineOrUser_data()
    {
        QTest::addColumn<bool>("machineKey");
        QTest::addColumn<bool>("machineValue");
        QTest::addColumn<bool>("userValue");
        // openMachineOrUserKey picks the machine root only if its key holds the value name,
        // otherwise the user root if that one holds it; with neither, the result is not open.
        QTest::addColumn<int>("expected"); // 0 machine, 1 user, -1 not open
        QTest::newRow("machine has the value") << true << true << true << 0;
        QTest::newRow("machine key without the value") << true << false << true << 1;
        QTest::newRow("machine lacks the key") << false << false << true << 1;
        QTest::newRow("neither has it") << true << false << false << -1;
    }

    void installationKeyFromMachineOrUser()
    {
        QFETCH(bool, machineKey);
        QFETCH(bool, machineValue);
        QFETCH(bool, userValue);
        QFETCH(int, expected);
        if (machineKey)
            writeValue(Registry::Root::LocalMachine, installationKey, machineValue ? "Ohjelma" : "Yritys", "/kone/");
        writeValue(Registry::Root::CurrentUser, installationKey, userValue ? "Ohjelma" : "Yritys", "/kayttaja/");

        // Opening the key alone is not enough, as the second row shows: the machine key exists
        // without the value, so the user key is opened.
        const Registry registry = openMachineOrUserKey(installationKey, "Ohjelma");
        QCOMPARE(registry.isOpen(), expected >= 0);
        if (expected < 0)
            return;
        QCOMPARE(registry.root(), expected == 0 ? Registry::Root::LocalMachine : Registry::Root::CurrentUser);
        QCOMPARE(registry.readString("Ohjelma"), expected == 0 ? QStringLiteral("/kone/") : QStringLiteral("/kayttaja/"));
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
