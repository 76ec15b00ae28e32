/*
 * Tests the pay calculation engine through the Laskentakehys fixture, which holds a header row,
 * income and deduction rows, the engine and the sources it reads (employee, pay year, yearly
 * rates, payment kinds). A test sets header fields with asetaOtsake, adds rows with lisaaRivi
 * (usually with the fixed deduction rows of lisaaKiinteatRivit), calls laske and then reads header
 * sums with otsake, deduction rows with menorivi, and errors collected in lahteet.virheet or
 * notices in the returned Laskentatulos. Some tests call engine members directly instead:
 * LaskeRivi on one row, LaskeHloPalkka on another header, SijoitaMenoRiviin and PoistaMenoRivista.
 * Each *_data slot supplies the rows of the slot of the same name.
 */
#include "laskentakehys.h"

#include "data/oletukset.h"
#include "data/schema/tabledefs.h"

#include <QTest>

// QtTest runs every private slot as a test; a slot ending in _data is not run alone but fills the
// table its namesake reads with QFETCH or QTEST, once per row.
class TestPalkanlaskenta : public QObject {
    Q_OBJECT
private slots:
    // Which header fields a calculation resets and which it keeps.
    void otsakkeenNollaus();
    void otsakkeetVuorotellen();
    // One row per payment kind: the withholding pay type each kind uses and the social security,
    // daily-allowance and withholding figures it gives on the same 1000.00 pay.
    void suorituslajit_data();
    void suorituslajit();
    // One pay type per row, checking the single header sum its annual-report code or collection
    // kind feeds.
    void rivisummat_data();
    void rivisummat();
    void luontoisedut();
    void perittyKorvaus();
    void tyhjaRiviPoistetaan();
    void muutVerot();
    void bruttoNolla();
    void sotuIkasaanto_data();
    void sotuIkasaanto();
    void veropaivat_data();
    void veropaivat();
    void eiTyel();
    void tyelAlaraja_data();
    void tyelAlaraja();
    void eiTyelHuomautus_data();
    void eiTyelHuomautus();
    void eiTyelHuomautusVainPalkalle_data();
    void eiTyelHuomautusVainPalkalle();
    void maksutIanMukaan_data();
    void maksutIanMukaan();
    // Age limits of unemployment insurance and TyEL, by pay day and birth year.
    void ikarajatMaksupaivanJaSyntymavuodenMukaan_data();
    void ikarajatMaksupaivanJaSyntymavuodenMukaan();
    void svMaksuRivi_data();
    void svMaksuRivi();
    void laskentatiedotPuuttuvat();
    void suorituslajiPuuttuu();
    void syntymaaikaTuntematon_data();
    void syntymaaikaTuntematon();
    void laskeRivi_data();
    void laskeRivi();
    // Filling and removing fixed deduction rows by pay type number, without a full calculation.
    void sijoitaJaPoistaMenorivi();
    void jaljitys();
    void tietokantavirheIlmoitetaan();
};

namespace {

// Amounts in row explanations group thousands with a no-break space, so the expected texts are
// built with this character, as in "1 000,00 €".
const QString Nbsp = QString(QChar(0x00A0));

// Writes straight into the fixture's header row; tests call it before laske so the calculation
// reads the value.
void asetaOtsake(Laskentakehys &k, const char *kentta, const QVariant &arvo)
{
    k.otsakeRivi->fieldByName(QLatin1String(kentta)).setValue(arvo);
}

// A March 2017 pay of 1000.00 money pay with the fixed deduction rows.
void kuukausipalkka(Laskentakehys &k, int pidatysPalkkalaji = 8110)
{
    // One money-pay row of quantity 1 at 1000.00 with its total already given; the defaults of the
    // fixture (20 % withholding, March 2017, the 2017 rates) turn it into 200.00 withholding,
    // 61.50 TyEL and 16.00 unemployment.
    lisaaRivi(*k.tulot, rahapalkka(), 1, 1000, 1000);
    // Adds the withholding row on the given pay type with the pension and unemployment rows; tests
    // read them back as 8110 (or 8120), 8210 and 8300 through menorivi.
    k.lisaaKiinteatRivit(pidatysPalkkalaji);
}

} // namespace

void TestPalkanlaskenta::otsakkeenNollaus()
{
    Laskentakehys k;
    // A mix of fields the calculation must clear (flags, stale sums), fields it must keep (model,
    // "no TyEL", names and groups) and Pvm_kpl, which it recounts; 99 cannot survive a 31-day
    // month.
    const QVariantMap ennen = {
        {"Tulostettu", 1}, {"KPVaihe", 1}, {"PmPalkkaMalli", 7}, {"EiTyel", 1},
        {"Lisat", 5.0}, {"Vara1", 3.0}, {"SaaRahaa", 999.0}, {"AutoKM", 12.0}, {"Pvm_kpl", 99},
        {"TekijaNimi", "Virtanen Ville"}, {"HenkiloPiiri", "2"}, {"AutoIkaRyhma", "B"},
    };
    for (auto i = ennen.cbegin(); i != ennen.cend(); ++i)
        asetaOtsake(k, qPrintable(i.key()), i.value());
    // No rows at all: the header handling runs even for an empty pay.
    k.laske();

    const MemDataset &o = *k.otsakeRivi;
    // The calculation leaves the header in Edit with its new values unposted, so the caller
    // decides whether to save.
    QCOMPARE(o.state(), Dataset::State::Edit);
    // The printed flag and the bookkeeping stage go; the model and "no TyEL" stay.
    QCOMPARE(o["Tulostettu"].asInteger(), 0);
    QCOMPARE(o["KPVaihe"].asInteger(), 0);
    QCOMPARE(o["PmPalkkaMalli"].asInteger(), 7);
    QCOMPARE(o["EiTyel"].asInteger(), 1);
    for (const char *kentta : {"Lisat", "Vara1", "SaaRahaa", "AutoKM"})
        QCOMPARE(o[QLatin1String(kentta)].asFloat(), 0.0);
    // The day count comes from the pay period, 1.–31.3.2017 in the fixture.
    QCOMPARE(o["Pvm_kpl"].asInteger(), 31);
    QCOMPARE(o["TekijaNimi"].asString(), QStringLiteral("Virtanen Ville"));
    QCOMPARE(o["HenkiloPiiri"].asString(), QStringLiteral("2"));
    QCOMPARE(o["AutoIkaRyhma"].asString(), QStringLiteral("B"));
    // These four are the fixture's defaults, not values set above; the reset must not lose them.
    QCOMPARE(o["PalkkaNro"].asInteger(), 1);
    QCOMPARE(o["PalkkaVuosi"].asInteger(), 2017);
    QCOMPARE(o["PKSuorituslaji"].asInteger(), 1100);
    QCOMPARE(o["KuittausPvm"].asDate(), QDate(2017, 3, 15));
}

// One engine calculates the pay on one header, on a second header whose fields
// lie in the opposite order, and on the first again: each header gets the pay's
// figures, its stale sums are cleared, and the header not calculated keeps its own.
void TestPalkanlaskenta::otsakkeetVuorotellen()
{
    Laskentakehys k;
    kuukausipalkka(k);
    // A second header built from the VN_PALKAT definition with its fields added in reverse, so any
    // access by field position instead of by name would hit the wrong field.
    MemDataset toinen;
    const auto &kentat = schema::tables::vnPalkat().fields;
    for (auto kentta = kentat.crbegin(); kentta != kentat.crend(); ++kentta)
        toinen.addField(kentta->name, kentta->type, kentta->size);
    toinen.open();
    toinen.appendRecord({
        {QStringLiteral("PalkkaNro"), 2},
        {QStringLiteral("TekijaNro"), 1},
        {QStringLiteral("PKSuorituslaji"), 1100},
        {QStringLiteral("AlkaaPvm"), QDate(2017, 3, 1)},
        {QStringLiteral("LoppuuPvm"), QDate(2017, 3, 10)},
        {QStringLiteral("KuittausPvm"), QDate(2017, 3, 15)},
        {QStringLiteral("EiTyel"), 0},
        {QStringLiteral("Lisat"), 5.0},
        {QStringLiteral("SaaRahaa"), 999.0},
    });
    // The header must be in Edit before the engine writes its sums into it.
    toinen.edit();

    // 1000.00 - 200.00 withholding - 61.50 TyEL - 16.00 unemployment = 722.50.
    k.laske();
    QCOMPARE(k.otsake("SaaRahaa"), 722.5);
    QCOMPARE(k.otsake("Pvm_kpl"), 31.0);

    // The same engine and the fixture's rows, but written into the second header; its period
    // 1.–10.3. gives 10 days.
    k.laskenta.LaskeHloPalkka(*k.tulot, *k.kulut, toinen);
    QCOMPARE(toinen["Brutto"].asFloat(), 1000.0);
    QCOMPARE(toinen["Vero"].asFloat(), 200.0);
    QCOMPARE(toinen["TELTt"].asFloat(), 61.5);
    QCOMPARE(toinen["SaaRahaa"].asFloat(), 722.5);
    // The stale 5.00 of Lisat set at appendRecord is cleared here too, as on the fixture's header.
    QCOMPARE(toinen["Lisat"].asFloat(), 0.0);
    QCOMPARE(toinen["Pvm_kpl"].asInteger(), 10);
    // The fixture's header still shows its own 31 days: calculating the other header wrote nothing
    // back to it.
    QCOMPARE(k.otsake("Pvm_kpl"), 31.0);

    // A new stale value, to see that returning to the first header clears it again rather than
    // keeping state from the second.
    asetaOtsake(k, "Lisat", 4.0);
    k.laske();
    QCOMPARE(k.otsake("Lisat"), 0.0);
    QCOMPARE(k.otsake("SaaRahaa"), 722.5);
    QCOMPARE(k.otsake("Pvm_kpl"), 31.0);
    QCOMPARE(toinen["Pvm_kpl"].asInteger(), 10);
    QVERIFY(k.lahteet.virheet.isEmpty());
}

void TestPalkanlaskenta::suorituslajit_data()
{
    QTest::addColumn<int>("suorituslaji");
    QTest::addColumn<int>("pidatysPalkkalaji");
    QTest::addColumn<double>("EPASotu");
    QTest::addColumn<double>("Sotu");
    QTest::addColumn<double>("PvRahaMaksu");
    QTest::addColumn<double>("pidatysRivilla");
    QTest::addColumn<QString>("selite");
    QTest::addColumn<double>("SaaRahaa");
    QTest::addColumn<double>("Vero");

    // The base 1000.00 as the engine formats it into the withholding row's explanation, with a
    // comma decimal and the no-break space.
    const QString tuhat = "1" + Nbsp + "000,00 €";
    // 1000.00 - 200.00 withholding - 61.50 TyEL - 16.00 unemployment = 722.50.
    QTest::newRow("main job") << 1100 << 8110 << 1000.0 << 10.8 << 15.8 << -200.0
                              << tuhat + " * 20%" << 722.5 << 200.0;
    QTest::newRow("secondary job") << 1200 << 8110 << 1000.0 << 10.8 << 15.8 << -200.0
                                   << "Sivutoimi: " + tuhat + " * 20%" << 722.5 << 200.0;
    // Source-tax kinds use withholding pay type 8120 and their explanation starts "Lähdevero: ";
    // 1310 keeps the social security but has no daily-allowance contribution.
    QTest::newRow("source tax with health insurance") << 1310 << 8120 << 1000.0 << 10.8 << 0.0
                                                      << -200.0 << "Lähdevero: " + tuhat + " * 20%" << 722.5
                                                      << 200.0;
    // 1320 has no social security at all: EPASotu 0, so all 1000.00 lands in EPASotuton.
    QTest::newRow("source tax without social security") << 1320 << 8120 << 0.0 << 0.0 << 0.0
                                                        << -200.0 << "Lähdevero: " + tuhat + " * 20%" << 722.5
                                                        << 200.0;
    // An unknown kind has no withholding, no withholding row and no social
    // security: the header's tax agrees with the rows of the net pay.
    QTest::newRow("unknown kind") << 9999 << 8110 << 0.0 << 0.0 << 0.0 << 0.0 << QString() << 922.5 << 0.0;
}

void TestPalkanlaskenta::suorituslajit()
{
    QFETCH(int, suorituslaji);
    QFETCH(int, pidatysPalkkalaji);
    QFETCH(double, EPASotu);
    QFETCH(double, Sotu);
    QFETCH(double, PvRahaMaksu);
    QFETCH(double, pidatysRivilla);
    QFETCH(QString, selite);
    QFETCH(double, SaaRahaa);
    QFETCH(double, Vero);

    Laskentakehys k;
    // The kind must be on the header before laske; the engine reads it from there.
    asetaOtsake(k, "PKSuorituslaji", suorituslaji);
    kuukausipalkka(k, pidatysPalkkalaji);
    k.laske();

    QCOMPARE(k.otsake("EPA"), 1000.0);
    QCOMPARE(k.otsake("EPASotu"), EPASotu);
    // EPASotu and EPASotuton split the 1000.00 EPA between them, whatever the kind.
    QCOMPARE(k.otsake("EPASotuton"), 1000.0 - EPASotu);
    QCOMPARE(k.otsake("Vero"), Vero);
    QCOMPARE(k.otsake("Sotu"), Sotu);
    QCOMPARE(k.otsake("PvRahaMaksu"), PvRahaMaksu);
    // menorivi reads the named field of the deduction row of that pay type; a deduction row's
    // total is negative.
    QCOMPARE(k.menorivi(pidatysPalkkalaji, "PrYhteensa").toDouble(), pidatysRivilla);
    QCOMPARE(k.menorivi(pidatysPalkkalaji, "PrSelite").toString(), selite);
    QCOMPARE(k.otsake("SaaRahaa"), SaaRahaa);
    QVERIFY(k.lahteet.virheet.isEmpty());
}

void TestPalkanlaskenta::rivisummat_data()
{
    QTest::addColumn<bool>("tulorivi");
    QTest::addColumn<int>("koodi");
    QTest::addColumn<int>("kerailylaji");
    QTest::addColumn<int>("etumerkki");
    QTest::addColumn<double>("maara");
    QTest::addColumn<double>("yhteensa");
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<double>("odotettu");

    // Deduction rows carry negative totals: their fields grow by the amount deducted.
    QTest::newRow("union fee 609") << false << 0 << 609 << -1 << 1.0 << -25.0 << "AyMaksu" << 25.0;
    // Brutto takes the total with its own sign.
    QTest::newRow("negative money pay 1400") << true << 1400 << 0 << -1 << 1.0 << -100.0 << "Brutto" << -100.0;
    QTest::newRow("money pay 1400") << true << 1400 << 0 << 1 << 1.0 << 1000.0 << "Brutto" << 1000.0;
    QTest::newRow("before withholding 1700") << false << 1700 << 0 << -1 << 1.0 << -50.0 << "VahEnEpid" << 50.0;
    QTest::newRow("abroad 1701") << false << 1701 << 0 << -1 << 1.0 << -30.0 << "UlkOpVah" << 30.0;
    QTest::newRow("car benefit 2000") << true << 2000 << 0 << 1 << 250.0 << 300.0 << "AutoEtu" << 300.0;
    // AutoKM takes the row's quantity only when it is more than 1; a quantity of 1 counts as a
    // lump sum with no kilometres.
    QTest::newRow("car quantity 1 adds no km") << true << 2000 << 0 << 1 << 1.0 << 300.0 << "AutoKM" << 0.0;
    QTest::newRow("car quantity 250 km") << true << 2000 << 0 << 1 << 250.0 << 300.0 << "AutoKM" << 250.0;
    // A compensation collected for a car benefit lowers it by the amount collected.
    QTest::newRow("car charge 2100") << true << 2100 << 0 << -1 << 1.0 << -50.0 << "AutoTAPerKorvaus" << 50.0;
    QTest::newRow("car charge 2100 lowers the benefit") << true << 2100 << 0 << -1 << 1.0 << -50.0
                                                        << "LuonEdYhteensa" << -50.0;
    QTest::newRow("health insurance 2401") << false << 2401 << 0 << -1 << 1.0 << -13.2 << "SvMaksu" << 13.2;
    QTest::newRow("housing interest 3000") << true << 3000 << 0 << 1 << 1.0 << 80.0 << "LuonEdYhteensa" << 80.0;
    QTest::newRow("option 3500") << true << 3500 << 0 << 1 << 1.0 << 70.0 << "OptioEtu" << 70.0;
    // A plus row of a compensation's code hands a collected compensation
    // back: the benefits rise with the taxable pay.
    QTest::newRow("4100 plus item") << true << 4100 << 0 << 1 << 1.0 << 40.0 << "LuonEd41" << -40.0;
    QTest::newRow("4100 plus raises item 40") << true << 4100 << 0 << 1 << 1.0 << 40.0 << "LuonEd40" << 40.0;
    // The shipped compensation collected for a benefit is a minus pay type:
    // its row's total is negative and it lowers the benefits all the same.
    QTest::newRow("4100 minus item") << true << 4100 << 601 << -1 << 1.0 << -40.0 << "LuonEd41" << 40.0;
    QTest::newRow("4100 minus lowers item 40") << true << 4100 << 601 << -1 << 1.0 << -40.0 << "LuonEd40" << -40.0;
    // A minus 4100 row lowers the total benefits by its 40.00, as LuonEd40 shows.
    QTest::newRow("4100 minus lowers the benefits") << true << 4100 << 601 << -1 << 1.0 << -40.0 << "LuonEdYhteensa"
                                                    << -40.0;
    QTest::newRow("4100 minus collected 601") << true << 4100 << 601 << -1 << 1.0 << -40.0 << "LuontEdPidKorv" << 40.0;
    // A benefit or a tax-free allowance taken back (a minus row) lowers them.
    QTest::newRow("4200 minus into item 40") << true << 4200 << 0 << -1 << 1.0 << -60.0 << "LuonEd40" << -60.0;
    QTest::newRow("4200 minus item") << true << 4200 << 0 << -1 << 1.0 << -60.0 << "LuonEd42" << -60.0;
    QTest::newRow("5100 minus tax-free") << false << 5100 << 0 << -1 << 1.0 << -40.0 << "VeroVapYht" << -40.0;
    QTest::newRow("5100 minus allowance") << false << 5100 << 0 << -1 << 1.0 << -40.0 << "KokoPvRaha" << -40.0;
    // A minus kilometre row takes its 30 kilometres off KmYhteensa whatever its money total.
    QTest::newRow("5600 minus km") << false << 5600 << 0 << -1 << 30.0 << -17.7 << "KmYhteensa" << -30.0;
    QTest::newRow("4300 item") << true << 4300 << 0 << 1 << 1.0 << 60.0 << "LuonEd43" << 60.0;
    QTest::newRow("4600 into item 40") << true << 4600 << 0 << 1 << 1.0 << 60.0 << "LuonEd40" << 60.0;
    QTest::newRow("full daily allowance 5100") << false << 5100 << 0 << 1 << 1.0 << 40.0 << "KokoPvRaha" << 40.0;
    QTest::newRow("5100 tax-free") << false << 5100 << 0 << 1 << 1.0 << 40.0 << "VeroVapYht" << 40.0;
    QTest::newRow("meal 5400") << false << 5400 << 0 << 1 << 1.0 << 10.5 << "AteriaKorv" << 10.5;
    QTest::newRow("5400 tax-free") << false << 5400 << 0 << 1 << 1.0 << 10.5 << "VeroVapYht" << 10.5;
    QTest::newRow("km allowance 5600") << false << 5600 << 0 << 1 << 100.7 << 45.31 << "KmRahana" << 45.31;
    // The kilometres are kept whole by dropping the fraction: 100.7 becomes 100, not 101, while
    // KmRahana keeps the 45.31.
    QTest::newRow("5600 km whole") << false << 5600 << 0 << 1 << 100.7 << 45.31 << "KmYhteensa" << 100.0;
    QTest::newRow("5600 tax-free") << false << 5600 << 0 << 1 << 100.7 << 45.31 << "VeroVapYht" << 45.31;
    // A reimbursement paid raises its field whatever the pay type's sign: a
    // pay type of sign 0 paying 30.00 files 30.00, as it pays 30.00 more.
    QTest::newRow("sign 0 counts the total") << true << 5700 << 0 << 0 << 1.0 << 30.0 << "VeroalKustKorv" << 30.0;
    QTest::newRow("7000") << false << 7000 << 0 << 1 << 1.0 << 15.0 << "VVEM70" << 15.0;
    QTest::newRow("7400") << false << 7400 << 0 << 1 << 1.0 << 15.0 << "VVEM74" << 15.0;
    // A code the engine does not know feeds no sum; even a plus income row of 50.00 leaves Brutto
    // 0.
    QTest::newRow("unknown code") << true << 9999 << 0 << 1 << 1.0 << 50.0 << "Brutto" << 0.0;
    // Rows with code 0 are filed by their collection kind instead.
    QTest::newRow("holiday bonus 501") << true << 0 << 501 << 1 << 1.0 << 120.0 << "Lomaraha" << 120.0;
    QTest::newRow("holiday pay 505") << true << 0 << 505 << 1 << 1.0 << 130.0 << "LomaKorvaus" << 130.0;
    QTest::newRow("other reimbursements 531") << true << 0 << 531 << 1 << 1.0 << 20.0 << "MuutKorvaukset" << 20.0;
    QTest::newRow("benefit deduction 601") << false << 0 << 601 << -1 << 1.0 << -35.0 << "LuontEdPidKorv" << 35.0;
    QTest::newRow("advances 603") << false << 0 << 603 << -1 << 1.0 << -300.0 << "Ennakot" << 300.0;
    QTest::newRow("distraint 605") << false << 0 << 605 << -1 << 1.0 << -90.0 << "Ulosotto" << 90.0;
    QTest::newRow("other deductions 611") << false << 0 << 611 << -1 << 1.0 << -5.0 << "MuutVah" << 5.0;
    // With no money pay nothing is withheld, so Vero is the other tax alone.
    QTest::newRow("other tax 1500") << false << 1500 << 0 << -1 << 1.0 << -10.0 << "Vero" << 10.0;
}

void TestPalkanlaskenta::rivisummat()
{
    QFETCH(bool, tulorivi);
    QFETCH(int, koodi);
    QFETCH(int, kerailylaji);
    QFETCH(int, etumerkki);
    QFETCH(double, maara);
    QFETCH(double, yhteensa);
    QFETCH(QString, kentta);
    QFETCH(double, odotettu);

    Laskentakehys k;
    // Every row uses pay type 5000, so only its code, collection kind, sign and row type vary; the
    // type is 3 for an income row and 4 for a deduction row.
    Palkkalaji laji;
    laji.nro = 5000;
    laji.tyyppi = tulorivi ? 3 : 4;
    laji.plusMiinus = etumerkki;
    laji.vuosiIlmKoodi = koodi;
    laji.kerailylaji = kerailylaji;
    // The price is derived as total / quantity so that quantity × price equals the given total; no
    // data row has a quantity of 0.
    lisaaRivi(tulorivi ? *k.tulot : *k.kulut, laji, maara, yhteensa / maara, yhteensa);
    k.laske();
    // The field is named by the data row, so one test checks many different header sums.
    QCOMPARE(k.otsakeRivi->fieldByName(kentta).asFloat(), odotettu);
}

void TestPalkanlaskenta::luontoisedut()
{
    Laskentakehys k;
    // The compensations collected are minus pay types, as shipped: their
    // rows' totals are negative.
    const auto etu = [&](int koodi, double maara, double yhteensa) {
        Palkkalaji laji;
        // Each row gets its own pay type number, one above its code.
        laji.nro = koodi + 1;
        laji.vuosiIlmKoodi = koodi;
        // The sign follows the total, so the 2100 and 4100 rows are minus pay types as shipped.
        laji.plusMiinus = yhteensa < 0 ? -1 : 1;
        lisaaRivi(*k.tulot, laji, maara, yhteensa / maara, yhteensa);
    };
    etu(2000, 250, 300);
    etu(2100, 1, -50);
    etu(3000, 1, 80);
    etu(3500, 1, 70);
    etu(4100, 1, -40);
    etu(4200, 1, 100);
    etu(4500, 1, 20);
    k.laske();
    // The employer's 50.00 charge is taken from the car benefit itself, not only from the total.
    QCOMPARE(k.otsake("AutoEtu"), 250.0);          // 300 - 50 charged by the employer
    QCOMPARE(k.otsake("AutoKM"), 250.0);
    QCOMPARE(k.otsake("LuonEd40"), 80.0);          // 100 + 20 - 40
    QCOMPARE(k.otsake("LuonEdYhteensa"), 480.0);   // 80 + 250 + 70 + 120 - 40
}

// A meal benefit of 172.00 with 50.00 collected for it on the shipped minus
// pay type 3900: the benefits are 122.00, as taxed.
void TestPalkanlaskenta::perittyKorvaus()
{
    Laskentakehys k;
    // The meal benefit counts in the bases; the compensation copies it and changes only number,
    // sign, code and collection kind.
    Palkkalaji ravintoetu;
    ravintoetu.nro = 3500;
    ravintoetu.vuosiIlmKoodi = 4200;
    ravintoetu.perusteisiin = true;
    Palkkalaji korvaus = ravintoetu;
    korvaus.nro = 3900;
    korvaus.plusMiinus = -1;
    korvaus.vuosiIlmKoodi = 4100;
    korvaus.kerailylaji = 601;
    lisaaRivi(*k.tulot, rahapalkka(), 1, 1000, 1000);
    lisaaRivi(*k.tulot, ravintoetu, 20, 8.60, 172);
    // A minus pay type with a negative price and total, as the shipped one stores it.
    lisaaRivi(*k.tulot, korvaus, 1, -50, -50);
    k.lisaaKiinteatRivit();
    k.laske();
    QCOMPARE(k.otsake("LuonEd42"), 172.0);
    // LuonEd41 and LuontEdPidKorv both show the 50.00 collected as a positive amount, and LuonEd40
    // falls by it: 172 - 50 = 122.
    QCOMPARE(k.otsake("LuonEd41"), 50.0);
    QCOMPARE(k.otsake("LuontEdPidKorv"), 50.0);
    QCOMPARE(k.otsake("LuonEd40"), 122.0);
    QCOMPARE(k.otsake("LuonEdYhteensa"), 122.0);
    QCOMPARE(k.otsake("Brutto"), 1000.0);
    // EPA is the 1000.00 money pay with the 122.00 of benefits left after the compensation.
    QCOMPARE(k.otsake("EPA"), 1122.0);
}

void TestPalkanlaskenta::tyhjaRiviPoistetaan()
{
    Laskentakehys k;
    // A default-constructed pay type stands for a row with no pay type chosen.
    Palkkalaji tyhja;
    lisaaRivi(*k.tulot, rahapalkka(), 1, 1000, 1000);
    lisaaRivi(*k.tulot, tyhja, 1, 50, 50);
    lisaaRivi(*k.tulot, rahapalkka(), 1, 500, 500);
    lisaaRivi(*k.tulot, tyhja, 1, 50, 50);
    k.laske();
    // Both rows without a pay type are dropped, one between the money rows and one at the end; the
    // two money rows stay.
    QCOMPARE(k.tulot->recordCount(), 2);
    QCOMPARE(k.otsake("Brutto"), 1500.0);
    // No fixed rows were added, so nothing is deducted and the net pay equals the gross.
    QCOMPARE(k.otsake("SaaRahaa"), 1500.0);
}

void TestPalkanlaskenta::muutVerot()
{
    Laskentakehys k;
    kuukausipalkka(k);
    // A stale total on the withholding row does not count as another tax.
    k.kulut->first();
    k.kulut->edit();
    k.kulut->fieldByName("PrYhteensa").setValue(-999.0);
    k.kulut->post();
    // A fixed deduction of code 1500, the other-tax code, with 10.00: Vero becomes 200 + 10 = 210
    // and the net pay 722.50 - 10 = 712.50.
    lisaaRivi(*k.kulut, kiinteaVahennys(8150, 1500), 1, -10, -10);
    k.laske();
    QCOMPARE(k.menorivi(8110, "PrYhteensa").toDouble(), -200.0);
    QCOMPARE(k.otsake("Vero"), 210.0);
    QCOMPARE(k.otsake("SaaRahaa"), 712.5);
}

void TestPalkanlaskenta::bruttoNolla()
{
    Laskentakehys k;
    Palkkalaji ravintoetu;
    ravintoetu.nro = 2110;
    ravintoetu.vuosiIlmKoodi = 4200;
    ravintoetu.perusteisiin = true;
    // A benefit without any money pay: it is in the bases but pays nothing out.
    lisaaRivi(*k.tulot, ravintoetu, 1, 100, 100);
    k.lisaaKiinteatRivit();
    k.laske();
    // Brutto holds only money pay, so it stays 0 while EPA takes the 100.00 of the benefit.
    QCOMPARE(k.otsake("Brutto"), 0.0);
    QCOMPARE(k.otsake("EPA"), 100.0);
    QCOMPARE(k.otsake("Vero"), 0.0);
    QCOMPARE(k.menorivi(8110, "PrYhteensa").toDouble(), 0.0);
    // The withholding row is kept even at 0.00, with its explanation showing the 0,00 € base and
    // the 20 % rate.
    QCOMPARE(k.menorivi(8110, "PrSelite").toString(), QStringLiteral("0,00 € * 20%"));
    QCOMPARE(k.otsake("LuonEdYhteensa"), 100.0);
    // The withholding below 0.10 also clears the daily-allowance contribution.
    QCOMPARE(k.otsake("PvRahaMaksu"), 0.0);
    QCOMPARE(k.otsake("SaaRahaa"), 92.25);   // 100 - 6.15 TyEL - 1.60 unemployment
}

void TestPalkanlaskenta::sotuIkasaanto_data()
{
    QTest::addColumn<QDate>("syntynyt");
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<QDate>("maksupaiva");
    QTest::addColumn<double>("EPASotu");

    // Born 20.3.2001 the employee is 16 on 20.3.2017 and born 10.5.1949 68 on 10.5.2017; by these
    // rows the social security base counts from the month after the 16th birthday to the end of
    // the month of the 68th birthday, decided by pay day, and only from pay year 2011 on.
    const QDate nuori(2001, 3, 20);
    const QDate vanha(1949, 5, 10);
    QTest::newRow("age 15") << nuori << 2017 << QDate(2017, 3, 15) << 0.0;
    QTest::newRow("16 in the birthday month") << nuori << 2017 << QDate(2017, 3, 25) << 0.0;
    QTest::newRow("16 after the birthday month") << nuori << 2017 << QDate(2017, 4, 15) << 1000.0;
    QTest::newRow("68 in the birthday month") << vanha << 2017 << QDate(2017, 5, 31) << 1000.0;
    QTest::newRow("68 after the birthday month") << vanha << 2017 << QDate(2017, 6, 1) << 0.0;
    QTest::newRow("pay year 2010 has no age rule") << nuori << 2010 << QDate(2010, 3, 15) << 1000.0;
    QTest::newRow("pay year 2011 has it") << nuori << 2011 << QDate(2011, 3, 15) << 0.0;
}

void TestPalkanlaskenta::sotuIkasaanto()
{
    QFETCH(QDate, syntynyt);
    QFETCH(int, vuosi);
    QFETCH(QDate, maksupaiva);
    QFETCH(double, EPASotu);

    Laskentakehys k;
    // The age is decided from the employee's birth date against the header's pay day set below.
    k.lahteet.tekija->syntymaaika = syntynyt;
    k.lahteet.vuosi = vuosi;
    // Every row calculates with the 2016 rates under its own year, so only the year and the dates
    // differ between rows.
    k.lahteet.tiedot.insert(vuosi, laskentatiedot2016());
    asetaOtsake(k, "KuittausPvm", maksupaiva);
    kuukausipalkka(k);
    k.laske();
    QCOMPARE(k.otsake("EPASotu"), EPASotu);
    QCOMPARE(k.otsake("EPASotuton"), 1000.0 - EPASotu);
}

void TestPalkanlaskenta::veropaivat_data()
{
    QTest::addColumn<QDate>("alkaa");
    QTest::addColumn<QDate>("loppuu");
    QTest::addColumn<int>("paivat");
    QTest::addColumn<double>("vero");

    // Daily limit 50.00 at 20 % and 40 % above it.
    QTest::newRow("whole month") << QDate(2017, 3, 1) << QDate(2017, 3, 31) << 31 << 200.0;
    // 14 days give a limit of 700.00: 700 × 20 % = 140 and 300 × 40 % = 120, together 260.00.
    QTest::newRow("two weeks") << QDate(2017, 3, 1) << QDate(2017, 3, 14) << 14 << 260.0;
    // One day: 50 × 20 % = 10 and 950 × 40 % = 380, together 390.00.
    QTest::newRow("one day") << QDate(2017, 3, 1) << QDate(2017, 3, 1) << 1 << 390.0;
    // 20.12. to 2.1. is 12 days of December and 2 of January, 14 in all, the same as the two weeks
    // above.
    QTest::newRow("over the year end") << QDate(2016, 12, 20) << QDate(2017, 1, 2) << 14 << 260.0;
}

void TestPalkanlaskenta::veropaivat()
{
    QFETCH(QDate, alkaa);
    QFETCH(QDate, loppuu);
    QFETCH(int, paivat);
    QFETCH(double, vero);

    Laskentakehys k;
    // The fixture's base rate of 20 % stays; only the daily limit and the rate above it are set.
    k.lahteet.tekija->pvRaja = 50;
    k.lahteet.tekija->lisaPros = 40;
    asetaOtsake(k, "AlkaaPvm", alkaa);
    asetaOtsake(k, "LoppuuPvm", loppuu);
    kuukausipalkka(k);
    k.laske();
    // The day count on the header is the one the limit was multiplied by.
    QCOMPARE(k.otsakeRivi->fieldByName("Pvm_kpl").asInteger(), paivat);
    QCOMPARE(k.otsake("Vero"), vero);
}

void TestPalkanlaskenta::eiTyel()
{
    Laskentakehys k;
    // The mark must be on the header before the rows and the calculation.
    asetaOtsake(k, "EiTyel", 1);
    kuukausipalkka(k);
    k.laske();
    QCOMPARE(k.otsake("EPAElakePalkka"), 0.0);
    QCOMPARE(k.otsake("TELTt"), 0.0);
    QCOMPARE(k.otsake("TELTa"), 0.0);
    // Tja16 is the employee's unemployment and TyEL contributions together, as maksutIanMukaan
    // checks, so here the 16.00 of unemployment alone.
    QCOMPARE(k.otsake("Tja16"), 16.0);
    // The TyEL row is kept with a 0.00 total and an explanation that says it was not charged,
    // rather than being removed.
    QCOMPARE(k.menorivi(8210, "PrSelite").toString(), QStringLiteral("Työntekijän (ei peritty)"));
    QCOMPARE(k.menorivi(8210, "PrYhteensa").toDouble(), 0.0);
    // 1000.00 less 200.00 withholding and 16.00 unemployment.
    QCOMPARE(k.otsake("SaaRahaa"), 784.0);
}

void TestPalkanlaskenta::tyelAlaraja_data()
{
    QTest::addColumn<QVariant>("raja");   // the year's TyEL earnings limit; invalid: none
    QTest::addColumn<double>("muut");     // TyEL earnings of the employee's other pays of the month
    QTest::addColumn<int>("eiTyel");
    QTest::addColumn<double>("brutto");
    QTest::addColumn<double>("TELTt");
    QTest::addColumn<double>("TELTa");
    QTest::addColumn<QString>("selite");
    const QString peritty = QStringLiteral("Työntekijän");
    const QString ei = QStringLiteral("Työntekijän (ei peritty)");
    // 55.00 x 7.30 % = 4.015 -> 4.02, x 17.10 % = 9.405 -> 9.41.
    QTest::newRow("55.00 below the limit, charged") << QVariant(73.00) << 0.0 << 0 << 55.0 << 4.02 << 9.41 << peritty;
    QTest::newRow("55.00 marked, not charged") << QVariant(73.00) << 0.0 << 1 << 55.0 << 0.0 << 0.0 << ei;
    // 72.99 × 7.30 % = 5.328 -> 5.33 and × 17.10 % = 12.481 -> 12.48: a pay below the limit is
    // still charged at the full rates.
    QTest::newRow("72.99 below") << QVariant(73.00) << 0.0 << 0 << 72.99 << 5.33 << 12.48 << peritty;
    QTest::newRow("73.00 at the limit") << QVariant(73.00) << 0.0 << 0 << 73.0 << 5.33 << 12.48 << peritty;
    // 60.00 × 7.30 % = 4.38 and × 17.10 % = 10.26; a limit of 0 and no limit at all give the same.
    QTest::newRow("60.00 above a limit of 0") << QVariant(0.0) << 0.0 << 0 << 60.0 << 4.38 << 10.26 << peritty;
    QTest::newRow("60.00 in a year without a limit") << QVariant() << 0.0 << 0 << 60.0 << 4.38 << 10.26 << peritty;
    // The pays of one month: 39.00 then 39.00 more, both below the limit alone.
    QTest::newRow("first 39.00 of a month") << QVariant(71.72) << 0.0 << 0 << 39.0 << 2.85 << 6.67 << peritty;
    QTest::newRow("second 39.00 of a month") << QVariant(71.72) << 39.0 << 0 << 39.0 << 2.85 << 6.67 << peritty;
    // December 2026: 1.-15.12. 80 h = 1 160.00, then 16.-31.12. 3 h = 43.50:
    // 43.50 x 7.30 % = 3.1755 -> 3.18, x 17.10 % = 7.4385 -> 7.44.
    QTest::newRow("1 160.00 of 1.-15.12.") << QVariant(71.72) << 0.0 << 0 << 1160.0 << 84.68 << 198.36 << peritty;
    QTest::newRow("43.50 of 16.-31.12.") << QVariant(71.72) << 1160.0 << 0 << 43.5 << 3.18 << 7.44 << peritty;
}

// A January 2027 pay with the rates of 2026 (7.30 % and 17.10 %): every
// TyEL pay is charged TyEL on its whole pension base unless it is marked
// "Ei TYEL:ä", whatever the year's limit and the month's other pays.
void TestPalkanlaskenta::tyelAlaraja()
{
    QFETCH(QVariant, raja);
    QFETCH(double, muut);
    QFETCH(int, eiTyel);
    QFETCH(double, brutto);
    Laskentakehys k;
    Laskentatiedot tiedot = laskentatiedot2017();
    tiedot.tekijaElaVakPros = 7.30;
    tiedot.tantajaTEL = 17.10;
    // An invalid column value stands for a year without any limit, passed on as an empty optional.
    tiedot.tyelAlaraja = raja.isValid() ? std::optional<double>(raja.toDouble()) : std::nullopt;
    k.lahteet.vuosi = 2027;
    k.lahteet.tiedot[2027] = tiedot;
    // The TyEL earnings of the month's other pays, as the sources would report them to the engine.
    k.lahteet.muidenAnsiot = muut;
    asetaOtsake(k, "AlkaaPvm", QDate(2027, 1, 1));
    asetaOtsake(k, "LoppuuPvm", QDate(2027, 1, 31));
    asetaOtsake(k, "KuittausPvm", QDate(2027, 1, 15));
    asetaOtsake(k, "EiTyel", eiTyel);
    lisaaRivi(*k.tulot, rahapalkka(), 1, brutto, brutto);
    k.lisaaKiinteatRivit();
    k.laske();
    // QTEST compares against the column of that name in the current data row.
    QTEST(k.otsake("TELTt"), "TELTt");
    QTEST(k.otsake("TELTa"), "TELTa");
    QTEST(k.menorivi(8210, "PrSelite").toString(), "selite");
    // The column is fetched only now because the TyEL deduction row must carry the employee's
    // contribution as a negative total.
    QFETCH(double, TELTt);
    QCOMPARE(k.menorivi(8210, "PrYhteensa").toDouble(), -TELTt);
    // The pension base is the whole gross unless the pay is marked.
    QCOMPARE(k.otsake("EPAElakePalkka"), eiTyel ? 0.0 : brutto);
}

void TestPalkanlaskenta::eiTyelHuomautus_data()
{
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<QVariant>("raja");   // the year's TyEL earnings limit; invalid: none
    QTest::addColumn<int>("eiTyel");
    QTest::addColumn<double>("brutto");
    QTest::addColumn<double>("etu");      // a meal benefit of the pay, in the pension base
    QTest::addColumn<double>("muut");     // TyEL earnings of the employee's other pays of the month
    QTest::addColumn<int>("vakuutus");    // the employee's pension insurance
    QTest::addColumn<bool>("huomautus");
    // Reaching the limit exactly counts: 57.10 against 57.10 gives the notice, 57.09 does not.
    QTest::newRow("2017 at the limit") << 2017 << QVariant(57.10) << 1 << 57.10 << 0.0 << 0.0 << 1 << true;
    QTest::newRow("2017 below") << 2017 << QVariant(57.10) << 1 << 57.09 << 0.0 << 0.0 << 1 << false;
    QTest::newRow("2017 above") << 2017 << QVariant(57.10) << 1 << 57.11 << 0.0 << 0.0 << 1 << true;
    // An unmarked pay is charged TyEL anyway, so it gets no notice even above the limit.
    QTest::newRow("2017 above, insured") << 2017 << QVariant(57.10) << 0 << 57.11 << 0.0 << 0.0 << 1 << false;
    QTest::newRow("2026 at the limit") << 2026 << QVariant(71.72) << 1 << 71.72 << 0.0 << 0.0 << 1 << true;
    QTest::newRow("2026 below") << 2026 << QVariant(71.72) << 1 << 71.71 << 0.0 << 0.0 << 1 << false;
    QTest::newRow("2026 above") << 2026 << QVariant(71.72) << 1 << 71.73 << 0.0 << 0.0 << 1 << true;
    // 57.11 is above 2017's limit but below 2026's 71.72: the pay year's own limit is the one
    // compared.
    QTest::newRow("2026 above 2017's limit") << 2026 << QVariant(71.72) << 1 << 57.11 << 0.0 << 0.0 << 1 << false;
    // The month crosses the limit only with an earlier pay.
    QTest::newRow("43.50 after 1 160.00") << 2026 << QVariant(71.72) << 1 << 43.50 << 0.0 << 1160.0 << 1 << true;
    QTest::newRow("39.00 after 39.00") << 2026 << QVariant(71.72) << 1 << 39.0 << 0.0 << 39.0 << 1 << true;
    // 41.71 + 30.00 = 71.71, a cent under the limit 71.72, while 41.72 + 30.00 reaches it.
    QTest::newRow("30.00 after 41.71, a cent short") << 2026 << QVariant(71.72) << 1 << 30.0 << 0.0 << 41.71 << 1
                                                      << false;
    QTest::newRow("30.00 after 41.72") << 2026 << QVariant(71.72) << 1 << 30.0 << 0.0 << 41.72 << 1 << true;
    // The benefit counts: 60.00 + 30.00 = 90.00.
    QTest::newRow("gross 60 + benefit 30") << 2026 << QVariant(71.72) << 1 << 60.0 << 30.0 << 0.0 << 1 << true;
    QTest::newRow("gross 60 alone") << 2026 << QVariant(71.72) << 1 << 60.0 << 0.0 << 0.0 << 1 << false;
    // "Ei TYEL:ä" is of TyEL only.
    QTest::newRow("LEL employee") << 2026 << QVariant(71.72) << 1 << 100.0 << 0.0 << 0.0 << 2 << false;
    // With no limit any positive earnings give the notice, but none are reached with nothing paid.
    QTest::newRow("year without a limit") << 2026 << QVariant() << 1 << 0.01 << 0.0 << 0.0 << 1 << true;
    QTest::newRow("year without a limit, nothing paid") << 2026 << QVariant() << 1 << 0.0 << 0.0 << 0.0 << 1 << false;
}

// A pay marked "Ei TYEL:ä" gets the notice when the employee's TyEL earnings
// of its month, its pension base with the other pays of the month, reach the
// pay year's TyEL monthly earnings limit.
void TestPalkanlaskenta::eiTyelHuomautus()
{
    QFETCH(int, vuosi);
    QFETCH(QVariant, raja);
    QFETCH(double, brutto);
    QFETCH(double, etu);
    QFETCH(double, muut);
    QFETCH(int, vakuutus);
    Laskentakehys k;
    // The 2017 rates filed under the row's year, with only the limit replaced.
    Laskentatiedot tiedot = laskentatiedot2017();
    tiedot.tyelAlaraja = raja.isValid() ? std::optional<double>(raja.toDouble()) : std::nullopt;
    k.lahteet.vuosi = vuosi;
    k.lahteet.tiedot[vuosi] = tiedot;
    k.lahteet.muidenAnsiot = muut;
    // 1 stands for TyEL insurance in these rows; the LEL row uses 2.
    k.lahteet.tekija->elakeVakuutus = vakuutus;
    QFETCH(int, eiTyel);
    asetaOtsake(k, "EiTyel", eiTyel);
    asetaOtsake(k, "KuittausPvm", QDate(vuosi, 3, 15));
    // A zero gross adds no money row, so the "nothing paid" row has only the fixed rows.
    if (brutto > 0)
        lisaaRivi(*k.tulot, rahapalkka(), 1, brutto, brutto);
    if (etu > 0) {
        Palkkalaji ravintoetu;
        ravintoetu.nro = 3500;
        ravintoetu.vuosiIlmKoodi = 4200;
        ravintoetu.perusteisiin = true;
        // The benefit counts in the pension base, so 60.00 of gross and 30.00 of benefit reach a
        // limit that 60.00 alone does not.
        lisaaRivi(*k.tulot, ravintoetu, 1, etu, etu);
    }
    k.lisaaKiinteatRivit();
    const Laskentatulos tulos = k.laske();
    // The gross and the benefit are reported apart, proving the notice came from their sum.
    QCOMPARE(k.otsake("Brutto"), brutto);
    QCOMPARE(k.otsake("LuonEdYhteensa"), etu);
    QTEST(tulos.eiTyELHuomautus, "huomautus");
    // The other pays are asked of the employee's month, this pay left out.
    if (eiTyel && vakuutus == 1)
        QCOMPARE(k.lahteet.kysytytAnsiot, QStringList {QStringLiteral("1 1 %1-03-15").arg(vuosi)});
}

void TestPalkanlaskenta::eiTyelHuomautusVainPalkalle_data()
{
    QTest::addColumn<bool>("eiPalkkaa");
    QTest::addColumn<bool>("huomautus");
    QTest::newRow("wage") << false << true;
    QTest::newRow("fee") << true << false;
}

// A marked pay of a kind that is no wage is charged no TyEL unmarked either:
// the month's earnings of the other pays bring it no notice.
void TestPalkanlaskenta::eiTyelHuomautusVainPalkalle()
{
    QFETCH(bool, eiPalkkaa);
    Laskentakehys k;
    Laskentatiedot tiedot = laskentatiedot2017();
    tiedot.tyelAlaraja = 71.72;
    k.lahteet.vuosi = 2026;
    k.lahteet.tiedot[2026] = tiedot;
    // 1160.00 earlier in the month plus this 43.50 would reach the limit of 71.72, as in
    // eiTyelHuomautus.
    k.lahteet.muidenAnsiot = 1160.0;
    // A copy of kind 1100 under the number 4121, so the wage flag is the only difference from an
    // ordinary wage.
    LaskennanSuorituslaji laji = k.lahteet.suorituslajit.value(1100);
    laji.eiPalkkaa = eiPalkkaa;
    k.lahteet.suorituslajit[4121] = laji;
    asetaOtsake(k, "PKSuorituslaji", 4121);
    asetaOtsake(k, "EiTyel", 1);
    // The last day of December 2026, within the same pay year as the limit and the rates.
    asetaOtsake(k, "KuittausPvm", QDate(2026, 12, 31));
    lisaaRivi(*k.tulot, rahapalkka(), 1, 43.5, 43.5);
    k.lisaaKiinteatRivit();
    QTEST(k.laske().eiTyELHuomautus, "huomautus");
}

void TestPalkanlaskenta::maksutIanMukaan_data()
{
    QTest::addColumn<QDate>("syntynyt");
    QTest::addColumn<int>("laskeTVM");
    QTest::addColumn<double>("EPATVM");
    QTest::addColumn<double>("EPAElakePalkka");
    QTest::addColumn<double>("TVMTt");
    QTest::addColumn<QVariant>("tvmKerroin");   // invalid: the row is gone
    QTest::addColumn<double>("TELTt");
    QTest::addColumn<double>("TELTa");

    // Pay day 15.3.2017, 1000.00 in every base.
    QTest::newRow("36 years") << QDate(1980, 6, 15) << 1 << 1000.0 << 1000.0 << 16.0 << QVariant(1.6) << 61.5 << 180.0;
    // Group 53: 7.65 % from the employee, 18.00 - 1.50 from the employer.
    QTest::newRow("55 years") << QDate(1961, 6, 15) << 1 << 1000.0 << 1000.0 << 16.0 << QVariant(1.6) << 76.5 << 165.0;
    // 65 keeps the unemployment percentages but has no unemployment base.
    QTest::newRow("65 years") << QDate(1951, 6, 15) << 1 << 0.0 << 1000.0 << 0.0 << QVariant(1.6) << 61.5 << 180.0;
    // At 66 the unemployment row itself is gone, as the invalid multiplier marks; TyEL still runs.
    QTest::newRow("66 years") << QDate(1950, 6, 15) << 1 << 0.0 << 1000.0 << 0.0 << QVariant() << 61.5 << 180.0;
    // Born June 1948 the employee is 68 from June 2016, long before this March 2017 pay day, so no
    // pension base either.
    QTest::newRow("68 years") << QDate(1948, 6, 15) << 1 << 0.0 << 0.0 << 0.0 << QVariant() << 0.0 << 0.0;
    QTest::newRow("no unemployment insurance") << QDate(1980, 6, 15) << 0 << 0.0 << 1000.0 << 0.0 << QVariant() << 61.5 << 180.0;
    // A part-owner (2) pays unemployment at 0.65 %: 1000.00 gives 6.50.
    QTest::newRow("part-owner") << QDate(1980, 6, 15) << 2 << 1000.0 << 1000.0 << 6.5 << QVariant(0.65) << 61.5 << 180.0;
}

void TestPalkanlaskenta::maksutIanMukaan()
{
    QFETCH(QDate, syntynyt);
    QFETCH(int, laskeTVM);
    QFETCH(double, EPATVM);
    QFETCH(double, EPAElakePalkka);
    QFETCH(double, TVMTt);
    QFETCH(QVariant, tvmKerroin);
    QFETCH(double, TELTt);
    QFETCH(double, TELTa);

    Laskentakehys k;
    k.lahteet.tekija->syntymaaika = syntynyt;
    // 0 leaves the employee out of unemployment insurance, 1 charges the ordinary rate and 2 the
    // part-owner's.
    k.lahteet.tekija->hloLaskeTVM = laskeTVM;
    kuukausipalkka(k);
    k.laske();
    QCOMPARE(k.otsake("EPATVM"), EPATVM);
    QCOMPARE(k.otsake("EPAElakePalkka"), EPAElakePalkka);
    QCOMPARE(k.otsake("TVMTt"), TVMTt);
    QCOMPARE(k.otsake("TELTt"), TELTt);
    QCOMPARE(k.otsake("TELTa"), TELTa);
    // Tja16 adds the employee's unemployment and TyEL contributions, e.g. 16.00 + 61.50 = 77.50
    // for the 36-year-old.
    QCOMPARE(k.otsake("Tja16"), TVMTt + TELTt);
    if (laskeTVM == 0) {
        // With no unemployment insurance the 8300 row is removed, so it has no pay type number.
        QVERIFY(!k.menorivi(8300, "PrPLNro").isValid());
    } else {
        // An invalid expected multiplier means the row is missing, so menorivi also gives an
        // invalid value.
        QCOMPARE(k.menorivi(8300, "PrKerroin"), tvmKerroin);
        QCOMPARE(k.menorivi(8300, "PrYhteensa").toDouble(), -TVMTt);
        // The row's price is the unemployment base, negative as on every deduction row.
        QCOMPARE(k.menorivi(8300, "PrAhinta").toDouble(), -EPATVM);
    }
    QCOMPARE(k.menorivi(8210, "PrYhteensa").toDouble(), -TELTt);
}

// The unemployment insurance starts at 18 for pays from 1 August 2022 on
// (17 before), and TyEL ends after the month of the 68th, 69th or 70th
// birthday by the birth year (68 for everyone before 2017). A year of age
// counts from the month after the birthday month; 1000.00 in every base at
// the 2017 rates: TyEL 6.15 % = 61.50, unemployment 1.60 % = 16.00.
void TestPalkanlaskenta::ikarajatMaksupaivanJaSyntymavuodenMukaan_data()
{
    QTest::addColumn<QDate>("syntynyt");
    QTest::addColumn<QDate>("maksupaiva");
    QTest::addColumn<double>("EPATVM");
    QTest::addColumn<double>("TVMTt");
    QTest::addColumn<double>("EPAElakePalkka");
    QTest::addColumn<double>("TELTt");

    // Born 10.3.2005, 17 on 10.3.2022; that year of age counts from April 2022.
    const QDate seitsemantoista(2005, 3, 10);   // 17 from April 2022
    QTest::newRow("17 in July 2022 pays unemployment insurance")
        << seitsemantoista << QDate(2022, 7, 15) << 1000.0 << 16.0 << 1000.0 << 61.5;
    QTest::newRow("17 on 31 July 2022 still does")
        << seitsemantoista << QDate(2022, 7, 31) << 1000.0 << 16.0 << 1000.0 << 61.5;
    QTest::newRow("17 in August 2022 does not")
        << seitsemantoista << QDate(2022, 8, 1) << 0.0 << 0.0 << 1000.0 << 61.5;
    // Born 10.3.2004 the employee is 18 in August 2022 and pays from the new start.
    QTest::newRow("18 in August 2022 does") << QDate(2004, 3, 10) << QDate(2022, 8, 15) << 1000.0 << 16.0
                                           << 1000.0 << 61.5;
    // 68th birthday in January 2026: born 1958 stays insured, one born in
    // December 1957 is out from the month after the birthday.
    QTest::newRow("born 1958, month after the 68th birthday: TyEL")
        << QDate(1958, 1, 15) << QDate(2026, 2, 15) << 0.0 << 0.0 << 1000.0 << 61.5;
    // Born 15.12.1957, 68 in December 2025; the January 2026 pay is in the month after, so both
    // base and contribution are 0.
    QTest::newRow("born 1957, month after the 68th birthday: no TyEL")
        << QDate(1957, 12, 15) << QDate(2026, 1, 15) << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("born 1957, in the month of the 68th birthday: TyEL")
        << QDate(1957, 12, 15) << QDate(2025, 12, 31) << 0.0 << 0.0 << 1000.0 << 61.5;
    QTest::newRow("born 1958, month after the 69th birthday: no TyEL")
        << QDate(1958, 1, 15) << QDate(2027, 2, 15) << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("born 1961, aged 68: TyEL") << QDate(1961, 6, 15) << QDate(2029, 8, 15) << 0.0 << 0.0
                                             << 1000.0 << 61.5;
    // Born 1962 the limit is the 70th: the month after the 69th birthday still pays, the month
    // after the 70th does not.
    QTest::newRow("born 1962, aged 69: TyEL") << QDate(1962, 1, 15) << QDate(2031, 2, 15) << 0.0 << 0.0
                                             << 1000.0 << 61.5;
    QTest::newRow("born 1962, aged 70: no TyEL") << QDate(1962, 1, 15) << QDate(2032, 2, 15) << 0.0 << 0.0
                                                << 0.0 << 0.0;
}

void TestPalkanlaskenta::ikarajatMaksupaivanJaSyntymavuodenMukaan()
{
    QFETCH(QDate, syntynyt);
    QFETCH(QDate, maksupaiva);
    QFETCH(double, EPATVM);
    QFETCH(double, TVMTt);
    QFETCH(double, EPAElakePalkka);
    QFETCH(double, TELTt);

    Laskentakehys k;
    k.lahteet.tekija->syntymaaika = syntynyt;
    // The pay year follows the pay day and the 2017 rates are filed under it, so rows in later
    // years calculate at the same rates.
    k.lahteet.vuosi = maksupaiva.year();
    k.lahteet.tiedot.insert(maksupaiva.year(), laskentatiedot2017());
    asetaOtsake(k, "KuittausPvm", maksupaiva);
    kuukausipalkka(k);
    k.laske();
    QVERIFY(k.lahteet.virheet.isEmpty());
    QCOMPARE(k.otsake("EPATVM"), EPATVM);
    QCOMPARE(k.otsake("TVMTt"), TVMTt);
    QCOMPARE(k.otsake("EPAElakePalkka"), EPAElakePalkka);
    QCOMPARE(k.otsake("TELTt"), TELTt);
    QCOMPARE(k.menorivi(8210, "PrYhteensa").toDouble(), -TELTt);
    // The withholding is 200.00 in every row; only the contributions depend on age.
    QCOMPARE(k.otsake("SaaRahaa"), 1000.0 - 200.0 - TELTt - TVMTt);
}

void TestPalkanlaskenta::svMaksuRivi_data()
{
    QTest::addColumn<int>("suorituslaji");
    QTest::addColumn<bool>("jaa");
    QTest::addColumn<double>("SvMaksu");
    QTest::addColumn<double>("SaaRahaa");

    // 1.5 % of the social-security base 1000.00.
    QTest::newRow("1310 keeps the row") << 1310 << true << 15.0 << 707.5;
    QTest::newRow("another kind loses it") << 1100 << false << 0.0 << 722.5;
}

void TestPalkanlaskenta::svMaksuRivi()
{
    QFETCH(int, suorituslaji);
    QFETCH(bool, jaa);
    QFETCH(double, SvMaksu);
    QFETCH(double, SaaRahaa);

    Laskentakehys k;
    // Points the global SvMaksuPalkkalaji at 8130, the pay type of the health insurance row added
    // below.
    SvMaksuPalkkalaji = 8130;
    asetaOtsake(k, "PKSuorituslaji", suorituslaji);
    // Kind 1310 withholds on pay type 8120, as in suorituslajit.
    kuukausipalkka(k, suorituslaji == 1310 ? 8120 : 8110);
    // A row of code 2401 with only its multiplier 1.5; quantity, price and total are left to the
    // calculation.
    lisaaRivi(*k.kulut, kiinteaVahennys(8130, 2401), 0, 0, 0, {{"PrKerroin", 1.5}});
    k.laske();
    QCOMPARE(k.menorivi(8130, "PrPLNro").isValid(), jaa);
    if (jaa) {
        QCOMPARE(k.menorivi(8130, "PrMaara").toDouble(), 1.0);
        // The calculation fills the row as 1 × -1000.00, the base, at 1.5 %: -15.00.
        QCOMPARE(k.menorivi(8130, "PrAhinta").toDouble(), -1000.0);
        QCOMPARE(k.menorivi(8130, "PrYhteensa").toDouble(), -15.0);
    }
    QCOMPARE(k.otsake("SvMaksu"), SvMaksu);
    QCOMPARE(k.otsake("SaaRahaa"), SaaRahaa);
}

// A pay calculated once and then again in a year without calculation data:
// the contributions are 0, and the pension and unemployment rows of the first
// calculation do not stay in the net pay.
void TestPalkanlaskenta::laskentatiedotPuuttuvat()
{
    Laskentakehys k;
    kuukausipalkka(k);
    // A first calculation with the year's data leaves TyEL and unemployment rows on the pay.
    k.laske();
    QCOMPARE(k.menorivi(8210, "PrYhteensa").toDouble(), -61.5);
    QCOMPARE(k.menorivi(8300, "PrYhteensa").toDouble(), -16.0);

    // No rates for any year, so the second calculation has nothing for 2017.
    k.lahteet.tiedot.clear();
    k.laske();
    QCOMPARE(k.lahteet.virheet,
             QStringList({"Vuoden 2017 ohjaustietoja EI löydy \nLaskentaa ei voi tehdä !"}));
    for (const char *kentta : {"TVMTt", "TVMTa", "Sotu", "PvRahaMaksu", "TELTt", "TELTa", "LELTt",
                               "LELTa", "TaELtt", "TaELTa", "Tja16"})
        QCOMPARE(k.otsake(kentta), 0.0);
    // The withholding needs no year's rates and is still 200.00.
    QCOMPARE(k.otsake("Vero"), 200.0);
    QVERIFY(!k.menorivi(8210, "PrPLNro").isValid());
    QVERIFY(!k.menorivi(8300, "PrPLNro").isValid());
    QCOMPARE(k.menorivi(8110, "PrYhteensa").toDouble(), -200.0);
    // With the contribution rows gone, only the withholding is deducted: 1000.00 - 200.00.
    QCOMPARE(k.otsake("SaaRahaa"), 800.0);
}

// A pay whose payment kind is not in the base data: a notice, no withholding
// and no withholding row left from an earlier calculation; the net pay is the
// money pay less the contributions.
void TestPalkanlaskenta::suorituslajiPuuttuu()
{
    Laskentakehys k;
    kuukausipalkka(k);
    // The first calculation leaves a withholding row that the second must remove.
    k.laske();
    QCOMPARE(k.menorivi(8110, "PrYhteensa").toDouble(), -200.0);

    // No payment kind 4711 exists in the fixture's sources.
    asetaOtsake(k, "PKSuorituslaji", 4711);
    const Laskentatulos tulos = k.laske();
    QCOMPARE(tulos.huomautukset,
             QStringList({"Suorituslajia 4711 ei löydy perustiedoista. "
                          "Ennakonpidätystä ja sosiaaliturvamaksua ei laskettu."}));
    // The missing kind is a notice in the result, not an error in the sources.
    QVERIFY(k.lahteet.virheet.isEmpty());
    QCOMPARE(k.otsake("Vero"), 0.0);
    QCOMPARE(k.otsake("Sotu"), 0.0);
    QVERIFY(!k.menorivi(8110, "PrPLNro").isValid());
    QCOMPARE(k.otsake("TELTt"), 61.5);
    // 1000.00 less 61.50 TyEL and 16.00 unemployment, with no withholding.
    QCOMPARE(k.otsake("SaaRahaa"), 922.5);
}

void TestPalkanlaskenta::syntymaaikaTuntematon_data()
{
    QTest::addColumn<QString>("virhe");
    QTest::addColumn<QString>("alku");

    const QString vaarin = "Henkilön Virtanen Ville hetu -kenttään on väärin syötetty syntymäaika.";
    // With no error text of its own the engine writes one naming the employee; a stored error text
    // starts the notice as it is.
    QTest::newRow("no code") << "" << "Työntekijän Virtanen Ville syntymäaikaa ei saada hetusta.";
    QTest::newRow("wrong date in the code") << vaarin << vaarin;
}

void TestPalkanlaskenta::syntymaaikaTuntematon()
{
    QFETCH(QString, virhe);
    QFETCH(QString, alku);

    Laskentakehys k;
    // An invalid birth date means no age can be decided.
    k.lahteet.tekija->syntymaaika = QDate();
    k.lahteet.tekija->syntymaaikaVirhe = virhe;
    kuukausipalkka(k);
    const Laskentatulos tulos = k.laske();
    QCOMPARE(tulos.huomautukset.size(), 1);
    QVERIFY2(tulos.huomautukset[0].startsWith(alku), qPrintable(tulos.huomautukset[0]));
    QVERIFY(tulos.huomautukset[0].endsWith(
        " Eläke-, työttömyysvakuutus- ja sosiaaliturvamaksut jätettiin laskematta."));
    // Without an age every age-bound base and contribution is left at 0.
    for (const char *kentta : {"EPASotu", "EPATVM", "EPAElakePalkka", "TELTt", "TVMTt", "Sotu"})
        QCOMPARE(k.otsake(kentta), 0.0);
    // The withholding does not depend on age and is still 200.00.
    QCOMPARE(k.otsake("Vero"), 200.0);
}

void TestPalkanlaskenta::laskeRivi_data()
{
    QTest::addColumn<double>("maara");
    QTest::addColumn<double>("ahinta");
    QTest::addColumn<QVariant>("kerroin");
    QTest::addColumn<int>("etumerkki");
    QTest::addColumn<int>("riviEdit");
    QTest::addColumn<double>("yhteensa");
    QTest::addColumn<double>("ahintaJalkeen");
    QTest::addColumn<QVariant>("kerroinJalkeen");

    // 3 × 12.345 = 37.035, rounded to 37.04; the unrounded price is kept.
    QTest::newRow("3 x 12.345") << 3.0 << 12.345 << QVariant() << 1 << 1 << 37.04 << 12.345 << QVariant();
    // The multiplier is a percentage: 37.035 × 50 % = 18.5175 -> 18.52.
    QTest::newRow("multiplier 50") << 3.0 << 12.345 << QVariant(50.0) << 1 << 1 << 18.52 << 12.345 << QVariant(50.0);
    // On a deducting pay type a positive price is turned negative, so the total is 3 × -10 = -30.
    QTest::newRow("deducting type") << 3.0 << 10.0 << QVariant() << -1 << 1 << -30.0 << -10.0 << QVariant();
    // A negative price stays negative and a multiplier of 0 is cleared rather than zeroing the
    // row.
    QTest::newRow("deducting, negative price, multiplier 0")
        << 3.0 << -10.0 << QVariant(0.0) << -1 << 1 << -30.0 << -10.0 << QVariant();
    // With riviEdit 0 the row is left as given: the total 5 passed to lisaaRivi stays and the row
    // is not edited.
    QTest::newRow("computed by the engine") << 3.0 << 10.0 << QVariant(50.0) << 1 << 0 << 5.0 << 10.0 << QVariant(50.0);
}

void TestPalkanlaskenta::laskeRivi()
{
    QFETCH(double, maara);
    QFETCH(double, ahinta);
    QFETCH(QVariant, kerroin);
    QFETCH(int, etumerkki);
    QFETCH(int, riviEdit);
    QFETCH(double, yhteensa);
    QFETCH(double, ahintaJalkeen);
    QFETCH(QVariant, kerroinJalkeen);

    Laskentakehys k;
    Palkkalaji laji = rahapalkka();
    laji.plusMiinus = etumerkki;
    laji.riviEdit = riviEdit;
    // The total 5 is deliberately inconsistent with quantity and price, so any recalculation
    // shows.
    lisaaRivi(*k.tulot, laji, maara, ahinta, 5, {{"PrKerroin", kerroin}});
    // LaskeRivi works on the dataset's current row.
    k.tulot->first();
    k.laskenta.LaskeRivi(*k.tulot);
    QCOMPARE(k.tulot->fieldByName("PrYhteensa").asFloat(), yhteensa);
    QCOMPARE(k.tulot->fieldByName("PrAhinta").asFloat(), ahintaJalkeen);
    QCOMPARE(k.tulot->fieldByName("PrKerroin").value(), kerroinJalkeen);
    // A recalculated row is left in Edit, unposted; an untouched one stays in Browse.
    QCOMPARE(k.tulot->state(),
             riviEdit == 1 ? Dataset::State::Edit : Dataset::State::Browse);
}

void TestPalkanlaskenta::sijoitaJaPoistaMenorivi()
{
    Laskentakehys k;
    MemDataset &kulut = *k.kulut;
    lisaaRivi(kulut, kiinteaVahennys(8300), 0, 0, 0);
    // A second 8300 row with a total of 7, to show only one row of the type is filled.
    lisaaRivi(kulut, kiinteaVahennys(8300), 0, 0, 7);
    Palkkalaji lisays;
    lisays.nro = 8400;
    lisays.tyyppi = 4;
    // An adding pay type, no fixed type, with a multiplier 3 for the call below to clear.
    lisaaRivi(kulut, lisays, 0, 0, 0, {{"PrKerroin", 3.0}});

    // Fills the 8300 row with a 16.00 contribution at 1.6 % of a 1000.00 base and quantity 1; a
    // deduction row gets the amounts negated.
    QVERIFY(k.laskenta.SijoitaMenoRiviin(kulut, 8300, QString(), "Työntekijän", 16, 1.6, 1000, 1));
    QCOMPARE(kulut.state(), Dataset::State::Edit);
    QCOMPARE(kulut.recNo(), 1);
    QCOMPARE(kulut["PrYhteensa"].asFloat(), -16.0);
    QCOMPARE(kulut["PrAhinta"].asFloat(), -1000.0);
    QCOMPARE(kulut["PrKerroin"].asFloat(), 1.6);
    QCOMPARE(kulut["PrMaara"].asFloat(), 1.0);
    QCOMPARE(kulut["PrSelite"].asString(), QStringLiteral("Työntekijän"));
    // The second 8300 row still holds its 7.00.
    QCOMPARE(kulut.valueAt(1, kulut["PrYhteensa"].index()).toDouble(), 7.0);

    // An adding pay type keeps the sign; multiplier 0 empties the field; values are rounded.
    QVERIFY(k.laskenta.SijoitaMenoRiviin(kulut, 8400, "kpl", "x", 12.345, 0, 5.555, 2.5));
    QCOMPARE(kulut["PrYhteensa"].asFloat(), 12.35);
    QCOMPARE(kulut["PrAhinta"].asFloat(), 5.56);
    QVERIFY(kulut["PrKerroin"].isNull());
    QCOMPARE(kulut["PrYksikko"].asString(), QStringLiteral("kpl"));

    // No row of pay type 9999 exists, so nothing is filled and the call returns false.
    QVERIFY(!k.laskenta.SijoitaMenoRiviin(kulut, 9999, QString(), "x", 1, 1, 1, 1));

    // One 8300 row goes; the row left first holds the 7.00, and the 8400 row stays.
    k.laskenta.PoistaMenoRivista(kulut, 8300);
    QCOMPARE(kulut.recordCount(), 2);
    QCOMPARE(kulut.valueAt(0, kulut["PrYhteensa"].index()).toDouble(), 7.0);
    // Removing a pay type with no row changes nothing.
    k.laskenta.PoistaMenoRivista(kulut, 9999);
    QCOMPARE(kulut.recordCount(), 2);
    QVERIFY(k.lahteet.virheet.isEmpty());
}

void TestPalkanlaskenta::jaljitys()
{
    Laskentakehys k;
    kuukausipalkka(k);
    // With the switch off nothing is shown, and the trace is not written.
    QVERIFY(k.laske().jaljitys.isEmpty());
    QVERIFY(k.naytetyt.isEmpty());

    // With the switch on the text goes to the window, once.
    k.laskenta.setJaljitys(true);
    const Laskentatulos tulos = k.laske();
    QCOMPARE(k.naytetyt.size(), 1);
    QCOMPARE(k.naytetyt.first(), tulos.jaljitys);
    QCOMPARE(tulos.jaljitys.first(), QStringLiteral("Verotiedot:"));
    // The trace ends with a separator line and the pay's totals, written with comma decimals and
    // no trailing zeros: 722,5.
    QCOMPARE(tulos.jaljitys.mid(tulos.jaljitys.size() - 8), QStringList({
        "",
        QString(40, '='),
        "Rahapalkka ................=1000",
        "Luontaisedut yhteensä .....=0",
        "Verovapaat yhteensä .......=0",
        "Saa rahaa  ................=722,5",
        "",
        "",
    }));
}

void TestPalkanlaskenta::tietokantavirheIlmoitetaan()
{
    // Rows without the collection-kind field: the row sums fail, the rest goes on.
    Laskentakehys k;
    // A row dataset with every field of the fixture's rows except KLTunnus, which the summing of
    // rows needs.
    auto tulot = std::make_unique<MemDataset>();
    for (const Field *kentta : [&] {
             std::vector<const Field *> v;
             for (const auto &f : k.tulot->fields())
                 if (f->name() != QLatin1String("KLTunnus"))
                     v.push_back(f.get());
             return v;
         }())
        tulot->addField(kentta->name(), kentta->type(), kentta->size());
    tulot->open();
    // A 1000.00 money-pay row with the attributes the engine reads from the row itself.
    tulot->appendRecord({{"PrPLNro", 1110}, {"PrYhteensa", 1000.0}, {"PLTyyppi", 3},
                         {"PLEnnpid", 1}, {"PLVuosiIlmKoodi", 1400}, {"PLPlusMiinus", 1}});
    k.lisaaKiinteatRivit();
    // Called directly so that these rows, not the fixture's, are calculated.
    k.laskenta.LaskeHloPalkka(*tulot, *k.kulut, *k.otsakeRivi);
    // The failure is reported once, with the summing step named at its start.
    QCOMPARE(k.lahteet.virheet.size(), 1);
    QVERIFY(k.lahteet.virheet[0].startsWith("Virhe SummaaRivitKohtiin: "));
    // The base and the 20 % withholding are still calculated despite the failed row sums.
    QCOMPARE(k.otsake("EPA"), 1000.0);
    QCOMPARE(k.otsake("Vero"), 200.0);
}

// Builds main with a QCoreApplication rather than a GUI application and runs every test slot of
// the class.
QTEST_GUILESS_MAIN(TestPalkanlaskenta)
#include "tst_palkanlaskenta.moc"
