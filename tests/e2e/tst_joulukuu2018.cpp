// A farm's December 2018 through the program's own windows, the last month
// before the incomes register: the company's details and its TyEL contract,
// three employees, their pays typed in the pay entry form and approved, the
// slips, the payment file and the transfer to the bookkeeping, then every
// file of the period for the tax administration and the pension insurer with
// its printout: the periodic return of 12/2018, the annual notification of
// the pay year 2018, and the TyEL monthly and annual notices of 2018. Each
// file's fields and each printout's figures are compared with the stored
// pays and with figures reckoned by hand.

#include "e2etuki.h"
#include "kuukausipalkka.h"
#include "tilakehys.h"
#include "data/dmodvn.h"
#include "data/ohjaustiedot.h"
#include "filings/bookkeeping/formkpsiirto.h"
#include "filings/pension/tyel.h"
#include "filings/tax/formvuosiilm.h"
#include "framework/controls/radiogrp.h"
#include "framework/controls/valuecombobox.h"
#include "payroll/paa/formpaa.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkaruudukko.h"
#include "payroll/perus/formperus.h"
#include "platform/db/database.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>
#include "testimain.h"

namespace {

// The December pays, as typed and as reckoned by hand with the rates of
// 2018 in the base data (resources/perusdb/VN_LASKENTATIEDOT, column
// 2018, each with its source there):
//   TyEL employee 6.35 % (ages 17-52), 7.85 % (53-62), employer 18.05 %: the
//     contribution is 24.40 % in all, so for an employee of 53-62 the
//     employer pays 24.40 - 7.85 = 16.55 %
//   unemployment insurance employee 1.90 %, employer 0.65 % (ages 17-64
//     before August 2022)
//   employer's health insurance contribution 0.86 %, the insured's
//     daily-allowance contribution 1.53 %
//   TyEL's lower limit 58.27 € a month: a smaller monthly wage is not insured
// and the tax-free kilometre allowance of 2018 in VN_Vuosiarvot, 0.42 €/km.
// Each figure is rounded to the cent on its own.

// Kaarina Laine, born 10.5.1960: 58 on the pay day. Her card's income limit
// 30 000.00 is crossed by this pay: 28 800.00 was earned before.
//   hourly wage    160 h x 15.20               = 2 432.00
//   km allowance   120 km x 0.42               =    50.40
//   union fee                                  =   -35.00
//   withholding    (30 000 - 28 800) x 20.5 %  =   246.00
//                  (2 432 - 1 200) x 38 %      =   468.16   together 714.16
//   TyEL           2 432.00 x 7.85 %  = 190.912 -> 190.91; employer x 16.55 % = 402.496 -> 402.50
//   unemployment   2 432.00 x 1.90 %  =  46.208 ->  46.21; employer x 0.65 %  =  15.808 ->  15.81
//   health ins.    2 432.00 x 0.86 %  =  20.9152 -> 20.92
//   daily allow.   2 432.00 x 1.53 %  =  37.2096 -> 37.21
//   net pay        2 432.00 + 50.40 - 35.00 - 714.16 - 190.91 - 46.21 = 1 496.12
const Palkka Laine{QStringLiteral("Laine"), QStringLiteral("Kaarina"), QStringLiteral("100560-124Y"),
                   QStringLiteral("FI5350000120000010"), QDate(2018, 9, 3), 20.5, 38, 30000, 28800,
                   160, 15.20, 120, 35,
                   2432.00, 714.16, 190.91, 402.50, 46.21, 15.81, 20.92, 37.21, 50.40, 1496.12};

// Eetu Nurmi, born 12.5.2001: 17 on the pay day, a winter worker since
// 1.12.2018. From 2017 TyEL is paid from the month after the 17th birthday,
// and unemployment insurance from 17 until August 2022.
//   hourly wage    80 h x 11.50  = 920.00
//   km allowance   40 km x 0.42  =  16.80
//   union fee                    = -10.00
//   withholding    920.00 x 8 %  =  73.60
//   TyEL           920.00 x 6.35 % = 58.42;  employer x 18.05 % = 166.06
//   unemployment   920.00 x 1.90 % = 17.48;  employer x 0.65 %  =   5.98
//   health ins.    920.00 x 0.86 % =  7.912 -> 7.91
//   daily allow.   920.00 x 1.53 % = 14.076 -> 14.08
//   net pay        920.00 + 16.80 - 10.00 - 73.60 - 58.42 - 17.48 = 777.30
const Palkka Nurmi{QStringLiteral("Nurmi"), QStringLiteral("Eetu"), QStringLiteral("120501A1230"),
                   QStringLiteral("FI0380001700000012"), QDate(2018, 12, 1), 8, 25, 12000, 0,
                   80, 11.50, 40, 10,
                   920.00, 73.60, 58.42, 166.06, 17.48, 5.98, 7.91, 14.08, 16.80, 777.30};

// Liisa Koski, born 3.4.1988: 30, four hours in December. 48.00 is below
// TyEL's lower limit of 58.27, so the pay is marked without TyEL.
//   hourly wage    4 h x 12.00      = 48.00
//   withholding    48.00 x 10 %     =  4.80
//   unemployment   48.00 x 1.90 %   =  0.912 -> 0.91; employer x 0.65 % = 0.312 -> 0.31
//   health ins.    48.00 x 0.86 %   =  0.4128 -> 0.41
//   daily allow.   48.00 x 1.53 %   =  0.7344 -> 0.73
//   net pay        48.00 - 4.80 - 0.91 = 42.29
const Palkka Koski{QStringLiteral("Koski"), QStringLiteral("Liisa"), QStringLiteral("030488-246T"),
                   QStringLiteral("FI5310000000000012"), QDate(2018, 12, 1), 10, 30, 10000, 0,
                   4, 12.00, 0, 0,
                   48.00, 4.80, 0, 0, 0.91, 0.31, 0.41, 0.73, 0, 42.29, true};

const QList<const Palkka *> Palkat{&Laine, &Nurmi, &Koski};

const QString YTunnus = QStringLiteral("0737546-2");
// The TyEL contract of the company's person group 1, as the insurer gives it
// and as the program completes it to eleven characters.
const QString TyelSopimus = QStringLiteral("46-1234567"), TyelSopimusTaytetty = QStringLiteral("46-01234567");
// Pays of the period 1.-31.12.2018, paid on Thursday 20 December.
const QDate Alku(2018, 12, 1), Loppu(2018, 12, 31), Maksupaiva(2018, 12, 20);
// Today is Friday 14 December 2018, 9:00: the making time of every file for
// the tax administration (identifier 198, "ddmmyyyyhhmmss").
const QDateTime Nyt(QDate(2018, 12, 14), QTime(9, 0));
const QString Aikaleima = QStringLiteral("14122018090000");

// The lines of an identifier:value file, CR LF ended.
QStringList tunnustiedot(const QString &polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList rivit = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    if (!rivit.isEmpty() && rivit.last().isEmpty())
        rivit.removeLast();
    return rivit;
}

// The records of an identifier:value file, each from its 000 line to its 999 line.
QList<QStringList> tietueet(const QStringList &rivit)
{
    QList<QStringList> tulos;
    for (const QString &rivi : rivit) {
        if (rivi.startsWith(QStringLiteral("000:")))
            tulos.append(QStringList());
        if (!tulos.isEmpty())
            tulos.last() << rivi;
    }
    return tulos;
}

// The program's name (048) and the producer (014) stand as they are, checked
// only to be there; every other line is compared whole.
QStringList ilmanOhjelmaa(QStringList rivit)
{
    for (QString &r : rivit)
        if (r.startsWith(QStringLiteral("048:")) || r.startsWith(QStringLiteral("014:")))
            r = r.left(4) + (r.size() > 4 ? QStringLiteral("*") : QString());
    return rivit;
}

// An amount as the tax administration's files write it: "2432,00".
QString raha(double summa)
{
    return QString::number(summa, 'f', 2).replace(u'.', u',');
}

// Whether a line of a printout's text holds just these fields, in this order,
// between blanks.
bool rivilla(const QString &teksti, const QStringList &kentat)
{
    QStringList osat;
    for (const QString &k : kentat)
        osat << QRegularExpression::escape(k);
    const QRegularExpression rivi(QStringLiteral("^\\s*") + osat.join(QStringLiteral("\\s+")) + QStringLiteral("\\s*$"),
                                  QRegularExpression::MultilineOption);
    return rivi.match(teksti).hasMatch();
}

// The TyEL wages of December, the contribution in all and its shares:
//   Laine 2 432.00 + Nurmi 920.00 = 3 352.00 (Koski's pay is not insured)
//   3 352.00 x (6.35 % + 18.05 %) = 817.888 -> 817.89
//   = the employees' 190.91 + 58.42 = 249.33
//   + the employer's 402.50 + 166.06 = 568.56
constexpr double TyelPalkat = 3352.00, TyelTyontekija = 249.33, TyelTyonantaja = 568.56, TyelMaksu = 817.89;

// A fixed-width field of the pension files, filled with blanks.
QString kentta(const QString &teksti, int leveys)
{
    return teksti.leftJustified(leveys, u' ');
}

// The records of a TyEL notice: each insured's person record and earnings
// record, 80 characters each. The person record: the kind ("K" a monthly,
// "A" an annual notice), the contract number (11), the identity code (11),
// 5 blanks, "surname,first names" (52). Koski's pay below the lower limit is
// not insured and is not on the notice; the others by surname.
QStringList tyelTietueet(const QString &polku)
{
    QFile f(polku);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList rivit = QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    if (!rivit.isEmpty() && rivit.last().isEmpty())
        rivit.removeLast();
    return rivit;
}

QString henkilotietue(QChar laji, const Palkka &p)
{
    return QString(laji) + TyelSopimusTaytetty + p.hetu + QString(5, u' ')
        + kentta(p.sukunimi + u',' + p.etunimi, 52);
}

} // namespace

class TestJoulukuu2018 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void yrityksenTiedot();
    void tyelSopimus();
    void tyontekijat();
    void palkat_data();
    void palkat();
    void palkkalaskelmat();
    void maksuaineisto();
    void kirjanpitosiirto();
    void kausiveroilmoitus();
    void kuukausiraportti();
    void vuosiIlmoitus();
    void tyelKuukausi();
    void tyelVuosi();

private:
    TFormPaa &paa() { return m_t->paa(); }
    QVariant arvo(const QString &lause, const QVariantList &arvot = {}) const { return m_t->arvo(lause, arvot); }
    // The sum of a pay's figure over the three pays.
    static double summa(double Palkka::*luku) { return ::summa(Palkat, luku); }
    // A pay's figure as stored, read back by the employee's surname.
    double tallennettu(const Palkka &p, const char *kentta) const
    {
        return arvo(QStringLiteral("SELECT p.%1 FROM VN_PALKAT p JOIN VN_HENKILOT h ON h.TekijaNro = p.TekijaNro "
                                   "WHERE h.Sukunimi = ?")
                        .arg(QLatin1String(kentta)),
                    {p.sukunimi})
            .toDouble();
    }
    // The TyEL window from the Ilmoitukset menu: the period chosen as typed,
    // then the notice file and the remittance printout.
    void tyelIlmoitus(bool vuosi, QString &tiedosto, QString &tuloste);
    void tyelTilitys(const QString &teksti, const QString &kausi);
    // The new PDF files since `ennen`, their text joined.
    QString uudetTulosteet(qsizetype ennen) const;

    std::unique_ptr<TilaKehys> m_t;
};

void TestJoulukuu2018::initTestCase()
{
    m_t = std::make_unique<TilaKehys>(2018, Nyt);
    QVERIFY(m_t->k->ok);
    m_t->avaa();
}

void TestJoulukuu2018::cleanupTestCase()
{
    m_t.reset();
}

void TestJoulukuu2018::yrityksenTiedot()
{
    m_t->yrityksenTiedot();
}

// The TyEL contract number typed on the control-data page of the basic-data
// window, as the insurer gives it; the window completes it to its eleven
// characters.
void TestJoulukuu2018::tyelSopimus()
{
    bool avattu = false;
    m_t->modaalit->seuraava<TFormPerus>([&](TFormPerus &f) {
        avattu = true;
        f.pc_Perustiedot->setCurrentIndex(TFormPerus::Ohjaustiedot);
        f.E_TyelSopNro->setFocus();
        f.E_TyelSopNro->selectAll();
        QTest::keyClicks(f.E_TyelSopNro, TyelSopimus);
        QTest::keyClick(f.E_TyelSopNro, Qt::Key_Tab);
        QCOMPARE(f.E_TyelSopNro->text(), TyelSopimusTaytetty);
        f.Act_poistu->trigger();
    });
    paa().Act_Yritystiedot->trigger();
    m_t->eiViesteja();
    QVERIFY(avattu);
    QCOMPARE(DModVN->Hae_TyelSopNumero(QStringLiteral("1")), TyelSopimusTaytetty);
}

void TestJoulukuu2018::tyontekijat()
{
    QList<Tyontekija> tekijat;
    for (const Palkka *p : Palkat)
        tekijat << p->tyontekija();
    m_t->lisaaTyontekijat(tekijat);
}

void TestJoulukuu2018::palkat_data()
{
    QTest::addColumn<int>("kuka");
    QTest::newRow("Laine, 58 v") << 0;
    QTest::newRow("Nurmi, 17 v") << 1;
    QTest::newRow("Koski, alle TyEL-rajan") << 2;
}

// Each pay added from the main window's add-pay dialog, its rows typed in
// the pay entry form, calculated, saved and approved.
void TestJoulukuu2018::palkat()
{
    QFETCH(int, kuka);
    const Palkka &p = *Palkat.at(kuka);
    const int tekija = m_t->tekijaNro(p.sukunimi);
    QVERIFY(tekija > 0);
    QMap<QString, double> laskettu;
    m_t->lisaaPalkka(tekija, Alku, Loppu, Maksupaiva, [&p](TPalkkaKForm &lomake) {
        if (p.eiTyel) {
            QCheckBox *ei = lomake.DBCheckBoxEiTyel;
            QTest::mouseClick(ei, Qt::LeftButton, {}, QPoint(4, ei->height() / 2));
            QVERIFY(ei->isChecked());
        }
        kirjoitaRivi(lomake, 0, 1111, p.tunnit, p.tuntipalkka);
        if (p.km > 0)
            kirjoitaRivi(lomake, 1, 6300, p.km, 0.42);
        if (p.ayMaksu > 0)
            kirjoitaRivi(lomake, 1, 7100, 1, p.ayMaksu);
        // The income page and back to the deductions: the switch calculates.
        palkkaruudukko::sivulle(lomake, 0);
        palkkaruudukko::sivulle(lomake, 1);
    }, &laskettu);
    if (QTest::currentTestFailed())
        return;

    vertaaLaskettuun(laskettu, p);
    if (QTest::currentTestFailed())
        return;
    // Stored approved, in the pay year 2018, with the TyEL wage the notices report.
    QCOMPARE(arvo(QStringLiteral("SELECT Pvaihe || ' ' || PalkkaVuosi || ' ' || KuittausPvm || ' ' || EiTyel "
                                 "FROM VN_PALKAT WHERE TekijaNro = ?"),
                  {tekija})
                 .toString(),
             QStringLiteral("1 2018 2018-12-20 %1").arg(p.eiTyel ? 1 : 0));
    QCOMPARE(tallennettu(p, "SaaRahaa"), p.netto);
    QCOMPARE(tallennettu(p, "EPAElakePalkka"), p.eiTyel ? 0.0 : p.brutto);
    QCOMPARE(tallennettu(p, "Tja16"), qRound64((p.telTt + p.tvmTt) * 100) / 100.0);
}

// The three pays marked in the list and their slips printed.
void TestJoulukuu2018::palkkalaskelmat()
{
    paa().Act_MerkitseKaikki->trigger();
    QCOMPARE(m_t->k->merkityt().size(), 3);
    QString pdf;
    m_t->tulostaLaskelmat(pdf);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE Tulostettu = 1")).toInt(), 3);
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    const QString teksti = pdfTeksti(pdf);
    for (const Palkka *p : Palkat) {
        QStringList rivit = {
            euroa(p->tunnit) + QStringLiteral("\\s+") + euroa(p->tuntipalkka) + QStringLiteral("\\s+") + euroa(p->brutto),
            QStringLiteral("Bruttopalkka\\s+") + euroa(p->brutto),
            QStringLiteral("Ennakonpidätys\\s+") + euroa(p->vero),
            QStringLiteral("Maksetaan\\s+") + euroa(p->netto),
        };
        if (p->km > 0)
            rivit << euroa(p->km) + QStringLiteral("\\s+0,42\\s+") + euroa(p->kmRaha);
        laskelmassa(teksti, *p, rivit);
        if (QTest::currentTestFailed())
            return;
    }
}

// The SEPA file of the three marked pays: the net pays as its amounts, the
// debit the bank day before the pay day, and the pays paid.
void TestJoulukuu2018::maksuaineisto()
{
    QString sepa;
    QByteArray xml;
    m_t->maksuaineisto(sepa, xml);
    if (QTest::currentTestFailed())
        return;
    // 1 496.12 + 777.30 + 42.29 = 2 315.71 in three payments.
    QVERIFY(xml.contains("<NbOfTxs>3</NbOfTxs>"));
    for (const Palkka *p : Palkat) {
        QVERIFY(xml.contains(QStringLiteral("<InstdAmt Ccy=\"EUR\">%1</InstdAmt>").arg(p->netto, 0, 'f', 2).toUtf8()));
        QVERIFY(xml.contains(QStringLiteral("<IBAN>%1</IBAN>").arg(p->iban).toUtf8()));
    }
    QVERIFY(xml.contains("<ReqdExctnDt>2018-12-19</ReqdExctnDt>"));
    QCOMPARE(arvo(QStringLiteral("SELECT group_concat(Pvaihe, ';') FROM VN_PALKAT")).toString(), QStringLiteral("2;2;2"));
}

// The transfer of December to the bookkeeping: one voucher that balances,
// the sums per account of the farm model 311:
//   6010 wages                2 432.00 + 920.00 + 48.00        = 3 400.00  debit
//   7800 km allowances           50.40 +  16.80                 =    67.20  debit
//   2950 union fees              35.00 +  10.00                 =    45.00  credit
//   2910 withholding            714.16 +  73.60 + 4.80          =   792.56  credit
//   2930 TyEL, employee         190.91 +  58.42                 =   249.33  credit
//   2940 unemployment, employee  46.21 +  17.48 + 0.91          =    64.60  credit
//   1910 the bank: net pays   1 496.12 + 777.30 + 42.29         = 2 315.71  credit
//   6300 health insurance        20.92 +   7.91 + 0.41          =    29.24  debit
//   2920 its debt                                               =    29.24  credit
// 3 400.00 + 67.20 + 29.24 = 3 496.44
//   = 45.00 + 792.56 + 249.33 + 64.60 + 2 315.71 + 29.24.
void TestJoulukuu2018::kirjanpitosiirto()
{
    QVERIFY(m_t->siirraKirjanpitoon(Alku, Loppu, Maksupaiva));
    Database db;
    db.open(m_t->k->yritys);
    TilaKehys::yksiTasapainoinenTosite(db, QStringLiteral(" FROM vien"));
    QMap<QString, double> tileilla;
    Statement s = db.prepare(QStringLiteral("SELECT Tilinro, SUM(Summa) FROM vien GROUP BY Tilinro"));
    while (s.step())
        tileilla.insert(s.text(0), qRound64(s.real(1) * 100) / 100.0);
    const QMap<QString, double> odotetut{{"6010", 3400.00},  {"7800", 67.20},  {"2950", -45.00},
                                         {"2910", -792.56},  {"2930", -249.33}, {"2940", -64.60},
                                         {"1910", -2315.71}, {"6300", 29.24},  {"2920", -29.24}};
    QCOMPARE(tileilla.keys(), odotetut.keys());
    for (auto i = odotetut.cbegin(); i != odotetut.cend(); ++i)
        QVERIFY2(qFuzzyCompare(tileilla.value(i.key()), i.value()),
                 qPrintable(QStringLiteral("%1: %2, odotettu %3").arg(i.key()).arg(tileilla.value(i.key())).arg(i.value())));
    QCOMPARE(summa(&Palkka::brutto), 3400.00);
    QCOMPARE(summa(&Palkka::vero), 792.56);
    QCOMPARE(summa(&Palkka::netto), 2315.71);
    QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE KPVaihe = 1")).toInt(), 3);
}

// The periodic return of December 2018 filled from the pays, written as the
// e-file and its payment slip printed.
//   601 wages                  2 432.00 + 920.00 + 48.00 = 3 400.00
//   602 withholding              714.16 +  73.60 +  4.80 =   792.56
//   609 base of the contribution                           3 400.00
//   610 the contribution          20.92 +   7.91 +  0.41 =    29.24
// The record (VSRTASKV): identifier:value lines, amounts with a decimal
// comma, 010 the employer, 050 "K" a month, 052 and 053 the period, 042 the
// contact's telephone, 601/602/609/610 the sums above, 999 the record's
// number. December 2018 is the last period the tax administration takes
// on this return (Verohallinto, "Poistuvat ilmoitukset"
// https://www.vero.fi/tulorekisteri/yritykset-ja-organisaatiot/suorituksen-maksajat/palkkatiedot/poistuvat-ilmoitukset/
// and "Näin ilmoitat palkat ja työnantajasuoritukset", due 12.1.2019
// https://www.vero.fi/yritykset-ja-yhteisot/tietoa-yritysverotuksesta/yritys_tyonantajana/n%C3%A4in-ilmoitat-palkat-ja-ty%C3%B6nantajasuoritukset/);
// 198, the making time, is in every file sent from 2017 on (Verohallinto,
// "Ohjelmistokehittäjien tietoon 18.9.2017"
// https://www.vero.fi/tietoa-verohallinnosta/verohallinnon_esittely/uutiset/uutiset/2017/ohjelmistokehittajien-tietoon-18.9.2017/).
void TestJoulukuu2018::kausiveroilmoitus()
{
    const QString tiedosto = m_t->kausiveroTiedosto(Alku);
    QVERIFY(!QFile::exists(tiedosto));
    const qsizetype ennen = m_t->modaalit->pdf.size();
    QMap<QString, QString> ilmoitus;
    m_t->kausiveroilmoitus(Alku, ilmoitus, true);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ilmoitus.value("601"), raha(summa(&Palkka::brutto)));
    QCOMPARE(ilmoitus.value("602"), raha(summa(&Palkka::vero)));
    QCOMPARE(ilmoitus.value("609"), raha(3400.00));
    QCOMPARE(ilmoitus.value("610"), raha(summa(&Palkka::sotu)));
    QCOMPARE(ilmoitus.value("l601"), QStringLiteral("3\u00A0400,00")); // thousands apart on screen
    QCOMPARE(ilmoitus.value("l602"), QStringLiteral("792,56"));
    QCOMPARE(ilmoitus.value("l610"), QStringLiteral("29,24"));
    // The stored pays give the same sums.
    QCOMPARE(arvo(QStringLiteral("SELECT printf('%.2f/%.2f/%.2f', SUM(Brutto), SUM(Vero), SUM(Sotu)) FROM VN_PALKAT "
                                 "WHERE KuittausPvm BETWEEN '2018-12-01' AND '2018-12-31'"))
                 .toString(),
             QStringLiteral("3400.00/792.56/29.24"));

    QVERIFY2(QFile::exists(tiedosto), qPrintable(tiedosto));
    const QStringList odotetut = {
        QStringLiteral("000:VSRTASKV"), QStringLiteral("010:") + YTunnus, QStringLiteral("198:") + Aikaleima,
        QStringLiteral("014:*"),        QStringLiteral("048:*"),          QStringLiteral("011:5"),
        QStringLiteral("050:K"),        QStringLiteral("052:12"),         QStringLiteral("053:2018"),
        QStringLiteral("042:040 1234567"), QStringLiteral("601:3400,00"), QStringLiteral("602:792,56"),
        QStringLiteral("609:3400,00"),  QStringLiteral("610:29,24"),      QStringLiteral("999:1"),
    };
    QCOMPARE(ilmanOhjelmaa(tunnustiedot(tiedosto)), odotetut);

    // The payment slip of the tax account: the withholding and the
    // contribution payable, no tax at source.
    QCOMPARE(ilmoitus.value("t604"), QStringLiteral("792,56"));
    QCOMPARE(ilmoitus.value("t610"), QStringLiteral("29,24"));
    QCOMPARE(m_t->modaalit->pdf.size(), ennen + 1);
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    // The tax administration's accounts are not in the shipped base data: the
    // slip has the period, the reference and the sums, without a barcode.
    const QString teksti = uudetTulosteet(ennen);
    for (const QString &t : {QStringLiteral("Mansikkatila Laine"), QStringLiteral("Ilmoitusjakso:\\s+12 - 2018\n"),
                             QStringLiteral("Ennakonpidätys:\\s+792,56\n"), QStringLiteral("Lähdevero:\\s+0,00\n"),
                             QStringLiteral("Sairausvakuutusmaksu:\\s+29,24\n"),
                             QStringLiteral("Kaikki maksut yhteensä:\\s+") + euroa(792.56 + 29.24) + u'\n',
                             QStringLiteral("1232")})
        QVERIFY2(QRegularExpression(t).match(teksti).hasMatch(), qPrintable(t + QStringLiteral(" puuttuu:\n") + teksti));
}

// The monthly report of December 2018 printed: the same wages, withholding
// and contribution as the periodic return.
void TestJoulukuu2018::kuukausiraportti()
{
    const qsizetype ennen = m_t->modaalit->pdf.size();
    QMap<QString, QString> luvut;
    m_t->kuukausiraportti(luvut);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(luvut.value("kk"), QStringLiteral("2018-12-01"));
    QCOMPARE(StrToFloat(luvut.value("501")) + StrToFloat(luvut.value("503")), 3400.00);
    QCOMPARE(luvut.value("505"), QStringLiteral("792,56"));
    QCOMPARE(luvut.value("507"), QStringLiteral("29,24"));
    QCOMPARE(m_t->modaalit->pdf.size(), ennen + 1);
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    const QString teksti = uudetTulosteet(ennen);
    for (const QString &t : {QStringLiteral("joulukuu 2018"), YTunnus})
        QVERIFY2(teksti.contains(t), qPrintable(t + QStringLiteral(" puuttuu:\n") + teksti));
    // Each employee's wages, withholding and contribution; the month's
    // TyEL wages with the employees' and the employer's shares, and the
    // wages under unemployment insurance.
    QList<QStringList> rivit = {
        {QStringLiteral("Ennakonpidätyksen alaiset palkat"), euroa(3400.00), euroa(0)},
        {QStringLiteral("Maksu"), euroa(792.56), euroa(0), euroa(29.24)},
        {QStringLiteral("Yhteensä 3 työntekijää"), euroa(3400.00), euroa(3400.00), euroa(792.56), euroa(29.24)},
        {QStringLiteral("TyEL"), euroa(TyelPalkat), euroa(TyelTyontekija), euroa(TyelTyonantaja), euroa(3400.00)},
    };
    for (const Palkka *p : Palkat) {
        const QString nimi = p->sukunimi + u' ' + p->etunimi;
        rivit << QStringList {nimi, p->hetu, euroa(p->brutto), euroa(p->vero)};
        rivit << QStringList {QString::number(m_t->tekijaNro(p->sukunimi)), nimi, euroa(p->brutto), euroa(p->brutto),
                              euroa(p->vero), euroa(p->sotu)};
    }
    for (const QStringList &rivi : rivit)
        QVERIFY2(rivilla(teksti, rivi), qPrintable(rivi.join(u' ') + QStringLiteral(" puuttuu:\n") + teksti));
}

// The annual notification of the pay year 2018 from the Ilmoitukset menu:
// collected, printed and written as its files, one a part: VSPSERIE a payee
// and income type, VSPSVYHT the payer's summary. In the files of 2016-2018:
// 084 the income type, 058 the year, 010 the payer, 083 the payee's identity
// code, 085 the payee's name, 114 the wages, 115 the withholding, 116 the
// employee's pension and unemployment contributions, 155 the kilometres and
// 156 their tax-free allowance, 198 the making time (from 2017 on). The
// amounts and income types as the tax administration's record description
// (Verohallinto A130/200/2014 version 3.2, "Työnantajan tai suorituksen
// maksajan vuosi-ilmoitus ja rajoitetusti verovelvollisille maksetut
// suoritukset, tietuekuvaus vuodelta 2015"
// http://docplayer.fi/23980721-Tyonantajan-tai-suorituksen-maksajan-vuosi-ilmoitus-ja-rajoitetusti-verovelvollisille-maksetut-suoritukset-tietuekuvaus.html)
// and the form's guide ("2017 - Työnantajan tai suorituksen maksajan
// vuosi-ilmoitus, täyttöohje"
// https://www.vero.fi/tietoa-verohallinnosta/yhteystiedot-ja-asiointi/lomakkeet/tayttoohjeet/2017__tyonantajan_tai_suorituksen_maksa/)
// give them; P is the income type of a wage of the main occupation. The
// notification is taken up to the pay year 2018 ("Poistuvat ilmoitukset",
// above).
void TestJoulukuu2018::vuosiIlmoitus()
{
    const QString kansio = OhjaustiedotOlio->GetSahkoinenIlmoitusPolku();
    const QString erittely = kansio + QStringLiteral("vuosiilm-2018-saajakohtaiset-") + YTunnus + QStringLiteral(".txt");
    const QString yhteenveto = kansio + QStringLiteral("vuosiilm-2018-yhteenveto-") + YTunnus + QStringLiteral(".txt");
    const qsizetype ennen = m_t->modaalit->pdf.size();
    bool tehty = false;
    m_t->modaalit->seuraava<TFormVuosiIlm>([&](TFormVuosiIlm &f) {
        // December: the year of the pays is proposed.
        QCOMPARE(f.EditPalkkavuosi->value(), 2018);
        QTest::mouseClick(f.btnMuodosta, Qt::LeftButton);
        QVERIFY(f.btnTulosta->isEnabled());
        QVERIFY(f.btnKonekielinen->isEnabled());
        // No payee is taxed at source: that part is neither printed nor written.
        QVERIFY(f.Erittely);
        QVERIFY(!f.Lahdeverot);
        QVERIFY(f.Yhteenveto);
        QTest::mouseClick(f.btnTulosta, Qt::LeftButton);
        QTest::mouseClick(f.btnKonekielinen, Qt::LeftButton);
        tehty = true;
        QTest::mouseClick(f.btnPoistu, Qt::LeftButton);
    });
    const qsizetype ilmoituksia = m_t->muistio.ilmoitukset.size();
    paa().Act_VuosiIlmoitus->trigger();
    m_t->eiViesteja();
    QVERIFY(tehty);
    QCOMPARE(m_t->muistio.ilmoitukset.size(), ilmoituksia + 1);
    const QString viesti = m_t->muistio.ilmoitukset.last();
    QVERIFY2(viesti.contains(erittely) && viesti.contains(yhteenveto), qPrintable(viesti));
    QCOMPARE(QDir(kansio).entryList({QStringLiteral("vuosiilm-2018-l*")}, QDir::Files), QStringList());

    // One record a payee, in the order of the payees' rows.
    const QList<QStringList> saajat = tietueet(tunnustiedot(erittely));
    QCOMPARE(saajat.size(), 3);
    for (const Palkka *p : Palkat) {
        QStringList odotettu = {QStringLiteral("000:VSPSERIE"),
                                QStringLiteral("198:") + Aikaleima,
                                QStringLiteral("084:P"),
                                QStringLiteral("058:2018"),
                                QStringLiteral("010:") + YTunnus,
                                QStringLiteral("085:") + p->sukunimi + u' ' + p->etunimi,
                                QStringLiteral("083:") + p->hetu,
                                QStringLiteral("048:*"),
                                QStringLiteral("014:*"),
                                QStringLiteral("114:") + raha(p->brutto),
                                QStringLiteral("115:") + raha(p->vero),
                                QStringLiteral("116:") + raha(p->telTt + p->tvmTt)};
        if (p->km > 0)
            odotettu << QStringLiteral("155:%1").arg(p->km) << QStringLiteral("156:") + raha(p->kmRaha);
        const auto oma = std::find_if(saajat.cbegin(), saajat.cend(), [p](const QStringList &t) {
            return t.contains(QStringLiteral("083:") + p->hetu);
        });
        QVERIFY2(oma != saajat.cend(), qPrintable(p->hetu));
        QStringList tietue = ilmanOhjelmaa(*oma);
        QVERIFY(tietue.last().startsWith(QStringLiteral("999:")));
        tietue.removeLast();
        QCOMPARE(tietue, odotettu);
        // And the stored pays say the same.
        QCOMPARE(tallennettu(*p, "Tja16"), qRound64((p->telTt + p->tvmTt) * 100) / 100.0);
    }
    QCOMPARE(saajat.at(0).last(), QStringLiteral("999:1"));
    QCOMPARE(saajat.at(2).last(), QStringLiteral("999:3"));

    // The summary: 614 sums only the income types of the summary group 14,
    // none here; 631, 650 and 670 are the user's to enter in the correction
    // dialog, none here; 613 "0", wages were paid; the company's contact
    // person for taxation and the telephone.
    const QStringList odotettu = {QStringLiteral("000:VSPSVYHT"), QStringLiteral("198:") + Aikaleima,
                                  QStringLiteral("058:2018"),     QStringLiteral("010:") + YTunnus,
                                  QStringLiteral("041:Laine, Kaarina"), QStringLiteral("042:040 1234567"),
                                  QStringLiteral("048:*"),        QStringLiteral("014:*"),
                                  QStringLiteral("631:0,00"),     QStringLiteral("614:0,00"),
                                  QStringLiteral("650:0,00"),     QStringLiteral("613:0"),
                                  QStringLiteral("999:1")};
    QCOMPARE(ilmanOhjelmaa(tunnustiedot(yhteenveto)), odotettu);

    QVERIFY(m_t->modaalit->pdf.size() > ennen);
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    const QString teksti = uudetTulosteet(ennen);
    for (const QString &t : {QStringLiteral("Vuosi-ilmoitus: saajakohtaiset tiedot"), QStringLiteral("Vuosi-ilmoitus: yhteenveto"),
                             QStringLiteral("Mansikkatila Laine ") + YTunnus, QStringLiteral("Vuosi 2018")})
        QVERIFY2(teksti.contains(t), qPrintable(t + QStringLiteral(" puuttuu:\n") + teksti));
    // The payees' rows, as in the file: the wages (114), withholding (115),
    // the employee's contributions (116), the other deductions (117), the
    // car benefit (120), the wages free of the contribution (136), the other
    // tax-free allowances (150) and the kilometre allowances (156); then the
    // year's summary by income type and the rents (614).
    QList<QStringList> rivit = {
        {QStringLiteral("Yhteensä 3 riviä"), euroa(3400.00), euroa(792.56), euroa(249.33 + 64.60), euroa(0), euroa(0),
         euroa(0), euroa(0), euroa(67.20)},
        {QStringLiteral("P"), QStringLiteral("Palkka"), euroa(3400.00), euroa(792.56), QStringLiteral("3")},
        {QStringLiteral("614"), QStringLiteral("Vuokrat yhteensä"), euroa(0)},
    };
    for (int i = 0; i < Palkat.size(); ++i) {
        const Palkka &p = *Palkat.at((i + 2) % 3);   // by surname: Koski, Laine, Nurmi
        rivit << QStringList {QString::number(i + 1), p.hetu, p.sukunimi + u' ' + p.etunimi, QStringLiteral("P"),
                              euroa(p.brutto), euroa(p.vero), euroa(p.telTt + p.tvmTt), euroa(0), euroa(0), euroa(0),
                              euroa(0), euroa(p.kmRaha)};
    }
    for (const QStringList &rivi : rivit)
        QVERIFY2(rivilla(teksti, rivi), qPrintable(rivi.join(u' ') + QStringLiteral(" puuttuu:\n") + teksti));
    // The summary page carries the summary file's items with the file's
    // values, 670 (set by hand) among them, and nothing the file does not
    // carry (no 630 or 640).
    const QString yhteenvetosivu = teksti.mid(teksti.indexOf(QStringLiteral("Vuosi-ilmoitus: yhteenveto")));
    QStringList kohdat;
    const QRegularExpression kohta(QStringLiteral("\\n\\s*(6\\d\\d)\\s+\\S[^\\n]*?\\s(\\S+)\\s*(?=\\n)"));
    for (auto osumat = kohta.globalMatch(yhteenvetosivu); osumat.hasNext();) {
        const auto osuma = osumat.next();
        kohdat << osuma.captured(1) + u':' + osuma.captured(2);
    }
    QCOMPARE(kohdat, (QStringList{"631:0,00", "670:0,00", "614:0,00", "650:0,00", "613:0"}));
}

void TestJoulukuu2018::tyelIlmoitus(bool vuosi, QString &tiedosto, QString &tuloste)
{
    const qsizetype ennen = m_t->modaalit->pdf.size();
    const qsizetype ilmoituksia = m_t->muistio.ilmoitukset.size();
    QString piiri;
    m_t->modaalit->seuraava<TF_TyEL>([&](TF_TyEL &d) {
        if (vuosi) {
            for (QRadioButton *r : d.RG_aika->findChildren<QRadioButton *>())
                if (r->text() == QStringLiteral("Vuosi"))
                    QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(4, r->height() / 2));
            QCOMPARE(d.RG_aika->itemIndex(), 1);
        }
        for (const auto &[kentta, arvo] : {std::pair {d.EditKK, 12}, std::pair {d.EditVuosi, 2018}}) {
            kentta->setFocus();
            QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(kentta, QString::number(arvo));
            QTest::keyClick(kentta, Qt::Key_Tab);
            QCOMPARE(kentta->value(), arvo);
        }
        QCOMPARE(d.Otsikko(), vuosi ? QStringLiteral("Vuosi 2018") : QStringLiteral("joulukuu 2018"));
        piiri = d.JvDBComboBox1->value();
        QTest::mouseClick(d.btnKonekielinenAineisto, Qt::LeftButton);
        QTest::mouseClick(d.btnTulosta, Qt::LeftButton);
        QTest::mouseClick(d.btnPoistu, Qt::LeftButton);
    });
    paa().Act_TyeL->trigger();
    m_t->eiViesteja();
    QCOMPARE(piiri, QStringLiteral("1"));
    QCOMPARE(m_t->muistio.ilmoitukset.size(), ilmoituksia + 1);
    const QString nimi = DModVN->Hae_TyelSopNimi(piiri).remove(u' ');
    tiedosto = QDir(OhjaustiedotOlio->GetTyelIlmoitusPolku())
                   .filePath((vuosi ? QStringLiteral("Tyel_ilmoitus_2018_") : QStringLiteral("Kuukausi_ilmoitus_12_2018_"))
                             + nimi + QStringLiteral(".txt"));
    QVERIFY2(m_t->muistio.ilmoitukset.last().contains(tiedosto), qPrintable(m_t->muistio.ilmoitukset.last()));
    QCOMPARE(m_t->modaalit->pdf.size(), ennen + 1);
    tuloste = TilaKehys::pdfLuettavissa() ? uudetTulosteet(ennen) : QString();
}

// The TyEL monthly notice of December 2018 and the month's remittance.
// Each earnings record ("L2"): 6 blanks, the year, the TyEL wage in cents
// (9 digits), 25 blanks, the month, 31 blanks and "3".
//   Laine 2 432.00, Nurmi 920.00: together 3 352.00 of TyEL wages.
void TestJoulukuu2018::tyelKuukausi()
{
    QString tiedosto, teksti;
    tyelIlmoitus(false, tiedosto, teksti);
    if (QTest::currentTestFailed())
        return;
    const auto ansiot = [](const Palkka &p) {
        return QStringLiteral("L2") + QString(6, u' ') + QStringLiteral("2018")
            + QStringLiteral("%1").arg(qRound64(p.brutto * 100), 9, 10, QLatin1Char('0')) + QString(25, u' ')
            + QStringLiteral("12") + QString(31, u' ') + u'3';
    };
    const QStringList odotetut = {henkilotietue(u'K', Laine), ansiot(Laine), henkilotietue(u'K', Nurmi), ansiot(Nurmi)};
    const QStringList tietueet = tyelTietueet(tiedosto);
    QCOMPARE(tietueet, odotetut);
    for (const QString &t : tietueet)
        QCOMPARE(t.size(), 80);
    QCOMPARE(arvo(QStringLiteral("SELECT printf('%.2f', SUM(EPAElakePalkka)) FROM VN_PALKAT")).toString(),
             QStringLiteral("3352.00"));

    if (teksti.isEmpty())
        QSKIP("pdftotext puuttuu");
    tyelTilitys(teksti, QStringLiteral("joulukuu 2018"));
}

// The TyEL annual notice of 2018 and the year's remittance. Each earnings
// record ("B2", in force): the start of the insurance (ddmmyy, the start of
// the employment), the year, the year's TyEL wage in cents (9 digits), 9
// blanks, no end (6 blanks and 1 blank), 42 blanks and "1".
void TestJoulukuu2018::tyelVuosi()
{
    QString tiedosto, teksti;
    tyelIlmoitus(true, tiedosto, teksti);
    if (QTest::currentTestFailed())
        return;
    const auto ansiot = [](const Palkka &p) {
        return QStringLiteral("B2") + p.aloitti.toString(QStringLiteral("ddMMyy")) + QStringLiteral("2018")
            + QStringLiteral("%1").arg(qRound64(p.brutto * 100), 9, 10, QLatin1Char('0')) + QString(9 + 7, u' ')
            + QString(42, u' ') + u'1';
    };
    const QStringList odotetut = {henkilotietue(u'A', Laine), ansiot(Laine), henkilotietue(u'A', Nurmi), ansiot(Nurmi)};
    const QStringList tietueet = tyelTietueet(tiedosto);
    QCOMPARE(tietueet, odotetut);
    for (const QString &t : tietueet)
        QCOMPARE(t.size(), 80);

    if (teksti.isEmpty())
        QSKIP("pdftotext puuttuu");
    tyelTilitys(teksti, QStringLiteral("Vuosi 2018"));
}

// The remittance printout of the period: the group with its contract, each
// insured's TyEL wages, their sum and the contribution reckoned from it with
// the rates of a worker under 53; Koski is not on it.
void TestJoulukuu2018::tyelTilitys(const QString &teksti, const QString &kausi)
{
    QVERIFY2(rivilla(teksti, {QStringLiteral("Mansikkatila Laine"), kausi}), qPrintable(teksti));
    QVERIFY2(teksti.contains(QStringLiteral("Henkilöpiiri: 1 / ")) && teksti.contains(TyelSopimusTaytetty),
             qPrintable(teksti));
    for (const Palkka *p : {&Laine, &Nurmi})
        QVERIFY2(rivilla(teksti, {p->hetu, p->sukunimi + u' ' + p->etunimi, euroa(p->brutto)}), qPrintable(teksti));
    QVERIFY2(rivilla(teksti, {QStringLiteral("Yhteensä 2 työntekijää"), euroa(TyelPalkat)}), qPrintable(teksti));
    QVERIFY2(rivilla(teksti, {QStringLiteral("Vakuutusmaksu"), QStringLiteral("(6,35% + 18,05%) * ") + FloatToStr(TyelPalkat)
                                                                  + QStringLiteral(" = ") + euroa(TyelMaksu) + QStringLiteral(" €")}),
             qPrintable(teksti));
    QCOMPARE(TyelTyontekija + TyelTyonantaja, TyelMaksu);
    QVERIFY2(!teksti.contains(Koski.sukunimi), qPrintable(teksti));
}

QString TestJoulukuu2018::uudetTulosteet(qsizetype ennen) const
{
    QString teksti;
    for (qsizetype i = ennen; i < m_t->modaalit->pdf.size(); ++i)
        teksti += pdfTeksti(m_t->modaalit->pdf.at(i));
    return teksti;
}

VX_TEST_MAIN(TestJoulukuu2018)
#include "tst_joulukuu2018.moc"
