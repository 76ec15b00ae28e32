#include "filings/tax/formkuukaudenvalinta.h"
#include "framework/controls/hylkays.h"
#include "framework/dialogfixture.h"
#include "framework/forms/formutils.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QScopeGuard>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include "testimain.h"

// The month picker of the monthly report, typed into as a person does.
class TstKuukaudenValinta : public QObject {
    Q_OBJECT

    static void kirjoita(QSpinBox *kentta, const QString &teksti)
    {
        QTest::mouseClick(kentta, Qt::LeftButton);
        QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kentta, teksti);
    }

private slots:
    // A month or year out of range stays typed and is refused: OK chooses
    // nothing, neither it nor a part of it. The corrected one is chosen.
    void alueenUlkopuolelta_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("viesti");
        QTest::newRow("month 13") << "EditKuukausi" << "13" << "Kuukausi: \"13\" ei käy: anna kokonaisluku väliltä 1–12.";
        QTest::newRow("month 0") << "EditKuukausi" << "0" << "Kuukausi: \"0\" ei käy: anna kokonaisluku väliltä 1–12.";
        QTest::newRow("year 227") << "EditVuosi" << "227" << "Vuosi: \"227\" ei käy: anna kokonaisluku väliltä 2000–3000.";
        QTest::newRow("year 20255") << "EditVuosi" << "20255"
                                    << "Vuosi: \"20255\" ei käy: anna kokonaisluku väliltä 2000–3000.";
    }

    // Each caption the program gives the picker shows whole in the title
    // bar, with the program's display name after it: the window is at least
    // as wide as the caption needs. A caption longer than the screen is wide
    // is cut instead of the window running off the screen.
    void otsikkoMahtuu_data()
    {
        QTest::addColumn<QString>("otsikko");
        QTest::addColumn<QString>("ohjelma");
        QTest::newRow("oletus") << QString() << QString();
        QTest::newRow("Kuukausiraportti") << "Kuukausiraportti" << QString();
        QTest::newRow("pitkä") << "Kuukausiraportti (aiempi malli) kuukaudelta" << QString();
        QTest::newRow("ohjelman nimen kanssa") << "Kuukausiraportti" << "Vexarion";
        QTest::newRow("näyttöä pidempi") << QStringLiteral("Kuukausiraportti ").repeated(20) << "Vexarion";
    }
    void otsikkoMahtuu()
    {
        QFETCH(QString, otsikko);
        QFETCH(QString, ohjelma);
        const QString ennen = QGuiApplication::applicationDisplayName();
        QGuiApplication::setApplicationDisplayName(ohjelma.isEmpty() ? QCoreApplication::applicationName() : ohjelma);
        const auto palauta = qScopeGuard([&ennen] { QGuiApplication::setApplicationDisplayName(ennen); });
        TFormKuukaudenValinta d;
        if (!otsikko.isEmpty())
            d.setWindowTitle(otsikko);
        const QString naytetty = ohjelma.isEmpty() ? d.windowTitle() : d.windowTitle() + QStringLiteral(" \u2014 ") + ohjelma;
        QCOMPARE(ShownTitle(d), naytetty);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QFont lihava = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        lihava.setBold(true);
        QVERIFY(TitleWidth(d) > QFontMetrics(lihava).horizontalAdvance(naytetty));
        const QRect naytto = d.screen()->availableGeometry();
        const int tarve = qMin(TitleWidth(d), naytto.width() - 6);
        QVERIFY2(d.width() >= tarve && d.minimumWidth() >= tarve,
                 qPrintable(QStringLiteral("%1 < %2").arg(d.width()).arg(tarve)));
        QVERIFY2(d.width() <= naytto.width(), qPrintable(QString::number(d.width())));
        QVERIFY(d.rect().contains(QRect(d.btnPeruuta->mapTo(&d, QPoint(0, 0)), d.btnPeruuta->size())));
        d.reject();
    }

    void alueenUlkopuolelta()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, viesti);
        TFormKuukaudenValinta d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *luku = d.findChild<QSpinBox *>(kentta);
        QVERIFY(luku);
        Viestivahti vahti;
        kirjoita(luku, kirjoitettu);
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        QTRY_COMPARE(vahti.nahdyt, QStringList{viesti});
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), 0);
        QCOMPARE(d.Kuukausi, 0);
        QCOMPARE(d.Vuosi, 0);
        QCOMPARE(luku->text(), kirjoitettu);
        QVERIFY(OnHylatty(luku));
        // Enter neither: the box says it again and the dialog stays.
        QTRY_VERIFY(luku->hasFocus());
        QTest::keyClick(luku, Qt::Key_Return);
        QTRY_COMPARE(vahti.nahdyt, QStringList({viesti, viesti}));
        QVERIFY(d.isVisible());
        QCOMPARE(d.Kuukausi, 0);

        QTRY_VERIFY(luku->hasFocus());
        QTest::keyClicks(luku, kentta == QLatin1String("EditKuukausi") ? QStringLiteral("12") : QStringLiteral("2025"));
        QTest::keyClick(luku, Qt::Key_Return);
        QTRY_VERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(vahti.nahdyt.size(), 2);
        if (kentta == QLatin1String("EditKuukausi"))
            QCOMPARE(d.Kuukausi, 12);
        else
            QCOMPARE(d.Vuosi, 2025);
        QCOMPARE(d.Paivamaara, QDate(d.Vuosi, d.Kuukausi, 1));
    }
};

VX_TEST_MAIN(TstKuukaudenValinta)
#include "tst_kuukaudenvalinta.moc"
