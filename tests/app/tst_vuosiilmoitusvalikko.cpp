/*
 * Checks that the main window, wired by KytkePaaikkunanPalvelut, offers Ilmoitukset >
 * "Vuosi-ilmoitus..." as the enabled Act_VuosiIlmoitus action, and that triggering it opens
 * TFormVuosiIlm. The kunAuki handler is registered before the trigger. It records the window's
 * title and pay year, then closes the window with its exit button, and the captured values are
 * compared only after trigger() returns.
 */
#include "app/vexaro/ikkunapalvelut.h"
#include "filings/tax/formvuosiilm.h"
#include "framework/dialogfixture.h"
#include "payroll/paaikkunakehys.h"

#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include "testimain.h"

// The main window wired as the program wires it opens the annual
// notification from Ilmoitukset > "Vuosi-ilmoitus...".
class TstVuosiIlmoitusValikko : public QObject {
    Q_OBJECT

private slots:
    void avautuuIlmoituksistaValikosta()
    {
        PaaIkkunaKehys kehys;
        TFormPaa &paa = kehys.avaa();
        KytkePaaikkunanPalvelut(paa);
        QAction *valinta = nullptr;
        // The entry is found by its visible caption, ampersand included, so a renamed or moved
        // menu entry fails here even if the action itself still exists. A later match would
        // overwrite an earlier one.
        for (QAction *valikko : paa.menuBar()->actions())
            if (valikko->text() == u"&Ilmoitukset")
                for (QAction *a : valikko->menu()->actions())
                    if (a->text() == u"Vuosi-ilmoitus...")
                        valinta = a;
        QVERIFY(valinta);
        QCOMPARE(valinta, paa.Act_VuosiIlmoitus);
        QVERIFY(valinta->isEnabled());
        QString otsikko;
        int vuosi = 0;
        kunAuki<TFormVuosiIlm>([&](TFormVuosiIlm &ikkuna) {
            otsikko = ikkuna.windowTitle();
            vuosi = ikkuna.EditPalkkavuosi->value();
            QTest::mouseClick(ikkuna.btnPoistu, Qt::LeftButton);
        });
        valinta->trigger();
        QCOMPARE(otsikko, QStringLiteral("Vuosi-ilmoituksen muodostaminen"));
        // The pay year starts at Clock's current year, not at a year fixed by the frame.
        QCOMPARE(vuosi, Clock::today().year());
    }
};

VX_TEST_MAIN(TstVuosiIlmoitusValikko)
#include "tst_vuosiilmoitusvalikko.moc"
