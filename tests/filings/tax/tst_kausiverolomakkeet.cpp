/*
 * Qt Test cases for the employer's periodic tax return window, its archive browser and the shared
 * payment slip window. Before each case, init() builds a company with one person and six pays
 * around June 2017, and sets control data to monthly reporting. It also makes a temporary template
 * folder and installs hooks that collect shown messages and opened files instead of displaying
 * them; cleanup() removes these again. Cases drive the windows through widgets, real key and mouse
 * events or the Act_* methods. They then check labels, the files written under the company folder,
 * the rows in VN_Aineisto and the collected messages. Slip cases reach the modal slip through a
 * zero-time timer queued before it opens, and read the printed record through a printer hook.
 */
#include "data/ohjaustiedot.h"
#include "filings/payments/muistio.h"
#include "muistioviestit.h"
#include "filings/tax/formkausiveroilmoitus.h"
#include "filings/tax/frmkausiverokorjaus.h"
#include "filings/tax/frmtilisiirtoyhteinen.h"
#include "filings/paymentforms/ptilit.h"
#include "filings/tax/tilisiirtotulostus.h"
#include "framework/dialogfixture.h"
#include "framework/controls/alignedit.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/kuukausiedit.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/valuecombobox.h"
#include "platform/clock/clock.h"
#include "platform/shell/programs.h"

#include "data/palkkayritys.h"
#include "pdflomakkeet/pdflomakkeet.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include "kirjoitanappaimin.h"
#include "testimain.h"
#include "aiemmattiedostot.h"

namespace {

// The period chosen in the window: the year typed and the quarter clicked,
// or the month picked.
void valitseKausi(TFormKausiveroilmoitus &f, bool neljannesvuosittain, int vuosi, int kausi)
{
    // Monthly reporting sets the month box straight to the 1st of the month, the form in which the
    // cases read dtp052 back, so no typed text or refusal is involved.
    if (!neljannesvuosittain) {
        f.dtp052->setDate(QDate(vuosi, kausi, 1));
        return;
    }
    // Quarterly reporting types the year as a person would: the old text is selected so the keys
    // replace it, and Tab leaves the box so the year is taken before the quarter is clicked.
    f._053->setFocus();
    f._053->selectAll();
    QTest::keyClicks(f._053, QString::number(vuosi));
    QTest::keyClick(f._053, Qt::Key_Tab);
    QRadioButton *neljannekset[] = {f._1, f._2, f._3, f._4};
    // kausi runs 1 to 4 here and the array index is one less, so kausi 1 picks f._1.
    QRadioButton *nappi = neljannekset[kausi - 1];
    // The click falls at a fixed point near the left edge, half way down, so it lands inside the
    // button whatever its width. A failed QVERIFY returns only from this helper; the calling case
    // goes on with the failure recorded.
    QTest::mouseClick(nappi, Qt::LeftButton, {}, QPoint(5, nappi->height() / 2));
    QVERIFY(nappi->isChecked());
}

// Text field names given to TeePdfLomake for the return template. As tulostusTayttaaLomakkeen
// reads them back, a plain number holds the euros of that box (601 gets 1500) and its ";s" pair
// the cents (35), while 052;1 and 053;1 hold the month and year.
const QStringList LomakkeenTekstikentat{"1000", "010", "042", "601", "601;s", "602", "602;s", "605", "605;s",
                                        "606", "606;s", "609", "609;s", "610", "610;s", "052;1", "053;1"};

} // namespace

// Qt Test calls init() before and cleanup() after each private slot, once per data row for slots
// with a _data pair, so every case starts from the June 2017 company that init() builds.
class TstKausiverolomakkeet : public QObject {
    Q_OBJECT

private slots:
    // Rebuilds the company, control data and hooks; cases change them only after it has run.
    void init();
    void cleanup();

    void kuukaudenSummat();
    void ehdottaaKuluvaaKuukautta_data();
    void ehdottaaKuluvaaKuukautta();
    void myohempaaKauttaEiIlmoiteta_data();
    void myohempaaKauttaEiIlmoiteta();
    void kaudenRajat_data();
    void kaudenRajat();
    void vahennykset();
    void sahkoinenAineisto();
    void samaAineistoArkistoidaanKerran();
    void ilmanKopiota();
    void hylattyAjoNimeaaKaudenViimeisimmanTiedoston_data();
    void hylattyAjoNimeaaKaudenViimeisimmanTiedoston();
    void tulostusTayttaaLomakkeen();
    void aineistoJaTulostusOvatEriVersiot();
    void pohjaPuuttuu();
    void ytunnusPuuttuu();
    void ytunnusEiKelpaa_data();
    void ytunnusEiKelpaa();
    void tunnusLuetaanKuinLaatikossa();
    void korjausVaatiiSyyn();
    void korjausryhmaKaudenMukaan();
    void neljannesvuosi();
    void neljanneksenVuosiNeljallaNumerolla_data();
    void neljanneksenVuosiNeljallaNumerolla();
    void neljanneksenVuosiLukuna_data();
    void neljanneksenVuosiLukuna();
    void selainNayttaaArkistoidut();
    void selainTyhjaVuosi();
    void selaimenVuosiLiianPitka();
    void tilisiirtoIlmoituksesta();
    void tilisiirronTulostus();
    void tilisiirtoIlmanViitetta();
    void tilisiirtoVaarallaViitteella_data();
    void tilisiirtoVaarallaViitteella();
    void vanhaVerotiliTyhjennetaan();
    void maksajanTiliPankkitileista_data();
    void maksajanTiliPankkitileista();
    void verohallinnonTiliKirjoitetaan();
    void verohallinnonTiliPuuttuuTaiVirheellinen_data();
    void verohallinnonTiliPuuttuuTaiVirheellinen();
    void kuluvanKuukaudenTilisiirto();
    void kuukausiKirjoitetaanKokonaan_data();
    void kuukausiKirjoitetaanKokonaan();
    void erapaivaKirjoitetaan_data();
    void erapaivaKirjoitetaan();
    void erapaivastaLuovutaan_data();
    void erapaivastaLuovutaan();
    void kirjoitettuKomennolla_data();
    void kirjoitettuKomennolla();
    void erapaivaKomennolla_data();
    void erapaivaKomennolla();

private:
    // Inserts one pay for person 1: nro is the pay number, laji and vaihe go to PKSuorituslaji and
    // Pvaihe, pvm gives both the pay year and the receipt date, and summat names further columns
    // with their amounts.
    void lisaaPalkka(int nro, int laji, int vaihe, const QDate &pvm, const QMap<QString, double> &summat);
    // Electronic filings land here, in a subfolder of kausiveroKansio(). QDir::Files lists no
    // folders, so counting files in the parent leaves this folder's files out.
    QString sahkoinenKansio() const { return YritysHakemisto + QStringLiteral("aineisto/Sahkoiset_aineistot/"); }
    QString kausiveroKansio() const { return YritysHakemisto + QStringLiteral("aineisto/"); }
    // Counts archived returns; cases read it to tell whether a run archived a new version, the
    // same text again, or nothing.
    int arkistorivit() const { return m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_Aineisto")).toInt(); }
    // Runs `toimi` on the slip window once the return window has opened it,
    // then closes it.
    void tilisiirrossa(const std::function<void(TfrmTilisiirtoYhteinen &)> &toimi);
    // December 2026's pay of 2 000,00 (400,00 withheld, 37,60 social
    // security) for the slip, with the company's reference and the tax
    // administration's account typed before; each slip printed adds its bar
    // code to `koodit`.
    void joulukuunTilisiirto(QStringList &koodit);

    // Company database, rebuilt in each init(); its sql and arvo calls are how cases add pays and
    // read the archive.
    std::unique_ptr<PalkkaYritys> m_yritys;
    // Control data, also published through the global OhjaustiedotOlio. The windows pick up its
    // settings, as the cases that change Ilmoitustekniikka before opening a window show.
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    // Temporary folder given as PerusteHakemisto, where TeePdfLomake puts the year's form
    // template; each init() replaces it, deleting the previous one with its files.
    std::unique_ptr<QTemporaryDir> m_perus;
    // While it lives, file opens go to the lambda in init() instead of the desktop, so printed
    // PDFs are only recorded.
    std::unique_ptr<Shell::OpenHandlerScope> m_avaus;
    // Local paths of the files the program asked to open, in order.
    QStringList m_avatut;
    // Receives the messages shown through the muistio presenter; cases compare its viestit list
    // exactly, so stray messages fail them.
    Viestit m_viestit;
};

void TstKausiverolomakkeet::lisaaPalkka(int nro, int laji, int vaihe, const QDate &pvm,
                                       const QMap<QString, double> &summat)
{
    QString sarakkeet = QStringLiteral("PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, Pvaihe, KuittausPvm");
    QString paikat = QStringLiteral("?, ?, ?, ?, ?, ?");
    // The year column is derived from pvm, so a pay counts in the year of its date.
    QVariantList arvot{nro, pvm.year(), 1, laji, vaihe, pvm};
    // QMap walks its keys in sorted order. The column, placeholder and value are appended in the
    // same step, so they stay paired: {Vero, EPA} adds ", EPA, Vero" and the two amounts in that
    // order.
    for (auto it = summat.cbegin(); it != summat.cend(); ++it) {
        sarakkeet += QStringLiteral(", ") + it.key();
        paikat += QStringLiteral(", ?");
        arvot << it.value();
    }
    // The amounts are bound as values and only the column names are pasted into the statement, so
    // every key of summat must be a VN_PALKAT column.
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PALKAT (%1) VALUES (%2)").arg(sarakkeet, paikat), arvot);
}

void TstKausiverolomakkeet::init()
{
    // A fresh company per case, so rows added by one case never reach another.
    m_yritys = std::make_unique<PalkkaYritys>();
    // Person 1 is the TekijaNro that lisaaPalkka always writes.
    m_yritys->lisaaHenkilo(1, QStringLiteral("Virtanen"), QStringLiteral("Ville"));
    // The name and identifier shown in the return window's labels, written to the file's 010 line
    // and printed as the slip's payer; the identifier cases overwrite LyTunnus afterwards.
    m_yritys->sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus, KatuOs, PostiNro, PosOs) "
                                 "VALUES (1, 'Maatila Oy', '1234567-1', 'Peltotie 1', '12345', 'Kylä')"));
    // June 2017, the fixture's month: three approved or paid pays, one of
    // them taxed at source, and pays the return leaves out.
    lisaaPalkka(1, 1100, 1, QDate(2017, 6, 1),
                {{"EPA", 1000.10}, {"Vero", 200.05}, {"EPASotu", 1000.10}, {"Sotu", 10.86}, {"Brutto", 1000.10}});
    // Pay 2 is in phase 2 and dated on the month's last day, yet it still counts: June's 601 of 1
    // 500,35 is pays 1 and 2, 1 000,10 + 500,25.
    lisaaPalkka(2, 1200, 2, QDate(2017, 6, 30),
                {{"EPA", 500.25}, {"Vero", 100.33}, {"EPASotu", 500.25}, {"Sotu", 5.43}, {"Brutto", 500.25}});
    // Pay 3, type 1310, carries the at-source amounts. Its Vero 100,00 and SvMaksu 5,00 make
    // June's 606 of 105,00, and its EPASotu 310,00 lifts 609 to 1 500,35 + 310,00 = 1 810,35.
    lisaaPalkka(3, 1310, 1, QDate(2017, 6, 15),
                {{"Brutto", 300.00}, {"LuonEdYhteensa", 20.00}, {"VahEnEpid", 10.00}, {"Vero", 100.00},
                 {"SvMaksu", 5.00}, {"EPASotu", 310.00}, {"Sotu", 3.37}});
    // A phase 0 pay is left out: its 999,00 shows in none of June's sums.
    lisaaPalkka(4, 1100, 0, QDate(2017, 6, 10), {{"EPA", 999.00}, {"Vero", 99.00}, {"Sotu", 9.00}});
    // July's pay, seen only as the Q3 sum of 777,00 in neljannesvuosi.
    lisaaPalkka(5, 1100, 1, QDate(2017, 7, 1), {{"EPA", 777.00}, {"Vero", 77.00}, {"Sotu", 7.00}});
    // May's pay: 555,00 alone for monthly May, and added to June's pays in Q2, 1 500,35 + 555,00 =
    // 2 055,35.
    lisaaPalkka(6, 1100, 1, QDate(2017, 5, 31), {{"EPA", 555.00}, {"Vero", 55.00}, {"Sotu", 5.00}});
    m_yritys->avaa();

    // Ilmoitustekniikka "0" gives the monthly group box and "1" the quarterly one, as
    // kuukaudenSummat and neljannesvuosi check.
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, TDModVN::Ilmoita);
    OhjaustiedotOlio = m_ohjaus.get();
    m_ohjaus->aseta(Ohjausavain::Ilmoitustekniikka, QStringLiteral("0"));
    // The phone number written to the return's 042 field and the printed form.
    m_ohjaus->aseta(Ohjausavain::VerotusYhteyshenkiloPuhelin, QStringLiteral("040 123"));

    m_perus = std::make_unique<QTemporaryDir>();
    // Ends with a slash, so template paths are built by plain concatenation.
    PerusteHakemisto = m_perus->path() + u'/';
    m_viestit.viestit.clear();
    // Messages go to m_viestit instead of a dialog, so cases run unattended; the list is emptied
    // first.
    AsetaMuistioEsittaja(&m_viestit);
    m_avatut.clear();
    // Records each opened file's local path and returns true for every URL.
    m_avaus = std::make_unique<Shell::OpenHandlerScope>([this](const QUrl &url) {
        m_avatut << url.toLocalFile();
        return true;
    });
}

void TstKausiverolomakkeet::cleanup()
{
    // The hooks are removed first: the slip printer lambdas hold a finished case's locals by
    // reference, and the presenter points at m_viestit.
    AsetaKausiveroTilisiirronTulostin({});
    AsetaMuistioEsittaja(nullptr);
    m_avaus.reset();
    // The global is cleared before m_ohjaus is destroyed, so it never points at a freed object.
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
    // PerusteHakemisto is emptied; the temporary folder itself lives until the next init()
    // replaces it.
    PerusteHakemisto.clear();
}

// With no setup the window proposes June 2017. The clock these cases run under reads 15.6.2017, as
// the 198 line in sahkoinenAineisto shows.
void TstKausiverolomakkeet::kuukaudenSummat()
{
    TFormKausiveroilmoitus f;
    f.show();
    QVERIFY(f.gbKuukausi->isVisible());
    QVERIFY(!f.gbNeljannes->isVisible());
    QVERIFY(f.cbKuukausi->isChecked());
    QCOMPARE(f.dtp052->date(), QDate(2017, 6, 1));
    QCOMPARE(f.lblYtunnus->text(), QStringLiteral("1234567-1"));
    QCOMPARE(f.lblNimi->text(), QStringLiteral("Maatila Oy"));
    QCOMPARE(f.l601->text(), QStringLiteral("1\u00A0500,35")); // thousands apart
    QCOMPARE(f.l602->text(), QStringLiteral("300,38"));
    QCOMPARE(f.l604->text(), QStringLiteral("300,38"));
    QCOMPARE(f.l605->text(), QStringLiteral("310,00"));
    QCOMPARE(f.l606->text(), QStringLiteral("105,00"));
    QCOMPARE(f.l608->text(), QStringLiteral("105,00"));
    QCOMPARE(f.l609->text(), QStringLiteral("1\u00A0810,35"));
    // 610_1 sums the counted pays' Sotu, 10,86 + 5,43 + 3,37 = 19,66; with no deduction typed, 610
    // shows the same.
    QCOMPARE(f.l610_1->text(), QStringLiteral("19,66"));
    QCOMPARE(f.l610->text(), QStringLiteral("19,66"));
    // 603 stays disabled for a 2017 period, and with no archived return yet the correction box
    // stays hidden.
    QVERIFY(!f._603->isEnabled());
    QVERIFY(!f.gbKorjaus->isVisible());

    // Ilmoitus() holds the values as they go to the file: 050 is K for monthly, and 052 and 053
    // hold the month and year without padding.
    const TKausiveroilmoitus &i = f.Ilmoitus();
    QCOMPARE(i._010, QStringLiteral("1234567-1"));
    QCOMPARE(i._050, QStringLiteral("K"));
    QCOMPARE(i._052, QStringLiteral("6"));
    QCOMPARE(i._053, QStringLiteral("2017"));
    QCOMPARE(i._042, QStringLiteral("040 123"));
    // The file takes the amounts without the separators.
    QCOMPARE(i._601, QStringLiteral("1500,35"));
    QCOMPARE(i._609, QStringLiteral("1810,35"));
    QCOMPARE(i._610, QStringLiteral("19,66"));

    // Another month shows that month's pays.
    f.dtp052->setDate(QDate(2017, 5, 1));
    // Setting the date reloads the sums at once, with no button.
    QCOMPARE(f.l601->text(), QStringLiteral("555,00"));
    f.dtp052->setDate(QDate(2017, 8, 1));
    // A month with no pays shows zeros rather than empty labels.
    QCOMPARE(f.l601->text(), QStringLiteral("0,00"));
    QCOMPARE(f.l610_1->text(), QStringLiteral("0,00"));
}

// Each row fixes today's date and gives the month and quarter the window should propose; the
// quarter is the one that holds today's month, so 20.5.2026 gives May and Q2.
void TstKausiverolomakkeet::ehdottaaKuluvaaKuukautta_data()
{
    QTest::addColumn<QDate>("tanaan");
    QTest::addColumn<QDate>("kuukausi");
    QTest::addColumn<int>("neljannes");
    QTest::newRow("2017") << QDate(2017, 6, 15) << QDate(2017, 6, 1) << 2;
    QTest::newRow("joulukuu 2018") << QDate(2018, 12, 31) << QDate(2018, 12, 1) << 4;
    // The returns ended with 2018, but the payments are still paid with the
    // slip: the current month is proposed.
    QTest::newRow("tammikuu 2019") << QDate(2019, 1, 8) << QDate(2019, 1, 1) << 1;
    QTest::newRow("toukokuu 2026") << QDate(2026, 5, 20) << QDate(2026, 5, 1) << 2;
    QTest::newRow("joulukuu 2026") << QDate(2026, 12, 31) << QDate(2026, 12, 1) << 4;
}

void TstKausiverolomakkeet::ehdottaaKuluvaaKuukautta()
{
    QFETCH(QDate, tanaan);
    QFETCH(QDate, kuukausi);
    QFETCH(int, neljannes);
    // The window has its proposal before show(), so the clock is fixed before the window is built;
    // leaving the scope restores the clock.
    Clock::FixedScope kello(QDateTime(tanaan, QTime(9, 0)));
    TFormKausiveroilmoitus f;
    QCOMPARE(f.dtp052->date(), kuukausi);
    QCOMPARE(f._053->text(), QString::number(kuukausi.year()));
    // Index neljannes - 1 turns the quarter number into its button.
    const QRadioButton *neljannekset[] = {f._1, f._2, f._3, f._4};
    QVERIFY(neljannekset[neljannes - 1]->isChecked());
}

void TstKausiverolomakkeet::myohempaaKauttaEiIlmoiteta_data()
{
    QTest::addColumn<bool>("neljannesvuosittain");
    QTest::addColumn<QString>("kausi");
    QTest::newRow("kuukausi") << false << "1/2019";
    QTest::newRow("neljännesvuosi") << true << "Q1/2019";
}

void TstKausiverolomakkeet::myohempaaKauttaEiIlmoiteta()
{
    // Wages paid in January 2019, reported to the incomes register: no
    // return is made or printed for the period, but the payments are still
    // paid to the tax administration with the slip.
    QFETCH(bool, neljannesvuosittain);
    QFETCH(QString, kausi);
    lisaaPalkka(7, 1100, 1, QDate(2019, 1, 15),
                {{"EPA", 1000.00}, {"Vero", 200.00}, {"EPASotu", 1000.00}, {"Sotu", 8.60}, {"Brutto", 1000.00}});
    // A 2019 template is made so that printing is refused for the period, not for a missing form.
    TeePdfLomake(PerusteHakemisto + QStringLiteral("2019_Kausiveroilmoitus.pdf"), LomakkeenTekstikentat, {});
    m_ohjaus->aseta(Ohjausavain::Ilmoitustekniikka, neljannesvuosittain ? QStringLiteral("1") : QStringLiteral("0"));
    TFormKausiveroilmoitus f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    valitseKausi(f, neljannesvuosittain, 2019, 1);
    // The window still sums January 2019's pay, 200,00 withheld, though it will not file it.
    QCOMPARE(f.l602->text(), QStringLiteral("200,00"));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    QTest::mouseClick(f.btnTulosta, Qt::LeftButton);
    // One message comes from the file button and one from the print button, and both must read the
    // same.
    QCOMPARE(m_viestit.viestit.size(), 2);
    const QString viesti = m_viestit.viestit.first();
    QCOMPARE(m_viestit.viestit.last(), viesti);
    for (const QString &osa : {QStringLiteral("Työnantajasuoritusten veroilmoitusta ei anneta Verohallinnolle kaudelta ")
                                   + kausi,
                               QStringLiteral("viimeinen annetaan kaudelta 12/2018"), QStringLiteral("tulorekisteriin"),
                               QStringLiteral("Tulosta tilisiirto"),
                               QStringLiteral("eikä tämä ohjelma tee tulorekisterin ilmoituksia")})
        QVERIFY2(viesti.contains(osa), qPrintable(osa + u'\n' + viesti));
    // Neither the filing folder nor its parent gets a file, nothing is opened and nothing is
    // archived.
    QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(kausiveroKansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(m_avatut, QStringList());
    QCOMPARE(arkistorivit(), 0);

    // The slip of the period's payments.
    bool tehty = false;
    // Queued before the click: the timer runs once the slip's own event loop spins, finds the
    // visible slip among the top-level windows, checks it and rejects it so the click returns.
    QTimer::singleShot(0, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *slip = qobject_cast<TfrmTilisiirtoYhteinen *>(w); slip && slip->isVisible()) {
                QCOMPARE(slip->edVuosi->text(), QStringLiteral("2019"));
                QCOMPARE(slip->_604->text(), QStringLiteral("200,00"));
                // 8,60 is the pay's Sotu, shown in the slip's 610 box.
                QCOMPARE(slip->_610->text(), QStringLiteral("8,60"));
                tehty = true;
                slip->reject();
            }
        }
    });
    QTest::mouseClick(f.btnTilisiirto, Qt::LeftButton);
    QVERIFY(tehty);
}

// The refusal names a monthly period as m/yyyy and a quarterly one as Qn/yyyy.
void TstKausiverolomakkeet::kaudenRajat_data()
{
    QTest::addColumn<bool>("neljannesvuosittain");
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<int>("kausi");
    // Empty when the return is made; else the period as the refusal names it.
    QTest::addColumn<QString>("hylatty");
    QTest::newRow("kuukausi 12/2009") << false << 2009 << 12 << "12/2009";
    QTest::newRow("kuukausi 1/2010") << false << 2010 << 1 << "";
    QTest::newRow("kuukausi 12/2018") << false << 2018 << 12 << "";
    QTest::newRow("neljännes Q4/2009") << true << 2009 << 4 << "Q4/2009";
    QTest::newRow("neljännes Q1/2010") << true << 2010 << 1 << "";
    QTest::newRow("neljännes Q4/2018") << true << 2018 << 4 << "";
}

// The first period of the return is 1/2010: the months before were given
// on the monthly notice. The last one, 12/2018, is made too.
void TstKausiverolomakkeet::kaudenRajat()
{
    QFETCH(bool, neljannesvuosittain);
    QFETCH(int, vuosi);
    QFETCH(int, kausi);
    QFETCH(QString, hylatty);
    // A quarter is tested through its last month, Q4 giving December and Q1 March; the pay falls
    // on the 15th of that month, 14 days after the 1st.
    const QDate kuukausi(vuosi, neljannesvuosittain ? kausi * 3 : kausi, 1);
    lisaaPalkka(7, 1100, 1, kuukausi.addDays(14),
                {{"EPA", 1000.00}, {"Vero", 200.00}, {"EPASotu", 1000.00}, {"Sotu", 8.60}, {"Brutto", 1000.00}});
    m_ohjaus->aseta(Ohjausavain::Ilmoitustekniikka, neljannesvuosittain ? QStringLiteral("1") : QStringLiteral("0"));
    TFormKausiveroilmoitus f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    valitseKausi(f, neljannesvuosittain, vuosi, kausi);
    QCOMPARE(f.l602->text(), QStringLiteral("200,00"));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    QCOMPARE(m_viestit.viestit.size(), 1);
    const QString viesti = m_viestit.viestit.first();
    // The file name carries the period number as chosen, month or quarter, then the year; Q4/2018
    // gives VEROOAVV_1234567-1_TAS_4_2018.txt.
    const QString tiedosto = QStringLiteral("VEROOAVV_1234567-1_TAS_%1_%2.txt").arg(kausi).arg(vuosi);
    if (hylatty.isEmpty()) {
        QVERIFY2(viesti.startsWith(QStringLiteral("Työnantajasuoritusten sähköinen aineisto on kirjoitettu tiedostoon: ")
                                   + sahkoinenKansio() + tiedosto),
                 qPrintable(viesti));
        QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList{tiedosto});
        QCOMPARE(arkistorivit(), 1);
        return;
    }
    for (const QString &osa : {QStringLiteral("Työnantajasuoritusten veroilmoitusta ei anneta Verohallinnolle kaudelta ")
                                   + hylatty,
                               QStringLiteral("ensimmäinen annetaan kaudelta 1/2010"), QStringLiteral("valvontailmoituksella")})
        QVERIFY2(viesti.contains(osa), qPrintable(osa + u'\n' + viesti));
    // Unlike the refusal for periods after 2018, this one must not mention the incomes register.
    QVERIFY2(!viesti.contains(QStringLiteral("tulorekisteri")), qPrintable(viesti));
    QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(kausiveroKansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(arkistorivit(), 0);
}

void TstKausiverolomakkeet::vahennykset()
{
    TFormKausiveroilmoitus f;
    f.show();
    // setText emits no editingFinished, so the case emits it to make the box format its text and
    // recompute.
    f._610_2->setText(QStringLiteral("5"));
    emit f._610_2->editingFinished();
    QCOMPARE(f._610_2->text(), QStringLiteral("5,00"));
    // 19,66 less the 5,00 deduction gives 14,66.
    QCOMPARE(f.l610->text(), QStringLiteral("14,66"));
    // An emptied amount box is read as zero and shown as 0,00.
    f._603->setText(QString());
    emit f._603->editingFinished();
    QCOMPARE(f._603->text(), QStringLiteral("0,00"));
    // TaytaIlmoitus refreshes Ilmoitus() from the boxes; 603 stays empty there although its box
    // reads 0,00.
    f.TaytaIlmoitus();
    QCOMPARE(f.Ilmoitus()._610_2, QStringLiteral("5,00"));
    QCOMPARE(f.Ilmoitus()._610, QStringLiteral("14,66"));
    QCOMPARE(f.Ilmoitus()._603, QString()); // sent for 2010 only
}

void TstKausiverolomakkeet::sahkoinenAineisto()
{
    TFormKausiveroilmoitus f;
    f.show();
    // Act_AineistoExecute is called directly, without the button.
    f.Act_AineistoExecute();
    const QString tiedosto = sahkoinenKansio() + QStringLiteral("VEROOAVV_1234567-1_TAS_6_2017.txt");
    // With SahkoinenKopio left as init() set it, a copy with _kopio in its name goes to the parent
    // folder, and the message names both places.
    const QString kopio = kausiveroKansio() + QStringLiteral("VEROOAVV_1234567-1_TAS_6_2017_kopio.txt");
    QVERIFY(QFile::exists(tiedosto));
    QVERIFY(QFile::exists(kopio));
    QCOMPARE(m_viestit.viestit,
             QStringList{QStringLiteral("Työnantajasuoritusten sähköinen aineisto on kirjoitettu tiedostoon: ") + tiedosto
                         + QStringLiteral("\n\r ja kopio tehty kansioon: ") + kausiveroKansio()});
    QFile f1(tiedosto);
    QVERIFY(f1.open(QIODevice::ReadOnly));
    const QString teksti = QString::fromLatin1(f1.readAll());
    // The file is Latin-1 with CRLF line ends and opens with the record type, the identifier and
    // the 198 stamp in ddMMyyyyhhmmss, here 15062017120000.
    QVERIFY(teksti.startsWith(QStringLiteral("000:VSRTASKV\r\n010:1234567-1\r\n198:15062017120000\r\n")));
    QVERIFY(teksti.contains(QStringLiteral("\r\n601:1500,35\r\n602:300,38\r\n")));
    QVERIFY(teksti.endsWith(QStringLiteral("999:1\r\n")));

    QCOMPARE(arkistorivit(), 1);
    // The archive keeps its own text: it has the 610_1 line and closes with 999:2, where the
    // written file closes with 999:1.
    const QString arkisto = QString::fromUtf8(
        m_yritys->arvo(QStringLiteral("SELECT aineisto FROM VN_Aineisto")).toByteArray());
    QVERIFY(arkisto.contains(QStringLiteral("610_1:19,66\r\n")));
    QVERIFY(arkisto.endsWith(QStringLiteral("999:2\r\n")));
    // tyyppi 1 marks a monthly return; the year and month are stored as numbers.
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT tyyppi || '/' || vuosi || '/' || kk FROM VN_Aineisto")).toString(),
             QStringLiteral("1/2017/6"));

    // The next filing of the period takes the next free name.
    f.Act_AineistoExecute();
    // The second run takes the suffix A, placed after _kopio in the copy's name.
    QVERIFY(QFile::exists(sahkoinenKansio() + QStringLiteral("VEROOAVV_1234567-1_TAS_6_2017A.txt")));
    QVERIFY(QFile::exists(kausiveroKansio() + QStringLiteral("VEROOAVV_1234567-1_TAS_6_2017_kopioA.txt")));
}

void TstKausiverolomakkeet::samaAineistoArkistoidaanKerran()
{
    TFormKausiveroilmoitus f;
    f.show();
    f.Act_AineistoExecute();
    // Two runs of the same unchanged return leave one archive row.
    f.Act_AineistoExecute();
    QCOMPARE(arkistorivit(), 1);
    // The period now has a stored return: the correction box is offered.
    f.LoadPeriodSums();
    QVERIFY(f.gbKorjaus->isVisible());
    // A changed return is a new version.
    f._610_2->setText(QStringLiteral("1,00"));
    emit f._610_2->editingFinished();
    // With 1,00 deducted the text differs, so a second row is archived.
    f.Act_AineistoExecute();
    QCOMPARE(arkistorivit(), 2);
}

void TstKausiverolomakkeet::ilmanKopiota()
{
    m_ohjaus->aseta(Ohjausavain::SahkoinenKopio, false);
    TFormKausiveroilmoitus f;
    f.Act_AineistoExecute();
    const QString tiedosto = sahkoinenKansio() + QStringLiteral("VEROOAVV_1234567-1_TAS_6_2017.txt");
    QCOMPARE(m_viestit.viestit,
             QStringList{QStringLiteral("Työnantajasuoritusten sähköinen aineisto on kirjoitettu tiedostoon: ") + tiedosto});
    // Only the filing's own path is named, and no copy is made.
    QVERIFY(!QFile::exists(kausiveroKansio() + QStringLiteral("VEROOAVV_1234567-1_TAS_6_2017_kopio.txt")));
}

// A refused run of a period with files of earlier runs (each under a name
// of its own) leaves them as they were and names the latest of them, and
// the latest copy, as an earlier run's, not this run's.
void TstKausiverolomakkeet::hylattyAjoNimeaaKaudenViimeisimmanTiedoston_data()
{
    QTest::addColumn<bool>("kopio");
    QTest::addColumn<QStringList>("aiemmat");   // the files of earlier runs, oldest first
    QTest::addColumn<QStringList>("nimetyt");   // the files the refusal names
    const QString a = QStringLiteral("Sahkoiset_aineistot/VEROOAVV_1234567-1_TAS_6_2017");
    const QString k = QStringLiteral("VEROOAVV_1234567-1_TAS_6_2017_kopio");
    QTest::newRow("one earlier run, no copies") << false << QStringList {a + ".txt", k + ".txt"}
                                                << QStringList {a + ".txt"};
    QTest::newRow("three earlier runs with copies")
        << true << QStringList {a + ".txt", k + ".txt", a + "A.txt", k + "A.txt", a + "B.txt", k + "B.txt"}
        << QStringList {a + "B.txt", k + "B.txt"};
    // The latest by its time, though an earlier name: "B" was given up and made again.
    QTest::newRow("a name made again") << true << QStringList {a + "B.txt", k + "A.txt", a + "A.txt", k + "B.txt"}
                                       << QStringList {a + "A.txt", k + "B.txt"};
    QTest::newRow("past Z") << false << QStringList {a + "Y.txt", a + "Z.txt", a + "A2.txt"} << QStringList {a + "A2.txt"};
    // Another period's file, one of the same start and a name no run gives
    // are not the period's.
    QTest::newRow("other names") << false
                                 << QStringList {a + ".txt", "Sahkoiset_aineistot/VEROOAVV_1234567-1_TAS_6_20170.txt",
                                                 "Sahkoiset_aineistot/VEROOAVV_1234567-1_TAS_6_2016.txt", a + "A1.txt"}
                                 << QStringList {a + ".txt"};
}

void TstKausiverolomakkeet::hylattyAjoNimeaaKaudenViimeisimmanTiedoston()
{
    QFETCH(bool, kopio);
    QFETCH(QStringList, aiemmat);
    QFETCH(QStringList, nimetyt);
    m_ohjaus->aseta(Ohjausavain::SahkoinenKopio, kopio);
    // Modification times start at 1.6.2017 9:00 and step one hour per file, so list order is time
    // order, and the latest means the newest time, not the highest suffix.
    QDateTime aika(QDate(2017, 6, 1), QTime(9, 0));
    for (const QString &nimi : aiemmat) {
        QVERIFY(aiempiTiedosto(kausiveroKansio() + nimi));
        QFile f(kausiveroKansio() + nimi);
        // setFileTime needs the file open; ReadWrite keeps the existing content, as it does not
        // truncate.
        QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(aika, QFileDevice::FileModificationTime));
        aika = aika.addSecs(3600);
    }
    // A correcting pay takes the month's wages below zero: the return is refused.
    lisaaPalkka(7, 1100, 1, QDate(2017, 6, 20),
                {{"EPA", -5000.00}, {"Vero", -1000.00}, {"EPASotu", -5000.00}, {"Sotu", -54.30}, {"Brutto", -5000.00}});
    TFormKausiveroilmoitus f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // Monthly June is chosen, the period the earlier files belong to.
    valitseKausi(f, false, 2017, 6);
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    QCOMPARE(m_viestit.viestit.size(), 1);
    QStringList polut;
    for (const QString &nimi : nimetyt)
        polut << kausiveroKansio() + nimi;
    const QString viesti = m_viestit.viestit.first();
    // The closing paragraph is built from the full paths, so the message must end with exactly it.
    QVERIFY2(viesti.endsWith(aiemmatTiedostotKappale(polut)), qPrintable(viesti));
    // Counting VEROOAVV checks that no file beyond the expected ones is named.
    QCOMPARE(viesti.count(QStringLiteral("VEROOAVV")), nimetyt.size());
    for (const QString &nimi : aiemmat)
        QCOMPARE(tiedostonTavut(kausiveroKansio() + nimi), QByteArray("aiempi\r\n"));
    // The two counts add up the files in both folders; matching aiemmat.size() means the refused
    // run wrote nothing new.
    QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files).size() + QDir(kausiveroKansio()).entryList(QDir::Files).size(),
             aiemmat.size());
    QCOMPARE(arkistorivit(), 0);
}

void TstKausiverolomakkeet::tulostusTayttaaLomakkeen()
{
    // Besides the text fields, the template gets checkbox fields 1012 and 332, which the
    // correction part of this case ticks.
    TeePdfLomake(PerusteHakemisto + QStringLiteral("2017_Kausiveroilmoitus.pdf"), LomakkeenTekstikentat,
                 {"1012", "332"});
    TFormKausiveroilmoitus f;
    f.show();
    f.Act_TulostaExecute();
    QCOMPARE(m_viestit.viestit, QStringList());
    // The printed form is named by identifier, year and month and opened through the hook; success
    // shows no message.
    const QString pdf = kausiveroKansio() + QStringLiteral("VXkausiveroilmoitus_1234567-1_2017_6.pdf");
    QCOMPARE(m_avatut, QStringList{pdf});
    // QFile also reports the user bits for the current user, so they are masked out; what is left
    // must be owner read and write only, nothing for group or others.
    QCOMPARE(QFile::permissions(pdf) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner);
    const QMap<QString, QString> kentat = [&] {
        QMap<QString, QString> m;
        for (const auto &k : LuePdfKentat(pdf))
            m.insert(k.first, k.second);
        return m;
    }();
    QCOMPARE(kentat.value("1000"), QStringLiteral("Maatila Oy"));
    QCOMPARE(kentat.value("010"), QStringLiteral("1234567-1"));
    QCOMPARE(kentat.value("042"), QStringLiteral("040 123"));
    // Amounts split at the comma: 1 500,35 puts 1500 in 601 and 35 in 601;s, with no thousands
    // space.
    QCOMPARE(kentat.value("601"), QStringLiteral("1500"));
    QCOMPARE(kentat.value("601;s"), QStringLiteral("35"));
    QCOMPARE(kentat.value("606"), QStringLiteral("105"));
    QCOMPARE(kentat.value("606;s"), QStringLiteral("00"));
    QCOMPARE(kentat.value("052;1"), QStringLiteral("6"));
    QCOMPARE(kentat.value("053;1"), QStringLiteral("2017"));
    // An unticked checkbox reads as the PDF name /Off.
    QCOMPARE(kentat.value("1012"), QStringLiteral("/Off"));
    // Printing archives the return too, as the e-file does.
    QCOMPARE(arkistorivit(), 1);

    // A correction ticks its box and reason.
    f.LoadPeriodSums();
    QVERIFY(f.gbKorjaus->isVisible());
    f.CheckBoxKorjaus->setChecked(true);
    f.cb332->setChecked(true);
    f.Act_TulostaExecute();
    // The same path is written over; ticked boxes read /Yes.
    QCOMPARE(LuePdfKentat(pdf).contains(qMakePair(QStringLiteral("1012"), QStringLiteral("/Yes"))), true);
    QCOMPARE(LuePdfKentat(pdf).contains(qMakePair(QStringLiteral("332"), QStringLiteral("/Yes"))), true);
}

void TstKausiverolomakkeet::aineistoJaTulostusOvatEriVersiot()
{
    TeePdfLomake(PerusteHakemisto + QStringLiteral("2017_Kausiveroilmoitus.pdf"), LomakkeenTekstikentat, {});
    TFormKausiveroilmoitus f;
    f.Act_AineistoExecute();
    // A print after the e-file adds a second row, so its archived text differs from the file's;
    // printing again adds nothing.
    f.Act_TulostaExecute();
    QCOMPARE(arkistorivit(), 2);
    f.Act_TulostaExecute();
    QCOMPARE(arkistorivit(), 2);
}

void TstKausiverolomakkeet::pohjaPuuttuu()
{
    // Palkkavuosi 2016 does not change the form asked for: the message names 2017, the chosen
    // period's year, and no 2017 template exists in PerusteHakemisto.
    NykyinenPalkkavuosi = 2016;
    TFormKausiveroilmoitus f;
    f.Act_TulostaExecute();
    QCOMPARE(m_viestit.viestit.size(), 1);
    QVERIFY2(m_viestit.viestit.first().startsWith(QStringLiteral("Vuoden 2017 kausiverolomaketta ei ole saatavilla")),
             qPrintable(m_viestit.viestit.first()));
    QVERIFY(m_viestit.viestit.first().contains(QStringLiteral("julkaissut vuoden 2017 kausiverolomaketta")));
    QCOMPARE(arkistorivit(), 0);
    QVERIFY(m_avatut.isEmpty());
}

void TstKausiverolomakkeet::ytunnusPuuttuu()
{
    m_yritys->sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = NULL"));
    TeePdfLomake(PerusteHakemisto + QStringLiteral("2017_Kausiveroilmoitus.pdf"), LomakkeenTekstikentat, {});
    TFormKausiveroilmoitus f;
    f.show();
    // With LyTunnus NULL the label shows YtunnusPakollinen, and each action shows it once and
    // stops before any file or archive row.
    QCOMPARE(f.lblYtunnus->text(), YtunnusPakollinen);
    // The name label is hidden without an identifier, though the name is stored.
    QVERIFY(!f.lblNimi->isVisible());
    f.Act_AineistoExecute();
    f.Act_TulostaExecute();
    QCOMPARE(m_viestit.viestit, (QStringList{YtunnusPakollinen, YtunnusPakollinen}));
    QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(kausiveroKansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(arkistorivit(), 0);
}

// A stored identifier that the company details' box would refuse (a wrong
// check digit, a line break in it) is refused by name, for the file and the
// form alike; nothing is written or archived.
void TstKausiverolomakkeet::ytunnusEiKelpaa_data()
{
    QTest::addColumn<QString>("tunnus");
    QTest::addColumn<QString>("syy");
    QTest::newRow("check digit") << "1234567-2" << "Y-tunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus.";
    QTest::newRow("identity code") << "131052-308U"
                                   << "Henkilötunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus.";
    QTest::newRow("line break") << "1234567-1\n9"
                                << "Henkilötunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus.";
}

void TstKausiverolomakkeet::ytunnusEiKelpaa()
{
    QFETCH(QString, tunnus);
    QFETCH(QString, syy);
    // The identifier is bound as a value, so the line break reaches the column unchanged.
    m_yritys->sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = ?"), {tunnus});
    TeePdfLomake(PerusteHakemisto + QStringLiteral("2017_Kausiveroilmoitus.pdf"), LomakkeenTekstikentat, {});
    TFormKausiveroilmoitus f;
    f.show();
    // The label shows the stored text unchanged, while its tooltip gives the same refusal that
    // each action shows.
    QCOMPARE(f.lblYtunnus->text(), tunnus);
    const QString viesti = QStringLiteral("Yritystietojen \"Y-tunnus / Hetu\" \"") + tunnus
                           + QStringLiteral("\" ei kelpaa: ") + syy
                           + QStringLiteral(" Korjaa tunnus kohdassa Perustiedot > Yritystiedot. Aineistoa ei muodostettu.");
    QCOMPARE(f.lblYtunnus->toolTip(), viesti);
    f.Act_AineistoExecute();
    f.Act_TulostaExecute();
    QCOMPARE(m_viestit.viestit, (QStringList{viesti, viesti}));
    QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(kausiveroKansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(arkistorivit(), 0);
    QVERIFY(m_avatut.isEmpty());
}

// A farmer's personal identity code stored in lower case with blanks (as an
// older database may hold it) is shown and written as the company details'
// box reads it: the check character in upper case.
void TstKausiverolomakkeet::tunnusLuetaanKuinLaatikossa()
{
    // The blanks and the lower-case last character are stored in the column as they stand.
    m_yritys->sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = ' 131052-308t '"));
    TFormKausiveroilmoitus f;
    f.show();
    QCOMPARE(f.lblYtunnus->text(), QStringLiteral("131052-308T"));
    f.Act_AineistoExecute();
    const QString tiedosto = sahkoinenKansio() + QStringLiteral("VEROOAVV_131052-308T_TAS_6_2017.txt");
    // On failure the messages are joined with | to show why no file appeared.
    QVERIFY2(QFile::exists(tiedosto), qPrintable(m_viestit.viestit.join(u'|')));
    QFile f1(tiedosto);
    QVERIFY(f1.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromLatin1(f1.readAll()).startsWith(QStringLiteral("000:VSRTASKV\r\n010:131052-308T\r\n")));
}

// Correction ticked with no reason chosen: both actions stop with the same message and nothing is
// archived.
void TstKausiverolomakkeet::korjausVaatiiSyyn()
{
    TeePdfLomake(PerusteHakemisto + QStringLiteral("2017_Kausiveroilmoitus.pdf"), LomakkeenTekstikentat, {});
    TFormKausiveroilmoitus f;
    f.show();
    f.CheckBoxKorjaus->setChecked(true);
    f.Act_AineistoExecute();
    f.Act_TulostaExecute();
    const QString viesti = QStringLiteral("Jos on valittuna korjausilmoitus, niin syy pitä valita luettelosta.");
    QCOMPARE(m_viestit.viestit, (QStringList{viesti, viesti}));
    QCOMPARE(arkistorivit(), 0);
}

// A type 2 row with kk 2 is a Q2 quarterly return, stored as neljannesvuosi stores Q2, so monthly
// February must not count it.
void TstKausiverolomakkeet::korjausryhmaKaudenMukaan()
{
    // A quarterly return of the second quarter is another return than
    // the monthly one of February.
    m_yritys->sql(QStringLiteral("INSERT INTO VN_Aineisto (tyyppi, vuosi, kk, luotu, muokkaaja, aineisto) "
                                 "VALUES (2, 2017, 2, '2017-05-01 10:00:00.000', 'x', '000:VSRTASKV')"));
    TFormKausiveroilmoitus f;
    f.show();
    // Monthly February 2017 has no earlier return, so no correction box.
    f.dtp052->setDate(QDate(2017, 2, 1));
    QVERIFY(!f.gbKorjaus->isVisible());
    m_yritys->sql(QStringLiteral("INSERT INTO VN_Aineisto (tyyppi, vuosi, kk, luotu, muokkaaja, aineisto) "
                                 "VALUES (3, 2017, 2, '2017-05-02 10:00:00.000', 'x', '000:VSRTASKV')"));
    // A type 3 row with kk 2 counts for monthly February once the period is reloaded.
    f.LoadPeriodSums();
    QVERIFY(f.gbKorjaus->isVisible());
    // The reason panel appears only once the correction box is ticked.
    QVERIFY(!f.pnlSyyt->isVisible());
    f.CheckBoxKorjaus->setChecked(true);
    QVERIFY(f.pnlSyyt->isVisible());
}

void TstKausiverolomakkeet::neljannesvuosi()
{
    // Ilmoitustekniikka "1" switches the window to quarters; it is set before the window is built.
    m_ohjaus->aseta(Ohjausavain::Ilmoitustekniikka, QStringLiteral("1"));
    TFormKausiveroilmoitus f;
    f.show();
    QVERIFY(f.gbNeljannes->isVisible());
    QVERIFY(!f.gbKuukausi->isVisible());
    QVERIFY(f.cbNeljannesvuosi->isChecked());
    QVERIFY(f._2->isChecked()); // June
    QCOMPARE(f.l601->text(), QStringLiteral("2\u00A0055,35")); // April to June
    f._3->setChecked(true);
    // Q3 holds July's 777,00 alone.
    QCOMPARE(f.l601->text(), QStringLiteral("777,00"));
    // The year box acts on editingFinished, emitted by hand after setText.
    f._053->setText(QStringLiteral("2010"));
    emit f._053->editingFinished();
    // The year 2010 enables 603, and with no 2010 pays the sums are zero.
    QVERIFY(f._603->isEnabled());
    QCOMPARE(f.l601->text(), QStringLiteral("0,00"));
    f._053->setText(QStringLiteral("2017"));
    emit f._053->editingFinished();
    QVERIFY(!f._603->isEnabled());
    f._2->setChecked(true);
    f.Act_AineistoExecute();
    QVERIFY(QFile::exists(sahkoinenKansio() + QStringLiteral("VEROOAVV_1234567-1_TAS_2_2017.txt")));
    // A quarterly return is archived as type 2 with the quarter number in kk, and its file is
    // named TAS_2_2017 after the quarter.
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT tyyppi || '/' || kk FROM VN_Aineisto")).toString(),
             QStringLiteral("2/2"));
    QCOMPARE(f.Ilmoitus()._050, QStringLiteral("Q"));
}

// A quarter's year typed with a fifth digit stays typed, refused; no filing
// is written, neither for it nor for its first four digits.
void TstKausiverolomakkeet::neljanneksenVuosiNeljallaNumerolla_data()
{
    QTest::addColumn<QString>("vuosi");
    QTest::newRow("viisi numeroa") << "20175";
    QTest::newRow("kolme numeroa") << "218";
    QTest::newRow("nolla") << "0";
    QTest::newRow("999") << "999";
}

// A year of the quarter is four digits: a longer or a shorter one is
// refused in its box, and nothing is written or archived.
void TstKausiverolomakkeet::neljanneksenVuosiNeljallaNumerolla()
{
    QFETCH(QString, vuosi);
    m_ohjaus->aseta(Ohjausavain::Ilmoitustekniikka, QStringLiteral("1"));
    TFormKausiveroilmoitus f;
    f.show();
    // Real mouse and key events need an active window to reach the year box.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Made after the window opens, so nahdyt holds only what typing and the button cause.
    Viestivahti vahti;
    QTest::mouseClick(f._053, Qt::LeftButton);
    QTest::keyClick(f._053, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f._053, vuosi);
    QTest::keyClick(f._053, Qt::Key_Tab);
    // The quarter's year accepts 1000–9999, and each row's text falls outside it: too long, too
    // short or zero.
    const QString viesti = QStringLiteral("Vuosi: \"%1\" ei käy: anna kokonaisluku väliltä 1000–9999.").arg(vuosi);
    QTRY_COMPARE(vahti.nahdyt, QStringList{viesti});
    // The refused text stays as typed, neither cut to four digits nor restored.
    QCOMPARE(f._053->text(), vuosi);
    QVERIFY(OnHylatty(f._053));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    // The file button with the refused year repeats the same refusal instead of filing.
    QTRY_COMPARE(vahti.nahdyt, QStringList({viesti, viesti}));
    QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_Aineisto")).toInt(), 0);
}

void TstKausiverolomakkeet::neljanneksenVuosiLukuna_data()
{
    QTest::addColumn<QString>("vuosi");
    // Empty when nothing is written.
    QTest::addColumn<QString>("kirjoitettu");
    QTest::newRow("etunolla") << "02010" << "2010";
    QTest::newRow("tyhjä") << "" << "";
}

// The quarter's year is written and archived as the number typed: "02010"
// is 2010. A blank one is refused saying what to type, for the file and the
// printout alike, and nothing is written or archived.
void TstKausiverolomakkeet::neljanneksenVuosiLukuna()
{
    QFETCH(QString, vuosi);
    QFETCH(QString, kirjoitettu);
    // A February 2010 pay falls in Q1/2010, the quarter clicked below, so a year read as 2010
    // finds its 200,00 withheld.
    lisaaPalkka(7, 1100, 1, QDate(2010, 2, 15),
                {{"EPA", 1000.00}, {"Vero", 200.00}, {"EPASotu", 1000.00}, {"Sotu", 8.60}, {"Brutto", 1000.00}});
    m_ohjaus->aseta(Ohjausavain::Ilmoitustekniikka, QStringLiteral("1"));
    TFormKausiveroilmoitus f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // Q1 is clicked before the year is typed, so the Tab that ends the year is the last change.
    QTest::mouseClick(f._1, Qt::LeftButton, {}, QPoint(5, f._1->height() / 2));
    Viestivahti vahti;
    QTest::mouseClick(f._053, Qt::LeftButton);
    QTest::keyClick(f._053, Qt::Key_A, Qt::ControlModifier);
    // For the empty row the selected year is deleted, leaving the box blank.
    if (vuosi.isEmpty())
        QTest::keyClick(f._053, Qt::Key_Delete);
    else
        QTest::keyClicks(f._053, vuosi);
    QTest::keyClick(f._053, Qt::Key_Tab);
    // The box keeps the typed text, leading zero included; only the file and the archive use the
    // number.
    QCOMPARE(f._053->text(), vuosi);
    if (kirjoitettu.isEmpty()) {
        QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
        QTest::mouseClick(f.btnTulosta, Qt::LeftButton);
        // A blank year gets NeljanneksenVuosiPuuttuu from both actions, not the range refusal.
        QCOMPARE(m_viestit.viestit, QStringList({NeljanneksenVuosiPuuttuu, NeljanneksenVuosiPuuttuu}));
        QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList());
        QCOMPARE(QDir(kausiveroKansio()).entryList(QDir::Files), QStringList());
        QCOMPARE(arkistorivit(), 0);
        return;
    }
    QCOMPARE(f.l602->text(), QStringLiteral("200,00"));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    const QString tiedosto = QStringLiteral("VEROOAVV_1234567-1_TAS_1_%1.txt").arg(kirjoitettu);
    QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList{tiedosto});
    QFile t(sahkoinenKansio() + tiedosto);
    QVERIFY(t.open(QIODevice::ReadOnly));
    const QString teksti = QString::fromLatin1(t.readAll());
    QVERIFY2(teksti.contains(QStringLiteral("\r\n053:%1\r\n").arg(kirjoitettu)), qPrintable(teksti));
    // The archived year is the number 2010, not the typed text.
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT vuosi FROM VN_Aineisto")).toInt(), kirjoitettu.toInt());
    const QString arkisto = QString::fromUtf8(m_yritys->arvo(QStringLiteral("SELECT aineisto FROM VN_Aineisto")).toByteArray());
    QVERIFY2(arkisto.contains(QStringLiteral("\r\n053:%1\r\n").arg(kirjoitettu)), qPrintable(arkisto));
}

void TstKausiverolomakkeet::selainNayttaaArkistoidut()
{
    {
        // The return window is built and destroyed inside the block, so only its archive row
        // remains when the browser opens.
        TFormKausiveroilmoitus f;
        f.Act_AineistoExecute();
    }
    // A second row: type 4, January, another user, and a short text that has a 601 line but no 042
    // line.
    m_yritys->sql(QStringLiteral("INSERT INTO VN_Aineisto (tyyppi, vuosi, kk, luotu, muokkaaja, aineisto) "
                                 "VALUES (4, 2017, 1, '2017-04-01 09:30:00.000', 'toinen', ?)"),
                  {QByteArray("000:VSRTASKV\r\n601:5,00\r\n999:1\r\n")});
    TfrmKAusiverokorjaus s;
    s.show();
    QCOMPARE(s.AlignEdit1->text(), QStringLiteral("2017"));
    // Both 2017 rows are listed: row 0 is the June return written above, row 1 the inserted one.
    QCOMPARE(s.sgFields->rowCount(), 2);
    QCOMPARE(s.sgFields->item(0, 0)->text(), QStringLiteral("2017"));
    QCOMPARE(s.sgFields->item(0, 1)->text(), QStringLiteral("6"));
    QCOMPARE(s.sgFields->item(0, 2)->text(), QStringLiteral("Kuukausi-ilmoitus"));
    // The creation time shown is the one the file's 198 line carries, formatted d.M.yyyy h:mm:ss.
    QCOMPARE(s.sgFields->item(0, 3)->text(), QStringLiteral("15.6.2017 12:00:00"));
    QCOMPARE(s.sgFields->item(1, 2)->text(), QStringLiteral("Korjausilmoitus neljännesvuosi"));
    QCOMPARE(s.sgFields->item(1, 4)->text(), QStringLiteral("toinen"));
    // With no row selected the field labels are blank.
    QCOMPARE(s.l601->text(), QString());
    s.sgFields->selectRow(0);
    QCOMPARE(s.l601->text(), QStringLiteral("1\u00A0500,35")); // as the return window shows it
    QCOMPARE(s.l610_1->text(), QStringLiteral("19,66"));
    QCOMPARE(s.l042->text(), QStringLiteral("040 123"));
    s.sgFields->selectRow(1);
    QCOMPARE(s.l601->text(), QStringLiteral("5,00"));
    // A field missing from the stored text shows blank rather than keeping the previous row's
    // value.
    QCOMPARE(s.l042->text(), QString());
    s.sgFields->clearSelection();
    // Clearing the selection blanks the labels again.
    QCOMPARE(s.l601->text(), QString());
}

void TstKausiverolomakkeet::selainTyhjaVuosi()
{
    {
        TFormKausiveroilmoitus f;
        f.Act_AineistoExecute();
    }
    TfrmKAusiverokorjaus s;
    // setText alone reloads the list; no Tab or focus change is needed.
    s.AlignEdit1->setText(QStringLiteral("2016"));
    QCOMPARE(s.sgFields->rowCount(), 0);
    // A blank year lists nothing.
    s.AlignEdit1->setText(QString());
    QCOMPARE(s.sgFields->rowCount(), 0);
    s.AlignEdit1->setText(QStringLiteral("2017"));
    QCOMPARE(s.sgFields->rowCount(), 1);
    // Ilmoitukset() holds the same returns as the table's rows.
    QCOMPARE(s.Ilmoitukset().size(), 1);
}

// A fifth digit typed in the browser's year stays typed, refused; the list
// keeps the returns of the year before it.
void TstKausiverolomakkeet::selaimenVuosiLiianPitka()
{
    {
        TFormKausiveroilmoitus f;
        f.Act_AineistoExecute();
    }
    TfrmKAusiverokorjaus s;
    s.show();
    s.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    QCOMPARE(s.sgFields->rowCount(), 1);
    Viestivahti vahti;
    QTest::mouseClick(s.AlignEdit1, Qt::LeftButton);
    // End puts the cursor after 2017, so the 5 is appended.
    QTest::keyClick(s.AlignEdit1, Qt::Key_End);
    QTest::keyClicks(s.AlignEdit1, QStringLiteral("5"));
    QCOMPARE(s.AlignEdit1->text(), QStringLiteral("20175"));
    // The list is not reloaded while typing; only leaving the box checks the year.
    QCOMPARE(s.sgFields->rowCount(), 1);
    QTest::keyClick(s.AlignEdit1, Qt::Key_Tab);
    // The browser's year accepts 0–9999, a wider range than the quarter's year in the return
    // window.
    QTRY_COMPARE(vahti.nahdyt,
                 QStringList{QStringLiteral("Valitse vuosi: \"20175\" ei käy: anna kokonaisluku väliltä 0–9999.")});
    QVERIFY(OnHylatty(s.AlignEdit1));
    // Row 0 still shows the 2017 return.
    QCOMPARE(s.sgFields->item(0, 0)->text(), QStringLiteral("2017"));
}

void TstKausiverolomakkeet::tilisiirrossa(const std::function<void(TfrmTilisiirtoYhteinen &)> &toimi)
{
    bool tehty = false;
    // The timer is queued before the slip opens; Act_TilisiirtoExecute must not return before the
    // slip closes, or tehty would still be false at the QVERIFY.
    QTimer::singleShot(0, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *slip = qobject_cast<TfrmTilisiirtoYhteinen *>(w); slip && slip->isVisible()) {
                toimi(*slip);
                tehty = true;
                // Closing after toimi lets the call return; toimi may already have closed the
                // slip.
                suljeKesken(slip);
            }
        }
    });
    // Built after the timer is queued; the slip opens for the month the window proposes, December
    // 2026 where a case fixed the clock first.
    TFormKausiveroilmoitus f;
    f.show();
    f.Act_TilisiirtoExecute();
    QVERIFY(tehty);
}

void TstKausiverolomakkeet::joulukuunTilisiirto(QStringList &koodit)
{
    // Emptying PVeroTilinro in the base data leaves the slip no listed receiving account, so the
    // SaajanIBAN set below is the one used.
    kantalauseet::sql(m_yritys->perusHakemisto(), QStringLiteral("DELETE FROM PVeroTilinro"));
    // 2 000,00 paid, 400,00 withheld and 37,60 Sotu: the slip's total of 437,60 appears in the bar
    // code as 00043760.
    lisaaPalkka(20, 1100, 1, QDate(2026, 12, 15),
                {{"EPA", 2000.00}, {"Vero", 400.00}, {"EPASotu", 2000.00}, {"Sotu", 37.60}, {"Brutto", 2000.00}});
    m_ohjaus->SetKausiveroOmaveroviite(QStringLiteral("RF18 5390 0754 7034"));
    m_ohjaus->SetKausiveroSaajanIBAN(QStringLiteral("FI49 5000 9420 0287 30"));
    // Instead of printing, the hook reads the bar code from the print dataset; it holds koodit by
    // reference until cleanup() removes it.
    AsetaKausiveroTilisiirronTulostin([&koodit](const QStringList &) {
        koodit << DModVN->RxMDKausiverotilisiirto->fieldByName(QStringLiteral("Viivakoodi")).asString();
    });
}

namespace {

// Types `teksti` over the slip's due date, as a person clicking into it.
void kirjoitaErapaiva(TfrmTilisiirtoYhteinen &slip, const QString &teksti)
{
    // The click is 8 pixels in from the left; Ctrl+A and Delete clear the whole box before typing,
    // so an empty teksti leaves it blank.
    QTest::mouseClick(slip.dtErapaiva, Qt::LeftButton, {}, QPoint(8, slip.dtErapaiva->height() / 2));
    QTest::keyClick(slip.dtErapaiva, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(slip.dtErapaiva, Qt::Key_Delete);
    QTest::keyClicks(slip.dtErapaiva, teksti);
}

} // namespace

void TstKausiverolomakkeet::tilisiirtoIlmoituksesta()
{
    tilisiirrossa([](TfrmTilisiirtoYhteinen &slip) {
        QCOMPARE(slip.edKohdekausi->text(), QStringLiteral("6"));
        QCOMPARE(slip.edVuosi->text(), QStringLiteral("2017"));
        QCOMPARE(slip.lbl604->text(), QStringLiteral("602 Ennakonpidätys"));
        // The slip's 604 box gets 602's withholding, 300,38, and its label names 602.
        QCOMPARE(slip._604->text(), QStringLiteral("300,38"));
        QCOMPARE(slip._608->text(), QStringLiteral("105,00"));
        QCOMPARE(slip._610->text(), QStringLiteral("19,66"));
        // Total of pays: 300,38 + 105,00 + 19,66 = 425,04; nothing else is due, so the grand total
        // is the same.
        QCOMPARE(slip.lblPalkatYhteensa->text(), QStringLiteral("425,04"));
        QCOMPARE(slip.lblKaikkiYhteensa->text(), QStringLiteral("425,04"));
        // The due date is the 12th of the next month: June 2017 gives 12.7.2017.
        QCOMPARE(slip.dtErapaiva->date(), QDate(2017, 7, 12));
        // Two receiving accounts come from the base data; the first is selected and its BIC
        // follows.
        QCOMPARE(slip.cbIBAN->count(), 2);
        QCOMPARE(slip.cbIBAN->currentText(), QStringLiteral("Nordea FI21 1234 5600 0007 85"));
        QCOMPARE(slip.SaajanBIC(), QStringLiteral("NDEAFIHH"));
        QVERIFY(slip.lblViitehuomautus->isVisible());
    });
}

void TstKausiverolomakkeet::tilisiirronTulostus()
{
    QStringList erittely;
    QVariantMap tietue;
    // The hook copies the spec lines and chosen dataset fields at print time, while the dataset
    // holds the slip being printed.
    AsetaKausiveroTilisiirronTulostin([&](const QStringList &rivit) {
        erittely = rivit;
        Dataset &t = *DModVN->RxMDKausiverotilisiirto;
        for (const char *k : {"SaajanNimi", "Pankki", "MaksajanNimi", "MaksajanPostiOs", "IBAN", "BIC", "Viitenro",
                              "Viivakoodi", "Erapaiva", "Yhteensa"})
            tietue.insert(QString::fromLatin1(k), t.fieldByName(QString::fromLatin1(k)).value());
    });
    // IbanOletus 1 makes the second listed account the default.
    m_ohjaus->SetIbanOletus(1);
    tilisiirrossa([](TfrmTilisiirtoYhteinen &slip) {
        QCOMPARE(slip.cbIBAN->currentIndex(), 1);
        // An RF reference typed in lower case without spaces is grouped by four but keeps its
        // case.
        slip.EditViitenro->setText(QStringLiteral("rf18539007547034"));
        emit slip.EditViitenro->editingFinished();
        QCOMPARE(slip.EditViitenro->text(), QStringLiteral("rf18 5390 0754 7034"));
        QVERIFY(!slip.lblRfalku->isVisible());
        // _308 is the VAT to pay: 1000 becomes 1 000,00 and raises the grand total, 425,04 + 1
        // 000,00 = 1 425,04.
        slip._308->setText(QStringLiteral("1000"));
        emit slip._308->editingFinished();
        // Every amount thousands apart, as the slip's own total prints.
        QCOMPARE(slip._308->text(), QStringLiteral("1\u00A0000,00"));
        QCOMPARE(slip.lblKirjanpitoYhteensa->text(), QStringLiteral("1\u00A0000,00"));
        QCOMPARE(slip.lblKaikkiYhteensa->text(), QStringLiteral("1\u00A0425,04"));
        slip.ActTulostaExecute();
    });
    // The spec lines start with their heading and end with the grand total, tab-aligned, with
    // amounts keeping the thousands space.
    QCOMPARE(erittely.first(), QStringLiteral("Vexarion - työnantajasuoritukset"));
    QVERIFY(erittely.contains(QStringLiteral("Ilmoitusjakso: \t\t\t\t\t6 - 2017")));
    QVERIFY(erittely.contains(QStringLiteral("Maksettava alv: \t\t\t\t\t1\u00A0000,00")));
    QCOMPARE(erittely.last(), QStringLiteral("Kaikki maksut yhteensä: \t\t\t\t1\u00A0425,04"));
    QCOMPARE(tietue.value("SaajanNimi").toString(), QStringLiteral("VEROHALLINTO"));
    QCOMPARE(tietue.value("Pankki").toString(), QStringLiteral("OP"));
    QCOMPARE(tietue.value("MaksajanNimi").toString(), QStringLiteral("Maatila Oy"));
    QCOMPARE(tietue.value("MaksajanPostiOs").toString(), QStringLiteral("12345 Kylä"));
    QCOMPARE(tietue.value("IBAN").toString(), QStringLiteral("FI49 5000 9420 0287 30"));
    // The due date reads as every other date of the program.
    QCOMPARE(tietue.value("Erapaiva").toString(), QStringLiteral("12.7.2017"));
    QCOMPARE(tietue.value("Yhteensa").toDouble(), 1425.04);
    // Bar code pieces traced: the leading 5, the IBAN's digits without FI, 1 425,04 as eight
    // digits of euros and cents, the RF check digits 18, zero padding, the reference digits, then
    // the due date as yymmdd, 170712.
    QCOMPARE(tietue.value("Viivakoodi").toString(),
             QStringLiteral("5") + "4950009420028730" + "00142504" + "18" + "000000000" + "539007547034" + "170712");
    // The references are kept for the next slip.
    QCOMPARE(m_ohjaus->GetKausiveroOmaveroviite(), QStringLiteral("rf18 5390 0754 7034"));
}

// This fixture stores no reference of any kind, so printing stops with "Viite puuttuu." and the
// hook is never called.
void TstKausiverolomakkeet::tilisiirtoIlmanViitetta()
{
    bool tulostettu = false;
    AsetaKausiveroTilisiirronTulostin([&](const QStringList &) { tulostettu = true; });
    tilisiirrossa([](TfrmTilisiirtoYhteinen &slip) { slip.ActTulostaExecute(); });
    QVERIFY(!tulostettu);
    QCOMPARE(m_viestit.viestit, QStringList{QStringLiteral("Viite puuttuu.")});

    // The older reference alone is printed, as a national reference.
    m_ohjaus->SetKausiveroViitenro(QStringLiteral("1232"));
    QString koodi;
    AsetaKausiveroTilisiirronTulostin([&](const QStringList &) {
        koodi = DModVN->RxMDKausiverotilisiirto->fieldByName(QStringLiteral("Viivakoodi")).asString();
    });
    tilisiirrossa([](TfrmTilisiirtoYhteinen &slip) { slip.ActTulostaExecute(); });
    // With only the national reference, the code starts with 4 followed by the first listed
    // account's digits and ends with 1232 and 170712.
    QVERIFY2(koodi.startsWith(QStringLiteral("42112345600000785")), qPrintable(koodi));
    QVERIFY(koodi.endsWith(QStringLiteral("1232170712")));
}

void TstKausiverolomakkeet::tilisiirtoVaarallaViitteella_data()
{
    // rf is typed on the slip and vanha stored as the national reference; naytetty is how the
    // refusal quotes it, an RF one grouped by four.
    QTest::addColumn<QString>("rf");
    QTest::addColumn<QString>("vanha");
    QTest::addColumn<QString>("naytetty");
    // RF19 where tilisiirronTulostus accepts RF18 with the same digits.
    QTest::newRow("RF-viitteen tarkiste") << "rf19539007547034" << "" << "rf19 5390 0754 7034";
    // 1233 differs only in its last digit from the 1232 that tilisiirtoIlmanViitetta prints.
    QTest::newRow("kansallisen viitteen tarkiste") << "" << "1233" << "1233";
}

// A reference whose check digits do not hold is refused with a message:
// neither the slip nor a barcode is printed.
void TstKausiverolomakkeet::tilisiirtoVaarallaViitteella()
{
    QFETCH(QString, rf);
    QFETCH(QString, vanha);
    QFETCH(QString, naytetty);
    bool tulostettu = false;
    AsetaKausiveroTilisiirronTulostin([&](const QStringList &) { tulostettu = true; });
    m_ohjaus->SetKausiveroViitenro(vanha);
    // rf is captured by value; when it is empty nothing is typed and the stored national reference
    // is used.
    tilisiirrossa([rf](TfrmTilisiirtoYhteinen &slip) {
        if (!rf.isEmpty()) {
            slip.EditViitenro->setFocus();
            slip.EditViitenro->selectAll();
            QTest::keyClicks(slip.EditViitenro, rf);
            QTest::keyClick(slip.EditViitenro, Qt::Key_Tab);
        }
        // A real click on btnTulosta, so the check runs as a person triggers it.
        QTest::mouseClick(slip.btnTulosta, Qt::LeftButton);
    });
    QVERIFY(!tulostettu);
    QCOMPARE(m_viestit.viestit,
             QStringList{QStringLiteral("Viite %1 on virheellinen: sen tarkiste ei täsmää.\r"
                                        "Tarkista viite OmaVerosta ja korjaa se. Tilisiirtoa ei tulostettu.")
                             .arg(naytetty)});
}

void TstKausiverolomakkeet::vanhaVerotiliTyhjennetaan()
{
    // A payer account in the old domestic form is not shown in EditTililta, while a stored IBAN is
    // (maksajanTiliPankkitileista).
    m_ohjaus->SetKausiveroTilinumero(QStringLiteral("166030-117625"));
    TfrmTilisiirtoYhteinen slip;
    // The slip is opened directly with caller VX, period Q4 and year 2010, without the return
    // window.
    slip.AsetaKutsuja(QStringLiteral("VX"));
    slip.AsetaKohdekausi(QStringLiteral("Q4"));
    slip.AsetaVuosi(QStringLiteral("2010"));
    slip.show();
    QCOMPARE(slip.EditTililta->text(), QString());
    // Q4/2010 gets 12.2.2011 as its proposed due date.
    QCOMPARE(slip.dtErapaiva->date(), QDate(2011, 2, 12));
    // For 2010 the labels read 604 and 608, where June 2017's slip names 602 for the withholding.
    QCOMPARE(slip.lbl604->text(), QStringLiteral("604 Ennakonpidätys"));
    QCOMPARE(slip.lbl608->text(), QStringLiteral("608 Lähdevero"));
}

void TstKausiverolomakkeet::maksajanTiliPankkitileista_data()
{
    // OK accepts the account dialog and takes its account; Peruuta ends it with Abort, and the
    // stored account stays.
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("tililta");
    QTest::newRow("OK") << true << QStringLiteral("FI2112345600000785");
    QTest::newRow("Peruuta") << false << QStringLiteral("FI49 5000 9420 0287 30");
}

void TstKausiverolomakkeet::maksajanTiliPankkitileista()
{
    QFETCH(bool, ok);
    // A company bank account row, with MAPolku bound to the temporary folder.
    m_yritys->sql(QStringLiteral("INSERT INTO PTILIT (TilinNimi, IBANTilinumero, BICKoodi, TunnusSepa, MAPolku, "
                                 "PankkiOhjelma) VALUES ('Käyttötili', 'FI2112345600000785', 'NDEAFIHH', '123456789', ?, 9)"),
                  {m_perus->path()});
    // Refreshed so the dialog lists the row just inserted.
    DModVN->Tb_PTilit->refresh();
    m_ohjaus->SetKausiveroTilinumero(QStringLiteral("FI49 5000 9420 0287 30"));
    TfrmTilisiirtoYhteinen slip;
    slip.AsetaKutsuja(QStringLiteral("VX"));
    slip.AsetaKohdekausi(QStringLiteral("6"));
    slip.AsetaVuosi(QStringLiteral("2017"));
    slip.show();
    bool avattu = false;
    // Handles the account dialog that Button1 opens: it records whether insert is offered, then
    // accepts or aborts.
    onNextModal<TFrmPTilit>([ok, &avattu](TFrmPTilit &d) {
        avattu = d.BtnIns->isVisible();
        if (ok)
            d.accept();
        else
            d.done(TFrmPTilit::Abort);
    });
    QTest::mouseClick(slip.Button1, Qt::LeftButton);
    QVERIFY(avattu);
    // QTEST compares with this row's tililta column: the chosen account without spaces, or the
    // stored one with them.
    QTEST(slip.EditTililta->text(), "tililta");
    QCOMPARE(m_viestit.viestit, QStringList());
}

// The tax administration's accounts are not in the shipped base data: the
// account typed on the slip is checked, printed with its bank's BIC and kept
// in the company's data for the next slip.
void TstKausiverolomakkeet::verohallinnonTiliKirjoitetaan()
{
    // The receiving accounts are removed from the base data, so the list is empty and the account
    // must be typed.
    kantalauseet::sql(m_yritys->perusHakemisto(), QStringLiteral("DELETE FROM PVeroTilinro"));
    m_ohjaus->SetKausiveroOmaveroviite(QStringLiteral("RF18 5390 0754 7034"));
    QVariantMap tietue;
    AsetaKausiveroTilisiirronTulostin([&](const QStringList &) {
        Dataset &t = *DModVN->RxMDKausiverotilisiirto;
        for (const char *k : {"IBAN", "BIC", "Pankki", "Viivakoodi"})
            tietue.insert(QString::fromLatin1(k), t.fieldByName(QString::fromLatin1(k)).value());
    });
    tilisiirrossa([](TfrmTilisiirtoYhteinen &slip) {
        QCOMPARE(slip.cbIBAN->count(), 0);
        QCOMPARE(slip.cbIBAN->currentText(), QString());
        slip.cbIBAN->setFocus();
        // Typed in lower case with spaces; the print record gets it in capitals with the BIC found
        // for it, while the control data keeps it as typed.
        QTest::keyClicks(slip.cbIBAN, QStringLiteral("fi21 1234 5600 0007 85"));
        QTest::keyClick(slip.cbIBAN, Qt::Key_Tab);
        QTest::mouseClick(slip.btnTulosta, Qt::LeftButton);
    });
    QCOMPARE(m_viestit.viestit, QStringList());
    QCOMPARE(tietue.value("IBAN").toString(), QStringLiteral("FI21 1234 5600 0007 85"));
    QCOMPARE(tietue.value("BIC").toString(), QStringLiteral("NDEAFIHH"));
    // Same layout as in tilisiirronTulostus, with this account's digits and 425,04 as 00042504.
    QCOMPARE(tietue.value("Viivakoodi").toString(),
             QStringLiteral("5") + "2112345600000785" + "00042504" + "18" + "000000000" + "539007547034" + "170712");
    // Kept after the slip is closed and shown again, in the company's data.
    QCOMPARE(m_ohjaus->GetKausiveroSaajanIBAN(), QStringLiteral("fi21 1234 5600 0007 85"));
    // A second control data object read from the company folder shows the account was saved, not
    // only held in m_ohjaus.
    TVXOhjaustiedot uudelleen(YritysHakemisto, TDModVN::Ilmoita);
    QCOMPARE(uudelleen.GetKausiveroSaajanIBAN(), QStringLiteral("fi21 1234 5600 0007 85"));
    // A new slip shows the kept account in the box, and SaajanIBAN and SaajanBIC give it
    // normalised.
    tilisiirrossa([](TfrmTilisiirtoYhteinen &slip) {
        QCOMPARE(slip.cbIBAN->currentText(), QStringLiteral("fi21 1234 5600 0007 85"));
        QCOMPARE(slip.SaajanIBAN(), QStringLiteral("FI21 1234 5600 0007 85"));
        QCOMPARE(slip.SaajanBIC(), QStringLiteral("NDEAFIHH"));
    });
}

void TstKausiverolomakkeet::verohallinnonTiliPuuttuuTaiVirheellinen_data()
{
    QTest::addColumn<QString>("tili");
    QTest::addColumn<QString>("viesti");
    const QString puuttuu = QStringLiteral(
        "Verohallinnon tilinumero puuttuu. Kirjoita tilinumero (IBAN) tämän ikkunan kohtaan \"VEROHALLINNON "
        "tilinumero\": se näkyy OmaVerossa veron maksutiedoissa. Tilinumero tallentuu yrityksen tietoihin "
        "seuraavia tilisiirtoja varten.\rTilisiirtoa ei tulostettu.");
    const auto vaara = [](const QString &tili) {
        return QStringLiteral("Verohallinnon tilinumero %1 ei ole oikea suomalainen IBAN-tilinumero: sen tarkiste "
                              "tai pituus ei täsmää. Tarkista tilinumero OmaVerosta ja korjaa se kohtaan "
                              "\"VEROHALLINNON tilinumero\".\rTilisiirtoa ei tulostettu.")
            .arg(tili);
    };
    // Empty and blank-only texts both count as missing and get the message that says where to type
    // the account.
    QTest::newRow("tyhjä") << QString() << puuttuu;
    QTest::newRow("välilyöntejä") << QStringLiteral("   ") << puuttuu;
    QTest::newRow("tarkiste") << QStringLiteral("FI21 1234 5600 0007 86") << vaara(QStringLiteral("FI21 1234 5600 0007 86"));
    QTest::newRow("liian lyhyt") << QStringLiteral("FI21 1234 5600 0007 8") << vaara(QStringLiteral("FI21 1234 5600 0007 8"));
    // A Swedish IBAN gets the same refusal as a wrong check, a short length or a domestic account
    // number.
    QTest::newRow("ulkomainen") << QStringLiteral("SE45 5000 0000 0583 9825 7466")
                                << vaara(QStringLiteral("SE45 5000 0000 0583 9825 7466"));
    QTest::newRow("kotimainen tilinumero") << QStringLiteral("123456-785") << vaara(QStringLiteral("123456-785"));
}

// Without a valid receiving account nothing is printed, and the person is
// told where the account is typed; the typed text stays for correction.
void TstKausiverolomakkeet::verohallinnonTiliPuuttuuTaiVirheellinen()
{
    QFETCH(QString, tili);
    QFETCH(QString, viesti);
    kantalauseet::sql(m_yritys->perusHakemisto(), QStringLiteral("DELETE FROM PVeroTilinro"));
    m_ohjaus->SetKausiveroOmaveroviite(QStringLiteral("RF18 5390 0754 7034"));
    bool tulostettu = false;
    AsetaKausiveroTilisiirronTulostin([&](const QStringList &) { tulostettu = true; });
    QString jaanyt;
    tilisiirrossa([&](TfrmTilisiirtoYhteinen &slip) {
        slip.cbIBAN->setFocus();
        QTest::keyClicks(slip.cbIBAN, tili);
        QTest::keyClick(slip.cbIBAN, Qt::Key_Tab);
        QTest::mouseClick(slip.btnTulosta, Qt::LeftButton);
        // Read inside the lambda, while the slip is still open.
        jaanyt = slip.cbIBAN->currentText();
    });
    QVERIFY(!tulostettu);
    QCOMPARE(m_viestit.viestit, QStringList{viesti});
    // The typed text stays in the box unchanged, blanks included.
    QCOMPARE(jaanyt, tili);
}

// A company of 2026 pays December's payments with the slip: the window
// proposes the month, the e-file is refused, and the slip has the typed
// account, the due date 12.1.2027 and a barcode.
void TstKausiverolomakkeet::kuluvanKuukaudenTilisiirto()
{
    QStringList koodit;
    joulukuunTilisiirto(koodit);
    // The clock is fixed after joulukuunTilisiirto and before the window, which then proposes
    // December 2026.
    Clock::FixedScope kello(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    TFormKausiveroilmoitus f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QCOMPARE(f.dtp052->date(), QDate(2026, 12, 1));
    QCOMPARE(f.l602->text(), QStringLiteral("400,00"));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    QCOMPARE(m_viestit.viestit.size(), 1);
    // The refusal for a period after 2018, here 12/2026, with the incomes register note.
    QVERIFY(m_viestit.viestit.first().startsWith(
        QStringLiteral("Työnantajasuoritusten veroilmoitusta ei anneta Verohallinnolle kaudelta 12/2026")));
    QVERIFY(m_viestit.viestit.first().contains(QStringLiteral("eikä tämä ohjelma tee tulorekisterin ilmoituksia")));
    QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList());
    QStringList naytetyt;
    // Handles the slip that btnTilisiirto opens: reads its boxes, prints once and rejects it.
    kunAuki<TfrmTilisiirtoYhteinen>([&](TfrmTilisiirtoYhteinen &slip) {
        naytetyt = {slip.edKohdekausi->text(), slip.edVuosi->text(), slip._604->text(), slip._610->text(),
                    slip.dtErapaiva->date().toString(Qt::ISODate)};
        QTest::mouseClick(slip.btnTulosta, Qt::LeftButton);
        slip.reject();
    });
    QTest::mouseClick(f.btnTilisiirto, Qt::LeftButton);
    // Period 12/2026, 400,00 withheld, 37,60 Sotu, due 12.1.2027.
    QCOMPARE(naytetyt, (QStringList{"12", "2026", "400,00", "37,60", "2027-01-12"}));
    // Printing a valid slip adds no message; only the filing refusal remains.
    QCOMPARE(m_viestit.viestit.size(), 1);
    // 00043760 is 400,00 + 37,60 = 437,60, and 270112 is 12.1.2027.
    QCOMPARE(koodit, QStringList{QStringLiteral("5") + "4950009420028730" + "00043760" + "18" + "000000000"
                                 + "539007547034" + "270112"});
}

// The month is typed whole wherever the box was clicked, the year part
// too, in any of the ways a month is written, and the e-file is of the
// month typed. A text that is no month stays in the box, marked and named,
// and the e-file is not made until it is mended.
void TstKausiverolomakkeet::kuukausiKirjoitetaanKokonaan_data()
{
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<QDate>("kuukausi");
    QTest::addColumn<QString>("hylkays");
    // Appended to each refusal; for a blank box the message is only the caption and this text,
    // trimmed.
    const QString muoto = QStringLiteral(" Anna kuukausi muodossa kk/vvvv, esimerkiksi 01/2027.");
    QTest::newRow("kk/vvvv") << "05/2017" << QDate(2017, 5, 1) << "";
    QTest::newRow("seuraava vuosi") << "01/2018" << QDate(2018, 1, 1) << "";
    QTest::newRow("yksi numero") << "5/2017" << QDate(2017, 5, 1) << "";
    QTest::newRow("piste") << "5.2017" << QDate(2017, 5, 1) << "";
    // Six digits together are read as mmyyyy.
    QTest::newRow("yhteen") << "052017" << QDate(2017, 5, 1) << "";
    QTest::newRow("edellinen vuosi") << "12/2016" << QDate(2016, 12, 1) << "";
    // Refused, named by the box's caption.
    const QString nimi = QStringLiteral("Palkanmaksukuukausi: ");
    QTest::newRow("kuukausi 13") << "13/2017" << QDate() << (nimi + "\"13/2017\" ei ole kuukausi." + muoto);
    QTest::newRow("kuukausi 0") << "00/2017" << QDate() << (nimi + "\"00/2017\" ei ole kuukausi." + muoto);
    // A two-digit year is refused rather than expanded.
    QTest::newRow("lyhyt vuosi") << "5/17" << QDate() << (nimi + "\"5/17\" ei ole kuukausi." + muoto);
    QTest::newRow("tyhjä") << "" << QDate() << nimi + muoto.trimmed();
}

void TstKausiverolomakkeet::kuukausiKirjoitetaanKokonaan()
{
    QFETCH(QString, kirjoitettu);
    QFETCH(QDate, kuukausi);
    QFETCH(QString, hylkays);
    TFormKausiveroilmoitus f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // The box shows the month as MM/yyyy, 06/2017 from the fixture's clock.
    QCOMPARE(f.dtp052->text(), QStringLiteral("06/2017"));
    Viestivahti vahti;
    // From another control, a click on the year, as a person clicks the box.
    f.btnAineisto->setFocus();
    QVERIFY(!f.dtp052->hasFocus());
    // The click lands 8 pixels from the right edge, on the year part, so the case shows that
    // typing replaces the whole text wherever the cursor is.
    QTest::mouseClick(f.dtp052, Qt::LeftButton, {}, QPoint(f.dtp052->width() - 8, f.dtp052->height() / 2));
    // The empty row clears the box with Delete, as typing an empty string types nothing.
    if (kirjoitettu.isEmpty())
        QTest::keyClick(f.dtp052, Qt::Key_Delete);
    QTest::keyClicks(f.dtp052, kirjoitettu);
    QTest::keyClick(f.dtp052, Qt::Key_Tab);
    if (kuukausi.isValid()) {
        QCOMPARE(vahti.nahdyt, QStringList());
        QCOMPARE(f.dtp052->date(), kuukausi);
        // A taken month is shown back as MM/yyyy whatever form was typed: 5.2017 reads 05/2017.
        QCOMPARE(f.dtp052->text(), kuukausi.toString(QStringLiteral("MM/yyyy")));
        QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
        // The e-file is for the typed month, not June.
        QVERIFY(QFile::exists(sahkoinenKansio()
                              + QStringLiteral("VEROOAVV_1234567-1_TAS_%1_%2.txt").arg(kuukausi.month()).arg(kuukausi.year())));
        QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT tyyppi || '/' || vuosi || '/' || kk FROM VN_Aineisto")).toString(),
                 QStringLiteral("1/%1/%2").arg(kuukausi.year()).arg(kuukausi.month()));
        return;
    }
    QTRY_COMPARE(vahti.nahdyt, QStringList{hylkays});
    // Focus returns to the refused box; QTRY waits, as it may arrive through the event loop.
    QTRY_VERIFY(f.dtp052->hasFocus());
    QCOMPARE(f.dtp052->text(), kirjoitettu);
    QVERIFY(OnHylatty(f.dtp052));
    // The date keeps June 2017 while the refused text shows.
    QCOMPARE(f.dtp052->date(), QDate(2017, 6, 1));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    // The file button repeats the refusal instead of filing.
    QTRY_COMPARE(vahti.nahdyt.size(), 2);
    QCOMPARE(vahti.nahdyt.last(), hylkays);
    QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(arkistorivit(), 0);
    QCOMPARE(f.dtp052->text(), kirjoitettu);
    // Mended, the month is taken.
    QTest::keyClick(f.dtp052, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(f.dtp052, QStringLiteral("07/2017"));
    QTest::keyClick(f.dtp052, Qt::Key_Tab);
    QCOMPARE(f.dtp052->date(), QDate(2017, 7, 1));
    QVERIFY(!OnHylatty(f.dtp052));
}

// The slip's due date emptied or refused, then the slip closed by "Sulje",
// Esc or its X: the typed text is given up, nothing is printed, the slip
// closes without a word, and the box shows the proposed date again.
void TstKausiverolomakkeet::erapaivastaLuovutaan_data()
{
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<QString>("tapa");
    // addRow formats the tag, giving six rows: empty and 31.2.2027 for each way of closing.
    for (const char *tapa : {"Sulje", "Esc", "X"}) {
        QTest::addRow("tyhjä, %s", tapa) << "" << tapa;
        QTest::addRow("31.2., %s", tapa) << "31.2.2027" << tapa;
    }
}

void TstKausiverolomakkeet::erapaivastaLuovutaan()
{
    QFETCH(QString, kirjoitettu);
    QFETCH(QString, tapa);
    QStringList koodit;
    joulukuunTilisiirto(koodit);
    Clock::FixedScope kello(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    QStringList nahdyt;
    QString ehdotettu;
    QString jaanyt;
    bool suljettu = false;
    // Starts true, so the final check fails if the lambda never reaches its reading.
    bool merkitty = true;
    tilisiirrossa([&](TfrmTilisiirtoYhteinen &slip) {
        Viestivahti vahti;
        slip.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&slip));
        ehdotettu = slip.dtErapaiva->text();
        kirjoitaErapaiva(slip, kirjoitettu);
        // Sulje is btnPeruuta, Esc goes to the date box, and X is close() on the slip.
        if (tapa == QLatin1String("Sulje"))
            QTest::mouseClick(slip.btnPeruuta, Qt::LeftButton);
        else if (tapa == QLatin1String("Esc"))
            QTest::keyClick(slip.dtErapaiva, Qt::Key_Escape);
        else
            slip.close();
        QTRY_VERIFY(!slip.isVisible());
        // Lets the events queued by closing run before the box is read.
        QCoreApplication::processEvents();
        suljettu = true;
        nahdyt = vahti.nahdyt;
        jaanyt = slip.dtErapaiva->text();
        merkitty = OnHylatty(slip.dtErapaiva);
    });
    QVERIFY(suljettu);
    QCOMPARE(nahdyt, QStringList());
    QCOMPARE(koodit, QStringList());
    QVERIFY(!ehdotettu.isEmpty());
    // After closing, the box shows the proposed date again and is not marked refused.
    QCOMPARE(jaanyt, ehdotettu);
    QVERIFY(!merkitty);
}

// The slip's due date is typed whole, as a person types it, and goes into
// the bar code. A text that is no date, or none at all, stays in the box,
// marked and named, and nothing is printed until it is mended.
void TstKausiverolomakkeet::erapaivaKirjoitetaan_data()
{
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<QString>("koodinPaiva");
    QTest::addColumn<QString>("hylkays");
    // A date typed without leading zeros gives 270115 in the bar code.
    QTest::newRow("p.k.vvvv") << "15.1.2027" << "270115" << "";
    QTest::newRow("nollin") << "05.02.2027" << "270205" << "";
    // 31.2. is no date; the refusal quotes it in single quotes.
    QTest::newRow("31.2.") << "31.2.2027" << "" << "Eräpäivä: '31.2.2027' ei ole kelvollinen päivämäärä";
    QTest::newRow("tyhjä") << "" << "" << "Eräpäivä: Anna päivämäärä, esimerkiksi 15.1.2027.";
}

void TstKausiverolomakkeet::erapaivaKirjoitetaan()
{
    QFETCH(QString, kirjoitettu);
    QFETCH(QString, koodinPaiva);
    QFETCH(QString, hylkays);
    QStringList koodit;
    joulukuunTilisiirto(koodit);
    Clock::FixedScope kello(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    QStringList nahdyt;
    QString jaanyt;
    bool merkitty = false;
    tilisiirrossa([&](TfrmTilisiirtoYhteinen &slip) {
        Viestivahti vahti;
        slip.activateWindow();
        kirjoitaErapaiva(slip, kirjoitettu);
        QTest::mouseClick(slip.btnTulosta, Qt::LeftButton);
        // Only a refusal is waited for; a valid date prints within the click.
        if (!hylkays.isEmpty())
            QTRY_COMPARE(vahti.nahdyt.size(), 1);
        nahdyt = vahti.nahdyt;
        jaanyt = slip.dtErapaiva->text();
        merkitty = OnHylatty(slip.dtErapaiva);
        // A refused date stops closing too: mended, the slip closes.
        if (merkitty) {
            slip.dtErapaiva->selectAll();
            QTest::keyClicks(slip.dtErapaiva, QStringLiteral("15.1.2027"));
            QTest::keyClick(slip.dtErapaiva, Qt::Key_Tab);
        }
    });
    if (hylkays.isEmpty()) {
        QCOMPARE(nahdyt, QStringList());
        // One print, with the amount 437,60 as in kuluvanKuukaudenTilisiirto and the typed date.
        QCOMPARE(koodit.size(), 1);
        QCOMPARE(koodit.first(), QStringLiteral("5") + "4950009420028730" + "00043760" + "18" + "000000000"
                                     + "539007547034" + koodinPaiva);
        return;
    }
    QCOMPARE(nahdyt, QStringList{hylkays});
    QCOMPARE(koodit, QStringList());
    QCOMPARE(jaanyt, kirjoitettu);
    QVERIFY(merkitty);
}

namespace {

// Gives the window's command `tapa` while the focus stays in `laatikko`:
// a click on `nappi`, its accelerator, Enter, Esc or the window's X.
void annaKomento(QWidget *laatikko, QPushButton *nappi, const QString &tapa)
{
    // napsautus is a click on nappi, and an Alt+ way sends its last character as the accelerator,
    // S for Alt+S; any way not listed, such as X, closes the box's window.
    if (tapa == QLatin1String("napsautus"))
        QTest::mouseClick(nappi, Qt::LeftButton);
    else if (tapa.startsWith(QLatin1String("Alt+")))
        PainaKiihdytinta(laatikko, tapa.back());
    else if (tapa == QLatin1String("Enter"))
        QTest::keyClick(laatikko, Qt::Key_Return);
    else if (tapa == QLatin1String("Esc"))
        QTest::keyClick(laatikko, Qt::Key_Escape);
    else
        laatikko->window()->close();
}

} // namespace

// A deduction or the month typed and a command given at once, without Tab:
// the electronic filing by its button or its accelerator, or closing by Esc,
// "Poistu" or the window's X. The filing takes the deduction as typed; a month typed
// shows that month's sums and stops the command, which given again files
// the typed month. A refused text stops the filing, nothing is written, and
// the text stays in its box, marked, with the refusal named by the box.
// Esc, "Poistu" and X close the window whatever was typed: a refused text
// is given up, and a month taken does not stop them.
void TstKausiverolomakkeet::kirjoitettuKomennolla_data()
{
    QTest::addColumn<QString>("laatikko");
    QTest::addColumn<QString>("tapa");
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<QString>("hylkays"); // empty: taken
    // 25,00 exceeds June's 19,66 Sotu, so the deduction is refused with both amounts named.
    const QString suurempi = QStringLiteral("Sairausvakuutusmaksusta vähennettävät erät (25,00) on suurempi kuin "
                                            "Palkoista laskettu sairausvakuutusmaksu (19,66). Vähennys voi olla "
                                            "enintään sen maksun suuruinen, josta se vähennetään: korjaa vähennys.");
    // Each way is tried with an accepted deduction, one too large and a month that does not exist.
    for (const char *tapa : {"napsautus", "Alt+S", "Esc", "Poistu", "X"}) {
        QTest::addRow("%s, vähennys", tapa) << "610_2" << tapa << "5" << "";
        QTest::addRow("%s, vähennys suurempi kuin maksu", tapa) << "610_2" << tapa << "25" << suurempi;
        QTest::addRow("%s, kuukausi 13", tapa) << "052" << tapa << "13/2017"
                                               << "Palkanmaksukuukausi: \"13/2017\" ei ole kuukausi. Anna kuukausi "
                                                  "muodossa kk/vvvv, esimerkiksi 01/2027.";
    }
    // A valid month per way, kept apart because the first command only shows that month's sums.
    for (const char *tapa : {"napsautus", "Alt+S", "Esc", "Poistu", "X"})
        QTest::addRow("%s, kuukausi", tapa) << "052" << tapa << "05/2017" << "";
}

void TstKausiverolomakkeet::kirjoitettuKomennolla()
{
    QFETCH(QString, laatikko);
    QFETCH(QString, tapa);
    QFETCH(QString, kirjoitettu);
    QFETCH(QString, hylkays);
    TFormKausiveroilmoitus f;
    f.show();
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    // The guard closes the window however the case ends, including an early return from a failed
    // check.
    const auto sulje = qScopeGuard([&f] { suljeKesken(&f); });
    // kentta is the box typed in: dtp052 for 052, otherwise _610_2.
    QWidget *kentta = laatikko == QLatin1String("052") ? static_cast<QWidget *>(f.dtp052) : f._610_2;
    const auto teksti = [&] { return laatikko == QLatin1String("052") ? f.dtp052->text() : f._610_2->text(); };
    Viestivahti vahti;
    // Clicked 8 pixels in from the left, then its text selected, with Ctrl+A for the month box and
    // selectAll for the deduction box.
    QTest::mouseClick(kentta, Qt::LeftButton, {}, QPoint(8, kentta->height() / 2));
    if (laatikko == QLatin1String("052"))
        QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
    else
        f._610_2->selectAll();
    QTest::keyClicks(kentta, kirjoitettu);
    // No Tab: the focus is still in the box when the command is given.
    QVERIFY(kentta->hasFocus());
    // Poistu is a click on btnPoistu; every other way targets btnAineisto.
    if (tapa == QLatin1String("Poistu"))
        annaKomento(kentta, f.btnPoistu, QStringLiteral("napsautus"));
    else
        annaKomento(kentta, f.btnAineisto, tapa);
    // Esc, Poistu and X close the window whatever was typed, refusals included.
    const bool sulkee = tapa == QLatin1String("Esc") || tapa == QLatin1String("Poistu") || tapa == QLatin1String("X");
    if (sulkee) {
        QTRY_VERIFY(!f.isVisible());
        QCoreApplication::processEvents();
        // Closing shows no refusal, leaves no box marked and files nothing.
        QCOMPARE(vahti.nahdyt, QStringList());
        QVERIFY(!OnHylatty(kentta));
        QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList());
        QCOMPARE(arkistorivit(), 0);
        QCOMPARE(m_viestit.viestit, QStringList());
        return;
    }
    if (!hylkays.isEmpty()) {
        QTRY_COMPARE(vahti.nahdyt, QStringList{hylkays});
        QVERIFY(f.isVisible());
        QCOMPARE(teksti(), kirjoitettu);
        QVERIFY(OnHylatty(kentta));
        QTRY_VERIFY(kentta->hasFocus());
        // A refused month leaves the date at June 2017.
        QCOMPARE(f.dtp052->date(), QDate(2017, 6, 1));
        QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList());
        QCOMPARE(arkistorivit(), 0);
        QCOMPARE(m_viestit.viestit, QStringList());
        return;
    }
    if (laatikko == QLatin1String("052")) {
        // May's sums shown, nothing filed yet; the command given again files May.
        QTRY_COMPARE(f.l601->text(), QStringLiteral("555,00"));
        QCOMPARE(f.dtp052->date(), QDate(2017, 5, 1));
        // qWait(0) runs pending events, so a file written late by the first command would show up
        // here.
        QTest::qWait(0);
        QCOMPARE(QDir(sahkoinenKansio()).entryList(QDir::Files), QStringList());
        QVERIFY(f.dtp052->hasFocus());
        annaKomento(f.dtp052, f.btnAineisto, tapa);
    }
    // May was filed when the month was typed, June when the deduction was.
    const QString kk = laatikko == QLatin1String("052") ? QStringLiteral("5") : QStringLiteral("6");
    const QString tiedosto = sahkoinenKansio() + QStringLiteral("VEROOAVV_1234567-1_TAS_%1_2017.txt").arg(kk);
    QTRY_VERIFY(QFile::exists(tiedosto));
    QCOMPARE(vahti.nahdyt, QStringList());
    QFile luettu(tiedosto);
    QVERIFY(luettu.open(QIODevice::ReadOnly));
    const QString sisalto = QString::fromLatin1(luettu.readAll());
    if (laatikko == QLatin1String("052")) {
        // May: 555,00 paid, 55,00 withheld, no deduction.
        QVERIFY2(sisalto.contains(QStringLiteral("\r\n052:5\r\n053:2017\r\n")), qPrintable(sisalto));
        QVERIFY2(sisalto.contains(QStringLiteral("\r\n601:555,00\r\n602:55,00\r\n")), qPrintable(sisalto));
        // The typed deduction belongs to June; May's file has no 610_2 line.
        QVERIFY2(!sisalto.contains(QStringLiteral("610_2:")), qPrintable(sisalto));
    } else {
        // June's 19,66 less the 5,00 typed; the archived return keeps the deduction.
        QVERIFY2(sisalto.contains(QStringLiteral("\r\n052:6\r\n053:2017\r\n")), qPrintable(sisalto));
        QVERIFY2(sisalto.contains(QStringLiteral("\r\n610:14,66\r\n")), qPrintable(sisalto));
        const QString arkisto =
            QString::fromUtf8(m_yritys->arvo(QStringLiteral("SELECT aineisto FROM VN_Aineisto")).toByteArray());
        QVERIFY2(arkisto.contains(QStringLiteral("\r\n610_2:5,00\r\n")), qPrintable(arkisto));
    }
    // One archived version either way.
    QCOMPARE(arkistorivit(), 1);
}

// The slip's due date typed and the slip closed by Esc or its X, without
// Tab: a date closes it unprinted. A text that is no date stops Enter
// (which would click the slip's first button, "..."): nothing is printed or
// opened and the text stays, marked, named by its caption. Esc and X give
// such a text up (erapaivastaLuovutaan).
void TstKausiverolomakkeet::erapaivaKomennolla_data()
{
    QTest::addColumn<QString>("tapa");
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<QString>("hylkays");
    // A click on "Tulosta tilisiirto" is tried by erapaivaKirjoitetaan.
    for (const char *tapa : {"Esc", "X"})
        QTest::addRow("%s, päivä", tapa) << tapa << "15.1.2027" << "";
    // Enter with a refused text, the same texts erapaivaKirjoitetaan uses.
    QTest::addRow("Enter, 31.2.") << "Enter" << "31.2.2027" << "Eräpäivä: '31.2.2027' ei ole kelvollinen päivämäärä";
    QTest::addRow("Enter, tyhjä") << "Enter" << "" << "Eräpäivä: Anna päivämäärä, esimerkiksi 15.1.2027.";
}

void TstKausiverolomakkeet::erapaivaKomennolla()
{
    QFETCH(QString, tapa);
    QFETCH(QString, kirjoitettu);
    QFETCH(QString, hylkays);
    QStringList koodit;
    joulukuunTilisiirto(koodit);
    Clock::FixedScope kello(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    QStringList nahdyt;
    QString jaanyt;
    // kohdalla records that the focus came back to the box after a refusal, and auki whether the
    // slip was still open.
    bool merkitty = false, auki = false, kohdalla = false;
    tilisiirrossa([&](TfrmTilisiirtoYhteinen &slip) {
        Viestivahti vahti;
        slip.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&slip));
        kirjoitaErapaiva(slip, kirjoitettu);
        QVERIFY(slip.dtErapaiva->hasFocus());
        // Focus is still in the date box; btnTulosta matters only for a click or an accelerator.
        annaKomento(slip.dtErapaiva, slip.btnTulosta, tapa);
        if (!hylkays.isEmpty()) {
            QTRY_COMPARE(vahti.nahdyt.size(), 1);
            // After a refusal the focus must return to the date box.
            QTRY_VERIFY(slip.dtErapaiva->hasFocus());
            kohdalla = true;
        } else if (tapa == QLatin1String("Esc") || tapa == QLatin1String("X")) {
            QTRY_VERIFY(!slip.isVisible());
        } else {
            QTRY_COMPARE(koodit.size(), 1);
        }
        nahdyt = vahti.nahdyt;
        jaanyt = slip.dtErapaiva->text();
        merkitty = OnHylatty(slip.dtErapaiva);
        // Read before the mended date lets the slip close.
        auki = slip.isVisible();
        // A refused date stops closing too: mended, the slip closes.
        if (merkitty) {
            slip.dtErapaiva->selectAll();
            QTest::keyClicks(slip.dtErapaiva, QStringLiteral("15.1.2027"));
            QTest::keyClick(slip.dtErapaiva, Qt::Key_Tab);
        }
    });
    if (hylkays.isEmpty()) {
        QCOMPARE(nahdyt, QStringList());
        if (tapa == QLatin1String("Esc") || tapa == QLatin1String("X")) {
            // Esc and X with a valid date close the slip without printing.
            QVERIFY(!auki);
            QCOMPARE(koodit, QStringList());
            return;
        }
        // 2 000,00 withheld 400,00, social security 37,60: 437,60 due 15.1.2027.
        QCOMPARE(koodit, QStringList{QStringLiteral("5") + "4950009420028730" + "00043760" + "18" + "000000000"
                                     + "539007547034" + "270115"});
        return;
    }
    QCOMPARE(nahdyt, QStringList{hylkays});
    // A refused date keeps the slip open with nothing printed.
    QVERIFY(auki);
    QVERIFY(kohdalla);
    QCOMPARE(koodit, QStringList());
    QCOMPARE(jaanyt, kirjoitettu);
    QVERIFY(merkitty);
}

VX_TEST_MAIN(TstKausiverolomakkeet)
#include "tst_kausiverolomakkeet.moc"
