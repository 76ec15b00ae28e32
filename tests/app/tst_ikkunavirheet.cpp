#include "app/vexaro/ikkunapalvelut.h"
#include "payroll/paa/palkkalista.h"
#include "payroll/paaikkunakehys.h"

#include <QAction>
#include <QFile>
#include <QtTest>
#include "testimain.h"

// A window the main window opens that fails is told to the user once and
// written to the company's log, as every other error of the program is.
class TstIkkunaVirheet : public QObject {
    Q_OBJECT

private slots:
    void maksuaineistonEsteKirjataanLokiin()
    {
        PaaIkkunaKehys kehys;
        QVERIFY(kehys.ok);
        // An approved pay of an employee without a bank account, marked in the list.
        kehys.lisaaPalkka(7, PaaIkkunaKehys::Vuosi, 1, 1, 0, QDate(PaaIkkunaKehys::Vuosi, 5, 15));
        TFormPaa &paa = kehys.avaa();
        KytkePaaikkunanPalvelut(paa);
        QVERIFY(kehys.dm->Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), 7));
        QTest::keyClick(paa.DBGridEH_palkat, Qt::Key_Space);
        QCOMPARE(kehys.merkityt(), QList<int>{7});
        QVERIFY(paa.Act_Maksuaineisto->isEnabled());
        paa.Act_Maksuaineisto->trigger();
        const QString syy = QStringLiteral("Tarkista valittujen työntekijöiden Iban. Kaikkien valittujen työntekijöiden "
                                           "tilinumeroita ei ole määritelty!");
        QCOMPARE(kehys.viestit.naytetyt, QStringList{syy});
        QFile loki(QDir(kehys.yritys).filePath(QStringLiteral("Vexaro_LOG.TXT")));
        QVERIFY(loki.open(QIODevice::ReadOnly));
        const QByteArray sisalto = loki.readAll();
        QVERIFY2(sisalto.contains("Tarkista valittujen ty\xf6ntekij\xf6iden Iban."), sisalto.right(300).constData());
    }
};

VX_TEST_MAIN(TstIkkunaVirheet)
#include "tst_ikkunavirheet.moc"
