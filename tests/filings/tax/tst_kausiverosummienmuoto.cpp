#include "data/ohjaustiedot.h"
#include "data/palkkayritys.h"
#include "data/tekstiloki.h"
#include "filings/payments/muistio.h"
#include "muistioviestit.h"
#include "filings/tax/formkausiveroilmoitus.h"
#include "filings/tax/frmkausiverokorjaus.h"
#include "filings/tax/frmtilisiirtoyhteinen.h"
#include "filings/tax/tilisiirtotulostus.h"
#include "framework/controls/alignedit.h"
#include "framework/controls/kuukausiedit.h"
#include "framework/controls/pvmedit.h"
#include "framework/dialogfixture.h"
#include "platform/format/datetimeformat.h"
#include "platform/report/renderers.h"
#include "platform/shell/programs.h"
#include "printing/tulosta.h"
#include "printing/raporttiteksti.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtTest>
#include "testimain.h"

// Money and dates of the employer's payments in one Finnish form on every
// desktop: the window, the archived returns, the slip and its printout show
// amounts thousands apart with two decimals and dates d.M.yyyy, also after
// the company text log has been written, while the return's file keeps its
// own amounts without separators.

namespace {

const QChar Nbsp(0x00A0);

QByteArray sisalto(const QString &polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ei tiedostoa>");
}

// Types `teksti` into `edit` over what it holds and leaves it with Tab.
void kirjoita(QWidget *edit, const QString &teksti)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(edit, teksti);
    QTest::keyClick(edit, Qt::Key_Tab);
}

} // namespace

class TstKausiverosummienmuoto : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ikkunaJaTiedosto();
    void arkistoidutIlmoitukset();
    void tilisiirtoJaSenTuloste();

private:
    QString sahkoinenKansio() const { return YritysHakemisto + QStringLiteral("aineisto/Sahkoiset_aineistot/"); }
    // The return window of June 2017 with the slip's amount 1290,72 typed in
    // its deduction box, as a person does after the log has been written.
    void avaaKesakuu(TFormKausiveroilmoitus &f);

    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    std::unique_ptr<QTemporaryDir> m_loki;
    std::unique_ptr<Shell::OpenHandlerScope> m_avaus;
    Viestit m_viestit;
};

void TstKausiverosummienmuoto::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    m_yritys->lisaaHenkilo(1, QStringLiteral("Virtanen"), QStringLiteral("Ville"));
    m_yritys->sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus, KatuOs, PostiNro, PosOs) "
                                 "VALUES (1, 'Maatila Oy', '1234567-1', 'Peltotie 1', '12345', 'Kylä')"));
    // June 2017: wages in thousands, tax withheld and the employer's health
    // insurance contribution.
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, Pvaihe, "
                                 "KuittausPvm, EPA, Vero, EPASotu, Sotu, Brutto) "
                                 "VALUES (1, 2017, 1, 1100, 1, ?, 3640.00, 1290.72, 3640.00, 1234.56, 3640.00)"),
                  {QDate(2017, 6, 15)});
    m_yritys->avaa();

    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, TDModVN::Ilmoita);
    OhjaustiedotOlio = m_ohjaus.get();
    m_ohjaus->aseta(Ohjausavain::Ilmoitustekniikka, QStringLiteral("0"));
    m_ohjaus->aseta(Ohjausavain::VerotusYhteyshenkiloPuhelin, QStringLiteral("040 123"));
    m_viestit.viestit.clear();
    AsetaMuistioEsittaja(&m_viestit);
    m_avaus = std::make_unique<Shell::OpenHandlerScope>([](const QUrl &) { return true; });

    // The run's first event goes to the text log, as every run's does.
    m_loki = std::make_unique<QTemporaryDir>();
    QString virhe;
    QVERIFY2(KirjoitaTekstiLokiin(m_loki->path(), QStringLiteral("matti"), QStringLiteral("Kirjautui"), &virhe),
             qPrintable(virhe));
}

void TstKausiverosummienmuoto::cleanup()
{
    AsetaKausiveroTilisiirronTulostin({});
    AsetaMuistioEsittaja(nullptr);
    m_avaus.reset();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
    m_loki.reset();
    ResetDateTimeFormats();
}

void TstKausiverosummienmuoto::avaaKesakuu(TFormKausiveroilmoitus &f)
{
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.dtp052->date(), QDate(2017, 6, 1));
    kirjoita(f._610_2, QStringLiteral("1000"));
}

// The window shows every amount thousands apart; the file made from it
// holds them as before, without separators, byte for byte.
void TstKausiverosummienmuoto::ikkunaJaTiedosto()
{
    TFormKausiveroilmoitus f;
    avaaKesakuu(f);
    QCOMPARE(f.l601->text(), QStringLiteral("3") + Nbsp + QStringLiteral("640,00"));
    QCOMPARE(f.l602->text(), QStringLiteral("1") + Nbsp + QStringLiteral("290,72"));
    QCOMPARE(f.l609->text(), QStringLiteral("3") + Nbsp + QStringLiteral("640,00"));
    QCOMPARE(f.l610_1->text(), QStringLiteral("1") + Nbsp + QStringLiteral("234,56"));
    QCOMPARE(f._610_2->text(), QStringLiteral("1") + Nbsp + QStringLiteral("000,00"));
    QCOMPARE(f.l610->text(), QStringLiteral("234,56"));
    QCOMPARE(f.l605->text(), QStringLiteral("0,00"));

    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    const QString tiedosto = sahkoinenKansio() + QStringLiteral("VEROOAVV_1234567-1_TAS_6_2017.txt");
    QTRY_VERIFY(QFile::exists(tiedosto));
    // Every line as the file has always had it, the program's version aside.
    QByteArrayList rivit = sisalto(tiedosto).split('\n');
    rivit.removeIf([](const QByteArray &r) { return r.startsWith("048:"); });
    QCOMPARE(rivit.join('\n'), QByteArray("000:VSRTASKV\r\n010:1234567-1\r\n198:15062017120000\r\n"
                                           "014:0000000-0_QM\r\n011:5\r\n050:K\r\n052:6\r\n053:2017\r\n"
                                           "042:040 123\r\n601:3640,00\r\n602:1290,72\r\n609:3640,00\r\n"
                                           "610:234,56\r\n999:1\r\n"));
    // The archived copy carries the same amounts.
    const QByteArray arkisto = m_yritys->arvo(QStringLiteral("SELECT aineisto FROM VN_Aineisto")).toByteArray();
    for (const QByteArray &rivi : {QByteArray("601:3640,00\r\n"), QByteArray("610_1:1234,56\r\n"),
                                   QByteArray("610_2:1000,00\r\n"), QByteArray("610:234,56\r\n")})
        QVERIFY2(arkisto.contains(rivi), arkisto.constData());
}

// The archived returns read as the window showed them: amounts thousands
// apart and the storing moment d.M.yyyy.
void TstKausiverosummienmuoto::arkistoidutIlmoitukset()
{
    {
        TFormKausiveroilmoitus f;
        avaaKesakuu(f);
        f.Act_AineistoExecute();
    }
    TfrmKAusiverokorjaus s;
    s.show();
    QCOMPARE(s.sgFields->rowCount(), 1);
    QCOMPARE(s.sgFields->item(0, 3)->text(), QStringLiteral("15.6.2017 12:00:00"));
    s.sgFields->selectRow(0);
    QCOMPARE(s.l601->text(), QStringLiteral("3") + Nbsp + QStringLiteral("640,00"));
    QCOMPARE(s.l602->text(), QStringLiteral("1") + Nbsp + QStringLiteral("290,72"));
    QCOMPARE(s.l610_2->text(), QStringLiteral("1") + Nbsp + QStringLiteral("000,00"));
    QCOMPARE(s.l610->text(), QStringLiteral("234,56"));
    QCOMPARE(s.l603->text(), QString()); // sent for 2010 only
}

// The slip opened from the window: amounts typed and carried over read
// thousands apart on screen and on the printed page, the due date d.M.yyyy.
void TstKausiverosummienmuoto::tilisiirtoJaSenTuloste()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir kansio;
    const QString pdf = kansio.filePath(QStringLiteral("tilisiirto.pdf"));
    QStringList erittely;
    QString erapaiva;
    AsetaKausiveroTilisiirronTulostin([&](const QStringList &rivit) {
        erittely = rivit;
        erapaiva = DModVN->RxMDKausiverotilisiirto->fieldByName(QStringLiteral("Erapaiva")).asString();
        TFormTulosta tulostus;
        tulostus.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
        tulostus.RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
        tulostus.TulostaKausiveroTilisiirto(erittely);
    });
    m_ohjaus->SetIbanOletus(1);
    m_ohjaus->SetKausiveroOmaveroviite(QStringLiteral("RF18 5390 0754 7034"));
    m_ohjaus->SetKausiveroTilinumero(QStringLiteral("FI79 4405 2020 0360 82"));

    TFormKausiveroilmoitus f;
    avaaKesakuu(f);
    bool tehty = false;
    kunAuki<TfrmTilisiirtoYhteinen>([&](TfrmTilisiirtoYhteinen &slip) {
        QCOMPARE(slip._604->text(), QStringLiteral("1") + Nbsp + QStringLiteral("290,72"));
        QCOMPARE(slip._610->text(), QStringLiteral("234,56"));
        kirjoita(slip._308, QStringLiteral("3640"));
        QCOMPARE(slip._308->text(), QStringLiteral("3") + Nbsp + QStringLiteral("640,00"));
        kirjoita(slip._309, QStringLiteral("1 290,72"));
        QCOMPARE(slip._309->text(), QStringLiteral("1") + Nbsp + QStringLiteral("290,72"));
        QCOMPARE(slip.lblPalkatYhteensa->text(), QStringLiteral("1") + Nbsp + QStringLiteral("525,28"));
        QCOMPARE(slip.lblKirjanpitoYhteensa->text(), QStringLiteral("4") + Nbsp + QStringLiteral("930,72"));
        QCOMPARE(slip.lblKaikkiYhteensa->text(), QStringLiteral("6") + Nbsp + QStringLiteral("456,00"));
        QCOMPARE(slip.dtErapaiva->text(), QStringLiteral("12.7.2017"));
        QTest::mouseClick(slip.btnTulosta, Qt::LeftButton);
        tehty = true;
        slip.reject();
    });
    QTest::mouseClick(f.btnTilisiirto, Qt::LeftButton);
    QVERIFY(tehty);
    QCOMPARE(m_viestit.viestit, QStringList());
    QCOMPARE(erapaiva, QStringLiteral("12.7.2017"));
    QVERIFY(erittely.contains(QStringLiteral("Maksettava alv: \t\t\t\t\t3") + Nbsp + QStringLiteral("640,00")));
    QCOMPARE(erittely.last(), QStringLiteral("Kaikki maksut yhteensä: \t\t\t\t6") + Nbsp + QStringLiteral("456,00"));

    QVERIFY(QFile::exists(pdf));
    const QString teksti = pdfTeksti(pdf);
    for (const QString &o : {QStringLiteral("12.7.2017"), QStringLiteral("1 290,72"), QStringLiteral("3 640,00"),
                             QStringLiteral("234,56"), QStringLiteral("6 456,00")})
        QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
    for (const QString &vanha : {QStringLiteral("12.07.2017"), QStringLiteral("3640,00"), QStringLiteral("1290,72"),
                                 QStringLiteral("6456,00")})
        QVERIFY2(!teksti.contains(vanha), qPrintable(vanha + QStringLiteral(" sivulla:\n") + teksti));
}

VX_TEST_MAIN(TstKausiverosummienmuoto)
#include "tst_kausiverosummienmuoto.moc"
