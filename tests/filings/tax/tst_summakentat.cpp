/*
 * Tests the amount boxes of the periodic tax return window, the monthly report window and the
 * combined payment slip by typing into them as a person would, then pressing each print, file and
 * slip command. init builds a fresh company database with pays for June 2017, April 2009 and
 * February 2010, sets the control settings and a temporary folder, and sends memo messages to
 * m_viestit and shell open requests to m_avatut; cleanup undoes this. Each data row fixes a box,
 * an input or edit, and a command. The row is checked against the box's text and mark, the message
 * boxes Viestivahti records, written files, archive rows, PDF text and fields, and the slip's
 * breakdown and bar code.
 */
#include "data/ohjaustiedot.h"
#include "data/palkkayritys.h"
#include "filings/payments/muistio.h"
#include "filings/tax/formkausiveroilmoitus.h"
#include "filings/tax/formvalvontailmoitus.h"
#include "filings/tax/frmtilisiirtoyhteinen.h"
#include "filings/tax/tilisiirtotiedot.h"
#include "filings/tax/tilisiirtotulostus.h"
#include "framework/controls/alignedit.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/kuukausiedit.h"
#include "framework/dialogfixture.h"
#include "framework/print/kqsetupform.h"
#include "muistioviestit.h"
#include "payroll/paa/formpaa.h"
#include "pdflomakkeet/pdflomakkeet.h"
#include "platform/format/formatfloat.h"
#include "platform/report/renderers.h"
#include "platform/shell/programs.h"
#include "printing/raporttiteksti.h"
#include "printing/tulosta.h"
#include "summanmuokkaus.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>
#include "testimain.h"

#include <cmath>

// Every amount box that shows its amount thousands apart ("3 640,00") and
// edits it with them run together ("3640,00"), edited as a person edits it:
// a digit deleted, a digit typed, a blank typed, a character that makes it
// no number; then each print and file command of its window. An edited
// amount reads as the digits the box shows, and every total, printed line,
// euro box, bar code and file carries that figure. A box holding no number is marked, keeps its text, names
// itself in the message and stops every command, which then works once the
// box is corrected.

namespace {

// init stores this as the periodic tax own reference through SetKausiveroOmaveroviite; no test
// reads this constant anywhere else.
const QString Rf = QStringLiteral("RF18 5390 0754 7034");
// What a corrected box holds after a refusal.
constexpr double Korjattu = 250.0;

// The amount as the windows show it, no-break spaces as the PDF's text reads them.
QString sivulla(double summa)
{
    // SlipinRaha groups thousands with a no-break space, so 3640 shows as "3 640,00". pdfTeksti
    // gives an ordinary space there, so the space is swapped before searching the page text.
    return SlipinRaha(summa).replace(QChar(0x00A0), u' ');
}

QByteArray sisalto(const QString &polku)
{
    QFile f(polku);
    // A file that cannot be opened yields a marker rather than empty bytes, so a failure message
    // that prints the contents shows that the file was missing. A contains check against the
    // marker still fails.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ei tiedostoa>");
}

// Types `teksti` over the box's text and leaves it with Tab.
void kirjoita(QLineEdit *laatikko, const QString &teksti)
{
    // Activating the box's window first makes the click and the keys reach this box even when
    // another window was active last.
    laatikko->window()->activateWindow();
    QTest::mouseClick(laatikko, Qt::LeftButton);
    // Home and then Shift+End select the whole text, so the typed text replaces the box's text
    // rather than being inserted into it.
    QTest::keyClick(laatikko, Qt::Key_Home);
    QTest::keyClick(laatikko, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClicks(laatikko, teksti);
    // Leaving the box with Tab is what the tests rely on to make it check and reformat its text;
    // callers inspect the text and the refusal mark only after this.
    QTest::keyClick(laatikko, Qt::Key_Tab);
}

// The edit `muokkaus` made in a box showing "3 640,00", the box left with Tab.
void muokkaa(QLineEdit *laatikko, const QString &muokkaus)
{
    // muokkaaSummaa makes the named edit on the box's text. The Tab that follows leaves the box so
    // its check runs, as in kirjoita.
    muokkaaSummaa(laatikko, muokkaus);
    QTest::keyClick(laatikko, Qt::Key_Tab);
}

// The rows of a window's boxes: each edit of "3 640,00" times each command.
// A box left shows a typed amount thousands apart; one holding no amount
// keeps the text as typed, its thousands run together as it was edited:
// a blank typed among the digits stays and is refused as in every other
// amount box, never read as the digits run together.
void muokkauksetJaToiminnot(const QStringList &laatikot, const QStringList &toiminnot)
{
    // Every test that calls this shares these six columns, so their QFETCH names must match.
    QTest::addColumn<QString>("laatikko");
    QTest::addColumn<QString>("muokkaus");
    QTest::addColumn<QString>("toiminto");
    QTest::addColumn<QString>("teksti");   // the box's text once left
    QTest::addColumn<bool>("hylatty");
    QTest::addColumn<double>("arvo");      // the figure every command uses
    // A no-break space: the "numero" edit gives 36405,00, which the box regroups as "36 405,00"
    // with this character.
    const QString v(QChar(0x00A0));
    struct Muokkaus {
        const char *nimi;
        QString teksti;
        bool hylatty;
        double arvo;
    };
    // Each edit of "3640,00" in turn. Deleting a digit gives 364,00 and inserting one gives
    // 36405,00; both are taken. A blank, a minus or a second comma leave a text that is no number,
    // so those rows expect a refusal. Their figure is Korjattu, which toimintoPysahtyy types once
    // the command has been stopped.
    const QList<Muokkaus> muokkaukset{
        {"poista", QStringLiteral("364,00"), false, 364.0},
        {"numero", QStringLiteral("36") + v + QStringLiteral("405,00"), false, 36405.0},
        {"välilyönti", QStringLiteral("364 0,00"), true, Korjattu},
        {"miinus", QStringLiteral("3640-,00"), true, Korjattu},
        {"pilkku", QStringLiteral("3640,,00"), true, Korjattu},
    };
    // The row count is boxes times five edits times commands. For example, kuukausiraportti's two
    // boxes and three commands make 30 rows.
    for (const QString &laatikko : laatikot) {
        for (const Muokkaus &m : muokkaukset) {
            for (const QString &toiminto : toiminnot)
                QTest::addRow("%s %s %s", qPrintable(laatikko), m.nimi, qPrintable(toiminto))
                    << laatikko << QString::fromUtf8(m.nimi) << toiminto << m.teksti << m.hylatty << m.arvo;
        }
    }
}

// While it lives, closes every window that opens modally (a message box
// aside, which the test's Viestivahti answers) and keeps its class name: a
// command stopped by a refused box opens none.
class AvautuvatIkkunat : public QObject {
public:
    AvautuvatIkkunat()
    {
        // A modal dialog runs its own event loop inside the click, so the test cannot reach it
        // after the click returns; the timer polls every 10 ms instead.
        connect(&m_ajastin, &QTimer::timeout, this, [this] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Non-dialog modal widgets and hidden ones are skipped. Message boxes are left open
            // for the test's Viestivahti to record and answer.
            if (!d || !d->isVisible() || qobject_cast<QMessageBox *>(d))
                return;
            // The class name is recorded before the reject, so a test can assert afterwards that
            // its command opened no dialog at all.
            nimet << QString::fromLatin1(d->metaObject()->className());
            d->reject();
        });
        m_ajastin.start(10);
    }
    // Class names of the dialogs rejected, in the order they were caught; a test expects this list
    // to stay empty.
    QStringList nimet;

private:
    // A member, so the timer and its polling stop when the object leaves its scope; tests wrap it
    // in a block for that reason.
    QTimer m_ajastin;
};

QString tiedostonRaha(double summa)
{
    // The amount as the notice file and archived copy write it: the pattern "0.00" gives two
    // decimals and no thousands grouping.
    return FormatFloat(QStringLiteral("0.00"), summa);
}

// Presses the window's print button, answers the print setup with a PDF file
// and gives the printed text; empty when the setup never opened.
QString tulostaPdfiin(QPushButton *nappi, const QString &pdf)
{
    // Set only by the handler below, so it tells whether the print setup ever appeared after the
    // click.
    bool asetettu = false;
    kunAuki<TKQSetupForm>([&](TKQSetupForm &d) {
        asetettu = true;
        // Chooses output to a file, picks the PDF format by its item data, and sets the path
        // before confirming with OK.
        d.rbFile->setChecked(true);
        d.comboFormat->setCurrentIndex(d.comboFormat->findData(int(report::FileFormat::Pdf)));
        d.editFileName->setText(pdf);
        d.ActionOKExecute();
    });
    // The handler is registered before the click, because the setup dialog opens modally from
    // inside the click.
    QTest::mouseClick(nappi, Qt::LeftButton);
    // The text is read from the written PDF, which is why the callers skip their print rows when
    // pdftotext is absent.
    return asetettu ? pdfTeksti(pdf) : QString();
}

} // namespace

// init and cleanup run around every data row, so each row starts with a new company, new control
// settings, an empty temporary folder and empty message lists.
class TstSummakentat : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tilisiirto_data();
    void tilisiirto();
    void kausiveroilmoitus_data();
    void kausiveroilmoitus();
    void kuukausiraportti_data();
    void kuukausiraportti();
    void lomakkeenSumma_data();
    void lomakkeenSumma();
    void oikaisukausi_data();
    void oikaisukausi();

private:
    // After an edit the box shows `teksti`; a refused one is marked, holds
    // the focus and has named itself in the box the person read.
    void laatikkoMuokattu(QLineEdit *laatikko, const QString &nimi, const QString &teksti, bool hylatty);
    // A command on a refused box: its message names the box, which keeps
    // its text and the focus; then the box is corrected to Korjattu.
    void toimintoPysahtyy(QLineEdit *laatikko, const QString &nimi, const QString &teksti);
    // The rows of lomakkeenSumma by window.
    void kausiveronSumma(const QString &laatikko, const QString &syote, const QString &toiminto, const QString &virhe,
                         double arvo, double maksu);
    // No payment argument: the monthly rows check the stored column and the notice line, not a
    // remaining payable.
    void kuukaudenSumma(const QString &laatikko, const QString &syote, const QString &toiminto, const QString &virhe,
                        double arvo);
    // The slip has a single command, printing, so no command argument is passed.
    void tilisiirronSumma(const QString &laatikko, const QString &syote, const QString &virhe, double arvo);
    // Folders under YritysHakemisto where the file and form commands write; the refusal checks
    // assert that nothing appears in them.
    QString sahkoinenKansio() const { return YritysHakemisto + QStringLiteral("aineisto/Sahkoiset_aineistot/"); }
    QString kausiveroKansio() const { return YritysHakemisto + QStringLiteral("aineisto/"); }

    // Owned here and destroyed in cleanup in the reverse order of init; OhjaustiedotOlio points
    // into m_ohjaus meanwhile.
    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    std::unique_ptr<QTemporaryDir> m_kansio;
    // While it lives, shell open requests are captured into m_avatut instead of opening files.
    std::unique_ptr<Shell::OpenHandlerScope> m_avaus;
    // Records the texts of the message boxes shown; tests compare and clear its nahdyt list.
    std::unique_ptr<Viestivahti> m_vahti;
    QStringList m_avatut;
    // Collects memo messages such as the saved-file notice; set as the presenter in init.
    Viestit m_viestit;
};

void TstSummakentat::init()
{
    // One person, number 1, and the company data. The business ID '1234567-1' is part of every
    // file name the tests expect.
    m_yritys = std::make_unique<PalkkaYritys>();
    m_yritys->lisaaHenkilo(1, QStringLiteral("Virtanen"), QStringLiteral("Ville"));
    m_yritys->sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus, KatuOs, PostiNro, PosOs) "
                                 "VALUES (1, 'Maatila Oy', '1234567-1', 'Peltotie 1', '12345', 'Kylä')"));
    // June 2017 for the periodic return, April 2009 for the monthly report:
    // payments large enough for every deduction the rows type.
    const QString palkka = QStringLiteral(
        "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, Pvaihe, KuittausPvm, EPA, "
        "EPASotu, Brutto, Vero, Sotu) VALUES (?, ?, 1, 1100, 1, ?, 50000, 50000, 50000, ?, 40000)");
    // Pay 1 gives June 2017 a withholding of 1 000,00 and a contribution of 40 000,00.
    // kausiveroilmoitus sees these as slip _604 and l610_1. Pay 2 is April 2009's.
    m_yritys->sql(palkka, {1, 2017, QDate(2017, 6, 15), 1000.0});
    m_yritys->sql(palkka, {2, 2009, QDate(2009, 4, 2), 40000.0});
    // February 2010, when the low-pay subsidies were deducted on the return:
    // withholding 1 000,00, tax at source 500,00 and a contribution of 94,84;
    // and April 2009's tax at source, 500,00.
    const QString palkka2 = QStringLiteral(
        "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, Pvaihe, KuittausPvm, EPA, "
        "EPASotu, Brutto, Vero, SvMaksu, Sotu) VALUES (?, ?, 1, ?, 1, ?, ?, ?, ?, ?, 0, ?)");
    // Pays 3 and 4 make the February 2010 payments that lomakkeenSumma_data lists as maksu: 1000
    // for _603, 500 for _607 and 94.84 for _610_2. Pay 5 gives April 2009 the tax at source of 500
    // that kuukaudenSumma expects in _509.
    m_yritys->sql(palkka2, {3, 2010, 1100, QDate(2010, 2, 15), 5000.0, 5000.0, 5000.0, 1000.0, 94.84});
    m_yritys->sql(palkka2, {4, 2010, 1310, QDate(2010, 2, 20), 2000.0, 0.0, 2000.0, 500.0, 0.0});
    m_yritys->sql(palkka2, {5, 2009, 1310, QDate(2009, 4, 3), 2000.0, 0.0, 2000.0, 500.0, 0.0});
    // April 2009 was stored with its deductions, which the window shows
    // thousands apart.
    m_yritys->sql(QStringLiteral("INSERT INTO VN_KK_ilmoitus (Vuosi, KK, K506, K510) VALUES (2009, 4, 3640, 3640)"));
    m_yritys->avaa();

    // The global is pointed at the owned object here, and cleanup clears it before resetting
    // m_ohjaus, so it never points at a destroyed object.
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, TDModVN::Ilmoita);
    OhjaustiedotOlio = m_ohjaus.get();
    m_ohjaus->aseta(Ohjausavain::Ilmoitustekniikka, QStringLiteral("0"));
    m_ohjaus->aseta(Ohjausavain::VerotusYhteyshenkiloPuhelin, QStringLiteral("040 123"));
    m_ohjaus->SetIbanOletus(1);
    m_ohjaus->SetKausiveroOmaveroviite(Rf);
    m_ohjaus->SetKausiveroTilinumero(QStringLiteral("FI79 4405 2020 0360 82"));
    // PerusteHakemisto sits inside the temporary folder and is created at once; TeePdfLomake
    // writes the blank forms there.
    m_kansio = std::make_unique<QTemporaryDir>();
    PerusteHakemisto = m_kansio->filePath(QStringLiteral("perus")) + u'/';
    QDir().mkpath(PerusteHakemisto);
    m_viestit.viestit.clear();
    AsetaMuistioEsittaja(&m_viestit);
    m_avatut.clear();
    // The handler returns true, so the program takes the open as done. Only the local path is kept
    // for the m_avatut checks.
    m_avaus = std::make_unique<Shell::OpenHandlerScope>([this](const QUrl &url) {
        m_avatut << url.toLocalFile();
        return true;
    });
    // Created last and reset first, so its recording covers exactly the row's own actions.
    m_vahti = std::make_unique<Viestivahti>();
}

void TstSummakentat::cleanup()
{
    // Also clears the print callback that tilisiirto and tilisiirronSumma install; it captures
    // their locals, which are gone once the row ends.
    m_vahti.reset();
    AsetaKausiveroTilisiirronTulostin({});
    AsetaMuistioEsittaja(nullptr);
    m_avaus.reset();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
    m_kansio.reset();
    PerusteHakemisto.clear();
    // Some rows set this flag to true; clearing it keeps it from reaching the next row.
    Kuukausiraportti2007Kaytossa = false;
}

void TstSummakentat::laatikkoMuokattu(QLineEdit *laatikko, const QString &nimi, const QString &teksti, bool hylatty)
{
    // For a taken edit no message may have appeared. For a refused one there is exactly one,
    // worded as the box's name, the text in quotes and a fixed hint, for example "Ennakonpidätys:
    // \"364 0,00\" ei ole summa. …".
    QCOMPARE(laatikko->text(), teksti);
    QCOMPARE(OnHylatty(laatikko), hylatty);
    if (!hylatty) {
        QCOMPARE(m_vahti->nahdyt, QStringList());
        return;
    }
    QCOMPARE(m_vahti->nahdyt.size(), 1);
    QCOMPARE(m_vahti->nahdyt.first(),
             nimi + QStringLiteral(": \"") + teksti
                 + QStringLiteral("\" ei ole summa. Kirjoita summa numeroin, esimerkiksi 1 234,50."));
    // QTRY because focus comes back to the box only after the message box has closed and the event
    // loop has run.
    QTRY_VERIFY(laatikko->hasFocus());
    // Cleared so the next check starts from an empty list.
    m_vahti->nahdyt.clear();
}

void TstSummakentat::toimintoPysahtyy(QLineEdit *laatikko, const QString &nimi, const QString &teksti)
{
    // Waits, since the message appears from within the click's processing. startsWith allows the
    // command's message to carry more text than the box's own.
    QTRY_COMPARE(m_vahti->nahdyt.size(), 1);
    QVERIFY2(m_vahti->nahdyt.first().startsWith(nimi + QStringLiteral(": \"") + teksti + QStringLiteral("\" ei ole summa")),
             qPrintable(m_vahti->nahdyt.first()));
    QCOMPARE(laatikko->text(), teksti);
    QVERIFY(OnHylatty(laatikko));
    QTRY_VERIFY(laatikko->hasFocus());
    // No memo message means the command produced no saved file or other notice before stopping.
    QCOMPARE(m_viestit.viestit, QStringList());
    m_vahti->nahdyt.clear();
    // 250 is Korjattu, the figure the refused rows expect the command to use afterwards. Depending
    // on the box the text is reformatted to "250,00" or kept as typed.
    kirjoita(laatikko, QStringLiteral("250"));
    QVERIFY2(laatikko->text() == u"250,00" || laatikko->text() == u"250", qPrintable(laatikko->text()));
    QVERIFY(!OnHylatty(laatikko));
    QCOMPARE(m_vahti->nahdyt, QStringList());
}

void TstSummakentat::tilisiirto_data()
{
    // _604 is filled by the caller as the payroll fills it; _308 is typed by the test itself.
    muokkauksetJaToiminnot({QStringLiteral("_604"), QStringLiteral("_308")}, {QStringLiteral("tulosta")});
}

// The slip of June 2017 with the payroll's payments handed to it; an amount
// edited in it prints as it reads: the breakdown, the total, the euro box
// and the bar code carry one figure.
void TstSummakentat::tilisiirto()
{
    QFETCH(QString, laatikko);
    QFETCH(QString, muokkaus);
    QFETCH(QString, teksti);
    QFETCH(bool, hylatty);
    QFETCH(double, arvo);
    // The print is checked through the PDF's text, which pdfTeksti reads with pdftotext.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString pdf = m_kansio->filePath(QStringLiteral("tilisiirto.pdf"));
    QStringList erittely;
    QString koodi;
    // Starts at -1 so that a print that never ran cannot equal any total.
    double euroja = -1;
    int tulosteita = 0;
    // Runs in place of the slip's printing: it counts the print, keeps the breakdown, reads the
    // bar code and total from the data module's record, and then prints the real slip to the PDF.
    AsetaKausiveroTilisiirronTulostin([&](const QStringList &rivit) {
        ++tulosteita;
        erittely = rivit;
        koodi = DModVN->RxMDKausiverotilisiirto->fieldByName(QStringLiteral("Viivakoodi")).asString();
        euroja = DModVN->RxMDKausiverotilisiirto->fieldByName(QStringLiteral("Yhteensa")).asFloat();
        TFormTulosta tulostus;
        tulostus.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
        tulostus.RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
        tulostus.TulostaKausiveroTilisiirto(rivit);
    });
    TfrmTilisiirtoYhteinen slip;
    // Feeds the slip as the payroll does for June 2017: withholding 3640,00, no tax at source and
    // a contribution of 1234,56.
    slip.AsetaKutsuja(QStringLiteral("VX"));
    slip.AsetaEnnakonpidatys(QStringLiteral("3640,00"));
    slip.AsetaLahdevero(QStringLiteral("0,00"));
    slip.AsetaSairausvakuutusmaksu(QStringLiteral("1234,56"));
    slip.AsetaKohdekausi(QStringLiteral("6"));
    slip.AsetaVuosi(QStringLiteral("2017"));
    slip.show();
    slip.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&slip));
    // _604 already shows the withholding passed in. _308 is first typed to 3640, so both boxes
    // start at "3 640,00" and share the same edit rows.
    const bool palkoista = laatikko == u"_604";
    TAlignEdit *edit = palkoista ? slip._604 : slip._308;
    const QString nimi = palkoista ? QStringLiteral("Ennakonpidätys") : QStringLiteral("308 Maksettava alv");
    if (!palkoista)
        kirjoita(edit, QStringLiteral("3640"));
    QCOMPARE(edit->text(), SlipinRaha(3640));
    // The other payments: the health insurance contribution, and the
    // withholding when the VAT is edited.
    const double muut = palkoista ? 1234.56 : 3640 + 1234.56;

    muokkaa(edit, muokkaus);
    laatikkoMuokattu(edit, nimi, teksti, hylatty);
    // A refused row checks that the total is empty and that the print ran neither callback nor
    // PDF. It then corrects the box, so the rest of the test runs with arvo equal to Korjattu.
    if (hylatty) {
        // No total stands for an amount the window cannot read.
        QCOMPARE(slip.lblKaikkiYhteensa->text(), QString());
        QTest::mouseClick(slip.btnTulosta, Qt::LeftButton);
        QCOMPARE(tulosteita, 0);
        QVERIFY(!QFile::exists(pdf));
        toimintoPysahtyy(edit, nimi, teksti);
    }
    // For example, "poista" on _604: 1234.56 + 364 = 1598.56.
    const double yhteensa = muut + arvo;
    QCOMPARE(slip.lblKaikkiYhteensa->text(), SlipinRaha(yhteensa));
    QTest::mouseClick(slip.btnTulosta, Qt::LeftButton);
    // The slip is closed once the print has run, before its outputs are checked.
    slip.reject();
    QCOMPARE(tulosteita, 1);
    QCOMPARE(m_viestit.viestit, QStringList());
    QCOMPARE(m_vahti->nahdyt, QStringList());
    const QString rivi = palkoista ? QStringLiteral("Ennakonpidätys: \t\t\t\t\t") : QStringLiteral("Maksettava alv: \t\t\t\t\t");
    // The breakdown line of the edited box carries its figure, formatted as the slip shows it.
    QVERIFY2(erittely.contains(rivi + SlipinRaha(arvo)), qPrintable(erittely.join(u'\n')));
    QCOMPARE(erittely.last(), QStringLiteral("Kaikki maksut yhteensä: \t\t\t\t") + SlipinRaha(yhteensa));
    QCOMPARE(euroja, yhteensa);
    // The bar code: the account, the euros and cents in eight digits, the
    // reference and the due date 12.7.2017.
    const QString sentit = QStringLiteral("%1").arg(qRound64(yhteensa * 100), 8, 10, QLatin1Char('0'));
    QCOMPARE(koodi.size(), 54);
    // Characters 17 to 24 hold the total in cents, padded to eight digits; for 1598.56 that is
    // "00159856".
    QCOMPARE(koodi.mid(17, 8), sentit);
    // Nothing after the cents depends on the edit, so the whole tail is compared as one string.
    QCOMPARE(koodi.mid(25), QStringLiteral("18000000000539007547034170712"));
    const QString sivu = pdfTeksti(pdf);
    // Both the edited amount and the total must appear on the printed page.
    for (const QString &t : {sivulla(arvo), sivulla(yhteensa)})
        QVERIFY2(sivu.contains(t), qPrintable(t + QStringLiteral(" puuttuu:\n") + sivu));
}

void TstSummakentat::kausiveroilmoitus_data()
{
    muokkauksetJaToiminnot({QStringLiteral("_610_2")},
                           {QStringLiteral("aineisto"), QStringLiteral("tulosta"), QStringLiteral("tilisiirto")});
}

// The periodic return of June 2017 with its deduction of the health
// insurance contribution edited: the contribution reckoned from it, the
// file, its archived copy, the PDF form and the slip carry the edited figure.
void TstSummakentat::kausiveroilmoitus()
{
    QFETCH(QString, muokkaus);
    QFETCH(QString, toiminto);
    QFETCH(QString, teksti);
    QFETCH(bool, hylatty);
    QFETCH(double, arvo);
    // Writes the 2017 form template that the print command fills; the test later reads back fields
    // 610 and 610;s from the filled copy.
    TeePdfLomake(PerusteHakemisto + QStringLiteral("2017_Kausiveroilmoitus.pdf"),
                 {"1000", "010", "042", "601", "601;s", "602", "602;s", "609", "609;s", "610", "610;s", "052;1", "053;1"},
                 {});
    TFormKausiveroilmoitus f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // The contribution of pay 1, June 2017's only pay.
    QCOMPARE(f.l610_1->text(), SlipinRaha(40000));
    const QString nimi = QStringLiteral("Sairausvakuutusmaksusta vähennettävät erät");
    // The box is typed to 3640 first, so l610 shows 40000 − 3640 = 36360 before the edit is made.
    kirjoita(f._610_2, QStringLiteral("3640"));
    QCOMPARE(f._610_2->text(), SlipinRaha(3640));
    QCOMPARE(f.l610->text(), SlipinRaha(40000 - 3640));

    muokkaa(f._610_2, muokkaus);
    laatikkoMuokattu(f._610_2, nimi, teksti, hylatty);
    // Both names carry the business ID, the month 6 and the year 2017.
    const QString tiedosto = sahkoinenKansio() + QStringLiteral("VEROOAVV_1234567-1_TAS_6_2017.txt");
    const QString lomake = kausiveroKansio() + QStringLiteral("VXkausiveroilmoitus_1234567-1_2017_6.pdf");
    // Counts the archived copies in VN_Aineisto; both the file and the print command add one.
    const auto arkistoituja = [this] { return m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_Aineisto")).toInt(); };
    QPushButton *nappi = toiminto == u"aineisto" ? f.btnAineisto : toiminto == u"tulosta" ? f.btnTulosta : f.btnTilisiirto;
    if (hylatty) {
        // No contribution stands for a deduction the window cannot read.
        QCOMPARE(f.l610->text(), QString());
        {
            // The block ends the polling before the next step; no dialog, such as the print setup
            // or the slip, may have opened.
            AvautuvatIkkunat avautuvat;
            QTest::mouseClick(nappi, Qt::LeftButton);
            QCOMPARE(avautuvat.nimet, QStringList());
        }
        QVERIFY(!QFile::exists(tiedosto));
        QVERIFY(!QFile::exists(lomake));
        QCOMPARE(arkistoituja(), 0);
        toimintoPysahtyy(f._610_2, nimi, teksti);
    }
    // For example, "numero" gives 36405, so the payable is 40000 − 36405 = 3595.
    const double maksu = 40000 - arvo;
    QCOMPARE(f.l610->text(), SlipinRaha(maksu));
    // The slip gets the June withholding of 1 000,00 from pay 1, the payable contribution as _610
    // and their sum as the total.
    if (toiminto == u"tilisiirto") {
        QStringList slipilla;
        kunAuki<TfrmTilisiirtoYhteinen>([&](TfrmTilisiirtoYhteinen &slip) {
            slipilla = QStringList{slip._604->text(), slip._610->text(), slip.lblKaikkiYhteensa->text()};
            slip.reject();
        });
        QTest::mouseClick(nappi, Qt::LeftButton);
        QCOMPARE(slipilla, (QStringList{SlipinRaha(1000), SlipinRaha(maksu), SlipinRaha(1000 + maksu)}));
        QCOMPARE(m_vahti->nahdyt, QStringList());
        return;
    }
    QTest::mouseClick(nappi, Qt::LeftButton);
    QCOMPARE(m_vahti->nahdyt, QStringList());
    QCOMPARE(arkistoituja(), 1);
    const QByteArray arkisto = m_yritys->arvo(QStringLiteral("SELECT aineisto FROM VN_Aineisto")).toByteArray();
    // The archived copy holds the edited deduction under 610_2 and the payable under 610, each
    // ending in CRLF.
    for (const QString &r : {QStringLiteral("610_2:") + tiedostonRaha(arvo), QStringLiteral("610:") + tiedostonRaha(maksu)})
        QVERIFY2(arkisto.contains((r + QStringLiteral("\r\n")).toLatin1()), arkisto.constData());
    // The file command reports the path once in a memo message and writes the payable as its own
    // CRLF line.
    if (toiminto == u"aineisto") {
        QCOMPARE(m_viestit.viestit.size(), 1);
        QVERIFY2(m_viestit.viestit.first().contains(tiedosto), qPrintable(m_viestit.viestit.first()));
        const QByteArray rivit = sisalto(tiedosto);
        QVERIFY2(rivit.contains(("\r\n610:" + tiedostonRaha(maksu) + QStringLiteral("\r\n")).toLatin1()), rivit.constData());
        return;
    }
    QCOMPARE(m_viestit.viestit, QStringList());
    // The print command asks the shell to open the filled form, exactly once and with nothing
    // else.
    QCOMPARE(m_avatut, QStringList{lomake});
    QMap<QString, QString> kentat;
    for (const auto &k : LuePdfKentat(lomake))
        kentat.insert(k.first, k.second);
    // The form splits the payable into euros and cents. For 39636.00 ("poista": 40000 − 364) field
    // 610 holds "39636" and 610;s holds "00".
    QCOMPARE(kentat.value(QStringLiteral("610")), QString::number(qint64(std::floor(maksu))));
    QCOMPARE(kentat.value(QStringLiteral("610;s")), QStringLiteral("%1").arg(qRound64(maksu * 100) % 100, 2, 10, QLatin1Char('0')));
}

void TstSummakentat::kuukausiraportti_data()
{
    muokkauksetJaToiminnot({QStringLiteral("_506"), QStringLiteral("_510")},
                           {QStringLiteral("tulosta"), QStringLiteral("aineisto"), QStringLiteral("tilisiirto")});
}

// The monthly report of April 2009 with a stored deduction edited: the
// stored month, the printout and the notice file carry the edited figure;
// the slip opens only once every deduction reads.
void TstSummakentat::kuukausiraportti()
{
    QFETCH(QString, laatikko);
    QFETCH(QString, muokkaus);
    QFETCH(QString, toiminto);
    QFETCH(QString, teksti);
    QFETCH(bool, hylatty);
    QFETCH(double, arvo);
    // Only the print rows read a PDF, so only they need pdftotext.
    if (toiminto == u"tulosta" && QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // The fixed clock of 20.4.2009 makes the window open on April 2009, which dtp052 confirms.
    // cleanup clears the flag again.
    Clock::setFixed(QDateTime(QDate(2009, 4, 20), QTime(14, 5, 9)));
    NykyinenPalkkavuosi = 2009;
    Kuukausiraportti2007Kaytossa = true;
    TFormValvontailmoitus f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.dtp052->date(), QDate(2009, 4, 1));
    QCOMPARE(f._505->text(), SlipinRaha(40000));
    const bool ennakosta = laatikko == u"_506";
    TAlignEdit *edit = ennakosta ? f._506 : f._510;
    const QString nimi = ennakosta ? QStringLiteral("Ennakonpidätyksen liikaa suoritetun maksun vähennys")
                                   : QStringLiteral("St-maksun liikaa suoritetun maksun vähennys");
    // The VN_KK_ilmoitus column the edited box is stored in.
    const QString sarake = ennakosta ? QStringLiteral("K506") : QStringLiteral("K510");
    QCOMPARE(edit->text(), SlipinRaha(3640));

    muokkaa(edit, muokkaus);
    laatikkoMuokattu(edit, nimi, teksti, hylatty);
    // Editing the box must not make the database report any error.
    QCOMPARE(m_yritys->virheet, QStringList());
    const QString pdf = m_kansio->filePath(QStringLiteral("kuukausiraportti.pdf"));
    const QString tiedosto = kausiveroKansio() + QStringLiteral("tas-1234567-1-2009-04.txt");
    // Read again after each command to see what was stored.
    const auto tallessa = [&] {
        return m_yritys->arvo(QStringLiteral("SELECT %1 FROM VN_KK_ilmoitus WHERE Vuosi = 2009 AND KK = 4").arg(sarake));
    };
    QPushButton *nappi = toiminto == u"aineisto" ? f.btnAineisto : toiminto == u"tulosta" ? f.btnTulosta : f.btnTilisiirto;
    if (hylatty) {
        {
            AvautuvatIkkunat avautuvat;
            QTest::mouseClick(nappi, Qt::LeftButton);
            QCOMPARE(avautuvat.nimet, QStringList());
        }
        QVERIFY(!QFile::exists(tiedosto));
        // A stopped command leaves the stored 3640 untouched.
        QCOMPARE(tallessa().toDouble(), 3640.0);
        toimintoPysahtyy(edit, nimi, teksti);
    }
    if (toiminto == u"tilisiirto") {
        QString ennakko;
        kunAuki<TfrmTilisiirtoYhteinen>([&](TfrmTilisiirtoYhteinen &slip) {
            ennakko = slip._604->text();
            slip.reject();
        });
        // The slip gets the month's withholding payment, 40000, whatever deduction was typed, as
        // the existing comment says.
        QTest::mouseClick(nappi, Qt::LeftButton);
        // The payments go to the slip before the deductions.
        QCOMPARE(ennakko, SlipinRaha(40000));
        QCOMPARE(m_vahti->nahdyt, QStringList());
        return;
    }
    if (toiminto == u"tulosta") {
        // The print runs through the setup dialog into a PDF whose text must show the edited
        // figure.
        const QString sivu = tulostaPdfiin(nappi, pdf);
        QVERIFY2(!sivu.isEmpty(), "the print setup did not open");
        QVERIFY2(sivu.contains(sivulla(arvo)), qPrintable(sivulla(arvo) + QStringLiteral(" puuttuu:\n") + sivu));
    } else {
        QTest::mouseClick(nappi, Qt::LeftButton);
        QCOMPARE(m_viestit.viestit, QStringList{QStringLiteral("Aineisto tallennettu tiedostoon ") + tiedosto + u'.'});
        const QByteArray rivit = sisalto(tiedosto);
        // The notice file writes the figure in cents; 364 gives the line "506:36400".
        const QString rivi = (ennakosta ? QStringLiteral("\r\n506:") : QStringLiteral("\r\n510:"))
            + QString::number(qRound64(arvo * 100)) + QStringLiteral("\r\n");
        QVERIFY2(rivit.contains(rivi.toLatin1()), rivit.constData());
    }
    QCOMPARE(m_vahti->nahdyt, QStringList());
    // After the command the stored column and the box both carry the edited figure.
    QCOMPARE(tallessa().toDouble(), arvo);
    QCOMPARE(edit->text(), SlipinRaha(arvo));
}

void TstSummakentat::lomakkeenSumma_data()
{
    QTest::addColumn<QString>("ikkuna");
    QTest::addColumn<QString>("laatikko");
    QTest::addColumn<QString>("syote");
    QTest::addColumn<QString>("toiminto");
    QTest::addColumn<QString>("virhe");    // the refusal; empty when taken
    QTest::addColumn<double>("arvo");      // the figure taken
    QTest::addColumn<double>("maksu");     // what the box deducts from
    // %1 is the box's name.
    const QString negatiivinen = QStringLiteral(
        "%1: \"-100,00\" on negatiivinen. Verohallinnon lomakkeen kohtaan kirjoitetaan summa ilman miinusmerkkiä; "
        "jätä kohta nollaksi, jos siihen ei ole ilmoitettavaa.");
    // %1 and %2 are the deduction's name and typed amount; %3 and %4 are the payment's name and
    // amount.
    const QString suurempi = QStringLiteral(
        "%1 (%2) on suurempi kuin %3 (%4). Vähennys voi olla enintään sen maksun suuruinen, josta se vähennetään: "
        "korjaa vähennys.");
    // Comma decimals and no grouping, as a person types; 1000.01 gives "1000,01".
    const auto teksti = [](double summa) { return QString::number(summa, 'f', 2).replace(u'.', u','); };
    struct Vahennys {
        const char *ikkuna, *laatikko, *nimi, *maksunNimi;
        double maksu;
    };
    // maksu is what each box deducts from, as init's pays give it: 1000, 500 and 94.84 in February
    // 2010, and 40000, 500 and 40000 in April 2009.
    const Vahennys vahennykset[] = {
        {"kausivero", "_603", "603 Palkkatuki vähennetty ennakonpidätyksestä", "602 Toimitetut ennakonpidätykset", 1000},
        {"kausivero", "_607", "607 Palkkatuki vähennetty lähdeverosta", "606 Palkoista peritty lähdevero", 500},
        {"kausivero", "_610_2", "Sairausvakuutusmaksusta vähennettävät erät", "Palkoista laskettu sairausvakuutusmaksu",
         94.84},
        {"kuukausi", "_506", "Ennakonpidätyksen liikaa suoritetun maksun vähennys", "Ennakonpidätyksen maksu", 40000},
        {"kuukausi", "_508", "Lähdeveron liikaa suoritetun maksun vähennys", "Lähdeveron maksu", 500},
        {"kuukausi", "_510", "St-maksun liikaa suoritetun maksun vähennys", "St-maksun maksu", 40000},
    };
    for (const Vahennys &v : vahennykset) {
        const QString nimi = QString::fromUtf8(v.nimi), maksunNimi = QString::fromUtf8(v.maksunNimi);
        // Four inputs per box. Below zero and one cent over the payment are refused; for _607 the
        // typed "500,01" is named against "500,00". Exactly the payment and zero are taken.
        // Refused rows carry arvo 0, which their branch never reads.
        const struct {
            const char *rivi;
            QString syote, virhe;
            double arvo;
        } syotteet[] = {
            {"-100", QStringLiteral("-100"), negatiivinen.arg(nimi), 0},
            {"sentin yli", teksti(v.maksu + 0.01),
             suurempi.arg(nimi, SlipinRaha(v.maksu + 0.01), maksunNimi, SlipinRaha(v.maksu)), 0},
            {"maksu", teksti(v.maksu), QString(), v.maksu},
            {"0", QStringLiteral("0"), QString(), 0},
        };
        // Both lists hold the same three commands; only the order of the rows differs.
        const QStringList toiminnot = v.ikkuna == QByteArrayView("kausivero")
            ? QStringList{QStringLiteral("aineisto"), QStringLiteral("tulosta"), QStringLiteral("tilisiirto")}
            : QStringList{QStringLiteral("tulosta"), QStringLiteral("aineisto"), QStringLiteral("tilisiirto")};
        for (const auto &s : syotteet) {
            for (const QString &toiminto : toiminnot)
                QTest::addRow("%s %s %s %s", v.ikkuna, v.laatikko, s.rivi, qPrintable(toiminto))
                    << QString::fromLatin1(v.ikkuna) << QString::fromLatin1(v.laatikko) << s.syote << toiminto
                    << s.virhe << s.arvo << v.maksu;
        }
    }
    // The slip's amounts deduct from nothing: below zero is refused.
    const QList<QPair<const char *, const char *>> slipin{
        {"_604", "Ennakonpidätys"}, {"_608", "Lähdevero"}, {"_610", "610 Sairausvakuutusmaksu"},
        {"_308", "308 Maksettava alv"}, {"_309", "Muut oma-aloitteiset verot"}, {"_310", "Viivästysseuraamukset"}};
    // Each slip box gets three rows. Minus 100 is refused, while 0 and 1234,56 are taken; maksu is
    // 0 and unused there.
    for (const auto &[laatikko, nimi] : slipin) {
        const auto rivi = [&](const char *kuvaus, const QString &syote, const QString &virhe, double arvo) {
            QTest::addRow("tilisiirto %s %s tulosta", laatikko, kuvaus)
                << QStringLiteral("tilisiirto") << QString::fromLatin1(laatikko) << syote << QStringLiteral("tulosta")
                << virhe << arvo << 0.0;
        };
        rivi("-100", QStringLiteral("-100"), negatiivinen.arg(QString::fromUtf8(nimi)), 0);
        rivi("0", QStringLiteral("0"), QString(), 0);
        rivi("1234,56", QStringLiteral("1234,56"), QString(), 1234.56);
    }
}

// Every amount box of the periodic return, the monthly report and the slip,
// typed below zero, one cent over what it deducts from, exactly that and
// zero, then each command of its window. A refused box names itself (and the
// payment's box for a deduction), keeps the text and stops every command:
// no file, archive row, printout or slip. A taken one reaches the file, the
// archive and the printout as the figure the window shows.
void TstSummakentat::lomakkeenSumma()
{
    QFETCH(QString, ikkuna);
    QFETCH(QString, laatikko);
    QFETCH(QString, syote);
    QFETCH(QString, toiminto);
    QFETCH(QString, virhe);
    QFETCH(double, arvo);
    QFETCH(double, maksu);
    if (ikkuna == u"kausivero")
        kausiveronSumma(laatikko, syote, toiminto, virhe, arvo, maksu);
    else if (ikkuna == u"kuukausi")
        kuukaudenSumma(laatikko, syote, toiminto, virhe, arvo);
    else
        tilisiirronSumma(laatikko, syote, virhe, arvo);
}

void TstSummakentat::oikaisukausi_data()
{
    QTest::addColumn<QString>("laatikko");
    QTest::addColumn<QString>("syote");
    QTest::addColumn<QString>("toiminto");
    for (const char *laatikko : {"_603", "_607", "_610_2", "_506", "_508", "_510"}) {
        // The periodic return's form is printed from the same figures as its file.
        const QStringList toiminnot = laatikko[1] == '6' ? QStringList{"aineisto", "tulosta"} : QStringList{"aineisto"};
        for (const QString &toiminto : toiminnot) {
            // Both 0 and 10 are taken by the box itself; the refusal comes from the figures
            // computed from the pays.
            QTest::addRow("%s 0 %s", laatikko, qPrintable(toiminto))
                << QString::fromLatin1(laatikko) << QStringLiteral("0") << toiminto;
            QTest::addRow("%s 10 %s", laatikko, qPrintable(toiminto))
                << QString::fromLatin1(laatikko) << QStringLiteral("10") << toiminto;
        }
    }
}

// March 2010 and May 2009 hold only corrections of earlier pays, so that
// every figure reckoned from the pays is below zero. The file is refused
// naming such a figure; no deduction box is blamed for it, since no
// deduction typed would mend it, and the message tells to correct the
// earlier period instead, not to leave a figure the user cannot type at zero.
void TstSummakentat::oikaisukausi()
{
    QFETCH(QString, laatikko);
    QFETCH(QString, syote);
    QFETCH(QString, toiminto);
    const QString palkka = QStringLiteral(
        "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, Pvaihe, KuittausPvm, EPA, "
        "EPASotu, Brutto, Vero, SvMaksu, Sotu) VALUES (?, ?, 1, ?, 1, ?, ?, ?, ?, ?, 0, ?)");
    // These corrections are the only pays of March 2010 and May 2009, so each month's computed
    // figures come out negative; for example, May's _505 is −400.
    m_yritys->sql(palkka, {6, 2010, 1100, QDate(2010, 3, 15), -5000.0, -5000.0, -5000.0, -1000.0, -94.84});
    m_yritys->sql(palkka, {7, 2010, 1310, QDate(2010, 3, 20), -2000.0, 0.0, -2000.0, -500.0, 0.0});
    m_yritys->sql(palkka, {8, 2009, 1100, QDate(2009, 5, 15), -1000.0, -1000.0, -1000.0, -400.0, -300.0});
    m_yritys->sql(palkka, {9, 2009, 1310, QDate(2009, 5, 20), -200.0, 0.0, -200.0, -50.0, 0.0});
    // The message's tail after the quoted figure, shared by both windows.
    const QString negatiivinen = QStringLiteral("\" on negatiivinen. Ohjelma laskee kohdan kauden palkoista, eikä "
                                                "kautta voi ilmoittaa negatiivisella summalla. Korjaa sen sijaan sen "
                                                "aiemman kauden ilmoitus, jonka palkkoja oikaisu koskee.");
    // Boxes starting with "_5" belong to the monthly report, opened on May 2009 by the fixed
    // clock.
    if (laatikko.startsWith(QLatin1String("_5"))) {
        Clock::setFixed(QDateTime(QDate(2009, 5, 20), QTime(14, 5, 9)));
        NykyinenPalkkavuosi = 2009;
        Kuukausiraportti2007Kaytossa = true;
        TFormValvontailmoitus f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(f.dtp052->date(), QDate(2009, 5, 1));
        QCOMPARE((QStringList{f._505->text(), f._509->text(), f._507->text()}),
                 (QStringList{SlipinRaha(-400), SlipinRaha(-50), SlipinRaha(-300)}));
        // The deduction is typed and taken; no box may be marked, because no deduction could mend
        // a negative figure computed from the pays.
        TAlignEdit *edit = laatikko == u"_506" ? f._506 : laatikko == u"_508" ? f._508 : f._510;
        kirjoita(edit, syote);
        QCOMPARE(m_vahti->nahdyt, QStringList());
        for (TAlignEdit *e : {f._506, f._508, f._510})
            QVERIFY2(!OnHylatty(e), qPrintable(e->nimi()));
        // The file command stops with exactly one memo message carrying the tail, and writes no
        // notice file.
        QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
        QCOMPARE(m_vahti->nahdyt, QStringList());
        QCOMPARE(m_viestit.viestit.size(), 1);
        QVERIFY2(m_viestit.viestit.first().contains(negatiivinen), qPrintable(m_viestit.viestit.first()));
        QVERIFY(!QFile::exists(kausiveroKansio() + QStringLiteral("tas-1234567-1-2009-05.txt")));
        return;
    }
    Clock::setFixed(QDateTime(QDate(2010, 3, 25), QTime(12, 0)));
    TeePdfLomake(PerusteHakemisto + QStringLiteral("2010_Kausiveroilmoitus.pdf"),
                 {"1000", "010", "042", "601", "601;s", "602", "602;s", "603", "603;s", "604", "604;s", "605", "605;s",
                  "606", "606;s", "607", "607;s", "608", "608;s", "609", "609;s", "610", "610;s", "052;1", "053;1",
                  "1002", "1003", "1004", "1006"},
                 {});
    TFormKausiveroilmoitus f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.dtp052->date(), QDate(2010, 3, 1));
    // The payments computed from pays 6 and 7 are all negative.
    QCOMPARE(f.l602->text(), SlipinRaha(-1000));
    QCOMPARE(f.l606->text(), SlipinRaha(-500));
    QCOMPARE(f.l610_1->text(), SlipinRaha(-94.84));
    TAlignEdit *edit = laatikko == u"_603" ? f._603 : laatikko == u"_607" ? f._607 : f._610_2;
    kirjoita(edit, syote);
    QCOMPARE(m_vahti->nahdyt, QStringList());
    for (TAlignEdit *e : {f._603, f._607, f._610_2})
        QVERIFY2(!OnHylatty(e), qPrintable(e->nimi()));
    // Both the print and the file command stop at the same check.
    QTest::mouseClick(toiminto == u"tulosta" ? f.btnTulosta : f.btnAineisto, Qt::LeftButton);
    QCOMPARE(m_vahti->nahdyt, QStringList());
    QCOMPARE(m_viestit.viestit.size(), 1);
    // The message names 601 with "-5 000,00", grouped with a no-break space as the window formats
    // amounts.
    const QString odotettu = QStringLiteral("601 Palkat ja muut ennakonpidätyksen alaiset suoritukset: \"-5")
        + QChar(0x00A0) + QStringLiteral("000,00") + negatiivinen;
    QCOMPARE(m_viestit.viestit.first(), odotettu);
    // Nothing is written, opened or archived.
    QVERIFY(!QFile::exists(sahkoinenKansio() + QStringLiteral("VEROOAVV_1234567-1_TAS_3_2010.txt")));
    QVERIFY(!QFile::exists(kausiveroKansio() + QStringLiteral("VXkausiveroilmoitus_1234567-1_2010_3.pdf")));
    QCOMPARE(m_avatut, QStringList());
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_Aineisto")).toInt(), 0);
}

void TstSummakentat::kausiveronSumma(const QString &laatikko, const QString &syote, const QString &toiminto,
                                     const QString &virhe, double arvo, double maksu)
{
    // The fixed clock makes the window open on February 2010, whose pays init inserted.
    Clock::setFixed(QDateTime(QDate(2010, 2, 25), QTime(12, 0)));
    // The 2010 form template, including the euro fields 1002 to 1006.
    TeePdfLomake(PerusteHakemisto + QStringLiteral("2010_Kausiveroilmoitus.pdf"),
                 {"1000", "010", "042", "601", "601;s", "602", "602;s", "603", "603;s", "604", "604;s", "605", "605;s",
                  "606", "606;s", "607", "607;s", "608", "608;s", "609", "609;s", "610", "610;s", "052;1", "053;1",
                  "1002", "1003", "1004", "1006"},
                 {});
    TFormKausiveroilmoitus f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.dtp052->date(), QDate(2010, 2, 1));
    QCOMPARE(f.l602->text(), SlipinRaha(1000));
    QCOMPARE(f.l606->text(), SlipinRaha(500));
    QCOMPARE(f.l610_1->text(), SlipinRaha(94.84));
    TAlignEdit *edit = laatikko == u"_603" ? f._603 : laatikko == u"_607" ? f._607 : f._610_2;
    // The payable box of the deduction, its file identifier and its euro box
    // on the form of 2010.
    QLabel *maksettava = laatikko == u"_603" ? f.l604 : laatikko == u"_607" ? f.l608 : f.l610;
    const QString tunnus = laatikko.mid(1);
    const QString maksunTunnus = laatikko == u"_603" ? QStringLiteral("604") : laatikko == u"_607" ? QStringLiteral("608") : QStringLiteral("610");
    const QString euroKentta = laatikko == u"_603" ? QStringLiteral("1002") : laatikko == u"_607" ? QStringLiteral("1003") : QStringLiteral("1004");

    kirjoita(edit, syote);
    const QString tiedosto = sahkoinenKansio() + QStringLiteral("VEROOAVV_1234567-1_TAS_2_2010.txt");
    const QString lomake = kausiveroKansio() + QStringLiteral("VXkausiveroilmoitus_1234567-1_2010_2.pdf");
    const auto arkistoituja = [this] { return m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_Aineisto")).toInt(); };
    QPushButton *nappi = toiminto == u"aineisto" ? f.btnAineisto : toiminto == u"tulosta" ? f.btnTulosta : f.btnTilisiirto;
    // A refused box has already shown the row's message on leaving, keeps its text and mark, and
    // leaves its payable empty. The command shows the same message again and opens no dialog.
    // Nothing is written, opened, archived or reported.
    if (!virhe.isEmpty()) {
        QTRY_COMPARE(m_vahti->nahdyt, QStringList{virhe});
        m_vahti->nahdyt.clear();
        QCOMPARE(edit->text(), syote);
        QVERIFY(OnHylatty(edit));
        // No payable figure stands for a deduction the form does not take.
        QCOMPARE(maksettava->text(), QString());
        {
            AvautuvatIkkunat avautuvat;
            QTest::mouseClick(nappi, Qt::LeftButton);
            QTRY_COMPARE(m_vahti->nahdyt, QStringList{virhe});
            QCOMPARE(avautuvat.nimet, QStringList());
        }
        QCOMPARE(edit->text(), syote);
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(!QFile::exists(tiedosto));
        QVERIFY(!QFile::exists(lomake));
        QCOMPARE(m_avatut, QStringList());
        QCOMPARE(arkistoituja(), 0);
        QCOMPARE(m_viestit.viestit, QStringList());
        return;
    }
    QCOMPARE(m_vahti->nahdyt, QStringList());
    // A taken input is shown formatted; "0" becomes "0,00".
    QCOMPARE(edit->text(), SlipinRaha(arvo));
    // For example, _610_2 at exactly 94.84 leaves 0 payable; zero typed leaves 94.84.
    const double jaljella = maksu - arvo;
    QCOMPARE(maksettava->text(), SlipinRaha(jaljella));
    if (toiminto == u"tilisiirto") {
        QStringList slipilla;
        kunAuki<TfrmTilisiirtoYhteinen>([&](TfrmTilisiirtoYhteinen &slip) {
            slipilla = QStringList{slip._604->text(), slip._608->text(), slip._610->text()};
            slip.reject();
        });
        QTest::mouseClick(nappi, Qt::LeftButton);
        // Only the edited deduction's payable changes; the other two stay at February's 1000 or
        // 500 or 94.84.
        const double v604 = laatikko == u"_603" ? jaljella : 1000, v608 = laatikko == u"_607" ? jaljella : 500,
                     v610 = laatikko == u"_610_2" ? jaljella : 94.84;
        QCOMPARE(slipilla, (QStringList{SlipinRaha(v604), SlipinRaha(v608), SlipinRaha(v610)}));
        QCOMPARE(m_vahti->nahdyt, QStringList());
        return;
    }
    QTest::mouseClick(nappi, Qt::LeftButton);
    QCOMPARE(m_vahti->nahdyt, QStringList());
    QCOMPARE(arkistoituja(), 1);
    const QByteArray arkisto = m_yritys->arvo(QStringLiteral("SELECT aineisto FROM VN_Aineisto")).toByteArray();
    // The archived copy holds both the deduction and the payable lines, including zeros.
    for (const QString &r : {tunnus + u':' + tiedostonRaha(arvo), maksunTunnus + u':' + tiedostonRaha(jaljella)})
        QVERIFY2(arkisto.contains(("\r\n" + r + QStringLiteral("\r\n")).toLatin1()), arkisto.constData());
    if (toiminto == u"aineisto") {
        QCOMPARE(m_viestit.viestit.size(), 1);
        const QByteArray rivit = sisalto(tiedosto);
        // A deduction in the file is the box's figure; the contribution's
        // deduction goes into the file only through what is payable.
        if (tunnus != u"610_2") {
            // The deduction's line appears only when it is non-zero. The second check finds no
            // line for that ID at all at zero, so a zero is never written in another format.
            const QByteArray rivi = ("\r\n" + tunnus + u':' + tiedostonRaha(arvo) + QStringLiteral("\r\n")).toLatin1();
            QVERIFY2(rivit.contains(rivi) == (arvo != 0), rivit.constData());
            QVERIFY2(rivit.contains(("\r\n" + tunnus + u':').toLatin1()) == (arvo != 0), rivit.constData());
        }
        // A zero payable is left out of the file, except 610, which is written even at zero.
        const bool maksuRivi = jaljella != 0 || maksunTunnus == u"610";
        QVERIFY2(rivit.contains(("\r\n" + maksunTunnus + u':' + tiedostonRaha(jaljella) + QStringLiteral("\r\n")).toLatin1())
                     == maksuRivi,
                 rivit.constData());
        return;
    }
    QCOMPARE(m_viestit.viestit, QStringList());
    QCOMPARE(m_avatut, QStringList{lomake});
    QMap<QString, QString> kentat;
    for (const auto &k : LuePdfKentat(lomake))
        kentat.insert(k.first, k.second);
    if (tunnus != u"610_2")
        QCOMPARE(kentat.value(tunnus), arvo != 0 ? QString::number(qint64(arvo)) : QString());
    // The euro field carries the payable and stays empty when nothing is payable.
    QCOMPARE(kentat.value(euroKentta), jaljella != 0 ? tiedostonRaha(jaljella) : QString());
}

void TstSummakentat::kuukaudenSumma(const QString &laatikko, const QString &syote, const QString &toiminto,
                                    const QString &virhe, double arvo)
{
    if (toiminto == u"tulosta" && QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    Clock::setFixed(QDateTime(QDate(2009, 4, 20), QTime(14, 5, 9)));
    NykyinenPalkkavuosi = 2009;
    Kuukausiraportti2007Kaytossa = true;
    TFormValvontailmoitus f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(f.dtp052->date(), QDate(2009, 4, 1));
    // April 2009's payments as init's pays give them: 40000, 500 and 40000.
    QCOMPARE((QStringList{f._505->text(), f._509->text(), f._507->text()}),
             (QStringList{SlipinRaha(40000), SlipinRaha(500), SlipinRaha(40000)}));
    TAlignEdit *edit = laatikko == u"_506" ? f._506 : laatikko == u"_508" ? f._508 : f._510;
    // The column follows from the box's name; _508 gives K508.
    const QString sarake = QStringLiteral("K") + laatikko.mid(1);
    const auto tallessa = [&] {
        return m_yritys->arvo(QStringLiteral("SELECT %1 FROM VN_KK_ilmoitus WHERE Vuosi = 2009 AND KK = 4").arg(sarake))
            .toDouble();
    };
    // The stored figure before typing, compared again after a refused command.
    const double ennen = tallessa();
    const QString pdf = m_kansio->filePath(QStringLiteral("kuukausiraportti.pdf"));
    const QString tiedosto = kausiveroKansio() + QStringLiteral("tas-1234567-1-2009-04.txt");
    QPushButton *nappi = toiminto == u"aineisto" ? f.btnAineisto : toiminto == u"tulosta" ? f.btnTulosta : f.btnTilisiirto;

    kirjoita(edit, syote);
    // A refused box: its message and mark, the same message again on the command, no dialog, and
    // no file, PDF, stored change, memo message or database error.
    if (!virhe.isEmpty()) {
        QTRY_COMPARE(m_vahti->nahdyt, QStringList{virhe});
        m_vahti->nahdyt.clear();
        QVERIFY(OnHylatty(edit));
        {
            AvautuvatIkkunat avautuvat;
            QTest::mouseClick(nappi, Qt::LeftButton);
            QTRY_COMPARE(m_vahti->nahdyt, QStringList{virhe});
            QCOMPARE(avautuvat.nimet, QStringList());
        }
        QCOMPARE(edit->text(), syote);
        QTRY_VERIFY(edit->hasFocus());
        QVERIFY(!QFile::exists(tiedosto));
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(tallessa(), ennen);
        QCOMPARE(m_viestit.viestit, QStringList());
        QCOMPARE(m_yritys->virheet, QStringList());
        return;
    }
    QCOMPARE(m_vahti->nahdyt, QStringList());
    if (toiminto == u"tilisiirto") {
        QStringList slipilla;
        kunAuki<TfrmTilisiirtoYhteinen>([&](TfrmTilisiirtoYhteinen &slip) {
            slipilla = QStringList{slip._604->text(), slip._608->text(), slip._610->text()};
            slip.reject();
        });
        // The payments reach the slip unchanged, whichever deduction was typed.
        QTest::mouseClick(nappi, Qt::LeftButton);
        // The payments go to the slip before the deductions.
        QCOMPARE(slipilla, (QStringList{SlipinRaha(40000), SlipinRaha(500), SlipinRaha(40000)}));
        QCOMPARE(m_vahti->nahdyt, QStringList());
        return;
    }
    if (toiminto == u"tulosta") {
        const QString sivu = tulostaPdfiin(nappi, pdf);
        QVERIFY2(!sivu.isEmpty(), "the print setup did not open");
        QVERIFY2(sivu.contains(sivulla(arvo)), qPrintable(sivulla(arvo) + QStringLiteral(" puuttuu:\n") + sivu));
    } else {
        QTest::mouseClick(nappi, Qt::LeftButton);
        QCOMPARE(m_viestit.viestit, QStringList{QStringLiteral("Aineisto tallennettu tiedostoon ") + tiedosto + u'.'});
        const QByteArray rivit = sisalto(tiedosto);
        const QString tunnus = QStringLiteral("\r\n") + laatikko.mid(1) + u':';
        // Zero is no line of the notice; any other figure is its cents.
        QVERIFY2(rivit.contains((tunnus + QString::number(qRound64(arvo * 100)) + QStringLiteral("\r\n")).toLatin1())
                     == (arvo != 0),
                 rivit.constData());
        // Zero writes no line for the box at all; any other figure is written in cents, so 40000
        // gives "506:4000000".
        QVERIFY2(rivit.contains(tunnus.toLatin1()) == (arvo != 0), rivit.constData());
    }
    QCOMPARE(m_vahti->nahdyt, QStringList());
    // The stored column now holds the taken figure.
    QCOMPARE(tallessa(), arvo);
}

void TstSummakentat::tilisiirronSumma(const QString &laatikko, const QString &syote, const QString &virhe, double arvo)
{
    QStringList erittely;
    QString koodi;
    int tulosteita = 0;
    // Only records the breakdown and bar code; no PDF is printed in these rows.
    AsetaKausiveroTilisiirronTulostin([&](const QStringList &rivit) {
        ++tulosteita;
        erittely = rivit;
        koodi = DModVN->RxMDKausiverotilisiirto->fieldByName(QStringLiteral("Viivakoodi")).asString();
    });
    TfrmTilisiirtoYhteinen slip;
    slip.AsetaKutsuja(QStringLiteral("VX"));
    slip.AsetaEnnakonpidatys(QStringLiteral("3640,00"));
    slip.AsetaLahdevero(QStringLiteral("0,00"));
    slip.AsetaSairausvakuutusmaksu(QStringLiteral("1234,56"));
    slip.AsetaKohdekausi(QStringLiteral("6"));
    slip.AsetaVuosi(QStringLiteral("2017"));
    slip.show();
    slip.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&slip));
    // Each slip box with the start of its breakdown line; the tab counts differ by label.
    const QMap<QString, QPair<TAlignEdit *, QString>> laatikot{
        {QStringLiteral("_604"), {slip._604, QStringLiteral("Ennakonpidätys: \t\t\t\t\t")}},
        {QStringLiteral("_608"), {slip._608, QStringLiteral("Lähdevero: \t\t\t\t\t")}},
        {QStringLiteral("_610"), {slip._610, QStringLiteral("Sairausvakuutusmaksu: \t\t\t\t")}},
        {QStringLiteral("_308"), {slip._308, QStringLiteral("Maksettava alv: \t\t\t\t\t")}},
        {QStringLiteral("_309"), {slip._309, QStringLiteral("Muut oma-aloitteiset verot: \t\t\t\t")}},
        {QStringLiteral("_310"), {slip._310, QStringLiteral("Viivästysseuraamukset: \t\t\t\t")}},
    };
    // Every data row names one of these six keys.
    const auto [edit, rivi] = laatikot.value(laatikko);
    // The slip's amounts but the one typed.
    const double muut = 3640 + 1234.56 - (laatikko == u"_604" ? 3640 : laatikko == u"_610" ? 1234.56 : 0);
    kirjoita(edit, syote);
    if (!virhe.isEmpty()) {
        QTRY_COMPARE(m_vahti->nahdyt, QStringList{virhe});
        m_vahti->nahdyt.clear();
        QVERIFY(OnHylatty(edit));
        // No total stands for an amount the slip does not take.
        QCOMPARE(slip.lblKaikkiYhteensa->text(), QString());
        // Printing a refused slip repeats the message and calls no print.
        QTest::mouseClick(slip.btnTulosta, Qt::LeftButton);
        QTRY_COMPARE(m_vahti->nahdyt, QStringList{virhe});
        QCOMPARE(tulosteita, 0);
        QCOMPARE(edit->text(), syote);
        QCOMPARE(m_viestit.viestit, QStringList());
        // The refused amount stays in its box: the slip is closed as a test
        // giving up.
        suljeKesken(&slip);
        return;
    }
    const double yhteensa = muut + arvo;
    // A taken amount is shown formatted; the total adds it to the other amounts.
    QCOMPARE(edit->text(), SlipinRaha(arvo));
    QCOMPARE(slip.lblKaikkiYhteensa->text(), SlipinRaha(yhteensa));
    QTest::mouseClick(slip.btnTulosta, Qt::LeftButton);
    slip.reject();
    QCOMPARE(tulosteita, 1);
    QCOMPARE(m_viestit.viestit, QStringList());
    QCOMPARE(m_vahti->nahdyt, QStringList());
    QVERIFY2(erittely.contains(rivi + SlipinRaha(arvo)), qPrintable(erittely.join(u'\n')));
    QCOMPARE(erittely.last(), QStringLiteral("Kaikki maksut yhteensä: \t\t\t\t") + SlipinRaha(yhteensa));
    // The bar code's cents follow the total; 6109.12 gives "00610912".
    QCOMPARE(koodi.mid(17, 8), QStringLiteral("%1").arg(qRound64(yhteensa * 100), 8, 10, QLatin1Char('0')));
}

VX_TEST_MAIN(TstSummakentat)
#include "tst_summakentat.moc"
