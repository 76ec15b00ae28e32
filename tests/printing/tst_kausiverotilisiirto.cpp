#include "data/palkkayritys.h"

#include "data/ohjaustiedot.h"
#include "filings/tax/frmtilisiirtoyhteinen.h"
#include "filings/tax/tilisiirtotulostus.h"
#include "framework/controls/alignedit.h"
#include "framework/controls/valuecombobox.h"
#include "platform/db/memdataset.h"
#include "platform/report/renderers.h"
#include "printing/tulosta.h"
#include "tulostuskeskus.h"

#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtTest>
#include "testimain.h"

namespace {
QString ohjelma(const QString &nimi)
{
    return QStandardPaths::findExecutable(nimi);
}

QString aja(const QString &ohjelma, const QStringList &argumentit, int *koodi = nullptr)
{
    QProcess p;
    p.start(ohjelma, argumentit);
    p.waitForFinished(60000);
    if (koodi)
        *koodi = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The bar code of the PDF file's page, drawn at 300 dpi into the picture
// `kuva` (without its ".png"), reads back as `koodi`; with no `koodi` the page
// has none. The last step of a test: it skips the test without the tools.
void viivakoodinaLuetaan(const QString &pdf, const QString &kuva, const QString &koodi)
{
    if (ohjelma(QStringLiteral("zbarimg")).isEmpty() || ohjelma(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("zbarimg (zbar-tools) or pdftoppm (poppler-utils) is not installed");
    int tulos = -1;
    aja(ohjelma(QStringLiteral("pdftoppm")), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, kuva},
        &tulos);
    QCOMPARE(tulos, 0);
    const QString luettu = aja(ohjelma(QStringLiteral("zbarimg")),
                               {QStringLiteral("--raw"), QStringLiteral("-q"), kuva + QStringLiteral(".png")}, &tulos);
    if (koodi.isEmpty()) {
        QCOMPARE(tulos, 4);   // no symbol found
        QCOMPARE(luettu, QString());
    } else {
        QCOMPARE(tulos, 0);
        QCOMPARE(luettu.trimmed(), koodi);
    }
}

const QString Rf = QStringLiteral("RF18 5390 0754 7034");
// The slip of the fixture: Nordea's account, due 12.2.2017, 1234,50 euros.
const QString TiliJaSumma = QStringLiteral("2112345600000785") + QStringLiteral("00123450");

// The summary table of the slip, row by row: a row spanning both columns as
// its text, a caption and its amount as "caption|amount", "<vasen>" marking
// an amount that is not right-aligned.
QStringList erittelynRivit(const QTextDocument &dokumentti)
{
    const QTextTable *taulukko = nullptr;
    for (QTextFrame *kehys : dokumentti.rootFrame()->childFrames()) {
        if ((taulukko = qobject_cast<QTextTable *>(kehys)))
            break;
    }
    if (!taulukko)
        return {QStringLiteral("<ei taulukkoa>")};
    const auto teksti = [](const QTextTableCell &solu) {
        QTextCursor c = solu.firstCursorPosition();
        c.setPosition(solu.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return c.selectedText().replace(QChar(0xA0), u' ').trimmed();
    };
    QStringList rivit;
    for (int r = 0; r < taulukko->rows(); ++r) {
        const QTextTableCell otsikko = taulukko->cellAt(r, 0);
        if (otsikko.columnSpan() == 2) {
            rivit << teksti(otsikko);
            continue;
        }
        const QTextTableCell summa = taulukko->cellAt(r, 1);
        const bool oikealla = summa.firstCursorPosition().blockFormat().alignment() & Qt::AlignRight;
        rivit << teksti(otsikko) + u'|' + (oikealla ? QString() : QStringLiteral("<vasen>")) + teksti(summa);
    }
    return rivit;
}

template <class T>
const T *ensimmainen(const report::PageOut &sivu)
{
    for (const report::Primitive &p : sivu.primitives)
        if (const auto *osa = std::get_if<T>(&p))
            return osa;
    return nullptr;
}
} // namespace

// The employer's payment slip through the report hub, from the slip window
// to the printed page.
class TestKausiveroTilisiirto : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void summaryAndBarcodeOfTheRecord();
    void withoutRecordNoBarcode();
    void pageWithoutTheNamedComponents();
    void slipToPdfReadsBack_data();
    void slipToPdfReadsBack();
    void typedAccountOfDecember2026ReadsBack();

private:
    TFormTulosta &hub();
    // Fills the slip window as the fourth quarter of 2016 with `summa` of
    // withholding and the references, and prints it to `pdf` as the program
    // does.
    void tulostaIkkunasta(const QString &rf, const QString &vanha, const QString &summa, const QString &pdf);
    void taytaTietue(const QString &viivakoodi);
    // The slip window's print goes to `pdf` on the shipped project as the
    // program prints it; the bar code of its record is kept in m_koodi.
    void tulostaPdfiin(const QString &pdf);

    QString m_koodi;   // the bar code of the record the window filled
    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    std::unique_ptr<TFormTulosta> m_hub;
};

void TestKausiveroTilisiirto::init()
{
    m_koodi.clear();
    m_yritys = std::make_unique<PalkkaYritys>();
    m_yritys->sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus, KatuOs, PostiNro, PosOs) "
                                 "VALUES (1, 'Maatila Oy', '1234567-1', 'Peltotie 1', '12345', 'Kylä')"));
    m_yritys->avaa();
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, TDModVN::Ilmoita);
    OhjaustiedotOlio = m_ohjaus.get();
}

void TestKausiveroTilisiirto::cleanup()
{
    AsetaKausiveroTilisiirronTulostin({});
    m_hub.reset();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
}

// A hub on the shipped project whose jobs keep their pages only.
TFormTulosta &TestKausiveroTilisiirto::hub()
{
    m_hub = sivutPitavaTulostus();
    return *m_hub;
}

void TestKausiveroTilisiirto::taytaTietue(const QString &viivakoodi)
{
    MemDataset &t = *DModVN->RxMDKausiverotilisiirto;
    t.open();
    t.emptyTable();
    t.appendRecord({{QStringLiteral("SaajanNimi"), QStringLiteral("VEROHALLINTO")},
                    {QStringLiteral("MaksajanNimi"), QStringLiteral("Maatila Oy")},
                    {QStringLiteral("IBAN"), QStringLiteral("FI21 1234 5600 0007 85")},
                    {QStringLiteral("Viitenro"), Rf},
                    {QStringLiteral("Erapaiva"), QStringLiteral("12.2.2017")},
                    {QStringLiteral("Yhteensa"), 1234.5},
                    {QStringLiteral("Viivakoodi"), viivakoodi}});
}

void TestKausiveroTilisiirto::summaryAndBarcodeOfTheRecord()
{
    const QString koodi = QStringLiteral("5") + TiliJaSumma + QStringLiteral("18000000000539007547034170212");
    taytaTietue(koodi);
    TFormTulosta &h = hub();
    h.TulostaKausiveroTilisiirto({QStringLiteral("Ennakonpidätys: \t\t\t\t\t1234,50"), QStringLiteral(" ")});
    const report::Document &d = h.RvSystem->document();
    QCOMPARE(int(d.pages.size()), 1);
    const report::BarcodeShape *viivakoodi = ensimmainen<report::BarcodeShape>(d.pages[0]);
    QVERIFY(viivakoodi);
    QCOMPARE(viivakoodi->data, koodi);
    QVERIFY(!viivakoodi->bars.empty());
    const report::RichTextSlice *yhteenveto = ensimmainen<report::RichTextSlice>(d.pages[0]);
    QVERIFY(yhteenveto);
    // The heading and each line in a table: every amount in one right-aligned column.
    QCOMPARE(erittelynRivit(*yhteenveto->document),
             (QStringList{QStringLiteral("LOPPUSUMMAN ERITTELY :"), QStringLiteral("Ennakonpidätys:|1234,50"),
                          QString()}));
    const QStringList tekstit = d.pages[0].texts();
    for (const QString &t : {QStringLiteral("VEROHALLINTO"), QStringLiteral("FI21 1234 5600 0007 85"), Rf,
                             QStringLiteral("12.2.2017"), QStringLiteral("Maatila Oy")})
        QVERIFY2(tekstit.contains(t), qPrintable(t));
    QVERIFY(!h.RvProject->isOpen());
    QCOMPARE(m_yritys->virheet, QStringList());
}

void TestKausiveroTilisiirto::withoutRecordNoBarcode()
{
    TFormTulosta &h = hub();
    h.TulostaKausiveroTilisiirto({});
    const report::Document &d = h.RvSystem->document();
    QCOMPARE(int(d.pages.size()), 1);
    const report::BarcodeShape *viivakoodi = ensimmainen<report::BarcodeShape>(d.pages[0]);
    QVERIFY(viivakoodi);
    QVERIFY(viivakoodi->bars.empty());
    QCOMPARE(ensimmainen<report::RichTextSlice>(d.pages[0])->document->toPlainText().trimmed(),
             QStringLiteral("LOPPUSUMMAN ERITTELY :"));
}

// A project whose slip page lacks the bar code and the memo still prints it.
void TestKausiveroTilisiirto::pageWithoutTheNamedComponents()
{
    QTemporaryDir kansio;
    const QString rav = kansio.filePath(QStringLiteral("Vexaro.rav"));
    QFile f(rav);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(R"(<project><report name="KausiveroTilisiirto"><page name="Page1"><band height="10">
<text name="BarCode" x="0" y="0" w="100" h="5">{rvdscKausiveroTilisiirto.SaajanNimi}</text>
<text name="Yhteenveto" x="0" y="5" w="100" h="5">Erittely</text>
</band></page></report></project>)");
    f.close();
    taytaTietue(QStringLiteral("5") + TiliJaSumma);
    TFormTulosta &h = hub();
    h.RvProject->setProjectFile(rav);
    h.TulostaKausiveroTilisiirto({QStringLiteral("rivi")});
    const report::Document &d = h.RvSystem->document();
    QCOMPARE(int(d.pages.size()), 1);
    QCOMPARE(d.pages[0].texts(), (QStringList{QStringLiteral("VEROHALLINTO"), QStringLiteral("Erittely")}));
}

void TestKausiveroTilisiirto::tulostaPdfiin(const QString &pdf)
{
    AsetaKausiveroTilisiirronTulostin([this, pdf](const QStringList &erittely) {
        m_koodi = DModVN->RxMDKausiverotilisiirto->fieldByName(QStringLiteral("Viivakoodi")).asString();
        TFormTulosta tulostus;
        tulostus.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
        tulostus.RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
        tulostus.TulostaKausiveroTilisiirto(erittely);
    });
}

void TestKausiveroTilisiirto::tulostaIkkunasta(const QString &rf, const QString &vanha, const QString &summa,
                                               const QString &pdf)
{
    m_ohjaus->SetKausiveroOmaveroviite(rf);
    m_ohjaus->SetKausiveroViitenro(vanha);
    m_ohjaus->SetKausiveroTilinumero(QStringLiteral("FI79 4405 2020 0360 82"));
    tulostaPdfiin(pdf);
    TfrmTilisiirtoYhteinen slip;
    slip.AsetaKutsuja(QStringLiteral("VX"));
    slip.AsetaEnnakonpidatys(summa);
    slip.AsetaKohdekausi(QStringLiteral("Q4"));
    slip.AsetaVuosi(QStringLiteral("2016"));
    slip.show();
    slip.ActTulostaExecute();
    slip.reject();
}

void TestKausiveroTilisiirto::slipToPdfReadsBack_data()
{
    QTest::addColumn<QString>("rf");
    QTest::addColumn<QString>("vanha");
    QTest::addColumn<QString>("summa");
    QTest::addColumn<QString>("viite");       // as the slip shows it
    QTest::addColumn<QString>("yhteensa");
    QTest::addColumn<QString>("koodi");       // empty: no bar code
    QTest::newRow("creditor reference")
        << Rf << QString() << "1234,50" << Rf << "1 234,50"
        << QStringLiteral("5") + TiliJaSumma + QStringLiteral("18000000000539007547034170212");
    QTest::newRow("national reference") << QString() << "1232" << "1234,50"
                                        << "1232" << "1 234,50"
                                        << QStringLiteral("4") + TiliJaSumma + QStringLiteral("000")
                                               + QString(16, u'0') + QStringLiteral("1232170212");
    QTest::newRow("largest amount") << Rf << QString() << "999999,99" << Rf << "999 999,99"
                                    << QStringLiteral("5") + QStringLiteral("2112345600000785") +
                                           QStringLiteral("99999999") +
                                           QStringLiteral("18000000000539007547034170212");
    QTest::newRow("amount beyond the bar code") << Rf << QString() << "1000000,00" << Rf << "1 000 000,00"
                                                << QString();
}

// The slip printed from the window to a PDF file: its text read back holds
// the payee, the accounts, the reference, the due date and the total, and
// its bar code reads back as the payment's 54 digits.
void TestKausiveroTilisiirto::slipToPdfReadsBack()
{
    QFETCH(QString, rf);
    QFETCH(QString, vanha);
    QFETCH(QString, summa);
    QFETCH(QString, viite);
    QFETCH(QString, yhteensa);
    QFETCH(QString, koodi);
    if (ohjelma(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir kansio;
    const QString pdf = kansio.filePath(QStringLiteral("tilisiirto.pdf"));
    tulostaIkkunasta(rf, vanha, summa, pdf);
    QCOMPARE(m_yritys->virheet, QStringList());
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(m_koodi, koodi);

    const QString teksti = pdfTeksti(pdf);
    QStringList odotetut{QStringLiteral("VEROHALLINTO"), QStringLiteral("FI21 1234 5600 0007 85"),
                         QStringLiteral("NDEAFIHH"), viite, QStringLiteral("12.2.2017"), yhteensa,
                         QStringLiteral("Maatila Oy"), QStringLiteral("Peltotie 1"), QStringLiteral("12345 Kylä"),
                         QStringLiteral("FI79 4405 2020 0360 82"), QStringLiteral("LOPPUSUMMAN ERITTELY :"),
                         QStringLiteral("Kaikki maksut yhteensä:")};
    if (koodi.isEmpty())
        odotetut << QStringLiteral("Pankkiviivakoodia ei voi muodostaa: summa on yli 999 999,99 euroa.");
    for (const QString &o : odotetut)
        QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
    // The amounts of the summary end at the same place on the page: the
    // right edge of the last word on the line of each caption.
    const QString sanat = aja(ohjelma(QStringLiteral("pdftotext")), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression sana(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
    const auto loppuu = [&](const QString &otsikko) {
        double rivi = -1, loppu = -1;
        for (auto m = sana.globalMatch(sanat); m.hasNext();) {
            const QRegularExpressionMatch s = m.next();
            if (rivi < 0 && s.captured(4) == otsikko)
                rivi = s.captured(2).toDouble();
        }
        for (auto m = sana.globalMatch(sanat); m.hasNext();) {
            const QRegularExpressionMatch s = m.next();
            if (rivi >= 0 && qAbs(s.captured(2).toDouble() - rivi) < 1)
                loppu = qMax(loppu, s.captured(3).toDouble());
        }
        return loppu;
    };
    const double ennakko = loppuu(QStringLiteral("Ennakonpidätys:"));
    const double kaikki = loppuu(QStringLiteral("yhteensä:"));
    QVERIFY2(ennakko > 0 && kaikki > 0, qPrintable(sanat));
    QVERIFY2(qAbs(ennakko - kaikki) < 0.5, qPrintable(QStringLiteral("%1 / %2").arg(ennakko).arg(kaikki)));

    viivakoodinaLuetaan(pdf, kansio.filePath(QStringLiteral("sivu")), koodi);
}

// On the shipped base data, which has none of the tax administration's
// accounts, the account typed into the slip window of December 2026 reaches
// the page and its bar code.
void TestKausiveroTilisiirto::typedAccountOfDecember2026ReadsBack()
{
    QCOMPARE(kantalauseet::arvo(m_yritys->perusHakemisto(), QStringLiteral("SELECT COUNT(*) FROM PVeroTilinro")).toInt(),
             2);
    kantalauseet::sql(m_yritys->perusHakemisto(), QStringLiteral("DELETE FROM PVeroTilinro"));
    if (ohjelma(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir kansio;
    const QString pdf = kansio.filePath(QStringLiteral("tilisiirto.pdf"));
    m_ohjaus->SetKausiveroOmaveroviite(Rf);
    tulostaPdfiin(pdf);
    TfrmTilisiirtoYhteinen slip;
    slip.AsetaKutsuja(QStringLiteral("VX"));
    slip.AsetaEnnakonpidatys(QStringLiteral("1234,50"));
    slip.AsetaKohdekausi(QStringLiteral("12"));
    slip.AsetaVuosi(QStringLiteral("2026"));
    slip.show();
    QVERIFY(QTest::qWaitForWindowExposed(&slip));
    slip.cbIBAN->setFocus();
    QTest::keyClicks(slip.cbIBAN, QStringLiteral("FI2112345600000785"));
    QTest::keyClick(slip.cbIBAN, Qt::Key_Tab);
    QTest::mouseClick(slip.btnTulosta, Qt::LeftButton);
    slip.reject();
    QCOMPARE(m_yritys->virheet, QStringList());
    const QString koodi = QStringLiteral("5") + TiliJaSumma + QStringLiteral("18000000000539007547034270112");
    QCOMPARE(m_koodi, koodi);
    const QString teksti = pdfTeksti(pdf);
    for (const QString &o : {QStringLiteral("VEROHALLINTO"), QStringLiteral("FI21 1234 5600 0007 85"),
                             QStringLiteral("NDEAFIHH"), QStringLiteral("12.1.2027"), QStringLiteral("1 234,50")})
        QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
    viivakoodinaLuetaan(pdf, kansio.filePath(QStringLiteral("sivu")), koodi);
}

VX_TEST_MAIN(TestKausiveroTilisiirto)
#include "tst_kausiverotilisiirto.moc"
