/*
 * Runs the annual notification print of pay year 2016 on the shipped report project and rejects
 * its print setup form. It then checks that the call returns false and that the hub is left as
 * after a finished print: the print year back at the current pay year 2017, the three printout
 * flags off, the project closed, and the rvdscVuosiIlmLahdevero connection on the
 * QueryVuosiIlmLahdevero query again.
 */
#include "filings/tax/vuosiilmoitus.h"
#include "filings/tax/vuosiilmoitusyritys.h"
#include "framework/dialogfixture.h"
#include "framework/print/kqsetupform.h"
#include "printing/tulosta.h"

#include <QtTest>
#include "testimain.h"

// The annual notification's print: a cancelled print leaves the hub as a
// finished one does, the annual printouts of the pay year again.
class TstVuosiIlmoitusTuloste : public QObject {
    Q_OBJECT

private slots:
    void peruttuPalauttaaVuodenJaYhteyden()
    {
        VuosiIlmoitusYritys yritys({2016});
        TVuosiIlmoitus ilmoitus(nullptr, 2016);
        ilmoitus.PalkkaVuosi = 2016;
        ilmoitus.Muodosta();
        TFormTulosta hub;
        hub.RvProject->setProjectFile(
            QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath(QStringLiteral("resources/Vexaro.rav")));
        // Set away from the current pay year, so the check after the cancel shows that it was put
        // back.
        TulostusVuosi = 2016;
        bool peruttu = false;
        kunAuki<TKQSetupForm>([&](TKQSetupForm &asetukset) {
            asetukset.reject();
            peruttu = true;
        });
        QVERIFY(!hub.TulostaVuosiIlmoitus(true, true, true, false));
        QVERIFY(peruttu);
        QCOMPARE(TulostusVuosi, NykyinenPalkkavuosi);
        QCOMPARE(NykyinenPalkkavuosi, 2017);
        QVERIFY(!hub.Saajakohtainen && !hub.SaajakohtainenLahdevero && !hub.Veroyhteenveto);
        QVERIFY(!hub.RvProject->isOpen());
        QCOMPARE(hub.RvProject->connection(QStringLiteral("rvdscVuosiIlmLahdevero"))->dataset(),
                 static_cast<Dataset *>(DModVN->kysely(QStringLiteral("QueryVuosiIlmLahdevero"))));
    }
};

VX_TEST_MAIN(TstVuosiIlmoitusTuloste)
#include "tst_vuosiilmoitustuloste.moc"
