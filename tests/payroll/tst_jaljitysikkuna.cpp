/*
 * Checks the trace window through its own members. A new window has a set title and a Memo1 box
 * that shows its placeholder text in a fixed-pitch or typewriter font. naytaJaljitys puts the
 * given lines into Memo1 joined by newlines, and a second call replaces the earlier text. Clicking
 * Button1 on a shown window hides it with the Accepted result.
 */
#include "payroll/calculation/jaljitysikkuna.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include "testimain.h"

class TestJaljitysikkuna : public QObject {
    Q_OBJECT
private slots:
    void nayttaaJaljityksen();
    void suljeSulkee();
};

void TestJaljitysikkuna::nayttaaJaljityksen()
{
    JaljitysIkkuna ikkuna;
    QCOMPARE(ikkuna.windowTitle(), QStringLiteral("FormDebug vexarionista laskentatiedot"));
    QCOMPARE(ikkuna.Memo1->toPlainText(), QStringLiteral("Memo1"));
    QVERIFY(ikkuna.Memo1->font().fixedPitch() || ikkuna.Memo1->font().styleHint() == QFont::TypeWriter);

    // The empty strings check that blank lines survive the join, including those at the end: the
    // six lines give five newlines, and the text ends in two of them.
    const QStringList rivit = {"Verotiedot:", "  päiväraja ...............=50", "", "Saa rahaa  ................=722,5", "", ""};
    ikkuna.naytaJaljitys(rivit);
    QCOMPARE(ikkuna.Memo1->toPlainText(), rivit.join('\n'));
    // Showing again replaces the text.
    ikkuna.naytaJaljitys({"toinen"});
    QCOMPARE(ikkuna.Memo1->toPlainText(), QStringLiteral("toinen"));
}

void TestJaljitysikkuna::suljeSulkee()
{
    JaljitysIkkuna ikkuna;
    ikkuna.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ikkuna));
    QCOMPARE(ikkuna.Button1->text(), QStringLiteral("Sulje"));
    QTest::mouseClick(ikkuna.Button1, Qt::LeftButton);
    QVERIFY(!ikkuna.isVisible());
    QCOMPARE(ikkuna.result(), int(QDialog::Accepted));
}

VX_TEST_MAIN(TestJaljitysikkuna)
#include "tst_jaljitysikkuna.moc"
