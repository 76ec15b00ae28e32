#include "framework/dialogfixture.h"
#include "testimain.h"

#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QVBoxLayout>

// How the tests answer a modal window: only once it is the window the
// keyboard types into, and a failing step closes it, so that a broken test
// ends with its message instead of its time limit.
class TstModaalivastaus : public QObject {
    Q_OBJECT

private slots:
    // Typing goes to the dialog that was asked for: the answer runs once it
    // is the active window, and what it typed is what the dialog holds.
    void vastaaAktiiviseen()
    {
        QDialog d;
        auto *kentta = new QLineEdit(&d);
        (new QVBoxLayout(&d))->addWidget(kentta);
        bool aktiivinen = false;
        kunAuki<QDialog>([&aktiivinen](QDialog &auki) {
            aktiivinen = auki.isActiveWindow() && QApplication::activeWindow() == &auki;
            QTest::keyClicks(auki.findChild<QLineEdit *>(), QStringLiteral("-3"));
            auki.accept();
        });
        QCOMPARE(d.exec(), int(QDialog::Accepted));
        QVERIFY(aktiivinen);
        QCOMPARE(kentta->text(), QStringLiteral("-3"));
    }

    // A step that fails inside the answer closes the dialog, and so does a
    // message box left unanswered (after two seconds here): the program
    // reports each failure with its message and goes on to the next test
    // function, long before the time limit of a test function.
    void epaonnistuminenSulkeeIkkunan()
    {
        QProcess apu;
        apu.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment ymparisto = QProcessEnvironment::systemEnvironment();
        ymparisto.insert(QStringLiteral("VEXARO_VASTAAMATON_VIESTI"), QStringLiteral("2"));
        apu.setProcessEnvironment(ymparisto);
        apu.start(QStringLiteral(MODAALIAPU), {});
        QVERIFY(apu.waitForStarted());
        // The function limit of the helper is the suite's: a dialog left
        // open would hold it there, and this test waits for less.
        const bool loppui = apu.waitForFinished(120000);
        const QString tuloste = QString::fromLocal8Bit(apu.readAll());
        if (!loppui) {
            apu.kill();
            apu.waitForFinished();
        }
        QVERIFY2(loppui, qPrintable(tuloste));
        QCOMPARE(apu.exitStatus(), QProcess::NormalExit);
        QCOMPARE(apu.exitCode(), 2);
        QVERIFY2(tuloste.contains(QLatin1String("FAIL!  : ModaaliApu::epaonnistuuDialogissa()")), qPrintable(tuloste));
        QVERIFY2(tuloste.contains(QLatin1String("tahallaan toisin")), qPrintable(tuloste));
        QVERIFY2(tuloste.contains(QLatin1String("FAIL!  : ModaaliApu::vastaamatonViesti() Kukaan ei vastannut 2 "
                                                "sekuntiin ikkunaan \"Vexarion: Tahallaan vastaamatta\"")),
                 qPrintable(tuloste));
        QVERIFY2(tuloste.contains(QLatin1String("PASS   : ModaaliApu::jatkuuSeuraavaan()")), qPrintable(tuloste));
    }
};

VX_TEST_MAIN(TstModaalivastaus)
#include "tst_modaalivastaus.moc"
