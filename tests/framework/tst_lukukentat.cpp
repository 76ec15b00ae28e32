#include "framework/controls/lukukentat.h"

#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include "testimain.h"

// The number boxes of every window, typed into on desktops of different
// locales: the value is read the Finnish way on each.
class TestLukukentat : public QObject {
    Q_OBJECT

    struct Ikkuna {
        QWidget ikkuna;
        TKokonaislukuKentta *kokonais = new TKokonaislukuKentta(&ikkuna);
        TDesimaalilukuKentta *desimaali = new TDesimaalilukuKentta(&ikkuna);
        QLineEdit *rivi = new QLineEdit(&ikkuna);
        QLineEdit *muu = new QLineEdit(&ikkuna);
        Ikkuna()
        {
            auto *asettelu = new QVBoxLayout(&ikkuna);
            for (QWidget *w : std::initializer_list<QWidget *>{kokonais, desimaali, rivi, muu})
                asettelu->addWidget(w);
            kokonais->setRange(0, 20000);
            desimaali->setDecimals(3);
            desimaali->setRange(-100, 100);
            rivi->setValidator(new TKokonaislukuValidaattori(0, 32767, rivi));
            ikkuna.show();
        }
    };

    static void kirjoita(QWidget *kentta, const QString &teksti)
    {
        kentta->setFocus();
        QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kentta, teksti);
        QTest::keyClick(kentta, Qt::Key_Tab);
    }

private slots:
    void kielet_data()
    {
        QTest::addColumn<QString>("kieli");
        QTest::newRow("Finnish") << "fi_FI";
        QTest::newRow("C") << "C";
        QTest::newRow("English") << "en_US";
        QTest::newRow("German") << "de_DE";
    }

    void kielet()
    {
        QFETCH(QString, kieli);
        const QLocale ennen;
        QLocale::setDefault(QLocale(kieli));
        const auto palauta = qScopeGuard([&ennen] { QLocale::setDefault(ennen); });
        Ikkuna i;
        QVERIFY(QTest::qWaitForWindowExposed(&i.ikkuna));

        // Whole numbers: no group separator shown or taken, letters refused.
        kirjoita(i.kokonais, QStringLiteral("12345"));
        QCOMPARE(i.kokonais->value(), 12345);
        QCOMPARE(i.kokonais->text(), QStringLiteral("12345"));
        kirjoita(i.kokonais, QStringLiteral("1x2"));
        QCOMPARE(i.kokonais->value(), 12);
        kirjoita(i.kokonais, QStringLiteral("1 234"));
        QCOMPARE(i.kokonais->value(), 1234);

        // Decimals: the comma, or the keypad's point turned into one.
        kirjoita(i.desimaali, QStringLiteral("0,5"));
        QCOMPARE(i.desimaali->value(), 0.5);
        QCOMPARE(i.desimaali->text(), QStringLiteral("0,5"));
        kirjoita(i.desimaali, QStringLiteral("-1.25"));
        QCOMPARE(i.desimaali->value(), -1.25);
        QCOMPARE(i.desimaali->text(), QStringLiteral("-1,25"));
        kirjoita(i.desimaali, QStringLiteral("14,5x0"));
        QCOMPARE(i.desimaali->value(), 14.5);
        // More decimals than the box keeps are not typed in.
        kirjoita(i.desimaali, QStringLiteral("0,12345"));
        QCOMPARE(i.desimaali->value(), 0.123);
        i.desimaali->setValue(2);
        QCOMPARE(i.desimaali->text(), QStringLiteral("2"));
        QTest::keyClick(i.desimaali, Qt::Key_Up);
        QCOMPARE(i.desimaali->value(), 3.0);

        // A line edit of whole numbers.
        kirjoita(i.rivi, QStringLiteral("1 2a3"));
        QCOMPARE(i.rivi->text(), QStringLiteral("123"));
        kirjoita(i.rivi, QStringLiteral("99999"));
        QCOMPARE(i.rivi->text(), QStringLiteral("9999"));
    }
};

VX_TEST_MAIN(TestLukukentat)
#include "tst_lukukentat.moc"
