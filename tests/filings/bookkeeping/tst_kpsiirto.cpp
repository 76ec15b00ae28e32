// The bookkeeping transfer: sums per pay type, VAT split, payment and
// social-security rows, voucher numbering, posting rows and marked pays.

#include "kirjanpitoyritys.h"

#include "data/basedata/sourcetable.h"
#include "filings/bookkeeping/kpsiirto.h"
#include "platform/db/memdataset.h"
#include "platform/db/query.h"

#include <sqlite3.h>
#include "testimain.h"

using Rivit = QList<QPair<int, double>>;

namespace {

// Nothing to transfer: the reason, and what to do.
const QString eiPalkkoja = QStringLiteral(
    "Siirrettäviä palkkoja ei ole!\n\nKirjanpitoon siirretään maksetut palkat, joita ei ole vielä siirretty. "
    "Valitse jakso, jolla niiden maksupäivä on, tai merkitse palkat ensin maksetuiksi (Toiminnot > Kuittaa "
    "palkkoja maksetuiksi).");
// One approved pay is not yet marked paid, and the message counts it.
const QString maksamatta = QStringLiteral(
    "Siirrettäviä palkkoja ei ole!\n\nValituista palkoista 1 on hyväksytty mutta ei merkitty maksetuksi. "
    "Kirjanpitoon siirretään vain maksetut palkat: merkitse ne maksetuiksi (Toiminnot > Kuittaa palkkoja "
    "maksetuiksi) ja siirrä sitten.");
// Paid pays exist, but none of their rows has an account; the count is the number of such pays.
const QString tilitta = QStringLiteral(
    "Siirrettäviä palkkoja ei ole!\n\nValittujen maksettujen palkkojen (1 kpl) riveillä ei ole kirjanpidon tiliä. "
    "Anna palkkalajeille tilit (Perustiedot > Palkkalajit) ja siirrä sitten.");

} // namespace

// Tests TDmKPSiirto's gathering and posting against a company database the fixture creates. A
// second connection, db, reads back what was written and serves the structure checks.
class TestKPSiirto : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<KirjanpitoYritys> y;
    // The test's own connection to the company directory. Modules are built on it, and arvo
    // queries through it.
    std::unique_ptr<Database> db;

    // Each call builds a fresh module prepared by the fixture's kesakuu. Jakso takes pays by
    // period; Valitut takes the selected pays.
    std::unique_ptr<TDmKPSiirto> siirto(KPSiirtoEhto::Valinta valinta = KPSiirtoEhto::Valinta::Jakso)
    {
        auto s = std::make_unique<TDmKPSiirto>(*db);
        KirjanpitoYritys::kesakuu(*s);
        s->Ehto.valinta = valinta;
        return s;
    }

    // Returns the message of a std::exception thrown by the action, or an empty string if nothing
    // was thrown. Other exception types pass through.
    QString virhe(const std::function<void()> &toimi)
    {
        try {
            toimi();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    QVariant arvo(const QString &lause) { return db->scalar(lause); }
    // KPVaihe = 1 marks a pay as transferred to the bookkeeping.
    int siirrettyja() { return arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE KPVaihe = 1")).toInt(); }

private slots:
    void init()
    {
        y = std::make_unique<KirjanpitoYritys>();
        db = std::make_unique<Database>();
        db->open(y->yritysHakemisto());
    }

    void cleanup()
    {
        // The connection closes before the company fixture that owns the directory is destroyed.
        db.reset();
        y.reset();
    }

    void alvJaetaanBruttosta()
    {
        // A gross of 124,00 at 24 % splits into 100,00 net and 24,00 VAT.
        y->lisaaPalkka(1, QDate(2017, 6, 15), {{KirjanpitoYritys::Myyntipalkkio, 124.00}});
        auto s = siirto();
        s->Siirra();
        // The VAT sits in the 4100 posting beside its net, so two postings hold the whole voucher
        // against the payment of -124,00.
        QCOMPARE(y->viennit(), (QStringList{
                                   "1/100/-2146435071 4100 100.00 24.00 124.00 Myyntipalkkio",
                                   "1/100/-2145386495 1910 -124.00 0.00 -124.00 Palkanmaksu",
                               }));
        // The VAT row lives in the voucher rows only.
        MemDataset &r = s->Rivit();
        // There are three voucher rows: commission, VAT and payment. Records count from 1, so
        // record 2 is the VAT row on 2939.
        QCOMPARE(r.recordCount(), 3);
        r.setRecNo(2);
        QCOMPARE(r.fieldByName(QStringLiteral("OnAlvRivi")).asInteger(), 1);
        QCOMPARE(r.fieldByName(QStringLiteral("Tili")).asString(), QStringLiteral("2939"));
        QCOMPARE(r.fieldByName(QStringLiteral("Summa")).asFloat(), 24.0);
        r.setRecNo(1);
        // The commission row keeps the rate code its VAT was split with.
        QCOMPARE(r.fieldByName(QStringLiteral("ALVProsenttiKoodi")).asString(), QStringLiteral("A"));
        // Amounts are stored as SQLite REAL, not as text.
        QCOMPARE(arvo(QStringLiteral("SELECT typeof(Summa) FROM vien WHERE Tilinro = '4100'")).toString(),
                 QStringLiteral("real"));
    }

    void alvJaTasapaino_data()
    {
        QTest::addColumn<double>("brutto");
        QTest::addColumn<QString>("netto");
        QTest::addColumn<QString>("vero");
        // At 24 %, 10,00 gives VAT 10 × 24 / 124 = 1,935…, rounded to 1,94, leaving a net of 8,06.
        // 0,31 gives 0,06 and 0,25. A negative gross keeps its sign on both parts.
        QTest::newRow("tasan") << 124.00 << "100.00" << "24.00";
        QTest::newRow("senttejä") << 10.00 << "8.06" << "1.94";
        QTest::newRow("puolikas sentti") << 0.31 << "0.25" << "0.06";
        QTest::newRow("negatiivinen") << -124.00 << "-100.00" << "-24.00";
    }

    // The VAT is rounded and the net is what is left, so the voucher balances.
    void alvJaTasapaino()
    {
        QFETCH(double, brutto);
        QFETCH(QString, netto);
        QFETCH(QString, vero);
        // The 200,00 wage row keeps the payment positive even when the commission is negative.
        y->lisaaPalkka(1, QDate(2017, 6, 15), {{KirjanpitoYritys::Myyntipalkkio, brutto}, {KirjanpitoYritys::Tuntipalkka, 200.00}});
        siirto()->Siirra();
        QCOMPARE(arvo(QStringLiteral("SELECT printf('%.2f', Summa) FROM vien WHERE Tilinro = '4100'")).toString(), netto);
        QCOMPARE(arvo(QStringLiteral("SELECT printf('%.2f', ALVSumma) FROM vien WHERE Tilinro = '4100'")).toString(), vero);
        // The postings' sums plus VAT add up to zero to the cent, because the net is what remains
        // after the rounded VAT.
        QCOMPARE(arvo(QStringLiteral("SELECT ROUND(SUM(Summa + ALVSumma), 2) FROM vien")).toDouble(), 0.0);
    }

    void alvProsentinVoimassaolo_data()
    {
        QTest::addColumn<QDate>("kuittaus");
        QTest::addColumn<QString>("vero");
        // A second rate 10 % from 1.7.2017 to 31.7.2017, the first ends 30.6.2017.
        QTest::newRow("ensimmäisen viimeinen päivä") << QDate(2017, 6, 30) << "24.00";
        // 124 × 10 / 110 = 11,2727…, rounded to 11,27.
        QTest::newRow("toisen ensimmäinen päivä") << QDate(2017, 7, 1) << "11.27";
        QTest::newRow("toisen viimeinen päivä") << QDate(2017, 7, 31) << "11.27";
        // The row without an end date applies from 1.8.2017 onward at 24 %.
        QTest::newRow("avoin loppu") << QDate(2017, 8, 1) << "24.00";
    }

    void alvProsentinVoimassaolo()
    {
        QFETCH(QDate, kuittaus);
        QFETCH(QString, vero);
        // Ending the existing rate on 30.6.2017 puts each test date under exactly one rate.
        y->sql(QStringLiteral("UPDATE ALV SET VoimassaoloLoppu = '2017-06-30'"));
        y->sql(QStringLiteral("INSERT INTO ALV (N, ALVPro, VoimassaoloAlku, VoimassaoloLoppu, ALVRyhmaID) "
                              "VALUES ('B', 10, '2017-07-01', '2017-07-31', 1), ('C', 24, '2017-08-01', NULL, 1)"));
        // The rate follows the pay's payment date, with both ends of a validity range included.
        y->lisaaPalkka(1, kuittaus, {{KirjanpitoYritys::Myyntipalkkio, 124.00}});
        auto s = siirto();
        // Widening the period and the voucher date to August lets a pay on any of the dates be
        // gathered.
        s->Ehto.loppu = QDate(2017, 8, 31);
        s->TositePvm = QDate(2017, 8, 31);
        s->Siirra();
        QCOMPARE(arvo(QStringLiteral("SELECT printf('%.2f', ALVSumma) FROM vien WHERE Tilinro = '4100'")).toString(), vero);
    }

    void rivitPalkkalajeittain()
    {
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 1000.00}, {KirjanpitoYritys::Ennakonpidatys, -200.00}});
        y->lisaaPalkka(2, QDate(2017, 6, 20), {{KirjanpitoYritys::Tuntipalkka, 500.50}, {KirjanpitoYritys::Ennakonpidatys, -100.10}});
        // Outside the period, already transferred, not paid: none of these.
        y->lisaaPalkka(3, QDate(2017, 7, 1), {{KirjanpitoYritys::Tuntipalkka, 1.00}});
        y->lisaaPalkka(4, QDate(2017, 6, 11), {{KirjanpitoYritys::Tuntipalkka, 2.00}}, 0, 2, 1);
        y->lisaaPalkka(5, QDate(2017, 6, 12), {{KirjanpitoYritys::Tuntipalkka, 3.00}}, 0, 1);
        auto s = siirto();
        s->Siirra();
        // Rows are summed per pay type over both pays. Wages are 1 000,00 + 500,50 = 1 500,50,
        // withholding is -200,00 - 100,10 = -300,10, and the payment is 800,00 + 400,40 = 1
        // 200,40.
        QCOMPARE(y->viennit(), (QStringList{
                                   "1/100/-2146435071 2930 -300.10 0.00 -300.10 Ennakonpidätys",
                                   "1/100/-2145386495 4000 1500.50 0.00 1500.50 Tuntipalkka",
                                   "1/100/-2144337919 1910 -1200.40 0.00 -1200.40 Palkanmaksu",
                               }));
        // Pay 4 appears because it was already marked; pays 3 and 5 stay unmarked.
        QCOMPARE(arvo(QStringLiteral("SELECT GROUP_CONCAT(PalkkaNro) FROM (SELECT PalkkaNro FROM VN_PALKAT WHERE KPVaihe = 1 ORDER BY PalkkaNro)"))
                     .toString(),
                 QStringLiteral("1,2,4"));
        // All postings share the voucher date 30.6.2017, period 6 and one mark value.
        QCOMPARE(arvo(QStringLiteral("SELECT DISTINCT Pvm || ' ' || Kkausi || ' ' || Merkki FROM vien")).toString(),
                 QStringLiteral("2017-06-30 6 0.0"));
        QCOMPARE(s->Palkat().recordCount(), 2);
        MemDataset &r = s->Rivit();
        // Voucher rows keep each pay's own payment date and pay type, unlike the postings, which
        // are summed.
        r.setRecNo(2);
        QCOMPARE(r.fieldByName(QStringLiteral("KuittausPvm")).asDate(), QDate(2017, 6, 20));
        QCOMPARE(r.fieldByName(QStringLiteral("PLNro")).asInteger(), int(KirjanpitoYritys::Tuntipalkka));
    }

    void tositenumerointi()
    {
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 10.00}});
        auto s = siirto();
        s->TositeLaji = 2;
        s->Siirra();
        // Voucher type 2 gives 500 here, and the next transfer takes 501.
        QCOMPARE(s->TositeNro, 500);
        y->lisaaPalkka(2, QDate(2017, 6, 11), {{KirjanpitoYritys::Tuntipalkka, 10.00}});
        s = siirto();
        s->TositeLaji = 2;
        s->Siirra();
        QCOMPARE(s->TositeNro, 501);
        QCOMPARE(arvo(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT TNro) FROM vien WHERE TL = 2")).toString(),
                 QStringLiteral("500,501"));
    }

    // A voucher type whose numbers have reached 2 147 483 647 refuses the
    // transfer with a message; nothing wraps below zero, nothing is written.
    void tositenumerotLoppuvat()
    {
        // A posting that already uses the largest signed 32-bit number leaves type 2 no next
        // number.
        y->sql(QStringLiteral("INSERT INTO vien (TL, TNro, RNro, Tilinro, Summa) VALUES (2, 2147483647, 1, '4000', 0)"));
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 10.00}});
        auto s = siirto();
        s->TositeLaji = 2;
        QCOMPARE(virhe([&] { s->Siirra(); }),
                 QStringLiteral("Tositelajin 2 tositenumerot ovat lopussa: suurin numero on jo 2147483647. "
                                "Ota kirjanpidossa käyttöön uusi tositelaji."));
        // Only the seeded posting remains.
        QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM vien")).toInt(), 1);
        QCOMPARE(siirrettyja(), 0);
    }

    void tuntematonTositelajiTorjutaan()
    {
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 10.00}});
        auto s = siirto();
        // Type 7 is not among the bookkeeping's voucher types, and it is refused before anything
        // is written.
        s->TositeLaji = 7;
        QCOMPARE(virhe([&] { s->Siirra(); }), QStringLiteral("Tositelajia 7 ei ole kirjanpidon tositelajeissa!"));
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(siirrettyja(), 0);
    }

    void kirjanpitokausi_data()
    {
        QTest::addColumn<int>("alkuVuosi");
        QTest::addColumn<int>("alkuKk");
        QTest::addColumn<QDate>("pvm");
        QTest::addColumn<int>("kausi");
        // Periods count months from the fiscal year's start. June in a year from January is 6, the
        // start month's first day is 1, and June 2017 in a year from July 2016 is 12. A start in
        // 9999 does not hold the date, giving 0.
        QTest::newRow("kalenterivuosi") << 2017 << 1 << QDate(2017, 6, 30) << 6;
        QTest::newRow("ensimmäinen kuukausi") << 2017 << 6 << QDate(2017, 6, 1) << 1;
        QTest::newRow("yli vuodenvaihteen") << 2016 << 7 << QDate(2017, 6, 30) << 12;
        QTest::newRow("ei tilikautta") << 9999 << 12 << QDate(2017, 6, 30) << 0;
    }

    void kirjanpitokausi()
    {
        QFETCH(int, alkuVuosi);
        QFETCH(int, alkuKk);
        QFETCH(QDate, pvm);
        QFETCH(int, kausi);
        // Every row ends the fiscal year in December 2017; only its start varies.
        y->asetaTilikausi(QStringLiteral("TK"), alkuVuosi, alkuKk, 2017, 12);
        auto s = siirto();
        s->TositePvm = pvm;
        QCOMPARE(s->Kkausi(), kausi);
    }

    void vientisumma_data()
    {
        QTest::addColumn<double>("summa");
        QTest::addColumn<QString>("teksti");
        QTest::newRow("kokonainen") << 100.0 << "100.00";
        QTest::newRow("negatiivinen") << -1234.5 << "-1234.50";
        // The value is rounded to two decimals and written without separators.
        QTest::newRow("ei tuhaterottimia") << 1234567.891 << "1234567.89";
        QTest::newRow("nolla") << 0.0 << "0.00";
        // The sign survives rounding to zero, giving -0.00.
        QTest::newRow("pieni negatiivinen") << -0.004 << "-0.00";
    }

    // Two decimals with a point, no thousands separators.
    void vientisumma()
    {
        QFETCH(double, summa);
        QFETCH(QString, teksti);
        QCOMPARE(TDmKPSiirto::Vientisumma(summa), teksti);
    }

    void virheet_data()
    {
        QTest::addColumn<QString>("valmistelu");
        QTest::addColumn<QString>("maksutili");
        QTest::addColumn<QDate>("tositePvm");
        QTest::addColumn<QString>("teksti");
        // Lines of a message are separated by \r. A missing contribution account and one that is
        // not a number give the same message.
        QTest::newRow("ei sotutiliä") << "UPDATE VN_LASKENTATIEDOT SET TantajaSotuTili = NULL WHERE Palkkavuosi = 2017" << "1910"
                                      << QDate(2017, 6, 30)
                                      << "Sosiaaliturvamaksun tiliä ei ole määritelty!\rAseta tilinumero laskentatiedoissa.";
        QTest::newRow("sotutili ei numero") << "UPDATE VN_LASKENTATIEDOT SET TantajaSotuTili = 'x'" << "1910" << QDate(2017, 6, 30)
                                            << "Sosiaaliturvamaksun tiliä ei ole määritelty!\rAseta tilinumero laskentatiedoissa.";
        // An empty payment account is refused before the chart is searched.
        QTest::newRow("ei maksutiliä") << "" << "" << QDate(2017, 6, 30) << "Maksutiliä ei ole annettu!";
        // The payment account is one the chart holds and no heading.
        QTest::newRow("maksutili ei tilikartassa") << "" << "1999" << QDate(2017, 6, 30)
                                                 << "Maksutili: Tiliä 1999 ei ole tilikartassa! Anna tilikartan tili "
                                                    "tai valitse se tilivalinnasta.";
        QTest::newRow("maksutili kirjaimia") << "" << "abc" << QDate(2017, 6, 30)
                                           << "Maksutili: Tiliä abc ei ole tilikartassa! Anna tilikartan tili tai "
                                              "valitse se tilivalinnasta.";
        QTest::newRow("maksutili otsikko")
            << "INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('1000', 'VASTAAVAA', 1)" << "1000" << QDate(2017, 6, 30)
            << "Maksutili: 1000 VASTAAVAA on tilikartan otsikkorivi, ei tili. Anna tili otsikon alta.";
        // A pay type's account kept from before, which the chart no longer
        // holds or holds as a heading, is refused before anything is written.
        QTest::newRow("palkkalajin tili ei tilikartassa")
            << "UPDATE VN_PALKKALAJIT SET PLTiliNro = '1999' WHERE PLNro = 100" << "1910" << QDate(2017, 6, 30)
            << "Palkkalajin 100 Tuntipalkka tili: Tiliä 1999 ei ole tilikartassa! Anna tilikartan tili tai valitse "
               "se tilivalinnasta.\rKorjaa tili kohdassa Perustiedot > Palkkalajit.";
        QTest::newRow("palkkalajin tili otsikko")
            << "UPDATE TiliK SET RiviLaji = 1 WHERE TiliNro = '4000'" << "1910" << QDate(2017, 6, 30)
            << "Palkkalajin 100 Tuntipalkka tili: 4000 Palkat on tilikartan otsikkorivi, ei tili. Anna tili otsikon "
               "alta.\rKorjaa tili kohdassa Perustiedot > Palkkalajit.";
        // Account 0 on pay type 200 yields only the general missing-accounts message.
        QTest::newRow("tili 0") << "UPDATE VN_PALKKALAJIT SET PLTiliNro = '0' WHERE PLNro = 200" << "1910" << QDate(2017, 6, 30)
                                << "Tiliöintitietoja puuttuu!";
        // With every pay already transferred, nothing is left to gather.
        QTest::newRow("ei palkkoja") << "UPDATE VN_PALKAT SET KPVaihe = 1" << "1910" << QDate(2017, 6, 30)
                                     << eiPalkkoja;
        // PVaihe 1 is an approved pay that is not yet paid, and it gets its own message. PVaihe 0,
        // below, gets the general one.
        QTest::newRow("hyväksytty, ei maksettu") << "UPDATE VN_PALKAT SET PVaihe = 1" << "1910" << QDate(2017, 6, 30)
                                                 << maksamatta;
        QTest::newRow("kesken") << "UPDATE VN_PALKAT SET PVaihe = 0" << "1910" << QDate(2017, 6, 30)
                                << eiPalkkoja;
        // No pay type has an account, so the one paid pay has only rows without an account.
        QTest::newRow("vain tilittömiä") << "UPDATE VN_PALKKALAJIT SET PLTiliNro = NULL" << "1910" << QDate(2017, 6, 30)
                                         << tilitta;
        // A voucher date past the fiscal year ending in 2017 is refused.
        QTest::newRow("päivä tilikauden ulkopuolella") << "" << "1910" << QDate(2018, 1, 1)
                                                       << "Päiväys ei ole kirjanpidon tilikaudella!";
    }

    // Every failure leaves the bookkeeping and the pays as they were.
    void virheet()
    {
        QFETCH(QString, valmistelu);
        QFETCH(QString, maksutili);
        QFETCH(QDate, tositePvm);
        QFETCH(QString, teksti);
        // Wages 100,00 less 20,00 withholding give a net of 80,00 for every row.
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 100.00}, {KirjanpitoYritys::Ennakonpidatys, -20.0}});
        if (!valmistelu.isEmpty())
            y->sql(valmistelu);
        // The count is compared with its value before the transfer, not with zero, because one row
        // marks every pay transferred beforehand.
        const int ennen = siirrettyja();
        auto s = siirto();
        s->Maksutili = maksutili;
        s->TositePvm = tositePvm;
        QCOMPARE(virhe([&] { s->Siirra(); }), teksti);
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(siirrettyja(), ennen);
    }

    void kirjoitusvirhePeruuKaiken()
    {
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 100.00}});
        // Only the payment posting is aborted, and it is written after the wage posting. Finding
        // no postings afterwards therefore shows that the earlier insert was rolled back too.
        y->sql(QStringLiteral("CREATE TRIGGER tayttyi BEFORE INSERT ON vien WHEN NEW.Selite = 'Palkanmaksu' "
                              "BEGIN SELECT RAISE(ABORT, 'levy täynnä'); END"));
        auto s = siirto();
        QVERIFY(virhe([&] { s->Siirra(); }).contains(QStringLiteral("levy täynnä")));
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(siirrettyja(), 0);
        // Tried again once the fault is gone, the voucher is posted once.
        y->sql(QStringLiteral("DROP TRIGGER tayttyi"));
        s = siirto();
        s->Siirra();
        // The retry writes the wage and payment postings once each and marks the pay.
        QCOMPARE(y->viennit().size(), 2);
        QCOMPARE(siirrettyja(), 1);
        // A third attempt finds nothing to transfer and writes nothing.
        QCOMPARE(virhe([&] { siirto()->Siirra(); }), eiPalkkoja);
        QCOMPARE(y->viennit().size(), 2);
    }

    void sotumaksuJaVastakirjaus()
    {
        // The contributions 2,16 and 4,32 of the two pays add up to 6,48.
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 100.00}}, 2.16);
        y->lisaaPalkka(2, QDate(2017, 6, 12), {{KirjanpitoYritys::Tuntipalkka, 200.00}}, 4.32);
        auto s = siirto();
        s->KirjaaSotu = true;
        s->Siirra();
        QVERIFY(s->Koottu());
        // mid(2) skips the wage and payment postings. The contribution is one debit on 6410 and
        // its counter entry on 2940.
        QCOMPARE(y->viennit().mid(2), (QStringList{
                                           "1/100/-2144337919 6410 6.48 0.00 6.48 Sosiaaliturvamaksu",
                                           "1/100/-2143289343 2940 -6.48 0.00 -6.48 Sosiaaliturvamaksu",
                                       }));
    }

    // The contribution's account kept from before is one the chart holds and
    // no heading, or the transfer is refused before anything is written.
    void sotutiliTilikartasta_data()
    {
        QTest::addColumn<QString>("valmistelu");
        QTest::addColumn<QString>("teksti");
        QTest::newRow("ei tilikartassa") << "UPDATE VN_LASKENTATIEDOT SET TantajaSotuTili = '6999'"
                                         << "Sosiaaliturvamaksun tili: Tiliä 6999 ei ole tilikartassa! Anna tilikartan "
                                            "tili tai valitse se tilivalinnasta.\rKorjaa tili laskentatiedoissa.";
        QTest::newRow("otsikko") << "UPDATE TiliK SET RiviLaji = 1 WHERE TiliNro = '6410'"
                                 << "Sosiaaliturvamaksun tili: 6410 Sosiaaliturvamaksut on tilikartan otsikkorivi, ei "
                                    "tili. Anna tili otsikon alta.\rKorjaa tili laskentatiedoissa.";
    }
    void sotutiliTilikartasta()
    {
        QFETCH(QString, valmistelu);
        QFETCH(QString, teksti);
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 100.00}}, 2.16);
        y->sql(valmistelu);
        auto s = siirto();
        s->KirjaaSotu = true;
        QCOMPARE(virhe([&] { s->Siirra(); }), teksti);
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(siirrettyja(), 0);
        // Without the contribution posted the account is not asked for.
        s = siirto();
        s->Siirra();
        QCOMPARE(siirrettyja(), 1);
    }

    // Without a counter account the contribution could only be posted on
    // one side: the voucher is refused.
    void sotumaksuIlmanVastatilia()
    {
        // Clearing every counter account leaves 6410 without its 2940 side.
        y->sql(QStringLiteral("UPDATE TiliK SET Vtili = NULL"));
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 100.00}}, 2.16);
        auto s = siirto();
        s->KirjaaSotu = true;
        // The debit is 100,00 wages + 2,16 contribution = 102,16; the credit is only the payment
        // of 100,00.
        QCOMPARE(virhe([&] { s->Siirra(); }),
                 QStringLiteral("Tiliöintitietoja puuttuu!\rTosite ei täsmää: debet 102,16, kredit 100,00."
                                "\rSosiaaliturvamaksun tilillä 6410 ei ole vastatiliä."
                                "\rAnna tilit ja siirrä uudelleen. Mitään ei siirretty."));
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(siirrettyja(), 0);
    }

    // A pay type without an account would leave its rows off the voucher
    // while the whole net pay is paid: the transfer is refused before
    // anything is written, naming the pay types and their pays.
    void tasapainotonTorjutaan()
    {
        y->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 1000.00}, {KirjanpitoYritys::Ennakonpidatys, -200.00}});
        y->lisaaPalkka(2, QDate(2017, 6, 20), {{KirjanpitoYritys::Tuntipalkka, 500.50}, {KirjanpitoYritys::Paivaraha, 40.00}});
        y->lisaaPalkka(3, QDate(2017, 6, 21), {{KirjanpitoYritys::Tuntipalkka, 10.00}, {KirjanpitoYritys::Paivaraha, 20.00}});
        // Moving pay 3 to the second employee makes the message name pays of two people.
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET TekijaNro = 2, TekijaNimi = 'Berg Bo' WHERE PalkkaNro = 3"));
        auto s = siirto();
        // The preview shows the totals that differ.
        s->Kokoa();
        // The debit is 1 000,00 + 500,50 + 10,00 = 1 510,50. The credit is 200,00 + 800,00 +
        // 540,50 + 30,00 = 1 570,50. The gap of 60,00 is the two daily allowances.
        QCOMPARE(s->DebetSentit(), 151050);
        QCOMPARE(s->KreditSentit(), 157050);
        QCOMPARE(virhe([&] { s->Siirra(); }),
                 QStringLiteral("Tiliöintitietoja puuttuu!\rTosite ei täsmää: debet 1\u00A0510,50, kredit 1\u00A0570,50."
                                "\rPalkkalajeilta puuttuu kirjanpidon tili:"
                                "\r400 Päiväraha: palkat 2 (Aho Anna), 3 (Berg Bo)"
                                "\rAnna tilit ja siirrä uudelleen. Mitään ei siirretty."));
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(siirrettyja(), 0);
        QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM vien")).toInt(), 0);
        // With an account the same pays balance and are posted.
        y->sql(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('7800', 'Matkakulut', 0)"));
        y->sql(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLTiliNro = '7800' WHERE PLNro = 400"));
        s = siirto();
        s->Siirra();
        QCOMPARE(s->DebetSentit(), s->KreditSentit());
        QCOMPARE(arvo(QStringLiteral("SELECT ROUND(SUM(Summa + ALVSumma), 2) FROM vien")).toDouble(), 0.0);
        // All three pays are marked once they balance.
        QCOMPARE(siirrettyja(), 3);
    }

    // A correcting pay can leave a negative net pay and contribution. The
    // employee's debt is posted on the payment account on the other side, one
    // row for each such pay, the contribution with its sign, and the voucher
    // equals the pays. By hand: Aho 1 000,00 - 200,00 = 800,00 (contribution
    // 21,60); Berg -300,00 + 60,00 = -240,00 (contribution -6,48); withheld
    // -200,00 + 60,00 = -140,00; wages 1 000,00 - 300,00 = 700,00;
    // contributions 21,60 - 6,48 = 15,12.
    void negatiivinenNettopalkka_data()
    {
        QTest::addColumn<bool>("mukanaPlus");
        QTest::addColumn<QStringList>("viennit");
        QTest::newRow("with a positive pay")
            << true
            << QStringList{"1/100/-2146435071 2930 -140.00 0.00 -140.00 Ennakonpidätys",
                           "1/100/-2145386495 4000 700.00 0.00 700.00 Tuntipalkka",
                           "1/100/-2144337919 1910 -800.00 0.00 -800.00 Palkanmaksu",
                           "1/100/-2143289343 1910 240.00 0.00 240.00 Saatava työntekijältä Berg Bo",
                           "1/100/-2142240767 6410 15.12 0.00 15.12 Sosiaaliturvamaksu",
                           "1/100/-2141192191 2940 -15.12 0.00 -15.12 Sosiaaliturvamaksu"};
        // Alone, the correcting pay pays nothing (no payment row) and takes
        // its contribution back.
        QTest::newRow("alone")
            << false
            << QStringList{"1/100/-2146435071 2930 60.00 0.00 60.00 Ennakonpidätys",
                           "1/100/-2145386495 4000 -300.00 0.00 -300.00 Tuntipalkka",
                           "1/100/-2144337919 1910 240.00 0.00 240.00 Saatava työntekijältä Berg Bo",
                           "1/100/-2143289343 6410 -6.48 0.00 -6.48 Sosiaaliturvamaksu",
                           "1/100/-2142240767 2940 6.48 0.00 6.48 Sosiaaliturvamaksu"};
    }
    void negatiivinenNettopalkka()
    {
        QFETCH(bool, mukanaPlus);
        QFETCH(QStringList, viennit);
        y->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
        if (mukanaPlus)
            y->lisaaPalkka(1, QDate(2017, 6, 10),
                           {{KirjanpitoYritys::Tuntipalkka, 1000.00}, {KirjanpitoYritys::Ennakonpidatys, -200.00}}, 21.60);
        y->lisaaPalkka(2, QDate(2017, 6, 20),
                       {{KirjanpitoYritys::Tuntipalkka, -300.00}, {KirjanpitoYritys::Ennakonpidatys, 60.00}}, -6.48);
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET TekijaNro = 2, TekijaNimi = 'Berg Bo' WHERE PalkkaNro = 2"));
        // The fixture derives the net pay from the rows: -300,00 + 60,00 = -240,00.
        QCOMPARE(arvo(QStringLiteral("SELECT SaaRahaa FROM VN_PALKAT WHERE PalkkaNro = 2")).toDouble(), -240.0);
        auto s = siirto();
        s->KirjaaSotu = true;
        s->Siirra();
        QCOMPARE(y->viennit(), viennit);
        QCOMPARE(s->DebetSentit(), s->KreditSentit());
        QCOMPARE(arvo(QStringLiteral("SELECT ROUND(SUM(Summa + ALVSumma), 2) FROM vien")).toDouble(), 0.0);
        // Alone, only the correcting pay is marked.
        QCOMPARE(siirrettyja(), mukanaPlus ? 2 : 1);
    }

    // A correcting pay taking back exactly what the month's pay paid: the
    // wages, the withholding and the contributions cancel, and so do the net
    // pays (800,00 paid, 800,00 owed). By hand: the wages, the withholding
    // and the contribution sum to 0,00 and post nothing; the payment 800,00
    // out and Berg's debt 800,00 in.
    void kumoutuvatPalkatEivatJataNollarivia()
    {
        y->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
        y->lisaaPalkka(1, QDate(2017, 6, 10),
                       {{KirjanpitoYritys::Tuntipalkka, 1000.00}, {KirjanpitoYritys::Ennakonpidatys, -200.00}}, 21.60);
        y->lisaaPalkka(2, QDate(2017, 6, 20),
                       {{KirjanpitoYritys::Tuntipalkka, -1000.00}, {KirjanpitoYritys::Ennakonpidatys, 200.00}}, -21.60);
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET TekijaNro = 2, TekijaNimi = 'Berg Bo' WHERE PalkkaNro = 2"));
        auto s = siirto();
        s->KirjaaSotu = true;
        s->Siirra();
        // Wages, withholding and contribution cancel to 0,00 and post nothing. Only the payment
        // and the debt of 800,00 remain.
        QCOMPARE(y->viennit(), (QStringList{"1/100/-2146435071 1910 -800.00 0.00 -800.00 Palkanmaksu",
                                            "1/100/-2145386495 1910 800.00 0.00 800.00 Saatava työntekijältä Berg Bo"}));
        QCOMPARE(s->DebetSentit(), s->KreditSentit());
        QCOMPARE(siirrettyja(), 2);
    }

    // A negative net pay's description holds as many characters as the
    // posting's description takes: an employee's name ending in a character
    // outside the basic plane (two UTF-16 units) is kept whole, never cut
    // into half a character.
    void velanSeliteEiKatkeaMerkinKeskelta()
    {
        // The last character lies outside the basic plane and takes two UTF-16 units.
        const QString nimi = QStringLiteral("Korhonen-Virtanen Anna-Mari") + QString::fromUcs4(U"\U0001F33E");
        const QString selite = QStringLiteral("Saatava työntekijältä ") + nimi;
        // 22 + 27 + 2 = 51 UTF-16 units but 50 characters, so a limit counted in units would split
        // the last character.
        QCOMPARE(selite.size(), 51);
        y->lisaaPalkka(1, QDate(2017, 6, 20),
                       {{KirjanpitoYritys::Tuntipalkka, -300.00}, {KirjanpitoYritys::Ennakonpidatys, 60.00}});
        // The name holds no quote, so it can be placed in the SQL literal.
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET TekijaNimi = '%1' WHERE PalkkaNro = 1").arg(nimi));
        siirto()->Siirra();
        // The debt posting is the only 1910 posting with a positive sum, and its text must be the
        // whole description.
        QCOMPARE(arvo(QStringLiteral("SELECT Selite FROM vien WHERE Tilinro = '1910' AND Summa > 0")).toString(), selite);
    }

    // A pay whose rows do not add up to its net pay is named with both sums;
    // no account is blamed, and nothing is written.
    void palkanRivitEivatTasmaa()
    {
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 500.00}});
        y->lisaaPalkka(2, QDate(2017, 6, 20), {{KirjanpitoYritys::Tuntipalkka, 100.00}});
        // Pay 2's rows sum to 100,00 but it pays 90,00. That makes the credit 500,00 + 90,00 =
        // 590,00 against a debit of 600,00.
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET SaaRahaa = 90 WHERE PalkkaNro = 2"));
        auto s = siirto();
        QCOMPARE(virhe([&] { s->Siirra(); }),
                 QStringLiteral("Tosite ei täsmää: debet 600,00, kredit 590,00."
                                "\rPalkan rivit eivät täsmää maksettavaan:"
                                "\r2 (Aho Anna): rivit yhteensä 100,00, maksetaan 90,00"
                                "\rAvaa palkka, laske se uudelleen ja tallenna, ja siirrä sitten. Mitään ei siirretty."));
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(siirrettyja(), 0);
    }

    void kaikkiKartatTasapainossa_data()
    {
        QTest::addColumn<int>("malli");
        QTest::newRow("311 maatila") << 311;
        QTest::newRow("210 maa- ja metsätalous") << 210;
        QTest::newRow("1 liikekirjanpito") << 1;
        QTest::newRow("999 yleismalli") << 999;
    }

    // A month with a phone benefit, its counter entry and a tax-free
    // allowance, on the pay types of each shipped chart: the benefit and its
    // counter entry cancel, and the voucher sums to 0.00.
    void kaikkiKartatTasapainossa()
    {
        QFETCH(int, malli);
        const SourceTable kartat = readSourceTable(
            qEnvironmentVariable("VEXARO_SOURCE_DIR") + QStringLiteral("/resources/perusdb/VN_PalkkalajiKartat.csv"), false);
        // Columns are found by header name, so their order in the file does not matter.
        const qsizetype malliSarake = kartat.columns.indexOf(QStringLiteral("MalliNro"));
        const qsizetype nroSarake = kartat.columns.indexOf(QStringLiteral("PLNro"));
        const qsizetype nimiSarake = kartat.columns.indexOf(QStringLiteral("PLNimi"));
        const qsizetype tiliSarake = kartat.columns.indexOf(QStringLiteral("PLTiliNro"));
        const QList<int> lajit = {1110, 3400, 4400, 6110, 8110};
        // Only the model's five chosen types remain, so the fixture's own pay types cannot take
        // part.
        y->sql(QStringLiteral("DELETE FROM VN_PALKKALAJIT"));
        QStringList tilit;
        for (const SourceRow &rivi : kartat.rows) {
            if (rivi.values.at(malliSarake).toInt() != malli || !lajit.contains(rivi.values.at(nroSarake).toInt()))
                continue;
            y->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTiliNro) VALUES (2017, ?, ?, ?)"),
                   {rivi.values.at(nroSarake).toInt(), rivi.values.at(nimiSarake), rivi.values.at(tiliSarake)});
            tilit << rivi.values.at(tiliSarake);
            // The chart holds the accounts of the pay types (as the shipped charts do).
            y->sql(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) SELECT ?, ?, 0 "
                                  "WHERE NOT EXISTS (SELECT 1 FROM TiliK WHERE TiliNro = ?)"),
                   {rivi.values.at(tiliSarake), rivi.values.at(nimiSarake), rivi.values.at(tiliSarake)});
        }
        // Each of the five types must be found in the model, none of them without an account.
        QCOMPARE(tilit.size(), lajit.size());
        QVERIFY2(!tilit.contains(QString()), qPrintable(tilit.join(u',')));
        // The net is 2 000,00 + 20,00 - 20,00 + 40,00 - 400,00 = 1 640,00, which the payment
        // posting carries as -1 640,00.
        y->lisaaPalkka(1, QDate(2017, 6, 15), {{1110, 2000.00}, {3400, 20.00}, {4400, -20.00}, {6110, 40.00}, {8110, -400.00}});
        auto s = siirto();
        s->Siirra();
        QCOMPARE(s->DebetSentit(), s->KreditSentit());
        QCOMPARE(arvo(QStringLiteral("SELECT ROUND(SUM(Summa + ALVSumma), 2) FROM vien")).toDouble(), 0.0);
        QCOMPARE(arvo(QStringLiteral("SELECT printf('%.2f', Summa) FROM vien WHERE Selite = 'Palkanmaksu'")).toString(),
                 QStringLiteral("-1640.00"));
        // The benefit and its counter entry go to the same account.
        const QString etu = QStringLiteral("(SELECT PLTiliNro FROM VN_PALKKALAJIT WHERE PLNro = 3400)");
        QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM vien WHERE Tilinro = ") + etu).toInt(), 2);
        // The benefit of 20,00 and its counter entry of -20,00 on one account sum to zero.
        QCOMPARE(arvo(QStringLiteral("SELECT ROUND(SUM(Summa), 2) FROM vien WHERE Tilinro = ") + etu).toDouble(), 0.0);
    }

    void ilmanSotumaksujaEiSoturivia()
    {
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 100.00}});
        auto s = siirto();
        s->KirjaaSotu = true;
        s->Kokoa();
        // With no contribution on the pay, Koottu stays false, and the voucher holds only the wage
        // and payment rows.
        QVERIFY(!s->Koottu());
        QCOMPARE(s->Rivit().recordCount(), 2);
    }

    // A pay of net 0,00 pays nothing: no payment row of 0,00.
    void eiMaksuriviaNollalla()
    {
        // Wages of 100,00 less 100,00 withholding leave 0,00 to pay.
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 100.00}, {KirjanpitoYritys::Ennakonpidatys, -100.00}});
        siirto()->Siirra();
        QCOMPARE(y->viennit(), (QStringList{"1/100/-2146435071 2930 -100.00 0.00 -100.00 Ennakonpidätys",
                                            "1/100/-2145386495 4000 100.00 0.00 100.00 Tuntipalkka"}));
        // The pay is still marked transferred.
        QCOMPARE(siirrettyja(), 1);
    }

    // A voucher that does not balance names only what is missing: the
    // contribution and its counter entry on 6410 and 2940 are whole, the
    // pay type 400 has no account. By hand: debit 1 500,50 wages + 21,60
    // contribution = 1 522,10; credit 200,00 withheld + 1 340,50 paid
    // (800,00 + 540,50) + 21,60 counter entry = 1 562,10.
    void sotumaksuEiOleTasapainonSyy()
    {
        // Pay 1 carries a contribution of 21,60, posted whole on both sides, so the 40,00 gap
        // comes only from pay type 400.
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 1000.00}, {KirjanpitoYritys::Ennakonpidatys, -200.00}},
                       21.60);
        y->lisaaPalkka(2, QDate(2017, 6, 20), {{KirjanpitoYritys::Tuntipalkka, 500.50}, {KirjanpitoYritys::Paivaraha, 40.00}});
        auto s = siirto();
        s->KirjaaSotu = true;
        QCOMPARE(virhe([&] { s->Siirra(); }),
                 QStringLiteral("Tiliöintitietoja puuttuu!\rTosite ei täsmää: debet 1\u00A0522,10, kredit 1\u00A0562,10."
                                "\rPalkkalajeilta puuttuu kirjanpidon tili:"
                                "\r400 Päiväraha: palkat 2 (Aho Anna)"
                                "\rAnna tilit ja siirrä uudelleen. Mitään ei siirretty."));
        QCOMPARE(y->viennit(), QStringList());
    }

    // A pay whose rows cancel on every pay type and whose net pay is 0,00
    // has nothing to post: the voucher holds no row of 0,00, and the pay is
    // transferred all the same (not offered again).
    void kumoutuvaPalkkaEiJataNollarivia()
    {
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 100.00}, {KirjanpitoYritys::Tuntipalkka, -100.00}});
        auto s = siirto();
        s->Siirra();
        // With nothing to post, the voucher stays empty and takes no number.
        QVERIFY(s->Tyhja());
        QCOMPARE(s->TositeNro, 0);
        QCOMPARE(y->viennit(), QStringList());
        QCOMPARE(siirrettyja(), 1);
    }

    void valitutPalkat()
    {
        // Pays 1 and 2 carry the mark X. Pay 2 was paid in May, outside the June period.
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 100.00}}, 0, 2, 0, QStringLiteral("X"));
        y->lisaaPalkka(2, QDate(2017, 5, 10), {{KirjanpitoYritys::Tuntipalkka, 30.00}}, 0, 2, 0, QStringLiteral("X"));
        y->lisaaPalkka(3, QDate(2017, 6, 11), {{KirjanpitoYritys::Tuntipalkka, 50.00}});
        siirto(KPSiirtoEhto::Valinta::Valitut)->Siirra();
        // 100,00 + 30,00 = 130,00 from the two marked pays; the unmarked pay 3 is not taken.
        QCOMPARE(y->viennit().first(), QStringLiteral("1/100/-2146435071 4000 130.00 0.00 130.00 Tuntipalkka"));
        QCOMPARE(arvo(QStringLiteral("SELECT GROUP_CONCAT(PalkkaNro) FROM (SELECT PalkkaNro FROM VN_PALKAT WHERE KPVaihe = 1 ORDER BY PalkkaNro)")).toString(),
                 QStringLiteral("1,2"));
    }

    // The preview takes transferred pays too and writes nothing.
    void esikatselu()
    {
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 100.00}}, 0, 2, 1);
        auto s = siirto();
        s->Ehto.esikatselu = true;
        s->Kokoa();
        QCOMPARE(s->Rivit().recordCount(), 2);
        QCOMPARE(s->Palkat().recordCount(), 1);
        QCOMPARE(y->viennit(), QStringList());
        s->Ehto.esikatselu = false;
        // Without preview, the same already transferred pay is not offered.
        QCOMPARE(virhe([&] { s->Kokoa(); }), eiPalkkoja);
    }

    // A module that has gathered for a preview still posts every row.
    void koottuJaSitten()
    {
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Tuntipalkka, 100.00}});
        auto s = siirto();
        s->Kokoa();
        s->Siirra();
        QCOMPARE(y->viennit().size(), 2);
    }

    void liikaaRivejaTorjutaan()
    {
        {
            // One transaction holds the 4 095 × 3 inserts in a single commit.
            Transaction t(*db);
            for (int i = 0; i < 4095; ++i) {
                // Each pay type gets its own account, so no two rows are summed together.
                db->execute(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTiliNro) VALUES (2017, ?, 'L', ?)"),
                            {1000 + i, QString::number(5000 + i)});
                db->execute(QStringLiteral("INSERT OR IGNORE INTO TiliK (TiliNro, Selite, RiviLaji) VALUES (?, 'L', 0)"),
                            {QString::number(5000 + i)});
                db->execute(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrYhteensa) "
                                           "VALUES (1, 1, ?, ?, 1)"),
                            {i + 1, 1000 + i});
            }
            t.commit();
        }
        y->lisaaPalkka(1, QDate(2017, 6, 10), {});
        // The net matches the 4 095 rows of 1,00 each, so size is the only reason to refuse.
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET SaaRahaa = 4095"));
        auto s = siirto();
        // 4 095 wage rows plus the payment row make 4 096.
        QCOMPARE(virhe([&] { s->Siirra(); }),
                 QStringLiteral("Tositteelle tulisi 4096 riviä; yhdelle tositteelle mahtuu enintään 4095 riviä."));
        QCOMPARE(y->viennit(), QStringList());
        // One row less fits, and its last row key is the largest below the 32-bit limit.
        y->sql(QStringLiteral("DELETE FROM VN_PalkkaRivit WHERE PrNro = 4095"));
        y->sql(QStringLiteral("UPDATE VN_PALKAT SET SaaRahaa = 4094"));
        siirto()->Siirra();
        // Row keys step by RiviNroVali from EnsimmainenRiviNro, so the 4 095th row lies 4 094
        // steps on.
        QCOMPARE(arvo(QStringLiteral("SELECT MAX(RNro) FROM vien")).toLongLong(),
                 qint64(TDmKPSiirto::EnsimmainenRiviNro) + 4094LL * TDmKPSiirto::RiviNroVali);
    }

    void seuraavanTilikaudenKirjanpito()
    {
        // The next fiscal year's bookkeeping is created in a subdirectory of the company.
        const QString stv = y->yritysHakemisto() + QStringLiteral("/stv");
        QVERIFY(QDir().mkpath(stv));
        KirjanpitoYritys::luoKirjanpito(stv);
        // STVKirjaus set to K in the company settings sends the transfer to that bookkeeping.
        IniFile(TiedotDatPath(YritysHakemisto)).writeString(QStringLiteral("Fenmora"), QStringLiteral("STVKirjaus"), QStringLiteral("K"));
        // The next fiscal year covers 2017 and the current one 2016, so the June 2017 pay belongs
        // to the next.
        y->asetaTilikausi(QStringLiteral("STK"), 2017, 1, 2017, 12);
        y->asetaTilikausi(QStringLiteral("TK"), 2016, 1, 2016, 12);
        // The current bookkeeping keeps no voucher types, yet the transfer below still receives
        // number 100.
        y->sql(QStringLiteral("DELETE FROM toslaji"));
        y->lisaaPalkka(1, QDate(2017, 6, 10), {{KirjanpitoYritys::Myyntipalkkio, 124.00}});
        {
            auto s = siirto();
            QVERIFY(s->TarkistaVIENtaulu());
            s->Siirra();
            QCOMPARE(s->TositeNro, 100);
        }
        // Both postings land in the next year's bookkeeping, none in the current one.
        QCOMPARE(y->viennit(stv).size(), 2);
        QCOMPARE(y->viennit(), QStringList());
        // The attachment used for the transfer is removed afterwards.
        QVERIFY(!db->isAttached(QStringLiteral("stv")));
    }

    void rakennetarkistukset()
    {
        auto s = siirto();
        QVERIFY(s->TarkistaVIENtaulu());
        QVERIFY(s->TarkistaTILIKtaulu());
        // Dropping one expected column from each table makes that table's check fail.
        y->sql(QStringLiteral("ALTER TABLE TiliK DROP COLUMN ALVRyhmaID"));
        y->sql(QStringLiteral("ALTER TABLE vien DROP COLUMN ALVProsenttiKoodi"));
        QVERIFY(!s->TarkistaVIENtaulu());
        QVERIFY(!s->TarkistaTILIKtaulu());
        y->sql(QStringLiteral("DROP TABLE vien"));
        QVERIFY(!s->TarkistaVIENtaulu());
        // A missing table is logged in virheet, not thrown.
        QVERIFY(y->virheet.last().startsWith(QStringLiteral("TarkistaVIENtaulu VIRHE: ")));
    }

    void kirjanpitoAuki()
    {
        auto s = siirto();
        // With no other writer, the check returns without throwing.
        s->TarkistaKirjanpitoSuljettu();
        Database toinen;
        toinen.open(y->yritysHakemisto());
        // The second connection holds an uncommitted write on the chart, which the check reports
        // as an active bookkeeping.
        Transaction kesken(toinen);
        toinen.execute(QStringLiteral("UPDATE TiliK SET Selite = 'x' WHERE TiliNro = '1910'"));
        QCOMPARE(virhe([&] { s->TarkistaKirjanpitoSuljettu(); }),
                 QStringLiteral("Kirjanpito on aktiivinen samassa yrityksessä.Sulje kirjanpito. Varmista että jollain "
                                "toisella käyttäjällä ei ole kirjanpito auki samassa yrityksessä ennen siirtoa!"));
    }

    // A month of pays with withholding, VAT rows and social security: every
    // voucher balances to the cent.
    void kuukaudenTositeTasapainossa()
    {
        double sotu = 0;
        for (int i = 1; i <= 60; ++i) {
            // The amounts do not round evenly, so any cent lost in the VAT split or the summing
            // would show in the totals.
            const double palkka = 100 + i * 13.37;
            const double palkkio = i * 3.11;
            const double vero = -Pyorista(2, palkka * 0.17);
            // Payment days 1 + i % 30 run from 2 to 30 and return to 1 for i = 30 and 60.
            y->lisaaPalkka(i, QDate(2017, 6, 1 + i % 30),
                           {{KirjanpitoYritys::Tuntipalkka, palkka}, {KirjanpitoYritys::Myyntipalkkio, palkkio},
                            {KirjanpitoYritys::Ennakonpidatys, vero}},
                           Pyorista(2, palkka * 0.0216));
            // The same rounded contribution given to each pay is summed here, to compare with the
            // 6410 total.
            sotu += Pyorista(2, palkka * 0.0216);
        }
        auto s = siirto();
        s->KirjaaSotu = true;
        s->Siirra();
        QCOMPARE(arvo(QStringLiteral("SELECT ROUND(SUM(Summa + ALVSumma), 2) FROM vien")).toDouble(), 0.0);
        QCOMPARE(arvo(QStringLiteral("SELECT ROUND(SUM(Summa), 2) FROM vien WHERE Tilinro = '6410'")).toDouble(),
                 Pyorista(2, sotu));
        QCOMPARE(siirrettyja(), 60);
    }
};

VX_TEST_MAIN(TestKPSiirto)
#include "tst_kpsiirto.moc"
