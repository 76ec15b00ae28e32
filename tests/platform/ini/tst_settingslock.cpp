#include "platform/ini/inifile.h"
#include "platform/registry/registry.h"
#include "platform/registry/settingslock.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <thread>

// A writer that opened the lock file just before its holder removed it and
// let go of it locks a file no longer under the name, while the next writer
// makes the name again and locks that: the two must never both hold the
// lock. Each writer kind of settings files is tried, stopped between its
// open and its lock.
class TestSettingsLock : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("user")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_dir.filePath(QStringLiteral("system")).toLocal8Bit());
    }

    void cleanup() { SettingsLock::setOpenedForTests({}); }

    void lateOpenerWaitsForTheNextHolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("lock") << QStringLiteral("lock");
        QTest::newRow("ini") << QStringLiteral("ini");
        QTest::newRow("registry") << QStringLiteral("registry");
    }

    void lateOpenerWaitsForTheNextHolder()
    {
        QFETCH(QString, kind);
        const QString file = kind == u"registry" ? Registry::fileOf(Registry::Root::CurrentUser)
                                                 : m_dir.filePath(kind + QStringLiteral(".ini"));
        QVERIFY(QDir().mkpath(QFileInfo(file).path()));

        // The writer in the thread stops at its first open until let go.
        QSemaphore opened;
        QSemaphore resume;
        std::atomic<int> opens{0};
        QThread *const main = QThread::currentThread();
        SettingsLock::setOpenedForTests([&] {
            if (QThread::currentThread() == main)
                return;
            if (++opens == 1) {
                opened.release();
                resume.acquire();
            }
        });

        auto holder = std::make_unique<SettingsLock>(file);
        QVERIFY(holder->isLocked());
        std::atomic<bool> done{false};
        bool written = false;
        std::thread writer([&] {
            if (kind == u"lock") {
                written = SettingsLock(file).isLocked();
            } else if (kind == u"ini") {
                written = IniFile(file).writeString(QStringLiteral("Asetukset"), QStringLiteral("Arvo"), QStringLiteral("1"));
            } else {
                Registry registry(Registry::Root::CurrentUser);
                written = registry.openKey(QStringLiteral("\\Software\\Testi"), true)
                    && registry.writeString(QStringLiteral("Arvo"), QStringLiteral("1"));
            }
            done = true;
        });
        const auto joined = qScopeGuard([&] {
            resume.release();
            writer.join();
        });
        QVERIFY(opened.tryAcquire(1, 20000));

        holder.reset(); // the holder removes the name and lets go
        auto next = std::make_unique<SettingsLock>(file); // the next writer makes the name again
        QVERIFY(next->isLocked());
        resume.release();

        // The stopped writer goes on: it either wrongly holds the lock at
        // once, or opens the name again and finds it held.
        QTRY_VERIFY_WITH_TIMEOUT(done || opens >= 3, 20000);
        QVERIFY2(!done, "two writers held the settings lock at once");
        QVERIFY(QFile::exists(file + QStringLiteral(".lock")));

        // Once the next writer lets go, the stopped one writes.
        next.reset();
        QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
        QVERIFY(written);
        if (kind == u"ini")
            QCOMPARE(IniFile(file).readString(QStringLiteral("Asetukset"), QStringLiteral("Arvo"), QString()), QStringLiteral("1"));
        QVERIFY(!QFile::exists(file + QStringLiteral(".lock")));
    }
};

QTEST_GUILESS_MAIN(TestSettingsLock)
#include "tst_settingslock.moc"
