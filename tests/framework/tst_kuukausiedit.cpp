#include "framework/controls/hylkays.h"
#include "framework/controls/kuukausiedit.h"
#include "framework/dialogfixture.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include "testimain.h"

// The month box as a person uses it: a click anywhere in it, then keys.
class TestKuukausiEdit : public QObject {
    Q_OBJECT
private:
    struct Ikkuna {
        QWidget ikkuna;
        TKuukausiEdit *kuukausi;
        QLineEdit *muu;
        explicit Ikkuna(const QDate &alussa)
        {
            auto *asettelu = new QVBoxLayout(&ikkuna);
            kuukausi = new TKuukausiEdit(alussa, &ikkuna);
            muu = new QLineEdit(&ikkuna);
            asettelu->addWidget(kuukausi);
            asettelu->addWidget(muu);
            ikkuna.show();
            ikkuna.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&ikkuna));
            muu->setFocus();
        }
        // A click on the year part, as a person clicks the box.
        void napsautaVuotta()
        {
            QTest::mouseClick(kuukausi, Qt::LeftButton, {}, QPoint(kuukausi->width() - 8, kuukausi->height() / 2));
        }
    };

private slots:
    // Up and Down step over the turn of the year both ways, and within the
    // box's range only.
    void nuolet_data()
    {
        QTest::addColumn<QDate>("alussa");
        QTest::addColumn<int>("nappain");
        QTest::addColumn<QString>("jalkeen");
        QTest::newRow("joulukuusta ylös") << QDate(2026, 12, 1) << int(Qt::Key_Up) << "01/2027";
        QTest::newRow("tammikuusta alas") << QDate(2027, 1, 1) << int(Qt::Key_Down) << "12/2026";
        QTest::newRow("ylärajalta ylös") << QDate(2027, 12, 1) << int(Qt::Key_Up) << "12/2027";
        QTest::newRow("alarajalta alas") << QDate(2026, 1, 1) << int(Qt::Key_Down) << "01/2026";
    }
    void nuolet()
    {
        QFETCH(QDate, alussa);
        QFETCH(int, nappain);
        QFETCH(QString, jalkeen);
        Ikkuna i(alussa);
        i.kuukausi->setDateRange(QDate(2026, 1, 1), QDate(2027, 12, 31));
        i.napsautaVuotta();
        QTest::keyClick(i.kuukausi, Qt::Key(nappain));
        QCOMPARE(i.kuukausi->text(), jalkeen);
        QCOMPARE(i.kuukausi->date(), TKuukausiEdit::lue(jalkeen));
        QVERIFY(i.kuukausi->hasSelectedText());
    }

    // A month typed after a click on the year replaces the whole month
    // shown; a text that is no month, or one out of the range, stays,
    // marked, and Tab does not leave it; an arrow goes on from the month
    // taken last.
    void kirjoitettu_data()
    {
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("hylkays");
        const QString muoto = QStringLiteral("Anna kuukausi muodossa kk/vvvv, esimerkiksi 01/2027.");
        QTest::newRow("01/2027") << "01/2027" << "";
        QTest::newRow("1.2027") << "1.2027" << "";
        QTest::newRow("1/27") << "1/27" << ("\"1/27\" ei ole kuukausi. " + muoto);
        QTest::newRow("13/2026") << "13/2026" << ("\"13/2026\" ei ole kuukausi. " + muoto);
        QTest::newRow("tyhjä") << "" << muoto;
        QTest::newRow("yli rajan") << "01/2028" << "Kuukausi 01/2028 ei ole väliltä 01/2026–12/2027.";
    }
    void kirjoitettu()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, hylkays);
        Ikkuna i(QDate(2026, 12, 1));
        i.kuukausi->setDateRange(QDate(2026, 1, 1), QDate(2027, 12, 31));
        i.napsautaVuotta();
        QVERIFY(i.kuukausi->hasFocus());
        QCOMPARE(i.kuukausi->selectedText(), QStringLiteral("12/2026"));
        if (kirjoitettu.isEmpty())
            QTest::keyClick(i.kuukausi, Qt::Key_Delete);
        QTest::keyClicks(i.kuukausi, kirjoitettu);
        Viestivahti vahti;
        QTest::keyClick(i.kuukausi, Qt::Key_Tab);
        if (hylkays.isEmpty()) {
            QVERIFY(i.muu->hasFocus());
            QCOMPARE(i.kuukausi->date(), QDate(2027, 1, 1));
            QCOMPARE(i.kuukausi->text(), QStringLiteral("01/2027"));
            QCOMPARE(vahti.nahdyt, QStringList());
            return;
        }
        QTRY_COMPARE(vahti.nahdyt, QStringList {hylkays});
        QTRY_VERIFY(i.kuukausi->hasFocus());
        QCOMPARE(i.kuukausi->text(), kirjoitettu);
        QVERIFY(OnHylatty(i.kuukausi));
        QCOMPARE(i.kuukausi->date(), QDate(2026, 12, 1));
        QTest::keyClick(i.kuukausi, Qt::Key_Up);
        QCOMPARE(i.kuukausi->text(), QStringLiteral("01/2027"));
        QVERIFY(!OnHylatty(i.kuukausi));
    }
};

VX_TEST_MAIN(TestKuukausiEdit)
#include "tst_kuukausiedit.moc"
