/*
 * Checks the save question ViestiLaatikot::kysyTallennus asks before a window closes. A zero-delay
 * timer finds the modal box once it is up, records its text and button labels, then clicks the
 * row's button or sends Esc. The test compares the returned answer, the question and the labels.
 */
#include "data/kayttajaviestit.h"
#include "framework/forms/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include "testimain.h"

// The message boxes the windows ask with, as a person sees them.
class TestKayttajaviestit : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first row, so what it installs into the application is in
    // place for every box below.
    void initTestCase() { InstallFinnishQtTexts(*qApp); }

    // The question before a window closes offers "Kyllä" and "Peruuta": the
    // second keeps the window open, as it says, and so does Esc.
    void tallennusKysytaan_data()
    {
        QTest::addColumn<QString>("painettu");
        QTest::addColumn<bool>("tallennetaan");
        QTest::newRow("Kyllä") << QStringLiteral("Kyllä") << true;
        QTest::newRow("Peruuta") << QStringLiteral("Peruuta") << false;
        QTest::newRow("Esc") << QStringLiteral("Esc") << false;
    }

    void tallennusKysytaan()
    {
        QFETCH(QString, painettu);
        QFETCH(bool, tallennetaan);
        QStringList napit;
        QString kysymys;
        // Queued before kysyTallennus blocks in the box's event loop, so it runs while the box is
        // the active modal widget; the captured locals are still alive because the call returns
        // only once the box is closed.
        QTimer::singleShot(0, this, [&] {
            auto *laatikko = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!laatikko)
                return;
            kysymys = laatikko->text();
            // Mnemonic '&' marks are stripped so labels compare as plain text.
            for (QAbstractButton *nappi : laatikko->buttons())
                napit << nappi->text().remove(u'&');
            if (painettu == QLatin1String("Esc")) {
                QTest::keyClick(laatikko, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton *nappi : laatikko->buttons()) {
                if (nappi->text().remove(u'&') == painettu)
                    nappi->click();
            }
        });
        ViestiLaatikot viestit;
        QCOMPARE(viestit.kysyTallennus(QStringLiteral("Palkka"), QStringLiteral("Talletetaanko muutokset ?")),
                 tallennetaan);
        QCOMPARE(kysymys, QStringLiteral("Talletetaanko muutokset ?"));
        // Sorted so the check does not depend on the order buttons() returns them in.
        napit.sort();
        QCOMPARE(napit, (QStringList {QStringLiteral("Kyllä"), QStringLiteral("Peruuta")}));
    }
};

VX_TEST_MAIN(TestKayttajaviestit)
#include "tst_kayttajaviestit.moc"
