#include "data/ohjaustiedot.h"
#include "filings/payments/muistio.h"
#include "muistioviestit.h"
#include "printing/raporttiteksti.h"
#include "filings/tax/formvalvontailmoitus.h"
#include "filings/tax/frmtilisiirtoyhteinen.h"
#include "framework/controls/alignedit.h"
#include "framework/controls/hylkays.h"
#include "framework/dialogfixture.h"
#include "framework/print/kqsetupform.h"
#include "framework/controls/kuukausiedit.h"
#include "filings/payments/keskenerainenaineisto.h"
#include "filings/tax/formkuukaudenvalinta.h"
#include "filings/tax/kuukausiraportintulostus.h"
#include "payroll/paa/formpaa.h"
#include "platform/format/datetimeformat.h"
#include "platform/report/renderers.h"

#include "data/palkkayritys.h"
#include "kyselysuunnitelma.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QtTest>
#include "kirjoitanappaimin.h"
#include "testimain.h"
#include "aiemmattiedostot.h"
#include "oikeusrajoitus.h"

namespace {

// The field's window active again, as after a dialog it opened has closed.
void aktiivinen(QWidget *w)
{
    w->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w->window()));
}

// Types into a field as a user does: click, select all, type, Tab away.
void kirjoita(QLineEdit *edit, const QString &teksti)
{
    aktiivinen(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, teksti);
    QTest::keyClick(edit, Qt::Key_Tab);
}

// Types a month "MM/yyyy" into a month picker, entered by Tab as a user
// does: the month's digits, then the year's.
void valitseKuukausi(TKuukausiEdit *kuukausi, const QString &teksti)
{
    aktiivinen(kuukausi);
    kuukausi->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(kuukausi, teksti);
    QTest::keyClick(kuukausi, Qt::Key_Tab);
}

// Shows the window as the active one, as the main window opens it.
bool avaa(QWidget &w)
{
    w.show();
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

} // namespace

// The monthly report window driven offscreen: the month's sums, the
// deductions and their checks, the printout, the payment slip and the notice
// file.
class TstFormValvontailmoitus : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void kuukaudenSummat();
    void tulostusPdf();
    void toinenTulostusPaivittaaKuukauden();
    void vahennyksenTarkistus_data();
    void vahennyksenTarkistus();
    void tilisiirto();
    void konekielinenIlmoitusVuodesta_data();
    void konekielinenIlmoitusVuodesta();
    void konekielinenIlmoitus();
    void ilmoitusVainKuukausilta2009_data();
    void ilmoitusVainKuukausilta2009();
    void ehdottaaViimeistaIlmoituskuukautta_data();
    void ehdottaaViimeistaIlmoituskuukautta();
    void ilmanYtunnustaEiTiedostoa();
    void tunnusLuetaanKuinLaatikossa();
    void kirjoittamatonIlmoitusEiTallennaKuukautta();
    void hylattyAjoNimeaaAiemmanTiedoston_data();
    void hylattyAjoNimeaaAiemmanTiedoston();
    void kirjoitettuKuukausiKomennolla_data();
    void kirjoitettuKuukausiKomennolla();
    void kirjoitettuKuukausiSulkiessa_data();
    void kirjoitettuKuukausiSulkiessa();
    void kuukausiraporttiKuukaudelta();
    void lauseetLoytavatPalkatIndeksilla();

private:
    void lisaaPalkka(int nro, int laji, int vaihe, const QDate &pvm, const QMap<QString, double> &summat);
    QString kuukausiKansio() const { return YritysHakemisto + QStringLiteral("aineisto/"); }
    QVariant kuukaudenRivi(const QString &sarakkeet) const
    {
        return m_yritys->arvo(QStringLiteral("SELECT %1 FROM VN_KK_ilmoitus WHERE Vuosi = 2009 AND KK = 3").arg(sarakkeet));
    }
    // "Tulosta" of the window into a PDF file; gives the file.
    QString tulosta(TFormValvontailmoitus &f);

    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    std::unique_ptr<QTemporaryDir> m_kansio;
    Viestit m_viestit;
};

void TstFormValvontailmoitus::lisaaPalkka(int nro, int laji, int vaihe, const QDate &pvm,
                                          const QMap<QString, double> &summat)
{
    QString sarakkeet = QStringLiteral("PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, Pvaihe, KuittausPvm");
    QString paikat = QStringLiteral("?, ?, ?, ?, ?, ?");
    QVariantList arvot{nro, pvm.year(), nro % 2 ? 1 : 2, laji, vaihe, pvm};
    for (auto it = summat.cbegin(); it != summat.cend(); ++it) {
        sarakkeet += QStringLiteral(", ") + it.key();
        paikat += QStringLiteral(", ?");
        arvot << it.value();
    }
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PALKAT (%1) VALUES (%2)").arg(sarakkeet, paikat), arvot);
}

void TstFormValvontailmoitus::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    m_yritys->lisaaHenkilo(1, QStringLiteral("Virtanen"), QStringLiteral("Ville"));
    m_yritys->lisaaHenkilo(2, QStringLiteral("Äijälä"), QStringLiteral("Liisa"));
    m_yritys->sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus) VALUES (1, 'Maatila Oy', '1234567-1')"));
    // A payment kind of withholding whose pays are also reported taxed at source.
    kantalauseet::sql(m_yritys->perusHakemisto(),
                      QStringLiteral("INSERT INTO VN_Suorituslajit (Tunnus, SLTunnus, SLNimi, Lahdeverollinen, "
                                     "Sotumaksullinen) VALUES (1400, 'P', 'Palkka, kaksi', 2, 1)"));
    // March 2009: approved and paid pays of each payment kind, and pays the
    // month leaves out (in progress, April, February).
    lisaaPalkka(1, 1100, 1, QDate(2009, 3, 2),
                {{"EPA", 1050.10}, {"EPASotu", 1000.10}, {"EPASotuton", 50.00}, {"Vero", 200.05}, {"Sotu", 22.30}});
    lisaaPalkka(2, 1310, 2, QDate(2009, 3, 31),
                {{"EPA", 310.00}, {"EPASotu", 300.00}, {"EPASotuton", 10.00}, {"Vero", 100.00}, {"SvMaksu", 5.00},
                 {"Sotu", 6.69}});
    lisaaPalkka(3, 1400, 1, QDate(2009, 3, 15), {{"EPA", 200.00}, {"EPASotu", 200.00}, {"Vero", 40.00}, {"Sotu", 4.46}});
    lisaaPalkka(4, 1100, 0, QDate(2009, 3, 10), {{"EPA", 999.00}, {"EPASotu", 999.00}, {"Vero", 99.00}});
    lisaaPalkka(5, 1100, 1, QDate(2009, 4, 1), {{"EPA", 777.00}, {"EPASotu", 777.00}, {"Vero", 77.00}});
    lisaaPalkka(6, 1100, 1, QDate(2009, 2, 28), {{"EPA", 555.00}, {"EPASotu", 555.00}, {"Vero", 55.00}});
    m_yritys->avaa();
    Clock::setFixed(QDateTime(QDate(2009, 4, 20), QTime(14, 5, 9, 123)));
    NykyinenPalkkavuosi = 2009;
    Kuukausiraportti2007Kaytossa = true;

    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, TDModVN::Ilmoita);
    OhjaustiedotOlio = m_ohjaus.get();
    m_kansio = std::make_unique<QTemporaryDir>();
    m_viestit.viestit.clear();
    AsetaMuistioEsittaja(&m_viestit);
}

void TstFormValvontailmoitus::cleanup()
{
    AsetaMuistioEsittaja(nullptr);
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
    m_kansio.reset();
    Kuukausiraportti2007Kaytossa = false;
}

// The print's setup dialog, once it opens, sends the report into the PDF
// file `pdf`; `asetettu` tells that it did.
void tulostaPdfiin(const QString &pdf, bool &asetettu)
{
    kunAuki<TKQSetupForm>([pdf, &asetettu](TKQSetupForm &d) {
        asetettu = true;
        d.rbFile->setChecked(true);
        d.comboFormat->setCurrentIndex(d.comboFormat->findData(int(report::FileFormat::Pdf)));
        d.editFileName->setText(pdf);
        d.ActionOKExecute();
    });
}

QString TstFormValvontailmoitus::tulosta(TFormValvontailmoitus &f)
{
    const QString pdf = m_kansio->filePath(QStringLiteral("kuukausiraportti.pdf"));
    QFile::remove(pdf);
    bool asetettu = false;
    tulostaPdfiin(pdf, asetettu);
    QTest::mouseClick(f.btnTulosta, Qt::LeftButton);
    return asetettu ? pdf : QString();
}

void TstFormValvontailmoitus::kuukaudenSummat()
{
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    QCOMPARE(f.windowTitle(), QStringLiteral("Kuukausiraportti"));
    QCOMPARE(f.dtp052->date(), QDate(2009, 4, 1));
    QCOMPARE(f._501->text(), QStringLiteral("777,00"));

    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    QCOMPARE(f.dtp052->date(), QDate(2009, 3, 1));
    QCOMPARE(f._501->text(), QStringLiteral("1\u00A0200,10"));
    QCOMPARE(f._503->text(), QStringLiteral("50,00"));
    QCOMPARE(f._502->text(), QStringLiteral("300,00"));
    QCOMPARE(f._504->text(), QStringLiteral("10,00"));
    QCOMPARE(f._505->text(), QStringLiteral("240,05"));
    QCOMPARE(f._509->text(), QStringLiteral("105,00"));
    QCOMPARE(f._507->text(), QStringLiteral("33,45"));
    QCOMPARE(f._506->text(), QStringLiteral("0,00"));
    QVERIFY(f._501->isReadOnly());
    QVERIFY(!f._506->isReadOnly());

    // A month without pays shows zeros.
    valitseKuukausi(f.dtp052, QStringLiteral("08/2009"));
    for (TAlignEdit *e : {f._501, f._502, f._503, f._504, f._505, f._507, f._509})
        QCOMPARE(e->text(), QStringLiteral("0,00"));
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

void TstFormValvontailmoitus::tulostusPdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    kirjoita(f._506, QStringLiteral("12,34"));
    QTest::mouseClick(f.cbEiPalkanmaksua, Qt::LeftButton);
    valitseKuukausi(f.dtp056A, QStringLiteral("01/2009"));
    valitseKuukausi(f.dtp056B, QStringLiteral("02/2009"));
    const QString pdf = tulosta(f);
    QVERIFY(!pdf.isEmpty());
    const QString teksti = pdfTeksti(pdf);
    for (const QString &t : {QStringLiteral("Kuukausiraportti"), QStringLiteral("maaliskuu 2009"),
                             QStringLiteral("Maatila Oy"), QStringLiteral("1 200,10"), QStringLiteral("240,05"),
                             QStringLiteral("105,00"), QStringLiteral("33,45"), QStringLiteral("12,34"),
                             QStringLiteral("Virtanen Ville"), QStringLiteral("Äijälä Liisa"),
                             QStringLiteral("Ei palkanmaksua välillä ") + DateToStr(QDate(2009, 1, 1)) + QStringLiteral(" - ")
                                 + DateToStr(QDate(2009, 2, 1))})
        QVERIFY2(teksti.contains(t), qPrintable(t + QStringLiteral(" puuttuu:\n") + teksti));
    // The withholding per employee sums to the notice's 505, the tax at source to 509 less the contribution.
    QVERIFY2(teksti.contains(QRegularExpression(QStringLiteral("Ennakonpidätys yhteensä\\s+[0-9 ,]+\\s240,05"))),
             qPrintable(teksti));
    QVERIFY2(teksti.contains(QRegularExpression(QStringLiteral("Lähdevero yhteensä\\s+100,00\\s+5,00"))),
             qPrintable(teksti));
    // The pay in progress and the other months are left out.
    QVERIFY(!teksti.contains(QStringLiteral("999,00")));
    QVERIFY(!teksti.contains(QStringLiteral("777,00")));
    QCOMPARE(kuukaudenRivi(QStringLiteral("K506")).toDouble(), 12.34);
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

void TstFormValvontailmoitus::toinenTulostusPaivittaaKuukauden()
{
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    kirjoita(f._510, QStringLiteral("1"));
    QVERIFY(!tulosta(f).isEmpty());
    QCOMPARE(kuukaudenRivi(QStringLiteral("COUNT(*)")).toInt(), 1);
    QCOMPARE(kuukaudenRivi(QStringLiteral("K501 || '/' || K505 || '/' || K510")).toString(),
             QStringLiteral("1200.1/240.05/1.0"));
    kirjoita(f._510, QStringLiteral("2,5"));
    QVERIFY(!tulosta(f).isEmpty());
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_KK_ilmoitus")).toInt(), 1);
    QCOMPARE(kuukaudenRivi(QStringLiteral("K510")).toDouble(), 2.5);

    // The stored deduction comes back with its month.
    valitseKuukausi(f.dtp052, QStringLiteral("04/2009"));
    QCOMPARE(f._510->text(), QStringLiteral("0,00"));
    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    QCOMPARE(f._510->text(), QStringLiteral("2,50"));
}

void TstFormValvontailmoitus::vahennyksenTarkistus_data()
{
    QTest::addColumn<double>("vero");
    QTest::addColumn<QString>("vahennys");
    QTest::addColumn<QStringList>("viestit");
    const QString suurempi = QStringLiteral(
        "Ennakonpidätyksen liikaa suoritetun maksun vähennys (100,00) on suurempi kuin Ennakonpidätyksen maksu "
        "(99,99). Vähennys voi olla enintään sen maksun suuruinen, josta se vähennetään: korjaa vähennys.");
    const QString negatiivinen = QStringLiteral(
        "Ennakonpidätyksen liikaa suoritetun maksun vähennys: \"-1,00\" on negatiivinen. Verohallinnon lomakkeen "
        "kohtaan kirjoitetaan summa ilman miinusmerkkiä; jätä kohta nollaksi, jos siihen ei ole ilmoitettavaa.");
    QTest::newRow("100,00 maksusta 99,99") << 99.99 << QStringLiteral("100,00") << QStringList{suurempi};
    QTest::newRow("100,00 maksusta 99,9995") << 99.9995 << QStringLiteral("100,00") << QStringList();
    QTest::newRow("yhtä suuri") << 99.99 << QStringLiteral("99,99") << QStringList();
    QTest::newRow("negatiivinen") << 99.99 << QStringLiteral("-1") << QStringList{negatiivinen};
}

// A deduction is checked when its field is left: a refused one is marked,
// names both boxes in a warning, keeps the focus and the typed value.
void TstFormValvontailmoitus::vahennyksenTarkistus()
{
    QFETCH(double, vero);
    QFETCH(QString, vahennys);
    QFETCH(QStringList, viestit);
    lisaaPalkka(7, 1100, 1, QDate(2009, 5, 20), {{"EPA", 500.0}, {"EPASotu", 500.0}, {"Vero", vero}});
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, QStringLiteral("05/2009"));
    m_yritys->virheet.clear();
    Viestivahti vahti;
    kirjoita(f._506, vahennys);
    QTRY_COMPARE(vahti.nahdyt, viestit);
    QCOMPARE(m_yritys->virheet, QStringList());
    QCOMPARE(f._506->text(), vahennys);
    QCOMPARE(OnHylatty(f._506), !viestit.isEmpty());
    QTRY_COMPARE(f._506->hasFocus(), !viestit.isEmpty());
}

void TstFormValvontailmoitus::tilisiirto()
{
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    kirjoita(f._506, QStringLiteral("10"));
    QStringList naytetyt;
    kunAuki<TfrmTilisiirtoYhteinen>([&](TfrmTilisiirtoYhteinen &slip) {
        naytetyt = {slip._604->text(), slip._608->text(), slip._610->text(), slip.edKohdekausi->text(),
                    slip.edVuosi->text()};
        QTest::mouseClick(slip.btnPeruuta, Qt::LeftButton);
    });
    QTest::mouseClick(f.btnTilisiirto, Qt::LeftButton);
    // The payments before the deductions, the month and the year.
    QCOMPARE(naytetyt, (QStringList{"240,05", "105,00", "33,45", "3", "2009"}));
}

void TstFormValvontailmoitus::konekielinenIlmoitusVuodesta_data()
{
    QTest::addColumn<int>("palkkavuosi");
    QTest::addColumn<QString>("kuukausi");
    QTest::addColumn<bool>("naytetaan");
    // The chosen month decides, whatever the company's pay year: the notice
    // is offered for 1/2002-12/2009, the months on each side of each bound.
    for (int palkkavuosi : {2009, 2010, 2018}) {
        for (const auto &[kuukausi, naytetaan] : {std::pair{"12/2001", false}, std::pair{"01/2002", true},
                                                  std::pair{"12/2009", true}, std::pair{"01/2010", false}})
            QTest::addRow("palkkavuosi %d, %s", palkkavuosi, kuukausi) << palkkavuosi << QString::fromLatin1(kuukausi)
                                                                       << naytetaan;
    }
}

void TstFormValvontailmoitus::konekielinenIlmoitusVuodesta()
{
    QFETCH(int, palkkavuosi);
    QFETCH(QString, kuukausi);
    NykyinenPalkkavuosi = palkkavuosi;
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, kuukausi);
    QTEST(f.btnAineisto->isVisible(), "naytetaan");
    QVERIFY(f.btnTilisiirto->isVisible());
    if (!f.btnAineisto->isVisible())
        return;
    // Offered, the notice of the month is made, and no message leads
    // elsewhere.
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    const QDate kk = QDate::fromString(QStringLiteral("01/") + kuukausi, QStringLiteral("dd/MM/yyyy"));
    const QString tiedosto = QStringLiteral("tas-1234567-1-%1.txt").arg(kk.toString(QStringLiteral("yyyy-MM")));
    QCOMPARE(m_viestit.viestit, QStringList{QStringLiteral("Aineisto tallennettu tiedostoon ") + kuukausiKansio() + tiedosto + u'.'});
    QCOMPARE(QDir(kuukausiKansio()).entryList({QStringLiteral("tas-*")}, QDir::Files), QStringList{tiedosto});
    QCOMPARE(NykyinenPalkkavuosi, palkkavuosi);
}

void TstFormValvontailmoitus::konekielinenIlmoitus()
{
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    kirjoita(f._508, QStringLiteral("5"));
    QTest::mouseClick(f.cbEiPalkanmaksua, Qt::LeftButton);
    valitseKuukausi(f.dtp056A, QStringLiteral("01/2009"));
    valitseKuukausi(f.dtp056B, QStringLiteral("03/2009"));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    const QString tiedosto = kuukausiKansio() + QStringLiteral("tas-1234567-1-2009-03.txt");
    QCOMPARE(m_viestit.viestit, QStringList{QStringLiteral("Aineisto tallennettu tiedostoon ") + tiedosto + u'.'});
    QFile t(tiedosto);
    QVERIFY(t.open(QIODevice::ReadOnly));
    QCOMPARE(t.readAll(), QByteArray("000:VSRTASKK\r\n100:20042009\r\n051:14:05:09:12\r\n010:1234567-1\r\n540:5\r\n"
                                     "098:1\r\n052:032009\r\n501:120010\r\n502:30000\r\n503:5000\r\n504:1000\r\n"
                                     "505:24005\r\n507:3345\r\n508:500\r\n509:10500\r\n056:012009-032009\r\n"
                                     "999:1\r\n"));
    QCOMPARE(t.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QCOMPARE(kuukaudenRivi(QStringLiteral("K508")).toDouble(), 5.0);

    // A second notice of the month replaces the file.
    m_viestit.viestit.clear();
    kirjoita(f._508, QStringLiteral("0"));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    QCOMPARE(m_viestit.viestit.size(), 1);
    QCOMPARE(QDir(kuukausiKansio()).entryList({QStringLiteral("tas-*")}, QDir::Files),
             QStringList{QStringLiteral("tas-1234567-1-2009-03.txt")});
}

void TstFormValvontailmoitus::ilmoitusVainKuukausilta2009_data()
{
    QTest::addColumn<QString>("kuukausi");
    // Empty when the notice is written.
    QTest::addColumn<QString>("kausi");
    QTest::addColumn<bool>("tulorekisteri");
    QTest::newRow("12/2001") << "12/2001" << "12/2001" << false;
    QTest::newRow("01/2002") << "01/2002" << QString() << false;
    QTest::newRow("11/2009") << "11/2009" << QString() << false;
    QTest::newRow("12/2009") << "12/2009" << QString() << false;
    QTest::newRow("01/2010") << "01/2010" << "1/2010" << false;
    QTest::newRow("03/2016") << "03/2016" << "3/2016" << false;
    QTest::newRow("12/2018") << "12/2018" << "12/2018" << false;
    QTest::newRow("01/2019") << "01/2019" << "1/2019" << true;
    QTest::newRow("12/2026") << "12/2026" << "12/2026" << true;
}

// The notice is given for the months up to 12/2009 only, whichever month
// the picker holds; a later month is refused with what replaced it, and
// neither its file nor its month's row is stored.
void TstFormValvontailmoitus::ilmoitusVainKuukausilta2009()
{
    QFETCH(QString, kuukausi);
    QFETCH(QString, kausi);
    QFETCH(bool, tulorekisteri);
    const QDate kk = QDate::fromString(QStringLiteral("01/") + kuukausi, QStringLiteral("dd/MM/yyyy"));
    lisaaPalkka(7, 1100, 1, kk.addDays(9), {{"EPA", 500.0}, {"EPASotu", 500.0}, {"Vero", 100.0}, {"Sotu", 10.0}});
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, kuukausi);
    QCOMPARE(f.dtp052->date(), kk);
    QCOMPARE(f._505->text(), QStringLiteral("100,00"));
    // Offered only for the months it is given for; the command itself
    // refuses the others too.
    QCOMPARE(f.btnAineisto->isVisible(), kausi.isEmpty());
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    QCOMPARE(m_viestit.viestit.size(), 1);
    const QString viesti = m_viestit.viestit.first();
    const QString tiedosto = QStringLiteral("tas-1234567-1-%1.txt").arg(kk.toString(QStringLiteral("yyyy-MM")));
    const QStringList tiedostot = QDir(kuukausiKansio()).entryList({QStringLiteral("tas-*")}, QDir::Files);
    const QVariant rivi = m_yritys->arvo(QStringLiteral("SELECT K505 FROM VN_KK_ilmoitus WHERE Vuosi = ? AND KK = ?"),
                                         {kk.year(), kk.month()});
    if (kausi.isEmpty()) {
        QCOMPARE(viesti, QStringLiteral("Aineisto tallennettu tiedostoon ") + kuukausiKansio() + tiedosto + u'.');
        QCOMPARE(tiedostot, QStringList{tiedosto});
        QCOMPARE(rivi.toDouble(), 100.0);
        return;
    }
    const bool ennen = kk < QDate(2002, 1, 1);
    const QStringList osat =
        ennen ? QStringList{QStringLiteral("ensimmäinen annetaan kaudelta 1/2002"), QStringLiteral("markkoina")}
              : QStringList{QStringLiteral("viimeinen annetaan kaudelta 12/2009"),
                            QStringLiteral("kausiveroilmoituksella (Ilmoitukset > Työnantajasuoritukset)")};
    for (const QString &osa : QStringList{QStringLiteral("Valvontailmoitusta ei anneta Verohallinnolle kaudelta ") + kausi} + osat)
        QVERIFY2(viesti.contains(osa), qPrintable(osa + u'\n' + viesti));
    QCOMPARE(viesti.contains(QStringLiteral("tulorekisteri")), tulorekisteri);
    QCOMPARE(viesti.contains(QStringLiteral("eikä tämä ohjelma tee tulorekisterin ilmoituksia")), tulorekisteri);
    QCOMPARE(tiedostot, QStringList());
    QVERIFY(!rivi.isValid());
}

void TstFormValvontailmoitus::ehdottaaViimeistaIlmoituskuukautta_data()
{
    QTest::addColumn<int>("palkkavuosi");
    QTest::addColumn<QDate>("tanaan");
    QTest::addColumn<QDate>("kuukausi");
    QTest::addColumn<bool>("ilmoitus");
    // While the notice is offered, the month proposed is one it is given for.
    QTest::newRow("2009, huhtikuu 2009") << 2009 << QDate(2009, 4, 20) << QDate(2009, 4, 1) << true;
    QTest::newRow("2009, joulukuu 2009") << 2009 << QDate(2009, 12, 31) << QDate(2009, 12, 1) << true;
    QTest::newRow("2009, tammikuu 2010") << 2009 << QDate(2010, 1, 5) << QDate(2009, 12, 1) << true;
    QTest::newRow("2009, joulukuu 2026") << 2009 << QDate(2026, 12, 15) << QDate(2009, 12, 1) << true;
    // Without the notice the report is of the current month.
    QTest::newRow("2010, tammikuu 2010") << 2010 << QDate(2010, 1, 5) << QDate(2010, 1, 1) << false;
    QTest::newRow("2026, joulukuu 2026") << 2026 << QDate(2026, 12, 15) << QDate(2026, 12, 1) << false;
}

void TstFormValvontailmoitus::ehdottaaViimeistaIlmoituskuukautta()
{
    QFETCH(int, palkkavuosi);
    QFETCH(QDate, tanaan);
    NykyinenPalkkavuosi = palkkavuosi;
    Clock::setFixed(QDateTime(tanaan, QTime(10, 0)));
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    QTEST(f.dtp052->date(), "kuukausi");
    QTEST(f.btnAineisto->isVisible(), "ilmoitus");
}

void TstFormValvontailmoitus::ilmanYtunnustaEiTiedostoa()
{
    m_yritys->sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = NULL"));
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    QCOMPARE(m_viestit.viestit,
             QStringList{QStringLiteral("Aineiston tallentamista varten y-tunnuksen on oltava määritelty "
                                        "yritystietoihin. Tarkista Perustiedot > Yritystiedot.")});
    QCOMPARE(QDir(kuukausiKansio()).entryList({QStringLiteral("tas-*")}, QDir::Files), QStringList());

    // A code the company details' box would refuse is refused by name: a
    // wrong check digit, a personal identity code whose check character
    // fails, one that would lead the file elsewhere.
    for (const auto &[tunnus, syy] :
         {std::pair{QStringLiteral("1234567-2"), QStringLiteral("Y-tunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus.")},
          std::pair{QStringLiteral("131052-308U"),
                    QStringLiteral("Henkilötunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus.")},
          std::pair{QStringLiteral("../../x"),
                    QStringLiteral("Kentän tulee olla muotoa 01234567-8 (Y-tunnus) tai PPKKVV-NNNT (henkilötunnus)")}}) {
        m_viestit.viestit.clear();
        m_yritys->sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = ?"), {tunnus});
        QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
        QCOMPARE(m_viestit.viestit,
                 QStringList{QStringLiteral("Yritystietojen \"Y-tunnus / Hetu\" \"") + tunnus.toUpper()
                             + QStringLiteral("\" ei kelpaa: ") + syy
                             + QStringLiteral(" Korjaa tunnus kohdassa Perustiedot > Yritystiedot. Aineistoa ei muodostettu.")});
        QCOMPARE(QDir(kuukausiKansio()).entryList({QStringLiteral("tas-*")}, QDir::Files), QStringList());
    }
    QVERIFY(!QFile::exists(YritysHakemisto + QStringLiteral("x-2009-03.txt")));
    // Mended, the notice is written with it.
    m_viestit.viestit.clear();
    m_yritys->sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = '1234567-1'"));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    QCOMPARE(QDir(kuukausiKansio()).entryList({QStringLiteral("tas-*")}, QDir::Files),
             QStringList{QStringLiteral("tas-1234567-1-2009-03.txt")});
}

// A farmer's personal identity code stored in lower case with blanks (as an
// older database may hold it) is written as the company details' box reads
// it: the check character in upper case, in the record and in the file's name.
void TstFormValvontailmoitus::tunnusLuetaanKuinLaatikossa()
{
    m_yritys->sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = ' 131052-308t '"));
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    const QString tiedosto = kuukausiKansio() + QStringLiteral("tas-131052-308T-2009-03.txt");
    QCOMPARE(m_viestit.viestit, QStringList{QStringLiteral("Aineisto tallennettu tiedostoon ") + tiedosto + u'.'});
    QFile t(tiedosto);
    QVERIFY(t.open(QIODevice::ReadOnly));
    const QByteArray sisalto = t.readAll();
    QVERIFY2(sisalto.contains("\r\n010:131052-308T\r\n"), sisalto.constData());
}

// A notice file that cannot be written: the user is told, and neither the
// file nor the month's row is stored.
void TstFormValvontailmoitus::kirjoittamatonIlmoitusEiTallennaKuukautta()
{
    // A plain file where the notice folder should be.
    QDir(kuukausiKansio()).removeRecursively();
    QFile este(YritysHakemisto + QStringLiteral("aineisto"));
    QVERIFY(este.open(QIODevice::WriteOnly));
    este.close();
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    kirjoita(f._506, QStringLiteral("1"));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    QCOMPARE(m_viestit.viestit.size(), 1);
    QVERIFY2(m_viestit.viestit.first().endsWith(QStringLiteral(
                 "\rIlmoitusta ei tallennettu. Tarkista ohjaustiedoista kuukausi-ilmoituksen polku.")),
             qPrintable(m_viestit.viestit.first()));
    QVERIFY(!kuukaudenRivi(QStringLiteral("K501")).isValid());
    QCOMPARE(QDir(YritysHakemisto).entryList({QStringLiteral("*.kesken")}, QDir::Files), QStringList());
}

// A notice refused once its file's name is known leaves the month's file
// of an earlier run where it was, and the refusal names it as an earlier
// run's, not this run's.
void TstFormValvontailmoitus::hylattyAjoNimeaaAiemmanTiedoston_data()
{
    QTest::addColumn<bool>("oikaisu");   // a correcting pay takes the month's pays below zero
    QTest::addColumn<QString>("alku");   // the refusal's start
    // 1 000,10 + 200,00 - 5 000,00 of the month's wages subject to both.
    QTest::newRow("a correcting pay below zero")
        << true << QStringLiteral("Ennakonpidätyksen alaiset st-maksun alaiset palkat: \"-3\u00A0799,90\" on negatiivinen.");
    QTest::newRow("a read-only folder") << false << QStringLiteral("Tiedostoa ");
}

void TstFormValvontailmoitus::hylattyAjoNimeaaAiemmanTiedoston()
{
    QFETCH(bool, oikaisu);
    QFETCH(QString, alku);
    const QString tiedosto = kuukausiKansio() + QStringLiteral("tas-1234567-1-2009-03.txt");
    QVERIFY(aiempiTiedosto(tiedosto));
    if (oikaisu)
        lisaaPalkka(7, 1100, 1, QDate(2009, 3, 20), {{"EPA", -5000.00}, {"EPASotu", -5000.00}, {"Vero", -500.00}});
    OikeusRajoitus rajoitus;
    if (!oikaisu) {
        if (!rajoitus.voimassa())
            QSKIP("Tiedosto-oikeudet eivät rajoita tätä prosessia.");
        QVERIFY(QFile::setPermissions(kuukausiKansio(), QFile::ReadOwner | QFile::ExeOwner));
    }
    const auto palauta = qScopeGuard([this] {
        QFile::setPermissions(kuukausiKansio(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    QCOMPARE(m_viestit.viestit.size(), 1);
    const QString viesti = m_viestit.viestit.first();
    QVERIFY2(viesti.startsWith(alku), qPrintable(viesti));
    QVERIFY2(viesti.endsWith(aiemmatTiedostotKappale({tiedosto})), qPrintable(viesti));
    QCOMPARE(tiedostonTavut(tiedosto), QByteArray("aiempi\r\n"));
    QCOMPARE(QDir(kuukausiKansio()).entryList(QDir::Files | QDir::Hidden), QStringList {QFileInfo(tiedosto).fileName()});
    QVERIFY(!kuukaudenRivi(QStringLiteral("K501")).isValid());
}

void TstFormValvontailmoitus::kirjoitettuKuukausiSulkiessa_data()
{
    QTest::addColumn<QString>("tapa");
    QTest::addColumn<QString>("kuukausi");
    for (const char *tapa : {"Esc", "Poistu", "X"}) {
        QTest::addRow("%s, 02/2009", tapa) << QString::fromLatin1(tapa) << "02/2009";
        QTest::addRow("%s, 13/2009", tapa) << QString::fromLatin1(tapa) << "13/2009";
        QTest::addRow("%s, tyhjä", tapa) << QString::fromLatin1(tapa) << "";
    }
}

// A month typed without Tab, then the window closed at once by Esc,
// "Poistu" or its X: the first of them closes it, the month taken or, when
// refused or emptied, given up; nothing is said, filed or stored.
void TstFormValvontailmoitus::kirjoitettuKuukausiSulkiessa()
{
    QFETCH(QString, tapa);
    QFETCH(QString, kuukausi);
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    aktiivinen(f.dtp052);
    f.dtp052->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.dtp052, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.dtp052, Qt::Key_Delete);
    QTest::keyClicks(f.dtp052, kuukausi);
    QVERIFY(f.dtp052->hasFocus());
    Viestivahti vahti;
    if (tapa == QLatin1String("Esc"))
        QTest::keyClick(f.dtp052, Qt::Key_Escape);
    else if (tapa == QLatin1String("Poistu"))
        QTest::mouseClick(f.btnPoistu, Qt::LeftButton);
    else
        f.close();
    QVERIFY(!f.isVisible());
    QCoreApplication::processEvents();
    QCOMPARE(vahti.nahdyt, QStringList());
    QCOMPARE(m_viestit.viestit, QStringList());
    QVERIFY(!OnHylatty(f.dtp052));
    QCOMPARE(QDir(kuukausiKansio()).entryList({QStringLiteral("tas-*")}, QDir::Files), QStringList());
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_KK_ilmoitus")).toInt(), 0);
}

void TstFormValvontailmoitus::kirjoitettuKuukausiKomennolla_data()
{
    QTest::addColumn<QString>("tapa");
    QTest::addColumn<QString>("kuukausi");
    for (const char *tapa : {"Alt+K", "napsautus"}) {
        QTest::addRow("%s, 02/2009", tapa) << QString::fromLatin1(tapa) << "02/2009";
        QTest::addRow("%s, 01/2010", tapa) << QString::fromLatin1(tapa) << "01/2010";
        QTest::addRow("%s, 12/2001", tapa) << QString::fromLatin1(tapa) << "12/2001";
    }
}

// A month typed without Tab and the notice command given at once: the
// command takes the month, which shows that month's sums and stored
// deductions and stops there, so that nothing is filed or stored that the
// person has not seen. Given again, the command acts on the typed month:
// 02/2009 is filed, 01/2010 and 12/2001 are refused by their period.
void TstFormValvontailmoitus::kirjoitettuKuukausiKomennolla()
{
    QFETCH(QString, tapa);
    QFETCH(QString, kuukausi);
    const QDate kk = QDate::fromString(QStringLiteral("01/") + kuukausi, QStringLiteral("dd/MM/yyyy"));
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    kirjoita(f._508, QStringLiteral("5"));
    aktiivinen(f.dtp052);
    f.dtp052->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.dtp052, kuukausi);
    QVERIFY(f.dtp052->hasFocus());
    const auto anna = [&] {
        if (tapa == QLatin1String("Alt+K") && f.btnAineisto->isVisible())
            PainaKiihdytinta(f.dtp052, u'K');
        else
            QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    };
    anna();
    QCOMPARE(m_viestit.viestit, QStringList());
    QCOMPARE(f.dtp052->date(), kk);
    QCOMPARE(f._508->text(), QStringLiteral("0,00"));
    QCOMPARE(f._505->text(), kk == QDate(2009, 2, 1) ? QStringLiteral("55,00") : QStringLiteral("0,00"));
    QVERIFY(f.dtp052->hasFocus());
    QCOMPARE(QDir(kuukausiKansio()).entryList({QStringLiteral("tas-*")}, QDir::Files), QStringList());
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_KK_ilmoitus")).toInt(), 0);

    anna();
    QTRY_COMPARE(m_viestit.viestit.size(), 1);
    const QString tiedosto = QStringLiteral("tas-1234567-1-%1.txt").arg(kk.toString(QStringLiteral("yyyy-MM")));
    if (kk == QDate(2009, 2, 1)) {
        QCOMPARE(m_viestit.viestit.first(),
                 QStringLiteral("Aineisto tallennettu tiedostoon ") + kuukausiKansio() + tiedosto + u'.');
        QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT K508 FROM VN_KK_ilmoitus WHERE Vuosi = 2009 AND KK = 2")).toDouble(),
                 0.0);
        return;
    }
    const QString kausi = QStringLiteral("%1/%2").arg(kk.month()).arg(kk.year());
    QVERIFY2(m_viestit.viestit.first().contains(QStringLiteral("Valvontailmoitusta ei anneta Verohallinnolle kaudelta ")
                                                + kausi),
             qPrintable(m_viestit.viestit.first()));
    QCOMPARE(QDir(kuukausiKansio()).entryList({QStringLiteral("tas-*")}, QDir::Files), QStringList());
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_KK_ilmoitus")).toInt(), 0);
}

// The main window's print of the monthly report without its window: the
// month picker captioned "Kuukausiraportti", typed into, then the hub prints
// the chosen month in the earlier layout.
void TstFormValvontailmoitus::kuukausiraporttiKuukaudelta()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    m_yritys->sql(QStringLiteral("INSERT INTO VN_KK_ilmoitus (Vuosi, KK, K506) VALUES (2009, 3, 12.34)"));
    const QString pdf = m_kansio->filePath(QStringLiteral("kuukausiraportti.pdf"));
    QString otsikko;
    bool asetettu = false;
    kunAuki<TFormKuukaudenValinta>([&](TFormKuukaudenValinta &d) {
        otsikko = d.windowTitle();
        for (const auto &[kentta, arvo] : {std::pair{d.EditKuukausi, QStringLiteral("3")},
                                           std::pair{d.EditVuosi, QStringLiteral("2009")}}) {
            kentta->setFocus();
            QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(kentta, arvo);
        }
        tulostaPdfiin(pdf, asetettu);
        QTest::keyClick(d.EditVuosi, Qt::Key_Return);
    });
    TulostaKuukausiraporttiKuukaudelta(nullptr);
    QCOMPARE(otsikko, QStringLiteral("Kuukausiraportti"));
    QVERIFY(asetettu);
    QVERIFY(!Kuukausiraportti2007Kaytossa);
    const QString teksti = pdfTeksti(pdf);
    for (const QString &t : {QStringLiteral("Valvontailmoituksen kuukausiraportti"), QStringLiteral("maaliskuu 2009"), QStringLiteral("Maatila Oy"),
                             QStringLiteral("1 200,10"), QStringLiteral("12,34")})
        QVERIFY2(teksti.contains(t), qPrintable(t + QStringLiteral(" puuttuu:\n") + teksti));
}

// Every statement of the window and of its printout finds the month's pays
// by an index.
void TstFormValvontailmoitus::lauseetLoytavatPalkatIndeksilla()
{
    KyselyTallenne tallenne;
    TFormValvontailmoitus f;
    QVERIFY(avaa(f));
    valitseKuukausi(f.dtp052, QStringLiteral("03/2009"));
    kirjoita(f._506, QStringLiteral("1"));
    QVERIFY(!tulosta(f).isEmpty());
    QTest::mouseClick(f.btnAineisto, Qt::LeftButton);
    QVERIFY(tallenne.lauseet().size() > 3);
    QCOMPARE(tallenne.taydetLuvut(), QStringList());
}

VX_TEST_MAIN(TstFormValvontailmoitus)
#include "tst_formvalvontailmoitus.moc"
