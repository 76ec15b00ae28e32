/*
 * Tests EdellinenAjo, which detects earlier running copies of a program started from the same path
 * and limits how many may run. Some tests start a helper program as real processes, copied as
 * Vexaro into folders under a temporary directory, and read its output lines. KAYNNISSA means the
 * copy runs on, NOSTETTU means an earlier copy was raised, and exit code 7 means a copy stopped
 * because one was already running. Other tests create several EdellinenAjo objects in this
 * process. All copies share the lock folder m_lukot, which is passed to the helper together with
 * the maximum count.
 */
#include "framework/instance/edellinenajo.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include "testimain.h"

class TestEdellinenAjo : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    // The lock folder path, shared by every helper process and EdellinenAjo object so that they
    // see each other.
    QString m_lukot;

    // The test program copied as <folder>/Vexaro under the temporary folder.
    QString ohjelma(const QString &kansio)
    {
        // Creates the folder when needed and copies the helper only once, so later calls for the
        // same folder return the same path.
        QDir().mkpath(m_tmp.filePath(kansio));
        const QString polku = m_tmp.filePath(kansio + QStringLiteral("/Vexaro"));
        if (!QFile::exists(polku))
            QFile::copy(QStringLiteral(INSTANSSIAPU), polku);
        return polku;
    }

    // Starts the helper with the lock folder and the maximum count as arguments, without waiting
    // for it to start.
    std::unique_ptr<QProcess> kaynnista(const QString &polku, int maxCount = 1)
    {
        auto p = std::make_unique<QProcess>();
        p->start(polku, {m_lukot, QString::number(maxCount)});
        return p;
    }

    // Reads lines until one equals rivi exactly, including its newline, and skips all other lines.
    // It returns false once the process has ended with nothing left to read, or after 15 seconds.
    static bool odotaRivia(QProcess &p, const QByteArray &rivi)
    {
        QDeadlineTimer raja(15000);
        while (!raja.hasExpired()) {
            if (p.canReadLine()) {
                if (p.readLine() == rivi)
                    return true;
                continue;
            }
            if (p.state() == QProcess::NotRunning)
                return false;
            // Waits up to 200 ms for more output, so the loop does not spin while the process is
            // silent.
            p.waitForReadyRead(200);
        }
        return false;
    }

    static void lopeta(QProcess &p)
    {
        // Closes the helper's input. The test then expects the helper to exit with code 0 within
        // 10 seconds.
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(10000));
        QCOMPARE(p.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_lukot = m_tmp.filePath(QStringLiteral("lukot"));
    }

    void nameDependsOnPathAndCaseButNotOnBackslashes()
    {
        // Removing the backslashes from a path leaves its name unchanged, but a change of letter
        // case gives a different name.
        QCOMPARE(EdellinenAjo::nimiPolusta(QStringLiteral("C:\\Ohjelmat\\Vexaro\\Vexaro.exe")),
                 EdellinenAjo::nimiPolusta(QStringLiteral("C:OhjelmatVexaroVexaro.exe")));
        QVERIFY(EdellinenAjo::nimiPolusta(QStringLiteral("/opt/a/Vexaro"))
                != EdellinenAjo::nimiPolusta(QStringLiteral("/opt/A/Vexaro")));
    }

    void secondStartFromSamePathEndsAndRaisesFirst()
    {
        const QString polku = ohjelma(QStringLiteral("a"));
        auto eka = kaynnista(polku);
        QVERIFY(odotaRivia(*eka, "KAYNNISSA\n"));

        auto toka = kaynnista(polku);
        QVERIFY(toka->waitForFinished(10000));
        QCOMPARE(toka->exitCode(), 7);
        QVERIFY(toka->readAllStandardOutput().isEmpty());
        // The first copy's window was minimised: it is restored before raised.
        QVERIFY(odotaRivia(*eka, "NOSTETTU\n"));

        // A copy in another folder is another program.
        auto muualla = kaynnista(ohjelma(QStringLiteral("b")));
        QVERIFY(odotaRivia(*muualla, "KAYNNISSA\n"));
        lopeta(*muualla);

        lopeta(*eka);
        // Once the first copy has exited, a new start from its path runs normally.
        auto uusi = kaynnista(polku);
        QVERIFY(odotaRivia(*uusi, "KAYNNISSA\n"));
        lopeta(*uusi);
    }

    void killedCopyBlocksNothing()
    {
        const QString polku = ohjelma(QStringLiteral("c"));
        auto eka = kaynnista(polku);
        QVERIFY(odotaRivia(*eka, "KAYNNISSA\n"));
        // A killed copy cannot clean up after itself, yet the next start from its path still runs.
        eka->kill();
        QVERIFY(eka->waitForFinished(10000));

        auto uusi = kaynnista(polku);
        QVERIFY(odotaRivia(*uusi, "KAYNNISSA\n"));
        lopeta(*uusi);
    }

    void withMaximumTwoTheThirdRaisesTheSecond()
    {
        const QString polku = QStringLiteral("/opt/maksimi/Vexaro");
        EdellinenAjo eka(m_lukot), toka(m_lukot), kolmas(m_lukot);
        QSignalSpy ekaNostettu(&eka, &EdellinenAjo::nostettu);
        QSignalSpy tokaNostettu(&toka, &EdellinenAjo::nostettu);

        // With a maximum of 2, the first two calls return false and run on. The third returns
        // true, is not counted (laskettu is false), and raises the second copy rather than the
        // first.
        QVERIFY(!eka.TarkistaEdellinenAjo(polku, 2));
        QVERIFY(!toka.TarkistaEdellinenAjo(polku, 2));
        QVERIFY(kolmas.TarkistaEdellinenAjo(polku, 2));
        QVERIFY(!kolmas.laskettu());
        QTRY_COMPARE(tokaNostettu.count(), 1);
        QCOMPARE(ekaNostettu.count(), 0);
    }

    void copyThatEndedDoesNotLowerTheCount()
    {
        const QString polku = QStringLiteral("/opt/laskuri/Vexaro");
        auto eka = std::make_unique<EdellinenAjo>(m_lukot);
        QVERIFY(!eka->TarkistaEdellinenAjo(polku, 1));
        {
            EdellinenAjo toka(m_lukot);
            // The refused copy ends within this block. Its end must not free the place held by
            // eka, so kolmas is refused too.
            QVERIFY(toka.TarkistaEdellinenAjo(polku, 1));
        }
        EdellinenAjo kolmas(m_lukot);
        QVERIFY(kolmas.TarkistaEdellinenAjo(polku, 1));

        // Only after eka is gone can a new copy run.
        eka.reset();
        EdellinenAjo neljas(m_lukot);
        QVERIFY(!neljas.TarkistaEdellinenAjo(polku, 1));
    }

    void anyOtherMessageIsIgnored_data()
    {
        QTest::addColumn<QByteArray>("viesti");
        // The three rows are an unrelated text, the raise message with one extra byte, and the
        // message's first 5 bytes; none must raise the window.
        QTest::newRow("komento") << QByteArray("rm -rf /\n");
        QTest::newRow("viesti ja lisaa") << EdellinenAjo::nostoViesti() + "x";
        QTest::newRow("alku") << EdellinenAjo::nostoViesti().left(5);
    }

    void anyOtherMessageIsIgnored()
    {
        QFETCH(QByteArray, viesti);
        const QString polku = QStringLiteral("/opt/viesti/Vexaro");
        EdellinenAjo eka(m_lukot);
        QSignalSpy nostettu(&eka, &EdellinenAjo::nostettu);
        QVERIFY(!eka.TarkistaEdellinenAjo(polku, 1));

        QLocalSocket socket;
        // Connects straight to the socket of the running copy, named from the lock folder,
        // "vexaro-", the path's name and ".sock".
        socket.connectToServer(m_lukot + QStringLiteral("/vexaro-") + EdellinenAjo::nimiPolusta(polku)
                               + QStringLiteral(".sock"));
        QVERIFY(socket.waitForConnected(2000));
        socket.write(viesti);
        QVERIFY(socket.waitForBytesWritten(2000));
        socket.disconnectFromServer();
        // Gives the running copy 300 ms to read and handle the message before checking that no
        // signal was sent.
        QTest::qWait(300);
        QCOMPARE(nostettu.count(), 0);
    }
};

VX_TEST_MAIN(TestEdellinenAjo)
#include "tst_edellinenajo.moc"
