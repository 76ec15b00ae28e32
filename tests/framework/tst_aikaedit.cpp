/*
 * Drives a TAikaEdit the way a person would, with real clicks and keys, inside a small window that
 * also holds a captioned label and a second line edit. Each test builds an Ikkuna, clicks near the
 * right end of the time box, types, and then leaves the box either with Tab or by calling
 * KentatKelpaavat on the whole window. A Viestivahti answers and records any message box that
 * opens. Table rows pair a typed text with either the time expected or the exact refusal text. The
 * test expects the name in that text to be the label's caption without its ampersand and trailing
 * colon.
 */
#include "framework/controls/aikaedit.h"
#include "framework/controls/hylkays.h"
#include "framework/dialogfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include "testimain.h"

// The time box as a person uses it: a click on its minutes, then keys.
class TestAikaEdit : public QObject {
    Q_OBJECT
private:
    // Holds the window as a member, so the time box and the line edit parented to it are destroyed
    // with it when the test function returns.
    struct Ikkuna {
        QWidget ikkuna;
        TAikaEdit *aika;
        // A second focusable field. Focus starts here so that the click on the time box is a real
        // focus change, and Tab from a valid time is expected to land here.
        QLineEdit *muu;
        explicit Ikkuna(const QString &otsake = QStringLiteral("&Aloitusaika:"))
        {
            auto *asettelu = new QVBoxLayout(&ikkuna);
            auto *otsikko = new QLabel(otsake, &ikkuna);
            aika = new TAikaEdit(&ikkuna);
            otsikko->setBuddy(aika);
            // 12:00 is the known starting time. The tests compare it with the selection after the
            // click, and with the stored time after a refusal.
            aika->setTime(QTime(12, 0));
            muu = new QLineEdit(&ikkuna);
            asettelu->addWidget(otsikko);
            asettelu->addWidget(aika);
            asettelu->addWidget(muu);
            ikkuna.show();
            // Keys and clicks reach only an active window, so the test waits for the window system
            // to activate it before sending any input.
            ikkuna.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
            muu->setFocus();
        }
        void napsautaMinuutteja()
        {
            // Clicks 8 px in from the right edge at half height. In a box 100 px wide that is x =
            // 92.
            QTest::mouseClick(aika, Qt::LeftButton, {}, QPoint(aika->width() - 8, aika->height() / 2));
        }
    };

private slots:
    // A time typed after a click replaces the whole time shown; Tab takes
    // it and shows it as "hh:mm". A text that is no time stays as typed,
    // marked, Tab does not leave it and the message names the box.
    void kirjoitettu_data()
    {
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QTime>("aika");
        QTest::addColumn<QString>("hylkays");
        const QString muoto = QStringLiteral("Anna kellonaika muodossa t:mm, esimerkiksi 7:00, 07:00 tai 0700.");
        QTest::newRow("7:00") << "7:00" << QTime(7, 0) << "";
        QTest::newRow("07:00") << "07:00" << QTime(7, 0) << "";
        QTest::newRow("0700") << "0700" << QTime(7, 0) << "";
        QTest::newRow("7.30") << "7.30" << QTime(7, 30) << "";
        QTest::newRow("730") << "730" << QTime(7, 30) << "";
        // A lone digit is expected to be read as whole hours.
        QTest::newRow("7") << "7" << QTime(7, 0) << "";
        QTest::newRow("0:00") << "0:00" << QTime(0, 0) << "";
        QTest::newRow("23:59") << "23:59" << QTime(23, 59) << "";
        QTest::newRow("2359") << "2359" << QTime(23, 59) << "";
        QTest::newRow("24:00") << "24:00" << QTime() << "Aloitusaika: \"24:00\" ei ole kellonaika. " + muoto;
        QTest::newRow("2400") << "2400" << QTime() << "Aloitusaika: \"2400\" ei ole kellonaika. " + muoto;
        QTest::newRow("7:60") << "7:60" << QTime() << "Aloitusaika: \"7:60\" ei ole kellonaika. " + muoto;
        // A single minute digit is expected to be refused, not read as 7:03 or 7:30.
        QTest::newRow("7:3") << "7:3" << QTime() << "Aloitusaika: \"7:3\" ei ole kellonaika. " + muoto;
        QTest::newRow("07000") << "07000" << QTime() << "Aloitusaika: \"07000\" ei ole kellonaika. " + muoto;
        QTest::newRow("7:00:00") << "7:00:00" << QTime() << "Aloitusaika: \"7:00:00\" ei ole kellonaika. " + muoto;
        // An empty box gets the name and the format hint, with no quoted text between them.
        QTest::newRow("tyhjä") << "" << QTime() << "Aloitusaika: " + muoto;
    }
    void kirjoitettu()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QTime, aika);
        QFETCH(QString, hylkays);
        Ikkuna i;
        i.napsautaMinuutteja();
        QVERIFY(i.aika->hasFocus());
        QCOMPARE(i.aika->selectedText(), QStringLiteral("12:00"));
        // The click selects all of "12:00". keyClicks with an empty string types nothing, so
        // Delete is what empties the box.
        if (kirjoitettu.isEmpty())
            QTest::keyClick(i.aika, Qt::Key_Delete);
        QTest::keyClicks(i.aika, kirjoitettu);
        // Created just before Tab, so only the boxes caused by leaving are recorded.
        Viestivahti vahti;
        QTest::keyClick(i.aika, Qt::Key_Tab);
        if (hylkays.isEmpty()) {
            QVERIFY(i.muu->hasFocus());
            QCOMPARE(i.aika->time(), aika);
            QCOMPARE(i.aika->text(), aika.toString(QStringLiteral("HH:mm")));
            QCOMPARE(vahti.nahdyt, QStringList());
            return;
        }
        // The watcher answers on its 10 ms timer, so the text arrives only after the event loop
        // has run.
        QTRY_COMPARE(vahti.nahdyt, QStringList {hylkays});
        QTRY_VERIFY(i.aika->hasFocus());
        QCOMPARE(i.aika->text(), kirjoitettu);
        QVERIFY(OnHylatty(i.aika));
        QCOMPARE(i.aika->time(), QTime(12, 0));
        // A window's command asks the box: it stops while the text is refused.
        i.muu->setFocus();
        QVERIFY(!KentatKelpaavat(&i.ikkuna));
        // Two copies: the command shows the same message again instead of staying silent.
        QCOMPARE(vahti.nahdyt, QStringList(2, hylkays));
        QTRY_VERIFY(i.aika->hasFocus());
        // The box is expected to get the focus back with the refused text selected, so the next
        // typing replaces it.
        QCOMPARE(i.aika->selectedText(), kirjoitettu);
        QTest::keyClicks(i.aika, QStringLiteral("1615"));
        // The mark is expected to clear as soon as the text is valid, before the box is left.
        QVERIFY(!OnHylatty(i.aika));
        QVERIFY(KentatKelpaavat(&i.ikkuna));
        QCOMPARE(i.aika->time(), QTime(16, 15));
        QCOMPARE(i.aika->text(), QStringLiteral("16:15"));
    }

    // The refusal names the box by its caption once, whatever the caption
    // ends with, by Tab and by a command alike.
    void nimetaanKerran_data()
    {
        QTest::addColumn<QString>("otsake");
        QTest::addColumn<QString>("nimi");
        QTest::newRow("sana") << "Tauko &alkoi:" << "Tauko alkoi";
        QTest::newRow("sulku") << "Klo (alku)" << "Klo (alku)";
        QTest::newRow("tähti") << "Työaika *" << "Työaika *";
    }
    void nimetaanKerran()
    {
        QFETCH(QString, otsake);
        QFETCH(QString, nimi);
        const QString viesti = nimi + QStringLiteral(": \"25\" ei ole kellonaika. Anna kellonaika muodossa t:mm, "
                                                     "esimerkiksi 7:00, 07:00 tai 0700.");
        Ikkuna i(otsake);
        i.napsautaMinuutteja();
        QTest::keyClicks(i.aika, QStringLiteral("25"));
        Viestivahti vahti;
        QTest::keyClick(i.aika, Qt::Key_Tab);
        QTRY_COMPARE(vahti.nahdyt, QStringList {viesti});
        i.muu->setFocus();
        QVERIFY(!KentatKelpaavat(&i.ikkuna));
        // Exactly two copies: each path names the box once and does not repeat the caption.
        QCOMPARE(vahti.nahdyt, QStringList(2, viesti));
    }

    // A command taking the box without Tab stores the typed time and tells
    // the window once; a time set by the program is taken as it is.
    void otetaanKomennolla()
    {
        Ikkuna i;
        QList<QTime> muutokset;
        connect(i.aika, &TAikaEdit::timeChanged, this, [&muutokset](const QTime &t) { muutokset << t; });
        i.napsautaMinuutteja();
        QTest::keyClicks(i.aika, QStringLiteral("0745"));
        // Typing alone does not store the time; it stays 12:00 until the box is taken.
        QCOMPARE(i.aika->time(), QTime(12, 0));
        QVERIFY(KentatKelpaavat(&i.ikkuna));
        QCOMPARE(i.aika->time(), QTime(7, 45));
        QCOMPARE(i.aika->text(), QStringLiteral("07:45"));
        // A second command with the text unchanged must not emit again, as muutokset shows.
        QVERIFY(KentatKelpaavat(&i.ikkuna));
        i.aika->setTime(QTime(6, 5, 59));
        // Seconds are dropped: 6:05:59 shows as 06:05 and is signalled as 6:05:00.
        QCOMPARE(i.aika->text(), QStringLiteral("06:05"));
        QCOMPARE(muutokset, (QList<QTime> {QTime(7, 45), QTime(6, 5)}));
    }
};

VX_TEST_MAIN(TestAikaEdit)
#include "tst_aikaedit.moc"
