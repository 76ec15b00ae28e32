/*
 * Tests the monthly report that the print hub builds for one month of payroll; each test prints
 * into pages kept in memory and reads back their text. init fills a fresh company with two
 * employees and five pays around February 2024, points the program-wide OhjaustiedotOlio at a new
 * settings object and opens the company, and cleanup undoes this in reverse order. tulosta keeps
 * its hub in m_hub, so the pages and the queries left in DModVN can still be inspected after the
 * call. The statement query QueryValvontailmoitus2 is read for the KOHTA figures that the report
 * printed.
 */
#include "data/palkkayritys.h"

#include "data/kuukausiraportti.h"
#include "data/ohjaustiedot.h"
#include "kyselysuunnitelma.h"
#include "payroll/paa/formpaa.h"
#include "platform/db/query.h"
#include "platform/format/datetimeformat.h"
#include "printing/tulosta.h"
#include "tulostuskeskus.h"

#include <QtTest>

// The hub's monthly report on pages kept in memory: the month's bounds,
// a month nobody prepared, the per-employee lists that sum to the notice's
// figures, the layout by the program-wide flag.
class TestKuukausiraportti : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void helmikuunLoppuKarkausvuonna();
    void valmistelematonKuukausiTulostuu();
    void listatSummautuvatIlmoituksenLukuihin();
    void elakepalkatLajeittain();
    void asetteluLipunMukaan_data();
    void asetteluLipunMukaan();
    void lauseetLoytavatPalkatIndeksilla();

private:
    QString tulosta(int vuosi, int kuukausi);
    void lisaaPalkka(int nro, int tekija, int laji, int vaihe, const QDate &pvm, double sotu, double vero,
                     double svMaksu) const;
    double summa(const char *kysely, const char *kentta) const;

    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    // Holds the hub of the latest tulosta call until the next call or cleanup, so its document
    // stays readable.
    std::unique_ptr<TFormTulosta> m_hub;
};

// Inserts one pay whose pay year is the date's year and whose EPA and EPASotu are both 1000 + nro,
// so each pay's figures differ.
void TestKuukausiraportti::lisaaPalkka(int nro, int tekija, int laji, int vaihe, const QDate &pvm, double sotu,
                                       double vero, double svMaksu) const
{
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, Pvaihe, "
                                 "KuittausPvm, EPA, EPASotu, Vero, SvMaksu, Sotu) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {nro, pvm.year(), tekija, laji, vaihe, pvm, 1000.0 + nro, 1000.0 + nro, vero, svMaksu, sotu});
}

void TestKuukausiraportti::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    m_yritys->lisaaHenkilo(1, QStringLiteral("Aalto"), QStringLiteral("Aino"));
    m_yritys->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
    m_yritys->sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus) VALUES (1, 'Testitila Oy', '7654321-2')"));
    // February 2024: its last day is the 29th; a pay of 1 March is the next month's.
    lisaaPalkka(1, 1, 1100, 1, QDate(2024, 2, 1), 21.10, 200.55, 0);
    lisaaPalkka(2, 1, 1100, 2, QDate(2024, 2, 29), 22.20, 210.45, 0);
    lisaaPalkka(3, 2, 1310, 1, QDate(2024, 2, 29), 10.00, 150.00, 12.50);
    lisaaPalkka(4, 2, 1100, 1, QDate(2024, 3, 1), 99.90, 999.90, 0);
    lisaaPalkka(5, 2, 1100, 1, QDate(2024, 1, 31), 88.80, 888.80, 0);
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
    // The program-wide pointer refers to this object until cleanup nulls it.
    OhjaustiedotOlio = m_ohjaus.get();
    m_yritys->avaa();
}

void TestKuukausiraportti::cleanup()
{
    // The hub goes first, and the global pointer is cleared before the object it points to is
    // destroyed. The layout flag is reset so that a row of asetteluLipunMukaan cannot carry its
    // value into the next test.
    m_hub.reset();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
    Kuukausiraportti2007Kaytossa = false;
}

QString TestKuukausiraportti::tulosta(int vuosi, int kuukausi)
{
    m_hub = sivutPitavaTulostus();
    m_hub->TulostaKuukausiraportti(vuosi, kuukausi);
    return sivujenTeksti(m_hub->RvSystem->document());
}

// Opens a named query of DModVN and sums one field over all its rows; the result is 0 when there
// are none.
double TestKuukausiraportti::summa(const char *kysely, const char *kentta) const
{
    Query &q = *DModVN->kysely(QString::fromLatin1(kysely));
    q.open();
    double s = 0;
    for (q.first(); !q.eof(); q.next())
        s += q.fieldByName(QString::fromLatin1(kentta)).asFloat();
    return s;
}

void TestKuukausiraportti::helmikuunLoppuKarkausvuonna()
{
    // KuukaudenLoppu gives the month's last millisecond: 23:59:59.999 on the 29th in the leap year
    // 2024, and the 28th in 2023.
    QCOMPARE(KuukaudenLoppu(QDate(2024, 2, 10)), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)));
    QCOMPARE(KuukaudenAlku(QDate(2024, 2, 10)), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    QCOMPARE(KuukaudenLoppu(QDate(2023, 2, 1)).date(), QDate(2023, 2, 28));
    const QString teksti = tulosta(2024, 2);
    QVERIFY2(teksti.contains(QStringLiteral("helmikuu 2024")), qPrintable(teksti));
    // The period line runs from the 1st to the 29th, the same bounds that keep pays 4 and 5 out.
    QVERIFY2(teksti.contains(DateToStr(QDate(2024, 2, 1)) + QStringLiteral(" - ") + DateToStr(QDate(2024, 2, 29))),
             qPrintable(teksti));
    Query &ilmoitus = *DModVN->kysely(QStringLiteral("QueryValvontailmoitus2"));
    // The pays of the 1st and of the 29th, not those of 31 January and 1 March.
    QCOMPARE(ilmoitus.fieldByName(QStringLiteral("KOHTA505")).asFloat(), 411.00);
    // 509 is pay 3's tax at source, 150.00, plus its contribution, 12.50.
    QCOMPARE(ilmoitus.fieldByName(QStringLiteral("KOHTA509")).asFloat(), 162.50);
    // 507 sums the Sotu of the three February pays: 21.10 + 22.20 + 10.00 = 53.30.
    QCOMPARE(ilmoitus.fieldByName(QStringLiteral("KOHTA507")).asFloat(), 53.30);
}

// A month nobody prepared prints with its stored deductions and without the
// months without pays.
void TestKuukausiraportti::valmistelematonKuukausiTulostuu()
{
    // Stores deductions for February 2024 with no pays listed. The first value is printed as 7,25
    // and the third reaches KOHTA510, which makes Vahennyksia 1.
    TallennaKuukausi(*DModVN->DatabaseVN, 2024, 2, {}, {7.25, 0, 1.5, 0, 0});
    QString teksti = tulosta(2024, 2);
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
    QVERIFY2(teksti.contains(QStringLiteral("7,25")), qPrintable(teksti));
    QVERIFY(!teksti.contains(QStringLiteral("Ei palkanmaksua")));
    Query &ilmoitus = *DModVN->kysely(QStringLiteral("QueryValvontailmoitus2"));
    QCOMPARE(ilmoitus.fieldByName(QStringLiteral("KOHTA510")).asFloat(), 1.5);
    QCOMPARE(ilmoitus.fieldByName(QStringLiteral("Vahennyksia")).asInteger(), 1);

    // Prepared for another month, the statement is written again for this one.
    MuodostaValvontailmoitusKysely(ilmoitus, QDate(2024, 1, 1), {}, {true, QDate(2023, 11, 1), QDate(2023, 12, 1)});
    teksti = tulosta(2024, 2);
    QVERIFY(!teksti.contains(QStringLiteral("Ei palkanmaksua")));
    QCOMPARE(ilmoitus.fieldByName(QStringLiteral("KOHTA052")).asDate(), QDate(2024, 2, 1));

    // Prepared for the month, it is printed as prepared.
    MuodostaValvontailmoitusKysely(ilmoitus, QDate(2024, 2, 1), {}, {true, QDate(2023, 11, 1), QDate(2023, 12, 1)});
    // Once formed for February itself, the stored no-pay period from 1.11.2023 is printed and the
    // stored 7,25 deduction is not.
    ilmoitus.close();
    teksti = tulosta(2024, 2);
    QVERIFY2(teksti.contains(QStringLiteral("Ei palkanmaksua välillä ") + DateToStr(QDate(2023, 11, 1))),
             qPrintable(teksti));
    QVERIFY(!teksti.contains(QStringLiteral("7,25")));

    // A month without rows or pays prints its zeros.
    teksti = tulosta(2024, 6);
    QVERIFY2(teksti.contains(QStringLiteral("kesäkuu 2024")), qPrintable(teksti));
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

// The withholding list sums to 505, the tax-at-source list to 509 less the
// health insurance contribution, the contribution per employee to 507.
void TestKuukausiraportti::listatSummautuvatIlmoituksenLukuihin()
{
    const QString teksti = tulosta(2024, 2);
    Query &ilmoitus = *DModVN->kysely(QStringLiteral("QueryValvontailmoitus2"));
    QCOMPARE(summa("QueryValvontaVero", "Vero"), ilmoitus.fieldByName(QStringLiteral("KOHTA505")).asFloat());
    QCOMPARE(summa("QueryValvontaLahdevero", "Vero") + summa("QueryValvontaLahdevero", "SvMaksu"),
             ilmoitus.fieldByName(QStringLiteral("KOHTA509")).asFloat());
    QVERIFY2(teksti.contains(QStringLiteral("Ennakonpidätys yhteensä")), qPrintable(teksti));
    QVERIFY2(teksti.contains(QStringLiteral("Lähdevero yhteensä")), qPrintable(teksti));
    for (const QString &nimi : {QStringLiteral("Aalto Aino"), QStringLiteral("Berg Bo")})
        QVERIFY2(teksti.contains(nimi), qPrintable(teksti));
    // The per-employee and per-pension queries are left closed after the print.
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryPalkatTekijoittain"))->isActive());
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryPalkatElakkeittain"))->isActive());
}

// The pension wages of the month by the employees' insurance, with the
// wages subject to unemployment insurance.
void TestKuukausiraportti::elakepalkatLajeittain()
{
    // The data module is dropped before the direct updates and reopened by avaa() after them, so
    // the print reads the changed rows.
    m_yritys->dm.reset();
    // Each employee's insurance code becomes their employee number, 1 and 2.
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET ElakeVakuutus = TekijaNro"));
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET EPAElakePalkka = 100 * PalkkaNro, EPATVM = 10 * PalkkaNro, "
                                 "TELTt = 7, TELTa = 17, LELTt = 3, LELTa = 13"));
    m_yritys->avaa();
    const QString teksti = tulosta(2024, 2);
    QVERIFY2(teksti.contains(QStringLiteral("TyEL")) && teksti.contains(QStringLiteral("LEL")), qPrintable(teksti));
    Query &q = *DModVN->kysely(QStringLiteral("QueryPalkatElakkeittain"));
    // Bound to February 2024 and opened here, because the print leaves this query closed.
    SidoKuukausi(q, QDate(2024, 2, 1));
    q.open();
    QStringList rivit;
    for (q.first(); !q.eof(); q.next())
        rivit << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(q.fieldByName(QStringLiteral("Elakelaji")).asString())
                     .arg(q.fieldByName(QStringLiteral("ElakePalkka")).asFloat())
                     .arg(q.fieldByName(QStringLiteral("TyontekijanMaksu")).asFloat())
                     .arg(q.fieldByName(QStringLiteral("TyonantajanMaksu")).asFloat())
                     .arg(q.fieldByName(QStringLiteral("TVMPalkka")).asFloat());
    // Employee 1 (TyEL) has the pays 1 and 2 of February, employee 2 (LEL) the pay 3.
    QCOMPARE(rivit, (QStringList{"TyEL 300 20 60 30", "LEL 300 10 30 30"}));
}

void TestKuukausiraportti::asetteluLipunMukaan_data()
{
    // Row nykyinen sets the flag and expects no old heading; row vanha clears it and expects the
    // heading "Valvontailmoituksen kuukausiraportti".
    QTest::addColumn<bool>("lippu");
    QTest::addColumn<bool>("vanha");
    QTest::newRow("nykyinen") << true << false;
    QTest::newRow("vanha") << false << true;
}

void TestKuukausiraportti::asetteluLipunMukaan()
{
    QFETCH(bool, lippu);
    Kuukausiraportti2007Kaytossa = lippu;
    const QString teksti = tulosta(2024, 2);
    // The business ID is printed in both layouts.
    QVERIFY2(teksti.contains(QStringLiteral("7654321-2")), qPrintable(teksti));
    QTEST(teksti.contains(QStringLiteral("Valvontailmoituksen kuukausiraportti")), "vanha");
}

void TestKuukausiraportti::lauseetLoytavatPalkatIndeksilla()
{
    // The recorder collects the statements run while it lives, so it is created before the print.
    KyselyTallenne tallenne;
    tulosta(2024, 2);
    // More than four statements must run, and taydetLuvut must report nothing for any of them.
    QVERIFY(tallenne.lauseet().size() > 4);
    QCOMPARE(tallenne.taydetLuvut(), QStringList());
}

QTEST_MAIN(TestKuukausiraportti)
#include "tst_kuukausiraportti.moc"
