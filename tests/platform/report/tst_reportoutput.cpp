#include "raporttikehys.h"

#include "platform/report/pagepainter.h"
#include "platform/report/renderers.h"

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

using namespace report;

// What the renderers write: files that other programs read back.
class TestReportOutput : public QObject {
    Q_OBJECT
private slots:
    void pdfIsValidAndReadsBack();
    void barcodeDecodesBack_data();
    void barcodeDecodesBack();
    void htmlHoldsTheTexts();
    void fileDestinationWithoutWindows();
    void printerWithoutCopiesGetsThePagesThreeTimes();

private:
    static QString ohjelma(const QString &nimi);
    static QString aja(const QString &ohjelma, const QStringList &argumentit, int *koodi = nullptr);
};

QString TestReportOutput::ohjelma(const QString &nimi)
{
    return QStandardPaths::findExecutable(nimi);
}

QString TestReportOutput::aja(const QString &ohjelma, const QStringList &argumentit, int *koodi)
{
    QProcess p;
    p.start(ohjelma, argumentit);
    p.waitForFinished(60000);
    if (koodi)
        *koodi = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TestReportOutput::pdfIsValidAndReadsBack()
{
    if (ohjelma("qpdf").isEmpty() || ohjelma("pdftotext").isEmpty() || ohjelma("pdfinfo").isEmpty())
        QSKIP("qpdf or poppler-utils is not installed");
    RaporttiKehys k;
    k.project.setParameter(QStringLiteral("OhjelmanNimi"), QStringLiteral("Vexaro 2016.41"));
    k.lisaaNumeroidut(40);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    writeDocument(k.aja(QStringLiteral("Lista")), FileFormat::Pdf, pdf, QStringLiteral("Vexarionin tuloste"));
    // Printouts carry wages and identity codes: the file is its owner's only.
    QCOMPARE(QFile::permissions(pdf) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner);
    int koodi = -1;
    aja(ohjelma("qpdf"), {QStringLiteral("--check"), pdf}, &koodi);
    QCOMPARE(koodi, 0);
    const QString teksti = aja(ohjelma("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char *t : {"Otsikko", "Vexaro 2016.41", "Rivi 1", "Rivi 40", "Sivu 1/2", "Sivu 2/2", "Yhteensä", "820,00"})
        QVERIFY2(teksti.contains(QString::fromUtf8(t)), t);
    QCOMPARE(teksti.count(u'\f'), 2);
    const QString tiedot = aja(ohjelma("pdfinfo"), {pdf});
    QVERIFY2(tiedot.contains(QRegularExpression(QStringLiteral("Producer:\\s+Vexarion\\s*\\n"))), qPrintable(tiedot));
    QVERIFY2(tiedot.contains(QRegularExpression(QStringLiteral("Title:\\s+Vexarionin tuloste"))), qPrintable(tiedot));
}

void TestReportOutput::barcodeDecodesBack_data()
{
    QTest::addColumn<QString>("koodi");
    // A bank barcode of version 4: digits only, so subset C throughout.
    QTest::newRow("bank barcode") << "479440520200360820000151000000000000000000000000000000";
    QTest::newRow("text") << "Vexaro-123";
}

void TestReportOutput::barcodeDecodesBack()
{
    QFETCH(QString, koodi);
    if (ohjelma("zbarimg").isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed");
    RaporttiKehys k;
    k.project.component(QStringLiteral("Viivakoodi.Page1"), QStringLiteral("BarCode"))->setText(koodi);
    const Document &d = k.aja(QStringLiteral("Viivakoodi"));
    QCOMPARE(int(d.pages.size()), 1);
    const PageOut &sivu = d.pages[0];
    constexpr double dpm = 300 / 25.4;
    QImage kuva(int(sivu.size.width() * dpm), int(sivu.size.height() * dpm), QImage::Format_RGB32);
    kuva.fill(Qt::white);
    {
        QPainter p(&kuva);
        paintPage(p, sivu, dpm);
    }
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("sivu.png"));
    QVERIFY(kuva.save(png));
    int tulos = -1;
    const QString luettu = aja(ohjelma("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png}, &tulos);
    QCOMPARE(tulos, 0);
    QCOMPARE(luettu.trimmed(), koodi);
}

void TestReportOutput::htmlHoldsTheTexts()
{
    RaporttiKehys k;
    k.lisaa({{"A", "<Eka> & toka", 1}});
    const QString html = documentHtml(k.aja(QStringLiteral("Lista")), QStringLiteral("Vexarionin tuloste"));
    QVERIFY(html.contains(QStringLiteral("&lt;Eka&gt; &amp; toka")));
    QVERIFY(html.contains(QStringLiteral("Sivu 1/1")));
    QVERIFY(html.contains(QStringLiteral("<title>Vexarionin tuloste</title>")));
}

void TestReportOutput::fileDestinationWithoutWindows()
{
    RaporttiKehys k;
    k.lisaaNumeroidut(2);
    bool ikkuna = false;
    k.system.overrideSetup = [&](ReportSystem &, ReportSystem::HookMode) { ikkuna = true; };
    k.system.overridePreview = k.system.overrideStatus = k.system.overrideSetup;
    QTemporaryDir dir;
    const QString nimi = dir.filePath(QStringLiteral("lista.txt"));
    k.system.setFileOutput(nimi, FileFormat::Text);
    QVERIFY(k.project.executeReport(QStringLiteral("Lista")));
    QVERIFY(!ikkuna);
    QFile f(nimi);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(f.readAll()).contains(QStringLiteral("Rivi 2")));
}

void TestReportOutput::printerWithoutCopiesGetsThePagesThreeTimes()
{
    if (ohjelma("pdfinfo").isEmpty())
        QSKIP("poppler-utils is not installed");
    RaporttiKehys k;
    k.lisaaNumeroidut(40);
    k.aja(QStringLiteral("Lista"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("tulostin.pdf"));
    k.system.printer().setOutputFormat(QPrinter::PdfFormat);
    k.system.printer().setOutputFileName(pdf);
    QVERIFY(!k.system.printer().supportsMultipleCopies());
    k.system.copies = 3;
    QStringList tilat;
    k.system.printStatusFormat = QStringLiteral("Tulostetaan sivua %p");
    connect(&k.system, &ReportSystem::statusChanged, [&](const QString &t) { tilat << t; });
    k.system.printPages();
    QVERIFY(aja(ohjelma("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+6\\n"))));
    QCOMPARE(tilat.size(), 6);
    QCOMPARE(tilat.first(), QStringLiteral("Tulostetaan sivua 1"));
}

VX_TEST_MAIN(TestReportOutput)
#include "tst_reportoutput.moc"
