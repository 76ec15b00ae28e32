#include "platform/report/fitcheck.h"
#include "platform/report/pagepainter.h"
#include "platform/report/richtext.h"

#include <QFontMetricsF>
#include <QtTest>
#include "testimain.h"

using report::FitProblem;

// The texts that do not show whole on a laid-out page.
class TestFitCheck : public QObject {
    Q_OBJECT
private slots:
    void textsInTheirBoxes_data();
    void textsInTheirBoxes();
    void memoWiderOrTallerThanItsBox_data();
    void memoWiderOrTallerThanItsBox();

private:
    static report::Document sivu(std::vector<report::Primitive> primitiivit)
    {
        report::Document d;
        d.pages.emplace_back();
        d.pages.back().size = QSizeF(210, 297);
        d.pages.back().primitives = std::move(primitiivit);
        return d;
    }
    static report::TextRun teksti(const QRectF &laatikko, const QString &teksti,
                                  Qt::Alignment tasaus = Qt::AlignLeft | Qt::AlignVCenter)
    {
        return report::TextRun {laatikko, teksti, {}, tasaus};
    }
};

// What is found for two texts: their boxes and texts; the kinds found, in order.
void TestFitCheck::textsInTheirBoxes_data()
{
    QTest::addColumn<QRectF>("a");
    QTest::addColumn<QString>("tekstiA");
    QTest::addColumn<QRectF>("b");
    QTest::addColumn<int>("tasausB");
    QTest::addColumn<QString>("loydetyt");   // C clipped, O overlap
    const QString pitka = QStringLiteral("Ennakonpidätys, 1 200,00 € * 20,5% + 1 232,00 € * 38%");
    const int vasen = int(Qt::AlignLeft | Qt::AlignVCenter);
    const int oikea = int(Qt::AlignRight | Qt::AlignVCenter);
    QTest::newRow("both fit") << QRectF(0, 0, 40, 5) << "Palkkalaji" << QRectF(40, 0, 25, 5) << oikea << "";
    QTest::newRow("too wide, clipped") << QRectF(0, 0, 80, 5) << pitka << QRectF(80, 0, 25, 5) << oikea << "C";
    QTest::newRow("too low, clipped") << QRectF(0, 0, 40, 2) << "Palkkalaji" << QRectF(40, 0, 25, 5) << oikea << "C";
    QTest::newRow("wide box over the neighbour") << QRectF(0, 0, 130, 5) << pitka << QRectF(60, 0, 25, 5)
                                                 << vasen << "O";
    QTest::newRow("wide box, neighbour's text right") << QRectF(0, 0, 150, 5) << pitka << QRectF(120, 0, 30, 5)
                                                      << oikea << "";
    QTest::newRow("boxes overlap, texts apart") << QRectF(0, 0, 60, 5) << "Palkka" << QRectF(20, 0, 40, 5)
                                                << oikea << "";
    // "Henkilötunnus" filling its box with "Osoite" right after it reads as one word.
    const double leveys = QFontMetricsF(report::unitFont({})).horizontalAdvance(QStringLiteral("Henkilötunnus"))
                          / report::RichUnitsPerMm;
    QTest::newRow("touching the next") << QRectF(0, 0, leveys, 5) << "Henkilötunnus" << QRectF(leveys + 0.3, 0, 25, 5)
                                       << vasen << "O";
    QTest::newRow("a blank apart") << QRectF(0, 0, leveys, 5) << "Henkilötunnus" << QRectF(leveys + 1.2, 0, 25, 5)
                                   << vasen << "";
    QTest::newRow("next line") << QRectF(0, 0, 130, 5) << pitka << QRectF(0, 5, 25, 5) << vasen << "";
}

void TestFitCheck::textsInTheirBoxes()
{
    QFETCH(QRectF, a);
    QFETCH(QString, tekstiA);
    QFETCH(QRectF, b);
    QFETCH(int, tasausB);
    QFETCH(QString, loydetyt);
    const report::Document d = sivu({teksti(a, tekstiA), teksti(b, QStringLiteral("1 234 567,89"),
                                                                 Qt::Alignment(tasausB))});
    QString lajit;
    QStringList kuvaukset;
    for (const FitProblem &o : report::fitProblems(d)) {
        lajit += o.kind == FitProblem::Kind::Clipped ? u'C' : u'O';
        QCOMPARE(o.page, 1);
        QCOMPARE(o.text, tekstiA);
        kuvaukset << o.toString();
    }
    QVERIFY2(lajit == loydetyt, qPrintable(kuvaukset.join(u'\n')));
}

void TestFitCheck::memoWiderOrTallerThanItsBox_data()
{
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<double>("korkeus");
    QTest::addColumn<bool>("jatkuu");
    QTest::addColumn<bool>("loytyy");
    const QString sanat = QStringLiteral("Palkasta pidetään työeläkemaksu ja työttömyysmaksu sekä jäsenmaksu");
    QTest::newRow("wraps and fits") << sanat << 30.0 << false << false;
    QTest::newRow("word wider than the memo") << QStringLiteral("Työttömyysvakuutusmaksuprosenttiluokka") << 30.0
                                              << false << true;
    QTest::newRow("taller than its box") << sanat << 4.0 << false << true;
    QTest::newRow("taller, goes on on the next page") << sanat << 4.0 << true << false;
}

void TestFitCheck::memoWiderOrTallerThanItsBox()
{
    QFETCH(QString, teksti);
    QFETCH(double, korkeus);
    QFETCH(bool, jatkuu);
    QFETCH(bool, loytyy);
    const auto muistio = report::layoutRichText(teksti, false, {}, 40);
    const report::Document d = sivu({report::RichTextSlice {QRectF(10, 10, 40, korkeus), muistio, 0, jatkuu}});
    const auto loydetyt = report::fitProblems(d);
    QCOMPARE(!loydetyt.empty(), loytyy);
}

VX_TEST_MAIN(TestFitCheck)
#include "tst_fitcheck.moc"
