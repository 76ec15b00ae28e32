// A small farm's pay year 2025 from start to finish through the program's own
// windows: the company and four employees (one a foreign seasonal worker
// taxed at source), the work diary's master data and
// a scale computer set up from the master's exchange files, twelve months of
// the picker's events typed in the diary, a summer of weighings at the scale
// computer's station (a pseudo-terminal pair for the scale, the worker's card
// read as typed keys) carried to the master through the exchange folder, the
// pays with their slips, payment files, vouchers, periodic returns and
// monthly reports, the diary's reports of the year, then the year end: the
// annual notification, the TyEL notice and remittance, the salary
// certificate, the pay-type summaries, the change to the pay year 2026 and
// the repair tool's silent check of the company folder. The year is 2025 so
// that the year changed into, 2026, is one the shipped base data holds.

#include "data/ohjaustiedot.h"
#include "data/uusiyritys.h"
#include "diary/asetukset.h"
#include "diary/exchange/formpaivakirjatuo.h"
#include "diary/exchange/formpaivakirjavie.h"
#include "diary/formpaivakirja.h"
#include "diary/formpaivakirjaedit.h"
#include "diary/hinnasto.h"
#include "diary/scale/formvaaka.h"
#include "diary/scale/vaakapari.h"
#include "diary/tjapvm.h"
#include "diary/tlajit.h"
#include "diary/tulostapoimijaluettelo.h"
#include "diary/tulostayhteenveto.h"
#include "e2etuki.h"
#include "filings/bookkeeping/formkpsiirto.h"
#include "filings/pension/tyel.h"
#include "filings/tax/formvuosiilm.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/controls/radiogrp.h"
#include "framework/controls/valuecombobox.h"
#include "framework/rasti.h"
#include "framework/tulostapdfiin.h"
#include "payroll/paa/formpaa.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkaruudukko.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/formperus.h"
#include "payroll/perus/hloedit.h"
#include "payroll/yhteiset/kysypm.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "platform/db/database.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"
#include "printing/palkkalajienyhteenvedot.h"
#include "tilakehys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStandardPaths>
#include <QtTest>
#include "testimain.h"

namespace {

constexpr int Vuosi = 2025;

// Kaarina Laine, born 10.1.1970: 55 all year. 170 h a month at 18.75 = 3 187.50;
// her card's limit 30 000.00 is crossed in October:
//   January - September  3 187.50 x 20.5 %                      = 653.44
//   October   (30 000 - 9 x 3 187.50) x 20.5 % = 1 312.50 x 20.5 % = 269.06
//             (3 187.50 - 1 312.50) x 38 %    = 1 875.00 x 38 %   = 712.50  together 981.56
//   November, December  3 187.50 x 38 %                          = 1 211.25
// At 53-62 her TyEL is 8.65 % in 2025: 275.71875 -> 275.72; unemployment
// insurance 0.59 %: 18.80625 -> 18.81.
const Tyontekija Laine{QStringLiteral("Laine"), QStringLiteral("Kaarina"), QStringLiteral("100170-234V"),
                       QStringLiteral("FI5350000120000010"), QDate(2024, 3, 1), 20.5, 38, 30000, 0};
// Eetu Nurmi, born 15.1.2008: 17 from the 15th of January, all the year.
// 80 h a month at 11.50 = 920.00, withheld at 8 % = 73.60. TyEL 7.15 % from
// February, the month after the 17th birthday: 65.78; no unemployment
// insurance under 18.
const Tyontekija Nurmi{QStringLiteral("Nurmi"), QStringLiteral("Eetu"), QStringLiteral("150108A345N"),
                       QStringLiteral("FI0380001700000012"), QDate(2024, 6, 1), 8, 25, 12000, 0};
// Aapo Koski, born 1.6.1990, picks strawberries from May to September and is
// paid by the kilogram from the work diary.
const Tyontekija Koski{QStringLiteral("Koski"), QStringLiteral("Aapo"), QStringLiteral("010690-456D"),
                       QStringLiteral("FI5310000000000012"), QDate(2025, 5, 1), 15, 35, 5000, 0};
// Somchai Saelim, born 12.3.1992, a seasonal worker from Thailand without a
// Finnish identity code (his birth date stands in its place), works in June
// and July at 11.20 an hour. His card's payment kind is pay taxed at source
// without the employer's health-insurance contribution ("A1 Lähdeveron
// alainen palkka (ei sotua)", income type 1); his source-tax card's rate is 35 %.
// At 33 his TyEL is 7.15 % and his unemployment insurance 0.59 %:
//   June  160 h x 11.20 = 1 792.00: tax 627.20, TyEL 128.128 -> 128.13, TVM 10.5728 -> 10.57
//   July  172 h x 11.20 = 1 926.40: tax 674.24, TyEL 137.7376 -> 137.74, TVM 11.36576 -> 11.37
const Tyontekija Saelim{QStringLiteral("Saelim"), QStringLiteral("Somchai"), QStringLiteral("12031992"),
                        QStringLiteral("FI4210000000000016"), QDate(2025, 6, 1), 35, 0, 0, 0};
constexpr int Lahdeverolaji = 1320;
constexpr double KausityonTuntipalkka = 11.20;
struct Kausipalkka {
    double tunnit, vero, tyel, tvm;
};
const QMap<int, Kausipalkka> Kausityo{
    {6, {160, 627.20, 128.13, 10.57}},
    {7, {172, 674.24, 137.74, 11.37}},
};
// His home address and his identifier in Thailand, on the card's first page.
const QMap<QString, QString> SaelimKotimaassa{
    {QStringLiteral("UlkomHetu"), QStringLiteral("3341000123456")},
    {QStringLiteral("UlkomLahiOs"), QStringLiteral("99 Moo 4, Tambon Nong Bua")},
    {QStringLiteral("UlkomPostiNro"), QStringLiteral("34000")},
    {QStringLiteral("UlkomKaupunki"), QStringLiteral("Ubon Ratchathani")},
};

// Koski's picking per month: the days and the kilograms. The strawberry's
// price is the event type's 1.10 €/kg until the price list's 1.30 from 1 July.
struct Poiminta {
    int paiva;
    double kg;
};
const QMap<int, QList<Poiminta>> Poiminnat{
    {5, {{26, 40.5}, {28, 62}}},
    {6, {{9, 120}, {16, 150.5}, {23, 98}}},
    {7, {{7, 210}, {14, 180.25}, {21, 160}}},
    {8, {{4, 140}, {11, 90}}},
    {9, {{1, 35}}},
};
double poimintahinta(int kuukausi)
{
    return kuukausi < 7 ? 1.10 : 1.30;
}

// Koski's boxes weighed at the scale computer's station: the day and each
// box's gross kilograms as the scale sends them. A box weighs 0,5 kg, the
// event type's tare, so each net is a whole number of kilograms.
struct Punnitus {
    int paiva;
    QList<double> brutot;
};
const QMap<int, Punnitus> Punnitukset{
    {6, {12, {20.5, 18.5}}},
    {7, {18, {22.5, 19.5, 24.5}}},
    {8, {20, {15.5}}},
};
constexpr double Taara = 0.5;
constexpr int VaakaId = 3;

// The kilograms Koski picked in the month: typed in the diary and weighed.
double kilot(int kk)
{
    double kg = 0;
    for (const Poiminta &t : Poiminnat.value(kk))
        kg += t.kg;
    for (const double brutto : Punnitukset.value(kk).brutot)
        kg += brutto - Taara;
    return kg;
}

// The month's diary events of Koski: typed and weighed.
int tapahtumia(int kk)
{
    return int(Poiminnat.value(kk).size() + Punnitukset.value(kk).brutot.size());
}

// A diary window's menu entry.
void valikosta(TFormPaivakirja &p, const char *nimi)
{
    QAction *a = p.findChild<QAction *>(QString::fromLatin1(nimi));
    QVERIFY2(a, nimi);
    a->trigger();
}

// The month's pay day: its last bank day.
QDate maksupaiva(int kk)
{
    QDate paiva = QDate(Vuosi, kk, 1).addMonths(1).addDays(-1);
    while (paiva.dayOfWeek() > 5)
        paiva = paiva.addDays(-1);
    return paiva;
}

QString kuukaudenNimi(int kk)
{
    static const char *nimet[] = {"tammikuu", "helmikuu", "maaliskuu", "huhtikuu", "toukokuu", "kesäkuu",
                                  "heinäkuu", "elokuu", "syyskuu", "lokakuu", "marraskuu", "joulukuu"};
    return QString::fromUtf8(nimet[kk - 1]);
}

// A sum as the returns write it: "3352,00".
QString ilmoitettu(double summa)
{
    return QString::number(summa, 'f', 2).replace(u'.', u',');
}

// A sum as the windows show it, thousands apart: "3 352,00".
QString naytetty(double summa)
{
    return FormatNumber(summa, 2);
}

qint64 senteiksi(double summa)
{
    return qRound64(summa * 100);
}

} // namespace

class TestVuosi : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void yritysJaTyontekijat();
    void paivakirjanPerustiedot();
    void vaakakone();
    void kuukausi_data();
    void kuukausi();
    void paivakirjanTulosteet();
    void vuosiIlmoitus();
    void tyelVuosi();
    void palkkatodistus();
    void palkkalajienYhteenveto();
    void palkkavuodenVaihto();
    void palkkatodistusVuodenVaihteen_data();
    void palkkatodistusVuodenVaihteen();
    void tarmelonTarkistus();

private:
    // The month's steps, each named in the log when it fails.
    void paivakirjaan(int kk);
    void punnitukset(int kk);
    void palkat(int kk);
    void palkanRivit(int kk);
    void laskelmatJaMaksut(int kk);
    void kirjanpitoon(int kk);
    void kausiveroJaRaportti(int kk);
    // The events of `ehto` (" FROM VN_PK WHERE …" bound to `arvot`) are
    // `lkm` rows of `kg` kilos in all, each at the month's picking price.
    void kuukaudenHinnalla(int kk, const QString &ehto, const QVariantList &arvot, int lkm, double kg) const;
    // A sum over the pays paid on the pay days of `ehto` (" AND …" on VN_PALKAT).
    double palkoista(const QString &lauseke, const QString &ehto, const QVariantList &arvot = {}) const;
    // When the diary window next opens: its exchange dialog `W` from the menu
    // entry `valinta`, seen and filled by `tayta`, its `vastauksia` questions
    // answered yes into `viestit`, then OK; the diary window then closes.
    template <typename W>
    void vaihtoPaivakirjasta(const char *valinta, QStringList &viestit, int vastauksia, std::function<void(W &)> tayta);

    std::unique_ptr<TilaKehys> m_t;
    QMap<QString, int> m_tekijat;
    // The scale computer: its company folder, its scale's line and the
    // exchange folder it shares with the master.
    QString m_vaakakone;
    std::unique_ptr<Vaaka> m_vaaka;
    QString m_vaihto;
};

template <typename W>
void TestVuosi::vaihtoPaivakirjasta(const char *valinta, QStringList &viestit, int vastauksia, std::function<void(W &)> tayta)
{
    m_t->modaalit->seuraava<TFormPaivakirja>([this, valinta, &viestit, vastauksia, tayta](TFormPaivakirja &p) {
        m_t->modaalit->seuraava<W>([this, &viestit, vastauksia, tayta](W &w) {
            tayta(w);
            m_t->modaalit->hyvaksy(viestit, vastauksia);
            QTest::mouseClick(w.BtnOk, Qt::LeftButton);
        });
        valikosta(p, valinta);
        p.Act_Poistu->trigger();
    });
}

void TestVuosi::initTestCase()
{
    // Today is Thursday 2 January 2025.
    m_t = std::make_unique<TilaKehys>(Vuosi, QDateTime(QDate(Vuosi, 1, 2), QTime(9, 0)));
    QVERIFY(m_t->k->ok);
    m_t->avaa();
}

void TestVuosi::cleanupTestCase()
{
    m_t.reset();
    m_vaaka.reset();
}

double TestVuosi::palkoista(const QString &lauseke, const QString &ehto, const QVariantList &arvot) const
{
    return m_t->arvo(QStringLiteral("SELECT COALESCE(SUM(%1), 0) FROM VN_PALKAT WHERE PalkkaVuosi = %2").arg(lauseke).arg(Vuosi)
                    + ehto,
                arvot)
        .toDouble();
}

void TestVuosi::yritysJaTyontekijat()
{
    m_t->yrityksenTiedot();
    QVERIFY(!QTest::currentTestFailed());
    // The seasonal worker's card: taxed at source, his home country and
    // address there.
    m_t->lisaaTyontekijat({Laine, Nurmi, Koski, Saelim}, [](const Tyontekija &p, TFHloEdit &e) {
        if (p.sukunimi != Saelim.sukunimi)
            return;
        rasti(e.rbLahdeveroEiSotua);
        QVERIFY(e.rbLahdeveroEiSotua->isChecked());
        // A source-tax card has no limits nor additional percentage.
        QVERIFY(!e.VuosiRaja_e->isEnabled());
        QVERIFY(!e.EnnakonPLisaPros->isEnabled());
        e.Sivut->setCurrentIndex(0);
        valitse(e.findChild<QComboBox *>(QStringLiteral("Maatunnus")), QStringLiteral("TH"));
        for (auto i = SaelimKotimaassa.cbegin(); i != SaelimKotimaassa.cend(); ++i)
            kirjoita(e.findChild<TDBEdit *>(i.key()), i.value());
    });
    for (const Tyontekija *p : {&Laine, &Nurmi, &Koski, &Saelim}) {
        m_tekijat.insert(p->sukunimi, m_t->tekijaNro(p->sukunimi));
        QVERIFY(m_tekijat.value(p->sukunimi) > 0);
    }
    // Each in the company's TyEL group.
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE HenkiloPiiri = '1'")).toInt(), 4);
    const QVariantList saelim{m_tekijat.value(Saelim.sukunimi)};
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT Suorituslaji || ' ' || Maatunnus FROM VN_HENKILOT WHERE TekijaNro = ?"), saelim)
                 .toString(),
             QStringLiteral("%1 TH").arg(Lahdeverolaji));
    for (auto i = SaelimKotimaassa.cbegin(); i != SaelimKotimaassa.cend(); ++i)
        QCOMPARE(m_t->arvo(QStringLiteral("SELECT %1 FROM VN_HENKILOT WHERE TekijaNro = ?").arg(i.key()), saelim).toString(),
                 i.value());
}

// The strawberry's default price in the event types, from the diary window's
// "Perustiedot".
void TestVuosi::paivakirjanPerustiedot()
{
    bool tehty = false;
    m_t->modaalit->seuraava<TFormPaivakirja>([&](TFormPaivakirja &p) {
        m_t->modaalit->seuraava<TFormPaivakirjaTLajit>([&](TFormPaivakirjaTLajit &w) {
            QVERIFY(w.dsGrid->locate(QStringLiteral("Nimi"), QStringLiteral("Mansikanpoiminta")));
            m_t->modaalit->seuraava<TFormPaivakirjaTLajitEdit>([&](TFormPaivakirjaTLajitEdit &d) {
                QCOMPARE(d.DBEditNimi->text(), QStringLiteral("Mansikanpoiminta"));
                QVERIFY(d.ComboPalkkalaji->currentText().startsWith(QStringLiteral("1113")));
                d.DBEditOletushinta->setFocus();
                d.DBEditOletushinta->selectAll();
                QTest::keyClicks(d.DBEditOletushinta, QStringLiteral("1,10"));
                QTest::keyClick(d.DBEditOletushinta, Qt::Key_Tab);
                // The box's weight, taken off each weighing at the scale.
                d.DBEditTaara->setFocus();
                d.DBEditTaara->selectAll();
                QTest::keyClicks(d.DBEditTaara, luku(Taara));
                QTest::keyClick(d.DBEditTaara, Qt::Key_Tab);
                tehty = true;
                QTest::mouseClick(d.BtnOk, Qt::LeftButton);
            });
            w.Act_Muokkaa->trigger();
            w.Act_Poistu->trigger();
        });
        p.Act_AvaaTLajit->trigger();
        p.Act_Poistu->trigger();
    });
    m_t->paa().Act_Paivakirja->trigger();
    m_t->eiViesteja();
    QVERIFY(tehty);
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT Oletushinta || ' ' || Palkkalaji || ' ' || Taara FROM VN_PK_TLajit "
                                      "WHERE Nimi = 'Mansikanpoiminta'"))
                 .toString(),
             QStringLiteral("1.1 1113 0.5"));
}

// The scale computer: the farm's company on a computer of its own. The
// master exports its employees and diary master data into the exchange
// folder from its diary's "Tiedonsiirto"; on the scale computer the diary's
// settings make it scale 3 on the scale's line, and it imports them.
void TestVuosi::vaakakone()
{
    m_vaaka = std::make_unique<Vaaka>();
    QVERIFY(!m_vaaka->nimi().isEmpty());
    m_vaihto = m_t->ulos.filePath(QStringLiteral("vaihto"));
    QVERIFY(QDir().mkpath(m_vaihto));
    m_vaakakone = QDir(m_t->k->yritys).absoluteFilePath(QStringLiteral("../2")) + u'/';
    QVERIFY(QDir().mkpath(m_vaakakone));
    QVERIFY(PerustaYrityksenAineisto(m_vaakakone, Vuosi, 311));

    QStringList viestit;
    bool viety = false;
    vaihtoPaivakirjasta<TFmPaivakirjaVie>("ietojenVienti1", viestit, 2, [&](TFmPaivakirjaVie &w) {
        m_t->modaalit->kansioksi(m_vaihto);
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QCOMPARE(w.polkuLabel->text(), m_vaihto);
        QCOMPARE(w.windowTitle(), QStringLiteral("Vie tietoja Vaakaan"));
        viety = true;
    });
    m_t->paa().Act_Paivakirja->trigger();
    m_t->eiViesteja();
    QVERIFY(viety);
    QCOMPARE(viestit, (QStringList{QStringLiteral("Haluatko varmasti viedä tiedot?"), QStringLiteral("Kopiointi onnistui")}));

    viestit.clear();
    bool tuotu = false;
    m_t->toisellaKoneella(m_vaakakone, [&] {
        m_t->modaalit->seuraava<TFormPaivakirja>([&](TFormPaivakirja &p) {
            m_t->modaalit->seuraava<TFormPaivakirjaAsetukset>([&](TFormPaivakirjaAsetukset &d) {
                rasti(d.rbValtasuhdeVaaka);
                d.VaakaId->setFocus();
                d.VaakaId->selectAll();
                QTest::keyClicks(d.VaakaId, QString::number(VaakaId));
                d.vaaka_portti->setFocus();
                d.vaaka_portti->lineEdit()->selectAll();
                QTest::keyClicks(d.vaaka_portti, m_vaaka->nimi());
                QTest::mouseClick(d.btnOK, Qt::LeftButton);
            });
            p.Act_AvaaAsetukset->trigger();
            m_t->modaalit->seuraava<TFmPaivakirjaTuo>([&](TFmPaivakirjaTuo &w) {
                QVERIFY(!w.Hinnoittelu->isVisible());
                m_t->modaalit->kansioksi(m_vaihto);
                QTest::mouseClick(w.Button1, Qt::LeftButton);
                QCOMPARE(w.windowTitle(), QStringLiteral("Tuo tietoja Vaakaan"));
                m_t->modaalit->hyvaksy(viestit, 2);
                tuotu = true;
                QTest::mouseClick(w.BtnOk, Qt::LeftButton);
            });
            valikosta(p, "ietojentuonti1");
            p.Act_Poistu->trigger();
        });
        m_t->paa().Act_Paivakirja->trigger();
        m_t->eiViesteja();
        QVERIFY(tuotu);
        QCOMPARE(viestit.size(), 2);
        QVERIFY2(viestit.first().startsWith(QStringLiteral("Olet tuomassa alaiskoneeseen Työntekijät, Tapahtumalajit, "
                                                           "Hinnaston ja Yksiköt.")),
                 qPrintable(viestit.first()));
        QCOMPARE(viestit.last(), QStringLiteral("Kopiointi onnistui"));
        // The master's employees without their identity codes, and the
        // strawberry at its price and tare.
        QCOMPARE(m_t->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE Hetu IS NULL")).toInt(),
                 int(m_tekijat.size()));
        QCOMPARE(m_t->arvo(QStringLiteral("SELECT Oletushinta || ' ' || Taara FROM VN_PK_TLajit WHERE Nimi = 'Mansikanpoiminta'"))
                     .toString(),
                 QStringLiteral("1.1 0.5"));
    });
}

void TestVuosi::kuukausi_data()
{
    QTest::addColumn<int>("kk");
    for (int kk = 1; kk <= 12; ++kk)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(kk, 2, 10, QChar(u'0')).arg(kuukaudenNimi(kk)))) << kk;
}

// One month: the diary's picking typed, the pays entered and approved, their
// figures checked against their rows, the slips, the payment file, the
// voucher, the periodic return with its payment slip and the monthly report.
void TestVuosi::kuukausi()
{
    QFETCH(int, kk);
    // The pays are made the week before the pay day.
    Clock::setFixed(QDateTime(maksupaiva(kk).addDays(-6), QTime(9, 0)));
    const std::pair<const char *, void (TestVuosi::*)(int)> vaiheet[] = {
        {"päivätapahtumat", &TestVuosi::paivakirjaan},       {"vaaka-asema ja tiedonsiirto", &TestVuosi::punnitukset},
        {"palkat", &TestVuosi::palkat},
        {"palkkojen rivit", &TestVuosi::palkanRivit},         {"palkkalaskelmat ja maksuaineisto", &TestVuosi::laskelmatJaMaksut},
        {"kirjanpitosiirto", &TestVuosi::kirjanpitoon},       {"kausiveroilmoitus ja kuukausiraportti", &TestVuosi::kausiveroJaRaportti},
    };
    for (const auto &[nimi, vaihe] : vaiheet) {
        (this->*vaihe)(kk);
        if (QTest::currentTestFailed()) {
            qWarning("%s %d: vaihe \"%s\" epäonnistui", qPrintable(kuukaudenNimi(kk)), Vuosi, nimi);
            return;
        }
    }
}

// Koski's picking typed into the diary's entry form from the diary window's
// "Lisää", one event after another; from July on at the price list's price,
// added in the price list window on the first of July.
void TestVuosi::paivakirjaan(int kk)
{
    const QList<Poiminta> poiminnat = Poiminnat.value(kk);
    if (poiminnat.isEmpty())
        return;
    const int koski = m_tekijat.value(Koski.sukunimi);
    bool tehty = false;
    m_t->modaalit->seuraava<TFormPaivakirja>([&](TFormPaivakirja &p) {
        if (kk == 7) {
            m_t->modaalit->seuraava<TFormPaivakirjaHinnasto>([&](TFormPaivakirjaHinnasto &w) {
                m_t->modaalit->seuraava<TFormPaivakirjaHinnastoEdit>([&](TFormPaivakirjaHinnastoEdit &d) {
                    QCOMPARE(d.ComboTLaji->currentText(), QStringLiteral("Mansikanpoiminta"));
                    d.DBEditHinta->setFocus();
                    d.DBEditHinta->selectAll();
                    QTest::keyClicks(d.DBEditHinta, QStringLiteral("1,30"));
                    QTest::keyClick(d.DBEditHinta, Qt::Key_Tab);
                    QTest::mouseClick(d.BtnOk, Qt::LeftButton);
                });
                Clock::setFixed(QDateTime(QDate(Vuosi, 7, 1), QTime(8, 0)));
                w.Act_Lisaa->trigger();
                Clock::setFixed(QDateTime(maksupaiva(kk).addDays(-6), QTime(9, 0)));
                w.Act_Poistu->trigger();
            });
            p.Act_AvaaHinnasto->trigger();
        }
        m_t->modaalit->seuraava<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
            for (const Poiminta &t : poiminnat) {
                e.EditPvm->setFocus();
                e.EditPvm->selectAll();
                QTest::keyClicks(e.EditPvm, QDate(Vuosi, kk, t.paiva).toString(QStringLiteral("dd.MM.yyyy")));
                QTest::keyClick(e.EditPvm, Qt::Key_Return);
                // A new date alone keeps the price shown: the type picked
                // again fetches the day's price.
                e.ComboTLaji->setFocus();
                QTest::keyClick(e.ComboTLaji, Qt::Key_Down);
                QTest::keyClick(e.ComboTLaji, Qt::Key_Up);
                QCOMPARE(e.ComboTLaji->currentText(), QStringLiteral("Mansikanpoiminta"));
                e.DBEditPoimijaNro->setFocus();
                e.DBEditPoimijaNro->selectAll();
                QTest::keyClicks(e.DBEditPoimijaNro, QString::number(koski));
                QTest::keyClick(e.DBEditPoimijaNro, Qt::Key_Return);
                QCOMPARE(QApplication::focusWidget(), e.DBEditMaara);
                QTest::keyClicks(e.DBEditMaara, luku(t.kg));
                QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
                QApplication::processEvents();
            }
            tehty = true;
            QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton);
        });
        p.Act_Lisaa->trigger();
        p.Act_Poistu->trigger();
    });
    m_t->paa().Act_Paivakirja->trigger();
    m_t->eiViesteja();
    QVERIFY(tehty);
    // Each event stored at the month's price, quantity times price.
    const QString kuukaudelta = QStringLiteral(" FROM VN_PK WHERE TekijaNro = ? AND Pvm BETWEEN ? AND ?");
    const QVariantList ehto{koski, QDate(Vuosi, kk, 1), QDate(Vuosi, kk, 1).addMonths(1).addDays(-1)};
    double kg = 0;
    for (const Poiminta &t : poiminnat)
        kg += t.kg;
    kuukaudenHinnalla(kk, kuukaudelta, ehto, int(poiminnat.size()), kg);
}

void TestVuosi::kuukaudenHinnalla(int kk, const QString &ehto, const QVariantList &arvot, int lkm, double kg) const
{
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT COUNT(*)") + ehto, arvot).toInt(), lkm);
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT SUM(Maara)") + ehto, arvot).toDouble(), kg);
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT MIN(AHinta) || ' ' || MAX(AHinta)") + ehto, arvot).toString(),
             QStringLiteral("%1 %1").arg(poimintahinta(kk)));
    QCOMPARE(senteiksi(m_t->arvo(QStringLiteral("SELECT SUM(Yhteensa)") + ehto, arvot).toDouble()),
             senteiksi(kg * poimintahinta(kk)));
}

// Koski's boxes weighed at the scale computer's station on the month's
// weighing day and exported from its diary; then, on the master, the diary's
// import merges them priced by the master's own price list, so that from
// July they take the price the master added for July.
void TestVuosi::punnitukset(int kk)
{
    const QList<double> brutot = Punnitukset.value(kk).brutot;
    if (brutot.isEmpty())
        return;
    const QDate paiva(Vuosi, kk, Punnitukset.value(kk).paiva);
    Clock::setFixed(QDateTime(paiva, QTime(14, 0)));
    const auto palkkaviikko = qScopeGuard([kk] { Clock::setFixed(QDateTime(maksupaiva(kk).addDays(-6), QTime(9, 0))); });
    const int koski = m_tekijat.value(Koski.sukunimi);
    const qlonglong laji = m_t->arvo(QStringLiteral("SELECT Tunnus FROM VN_PK_TLajit WHERE Nimi = 'Mansikanpoiminta'")).toLongLong();
    QStringList viestit;
    int punnittu = 0;
    bool viety = false;
    // On a scale computer the diary opens with the program straight into
    // the station, and the program ends when the diary closes.
    m_t->modaalit->seuraava<TFormPaivakirjaEdit3>([&](TFormPaivakirjaEdit3 &v) {
        QCOMPARE(v.windowTitle(), QStringLiteral("Tapahtumien syöttö"));
        // The event type's card first, then for each box its weight from
        // the scale and the worker's card.
        lueKoodi(v, QString::number(4000000000LL + laji));
        QCOMPARE(v.ComboTLaji->currentText(), QStringLiteral("Mansikanpoiminta"));
        for (const double brutto : brutot) {
            m_vaaka->kirjoita(QByteArray("  ") + QByteArray::number(brutto, 'f', 1) + QByteArray(" kg\r\n"));
            QTRY_COMPARE(v.nettopaino_vaaka->text(), QString::number(brutto - Taara, 'f', 3).replace(u'.', u','));
            lueKoodi(v, QString::number(100000000 + koski));
            QCOMPARE(v.tilatieto->text(), QStringLiteral("Tallennus OK"));
            ++punnittu;
        }
        QTest::mouseClick(v.BitBtn1, Qt::LeftButton);
    });
    vaihtoPaivakirjasta<TFmPaivakirjaVie>("ietojenVienti1", viestit, 2, [&](TFmPaivakirjaVie &w) {
        QTRY_COMPARE(punnittu, int(brutot.size()));
        QCOMPARE(w.polkuLabel->text(), m_vaihto);
        viety = true;
    });
    m_t->toisellaKoneella(m_vaakakone, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(!m_t->paa().isVisible(), 60000);
        m_t->eiViesteja();
        QVERIFY(viety);
        QCOMPARE(viestit, (QStringList{QStringLiteral("Haluatko varmasti viedä tiedot?"), QStringLiteral("Kopiointi onnistui")}));
        // The station's rows: the net weights at the scale computer's price.
        const QVariantList paivan{koski, paiva};
        QCOMPARE(m_t->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE TekijaNro = ? AND Pvm = ? AND TietoLahde = 3 "
                                          "AND GUID IS NOT NULL"),
                           paivan)
                     .toInt(),
                 int(brutot.size()));
    });
    if (QTest::currentTestFailed())
        return;

    // The master merges the new events of scale 3.
    viestit.clear();
    vaihtoPaivakirjasta<TFmPaivakirjaTuo>("ietojentuonti1", viestit, 3, [&](TFmPaivakirjaTuo &w) {
        QCOMPARE(w.polkuLabel->text(), m_vaihto);
        QVERIFY(w.Hinnoittelu->isVisible());
        rasti(w.Hinnoittelu_vexarion);
    });
    m_t->paa().Act_Paivakirja->trigger();
    m_t->eiViesteja();
    QCOMPARE(viestit.size(), 3);
    QVERIFY2(viestit.at(0).startsWith(QStringLiteral("Olet tuomassa Isäntäkoneeseen Alaiskoneesta Nro: %1 uusia päivätapahtumia.")
                                          .arg(VaakaId)),
             qPrintable(viestit.at(0)));
    QCOMPARE(viestit.at(1), QStringLiteral("Oletko varma, että haluat päivittää tuotavien tietojen hinnat vexarionin tietojen "
                                           "mukaisiksi?"));
    // The scale computer's file holds its earlier months too: those are told
    // apart as already brought in, never brought in again.
    const QString tuotu = QStringLiteral("Kopiointi onnistui. Tuotu rivimäärä: %1").arg(brutot.size());
    QVERIFY2(viestit.at(2) == tuotu
                 || (viestit.at(2).startsWith(tuotu + QStringLiteral("\nTuomatta jätettiin "))
                     && viestit.at(2).endsWith(QStringLiteral(" oli tuotu jo aiemmin (sama tunniste)."))),
             qPrintable(viestit.at(2)));
    // Each weighing once, its net at the master's price of the day.
    const QString punnitut = QStringLiteral(" FROM VN_PK WHERE TekijaNro = ? AND Pvm = ? AND TietoLahde = %1").arg(VaakaId);
    const QVariantList ehto{koski, paiva};
    double kg = 0;
    for (const double brutto : brutot)
        kg += brutto - Taara;
    kuukaudenHinnalla(kk, punnitut, ehto, int(brutot.size()), kg);
}

// Laine's and Nurmi's pays: in January their rows typed and kept as each
// one's pay model, later months from the model, with kilometres in March,
// June, September and December; Saelim's hours typed in June and July;
// Koski's from the diary's earnings of the month, nothing typed.
void TestVuosi::palkat(int kk)
{
    const QDate alku(Vuosi, kk, 1), loppu = alku.addMonths(1).addDays(-1);
    for (const Tyontekija *p : {&Laine, &Nurmi}) {
        const bool laine = p == &Laine;
        QMap<QString, double> laskettu;
        m_t->lisaaPalkka(m_tekijat.value(p->sukunimi), alku, loppu, maksupaiva(kk), [&](TPalkkaKForm &lomake) {
            if (kk == 1) {
                kirjoitaRivi(lomake, 0, 1111, laine ? 170 : 80, laine ? 18.75 : 11.50);
                kirjoitaRivi(lomake, 1, 7100, 1, laine ? 35 : 10);
                if (QTest::currentTestFailed())
                    return;
                m_t->modaalit->seuraava<TF_KysyPM>([&](TF_KysyPM &d) {
                    d.DBEdit_Nimi->setFocus();
                    QTest::keyClicks(d.DBEdit_Nimi, QStringLiteral("Kuukausipalkka ") + p->sukunimi);
                    QTest::mouseClick(d.B_Go, Qt::LeftButton);
                });
                lomake.Act_TalletaMalli->trigger();
            } else {
                QVERIFY2(palkkaruudukko::rivi(lomake, 1111) >= 0, "Palkkamallin rivit puuttuvat");
            }
            if (kk % 3 == 0)
                kirjoitaRivi(lomake, 1, 6300, 100, 0.59);
            // The deductions' page and back: the switch calculates.
            palkkaruudukko::sivulle(lomake, 1);
            palkkaruudukko::sivulle(lomake, 0);
        }, &laskettu);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(laskettu.value("Pvaihe"), 1.0);
        if (laine) {
            QCOMPARE(laskettu.value("Brutto"), 3187.50);
            QCOMPARE(laskettu.value("Vero"), kk < 10 ? 653.44 : kk == 10 ? 981.56 : 1211.25);
            QCOMPARE(laskettu.value("TELTt"), 275.72);
            QCOMPARE(laskettu.value("TVMTt"), 18.81);
        } else {
            QCOMPARE(laskettu.value("Brutto"), 920.00);
            QCOMPARE(laskettu.value("Vero"), 73.60);
            QCOMPARE(laskettu.value("TELTt"), kk > 1 ? 65.78 : 0.0);
            QCOMPARE(laskettu.value("TVMTt"), 0.0);
        }
    }
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PM_Mallit WHERE TekijaNro IN (?, ?)"), {m_tekijat.value(Laine.sukunimi), m_tekijat.value(Nurmi.sukunimi)}).toInt(), 2);

    if (Kausityo.contains(kk)) {
        const Kausipalkka kausi = Kausityo.value(kk);
        const int saelim = m_tekijat.value(Saelim.sukunimi);
        QMap<QString, double> laskettu;
        m_t->lisaaPalkka(saelim, alku, loppu, maksupaiva(kk), [&](TPalkkaKForm &lomake) {
            kirjoitaRivi(lomake, 0, 1111, kausi.tunnit, KausityonTuntipalkka);
            palkkaruudukko::sivulle(lomake, 1);
            palkkaruudukko::sivulle(lomake, 0);
        }, &laskettu);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(laskettu.value("Pvaihe"), 1.0);
        QCOMPARE(senteiksi(laskettu.value("Brutto")), senteiksi(kausi.tunnit * KausityonTuntipalkka));
        QCOMPARE(laskettu.value("Vero"), kausi.vero);
        QCOMPARE(laskettu.value("TELTt"), kausi.tyel);
        QCOMPARE(laskettu.value("TVMTt"), kausi.tvm);
        QCOMPARE(laskettu.value("Sotu"), 0.0);
        // The pay takes the card's payment kind.
        QCOMPARE(m_t->arvo(QStringLiteral("SELECT PKSuorituslaji FROM VN_PALKAT WHERE TekijaNro = ? AND KuittausPvm = ?"),
                           {saelim, maksupaiva(kk)})
                     .toInt(),
                 Lahdeverolaji);
    }

    const QList<Poiminta> poiminnat = Poiminnat.value(kk);
    if (poiminnat.isEmpty())
        return;
    const int koski = m_tekijat.value(Koski.sukunimi);
    m_t->lisaaPalkka(koski, alku, loppu, maksupaiva(kk), [](TPalkkaKForm &lomake) {
        QVERIFY2(palkkaruudukko::rivi(lomake, 1113) >= 0, "Päiväkirjan ansiot puuttuvat");
        palkkaruudukko::sivulle(lomake, 1);
        palkkaruudukko::sivulle(lomake, 0);
    });
    if (QTest::currentTestFailed())
        return;
    // The diary's earnings of the month, typed and weighed, are the pay's
    // picking row, and its events are marked taken into the pay.
    const int palkka = m_t->arvo(QStringLiteral("SELECT PalkkaNro FROM VN_PALKAT WHERE TekijaNro = ? AND KuittausPvm = ?"),
                            {koski, maksupaiva(kk)})
                           .toInt();
    const QString rivi = QStringLiteral(" FROM VN_PalkkaRivit WHERE PrPalkkaNro = ? AND PrPLNro = 1113 AND PrPK = 1");
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT PrMaara") + rivi, {palkka}).toDouble(), kilot(kk));
    QCOMPARE(senteiksi(m_t->arvo(QStringLiteral("SELECT SUM(PrYhteensa)") + rivi, {palkka}).toDouble()),
             senteiksi(kilot(kk) * poimintahinta(kk)));
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE PalkkaNro = ? AND Kuitattu = 1"), {palkka}).toInt(),
             tapahtumia(kk));
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE PalkkaNro = ? AND Kuitattu = 1 AND TietoLahde = ?"),
                       {palkka, VaakaId})
                 .toInt(),
             int(Punnitukset.value(kk).brutot.size()));
}

// Every pay of the month: its figures are the sums of its rows, reckoned
// here from the rows and the year's pay types.
void TestVuosi::palkanRivit(int kk)
{
    QList<int> palkat;
    {
        Database db;
        db.open(m_t->k->yritys);
        Statement s = db.prepare(QStringLiteral("SELECT PalkkaNro FROM VN_PALKAT WHERE KuittausPvm = ?"));
        s.bind(1, maksupaiva(kk));
        while (s.step())
            palkat << s.integer(0);
    }
    QCOMPARE(palkat.size(), 2 + int(Poiminnat.contains(kk)) + int(Kausityo.contains(kk)));
    const QString rivit = QStringLiteral(" FROM VN_PalkkaRivit JOIN VN_PALKKALAJIT ON PLNro = PrPLNro AND PLPalkkaVuosi = %1 "
                                         "WHERE PrPalkkaNro = ?")
                              .arg(Vuosi);
    for (const int palkka : palkat) {
        const auto otsake = [&](const char *kentta) {
            return senteiksi(m_t->arvo(QStringLiteral("SELECT %1 FROM VN_PALKAT WHERE PalkkaNro = ?").arg(QLatin1String(kentta)),
                                  {palkka})
                                 .toDouble());
        };
        const auto riveista = [&](const QString &ehto) {
            return senteiksi(m_t->arvo(QStringLiteral("SELECT COALESCE(SUM(PrYhteensa), 0)") + rivit + ehto, {palkka}).toDouble());
        };
        const QString kuka = m_t->arvo(QStringLiteral("SELECT TekijaNimi FROM VN_PALKAT WHERE PalkkaNro = ?"), {palkka}).toString();
        const auto vertaa = [&](const char *kentta, qint64 odotettu) {
            QVERIFY2(otsake(kentta) == odotettu, qPrintable(QStringLiteral("%1, %2: %3, riveistä %4")
                                                                  .arg(kuka, QLatin1String(kentta))
                                                                  .arg(otsake(kentta))
                                                                  .arg(odotettu)));
        };
        vertaa("Brutto", riveista(QStringLiteral(" AND PLTyyppi = 3 AND PLEnnpid = 1")));
        // The tax at source on its row, a withholding by the tax card on its own.
        const bool lahteella = m_t->arvo(QStringLiteral("SELECT PKSuorituslaji FROM VN_PALKAT WHERE PalkkaNro = ?"), {palkka})
                                   .toInt()
            == Lahdeverolaji;
        vertaa("Vero", -riveista(QStringLiteral(" AND PrPLNro = %1").arg(lahteella ? 8120 : 8110)));
        QVERIFY2(riveista(QStringLiteral(" AND PrPLNro = %1").arg(lahteella ? 8110 : 8120)) == 0, qPrintable(kuka));
        vertaa("TELTt", -riveista(QStringLiteral(" AND PrPLNro = 8210")));
        vertaa("TVMTt", -riveista(QStringLiteral(" AND PrPLNro = 8300")));
        vertaa("AyMaksu", -riveista(QStringLiteral(" AND PrPLNro = 7100")));
        vertaa("KmRahana", riveista(QStringLiteral(" AND PrPLNro = 6300")));
        vertaa("SaaRahaa", riveista(QString()));
    }
}

// The approved pays of the month marked in the list, their slips printed,
// and the payment file of their net pays.
void TestVuosi::laskelmatJaMaksut(int kk)
{
    const QVariantList paiva{maksupaiva(kk)};
    const QString kuukauden = QStringLiteral(" AND KuittausPvm = ?");
    const int maara = int(palkoista(QStringLiteral("1"), kuukauden, paiva));
    m_t->paa().Act_NaytaHyvaksytty->trigger();
    m_t->paa().Act_MerkitseKaikki->trigger();
    QCOMPARE(m_t->k->merkityt().size(), maara);
    QString pdf;
    m_t->tulostaLaskelmat(pdf);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(int(palkoista(QStringLiteral("Tulostettu"), kuukauden, paiva)), maara);
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString teksti = pdfTeksti(pdf);
        QCOMPARE(int(teksti.count(QStringLiteral("Maksetaan"))), maara);
        // Each pay's slip: its employee and net pay.
        Database db;
        db.open(m_t->k->yritys);
        Statement s = db.prepare(QStringLiteral("SELECT TekijaNimi, SaaRahaa FROM VN_PALKAT WHERE KuittausPvm = ?"));
        s.bind(1, maksupaiva(kk));
        while (s.step()) {
            const qsizetype kohta = teksti.indexOf(s.text(0));
            QVERIFY2(kohta >= 0, qPrintable(s.text(0) + QStringLiteral(" puuttuu:\n") + teksti));
            const QRegularExpression netto(QStringLiteral("Maksetaan\\s+") + euroa(s.real(1)) + u'\n');
            QVERIFY2(netto.match(teksti, kohta).hasMatch(), qPrintable(s.text(0) + u'\n' + teksti));
        }
    }

    QString sepa;
    QByteArray tiedosto;
    m_t->maksuaineisto(sepa, tiedosto);
    if (QTest::currentTestFailed())
        return;
    const QString xml = QString::fromUtf8(tiedosto);
    const auto ensimmainen = [&xml](const QString &elementti) {
        return QRegularExpression(u'<' + elementti + QStringLiteral("[^>]*>([^<]*)</")).match(xml).captured(1);
    };
    QCOMPARE(ensimmainen(QStringLiteral("NbOfTxs")).toInt(), maara);
    // The file carries no control sum of its own (optional in the message):
    // the control total is the sum of its payments.
    qint64 maksut = 0;
    int lkm = 0;
    for (const QRegularExpressionMatch &m :
         QRegularExpression(QStringLiteral("<InstdAmt Ccy=\"EUR\">([0-9.]+)</InstdAmt>")).globalMatch(xml)) {
        maksut += senteiksi(m.captured(1).toDouble());
        ++lkm;
    }
    QCOMPARE(lkm, maara);
    QCOMPARE(maksut, senteiksi(palkoista(QStringLiteral("SaaRahaa"), kuukauden, paiva)));
    QCOMPARE(int(palkoista(QStringLiteral("Pvaihe = 2"), kuukauden, paiva)), maara);
}

// The month's pays to the bookkeeping: one voucher on the pay day that
// balances, its bank line the month's net pays.
void TestVuosi::kirjanpitoon(int kk)
{
    const QDate alku(Vuosi, kk, 1), loppu = alku.addMonths(1).addDays(-1), paiva = maksupaiva(kk);
    QVERIFY(m_t->siirraKirjanpitoon(alku, loppu, paiva));
    Database db;
    db.open(m_t->k->yritys);
    const QString paivan = QStringLiteral(" FROM vien WHERE Pvm = '%1'").arg(paiva.toString(Qt::ISODate));
    TilaKehys::yksiTasapainoinenTosite(db, paivan);
    QCOMPARE(senteiksi(-db.scalar(QStringLiteral("SELECT SUM(Summa)") + paivan + QStringLiteral(" AND Tilinro = '1910'"))
                            .toDouble()),
             senteiksi(palkoista(QStringLiteral("SaaRahaa"), QStringLiteral(" AND KuittausPvm = ?"), {paiva})));
    QCOMPARE(int(palkoista(QStringLiteral("KPVaihe = 1"), QStringLiteral(" AND KuittausPvm = ?"), {paiva})),
             int(palkoista(QStringLiteral("1"), QStringLiteral(" AND KuittausPvm = ?"), {paiva})));
}

// The periodic return of the month, its e-file and its payment slip, and the
// monthly report: 601, 602 and 610 are the month's wages and withholding by
// tax card and the employer's health-insurance contribution, 605 and 606 the
// wages and tax of the pays taxed at source.
void TestVuosi::kausiveroJaRaportti(int kk)
{
    const QDate alku(Vuosi, kk, 1);
    const QString kuukauden = QStringLiteral(" AND KuittausPvm = ?");
    const QString kortilla = kuukauden + QStringLiteral(" AND PKSuorituslaji <> %1").arg(Lahdeverolaji);
    const QString lahteella = kuukauden + QStringLiteral(" AND PKSuorituslaji = %1").arg(Lahdeverolaji);
    const QVariantList paiva{maksupaiva(kk)};
    const QString brutto = ilmoitettu(palkoista(QStringLiteral("Brutto"), kortilla, paiva));
    const double ennakonpidatys = palkoista(QStringLiteral("Vero"), kortilla, paiva);
    const QString vero = ilmoitettu(ennakonpidatys);
    const double sotumaksu = palkoista(QStringLiteral("Sotu"), kuukauden, paiva);
    const QString sotu = ilmoitettu(sotumaksu);
    const QString lahdepalkat = ilmoitettu(palkoista(
        QStringLiteral("Brutto + COALESCE(LuonEdYhteensa, 0) - COALESCE(VahEnEPid, 0)"), lahteella, paiva));
    const double lahdevero = palkoista(QStringLiteral("Vero + COALESCE(SvMaksu, 0)"), lahteella, paiva);
    QMap<QString, QString> ilmoitus;
    const int tulosteita = int(m_t->modaalit->pdf.size());
    m_t->kausiveroilmoitus(alku, ilmoitus, true);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(ilmoitus.value("052"), QString::number(kk));
    QCOMPARE(ilmoitus.value("053"), QString::number(Vuosi));
    QCOMPARE(ilmoitus.value("601"), brutto);
    QCOMPARE(ilmoitus.value("602"), vero);
    QCOMPARE(ilmoitus.value("605"), lahdepalkat);
    QCOMPARE(ilmoitus.value("606"), ilmoitettu(lahdevero));
    QCOMPARE(ilmoitus.value("610"), sotu);
    QCOMPARE(ilmoitus.value("t604"), naytetty(ennakonpidatys));
    QCOMPARE(ilmoitus.value("t608"), naytetty(lahdevero));
    QCOMPARE(ilmoitus.value("t610"), naytetty(sotumaksu));
    QCOMPARE(m_t->modaalit->pdf.size(), tulosteita + 1);
    // The tax administration's accounts are not in the shipped base data: the
    // account typed on the first slip is kept for the later ones, and the
    // slip is printed with it, the reference and the sums.
    QCOMPARE(ilmoitus.value("tIBAN"), kk == 1 ? QString() : QStringLiteral("FI21 1234 5600 0007 85"));
    if (TilaKehys::pdfLuettavissa()) {
        const QString tilisiirto = pdfTeksti(m_t->modaalit->pdf.last());
        const double yhteensa = ennakonpidatys + lahdevero + sotumaksu;
        // The slip prints its amounts thousands apart, as the window shows them.
        const auto sivulla = [](double summa) { return naytetty(summa).replace(QChar(0x00A0), u' '); };
        for (const QString &t : {QStringLiteral("1232"), QStringLiteral("FI21 1234 5600 0007 85"),
                                 QStringLiteral("Ennakonpidätys:\\s+") + sivulla(ennakonpidatys) + u'\n',
                                 QStringLiteral("Lähdevero:\\s+") + sivulla(lahdevero) + u'\n',
                                 QStringLiteral("Sairausvakuutusmaksu:\\s+") + sivulla(sotumaksu) + u'\n', euroa(yhteensa) + u'\n'})
            QVERIFY2(QRegularExpression(t).match(tilisiirto).hasMatch(), qPrintable(t + QStringLiteral(" puuttuu:\n") + tilisiirto));
    }
    // The month's wages and employer's payments go to the incomes register:
    // the tax administration takes no periodic return of 2025, so none is
    // written, and the user is told so.
    QVERIFY(!QFile::exists(m_t->kausiveroTiedosto(alku)));
    QVERIFY(!m_t->muistio.ilmoitukset.isEmpty());
    const QString eiIlmoitusta = m_t->muistio.ilmoitukset.last();
    QVERIFY2(eiIlmoitusta.contains(QStringLiteral("kaudelta %1/%2").arg(kk).arg(Vuosi))
                 && eiIlmoitusta.contains(QStringLiteral("tulorekisteriin")),
             qPrintable(eiIlmoitusta));

    QMap<QString, QString> luvut;
    m_t->kuukausiraportti(luvut);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(luvut.value("kk"), alku.toString(Qt::ISODate));
    QCOMPARE(ilmoitettu(StrToFloat(luvut.value("501")) + StrToFloat(luvut.value("503"))), brutto);
    QCOMPARE(ilmoitettu(StrToFloat(luvut.value("502")) + StrToFloat(luvut.value("504"))),
             ilmoitettu(palkoista(QStringLiteral("Brutto"), lahteella, paiva)));
    QCOMPARE(luvut.value("505"), naytetty(ennakonpidatys));
    QCOMPARE(ilmoitettu(StrToFloat(luvut.value("509"))), ilmoitettu(lahdevero));
    QCOMPARE(luvut.value("507"), naytetty(sotumaksu));
    QCOMPARE(m_t->modaalit->pdf.size(), tulosteita + 2);
}

// The diary's reports of the year from its window's "Tulosteet", each
// printed to PDF: the summary of the events, the pickers list and the
// quantities per worker hold the year's stored events and employees.
void TestVuosi::paivakirjanTulosteet()
{
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    const int tulosteita = int(m_t->modaalit->pdf.size());
    bool tehty = false;
    m_t->modaalit->seuraava<TFormPaivakirja>([&](TFormPaivakirja &p) {
        m_t->modaalit->seuraava<TFormPaivakirjaTulostaYhteenveto>([&](TFormPaivakirjaTulostaYhteenveto &d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("Päivätapahtumien yhteenveto"));
            d.udVuosi->setValue(Vuosi);
            rasti(d.rbVuosi);
            rasti(d.CheckBoxErittele);
            QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
        });
        valikosta(p, "Act_TulostaYhteenveto");
        m_t->modaalit->seuraava<TFormTulostaPoimijaluettelo>([&](TFormTulostaPoimijaluettelo &d) {
            // Every employee, by worker number, with the number.
            rasti(d.CheckBoxVainPoimijat);
            rasti(d.CheckBoxTekijaNro);
            d.ComboLajittelu->setFocus();
            QTest::keyClick(d.ComboLajittelu, Qt::Key_Down);
            QCOMPARE(d.ComboLajittelu->currentText(), QStringLiteral("Työntekijänumero"));
            QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
        });
        valikosta(p, "Act_TulostaPoimijaluettelo");
        m_t->modaalit->seuraava<TTjaPvm>([&](TTjaPvm &d) {
            d.udVuosi->setValue(Vuosi);
            rasti(d.rbVuosi);
            QTest::mouseClick(d.B_Tutki, Qt::LeftButton);
            QCOMPARE(d.GridTLajit->model()->rowCount(), 1);
            QVERIFY(d.B_jatka->isEnabled());
            QTest::mouseClick(d.B_jatka, Qt::LeftButton);
            QTest::mouseClick(d.B_pois, Qt::LeftButton);
        });
        valikosta(p, "Act_MaaratTja");
        tehty = true;
        p.Act_Poistu->trigger();
    });
    m_t->paa().Act_Paivakirja->trigger();
    m_t->eiViesteja();
    QVERIFY(tehty);
    QCOMPARE(m_t->modaalit->pdf.size(), tulosteita + 3);
    const QVariantList vuosi{QDate(Vuosi, 1, 1), QDate(Vuosi, 12, 31)};
    const double kg = m_t->arvo(QStringLiteral("SELECT SUM(Maara) FROM VN_PK WHERE Pvm BETWEEN ? AND ?"), vuosi).toDouble();
    const double eurot = m_t->arvo(QStringLiteral("SELECT SUM(Yhteensa) FROM VN_PK WHERE Pvm BETWEEN ? AND ?"), vuosi).toDouble();
    double odotetut = 0;
    for (int kk = 1; kk <= 12; ++kk)
        odotetut += kilot(kk);
    QCOMPARE(kg, odotetut);

    const QString yhteenveto = pdfTeksti(m_t->modaalit->pdf.at(tulosteita));
    const QString laji = tekstinRivi(yhteenveto, QStringLiteral("Mansikanpoiminta yhteensä")).simplified();
    QVERIFY2(laji.startsWith(QStringLiteral("Mansikanpoiminta yhteensä ") + euroa(kg) + QStringLiteral(" kg "))
                 && laji.endsWith(u' ' + euroa(eurot)),
             qPrintable(laji + u'\n' + yhteenveto));

    const QStringList luettelo = rivitSanoina(pdfTeksti(m_t->modaalit->pdf.at(tulosteita + 1)));
    for (const Tyontekija *t : {&Laine, &Nurmi, &Koski, &Saelim}) {
        const QString rivi = QStringLiteral("%1 %2 %3").arg(m_tekijat.value(t->sukunimi)).arg(t->sukunimi, t->etunimi);
        QVERIFY2(luettelo.contains(rivi), qPrintable(rivi + QStringLiteral(" puuttuu:\n") + luettelo.join(u'\n')));
    }

    const QStringList maarat = rivitSanoina(pdfTeksti(m_t->modaalit->pdf.at(tulosteita + 2)));
    const QString koski = QStringLiteral("%1 Koski Aapo %2").arg(m_tekijat.value(Koski.sukunimi)).arg(euroa(kg));
    // The event type's title stands whole in its column; its long word gets a
    // smaller type, which a text extractor may read as a line of its own.
    const bool otsikot = maarat.contains(QStringLiteral("Nro Nimi Mansikanpoiminta"))
                         || (maarat.contains(QStringLiteral("Nro Nimi")) && maarat.contains(QStringLiteral("Mansikanpoiminta")));
    QVERIFY2(otsikot, qPrintable(maarat.join(u'\n')));
    QVERIFY2(maarat.contains(koski), qPrintable(koski + QStringLiteral(" puuttuu:\n") + maarat.join(u'\n')));
}

// The annual notification at the end of 2025: wages of 2019 on go to the
// incomes register, so the window proposes the last year the tax
// administration takes the notification for, and refuses 2025 with a
// message naming what replaced it; no file is made.
void TestVuosi::vuosiIlmoitus()
{
    Clock::setFixed(QDateTime(QDate(Vuosi + 1, 1, 15), QTime(9, 0)));
    bool tehty = false;
    const qsizetype ilmoituksia = m_t->muistio.ilmoitukset.size();
    m_t->modaalit->seuraava<TFormVuosiIlm>([&](TFormVuosiIlm &f) {
        QCOMPARE(f.EditPalkkavuosi->value(), 2018);
        f.EditPalkkavuosi->setFocus();
        QTest::keyClick(f.EditPalkkavuosi, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.EditPalkkavuosi, QString::number(Vuosi));
        QTest::keyClick(f.EditPalkkavuosi, Qt::Key_Tab);
        QCOMPARE(f.EditPalkkavuosi->value(), Vuosi);
        QTest::mouseClick(f.btnMuodosta, Qt::LeftButton);
        QVERIFY(!f.btnTulosta->isEnabled());
        QVERIFY(!f.btnKonekielinen->isEnabled());
        tehty = true;
        QTest::mouseClick(f.btnPoistu, Qt::LeftButton);
    });
    const int tulosteita = int(m_t->modaalit->pdf.size());
    m_t->paa().Act_VuosiIlmoitus->trigger();
    m_t->eiViesteja();
    QVERIFY(tehty);
    QCOMPARE(int(m_t->modaalit->pdf.size()), tulosteita);
    QCOMPARE(m_t->muistio.ilmoitukset.size(), ilmoituksia + 1);
    const QString viesti = m_t->muistio.ilmoitukset.last();
    QVERIFY2(viesti.contains(QStringLiteral("vuodelta %1").arg(Vuosi)) && viesti.contains(QStringLiteral("tulorekisteriin")),
             qPrintable(viesti));
    const QString kansio = OhjaustiedotOlio->GetSahkoinenIlmoitusPolku();
    QCOMPARE(QDir(kansio).entryList({QStringLiteral("vuosiilm-*")}, QDir::Files), QStringList());
}

// The TyEL remittance of the year printed, its earnings the year's TyEL
// wages; the insurer's annual notice file of 2025 is refused, as pays from
// 2019 on are reported to the incomes register.
void TestVuosi::tyelVuosi()
{
    QString piiri;
    int tulosteita = int(m_t->modaalit->pdf.size());
    m_t->modaalit->seuraava<TF_TyEL>([&](TF_TyEL &d) {
        const QList<QRadioButton *> valinnat = d.RG_aika->findChildren<QRadioButton *>();
        for (QRadioButton *r : valinnat)
            if (r->text() == QStringLiteral("Vuosi"))
                QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(4, r->height() / 2));
        QCOMPARE(d.RG_aika->itemIndex(), 1);
        d.EditVuosi->setValue(Vuosi);
        QCOMPARE(d.Otsikko(), QStringLiteral("Vuosi 2025"));
        piiri = d.JvDBComboBox1->value();
        QTest::mouseClick(d.btnKonekielinenAineisto, Qt::LeftButton);
        QTest::mouseClick(d.btnTulosta, Qt::LeftButton);
        QTest::mouseClick(d.btnPoistu, Qt::LeftButton);
    });
    m_t->paa().Act_TyeL->trigger();
    QCOMPARE(m_t->muistio.virheet.size(), 1);
    QVERIFY2(m_t->muistio.virheet.takeFirst().startsWith(QStringLiteral(
                 "TyEL-ilmoitusta ei voi tehdä ajalle vuosi 2025: vuonna 2019 ja sen jälkeen maksetut palkat "
                 "ilmoitetaan tulorekisteriin")),
             "the refusal names the incomes register");
    m_t->eiViesteja();
    QCOMPARE(piiri, QStringLiteral("1"));
    QVERIFY(!QFile::exists(OhjaustiedotOlio->GetTyelIlmoitusPolku() + QStringLiteral("Tyel_ilmoitus_2025_")
                           + DModVN->Hae_TyelSopNimi(piiri).remove(u' ') + QStringLiteral(".txt")));
    QCOMPARE(m_t->modaalit->pdf.size(), tulosteita + 1);
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString teksti = pdfTeksti(m_t->modaalit->pdf.last());
        QVERIFY2(teksti.contains(QStringLiteral("Vuosi 2025")), qPrintable(teksti));
        QVERIFY2(teksti.contains(QStringLiteral("Laine Kaarina")), qPrintable(teksti));
        // A year no notice is made for has no file to leave anyone out of:
        // the contribution line carries the year's TyEL earnings, Saelim's
        // (who has no Finnish identity code) among them.
        QVERIFY2(teksti.contains(QStringLiteral("Saelim Somchai")) && !teksti.contains(QStringLiteral("jätetään pois")),
                 qPrintable(teksti));
        const QString ansiot = FloatToStr(senteiksi(palkoista(QStringLiteral("EPAElakePalkka"), QString())) / 100.0);
        QVERIFY2(teksti.contains(QStringLiteral("%) * ") + ansiot + QStringLiteral(" = ")), qPrintable(ansiot + u'\n' + teksti));
    }
}

// Laine's salary certificate of the year: the year's wages and withholding.
void TestVuosi::palkkatodistus()
{
    bool valittu = false;
    m_t->modaalit->seuraava<TFormTyontekijanValinta>([&](TFormTyontekijanValinta &d) {
        d.comboTyontekija->setFocus();
        QTest::keyClicks(d.comboTyontekija, QStringLiteral("Laine"));
        QVERIFY(d.comboTyontekija->currentText().startsWith(QStringLiteral("Laine")));
        valittu = true;
        QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
    });
    QString teksti;
    m_t->tulosta(*m_t->paa().findChild<QAction *>(QStringLiteral("Act_TulostaPalkkatodistus")), teksti);
    QVERIFY(valittu);
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    const QVariantList laine{m_tekijat.value(Laine.sukunimi)};
    for (const QString &t : {QStringLiteral("Palkkatodistus"), QStringLiteral("Laine Kaarina"),
                             euroa(palkoista(QStringLiteral("Brutto"), QStringLiteral(" AND TekijaNro = ?"), laine)),
                             euroa(palkoista(QStringLiteral("Vero"), QStringLiteral(" AND TekijaNro = ?"), laine))})
        QVERIFY2(teksti.contains(t), qPrintable(t + QStringLiteral(" puuttuu:\n") + teksti));
}

// The pay-type summary by worker of the year's pay days: each worker's and
// the grand total are the net pays.
void TestVuosi::palkkalajienYhteenveto()
{
    bool tulostettu = false;
    m_t->modaalit->seuraava<TFormTulostaPalkkalajienYhteenvedot>([&](TFormTulostaPalkkalajienYhteenvedot &d) {
        if (!d.rbKaikkiPalkat->isChecked())
            QTest::mouseClick(d.rbKaikkiPalkat, Qt::LeftButton, {}, QPoint(4, d.rbKaikkiPalkat->height() / 2));
        if (!d.cbRajausMaksupaiva->isChecked())
            QTest::mouseClick(d.cbRajausMaksupaiva, Qt::LeftButton, {}, QPoint(4, d.cbRajausMaksupaiva->height() / 2));
        for (const auto &[paiva, pvm] : {std::pair{d.EditMaksupaiva1, QDate(Vuosi, 1, 1)},
                                          std::pair{d.EditMaksupaiva2, QDate(Vuosi, 12, 31)}}) {
            paiva->setFocus();
            paiva->selectAll();
            QTest::keyClicks(paiva, pvm.toString(QStringLiteral("dd.MM.yyyy")));
            QCOMPARE(paiva->date(), pvm);
        }
        tulostettu = true;
        QTest::mouseClick(d.btnTulosta, Qt::LeftButton);
    });
    QString teksti;
    m_t->tulosta(*m_t->paa().findChild<QAction *>(QStringLiteral("PalkkalajienyhteenvetoTyontekijoittain1")), teksti);
    QVERIFY(tulostettu);
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    const auto rivi = [&teksti](const QString &merkki) { return tekstinRivi(teksti, merkki); };
    const QString yhteensa = rivi(QStringLiteral("Kaikki yhteensä"));
    QVERIFY2(yhteensa.endsWith(euroa(palkoista(QStringLiteral("SaaRahaa"), QString()))), qPrintable(yhteensa + u'\n' + teksti));
    for (const Tyontekija *p : {&Laine, &Nurmi, &Koski, &Saelim}) {
        const QString oma = rivi(p->sukunimi + u' ' + p->etunimi + QStringLiteral(" yhteensä"));
        const double netto = palkoista(QStringLiteral("SaaRahaa"), QStringLiteral(" AND TekijaNro = ?"), {m_tekijat.value(p->sukunimi)});
        QVERIFY2(oma.endsWith(euroa(netto)), qPrintable(oma));
    }
}

// The pay year changed to 2026 from the basic data's calculation page: the
// new year's calculation data and the unit prices of its allowance and
// benefit pay types are the shipped base data's of 2026.
void TestVuosi::palkkavuodenVaihto()
{
    bool tehty = false;
    m_t->perusviestit.syotteet = {QString::number(Vuosi + 1)};
    m_t->modaalit->seuraava<TFormPerus>([&](TFormPerus &f) {
        f.pc_Perustiedot->setCurrentIndex(TFormPerus::Laskentatiedot);
        QPushButton *vaihda = nullptr;
        for (QPushButton *b : f.findChildren<QPushButton *>())
            if (b->text() == f.Act_PalkkavuodenVaihto->text() && b->isVisible())
                vaihda = b;
        QVERIFY(vaihda);
        QTest::mouseClick(vaihda, Qt::LeftButton);
        tehty = true;
        f.Act_poistu->trigger();
    });
    m_t->paa().Act_Laskentatiedot->trigger();
    m_t->eiViesteja();
    QVERIFY(tehty);
    QCOMPARE(NykyinenPalkkavuosi, Vuosi + 1);
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT Palkkavuosi FROM VN_OHJAUSTIEDOT")).toInt(), Vuosi + 1);

    Database perus;
    perus.open(PerusteHakemisto);
    Database yritys;
    yritys.open(m_t->k->yritys);
    // Every rate of the base data's row of 2026 but the company's own account.
    Statement s = perus.prepare(QStringLiteral("SELECT * FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = ?"));
    s.bind(1, Vuosi + 1);
    QVERIFY(s.step());
    int verrattu = 0;
    for (int i = 0; i < s.columnCount(); ++i) {
        const QString kentta = s.columnName(i);
        if (kentta.contains(QStringLiteral("Tili"), Qt::CaseInsensitive) || s.isNull(i))
            continue;
        const QVariant oma = yritys.scalar(QStringLiteral("SELECT \"%1\" FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = ?").arg(kentta),
                                           {Vuosi + 1});
        QVERIFY2(oma.toString() == s.value(i).toString(),
                 qPrintable(QStringLiteral("%1: %2, perustiedoissa %3").arg(kentta, oma.toString(), s.value(i).toString())));
        ++verrattu;
    }
    QVERIFY(verrattu > 10);
    const QList<std::pair<int, const char *>> hinnat = {{3400, "Puhelinetu"}, {3500, "Ravintoetu"}, {6110, "Kokopaivaraha"},
                                                        {6120, "Osapaivaraha"}, {6200, "Ateriakorvaus"},
                                                        {6300, "Kilometrikorvaus"}};
    for (const auto &[plNro, nimi] : hinnat) {
        // A value not yet published for 2026 is the nearest earlier year's.
        const QVariant perushinta = perus.scalar(QStringLiteral("SELECT \"%1\" FROM VN_Vuosiarvot WHERE PalkkaVuosi <= ? "
                                                                "AND \"%1\" IS NOT NULL ORDER BY PalkkaVuosi DESC LIMIT 1")
                                                     .arg(QLatin1String(nimi)),
                                                 {Vuosi + 1});
        const QVariant hinta = yritys.scalar(
            QStringLiteral("SELECT PLAhinta FROM VN_PALKKALAJIT WHERE PLNro = ? AND PLPalkkaVuosi = ?"), {plNro, Vuosi + 1});
        QVERIFY2(!perushinta.isNull() && qFuzzyCompare(hinta.toDouble(), perushinta.toDouble()),
                 qPrintable(QStringLiteral("%1: %2, perustiedoissa %3").arg(plNro).arg(hinta.toString(), perushinta.toString())));
    }
}

// The repair tool's silent check of the company folder, as a scheduler
// starts it, finds nothing to mend.
// After the change of pay year, before the new year's first pay, Laine's
// certificate of the year that ended, with its last payment day chosen in the
// picker or left open: the year 1.1. - 31.12., the accrual period of July to
// December and the December pay with their figures, never a period ending
// before it begins.
void TestVuosi::palkkatodistusVuodenVaihteen_data()
{
    QTest::addColumn<bool>("paivaValittu");
    QTest::newRow("viimeisin päivä 31.12.") << true;
    QTest::newRow("ei valittua päivää") << false;
}

void TestVuosi::palkkatodistusVuodenVaihteen()
{
    QFETCH(bool, paivaValittu);
    QCOMPARE(NykyinenPalkkavuosi, Vuosi + 1);
    bool valittu = false;
    m_t->modaalit->seuraava<TFormTyontekijanValinta>([&](TFormTyontekijanValinta &d) {
        d.comboTyontekija->setFocus();
        QTest::keyClicks(d.comboTyontekija, QStringLiteral("Laine"));
        QVERIFY(d.comboTyontekija->currentText().startsWith(QStringLiteral("Laine")));
        if (paivaValittu) {
            QTest::mouseClick(d.chVIIMEISINVALITTU, Qt::LeftButton, {}, QPoint(4, d.chVIIMEISINVALITTU->height() / 2));
            QVERIFY(d.chVIIMEISINVALITTU->isChecked());
            d.dtviimeisinValittuPvm->setFocus();
            d.dtviimeisinValittuPvm->selectAll();
            QTest::keyClicks(d.dtviimeisinValittuPvm, QStringLiteral("31.12.%1").arg(Vuosi));
            QCOMPARE(d.dtviimeisinValittuPvm->date(), QDate(Vuosi, 12, 31));
        }
        valittu = true;
        QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
    });
    QString teksti;
    m_t->tulosta(*m_t->paa().findChild<QAction *>(QStringLiteral("Act_TulostaPalkkatodistus")), teksti);
    QVERIFY(valittu);
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    const QString vuosi = QString::number(Vuosi);
    for (const QString &t : {QStringLiteral("Vuosi ") + vuosi, QStringLiteral("1.1.") + vuosi + QStringLiteral(" -"),
                             QStringLiteral("31.12.") + vuosi, QStringLiteral("1.7.") + vuosi + QStringLiteral(" -"),
                             QStringLiteral("1.12.") + vuosi + QStringLiteral(" -")})
        QVERIFY2(teksti.contains(t), qPrintable(t + QStringLiteral(" puuttuu:\n") + teksti));
    QVERIFY2(!teksti.contains(QStringLiteral("Vuosi %1").arg(Vuosi + 1)), qPrintable(teksti));
    // The withholding of the previous year, when nothing was paid (0,00), then
    // of the year, of July to December and of December, by hand from the pays.
    QStringList odotetut {euroa(0)};
    for (const QDate &alku : {QDate(Vuosi, 1, 1), QDate(Vuosi, 7, 1), QDate(Vuosi, 12, 1)})
        odotetut << euroa(palkoista(QStringLiteral("Vero"), QStringLiteral(" AND TekijaNro = ? AND KuittausPvm >= ?"),
                                    {m_tekijat.value(Laine.sukunimi), alku}));
    QString rivi;
    for (const QString &r : teksti.split(u'\n'))
        if (r.trimmed().startsWith(QStringLiteral("Ennakonpidätys  ")))
            rivi = r.trimmed();
    QCOMPARE(rivi.mid(QStringLiteral("Ennakonpidätys").size())
                 .split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts),
             odotetut);
}

void TestVuosi::tarmelonTarkistus()
{
    QProcess tarmelo;
    QProcessEnvironment ymparisto = QProcessEnvironment::systemEnvironment();
    ymparisto.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    tarmelo.setProcessEnvironment(ymparisto);
    tarmelo.start(QStringLiteral(TARMELO), {m_t->k->yritys});
    QVERIFY(tarmelo.waitForFinished(120000));
    QVERIFY2(tarmelo.exitCode() == 0, tarmelo.readAllStandardError().constData());
    // The company is read as the program left it, open with its latest
    // rows in the -wal file: no page of it is taken for damage.
    QFile loki(QDir(m_t->k->yritys).filePath(QStringLiteral("Tarmelo.log")));
    QVERIFY(loki.open(QIODevice::ReadOnly));
    const QString teksti = QString::fromUtf8(loki.readAll());
    QVERIFY2(teksti.contains(QStringLiteral("Virheitä ei löytynyt, korjausta ei tarvittu.")) && !teksti.contains(QStringLiteral("Korjataan:")),
             qPrintable(teksti));
    for (const QString &sivuvaurio : {QStringLiteral("vaurioitunutta sivua"), QStringLiteral("vaurioitunutta riviä"), QStringLiteral("käyttämätöntä sivua"),
                                      QStringLiteral("muuta havaintoa"), QStringLiteral("irti taulusta")})
        QVERIFY2(!teksti.contains(sivuvaurio), qPrintable(teksti));
    // Laine's and Nurmi's twelve pays each, Koski's of the picking months and Saelim's two.
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE PalkkaVuosi = ?"), {Vuosi}).toInt(),
             24 + int(Poiminnat.size()) + int(Kausityo.size()));
}

VX_TEST_MAIN(TestVuosi)
#include "tst_vuosi.moc"
