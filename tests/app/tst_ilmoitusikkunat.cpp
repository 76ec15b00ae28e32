#include "app/vexaro/ikkunapalvelut.h"
#include "filings/bookkeeping/tilioinninhallinta.h"
#include "filings/paymentforms/pohj.h"
#include "filings/tax/formkuukaudenvalinta.h"
#include "framework/dialogfixture.h"
#include "payroll/paaikkunakehys.h"
#include "payroll/perus/formperus.h"

#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include "testimain.h"

namespace {

// The entry of the main window's menu `valikko` captioned `kohta`.
QAction *valikonKohta(TFormPaa &paa, const QString &valikko, const QString &kohta)
{
    for (QAction *v : paa.menuBar()->actions())
        if (v->text() == valikko)
            for (QAction *a : v->menu()->actions())
                if (a->text() == kohta)
                    return a;
    return nullptr;
}

} // namespace

// The windows of the filings that the main window and the basic-data window
// open, wired as the program wires them.
class TstIlmoitusikkunat : public QObject {
    Q_OBJECT

private slots:
    // Toiminnot > "Tiliöinnin hallinta..." opens the bulk change of the pay
    // types' ledger accounts; "Sulje" closes it.
    void tilioinninHallinta()
    {
        PaaIkkunaKehys kehys;
        TFormPaa &paa = kehys.avaa();
        KytkePaaikkunanPalvelut(paa);
        QAction *kohta = valikonKohta(paa, QStringLiteral("&Toiminnot"), QStringLiteral("Tiliöinnin hallinta..."));
        QVERIFY(kohta);
        QCOMPARE(kohta, paa.Act_TilioinninHallinta);
        QVERIFY(kohta->isEnabled());
        QString otsikko;
        kunAuki<TFormTilioinninHallinta>([&otsikko](TFormTilioinninHallinta &d) {
            otsikko = d.windowTitle();
            QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
        });
        kohta->trigger();
        QCOMPARE(otsikko, QStringLiteral("Tilöinnin hallinta"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Tulosteet > "Kuukausiraportti (aiempi malli)..." asks the month with
    // the month picker captioned "Kuukausiraportti", at first this month;
    // "Peruuta" prints nothing.
    void kuukausiraporttiKuukaudelta()
    {
        PaaIkkunaKehys kehys;
        TFormPaa &paa = kehys.avaa();
        KytkePaaikkunanPalvelut(paa);
        QAction *kohta =
            valikonKohta(paa, QStringLiteral("T&ulosteet"), QStringLiteral("Kuukausiraportti (aiempi malli)..."));
        QVERIFY(kohta);
        QCOMPARE(kohta, paa.miKuukausiraporttiKuukaudelta);
        QVERIFY(kohta->isEnabled());
        QString otsikko;
        int kuukausi = 0;
        int vuosi = 0;
        kunAuki<TFormKuukaudenValinta>([&](TFormKuukaudenValinta &d) {
            otsikko = d.windowTitle();
            kuukausi = d.EditKuukausi->value();
            vuosi = d.EditVuosi->value();
            QTest::mouseClick(d.btnPeruuta, Qt::LeftButton);
        });
        kohta->trigger();
        QCOMPARE(otsikko, QStringLiteral("Kuukausiraportti"));
        QCOMPARE(kuukausi, 6);
        QCOMPARE(vuosi, PaaIkkunaKehys::Vuosi);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The basic-data window's "Pankkiohjelmat" opens the bank-program editor.
    void pankkiohjelmat()
    {
        PaaIkkunaKehys kehys;
        TFormPaa &paa = kehys.avaa();
        KytkePaaikkunanPalvelut(paa);
        QString otsikko;
        bool kaytossa = false;
        kunAuki<TFormPerus>([&](TFormPerus &perus) {
            kaytossa = perus.SpeedButton6->isEnabled();
            kunAuki<TFrmPOhj>([&otsikko](TFrmPOhj &d) {
                otsikko = d.windowTitle();
                QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
            });
            QCOMPARE(perus.SpeedButton6->text(), QStringLiteral("Pankkiohjelmat"));
            QTest::mouseClick(perus.SpeedButton6, Qt::LeftButton);
            perus.reject();
        });
        paa.Act_Ohjaustiedot->trigger();
        QVERIFY(kaytossa);
        QCOMPARE(otsikko, QStringLiteral("Pankkiohjelmat"));
        QVERIFY(!QApplication::activeModalWidget());
    }
};

VX_TEST_MAIN(TstIlmoitusikkunat)
#include "tst_ilmoitusikkunat.moc"
