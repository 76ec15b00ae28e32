#include "framework/print/kqpreviewform.h"
#include "framework/print/kqsetupform.h"
#include "framework/print/kqstatusform.h"

#include "platform/report/pageview.h"
#include "platform/report/renderers.h"
#include "platform/report/reportsystem.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QStatusBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

using report::ReportSystem;

// The print setup, status and preview windows over a print system whose last
// job has three pages.
class TestKQPrintForms : public QObject {
    Q_OBJECT
private slots:
    void init();

    void previewShowsThePages();
    void previewPagingActionsByPosition();
    void zoomEditTakesOneDecimal();
    void pageEditGoesToPage();
    void previewSavesInTheChosenFormat();
    void setupFromPreviewOffersTheRange();
    void chosenPages_data();
    void chosenPages();
    void setupToFileAddsTheExtension();
    void statusCancelStopsTheJob();
    void statusOkClosesTheWindow();

private:
    ReportSystem *m_system = nullptr;
    std::unique_ptr<ReportSystem> m_owner;
};

void TestKQPrintForms::init()
{
    m_owner = std::make_unique<ReportSystem>();
    m_system = m_owner.get();
    m_system->setPagesOnly();
    m_system->execute([](report::ReportJob &job) {
        for (int i = 1; i <= 3; ++i) {
            job.newPage();
            job.document.pages.back().primitives.push_back(
                report::TextRun {QRectF(10, 10, 100, 6), QStringLiteral("Sivu %1").arg(i), {}, Qt::AlignLeft});
        }
    });
}

void TestKQPrintForms::previewShowsThePages()
{
    TKQPreviewForm f(m_system);
    f.StartPreview();
    QCOMPARE(f.ScreenRenderer->page(), 1);
    QCOMPARE(f.ScreenRenderer->pageCount(), 3);
    QCOMPARE(f.labelPageCount->text(), QStringLiteral("/3"));
    QCOMPARE(f.editZoom->text(), QStringLiteral("100.0"));
    QVERIFY(f.StatusBar->currentMessage().startsWith(QStringLiteral("Sivu 1 / 3  Kirjoitin-->")));
}

void TestKQPrintForms::previewPagingActionsByPosition()
{
    TKQPreviewForm f(m_system);
    f.StartPreview();
    QVERIFY(!f.ActionFirst->isEnabled() && !f.ActionPrior->isEnabled());
    QVERIFY(f.ActionNext->isEnabled() && f.ActionLast->isEnabled());
    f.ActionLast->trigger();
    QCOMPARE(f.ScreenRenderer->page(), 3);
    QVERIFY(f.ActionFirst->isEnabled() && !f.ActionNext->isEnabled());
    f.ActionPrior->trigger();
    QCOMPARE(f.editPage->text(), QStringLiteral("2"));
}

void TestKQPrintForms::zoomEditTakesOneDecimal()
{
    TKQPreviewForm f(m_system);
    f.show();
    f.StartPreview();
    f.editZoom->clear();
    QTest::keyClicks(f.editZoom, QStringLiteral("150.55"));
    QCOMPARE(f.editZoom->text(), QStringLiteral("150.5"));
    QTest::keyClick(f.editZoom, Qt::Key_Return);
    QCOMPARE(f.ScreenRenderer->zoom(), 150.5);
}

void TestKQPrintForms::pageEditGoesToPage()
{
    TKQPreviewForm f(m_system);
    f.show();
    f.StartPreview();
    f.editPage->clear();
    QTest::keyClicks(f.editPage, QStringLiteral("3"));
    QTest::keyClick(f.editPage, Qt::Key_Return);
    QCOMPARE(f.ScreenRenderer->page(), 3);
}

void TestKQPrintForms::previewSavesInTheChosenFormat()
{
    TKQPreviewForm f(m_system);
    f.StartPreview();
    QTemporaryDir dir;
    const QString nimi = dir.filePath(QStringLiteral("raportti.txt"));
    f.Tallenna(nimi, 2);
    QFile tiedosto(nimi);
    QVERIFY(tiedosto.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(tiedosto.readAll()), report::documentText(m_system->document()));
}

void TestKQPrintForms::setupFromPreviewOffersTheRange()
{
    TKQSetupForm f(nullptr, m_system, true, 3);
    QCOMPARE(f.PageControl->currentIndex(), 1);
    QCOMPARE(f.editFrom->text(), QStringLiteral("1"));
    QCOMPARE(f.editTo->text(), QStringLiteral("3"));
    QCOMPARE(f.editSelection->text(), QStringLiteral("1-3"));
    QVERIFY(f.rbAll->isChecked());
}

void TestKQPrintForms::chosenPages_data()
{
    QTest::addColumn<QString>("nappi");
    QTest::addColumn<QString>("valinta");
    QTest::addColumn<QString>("alku");
    QTest::addColumn<QString>("loppu");
    QTest::addColumn<QList<int>>("sivut");
    QTest::newRow("all") << "kaikki" << "" << "" << "" << QList<int> {1, 2, 3};
    QTest::newRow("selection") << "valinta" << "3,1" << "" << "" << QList<int> {1, 3};
    QTest::newRow("selection to end") << "valinta" << "2-" << "" << "" << QList<int> {2, 3};
    QTest::newRow("pages") << "sivut" << "" << "2" << "9" << QList<int> {2, 3};
}

void TestKQPrintForms::chosenPages()
{
    QFETCH(QString, nappi);
    QFETCH(QString, valinta);
    QFETCH(QString, alku);
    QFETCH(QString, loppu);
    QFETCH(QList<int>, sivut);
    TKQSetupForm f(nullptr, m_system, true, 3);
    (nappi == u"kaikki" ? f.rbAll : nappi == u"valinta" ? f.rbSelection : f.rbPages)->setChecked(true);
    f.editSelection->setText(valinta);
    f.editFrom->setText(alku);
    f.editTo->setText(loppu);
    f.ActionOKExecute();
    QCOMPARE(f.ChosenPages(3), sivut);
}

void TestKQPrintForms::setupToFileAddsTheExtension()
{
    m_system->allowFile = true;
    TKQSetupForm f(nullptr, m_system);
    f.rbFile->setChecked(true);
    QVERIFY(!f.buttonOK->isEnabled());
    f.comboFormat->setCurrentIndex(1);
    f.editFileName->setText(QStringLiteral("  /tmp/raportti  "));
    QVERIFY(f.buttonOK->isEnabled());
    f.editCopies->setText(QStringLiteral("2"));
    f.ActionOKExecute();
    QCOMPARE(m_system->destination, ReportSystem::Destination::File);
    QCOMPARE(m_system->outputFile, QStringLiteral("/tmp/raportti.html"));
    QCOMPARE(m_system->fileFormat, report::FileFormat::Html);
}

void TestKQPrintForms::statusCancelStopsTheJob()
{
    TKQStatusForm f(m_system);
    QCOMPARE(f.CancelButton->text(), QStringLiteral("Peruuta"));
    f.CancelButton->click();
    QVERIFY(m_system->aborted());
    QVERIFY(!f.Closed);
}

void TestKQPrintForms::statusOkClosesTheWindow()
{
    TKQStatusForm f(m_system);
    f.show();
    f.OkResult = true;
    f.CancelButton->click();
    QVERIFY(f.Closed);
    QVERIFY(!m_system->aborted());
}

VX_TEST_MAIN(TestKQPrintForms)
#include "tst_kqprintforms.moc"
