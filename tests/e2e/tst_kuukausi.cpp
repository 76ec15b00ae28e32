// A farm's March 2026 from start to finish through the program's own windows:
// the company's details, two employees, their pays entered, calculated and
// approved, the slips printed, the payment file, the periodic return and the
// transfer to the bookkeeping. The windows are wired to the main window as
// the program wires them and driven offscreen as a user drives them.

#include "e2etuki.h"
#include "kuukausipalkka.h"
#include "tilakehys.h"
#include "kyselysuunnitelma.h"
#include "data/elakekyselyt.h"
#include "data/ohjaustiedot.h"
#include "filings/bookkeeping/formkpsiirto.h"
#include "filings/paymentforms/kenttaedit.h"
#include "filings/pension/formleltael.h"
#include "filings/pension/tyel.h"
#include "filings/tax/formvalvontailmoitus.h"
#include "framework/controls/alignedit.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/controls/pvmedit.h"
#include "payroll/paa/formpaa.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "payroll/palkka/palkkaruudukko.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/parse.h"
#include "printing/palkkalajienyhteenvedot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>
#include <QTabWidget>
#include <QtTest>
#include "testimain.h"

namespace {

// The March pays, as entered and as reckoned by hand with the rates of 2026
// in the base data (resources/perusdb/VN_LASKENTATIEDOT):
//   TyEL employee 7.30 % at every age, employer 17.10 %
//   unemployment insurance employee 0.89 %, employer 0.31 % (ages 18-64)
//   employer's health insurance contribution 1.91 % and the daily-allowance
//     contribution 0.88 %
// and the tax-free kilometre allowance of 2026 in VN_Vuosiarvot, 0.55 €/km.
// Each figure is rounded to the cent on its own.

// Kaarina Laine, born 10.5.1970: 55 on the pay day, employed since 2.2.2026.
// Her card's income limit 30 000.00 is crossed by this pay: 28 800.00 was
// earned before this employment.
//   hourly wage    160 h x 15.20             = 2 432.00
//   km allowance   120 km x 0.55              =    66.00
//   union fee                                  =   -35.00
//   withholding    (30 000 - 28 800) x 20.5 % =   246.00
//                  (2 432 - 1 200) x 38 %      =   468.16   together 714.16
//   TyEL           2 432.00 x 7.30 %  = 177.536  -> 177.54; employer x 17.10 % = 415.872 -> 415.87
//   unemployment   2 432.00 x 0.89 %  =  21.6448 ->  21.64; employer x 0.31 %  =   7.5392 ->  7.54
//   health ins.    2 432.00 x 1.91 %  =  46.4512 ->  46.45
//   daily allow.   2 432.00 x 0.88 %  =  21.4016 ->  21.40
//   net pay        2 432.00 + 66.00 - 35.00 - 714.16 - 177.54 - 21.64 = 1 549.66
const Palkka Laine{QStringLiteral("Laine"), QStringLiteral("Kaarina"), QStringLiteral("100570-123H"),
                   QStringLiteral("FI5350000120000010"), QDate(2026, 2, 2), 20.5, 38, 30000, 28800,
                   160, 15.20, 120, 35,
                   2432.00, 714.16, 177.54, 415.87, 21.64, 7.54, 46.45, 21.40, 66.00, 1549.66};

// Eetu Nurmi, born 12.5.2008: 17 on the pay day, a summer worker since
// 1.3.2026, below his card's income limit. TyEL is paid from the month after
// the 17th birthday, unemployment insurance only from 18 (since 1.8.2022):
// neither he nor his employer pays it.
//   hourly wage    80 h x 11.50  = 920.00
//   km allowance   40 km x 0.55  =  22.00
//   union fee                    = -10.00
//   withholding    920.00 x 8 %  =  73.60
//   TyEL           920.00 x 7.30 % =  67.16;   employer x 17.10 % = 157.32
//   health ins.    920.00 x 1.91 % =  17.572 -> 17.57
//   daily allow.   920.00 x 0.88 % =   8.096 ->  8.10
//   net pay        920.00 + 22.00 - 10.00 - 73.60 - 67.16 = 791.24
const Palkka Nurmi{QStringLiteral("Nurmi"), QStringLiteral("Eetu"), QStringLiteral("120508A123T"),
                   QStringLiteral("FI0380001700000012"), QDate(2026, 3, 1), 8, 25, 12000, 0,
                   80, 11.50, 40, 10,
                   920.00, 73.60, 67.16, 157.32, 0, 0, 17.57, 8.10, 22.00, 791.24};

const QList<const Palkka *> Palkat{&Laine, &Nurmi};

const QString YrityksenIBAN = QStringLiteral("FI2112345600000785");
const QDate Alku(2026, 3, 1), Loppu(2026, 3, 31), Maksupaiva(2026, 3, 31);   // the pay day a Tuesday

} // namespace

class TestKuukausi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void yrityksenTiedot();
    void tyontekijat();
    void palkat_data();
    void palkat();
    void palkkalaskelmat();
    void maksuaineisto();
    void palkatLoytyvatIndekseilla();
    void kausiveroilmoitus();
    void kuukausiraportti();
    void tyelIlmoitus();
    void kirjanpitosiirto();
    void palkkatulosteet_data();
    void palkkatulosteet();
    void palkkatodistus();
    void palkkalajienYhteenvedot_data();
    void palkkalajienYhteenvedot();
    void luontoisetuKirjanpitoon();
    void joulukuunToinenPalkka();

private:
    TFormPaa &paa() { return m_t->paa(); }
    QVariant arvo(const QString &lause, const QVariantList &arvot = {}) const { return m_t->arvo(lause, arvot); }
    // The sum of a pay-header field over both pays.
    static double summa(double Palkka::*luku) { return ::summa(Palkat, luku); }
    void eiViesteja() { m_t->eiViesteja(); }

    std::unique_ptr<TilaKehys> m_t;
    // The statements of the main window, the pay form, the slips and the payment file.
    std::unique_ptr<KyselyTallenne> m_kyselyt;
};

void TestKuukausi::initTestCase()
{
    // Today is Wednesday 25 March 2026.
    m_t = std::make_unique<TilaKehys>(2026, QDateTime(QDate(2026, 3, 25), QTime(9, 0)));
    QVERIFY(m_t->k->ok);
    m_kyselyt = std::make_unique<KyselyTallenne>();
    m_t->avaa();
}

void TestKuukausi::cleanupTestCase()
{
    m_kyselyt.reset();
    m_t.reset();
}

// The company's details, its bank account and settings.
void TestKuukausi::yrityksenTiedot()
{
    m_t->yrityksenTiedot();
}

// Both employees added in the employee editor of the basic-data window.
void TestKuukausi::tyontekijat()
{
    m_t->lisaaTyontekijat({Laine.tyontekija(), Nurmi.tyontekija()});
}

void TestKuukausi::palkat_data()
{
    QTest::addColumn<int>("kuka");
    QTest::newRow("Laine, 55 v") << 0;
    QTest::newRow("Nurmi, 17 v") << 1;
}

// The pay added from the main window's add-pay dialog, its rows typed in the
// pay entry form, calculated, saved and approved.
void TestKuukausi::palkat()
{
    QFETCH(int, kuka);
    const Palkka &p = *Palkat.at(kuka);
    const int tekija = arvo(QStringLiteral("SELECT TekijaNro FROM VN_HENKILOT WHERE Sukunimi = ?"), {p.sukunimi}).toInt();
    QVERIFY(tekija > 0);
    QMap<QString, double> laskettu;
    m_t->lisaaPalkka(tekija, Alku, Loppu, Maksupaiva, [&p](TPalkkaKForm &lomake) {
        kirjoitaRivi(lomake, 0, 1111, p.tunnit, p.tuntipalkka);
        kirjoitaRivi(lomake, 1, 6300, p.km, 0.55);
        kirjoitaRivi(lomake, 1, 7100, 1, p.ayMaksu);
        // The income page and back to the deductions: the switch calculates.
        palkkaruudukko::sivulle(lomake, 0);
        kuvaa(lomake, QStringLiteral("palkkalomake_tulot_") + p.sukunimi);
        palkkaruudukko::sivulle(lomake, 1);
        kuvaa(lomake, QStringLiteral("palkkalomake_vahennykset_") + p.sukunimi);
    }, &laskettu);
    if (QTest::currentTestFailed())
        return;

    vertaaLaskettuun(laskettu, p);
    if (QTest::currentTestFailed())
        return;
    // Stored approved, and the employee's year so far holds the pay.
    QCOMPARE(arvo(QStringLiteral("SELECT Pvaihe || ' ' || SaaRahaa || ' ' || KuittausPvm FROM VN_PALKAT WHERE TekijaNro = ?"),
                  {tekija})
                 .toString(),
             QStringLiteral("1 %1 2026-03-31").arg(p.netto));
    QCOMPARE(arvo(QStringLiteral("SELECT MaksettuKateen FROM VN_HENKILOT WHERE TekijaNro = ?"), {tekija}).toDouble(),
             p.netto);
    // The rows as typed, approved without a change.
    QCOMPARE(arvo(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT PrPLNro || ' ' || PrMaara || ' ' || "
                                 "PrAhinta || ' ' || PrYhteensa AS r FROM VN_PalkkaRivit JOIN VN_PALKAT ON "
                                 "PrPalkkaNro = PalkkaNro WHERE TekijaNro = ? AND PrPLNro IN (1111, 6300, 7100) "
                                 "ORDER BY PrNro)"),
                  {tekija})
                 .toString(),
             QStringLiteral("1111 %1 %2 %3|6300 %4 0.55 %5|7100 1.0 -%6 -%6")
                 .arg(QString::number(p.tunnit, 'f', 1), QString::number(p.tuntipalkka), QString::number(p.brutto, 'f', 1),
                      QString::number(p.km, 'f', 1), QString::number(p.kmRaha, 'f', 1), QString::number(p.ayMaksu, 'f', 1)));
}

// Both pays marked in the list and their slips printed from the slip window.
void TestKuukausi::palkkalaskelmat()
{
    paa().Act_MerkitseKaikki->trigger();
    QCOMPARE(m_t->k->merkityt().size(), 2);
    QString pdf;
    m_t->tulostaLaskelmat(pdf);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE Tulostettu = 1")).toInt(), 2);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    const QString teksti = pdfTeksti(pdf);
    // Each slip: the employee, the rows (hours, hourly wage and total, the
    // kilometres, the union fee, the withholding with its reckoning), the
    // gross pay, the withholding and the net pay.
    for (const Palkka *p : Palkat) {
        laskelmassa(teksti, *p, {
            euroa(p->tunnit) + QStringLiteral("\\s+") + euroa(p->tuntipalkka) + QStringLiteral("\\s+") + euroa(p->brutto),
            euroa(p->km) + QStringLiteral("\\s+0,55\\s+") + euroa(p->kmRaha),
            QStringLiteral("-") + euroa(p->ayMaksu) + QStringLiteral("\\s+-") + euroa(p->ayMaksu) + u'$',
            QStringLiteral("-") + euroa(p->vero) + QStringLiteral("\\s+-") + euroa(p->vero) + u'$',
            QStringLiteral("Bruttopalkka\\s+") + euroa(p->brutto),
            QStringLiteral("Ennakonpidätys\\s+") + euroa(p->vero),
            QStringLiteral("Verovapaat\\s+") + euroa(p->kmRaha),
            QStringLiteral("Maksetaan\\s+") + euroa(p->netto),
        });
        if (QTest::currentTestFailed())
            return;
    }
}

// The SEPA file of the two marked pays: valid by the message schema, the two
// net pays as its amounts, and the pays paid.
void TestKuukausi::maksuaineisto()
{
    QCOMPARE(m_t->k->merkityt().size(), 2);
    QString sepa;
    QByteArray xml;
    m_t->maksuaineisto(sepa, xml);
    if (QTest::currentTestFailed())
        return;
    // 1 549.66 + 791.24 = 2 340.90 in two payments.
    QVERIFY(xml.contains("<NbOfTxs>2</NbOfTxs>"));
    QCOMPARE(xml.count("<InstdAmt Ccy=\"EUR\">"), 2);
    QVERIFY(xml.contains("<InstdAmt Ccy=\"EUR\">1549.66</InstdAmt>"));
    QVERIFY(xml.contains("<InstdAmt Ccy=\"EUR\">791.24</InstdAmt>"));
    QVERIFY(xml.contains("<IBAN>FI2112345600000785</IBAN>"));
    for (const Palkka *p : Palkat)
        QVERIFY(xml.contains(QStringLiteral("<IBAN>%1</IBAN>").arg(p->iban).toUtf8()));
    // Paid on the pay day, a Tuesday: the debit the bank day before.
    QVERIFY(xml.contains("<ReqdExctnDt>2026-03-30</ReqdExctnDt>"));
    QCOMPARE(arvo(QStringLiteral("SELECT group_concat(Pvaihe || ':' || COALESCE(Valittu, ''), ';') FROM VN_PALKAT")).toString(),
             QStringLiteral("2:;2:"));
}

// Everything so far, from the main window's opening through the pays typed,
// calculated and saved, the slips and the payment file, found the pays and
// their rows by indexes.
void TestKuukausi::palkatLoytyvatIndekseilla()
{
    const QStringList lauseet = m_kyselyt->lauseet();
    QVERIFY(!lauseet.filter(QStringLiteral("VN_PalkkaRivit"), Qt::CaseInsensitive).isEmpty());
    const QStringList luvut = m_kyselyt->taydetLuvut();
    QVERIFY2(luvut.isEmpty(), qPrintable(luvut.join(u'\n')));
    m_kyselyt.reset();
}

// The periodic return of March: the pays' gross wages, withholding and the
// employer's health-insurance contribution.
//   601 wages                  2 432.00 + 920.00 = 3 352.00
//   602 withholding              714.16 +  73.60 =   787.76
//   609 base of the contribution                     3 352.00
//   610 the contribution          46.45 +  17.57 =    64.02
void TestKuukausi::kausiveroilmoitus()
{
    QMap<QString, QString> ilmoitus;
    m_t->kausiveroilmoitus(QDate(2026, 3, 1), ilmoitus);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ilmoitus.value("010"), QStringLiteral("0737546-2"));
    QCOMPARE(ilmoitus.value("052"), QStringLiteral("3"));
    QCOMPARE(ilmoitus.value("053"), QStringLiteral("2026"));
    QCOMPARE(ilmoitus.value("042"), QStringLiteral("040 1234567"));
    QCOMPARE(ilmoitus.value("601"), QStringLiteral("3352,00"));
    QCOMPARE(ilmoitus.value("602"), QStringLiteral("787,76"));
    QCOMPARE(ilmoitus.value("609"), QStringLiteral("3352,00"));
    QCOMPARE(ilmoitus.value("610"), QStringLiteral("64,02"));
    QCOMPARE(ilmoitus.value("l601"), QStringLiteral("3\u00A0352,00")); // thousands apart on screen
    QCOMPARE(ilmoitus.value("l602"), QStringLiteral("787,76"));
    QCOMPARE(ilmoitus.value("l610"), QStringLiteral("64,02"));
    QCOMPARE(summa(&Palkka::brutto), 3352.00);
    QCOMPARE(summa(&Palkka::vero), 787.76);
    QCOMPARE(summa(&Palkka::sotu), 64.02);

    // The figures go to the incomes register from 2019: no electronic filing
    // of the period is written, and the user is told what replaced it.
    QVERIFY(!QFile::exists(m_t->kausiveroTiedosto(QDate(2026, 3, 1))));
    QVERIFY(!m_t->muistio.ilmoitukset.isEmpty());
    const QString viesti = m_t->muistio.ilmoitukset.last();
    QVERIFY2(viesti.contains(QStringLiteral("kaudelta 3/2026")) && viesti.contains(QStringLiteral("tulorekisteriin")),
             qPrintable(viesti));
}

// The monthly report of March from the Tulosteet menu, printed: its wages,
// withholding and contribution agree to the cent with the periodic return of
// the same month.
void TestKuukausi::kuukausiraportti()
{
    QMap<QString, QString> luvut;
    const int ennen = int(m_t->modaalit->pdf.size());
    m_t->kuukausiraportti(luvut);
    QVERIFY(Kuukausiraportti2007Kaytossa);
    QCOMPARE(luvut.value("kk"), QStringLiteral("2026-03-01"));
    // 601, 602 and 610 of the periodic return.
    QCOMPARE(StrToFloat(luvut.value("501")) + StrToFloat(luvut.value("503")), 3352.00);
    QCOMPARE(luvut.value("505"), QStringLiteral("787,76"));
    QCOMPARE(luvut.value("507"), QStringLiteral("64,02"));
    QCOMPARE(luvut.value("502"), QStringLiteral("0,00"));
    QCOMPARE(luvut.value("509"), QStringLiteral("0,00"));
    QCOMPARE(arvo(QStringLiteral("SELECT K505 || '/' || K507 FROM VN_KK_ilmoitus WHERE Vuosi = 2026 AND KK = 3")).toString(),
             QStringLiteral("787.76/64.02"));
    QCOMPARE(m_t->modaalit->pdf.size(), ennen + 1);

    // "Valvontailmoitus..." is offered for pay years before 2010 only; it
    // opens the same window, without the notice file from 2010 on.
    QVERIFY(!paa().Act_Valvontailmoitus->isVisible());
    bool ilmoitusPiilossa = false;
    Kuukausiraportti2007Kaytossa = false;
    m_t->modaalit->seuraava<TFormValvontailmoitus>([&](TFormValvontailmoitus &f) {
        ilmoitusPiilossa = !f.btnAineisto->isVisible() && f.btnTilisiirto->isVisible();
        QTest::mouseClick(f.btnPoistu, Qt::LeftButton);
    });
    paa().Act_Valvontailmoitus->trigger();
    eiViesteja();
    QVERIFY(ilmoitusPiilossa);
    QVERIFY(Kuukausiraportti2007Kaytossa);

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    const QString teksti = pdfTeksti(m_t->modaalit->pdf.last());
    for (const QString &t : {QStringLiteral("Kuukausiraportti"), QStringLiteral("maaliskuu 2026"),
                             QStringLiteral("0737546-2"), euroa(3352.00), euroa(787.76), euroa(64.02),
                             QStringLiteral("Laine Kaarina"), QStringLiteral("Nurmi Eetu")})
        QVERIFY2(teksti.contains(t), qPrintable(t + QStringLiteral(" puuttuu:\n") + teksti));
}

// The TyEL notice from the Ilmoitukset menu: pays of 2026 go to the incomes
// register, so the dialog proposes the last month the insurers took, and the
// notice file of March 2026 is refused with that reason; the remittance of
// March is still printed.
void TestKuukausi::tyelIlmoitus()
{
    QMenu *ilmoitukset = nullptr;
    for (QAction *a : paa().menuBar()->actions())
        if (a->text() == QStringLiteral("&Ilmoitukset"))
            ilmoitukset = a->menu();
    QVERIFY(ilmoitukset);
    const QList<QAction *> kohdat = ilmoitukset->actions();
    QCOMPARE(kohdat.indexOf(paa().Act_LELTaELTilitys), kohdat.indexOf(paa().Act_TyeL) + 1);
    QVERIFY(paa().Act_TyeL->isEnabled());
    QVERIFY(paa().Act_LELTaELTilitys->isEnabled());

    QString piiri;
    const qsizetype tulosteita = m_t->modaalit->pdf.size();
    m_t->modaalit->seuraava<TF_TyEL>([&](TF_TyEL &d) {
        QCOMPARE(d.EditKK->value(), 12);
        QCOMPARE(d.EditVuosi->value(), 2018);
        for (const auto &[kentta, arvo] : {std::pair {d.EditKK, 3}, std::pair {d.EditVuosi, 2026}}) {
            kentta->setFocus();
            QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(kentta, QString::number(arvo));
            QTest::keyClick(kentta, Qt::Key_Tab);
        }
        piiri = d.JvDBComboBox1->value();
        QTest::mouseClick(d.btnKonekielinenAineisto, Qt::LeftButton);
        QTest::mouseClick(d.btnTulosta, Qt::LeftButton);
        QTest::mouseClick(d.btnPoistu, Qt::LeftButton);
    });
    paa().Act_TyeL->trigger();
    QCOMPARE(piiri, QStringLiteral("1"));
    QCOMPARE(m_t->muistio.virheet.size(), 1);
    QVERIFY2(m_t->muistio.virheet.takeFirst().startsWith(QStringLiteral(
                 "TyEL-ilmoitusta ei voi tehdä ajalle maaliskuu 2026: vuonna 2019 ja sen jälkeen maksetut palkat "
                 "ilmoitetaan tulorekisteriin")),
             "the refusal names the incomes register");
    eiViesteja();
    QVERIFY(QDir(OhjaustiedotOlio->GetTyelIlmoitusPolku()).entryList({QStringLiteral("Kuukausi_ilmoitus_*")}).isEmpty());
    QCOMPARE(m_t->modaalit->pdf.size(), tulosteita + 1);

    // The LEL/TaEL accounting opens from the entry after it.
    bool avattu = false;
    m_t->modaalit->seuraava<TFormLELTaEL>([&avattu](TFormLELTaEL &d) {
        avattu = true;
        QTest::mouseClick(d.btnPoistu, Qt::LeftButton);
    });
    paa().Act_LELTaELTilitys->trigger();
    QVERIFY(avattu);
    eiViesteja();
}

// The transfer of March to the bookkeeping: one voucher that balances, and
// the sums per account are the pays' sums (accounts of the farm model 311):
//   6010 wages               2 432.00 + 920.00       = 3 352.00  debit
//   7800 km allowances          66.00 +  22.00       =    88.00  debit
//   2950 union fees             35.00 +  10.00       =    45.00  credit
//   2910 withholding           714.16 +  73.60       =   787.76  credit
//   2930 TyEL, employee        177.54 +  67.16       =   244.70  credit
//   2940 unemployment, employee 21.64 (Nurmi has none) =  21.64  credit
//   1910 the bank: the net pays 1 549.66 + 791.24    = 2 340.90  credit
//   6300 health insurance      46.45 +  17.57       =    64.02  debit, by default
//   2920 its debt, the account's counter account     =    64.02  credit
// 3 352.00 + 88.00 + 64.02 = 3 504.02
//   = 45.00 + 787.76 + 244.70 + 21.64 + 2 340.90 + 64.02.
void TestKuukausi::kirjanpitosiirto()
{
    QVERIFY(m_t->siirraKirjanpitoon(Alku, Loppu, Maksupaiva, [](TFormKPSiirto &f) {
        QVERIFY(f.KirjanpitoOlemassa);
        QCOMPARE(f.comboToslaji->currentText(), QStringLiteral("Palkat"));
        QCOMPARE(f.EditMaksutili->text(), QStringLiteral("1910"));
    }));

    Database db;
    db.open(m_t->k->yritys);
    TilaKehys::yksiTasapainoinenTosite(db, QStringLiteral(" FROM vien"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM vien")).toInt(), 9);
    QMap<QString, double> tileilla;
    Statement s = db.prepare(QStringLiteral("SELECT Tilinro, SUM(Summa) FROM vien GROUP BY Tilinro"));
    while (s.step())
        tileilla.insert(s.text(0), qRound64(s.real(1) * 100) / 100.0);
    const QMap<QString, double> odotetut{{"6010", 3352.00}, {"7800", 88.00}, {"2950", -45.00}, {"2910", -787.76},
                                         {"2930", -244.70}, {"2940", -21.64}, {"1910", -2340.90},
                                         {"6300", 64.02}, {"2920", -64.02}};
    for (auto i = odotetut.cbegin(); i != odotetut.cend(); ++i)
        QVERIFY2(qFuzzyCompare(tileilla.value(i.key()), i.value()),
                 qPrintable(QStringLiteral("%1: %2, odotettu %3").arg(i.key()).arg(tileilla.value(i.key())).arg(i.value())));
    QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE KPVaihe = 1")).toInt(), 2);
}

// April's pay of Laine with a phone benefit, whose counter entry the pay form
// adds, acknowledged as paid and transferred to the bookkeeping: the benefit
// and its counter entry post to the same account of the farm chart and
// cancel, and the voucher balances.
void TestKuukausi::luontoisetuKirjanpitoon()
{
    const QDate alku(2026, 4, 1), loppu(2026, 4, 30), maksupaiva(2026, 4, 30);
    const int tekija = arvo(QStringLiteral("SELECT TekijaNro FROM VN_HENKILOT WHERE Sukunimi = ?"), {Laine.sukunimi}).toInt();
    m_t->lisaaPalkka(tekija, alku, loppu, maksupaiva, [](TPalkkaKForm &lomake) {
        kirjoitaRivi(lomake, 0, 1111, Laine.tunnit, Laine.tuntipalkka);
        kirjoitaRivi(lomake, 0, 3400, 1, 20.00);
    });
    if (QTest::currentTestFailed())
        return;
    const int palkka = arvo(QStringLiteral("SELECT PalkkaNro FROM VN_PALKAT WHERE KuittausPvm = ?"), {maksupaiva}).toInt();
    QVERIFY(palkka > 0);
    QCOMPARE(arvo(QStringLiteral("SELECT GROUP_CONCAT(PrPLNro || ' ' || PrYhteensa) FROM (SELECT PrPLNro, PrYhteensa "
                                 "FROM VN_PalkkaRivit WHERE PrPalkkaNro = ? AND PrPLNro IN (3400, 4400) ORDER BY PrPLNro)"),
                  {palkka})
                 .toString(),
             QStringLiteral("3400 20.0,4400 -20.0"));
    // Paid in cash: marked in the list and acknowledged as paid.
    paa().Act_MerkitseKaikki->trigger();
    paa().Act_KuittaaMaksetuiksi->trigger();
    eiViesteja();
    QCOMPARE(arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE PalkkaNro = ?"), {palkka}).toInt(), 2);

    QVERIFY(m_t->siirraKirjanpitoon(alku, loppu, maksupaiva));

    Database db;
    db.open(m_t->k->yritys);
    const QString huhtikuu = QStringLiteral(" FROM vien WHERE Pvm = '2026-04-30'");
    TilaKehys::yksiTasapainoinenTosite(db, huhtikuu);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*)") + huhtikuu + QStringLiteral(" AND Tilinro = '6030'")).toInt(), 2);
    QCOMPARE(qRound64(db.scalar(QStringLiteral("SELECT SUM(Summa)") + huhtikuu + QStringLiteral(" AND Tilinro = '6030'"))
                          .toDouble()
                      * 100),
             qint64(0));
    QCOMPARE(arvo(QStringLiteral("SELECT KPVaihe FROM VN_PALKAT WHERE PalkkaNro = ?"), {palkka}).toInt(), 1);
}

void TestKuukausi::palkkatulosteet_data()
{
    QTest::addColumn<QString>("toiminto");
    QTest::addColumn<bool>("tyontekija");
    QTest::addColumn<QStringList>("tekstit");
    const QString laine = QStringLiteral("Laine Kaarina"), nurmi = QStringLiteral("Nurmi Eetu");
    const QString brutto = euroa(summa(&Palkka::brutto));
    const QString vuosi = DateToStr(QDate(2026, 1, 1)) + QStringLiteral(" - ") + DateToStr(QDate(2026, 12, 31));
    QTest::newRow("pay totals") << "Act_TulostaPalkatAjalta" << false
                                << QStringList {"Palkat yhteensä", vuosi, laine, nurmi, brutto};
    QTest::newRow("pay list") << "Act_TulostaPalkkalista" << false
                              << QStringList {"Palkkalista", "Palkat ajalta: " + vuosi, "Maksajan tilinumero: FI",
                                              "Laine", "Nurmi", brutto};
    QTest::newRow("pay cards of everyone") << "Act_TulostaPalkkakortti" << true
                                           << QStringList {"Palkkakortti", "Laine Kaarina", "Nurmi Eetu"};
    QTest::newRow("benefits") << "Act_TulostaLuontoisedut" << false
                              << QStringList {"Luontoisedut ja kustannusten korvaukset", laine, nurmi};
    QTest::newRow("foreign worker's voucher") << "Act_TulostaUlkomaalaisenTosite" << true
                                              << QStringList {"Tosite ulkomaalaisen palkoista", "Mansikkatila Laine"};
    QTest::newRow("union fees") << "Act_TulostaAyJasenmaksu" << false
                                << QStringList {"Ay-jäsenmaksut", laine, nurmi, euroa(summa(&Palkka::ayMaksu))};
}

// The printouts of the Tulosteet menu, each through its dialogs (the
// employee picker's preset choice, the period of the pay year) to a PDF file.
void TestKuukausi::palkkatulosteet()
{
    QFETCH(QString, toiminto);
    QFETCH(bool, tyontekija);
    QFETCH(QStringList, tekstit);
    QAction *a = paa().findChild<QAction *>(toiminto);
    QVERIFY(a);
    bool valittu = false, jakso = false;
    if (tyontekija)
        m_t->modaalit->seuraava<TFormTyontekijanValinta>([&](TFormTyontekijanValinta &d) {
            valittu = true;
            QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
        });
    m_t->modaalit->seuraava<TFormNaytaPaivamaaralla>([&](TFormNaytaPaivamaaralla &d) {
        jakso = true;
        QVERIFY(d.rbVuosi->isChecked());
        QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
    });
    QString teksti;
    m_t->tulosta(*a, teksti);
    QCOMPARE(valittu, tyontekija);
    QVERIFY(jakso);
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    for (const QString &t : tekstit)
        QVERIFY2(teksti.contains(t), qPrintable(t + QStringLiteral(" puuttuu:\n") + teksti));
}

// "Palkkatodistus": the picker with the certificate's choices (Laine, three
// months, the additional information), to PDF; her March figures by hand.
void TestKuukausi::palkkatodistus()
{
    QAction *a = paa().findChild<QAction *>(QStringLiteral("Act_TulostaPalkkatodistus"));
    QVERIFY(a);
    bool valittu = false;
    m_t->modaalit->seuraava<TFormTyontekijanValinta>([&](TFormTyontekijanValinta &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Palkkatodistus"));
        QVERIFY(d.pnViimeisinPVM->isVisible());
        QVERIFY(d.cbLisatietokentta->isVisible());
        QVERIFY(d.pnKertymaJakso->isVisible());
        QVERIFY(!d.CheckBox_All->isVisible());
        d.comboTyontekija->setFocus();
        QTest::keyClicks(d.comboTyontekija, QStringLiteral("Laine"));
        QVERIFY(d.comboTyontekija->currentText().startsWith(QStringLiteral("Laine")));
        QTest::keyClicks(d.cbKerymaKK, QStringLiteral("3"));
        QCOMPARE(d.cbKerymaKK->currentText(), QStringLiteral("3"));
        QTest::mouseClick(d.cbLisatietokentta, Qt::LeftButton, {}, QPoint(4, d.cbLisatietokentta->height() / 2));
        valittu = true;
        QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
    });
    QString teksti;
    m_t->tulosta(*a, teksti);
    QVERIFY(valittu);
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    for (const QString &t : {QStringLiteral("Palkkatodistus"), QStringLiteral("Laine Kaarina"), QStringLiteral("3 kk"),
                             QStringLiteral("Lisätietoja"), DateToStr(Maksupaiva)})
        QVERIFY2(teksti.contains(t), qPrintable(t + QStringLiteral(" puuttuu:\n") + teksti));
    // Nothing in 2025 (0,00); the year, the three months and the last pay are the March pay.
    const QList<QPair<QString, double>> rivit = {{QStringLiteral("Ennakonpidätyksen alainen palkka"), Laine.brutto},
                                                 {QStringLiteral("Ennakonpidätys"), Laine.vero},
                                                 {QStringLiteral("Eläke- ja työttömyysvak.maksut"), Laine.telTt + Laine.tvmTt},
                                                 {QStringLiteral("Ay-jäsenmaksu"), Laine.ayMaksu}};
    for (const auto &[otsikko, maara] : rivit) {
        QString rivi;
        for (const QString &r : teksti.split(u'\n'))
            if (r.trimmed().startsWith(otsikko + QStringLiteral("  ")))
                rivi = r.trimmed();
        const QStringList luvut = rivi.mid(otsikko.size()).split(QRegularExpression(QStringLiteral("\\s{2,}")),
                                                                Qt::SkipEmptyParts);
        QCOMPARE(luvut, (QStringList {euroa(0), euroa(maara), euroa(maara), euroa(maara)}));
    }
}

void TestKuukausi::palkkalajienYhteenvedot_data()
{
    QTest::addColumn<QString>("valikko");
    QTest::addColumn<QStringList>("tekstit");
    QTest::newRow("by worker") << "PalkkalajienyhteenvetoTyontekijoittain1"
                               << QStringList {"Palkkalajien yhteenveto työntekijöittäin", "Laine Kaarina yhteensä",
                                               "Nurmi Eetu yhteensä"};
    QTest::newRow("by period") << "PalkkalajienyhteenvetoAjalta1"
                               << QStringList {"Palkkalajien yhteenveto ajalta"};
}

// The summaries dialog from the main window's menu, the pays of the pay
// year's payment days, to PDF: the total that of the pay rows.
void TestKuukausi::palkkalajienYhteenvedot()
{
    QFETCH(QString, valikko);
    QFETCH(QStringList, tekstit);
    QAction *a = paa().findChild<QAction *>(valikko);
    QVERIFY(a);
    bool tulostettu = false;
    m_t->modaalit->seuraava<TFormTulostaPalkkalajienYhteenvedot>([&](TFormTulostaPalkkalajienYhteenvedot &d) {
        if (!d.rbKaikkiPalkat->isChecked())
            QTest::mouseClick(d.rbKaikkiPalkat, Qt::LeftButton, {}, QPoint(4, d.rbKaikkiPalkat->height() / 2));
        if (!d.cbRajausMaksupaiva->isChecked())
            QTest::mouseClick(d.cbRajausMaksupaiva, Qt::LeftButton, {}, QPoint(4, d.cbRajausMaksupaiva->height() / 2));
        QCOMPARE(d.EditMaksupaiva1->date(), Maksupaiva);
        QCOMPARE(d.EditMaksupaiva2->date(), Maksupaiva);
        tulostettu = true;
        QTest::mouseClick(d.btnTulosta, Qt::LeftButton);
    });
    QString teksti;
    m_t->tulosta(*a, teksti);
    QVERIFY(tulostettu);
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    for (const QString &t : tekstit)
        QVERIFY2(teksti.contains(t), qPrintable(t + QStringLiteral(" puuttuu:\n") + teksti));
    // The pay rows of each pay, deductions negative, sum to its net pay.
    const auto rivi = [&teksti](const QString &merkki) { return tekstinRivi(teksti, merkki); };
    const QString yhteensa = rivi(QStringLiteral("Kaikki yhteensä"));
    QVERIFY2(yhteensa.endsWith(euroa(summa(&Palkka::netto))), qPrintable(yhteensa + u'\n' + teksti));
    if (valikko.contains(QStringLiteral("Tyontekijoittain"))) {
        for (const Palkka *p : Palkat) {
            const QString oma = rivi(p->sukunimi + u' ' + p->etunimi + QStringLiteral(" yhteensä"));
            QVERIFY2(oma.endsWith(euroa(p->netto)), qPrintable(oma));
        }
    } else {
        QVERIFY2(rivi(QStringLiteral("Tuntipalkka")).endsWith(euroa(summa(&Palkka::brutto))), qPrintable(teksti));
        QVERIFY2(rivi(QStringLiteral("Ennakonpidätys")).endsWith(u'-' + euroa(summa(&Palkka::vero))), qPrintable(teksti));
    }
}

// Ville Virtanen, born 15.6.1980, paid twice in December: 1.-15.12. 80 h x
// 14.50 = 1 160.00, then 16.-31.12. 3 h x 14.50 = 43.50, both typed into the
// pay entry form and approved. Each pay is charged TyEL on its whole pension
// base, the small one too (the month's 1 203.50 is far above the limit, and
// the limit charges nothing anyway):
//   1 160.00 x 7.30 % = 84.68, employer x 17.10 % = 198.36
//      43.50 x 7.30 % = 3.1755 -> 3.18, employer x 17.10 % = 7.4385 -> 7.44
// "Palkat yhteensä" of December prints the TyEL contributions 87.86 and
// 205.80, 293.66 together, and what the TyEL notices read holds the month's
// 1 203.50.
void TestKuukausi::joulukuunToinenPalkka()
{
    const Tyontekija virtanen{QStringLiteral("Virtanen"), QStringLiteral("Ville"), QStringLiteral("150680-1234"),
                              QStringLiteral("FI4250001510000023"), QDate(2026, 12, 1), 20, 40, 30000, 0};
    m_t->lisaaTyontekijat({virtanen});
    const int tekija = m_t->tekijaNro(virtanen.sukunimi);
    QVERIFY(tekija > 0);
    const QList<std::tuple<QDate, QDate, double>> palkat = {{QDate(2026, 12, 1), QDate(2026, 12, 15), 80},
                                                           {QDate(2026, 12, 16), QDate(2026, 12, 31), 3}};
    for (const auto &[alku, loppu, tunnit] : palkat) {
        m_t->lisaaPalkka(tekija, alku, loppu, loppu, [tunnit](TPalkkaKForm &lomake) {
            kirjoitaRivi(lomake, 0, 1111, tunnit, 14.50);
            QVERIFY(!lomake.LabelEiTyel->isVisibleTo(&lomake));
        });
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(arvo(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT Pvaihe || ' ' || Brutto || ' ' || "
                                 "EPAElakePalkka || ' ' || TELTt || ' ' || TELTa AS r FROM VN_PALKAT "
                                 "WHERE TekijaNro = ? ORDER BY KuittausPvm)"),
                  {tekija})
                 .toString(),
             QStringLiteral("1 1160.0 1160.0 84.68 198.36|1 43.5 43.5 3.18 7.44"));
    QCOMPARE(arvo(QStringLiteral("SELECT PrSelite FROM VN_PalkkaRivit JOIN VN_PALKAT ON PrPalkkaNro = PalkkaNro "
                                 "WHERE TekijaNro = ? AND KuittausPvm = '2026-12-31' AND PrPLNro = 8210"),
                  {tekija})
                 .toString(),
             QStringLiteral("Työntekijän"));

    // What the TyEL notices read: the month's TyEL earnings of the approved pays.
    {
        Database db;
        db.open(m_t->k->yritys);
        const QString piiri =
            db.scalar(QStringLiteral("SELECT MAX(HenkiloPiiri) FROM VN_PALKAT WHERE TekijaNro = ?"), {tekija}).toString();
        Statement q = db.prepare(TyelKyselynLause());
        q.bind(QStringLiteral("AlkuPvm"), QDate(2026, 12, 1));
        q.bind(QStringLiteral("LoppuPvm"), QDate(2027, 1, 1));
        q.bind(QStringLiteral("hp"), piiri);
        q.bind(QStringLiteral("nolla"), 0);
        QStringList luetut;
        while (q.step())
            luetut << q.text(0) + u' ' + q.text(9);
        QCOMPARE(luetut, QStringList {QStringLiteral("%1 1203.5").arg(tekija)});
    }

    QAction *a = paa().findChild<QAction *>(QStringLiteral("Act_TulostaPalkatAjalta"));
    QVERIFY(a);
    bool jakso = false;
    m_t->modaalit->seuraava<TFormNaytaPaivamaaralla>([&](TFormNaytaPaivamaaralla &d) {
        jakso = true;
        QTest::mouseClick(d.rbPvm, Qt::LeftButton, {}, QPoint(6, d.rbPvm->height() / 2));
        for (const auto &[laatikko, teksti] : {std::pair {d.dtPickerJaksoAlku, QStringLiteral("1.12.2026")},
                                              std::pair {d.dtPickerJaksoLoppu, QStringLiteral("31.12.2026")}}) {
            laatikko->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(laatikko, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(laatikko, teksti);
        }
        QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
    });
    QString teksti;
    m_t->tulosta(*a, teksti);
    QVERIFY(jakso);
    eiViesteja();
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    QVERIFY2(teksti.contains(QStringLiteral("Virtanen Ville")), qPrintable(teksti));
    const QRegularExpression tyel(QStringLiteral("^\\s*TyEL-maksut\\s+(\\S.*\\S)\\s*$"),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = tyel.match(teksti);
    QVERIFY2(m.hasMatch(), qPrintable(teksti));
    // The employee's, the employer's and both; the employer's health
    // insurance contribution follows on the same line.
    const QStringList tyelMaksut = m.captured(1).split(QRegularExpression(QStringLiteral("\\s{2,}")));
    QVERIFY2(tyelMaksut.size() >= 3, qPrintable(m.captured(0)));
    QCOMPARE(tyelMaksut.mid(0, 3), (QStringList {euroa(87.86), euroa(205.80), euroa(293.66)}));
}

VX_TEST_MAIN(TestKuukausi)
#include "tst_kuukausi.moc"
