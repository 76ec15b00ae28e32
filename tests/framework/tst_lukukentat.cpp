#include "framework/controls/lukukentat.h"
#include "framework/dialogfixture.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include "testimain.h"

// The number boxes of every window, typed into on desktops of different
// locales: the value is read the Finnish way on each.
class TestLukukentat : public QObject {
    Q_OBJECT

    struct Ikkuna {
        QDialog ikkuna;
        TKokonaislukuKentta *kokonais = new TKokonaislukuKentta(&ikkuna);
        TDesimaalilukuKentta *desimaali = new TDesimaalilukuKentta(&ikkuna);
        TKokonaislukuRivi *rivi = new TKokonaislukuRivi(0, 32767, &ikkuna);
        QLineEdit *muu = new QLineEdit(&ikkuna);
        Ikkuna()
        {
            auto *asettelu = new QVBoxLayout(&ikkuna);
            for (QWidget *w : std::initializer_list<QWidget *>{kokonais, desimaali, rivi, muu})
                asettelu->addWidget(w);
            kokonais->setRange(0, 20000);
            desimaali->setDecimals(3);
            desimaali->setRange(-100, 100);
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
        // More decimals than the box keeps stay typed, refused.
        {
            Viestivahti vahti;
            kirjoita(i.desimaali, QStringLiteral("0,12345"));
            QCOMPARE(vahti.nahdyt.size(), 1);
        }
        QCOMPARE(i.desimaali->text(), QStringLiteral("0,12345"));
        QCOMPARE(i.desimaali->value(), 14.5);
        QVERIFY(OnHylatty(i.desimaali));
        i.desimaali->setValue(2);
        QVERIFY(!OnHylatty(i.desimaali));
        QCOMPARE(i.desimaali->text(), QStringLiteral("2"));
        QTest::keyClick(i.desimaali, Qt::Key_Up);
        QCOMPARE(i.desimaali->value(), 3.0);

        // A line edit of whole numbers: a number too big stays typed, refused.
        kirjoita(i.rivi, QStringLiteral("1 2a3"));
        QCOMPARE(i.rivi->text(), QStringLiteral("123"));
        {
            Viestivahti vahti;
            kirjoita(i.rivi, QStringLiteral("99999"));
            QCOMPARE(vahti.nahdyt.size(), 1);
        }
        QCOMPARE(i.rivi->text(), QStringLiteral("99999"));
        QVERIFY(OnHylatty(i.rivi));
    }

    // A number out of a box's range, or with more decimals than it keeps, is
    // refused where the person sees it and stays typed for correction, by
    // whatever way the person leaves it; the box keeps the number it had.
    void hylattySailyy_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<int>("nappain");
        QTest::addColumn<QString>("viesti");
        const QString kokonaiset = QStringLiteral("anna kokonaisluku väliltä 0–20000.");
        const QString desimaalit = QStringLiteral("anna luku väliltä -100 – 100, enintään 3 desimaalia.");
        const QString rivilla = QStringLiteral("anna kokonaisluku väliltä 0–32767.");
        for (auto [nimi, nappain] : {std::pair{"Tab", int(Qt::Key_Tab)}, std::pair{"Enter", int(Qt::Key_Return)},
                                     std::pair{"click", 0}}) {
            const QString loppu = QStringLiteral(" leaving by ") + QLatin1String(nimi);
            QTest::newRow(qPrintable(QStringLiteral("whole number too big") + loppu))
                << "kokonais" << "99999" << nappain << QStringLiteral("\"99999\" ei käy: ") + kokonaiset;
            QTest::newRow(qPrintable(QStringLiteral("whole number emptied") + loppu))
                << "kokonais" << "" << nappain << QStringLiteral("Anna kokonaisluku väliltä 0–20000.");
            QTest::newRow(qPrintable(QStringLiteral("decimal number too big") + loppu))
                << "desimaali" << "1234,50" << nappain << QStringLiteral("\"1234,50\" ei käy: ") + desimaalit;
            QTest::newRow(qPrintable(QStringLiteral("too many decimals") + loppu))
                << "desimaali" << "0,12345" << nappain << QStringLiteral("\"0,12345\" ei käy: ") + desimaalit;
            QTest::newRow(qPrintable(QStringLiteral("line edit number too big") + loppu))
                << "rivi" << "99999" << nappain << QStringLiteral("\"99999\" ei käy: ") + rivilla;
        }
    }

    void hylattySailyy()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, kirjoitettu);
        QFETCH(int, nappain);
        QFETCH(QString, viesti);
        Ikkuna i;
        auto *ok = new QPushButton(QStringLiteral("OK"), &i.ikkuna);
        ok->setDefault(true);
        int painettu = 0;
        QObject::connect(ok, &QPushButton::clicked, [&painettu] { ++painettu; });
        i.ikkuna.layout()->addWidget(ok);
        QVERIFY(QTest::qWaitForWindowExposed(&i.ikkuna));
        i.kokonais->setValue(15);
        i.desimaali->setValue(2.5);
        i.rivi->setText(QStringLiteral("7"));
        QWidget *w = kentta == QLatin1String("kokonais") ? static_cast<QWidget *>(i.kokonais)
            : kentta == QLatin1String("desimaali")       ? static_cast<QWidget *>(i.desimaali)
                                                         : i.rivi;
        const auto teksti = [&] {
            return kentta == QLatin1String("kokonais") ? i.kokonais->text()
                : kentta == QLatin1String("desimaali") ? i.desimaali->text()
                                                       : i.rivi->text();
        };

        Viestivahti vahti;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w, kirjoitettu);
        if (kirjoitettu.isEmpty())
            QTest::keyClick(w, Qt::Key_Delete);
        if (nappain)
            QTest::keyClick(w, Qt::Key(nappain));
        else
            QTest::mouseClick(i.muu, Qt::LeftButton);
        QTRY_COMPARE(vahti.nahdyt, QStringList{viesti});
        QCOMPARE(teksti(), kirjoitettu);
        QVERIFY(OnHylatty(w));
        // Tab and Enter stay in the box; Enter does not press the default button.
        QTRY_COMPARE(w->hasFocus(), nappain != 0);
        QCOMPARE(painettu, 0);
        QCOMPARE(i.kokonais->value(), 15);
        QCOMPARE(i.desimaali->value(), 2.5);
        // The window's command is refused, and puts the person back there.
        QVERIFY(!KentatKelpaavat(&i.ikkuna));
        QCOMPARE(vahti.nahdyt.size(), 2);
        QTRY_VERIFY(w->hasFocus());
        QCOMPARE(teksti(), kirjoitettu);

        // Corrected, the number is taken and the mark goes.
        QTest::keyClicks(w, QStringLiteral("12"));
        QVERIFY(!OnHylatty(w));
        QVERIFY(KentatKelpaavat(&i.ikkuna));
        QCOMPARE(teksti(), QStringLiteral("12"));
        QCOMPARE(i.kokonais->value(), kentta == QLatin1String("kokonais") ? 12 : 15);
        QCOMPARE(i.desimaali->value(), kentta == QLatin1String("desimaali") ? 12.0 : 2.5);
        QCOMPARE(vahti.nahdyt.size(), 2);
    }

    // A hidden number (a password) refused is not repeated in the message.
    void piilotettuEiNay()
    {
        Ikkuna i;
        i.rivi->setEchoMode(QLineEdit::Password);
        QVERIFY(QTest::qWaitForWindowExposed(&i.ikkuna));
        Viestivahti vahti;
        kirjoita(i.rivi, QStringLiteral("987654"));
        QCOMPARE(vahti.nahdyt, QStringList{QStringLiteral("Anna kokonaisluku väliltä 0–32767.")});
        QCOMPARE(i.rivi->text(), QStringLiteral("987654"));
        QVERIFY(OnHylatty(i.rivi));
    }
};

VX_TEST_MAIN(TestLukukentat)
#include "tst_lukukentat.moc"
