#include "raporttikehys.h"

#include "platform/report/fitcheck.h"
#include "platform/report/renderers.h"
#include "platform/report/reporterror.h"

#include <QFile>
#include <QTextDocument>
#include <QtTest>
#include "testimain.h"

using namespace report;

// The page model of the layout: what stands on which page.
class TestReportLayout : public QObject {
    Q_OBJECT
private slots:
    void layoutCases_data();
    void layoutCases();
    void labelGridPositions();
    void pageHeaderRepeatsOnOverflow();
    void memoFlowsOverPages();
    void shrinkingTextFitsItsBox();
    void shrinkingMemoBreaksBetweenWords();
    void landscapePage();
    void goldenText_data();
    void goldenText();
    void unknownReportPrintsNothing();
    void connectionReturnsToItsState();
    void closedConnectionIsClosedAgain();
    void namesIgnoreCase();
    void jobOfSeveralReports();
    void cancelledJobReportsCancel();
    void projectErrors_data();
    void projectErrors();
};

namespace {
bool sisaltaa(const PageOut &page, const QString &text)
{
    return page.texts().contains(text);
}
} // namespace

void TestReportLayout::layoutCases_data()
{
    QTest::addColumn<QString>("raportti");
    QTest::addColumn<int>("rivit");         // numbered rows; 0: the worker rows below
    QTest::addColumn<int>("sivuja");
    QTest::addColumn<int>("sivu");
    QTest::addColumn<QStringList>("loytyy");
    QTest::addColumn<QStringList>("puuttuu");

    QTest::newRow("detail overflows onto a second page") << "Lista" << 40 << 2 << 2
        << QStringList {"Otsikko", "Rivi 40", "Sivu 2/2", "Yhteensä", "820,00"} << QStringList {"Rivi 1"};
    QTest::newRow("first page numbered of all") << "Lista" << 40 << 2 << 1
        << QStringList {"Otsikko", "Rivi 1", "Sivu 1/2"} << QStringList {"Yhteensä", "Rivi 40"};
    QTest::newRow("one page") << "Lista" << 1 << 1 << 1 << QStringList {"Sivu 1/1", "1,00"} << QStringList {};
    QTest::newRow("group footers sum their group") << "Ryhmat" << 0 << 1 << 1
        << QStringList {"Tekijä A", "Yhteensä A", "30,00", "2 kpl", "Tekijä B", "Yhteensä B", "5,00", "1 kpl",
                        "Kaikki", "35,00"}
        << QStringList {};
    QTest::newRow("child band hidden by its condition") << "Ryhmat" << 0 << 1 << 1
        << QStringList {"Iso 20,00"} << QStringList {"Iso 10,00", "Iso 5,00"};
    QTest::newRow("label sheet of 3 x 8") << "Tarrat" << 25 << 2 << 2 << QStringList {"Rivi 25"}
        << QStringList {"Rivi 24"};
}

void TestReportLayout::layoutCases()
{
    QFETCH(QString, raportti);
    QFETCH(int, rivit);
    QFETCH(int, sivuja);
    QFETCH(int, sivu);
    QFETCH(QStringList, loytyy);
    QFETCH(QStringList, puuttuu);
    RaporttiKehys k;
    if (rivit > 0)
        k.lisaaNumeroidut(rivit);
    else
        k.lisaa({{"A", "Eka", 10}, {"A", "Toka", 20}, {"B", "Kolmas", 5}});
    const Document &d = k.aja(raportti);
    QCOMPARE(int(d.pages.size()), sivuja);
    const PageOut &p = d.pages[size_t(sivu - 1)];
    for (const QString &t : loytyy)
        QVERIFY2(sisaltaa(p, t), qPrintable(t + " | " + p.texts().join(u'|')));
    for (const QString &t : puuttuu)
        QVERIFY2(!sisaltaa(p, t), qPrintable(t));
}

void TestReportLayout::labelGridPositions()
{
    RaporttiKehys k;
    k.lisaaNumeroidut(25);
    const Document &d = k.aja(QStringLiteral("Tarrat"));
    QCOMPARE(d.pages[0].texts().size(), 24);
    QCOMPARE(d.pages[1].texts().size(), 1);
    auto paikka = [&](int i) { return std::get<TextRun>(d.pages[0].primitives[size_t(i)]).rect.topLeft(); };
    QCOMPARE(paikka(0), QPointF(7, 7));          // margin 5 + 2
    QCOMPARE(paikka(1), QPointF(73, 7));         // the second column, 66 mm on
    QCOMPARE(paikka(3), QPointF(7, 42));         // the second row, 35 mm down
    QCOMPARE(paikka(23), QPointF(139, 252));     // the eighth row's third label
}

void TestReportLayout::pageHeaderRepeatsOnOverflow()
{
    RaporttiKehys k;
    k.lisaaNumeroidut(60);
    const Document &d = k.aja(QStringLiteral("Lista"));
    QCOMPARE(int(d.pages.size()), 3);
    // Body from 20 to 277 mm: 25 rows of 10 mm on each page.
    for (const PageOut &p : d.pages) {
        QCOMPARE(p.texts().first(), QStringLiteral("Otsikko"));
        QCOMPARE(p.texts().last(), QStringLiteral("Sivu %1/3").arg(&p - &d.pages[0] + 1));
    }
    QVERIFY(sisaltaa(d.pages[0], "Rivi 25"));
    QVERIFY(sisaltaa(d.pages[1], "Rivi 26"));
}

void TestReportLayout::memoFlowsOverPages()
{
    RaporttiKehys k;
    QStringList rivit;
    for (int i = 1; i <= 120; ++i)
        rivit << QStringLiteral("Muistion rivi %1").arg(i);
    k.project.component(QStringLiteral("Muistio.Page1"), QStringLiteral("DataMemo1"))->setText(rivit.join(u'\n'));
    const Document &d = k.aja(QStringLiteral("Muistio"));
    QVERIFY(d.pages.size() >= 2);
    const QString teksti = documentText(d);
    qsizetype from = 0;
    for (const QString &r : rivit) {
        const qsizetype at = teksti.indexOf(r + u'\n', from);
        QVERIFY2(at >= 0 || teksti.indexOf(r, from) >= 0, qPrintable(r));
        from = teksti.indexOf(r, from) + r.size();
    }
    for (const PageOut &p : d.pages)
        QCOMPARE(p.texts().first(), QStringLiteral("Muistion otsikko"));
}

void TestReportLayout::landscapePage()
{
    RaporttiKehys k;
    const Document &d = k.aja(QStringLiteral("Vaaka"));
    QCOMPARE(d.pages[0].size, QSizeF(297, 210));
    QVERIFY(d.pages[0].landscape);
    k.system.landscape = true;
    QVERIFY(k.aja(QStringLiteral("Lista")).pages[0].landscape);
}

void TestReportLayout::goldenText_data()
{
    QTest::addColumn<QString>("raportti");
    QTest::newRow("list with page header and footer") << "Lista";
    QTest::newRow("groups with sums and child bands") << "Ryhmat";
}

void TestReportLayout::goldenText()
{
    QFETCH(QString, raportti);
    RaporttiKehys k;
    k.project.setParameter(QStringLiteral("OhjelmanNimi"), QStringLiteral("Vexaro 2016.41"));
    k.lisaa({{"A", "Eka", 10}, {"A", "Toka", 20.5}, {"B", "Kolmas", 1234.5}});
    const QString teksti = documentText(k.aja(raportti));
    QFile golden(RaporttiKehys::tiedosto(QStringLiteral("golden/%1.txt").arg(raportti)));
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(golden.fileName() + "\n" + teksti));
    QCOMPARE(teksti, QString::fromUtf8(golden.readAll()));
}

void TestReportLayout::unknownReportPrintsNothing()
{
    RaporttiKehys k;
    k.lisaaNumeroidut(3);
    QVERIFY(!k.project.executeReport(QStringLiteral("EiOle")));
    QVERIFY(k.system.document().pages.empty());
    QCOMPARE(k.loki, QStringList {"3 Raporttia EiOle ei ole raporttiprojektissa"});
}

void TestReportLayout::connectionReturnsToItsState()
{
    RaporttiKehys k;
    k.lisaaNumeroidut(5);
    k.rivit.setRecNo(3);
    k.aja(QStringLiteral("Lista"));
    QVERIFY(k.rivit.isActive());
    QCOMPARE(k.rivit.recNo(), 3);
}

void TestReportLayout::closedConnectionIsClosedAgain()
{
    RaporttiKehys k;
    k.rivit.close();
    const Document &d = k.aja(QStringLiteral("Lista"));
    QCOMPARE(int(d.pages.size()), 1);
    QVERIFY(!k.rivit.isActive());
}

void TestReportLayout::namesIgnoreCase()
{
    RaporttiKehys k;
    k.lisaaNumeroidut(1);
    QVERIFY(k.project.executeReport(QStringLiteral("lista")));
    QVERIFY(k.project.component(QStringLiteral("VIIVAKOODI.page1"), QStringLiteral("barcode")));
    QVERIFY(k.project.globalPage(QStringLiteral("yhteiset"))->fontMaster(QStringLiteral("FMOTSIKKO")));
}

void TestReportLayout::jobOfSeveralReports()
{
    RaporttiKehys k;
    k.lisaaNumeroidut(1);
    QVERIFY(k.system.execute([&](ReportJob &job) {
        k.project.executeReport(QStringLiteral("Lista"));
        job.newPage();
        k.project.executeReport(QStringLiteral("Vaaka"));
        job.newPage();
    }));
    const Document &d = k.system.document();
    QCOMPARE(int(d.pages.size()), 3);
    QCOMPARE(d.pages[0].report, QStringLiteral("Lista"));
    QCOMPARE(d.pages[1].report, QStringLiteral("Vaaka"));
    QVERIFY(d.pages[2].primitives.empty());
}

void TestReportLayout::cancelledJobReportsCancel()
{
    RaporttiKehys k;
    k.lisaaNumeroidut(100);
    QStringList tilat;
    connect(&k.system, &ReportSystem::statusChanged, [&](const QString &t) {
        tilat << t;
        if (tilat.size() == 2)
            k.system.abort();
    });
    k.system.statusFormat = QStringLiteral("Muodostetaan sivua %p");
    QVERIFY(!k.system.execute([&](ReportJob &) { k.project.executeReport(QStringLiteral("Lista")); }));
    QCOMPARE(tilat, (QStringList {"Muodostetaan sivua 1", "Muodostetaan sivua 2"}));
    QVERIFY(k.rivit.isActive());
}

void TestReportLayout::projectErrors_data()
{
    QTest::addColumn<QString>("sisalto");
    QTest::addColumn<QString>("virhe");
    QTest::newRow("not well-formed") << "<project>\n<report name=\"A\">\n</project>\n" << "rivillä 3";
    QTest::newRow("unknown element") << "<project>\n\n<raportti/>\n</project>\n" << "rivillä 3: tuntematon osa <raportti>";
    QTest::newRow("number") << "<project>\n<report name=\"A\"><page name=\"P\" margin=\"x\"/></report></project>"
                            << "rivillä 2: arvo margin=\"x\" ei ole luku";
}

void TestReportLayout::projectErrors()
{
    QFETCH(QString, sisalto);
    QFETCH(QString, virhe);
    QTemporaryDir dir;
    const QString nimi = dir.filePath(QStringLiteral("Vexaro.rav"));
    QFile f(nimi);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(sisalto.toUtf8());
    f.close();
    ReportSystem system;
    ReportProject project(&system);
    project.setProjectFile(nimi);
    try {
        project.open();
        QFAIL("no error");
    } catch (const ReportError &e) {
        QVERIFY2(e.message().startsWith(QStringLiteral("Raporttiprojekti %1 on virheellinen").arg(nimi)),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(virhe), qPrintable(e.message()));
    }
    project.setProjectFile(dir.filePath(QStringLiteral("puuttuu.rav")));
    QVERIFY_THROWS_EXCEPTION(ReportError, project.open());
    QVERIFY(!project.isOpen());
}

// A shrinking text gets a smaller font when it is wider than its box, and
// keeps its own when it fits; the same text without shrinking is clipped.
void TestReportLayout::shrinkingTextFitsItsBox()
{
    RaporttiKehys k;
    k.lisaa({{QStringLiteral("A"), QStringLiteral("Hämäläinen-Kärkkäinen Anna"), 1}, {QStringLiteral("A"), QStringLiteral("Aalto"), 2}});
    const report::Document &d = k.aja(QStringLiteral("Kutistuva"));
    std::vector<const report::TextRun *> ajot;
    for (const report::Primitive &p : d.pages.at(0).primitives)
        if (const auto *ajo = std::get_if<report::TextRun>(&p))
            ajot.push_back(ajo);
    QCOMPARE(int(ajot.size()), 4);
    QVERIFY(ajot[0]->font.size < 9);
    QCOMPARE(ajot[1]->font.size, 9.0);
    QCOMPARE(ajot[2]->font.size, 9.0);
    const auto ongelmat = report::fitProblems(d);
    QCOMPARE(int(ongelmat.size()), 1);
    QCOMPARE(ongelmat[0].box.x(), 40.0);   // the one that does not shrink, margin included
}

// A shrinking memo gets a smaller font when a word of it is wider than a
// line, and keeps its own when every word fits; the same memo without
// shrinking cuts the long word in two.
void TestReportLayout::shrinkingMemoBreaksBetweenWords()
{
    RaporttiKehys k;
    k.lisaa({{QStringLiteral("A"), QStringLiteral("Mansikanpoiminta"), 1}, {QStringLiteral("A"), QStringLiteral("Herneen poiminta"), 2}});
    const report::Document &d = k.aja(QStringLiteral("KutistuvaMuistio"));
    std::vector<const report::RichTextSlice *> muistiot;
    for (const report::Primitive &p : d.pages.at(0).primitives)
        if (const auto *m = std::get_if<report::RichTextSlice>(&p))
            muistiot.push_back(m);
    QCOMPARE(int(muistiot.size()), 4);
    const auto koko = [&](int i) { return muistiot[i]->document->defaultFont().pointSizeF(); };
    QVERIFY(koko(0) < koko(1));
    QCOMPARE(koko(2), koko(3));
    QCOMPARE(muistiot[0]->document->toPlainText(), QStringLiteral("Mansikanpoiminta"));
    const auto ongelmat = report::fitProblems(d);
    QCOMPARE(int(ongelmat.size()), 1);
    QCOMPARE(ongelmat[0].box.x(), 40.0);   // the long word that does not shrink, margin included
}

VX_TEST_MAIN(TestReportLayout)
#include "tst_reportlayout.moc"
