#include "framework/print/kqpreviewform.h"
#include "framework/print/kqsetupform.h"
#include "framework/print/kqstatusform.h"

#include "framework/dialogfixture.h"
#include "framework/forms/formstorage.h"

#include "platform/report/pageview.h"
#include "platform/report/renderers.h"
#include "platform/report/reportsystem.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QStatusBar>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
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
    void cleanup();

    void previewShowsThePages();
    void captionNamesThePrinter_data();
    void captionNamesThePrinter();
    void savedNameGetsTheExtensionAndFolderIsKept();
    void placementIsKept();
    void previewPagingActionsByPosition();
    void zoomEditTakesOneDecimal_data();
    void zoomEditTakesOneDecimal();
    void zoomOutsideTheViewIsRefused_data();
    void zoomOutsideTheViewIsRefused();
    void pageEditGoesToPage();
    void previewKeysCrossPages_data();
    void previewKeysCrossPages();
    void previewWheelCrossesPages_data();
    void previewWheelCrossesPages();
    void previewKeysScrollSideways_data();
    void previewKeysScrollSideways();
    void editsTakeOnlyDigitsAndActions();
    void previewSavesInTheChosenFormat();
    void setupFromPreviewOffersTheRange();
    void chosenPages_data();
    void chosenPages();
    void setupToFileAddsTheExtension();
    void statusCancelStopsTheJob();
    void statusOkClosesTheWindow();

private:
    // A shown preview whose page is higher and wider than its window.
    void naytaSuurena(TKQPreviewForm &f, double zoom);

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

void TestKQPrintForms::cleanup()
{
    QLocale::setDefault(QLocale::system());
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

void TestKQPrintForms::captionNamesThePrinter_data()
{
    QTest::addColumn<QString>("otsikko");   // the print system's preview title
    QTest::addColumn<QString>("alku");
    QTest::newRow("own title") << "Raportin esikatselu" << "Raportin esikatselu";
    QTest::newRow("no title") << "" << "Esikatselu";
}

void TestKQPrintForms::captionNamesThePrinter()
{
    QFETCH(QString, otsikko);
    QFETCH(QString, alku);
    m_system->previewTitle = otsikko;
    TKQPreviewForm f(m_system);
    f.StartPreview();
    const QString kirjoitin = m_system->hasPrinter() ? m_system->printer().printerName() : QString();
    QCOMPARE(f.windowTitle(), alku + QStringLiteral("  Kirjoitin-->") + kirjoitin);
    QVERIFY(f.StatusBar->currentMessage().endsWith(QStringLiteral("  Kirjoitin-->") + kirjoitin));
}

// A name typed without an extension is saved with the chosen format's, and
// the next preview's dialog opens in the folder of the last one.
void TestKQPrintForms::savedNameGetsTheExtensionAndFolderIsKept()
{
    QTemporaryDir kansio;
    {
        TKQPreviewForm f(m_system);
        f.show();
        f.StartPreview();
        kunAuki<QFileDialog>([&kansio](QFileDialog &d) {
            d.selectNameFilter(report::renderFormats().at(0).filter);
            valitsePolku(d, kansio.filePath(QStringLiteral("palkat")));
        });
        f.ActionSave->trigger();
        QVERIFY(QFileInfo::exists(kansio.filePath(QStringLiteral("palkat.pdf"))));
        QVERIFY(!QFileInfo::exists(kansio.filePath(QStringLiteral("palkat"))));
    }
    QCOMPARE(FormStorage(QStringLiteral("TKQPreviewForm")).readString(QStringLiteral("SaveDialogDir")),
             QFileInfo(kansio.path()).absoluteFilePath());
    TKQPreviewForm f(m_system);
    f.show();
    f.StartPreview();
    QString avattu;
    kunAuki<QFileDialog>([&avattu](QFileDialog &d) {
        avattu = d.directory().canonicalPath();
        d.reject();
    });
    f.ActionSave->trigger();
    QCOMPARE(avattu, QDir(kansio.path()).canonicalPath());
}

void TestKQPrintForms::placementIsKept()
{
    const QRect paikka(40, 50, 620, 480);
    {
        TKQPreviewForm f(m_system);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.setGeometry(paikka);
        f.close();
    }
    TKQPreviewForm f(m_system);
    QVERIFY(f.PalautaPaikka());
    QCOMPARE(f.geometry(), paikka);
}

// The zoom is read as the program reads numbers, with a decimal point or comma,
// whatever the desktop's language.
void TestKQPrintForms::zoomEditTakesOneDecimal_data()
{
    QTest::addColumn<QString>("kieli");
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<QString>("naytetty");
    for (const char *kieli : {"fi_FI", "C", "en_US"}) {
        QTest::addRow("%s piste", kieli) << kieli << "150.55" << "150.5";
        QTest::addRow("%s pilkku", kieli) << kieli << "150,55" << "150,5";
    }
}

void TestKQPrintForms::zoomEditTakesOneDecimal()
{
    QFETCH(QString, kieli);
    QFETCH(QString, kirjoitettu);
    QFETCH(QString, naytetty);
    QLocale::setDefault(QLocale(kieli));
    TKQPreviewForm f(m_system);
    f.show();
    f.StartPreview();
    f.editZoom->clear();
    QTest::keyClicks(f.editZoom, kirjoitettu);
    QCOMPARE(f.editZoom->text(), naytetty);
    QTest::keyClick(f.editZoom, Qt::Key_Return);
    QCOMPARE(f.ScreenRenderer->zoom(), 150.5);
}

// A zoom the view cannot show is refused with a message on Enter and kept in
// the box for correction; left uncorrected, the box shows the zoom in force.
void TestKQPrintForms::zoomOutsideTheViewIsRefused_data()
{
    QTest::addColumn<QString>("kirjoitettu");
    QTest::newRow("900") << "900";
    QTest::newRow("5") << "5";
    QTest::newRow("1000,5") << "1000,5";
}

void TestKQPrintForms::zoomOutsideTheViewIsRefused()
{
    QFETCH(QString, kirjoitettu);
    TKQPreviewForm f(m_system);
    f.resize(1000, 600);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.StartPreview();
    QVERIFY(f.editZoom->isVisible());
    f.editZoom->setFocus();
    f.editZoom->selectAll();
    QTest::keyClicks(f.editZoom, kirjoitettu);
    QCOMPARE(f.editZoom->text(), kirjoitettu);
    QString viesti;
    kunAuki<QMessageBox>([&viesti](QMessageBox &m) {
        viesti = m.text();
        m.button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(f.editZoom, Qt::Key_Return);
    QTRY_COMPARE(viesti, QStringLiteral("Zoomaus voi olla 10–800 %. Korjaa luku."));
    QCOMPARE(f.ScreenRenderer->zoom(), 100.0);
    QCOMPARE(f.editZoom->text(), kirjoitettu);
    QCOMPARE(f.editZoom->selectedText(), kirjoitettu);
    // Corrected, the zoom is applied.
    QTest::keyClicks(f.editZoom, QStringLiteral("250"));
    QTest::keyClick(f.editZoom, Qt::Key_Return);
    QCOMPARE(f.ScreenRenderer->zoom(), 250.0);
    // Typed again and left with Tab, the box shows the zoom in force.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QTest::mouseClick(f.editZoom, Qt::LeftButton);
    QVERIFY(f.editZoom->hasFocus());
    f.editZoom->selectAll();
    QTest::keyClicks(f.editZoom, kirjoitettu);
    QTest::keyClick(f.editZoom, Qt::Key_Tab);
    QVERIFY(!f.editZoom->hasFocus());
    QCOMPARE(f.editZoom->text(), QStringLiteral("250.0"));
    QCOMPARE(f.ScreenRenderer->zoom(), 250.0);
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

void TestKQPrintForms::naytaSuurena(TKQPreviewForm &f, double zoom)
{
    f.resize(500, 400);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.StartPreview();
    f.editZoom->setFocus();
    f.editZoom->clear();
    QTest::keyClicks(f.editZoom, QString::number(zoom));
    QTest::keyClick(f.editZoom, Qt::Key_Return);
    QCOMPARE(f.ScreenRenderer->zoom(), zoom);
    QVERIFY(f.ScrollBox->verticalScrollBar()->maximum() > 0);
}

// Where the key goes: 0 the form, 1 the page edit, 2 the zoom edit; where the
// view starts: 0 the page's top, 1 its bottom.
void TestKQPrintForms::previewKeysCrossPages_data()
{
    QTest::addColumn<int>("kohde");
    QTest::addColumn<int>("alkusivu");
    QTest::addColumn<bool>("alhaalla");
    QTest::addColumn<int>("nappi");
    QTest::addColumn<Qt::KeyboardModifiers>("muunnin");
    QTest::addColumn<int>("sivu");
    QTest::addColumn<QString>("paikka");   // "ylä", "ala" or "askel" (one step down from the top)

    QTest::newRow("alas sivun sisällä") << 0 << 1 << false << int(Qt::Key_Down) << Qt::KeyboardModifiers() << 1 << "askel";
    QTest::newRow("alas sivun lopussa") << 0 << 1 << true << int(Qt::Key_Down) << Qt::KeyboardModifiers() << 2 << "ylä";
    QTest::newRow("ctrl+alas sivun lopussa") << 1 << 1 << true << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ControlModifier) << 2 << "ylä";
    QTest::newRow("alas viimeisen lopussa") << 0 << 3 << true << int(Qt::Key_Down) << Qt::KeyboardModifiers() << 3 << "ala";
    QTest::newRow("ylös sivun alussa") << 0 << 2 << false << int(Qt::Key_Up) << Qt::KeyboardModifiers() << 1 << "ala";
    QTest::newRow("ylös ensimmäisen alussa") << 2 << 1 << false << int(Qt::Key_Up) << Qt::KeyboardModifiers() << 1 << "ylä";
    QTest::newRow("ylös muokkaimessa") << 1 << 3 << false << int(Qt::Key_Up) << Qt::KeyboardModifiers() << 2 << "ala";
    QTest::newRow("page down lopussa") << 2 << 1 << true << int(Qt::Key_PageDown) << Qt::KeyboardModifiers() << 2 << "ylä";
    QTest::newRow("page up alussa") << 0 << 3 << false << int(Qt::Key_PageUp) << Qt::KeyboardModifiers() << 2 << "ala";
    QTest::newRow("home") << 1 << 2 << true << int(Qt::Key_Home) << Qt::KeyboardModifiers() << 2 << "ylä";
    QTest::newRow("end") << 2 << 2 << false << int(Qt::Key_End) << Qt::KeyboardModifiers() << 2 << "ala";
}

void TestKQPrintForms::previewKeysCrossPages()
{
    QFETCH(int, kohde);
    QFETCH(int, alkusivu);
    QFETCH(bool, alhaalla);
    QFETCH(int, nappi);
    QFETCH(Qt::KeyboardModifiers, muunnin);
    QFETCH(int, sivu);
    QFETCH(QString, paikka);
    TKQPreviewForm f(m_system);
    naytaSuurena(f, 100);
    QWidget *vastaanottaja = kohde == 0 ? static_cast<QWidget *>(f.ScrollBox) : (kohde == 1 ? f.editPage : f.editZoom);
    vastaanottaja->setFocus();
    f.ScreenRenderer->setPage(alkusivu);
    QScrollBar *pysty = f.ScrollBox->verticalScrollBar();
    pysty->setValue(alhaalla ? pysty->maximum() : 0);
    QTest::keyClick(vastaanottaja, Qt::Key(nappi), muunnin);
    QCOMPARE(f.ScreenRenderer->page(), sivu);
    QCOMPARE(f.editPage->text(), QString::number(sivu));
    const int odotettu = paikka == u"ylä" ? 0 : (paikka == u"ala" ? pysty->maximum() : pysty->singleStep());
    QCOMPARE(pysty->value(), odotettu);
}

void TestKQPrintForms::previewWheelCrossesPages_data()
{
    QTest::addColumn<int>("alkusivu");
    QTest::addColumn<bool>("alhaalla");
    QTest::addColumn<int>("pyoritys");
    QTest::addColumn<int>("sivu");
    QTest::addColumn<bool>("lopussa");

    QTest::newRow("alas lopussa") << 1 << true << -120 << 2 << false;
    QTest::newRow("ylös alussa") << 2 << false << 120 << 1 << true;
    QTest::newRow("ylös ensimmäisellä") << 1 << false << 120 << 1 << false;
    QTest::newRow("alas viimeisellä") << 3 << true << -240 << 3 << true;
}

void TestKQPrintForms::previewWheelCrossesPages()
{
    QFETCH(int, alkusivu);
    QFETCH(bool, alhaalla);
    QFETCH(int, pyoritys);
    QFETCH(int, sivu);
    QFETCH(bool, lopussa);
    TKQPreviewForm f(m_system);
    naytaSuurena(f, 100);
    f.ScreenRenderer->setPage(alkusivu);
    QScrollBar *pysty = f.ScrollBox->verticalScrollBar();
    pysty->setValue(alhaalla ? pysty->maximum() : 0);
    const QPointF kohta(20, 20);
    QWheelEvent rulla(kohta, f.ScreenRenderer->mapToGlobal(kohta), QPoint(), QPoint(0, pyoritys), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.ScreenRenderer, &rulla);
    QCOMPARE(f.ScreenRenderer->page(), sivu);
    QCOMPARE(pysty->value(), lopussa ? pysty->maximum() : 0);
}

void TestKQPrintForms::previewKeysScrollSideways_data()
{
    QTest::addColumn<int>("kohde");
    QTest::addColumn<int>("nappi");
    QTest::addColumn<Qt::KeyboardModifiers>("muunnin");
    QTest::addColumn<QString>("paikka");   // "alku", "askel" or "ruutu"

    QTest::newRow("oikealle") << 0 << int(Qt::Key_Right) << Qt::KeyboardModifiers() << "alku";
    QTest::newRow("ctrl+oikealle") << 0 << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier) << "askel";
    QTest::newRow("ctrl+shift+oikealle") << 0 << int(Qt::Key_Right)
                                         << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << "ruutu";
    QTest::newRow("ctrl+oikealle muokkaimessa") << 1 << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier) << "askel";
    QTest::newRow("ctrl+vasemmalle alussa") << 2 << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ControlModifier) << "alku";
}

void TestKQPrintForms::previewKeysScrollSideways()
{
    QFETCH(int, kohde);
    QFETCH(int, nappi);
    QFETCH(Qt::KeyboardModifiers, muunnin);
    QFETCH(QString, paikka);
    TKQPreviewForm f(m_system);
    naytaSuurena(f, 200);
    QScrollBar *vaaka = f.ScrollBox->horizontalScrollBar();
    QVERIFY(vaaka->maximum() > vaaka->pageStep());
    QWidget *vastaanottaja = kohde == 0 ? static_cast<QWidget *>(f.ScrollBox) : (kohde == 1 ? f.editPage : f.editZoom);
    vastaanottaja->setFocus();
    QTest::keyClick(vastaanottaja, Qt::Key(nappi), muunnin);
    QCOMPARE(vaaka->value(), paikka == u"alku" ? 0 : (paikka == u"askel" ? vaaka->singleStep() : vaaka->pageStep()));
    QCOMPARE(f.ScreenRenderer->page(), 1);
}

void TestKQPrintForms::editsTakeOnlyDigitsAndActions()
{
    TKQPreviewForm f(m_system);
    naytaSuurena(f, 100);
    f.editZoom->setFocus();
    f.editZoom->end(false);
    const QString zoom = f.editZoom->text();
    QTest::keyClicks(f.editZoom, QStringLiteral("axz"));
    QCOMPARE(f.editZoom->text(), zoom);
    QTest::keyClicks(f.editZoom, QStringLiteral("n"));
    QCOMPARE(f.ScreenRenderer->page(), 2);
    QCOMPARE(f.editZoom->selectedText(), f.editZoom->text());
    QCOMPARE(f.editPage->selectedText(), QStringLiteral("2"));
    f.editPage->setFocus();
    QTest::keyClicks(f.editPage, QStringLiteral("E"));
    QCOMPARE(f.ScreenRenderer->page(), 3);
    QTest::keyClicks(f.editPage, QStringLiteral("-"));
    QCOMPARE(f.ScreenRenderer->zoom(), 80.0);
    QTest::keyClicks(f.editPage, QStringLiteral("1"));
    QCOMPARE(f.editPage->text(), QStringLiteral("1"));
    QTest::keyClick(f.editPage, Qt::Key_Return);
    QCOMPARE(f.ScreenRenderer->page(), 1);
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
