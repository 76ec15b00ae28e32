#include "data/ohjaustiedot.h"
#include "filings/tax/frmtilisiirtoyhteinen.h"
#include "framework/company/tiedotdat.h"
#include "framework/controls/valuecombobox.h"
#include "framework/dialogfixture.h"
#include "payroll/perus/formperus.h"
#include "payroll/perusviestitallenne.h"
#include "payroll/perusyritys.h"
#include "platform/ini/inifile.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include "testimain.h"

// The tax administration's receiving account is one value of the company:
// typed or chosen on the employer's payment slip or on the settings page
// ("Veroviraston IBAN"), it shows in the other. The test base data offers
// Nordea FI21 1234 5600 0007 85 and OP FI49 5000 9420 0287 30.
class TstVerohallinnonTili : public QObject {
    Q_OBJECT

    TestSettings m_settings;
    std::unique_ptr<PerusYritys> m_p;
    PerusViestiTallenne m_viestit;

    // The settings page open, given to `toimi`, then closed as the person closes it.
    void asetuksissa(const std::function<void(TFormPerus &)> &toimi)
    {
        std::unique_ptr<TFormPerus> f(TCustomKQForm::createForm<TFormPerus>());
        f->pc_Perustiedot->setCurrentIndex(TFormPerus::Ohjaustiedot);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        toimi(*f);
        f->close();
    }

    // The employer's payment slip open, given to `toimi`, then cancelled.
    static void tilisiirrossa(const std::function<void(TfrmTilisiirtoYhteinen &)> &toimi)
    {
        TfrmTilisiirtoYhteinen slip;
        slip.AsetaKutsuja(QStringLiteral("VX"));
        slip.AsetaKohdekausi(QStringLiteral("6"));
        slip.AsetaVuosi(QStringLiteral("2017"));
        slip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slip));
        toimi(slip);
        QTest::mouseClick(slip.btnPeruuta, Qt::LeftButton);
    }

    static void kirjoita(TValueComboBox *valinta, const QString &tili)
    {
        valinta->setFocus();
        valinta->lineEdit()->selectAll();
        QTest::keyClicks(valinta, tili);
        QTest::keyClick(valinta, Qt::Key_Tab);
    }

    static QString tallennettu()
    {
        return IniFile(TiedotDatPath(OhjaustiedotOlio->hakemisto()))
            .readString(QStringLiteral("Kausiverotilisiirto"), QStringLiteral("SaajanIBAN"), QStringLiteral("<puuttuu>"));
    }

private slots:
    void initTestCase() { QVERIFY(m_settings.install()); }
    void init() { m_p = std::make_unique<PerusYritys>(); }
    void cleanup()
    {
        m_p.reset();
        m_viestit.viestit.clear();
    }

    void asetuksissaKirjoitettuNakyyTilisiirrossa()
    {
        asetuksissa([](TFormPerus &f) {
            QVERIFY(f.cbIBAN->isEditable());
            kirjoita(f.cbIBAN, QStringLiteral("FI37 1590 3000 0007 76"));
        });
        QCOMPARE(m_viestit.viestit, QStringList());
        QCOMPARE(tallennettu(), QStringLiteral("FI37 1590 3000 0007 76"));
        tilisiirrossa([](TfrmTilisiirtoYhteinen &slip) {
            QCOMPARE(slip.cbIBAN->currentText(), QStringLiteral("FI37 1590 3000 0007 76"));
            QCOMPARE(slip.SaajanIBAN(), QStringLiteral("FI37 1590 3000 0007 76"));
        });
        // The slip left it as it was, and the page shows it again.
        QCOMPARE(tallennettu(), QStringLiteral("FI37 1590 3000 0007 76"));
        asetuksissa([](TFormPerus &f) { QCOMPARE(f.cbIBAN->currentText(), QStringLiteral("FI37 1590 3000 0007 76")); });
    }

    void tilisiirrossaKirjoitettuNakyyAsetuksissa()
    {
        tilisiirrossa([](TfrmTilisiirtoYhteinen &slip) { kirjoita(slip.cbIBAN, QStringLiteral("fi21 1234 5600 0007 85 ")); });
        asetuksissa([](TFormPerus &f) {
            // The base data's own account: its row is chosen.
            QCOMPARE(f.cbIBAN->currentIndex(), 0);
            QCOMPARE(f.cbIBAN->currentText(), QStringLiteral("Nordea FI21 1234 5600 0007 85"));
        });
        tilisiirrossa([](TfrmTilisiirtoYhteinen &slip) { kirjoita(slip.cbIBAN, QStringLiteral("FI37 1590 3000 0007 76")); });
        asetuksissa([](TFormPerus &f) {
            QCOMPARE(f.cbIBAN->currentIndex(), -1);
            QCOMPARE(f.cbIBAN->currentText(), QStringLiteral("FI37 1590 3000 0007 76"));
        });
        QCOMPARE(m_viestit.viestit, QStringList());
    }

    void asetuksissaValittuRiviNakyyTilisiirrossa()
    {
        asetuksissa([](TFormPerus &f) {
            f.cbIBAN->setFocus();
            f.cbIBAN->showPopup();
            QTest::keyClick(f.cbIBAN->view(), Qt::Key_Down);
            QTest::keyClick(f.cbIBAN->view(), Qt::Key_Return);
            QCOMPARE(f.cbIBAN->currentText(), QStringLiteral("OP FI49 5000 9420 0287 30"));
        });
        QCOMPARE(tallennettu(), QStringLiteral("FI49 5000 9420 0287 30"));
        QCOMPARE(OhjaustiedotOlio->GetIbanOletus(), 1);
        tilisiirrossa([](TfrmTilisiirtoYhteinen &slip) {
            QCOMPARE(slip.cbIBAN->currentText(), QStringLiteral("OP FI49 5000 9420 0287 30"));
            QCOMPARE(slip.SaajanBIC(), QStringLiteral("OKOYFIHH"));
        });
    }

    // The earlier form of the file kept only the chosen row: both show it.
    void aiempiRivinumeroNakyyMolemmissa()
    {
        OhjaustiedotOlio->SetIbanOletus(1);
        QCOMPARE(tallennettu(), QStringLiteral("<puuttuu>"));
        asetuksissa([](TFormPerus &f) { QCOMPARE(f.cbIBAN->currentText(), QStringLiteral("OP FI49 5000 9420 0287 30")); });
        tilisiirrossa([](TfrmTilisiirtoYhteinen &slip) {
            QCOMPARE(slip.cbIBAN->currentText(), QStringLiteral("OP FI49 5000 9420 0287 30"));
        });
    }

    void asetuksissaVaaraTiliJaaKorjattavaksi_data()
    {
        QTest::addColumn<QString>("tili");
        QTest::newRow("tarkiste") << QStringLiteral("FI37 1590 3000 0007 77");
        QTest::newRow("liian lyhyt") << QStringLiteral("FI37 1590 3000 0007 7");
        QTest::newRow("ulkomainen") << QStringLiteral("SE45 5000 0000 0583 9825 7466");
    }

    // A mistyped account is told as the slip tells it, stays in the box and
    // is not stored; "Poistu" waits for its correction.
    void asetuksissaVaaraTiliJaaKorjattavaksi()
    {
        QFETCH(QString, tili);
        OhjaustiedotOlio->TallennaVerotili({QStringLiteral("FI49 5000 9420 0287 30"), 1});
        const QString viesti = QStringLiteral("Verohallinnon tilinumero %1 ei ole oikea suomalainen IBAN-tilinumero: sen "
                                              "tarkiste tai pituus ei täsmää. Tarkista tilinumero OmaVerosta ja korjaa se "
                                              "kohtaan \"Veroviraston IBAN\".")
                                   .arg(tili);
        asetuksissa([&](TFormPerus &f) {
            kirjoita(f.cbIBAN, tili);
            QCOMPARE(f.cbIBAN->currentText(), tili);
            QCOMPARE(m_viestit.viestit, QStringList{viesti});
            f.Act_poistu->trigger();
            QVERIFY(f.isVisible());
            QCOMPARE(f.cbIBAN->currentText(), tili);
            QCOMPARE(m_viestit.viestit, (QStringList{viesti, viesti}));
            // Corrected, it is stored and the window closes.
            kirjoita(f.cbIBAN, QStringLiteral("FI37 1590 3000 0007 76"));
            f.Act_poistu->trigger();
            QVERIFY(!f.isVisible());
        });
        QCOMPARE(m_viestit.viestit.size(), 2);
        QCOMPARE(tallennettu(), QStringLiteral("FI37 1590 3000 0007 76"));
    }
};

VX_TEST_MAIN(TstVerohallinnonTili)
#include "tst_verohallinnontili.moc"
