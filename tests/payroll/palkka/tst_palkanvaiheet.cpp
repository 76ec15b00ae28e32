/*
 * Drives the pay form through its stages, from approval to cash payment and back to in progress,
 * and checks both the form and the database afterwards. Each test seeds employees, pays, pay types
 * and diary events with SQL through the harness k. It then opens a pay with k->uusi (a new pay) or
 * k->muokkaa (an existing one), passing a lambda that triggers the form's actions and checks its
 * datasets. After the form is gone, the test reads tables with k->arvo and k->rivit. k->viestit
 * answers every question with its vastaus and collects the questions, errors, warnings and titles
 * shown, so the tests can assert on exact message text.
 */
#include "palkkalomakekehys.h"

#include "payroll/palkka/palkkaruudukko.h"

#include "data/tarkistukset.h"
#include "framework/forms/kqform.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/ltiedotedit.h"
#include "data/palkkatoiminnot.h"
#include "data/palkkavuosi.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"
#include "toimitetutsuorituslajit.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <memory>
#include "testimain.h"

// The pay's stages: approval into the employee's sums, back to in progress,
// cash payment; the diary's earnings as rows; pay models; the trace window;
// a whole pay entered, saved and reopened.
class TestPalkanVaiheet : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before every test slot and every data row, so each run starts from a
    // freshly built harness and its seeded database.
    void init();
    // QtTest calls this after every test slot, so no form, table or message list carries over into
    // the next test.
    void cleanup();

    // The private slots below run in declaration order; each slot with a _data partner runs once
    // per row added by that partner.
    void kokoPalkkaTalteenJaTakaisin();
    void negatiivinenEpaKysytaan();
    void hyvaksyntaJaTilamuutos();
    void verokortiton_data();
    void verokortiton();
    void verokortitontaEiHyvaksyta();
    void vuosiJotaPerustiedoissaEiOle();
    void henkilotunnuksenTarkistus_data();
    void henkilotunnuksenTarkistus();
    void kateismaksuVainHyvaksytylle();
    void maksetunTilamuutosKysyy();
    void paivakirjanRyhmaRiveiksi_data();
    void paivakirjanRyhmaRiveiksi();
    void paivakirjanSummaSekahinnoin();
    void paivakirjanSummaKertoimellisellePalkkalajille_data();
    void paivakirjanSummaKertoimellisellePalkkalajille();
    void paivakirjanKelpaamatonPalkkalaji_data();
    void paivakirjanKelpaamatonPalkkalaji();
    void paivakirjarivitHaetaanUudelleen();
    void paivakirjanNollaanKumoutuvaRyhma_data();
    void paivakirjanNollaanKumoutuvaRyhma();
    void paivakirjanYhdenHinnanRivi_data();
    void paivakirjanYhdenHinnanRivi();
    void paivakirjanRiviEiMahdu();
    void hyvaksyntaMerkitseePaivakirjan();
    void palkkamalliUudelleHenkilolle();
    void palkkamalliYlimmanJalkeen();
    void jaljitysVainPyydettaessa();

private:
    // A pay of employee 1 with one monthly-pay row of 2000.00.
    void perusPalkka(int palkkaNro = 1, int suorituslaji = 1100);
    // Reads one column of employee 1 as a double. The argument is spliced into the SQL text, so it
    // must be a plain column name of VN_HENKILOT.
    double henkilolla(const char *kentta) const;
    // Adds an unpaid diary event of employee 1 with a price of 0, so only its quantity and total
    // carry meaning.
    void lisaaPaivakirja(const QDate &pvm, double maara, double yhteensa, int tlaji = 1);
    // An event as the diary stores it: its total quantity x price unrounded.
    void lisaaHinnalla(const QDate &pvm, double maara, double ahinta, int tlaji = 1);
    // The diary's rows of a memory table as "PrPLNro PrMaara x PrAhinta = PrYhteensa" as shown.
    static QStringList paivakirjanRivit(MemDataset &rivit);

    // The harness the tests share. It is rebuilt in init and destroyed in cleanup, and every
    // helper goes through it.
    std::unique_ptr<PalkkalomakeKehys> k;
};

void TestPalkanVaiheet::init()
{
    // A new harness for each test, so seeded rows and collected messages start empty.
    k = std::make_unique<PalkkalomakeKehys>();
}

void TestPalkanVaiheet::cleanup()
{
    // Destroys the harness before the next init replaces it, so no two harnesses are alive at
    // once.
    k.reset();
}

void TestPalkanVaiheet::perusPalkka(int palkkaNro, int suorituslaji)
{
    // Later checks see this base row in k->rivit as "1 1110 2000.00".
    k->lisaaPalkka(palkkaNro, suorituslaji);
    k->lisaaRivi(palkkaNro, 1, 1110, 1, 2000, 2000);
}

double TestPalkanVaiheet::henkilolla(const char *kentta) const
{
    // Only TekijaNro 1 is read, which is the employee every helper seeds data for.
    return k->arvo(QStringLiteral("SELECT %1 FROM VN_HENKILOT WHERE TekijaNro = 1").arg(QLatin1String(kentta))).toDouble();
}

void TestPalkanVaiheet::lisaaPaivakirja(const QDate &pvm, double maara, double yhteensa, int tlaji)
{
    // Tunnus is the largest existing id plus one, and COALESCE makes the first event 1 on an empty
    // table, so successive calls number events 1, 2, 3. Kuitattu 0 with PalkkaNro 0 is the unpaid,
    // unlinked state that approval later changes. The bound values follow the placeholders: date,
    // work kind, quantity, total.
    k->sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Maara, Ahinta, Yhteensa, Kuitattu, PalkkaNro) "
                          "VALUES ((SELECT COALESCE(MAX(Tunnus), 0) + 1 FROM VN_PK), 1, ?, ?, ?, 0, ?, 0, 0)"),
           {pvm, tlaji, maara, yhteensa});
}

void TestPalkanVaiheet::lisaaHinnalla(const QDate &pvm, double maara, double ahinta, int tlaji)
{
    // The total is the unrounded product; for example 3.5 x 16.65 is stored as 58.275, and
    // rounding is left to the pay. Korjaus is written as 0, so no correction is added to that
    // product.
    k->sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Maara, Ahinta, Korjaus, Yhteensa, Kuitattu, "
                          "PalkkaNro) VALUES ((SELECT COALESCE(MAX(Tunnus), 0) + 1 FROM VN_PK), 1, ?, ?, ?, ?, 0, ?, 0, 0)"),
           {pvm, tlaji, maara, ahinta, maara * ahinta});
}

QStringList TestPalkanVaiheet::paivakirjanRivit(MemDataset &rivit)
{
    // Collects rows in dataset order, so a test comparing the list also checks the order of the
    // fetched rows.
    QStringList l;
    for (int i = 0; i < rivit.recordCount(); ++i)
        rivit.withRow(i, [&] {
            // Only rows with PrPK 1 are kept. The diary's rows carry that mark, as the fetch test
            // shows, so hand-made rows such as the base pay are skipped.
            if (rivit.fieldByName(QStringLiteral("PrPK")).asInteger() != 1)
                return;
            // displayText gives the field's formatted text with a decimal comma, for example "1120
            // 1,00 x 9,09 = 9,09", which is why the expected rows are written that way.
            l << QStringLiteral("%1 %2 x %3 = %4")
                     .arg(rivit.fieldByName(QStringLiteral("PrPLNro")).asString(),
                          rivit.fieldByName(QStringLiteral("PrMaara")).displayText(),
                          rivit.fieldByName(QStringLiteral("PrAhinta")).displayText(),
                          rivit.fieldByName(QStringLiteral("PrYhteensa")).displayText());
        });
    // An empty list means the pay holds no diary row at all.
    return l;
}

void TestPalkanVaiheet::kokoPalkkaTalteenJaTakaisin()
{
    // An empty pay of employee 1; its rows are entered through the form below.
    k->lisaaPalkka(1);
    QStringList luvut;
    // The totals compared after each reopening. SaaRahaa is last, so luvut.last() is the net money
    // paid out.
    const QStringList kentat = {"Brutto", "EPA", "Vero", "TELTt", "TVMTt", "VeroVapYht", "SaaRahaa"};
    // Each total is formatted to two decimals before comparing, so tiny binary differences between
    // computed and reloaded values cannot fail the test.
    const auto lue = [&](const Dataset &pk) {
        QStringList l;
        for (const QString &kentta : kentat)
            l << QString::number(pk.fieldByName(kentta).asFloat(), 'f', 2);
        return l;
    };
    // uusi opens the pay as a new one, the path of "Lisää palkka".
    QVERIFY(k->uusi(1, 1, [&](TPalkkaKForm &lomake) {
        // "Lisää rivi", the hourly pay picked, its hours typed.
        palkkaruudukko::lisaaRivi(lomake, 1111);
        // Typed with a decimal comma, just as a user would enter it in the grid cell.
        palkkaruudukko::kirjoita(*lomake.DBGridEH_T, palkkaruudukko::rivi(lomake, 1111), QStringLiteral("PrMaara"),
                                 QStringLiteral("151,5"));
        // Clicking out of the grid commits the cell edit, so the recalculation below sees 151,5
        // hours.
        palkkaruudukko::napsautaPois(lomake);
        PalkkalomakeKehys::kirjoitaRivi(lomake, 1, 5600, 123, 0.43);
        // The gross is first in kentat, so luvut.first() is the gross after the recalculation.
        lomake.Ac_Laske->trigger();
        luvut = lue(lomake.DS_PK());
        QCOMPARE(luvut.first(), QStringLiteral("1893.75"));
        // Closing through the action, not by hiding, is what stores the pay, so the snapshot below
        // reflects what was saved.
        lomake.Ac_close->trigger();
    }));
    // yritys->virheet collects errors outside k->viestit, and it must stay empty across the save.
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
    // A snapshot of the stored rows. Approving and changing the state must leave it unchanged.
    const QStringList tallennetut = k->rivit(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        // The reopened pay shows the same two-decimal totals as the pay that was saved.
        QCOMPARE(lue(lomake.DS_PK()), luvut);
        // Approval moves Pvaihe from 0 to 1. After that no row can be inserted, and only the state
        // change can reopen the pay.
        lomake.Ac_hyvaksy->trigger();
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 1);
        QVERIFY(!lomake.Ac_InsRow->isEnabled());
        QVERIFY(lomake.Ac_TilaMuutos->isEnabled());
    }));
    QCOMPARE(k->rivit(1), tallennetut);
    // Approval adds the net money paid to the employee's MaksettuKateen.
    QCOMPARE(henkilolla("MaksettuKateen"), luvut.last().toDouble());
    // The state change asks whether to change an approved pay; yes lets it proceed.
    k->viestit.vastaus = true;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        lomake.Ac_TilaMuutos->trigger();
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 0);
        // Cash payment on a pay in progress approves it and marks it paid, taking Pvaihe straight
        // from 0 to 2. After that the action is disabled.
        lomake.Act_kateismaksu->trigger();
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 2);
        QVERIFY(!lomake.Act_kateismaksu->isEnabled());
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE PalkkaNro = 1")).toInt(), 2);
    // After taking the pay back and paying it again, the sum is the single amount once, not twice.
    QCOMPARE(henkilolla("MaksettuKateen"), luvut.last().toDouble());
    QCOMPARE(k->rivit(1), tallennetut);
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
}

void TestPalkanVaiheet::negatiivinenEpaKysytaan()
{
    // A pay with one negative row of -5, so the EPA total is negative.
    k->lisaaPalkka(1);
    k->lisaaRivi(1, 1, 1110, 1, -5, -5);
    // No is the answer to the one question approval asks about the negative amount.
    k->viestit.vastaus = false;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("EPA")).asFloat(), -5.0);
        lomake.Ac_hyvaksy->trigger();
        // Refusing leaves the pay in progress.
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 0);
        // The form is hidden rather than closed through Ac_close.
        lomake.hide();
    }));
    QCOMPARE(k->viestit.kysymykset.size(), 1);
    QVERIFY(k->viestit.kysymykset.first().endsWith(QStringLiteral("Epa tai nettorahapalkka negatiivinen.\nHyväksytkö tämän ?")));
    // Because the approval was refused, none of the employee's sums or dates move.
    QCOMPARE(henkilolla("MaksettuEPA"), 0.0);
    QVERIFY(k->arvo(QStringLiteral("SELECT ViimMaksuPvm FROM VN_HENKILOT")).isNull());
}

void TestPalkanVaiheet::hyvaksyntaJaTilamuutos()
{
    perusPalkka();
    // Non-zero starting sums, so the test can tell an addition made by approval apart from a reset
    // to zero.
    k->sql(QStringLiteral("UPDATE VN_HENKILOT SET MaksettuEPA = 100, KumPidPalkka = 5000, MaksettuEnnPid = 20"));
    k->viestit.vastaus = true;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        // Marking the pay as the last one makes approval also set the employee's end date.
        lomake.chViimeinenPalkka->setChecked(true);
        lomake.Ac_hyvaksy->trigger();
        // 100 + 2000 = 2100 and 5000 + 2000 = 7000. The withholding added is 420 - 20 = 400 on the
        // 2000 pay.
        QCOMPARE(henkilolla("MaksettuEPA"), 2100.0);
        QCOMPARE(henkilolla("KumPidPalkka"), 7000.0);
        QCOMPARE(henkilolla("MaksettuEnnPid"), 420.0);
        // The end date written is 2017-03-31, the same date later read back as ViimAnsioPvm.
        QCOMPARE(k->arvo(QStringLiteral("SELECT Lopetus_pvm FROM VN_HENKILOT")).toDate(), QDate(2017, 3, 31));
        // Taking the approval back subtracts exactly what approval added, which the checks after
        // the form confirm.
        lomake.Ac_TilaMuutos->trigger();
    }));
    QCOMPARE(henkilolla("MaksettuEPA"), 100.0);
    QCOMPARE(henkilolla("KumPidPalkka"), 5000.0);
    QCOMPARE(henkilolla("MaksettuEnnPid"), 20.0);
    // The net paid out is removed again, leaving the starting 0.
    QCOMPARE(henkilolla("MaksettuKateen"), 0.0);
    // The last payment and earnings dates remain after the state change; only the sums are
    // restored.
    QCOMPARE(k->arvo(QStringLiteral("SELECT ViimMaksuPvm FROM VN_HENKILOT")).toDate(), QDate(2017, 4, 5));
    QCOMPARE(k->arvo(QStringLiteral("SELECT ViimAnsioPvm FROM VN_HENKILOT")).toDate(), QDate(2017, 3, 31));
    QCOMPARE(k->arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT")).toInt(), 0);
    // Only the state change asked a question; with a tax card present, approval asked none.
    QCOMPARE(k->viestit.kysymykset.size(), 1);
    QVERIFY(k->viestit.kysymykset.first().endsWith(QStringLiteral("Haluatko todella muuttaa jo hyväksyttyä palkkaa ?")));
}

// An employee who gave no tax card (neither its date nor any percentage or
// limit) is withheld 60 % on a payment kind that carries withholding; the
// pay says so with the rule behind it, and approval asks. A registered
// payee's work compensation and a rent carry none. A card with only its
// date, or percentages without one, is used as entered. The payment kinds
// are the shipped ones.
void TestPalkanVaiheet::verokortiton_data()
{
    QTest::addColumn<int>("laji");
    QTest::addColumn<QVariant>("voimassa");
    QTest::addColumn<double>("perusPros");
    QTest::addColumn<double>("vuosiRaja");
    QTest::addColumn<double>("vero");
    QTest::addColumn<bool>("huomautus");
    // With no card the withholding is 60 % of 2000 = 1200. With 20 % and no date it is 400. With
    // only a date or only an income limit it is 0, the card being used as entered.
    QTest::newRow("ei verokorttia") << 1100 << QVariant() << 0.0 << 0.0 << 1200.0 << true;
    QTest::newRow("vain päivä, 0 %") << 1100 << QVariant(QDate(2017, 2, 1)) << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("prosentti ilman päivää") << 1100 << QVariant() << 20.0 << 0.0 << 400.0 << false;
    QTest::newRow("vain tuloraja") << 1100 << QVariant() << 0.0 << 30000.0 << 0.0 << false;
    QTest::newRow("työkorvaus, ei rekisterissä") << 4122 << QVariant() << 0.0 << 0.0 << 1200.0 << true;
    QTest::newRow("työkorvaus rekisterissä olevalle") << 4121 << QVariant() << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("vuokra") << 4161 << QVariant() << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("maatalouden maavuokra") << 4162 << QVariant() << 0.0 << 0.0 << 0.0 << false;
}

void TestPalkanVaiheet::verokortiton()
{
    QFETCH(int, laji);
    QFETCH(QVariant, voimassa);
    QFETCH(double, perusPros);
    QFETCH(double, vuosiRaja);
    QFETCH(double, vero);
    QFETCH(bool, huomautus);
    // Installs the shipped payment kinds into the company's base directory, and the refresh makes
    // the open table see them.
    toimitetutSuorituslajit(k->yritys->perusHakemisto());
    k->dm().Tb_Suorituslajit->refresh();
    // A valid Finnish identity code, which the kinds of the annual
    // notification's itemisations ask for at approval.
    k->sql(QStringLiteral("UPDATE VN_HENKILOT SET voimassa = ?, EnnakonPpros = ?, VuosiRaja_e = ?, Hetu = '131052-308T'"),
           {voimassa, perusPros, vuosiRaja});
    // Refreshed so the pay form reads the employee's tax-card fields just written by SQL.
    k->dm().Tb_HENKILOT->refresh();
    // The base pay of 2000 under the row's payment kind.
    perusPalkka(1, laji);
    // Yes to the question about a missing card, so approval goes through in every row.
    k->viestit.vastaus = true;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        lomake.Ac_Laske->trigger();
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Vero")).asFloat(), vero);
        // The notice is found by its object name, so renaming that widget breaks this test.
        const auto *label = lomake.findChild<QLabel *>(QStringLiteral("LabelEiVerokorttia"));
        QVERIFY(label);
        // isVisible depends on the form having been shown by muokkaa; the notice shows only when
        // the 60 % rule applies.
        QCOMPARE(label->isVisible(), huomautus);
        if (huomautus) {
            QVERIFY2(label->text().startsWith(QStringLiteral("Työntekijältä puuttuu verokortti: ennakonpidätys on 60 %")),
                     qPrintable(label->text()));
            // The rule is named where the 60 % is shown.
            QVERIFY2(label->text().contains(QStringLiteral("(ennakkoperintäasetus 1124/1996 3 §)")),
                     qPrintable(label->text()));
        }
        lomake.Ac_hyvaksy->trigger();
        // Approval succeeds in every row; only the number of questions differs.
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 1);
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE PalkkaNro = 1")).toInt(), 1);
    // The stored tax and the employee's MaksettuEnnPid both equal the row's expected withholding,
    // since the employee started from 0.
    QCOMPARE(k->arvo(QStringLiteral("SELECT Vero FROM VN_PALKAT WHERE PalkkaNro = 1")).toDouble(), vero);
    QCOMPARE(henkilolla("MaksettuEnnPid"), vero);
    // Pay type 8110's row text explains how the withholding was reached.
    const QString riviteksti =
        k->arvo(QStringLiteral("SELECT PrSelite FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1 AND PrPLNro = 8110")).toString();
    QCOMPARE(riviteksti.startsWith(QStringLiteral("Ei verokorttia: ")), huomautus);
    // The registered payee's work compensation and the two rents carry no withholding, and their
    // row text says so.
    if (laji == 4121 || laji == 4161 || laji == 4162)
        QVERIFY2(riviteksti.startsWith(QStringLiteral("Ei pidätystä: ")), qPrintable(riviteksti));
    // Exactly one question when the 60 % applies, and none otherwise.
    QCOMPARE(k->viestit.kysymykset.size(), huomautus ? 1 : 0);
    if (huomautus) {
        QVERIFY(k->viestit.kysymykset.first().contains(QStringLiteral("(ennakkoperintäasetus 1124/1996 3 §)")));
        QVERIFY(k->viestit.kysymykset.first().endsWith(QStringLiteral("\nHyväksytkö tämän ?")));
    }
}

// Answering no to the question leaves the pay in progress and the employee's sums alone.
void TestPalkanVaiheet::verokortitontaEiHyvaksyta()
{
    // No card date and 0 %, which is the "ei verokorttia" case above.
    k->sql(QStringLiteral("UPDATE VN_HENKILOT SET voimassa = NULL, EnnakonPpros = 0"));
    k->dm().Tb_HENKILOT->refresh();
    perusPalkka();
    // No is the answer to the approval question.
    k->viestit.vastaus = false;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        lomake.Ac_hyvaksy->trigger();
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 0);
        // Hidden instead of closed, as in the other refused approvals.
        lomake.hide();
    }));
    QCOMPARE(k->viestit.kysymykset.size(), 1);
    QCOMPARE(k->arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE PalkkaNro = 1")).toInt(), 0);
    // A refused approval adds no withholding to the employee.
    QCOMPARE(henkilolla("MaksettuEnnPid"), 0.0);
}

// The change a user makes in December: into the year about to start, which
// the base data does not have yet. The year's rates and its yearly unit
// prices alike start from 0 (one rule, one warning), pays wait with the list
// of the missing rates, the user types the year's figures in the
// calculation-data window and the year's pay is then reckoned with them.
void TestPalkanVaiheet::vuosiJotaPerustiedoissaEiOle()
{
    // The kilometre allowance, a yearly value, priced for the current year.
    k->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLPlusMiinus, PLAHinta) "
                          "VALUES (2017, 6300, 'Kilometrikorvaus', 4, 1, 0.41)"));
    k->dm().Tb_PL->refresh();
    // The change switches the global NykyinenPalkkavuosi checked next and adds base data for 2018
    // with zero rates.
    TPalkkavuosi(k->dm(), &k->viestit).VaihdaPalkkavuosi(2018);
    QCOMPARE(NykyinenPalkkavuosi, 2018);
    // Exactly one warning title, even though both the rates and the unit prices were missing.
    QCOMPARE(k->viestit.otsikot, QStringList{QStringLiteral("EI  LASKENTATIETOJA")});
    // The four rates are checked as one sum that must be 0.
    QCOMPARE(k->arvo(QStringLiteral("SELECT TekijaElaVakPros + TantajaTEL + TantajaSotuPros + PvRahaMaksu "
                                    "FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2018"))
                 .toDouble(),
             0.0);
    // None of the yearly-priced pay types, the kilometre allowance 6300 among them, carries a 2018
    // price yet.
    QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2018 AND PLNro IN "
                                    "(3400, 3500, 6110, 6120, 6130, 6200, 6300) AND PLAHinta <> 0"))
                 .toInt(),
             0);
    QStringList puuttuvat;
    // The check fails and fills puuttuvat with the names of the missing rates.
    QVERIFY(!TPalkkaToiminnot(k->dm(), &k->viestit).TarkistaLaskentatiedot(2018, puuttuvat));
    QVERIFY(puuttuvat.contains(QStringLiteral("Työntekijän eläkevakuutusprosentti")));

    // The year's figures typed in the calculation-data window.
    Table &lt = *k->dm().Tb_LASKENTATIEDOT;
    // The table is placed on the 2018 row before the window is bound to it, so the fields edit
    // that year.
    QVERIFY(lt.locate(QStringLiteral("PalkkaVuosi"), 2018));
    {
        // The unique_ptr closes and destroys the window at the end of this block.
        std::unique_ptr<TFormLTiedot> e(TCustomKQForm::createForm<TFormLTiedot>());
        e->sido(&lt);
        // The table is put into edit mode before the window opens, so the fields accept typing.
        lt.edit();
        e->show();
        // Waits until the window is exposed, so focus and key clicks reach the edits.
        QVERIFY(QTest::qWaitForWindowExposed(e.get()));
        const QList<QPair<QString, QString>> luvut = {
            {QStringLiteral("TekijaElaVakPros"), QStringLiteral("7,30")},
            {QStringLiteral("TekijaElaVakPros53"), QStringLiteral("7,30")},
            {QStringLiteral("TekijaTVMpros"), QStringLiteral("0,89")},
            {QStringLiteral("OsaOmTVMPros"), QStringLiteral("0,39")},
            {QStringLiteral("PvRahaMaksu"), QStringLiteral("0,88")},
            {QStringLiteral("TantajaSotuPros"), QStringLiteral("1,91")},
            {QStringLiteral("TantajaTEL"), QStringLiteral("17,10")},
            {QStringLiteral("TantajaTVMpros"), QStringLiteral("0,31")},
            {QStringLiteral("kmkorvaus"), QStringLiteral("0,55")},
        };
        // Each field is found by its object name, which here equals its column name.
        for (const auto &[kentta, luku] : luvut) {
            auto *edit = e->findChild<TDBEdit *>(kentta);
            QVERIFY2(edit, qPrintable(kentta));
            // Focusing and selecting all makes the typed text replace the value shown, as a user
            // would.
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, luku);
            // kirjoita writes the typed text into the field and returns false if it could not.
            QVERIFY2(edit->kirjoita(), qPrintable(kentta));
        }
        // OK posts the edited year. The kilometre rate typed in the window also becomes the 2018
        // price of pay type 6300.
        e->Act_OkExecute();
    }
    QCOMPARE(k->arvo(QStringLiteral("SELECT TekijaElaVakPros FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2018")).toDouble(),
             7.30);
    // The 0.41 priced for 2017 is not carried into 2018; 6300 takes the 0.55 typed in the window.
    QCOMPARE(k->arvo(QStringLiteral("SELECT PLAHinta FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2018 AND PLNro = 6300"))
                 .toDouble(),
             0.55);
    puuttuvat.clear();
    // With the rates filled in, the same check passes and lists nothing.
    QVERIFY2(TPalkkaToiminnot(k->dm(), &k->viestit).TarkistaLaskentatiedot(2018, puuttuvat),
             qPrintable(puuttuvat.join(u'|')));

    // A January pay of the new year, reckoned with the typed rates.
    k->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, Pvaihe, KPVaihe, "
                          "Tulostettu, EiTyel, AlkaaPvm, LoppuuPvm, KuittausPvm) "
                          "VALUES (5, 2018, 1, 1100, 0, 0, 0, 0, '2018-01-01', '2018-01-31', '2018-02-05')"));
    k->lisaaRivi(5, 1, 1110, 1, 2000, 2000);
    // Refreshed so the form can find pay 5 inserted by SQL.
    k->dm().Tb_VN_PALKAT->refresh();
    k->viestit.vastaus = true;
    QVERIFY(k->muokkaa(5, [&](TPalkkaKForm &lomake) {
        lomake.Ac_Laske->trigger();
        // 2000 x 7.30 % = 146.00, the employee's pension contribution, and 2000 x 0.89 % = 17.80,
        // the unemployment contribution, both with the typed rates.
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("TELTt")).asFloat(), 146.0);
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("TVMTt")).asFloat(), 17.8);
        lomake.Ac_hyvaksy->trigger();
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 1);
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE PalkkaNro = 5")).toInt(), 1);
    // The reckoned contribution is stored with the approved pay.
    QCOMPARE(k->arvo(QStringLiteral("SELECT TELTt FROM VN_PALKAT WHERE PalkkaNro = 5")).toDouble(), 146.0);
}

void TestPalkanVaiheet::henkilotunnuksenTarkistus_data()
{
    QTest::addColumn<int>("suorituslaji");
    QTest::addColumn<QString>("hetu");
    QTest::addColumn<int>("vaihe");
    QTest::addColumn<QString>("virhe");
    // The message is compared with startsWith, so only this opening part has to match.
    const QString lajiVaatii = QStringLiteral(
        "Työntekijälle valittu Suorituslaji vaatii suomalaisen henkilötunnuksen vuosi-ilmoitusta varten.Käy "
        "lisäämässä henkilötunnus työntekijän tietoihin. Palkanvaihetta ei muutettu. ");
    // Kind 4121 needs a valid Finnish identity code, so a wrong check character blocks approval.
    QTest::newRow("4121 väärä tarkiste") << 4121 << "150680-123K" << 0 << lajiVaatii;
    QTest::newRow("4121 oikea") << 4121 << "150680-1234" << 1 << QString();
    // A code ending in UUUU passes under both kinds.
    QTest::newRow("4121 UUUU") << 4121 << "150680-UUUU" << 1 << QString();
    // Under kind 1100 a wrong check character is accepted.
    QTest::newRow("1100 väärä tarkiste") << 1100 << "150680-123K" << 1 << QString();
    QTest::newRow("1100 UUUU") << 1100 << "150680-UUUU" << 1 << QString();
    // An empty code blocks approval even under 1100.
    QTest::newRow("1100 tyhjä") << 1100 << "" << 0
                                << QStringLiteral("Henkilötunnus puuttuu tiedoista. Vuosi-ilmoitusta varten pitää "
                                                  "olla työntekijällä suomalainen henkilötunnus tai syntymäaika");
}

void TestPalkanVaiheet::henkilotunnuksenTarkistus()
{
    QFETCH(int, suorituslaji);
    QFETCH(QString, hetu);
    QFETCH(QString, virhe);
    // The identity code is written before the pay is created, so the form reads it on opening.
    k->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = ?"), {hetu});
    perusPalkka(1, suorituslaji);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        lomake.Ac_hyvaksy->trigger();
        // QTEST takes the expected value from the "vaihe" column without a QFETCH of its own.
        QTEST(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), "vaihe");
        lomake.hide();
    }));
    // An empty expected message means approval must raise no error at all.
    if (virhe.isEmpty())
        QVERIFY(k->viestit.virheet.isEmpty());
    else
        QVERIFY2(k->viestit.virheet.value(0).startsWith(virhe), qPrintable(k->viestit.virheet.join('\n')));
}

void TestPalkanVaiheet::kateismaksuVainHyvaksytylle()
{
    // Without an identity code the approval inside the cash payment fails.
    k->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = NULL"));
    perusPalkka();
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        // Cash payment first approves the pay; because that approval fails, nothing is marked
        // paid.
        lomake.Act_kateismaksu->trigger();
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 0);
        lomake.hide();
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT")).toInt(), 0);
    // The identity-code error is reported once, and the warning below explains why the pay was not
    // marked paid.
    QCOMPARE(k->viestit.virheet.size(), 1);
    QVERIFY(k->viestit.varoitukset.contains(
        QStringLiteral("Palkkaa ei hyväksytty, joten sitä ei merkitty maksetuksi.")));
    // The employee's sums are untouched because no approval took place.
    QCOMPARE(henkilolla("MaksettuEPA"), 0.0);
}

void TestPalkanVaiheet::maksetunTilamuutosKysyy()
{
    perusPalkka();
    // Kept as no until the cash payment below.
    k->viestit.vastaus = false;
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        // The button is disabled for a pay in progress; the action itself refuses too.
        QVERIFY(!lomake.Ac_TilaMuutos->isEnabled());
        // trigger does nothing while the action is disabled, so the handler is called directly to
        // show that it refuses a pay in progress.
        lomake.Ac_TilaMuutosExecute();
        QCOMPARE(k->viestit.varoitukset.value(0), QStringLiteral("Tila on kesken -> ei voi tehdä tilamuutosta!"));
        // Yes lets the cash payment, which approves first, go through to Pvaihe 2.
        k->viestit.vastaus = true;
        lomake.Act_kateismaksu->trigger();
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 2);
        // No to the question about changing a paid pay, so the pay stays at 2.
        k->viestit.vastaus = false;
        lomake.Ac_TilaMuutos->trigger();
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 2);
    }));
    // The last question asked is the one about the paid pay.
    QVERIFY(k->viestit.kysymykset.value(k->viestit.kysymykset.size() - 1).endsWith(
        QStringLiteral("Palkka on merkitty jo maksetuksi.\nHaluatko silti muokata jo kuitattua palkkaa?")));
    // The paid pay keeps the 2000 it added to MaksettuEPA.
    QCOMPARE(henkilolla("MaksettuEPA"), 2000.0);
}

void TestPalkanVaiheet::paivakirjanRyhmaRiveiksi_data()
{
    QTest::addColumn<QList<double>>("maarat");
    QTest::addColumn<double>("maara");
    QTest::addColumn<QString>("ahinta");
    // 33.33 + 33.33 + 33.34 = 100.00 over 3 units: the average 33.333… is
    // shown, the row pays the diary's 100.00.
    QTest::newRow("100 / 3") << QList<double> {1, 1, 1} << 3.0 << QStringLiteral("33,333");
    // When the quantities add up to 0, the row is shown as one unit at 100,00, so it still pays
    // the diary's total.
    QTest::newRow("määrät nollia") << QList<double> {0, 0, 0} << 1.0 << QStringLiteral("100,00");
}

void TestPalkanVaiheet::paivakirjanRyhmaRiveiksi()
{
    QFETCH(QList<double>, maarat);
    // Work kind 1 is paid through pay type 1120.
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (1, 'Mansikka', 1120)"));
    const double summat[] = {33.33, 33.33, 33.34};
    for (int i = 0; i < maarat.size(); ++i)
        lisaaPaivakirja(QDate(2017, 3, 10 + i), maarat.at(i), summat[i]);
    // April lies outside the pay's period, so its 50 never enters the 100.00.
    lisaaPaivakirja(QDate(2017, 4, 2), 5, 50);   // outside the period
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        MemDataset &tulot = *lomake.RxMemD_Tulot;
        // The fetched row comes first among the pay's earnings.
        tulot.first();
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrPLNro")).asInteger(), 1120);
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrPK")).asInteger(), 1);
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrSelite")).asString(), QStringLiteral("Mansikka (Päivätapahtuma)"));
        QTEST(tulot.fieldByName(QStringLiteral("PrMaara")).asFloat(), "maara");
        QTEST(tulot.fieldByName(QStringLiteral("PrAhinta")).displayText(), "ahinta");
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), 100.0);
        // Recomputing the row in the grid keeps the diary's sum.
        tulot.edit();
        lomake.LaskeGridRivi(true);
        // The recomputation keeps the diary's total of 100.00 instead of rebuilding it from the
        // rounded price, which for 3 x 33.333 would give 99.999.
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), 100.0);
        lomake.hide();
    }));
}

// A June of strawberries picked at two prices on two sites and a few hours
// paid by the hour, fetched onto a new pay ("Lisää palkka"), whose rows are
// each recomputed as the pay opens:
//   strawberries 45.5 kg x 1.50 + 4.5 kg x 1.50 + 12.3 kg x 1.20
//                = 68.25 + 6.75 + 14.76 = 89.76 for 62.3 kg (1.4407… a kg)
//   hours        2.5 h x 16.659 = 41.6475 -> 41.65 (16.66 an hour)
//   money pay    89.76 + 41.65 = 131.41
void TestPalkanVaiheet::paivakirjanSummaSekahinnoin()
{
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (1, 'Mansikka', 1120)"));
    // A second work kind paid by the hour, so one pay holds two fetched rows.
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (2, 'Tuntityö', 1111)"));
    lisaaPaivakirja(QDate(2017, 3, 10), 45.5, 68.25);
    lisaaPaivakirja(QDate(2017, 3, 11), 4.5, 6.75);
    lisaaPaivakirja(QDate(2017, 3, 12), 12.3, 14.76);
    // Work kind 2 is the 2.5 hours, whose unrounded total 41.6475 the row pays as 41.65.
    lisaaPaivakirja(QDate(2017, 3, 13), 2.5, 41.6475, 2);
    k->lisaaPalkka(1);
    QVERIFY(k->uusi(1, 1, [&](TPalkkaKForm &lomake) {
        MemDataset &tulot = *lomake.RxMemD_Tulot;
        // riville places the dataset on the row of the given pay type and fails if there is none.
        QVERIFY(PalkkalomakeKehys::riville(tulot, 1120));
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrMaara")).displayText(), QStringLiteral("62,30"));
        // 89.76 / 62.3 = 1.4407…, shown with three decimals as 1,441.
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrAhinta")).displayText(), QStringLiteral("1,441"));
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), 89.76);
        QVERIFY(PalkkalomakeKehys::riville(tulot, 1111));
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrAhinta")).displayText(), QStringLiteral("16,66"));
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), 41.65);
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Brutto")).asFloat(), 131.41);
        // The price's cell opened and left as it was changes nothing.
        const int rivi = palkkaruudukko::rivi(lomake, 1120);
        // F2 opens the price cell's editor and Return leaves it without a change; the gross
        // afterwards must still be 131.41.
        palkkaruudukko::napsauta(*lomake.DBGridEH_T, rivi, QStringLiteral("PrAhinta"));
        QTest::keyClick(lomake.DBGridEH_T, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        palkkaruudukko::napsautaPois(lomake);
        lomake.Ac_Laske->trigger();
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Brutto")).asFloat(), 131.41);
    }));
    // In the order of their pay types.
    QVERIFY(k->rivit(1).contains(QStringLiteral("1 1111 41.65")));
    QVERIFY(k->rivit(1).contains(QStringLiteral("2 1120 89.76")));
    QCOMPARE(k->arvo(QStringLiteral("SELECT Brutto FROM VN_PALKAT WHERE PalkkaNro = 1")).toDouble(), 131.41);
}

void TestPalkanVaiheet::paivakirjanSummaKertoimellisellePalkkalajille_data()
{
    // The data rows cover both ways of opening, because each path recomputes the fetched rows.
    QTest::addColumn<bool>("uusi"); // a new pay ("Lisää palkka") or one in progress opened again
    QTest::newRow("uusi palkka") << true;
    QTest::newRow("avattu palkka") << false;
}

// Overtime paid through a pay type with a default multiplier of 150 %: the
// diary's own correction already made the hours 4 h x 20.00 + 50 % = 120.00,
// so the pay row pays those 120.00 (4 h at 30.00) and no multiplier is put
// on it again, however the pay is opened and its row recomputed.
void TestPalkanVaiheet::paivakirjanSummaKertoimellisellePalkkalajille()
{
    QFETCH(bool, uusi);
    // Gives pay type 1120 a default multiplier of 150 %.
    k->palkkalajille(1120, QStringLiteral("PLKerroin"), 150);
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (1, 'Ylityö', 1120)"));
    // 4 hours whose diary total already includes the overtime, 120.00.
    lisaaPaivakirja(QDate(2017, 3, 10), 4, 120);
    k->lisaaPalkka(1);
    const auto tarkista = [&](TPalkkaKForm &lomake) {
        MemDataset &tulot = *lomake.RxMemD_Tulot;
        QVERIFY(PalkkalomakeKehys::riville(tulot, 1120));
        // 120 / 4 = 30,00 an hour. The multiplier field stays empty, so 120 is not raised to 180.
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrAhinta")).displayText(), QStringLiteral("30,00"));
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrKerroin")).displayText(), QString());
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), 120.0);
        const int rivi = palkkaruudukko::rivi(lomake, 1120);
        // Entering and leaving the quantity cell, then recalculating, must not put the 150 % back
        // on the row.
        palkkaruudukko::napsauta(*lomake.DBGridEH_T, rivi, QStringLiteral("PrMaara"));
        palkkaruudukko::napsautaPois(lomake);
        lomake.Ac_Laske->trigger();
        QVERIFY(PalkkalomakeKehys::riville(tulot, 1120));
        QCOMPARE(tulot.fieldByName(QStringLiteral("PrYhteensa")).asFloat(), 120.0);
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Brutto")).asFloat(), 120.0);
    };
    // uusi opens the pay as new, muokkaa as already in progress.
    QVERIFY(uusi ? k->uusi(1, 1, tarkista) : k->muokkaa(1, tarkista));
    QVERIFY(k->rivit(1).contains(QStringLiteral("1 1120 120.00")));
}

void TestPalkanVaiheet::paivakirjanKelpaamatonPalkkalaji_data()
{
    QTest::addColumn<int>("palkkalaji");
    QTest::addColumn<QString>("syy");
    // Pay type 2110's counter type is set to 5100 in the test, which is why 5100 is refused.
    QTest::newRow("vastapalkkalaji") << 5100
                                     << QStringLiteral("Palkkalajilla 5100 Kokopäiväraha ei voi maksaa päiväkirjan "
                                                       "tapahtumia, koska se on vastapalkkalaji, jonka rivi tulee "
                                                       "palkalle vain pääpalkkalajinsa rivin mukana.");
    QTest::newRow("laskettava") << 8110
                                << QStringLiteral("Palkkalajilla 8110 Ennakonpidätys ei voi maksaa päiväkirjan "
                                                  "tapahtumia, koska sen rivin laskee ohjelma, kun palkka lasketaan.");
    QTest::newRow("otsikko") << 1000
                             << QStringLiteral("Palkkalajilla 1000 Palkat ei voi maksaa päiväkirjan tapahtumia, "
                                               "koska se on otsikko.");
    QTest::newRow("tekstirivi") << 9100
                                << QStringLiteral("Palkkalajilla 9100 Tekstirivi ei voi maksaa päiväkirjan tapahtumia, "
                                                  "koska se ei ole tulo-, vähennys- eikä kulukorvauslaji.");
    // 4444 has no pay type in 2017, the year of the pay.
    QTest::newRow("ei palkkavuodella") << 4444
                                       << QStringLiteral("Palkkalajia 4444 ei ole palkkavuoden 2017 palkkalajeissa, "
                                                         "joten päiväkirjan tapahtumia ei voi maksaa sillä.");
}

// A work kind paid through a pay type no pay row may carry: the pay is told
// which work kind and what to change, and takes nothing from the diary, the
// other work kind's earnings neither.
void TestPalkanVaiheet::paivakirjanKelpaamatonPalkkalaji()
{
    QFETCH(int, palkkalaji);
    QFETCH(QString, syy);
    // This makes 5100 a counter type for the first data row.
    k->palkkalajille(2110, QStringLiteral("PLVastaPL"), 5100);
    // A pay type of type 2 named as a text row, which the last data rows use.
    k->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLPlusMiinus) "
                          "VALUES (2017, 9100, 'Tekstirivi', 2, 1)"));
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (1, 'Mansikka', 1120)"));
    // Work kind 2 is bound to the data row's unusable pay type.
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (2, 'Ruokailu', ?)"), {palkkalaji});
    lisaaPaivakirja(QDate(2017, 3, 10), 2, 20);
    // Work kind 2's event of 3 x total 6, which must not be fetched while its type is refused.
    lisaaPaivakirja(QDate(2017, 3, 11), 3, 6, 2);
    perusPalkka();
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        // Only the base row is there. Even work kind 1's valid 20.00 was left out, because one
        // refused kind stops the whole fetch.
        QCOMPARE(PalkkalomakeKehys::muistirivit(*lomake.RxMemD_Tulot), QStringList {QStringLiteral("1110 2000.00")});
        int paivakirjasta = 0;
        // Both the earnings and the expense rows are counted for diary rows.
        for (MemDataset *rivit : {lomake.RxMemD_Tulot, lomake.RxMD_kulut}) {
            for (int i = 0; i < rivit->recordCount(); ++i)
                rivit->withRow(i, [&] { paivakirjasta += rivit->fieldByName(QStringLiteral("PrPK")).asInteger() == 1; });
        }
        QCOMPARE(paivakirjasta, 0);
        // Not approved: that would mark the period's events paid by the pay.
        palkkaruudukko::painaTyokalua(lomake, lomake.Ac_hyvaksy);
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 0);
    }));
    const QString viesti = QStringLiteral("Tapahtumalaji 2 Ruokailu: ") + syy
        + QStringLiteral("\nVaihda tapahtumalajille palkkalaji, jolla sen tapahtumat maksetaan, päiväkirjan "
                         "Perustiedot-valikon Tapahtumalajit-ikkunassa ja avaa palkka sitten uudelleen. Päiväkirjan "
                         "tapahtumia ei haettu palkalle.");
    // Told once as the pay opens, then at the approval.
    QCOMPARE(k->viestit.virheet,
             (QStringList {viesti, QStringLiteral("Päiväkirjan tapahtumia ei haettu palkalle, joten palkkaa ei voi "
                                                  "hyväksyä: hyväksyntä merkitsisi jakson tapahtumat maksetuiksi tällä "
                                                  "palkalla. Vaihda tapahtumalajille palkkalaji päiväkirjan "
                                                  "Perustiedot-valikon Tapahtumalajit-ikkunassa ja avaa palkka "
                                                  "uudelleen. Palkanvaihetta ei muutettu.")}));
    // No event was marked paid or linked to a pay.
    QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE Kuitattu = 1 OR PalkkaNro <> 0")).toInt(), 0);
    QCOMPARE(k->arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE PalkkaNro = 1")).toInt(), 0);
    QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1 AND PrPK = 1")).toInt(), 0);

    // The work kind given a pay type a row may carry: fetched.
    k->sql(QStringLiteral("UPDATE VN_PK_TLajit SET Palkkalaji = 5600 WHERE Tunnus = 2"));
    k->viestit.virheet.clear();
    // Opening alone fetches and stores the events, so the lambda does nothing.
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &) {}));
    QVERIFY(k->viestit.virheet.isEmpty());
    QVERIFY(k->rivit(1).contains(QStringLiteral("1 1120 20.00")));
    // The rows are joined because the 5600 row's position number is not fixed by this test.
    QVERIFY(k->rivit(1).join(u' ').contains(QStringLiteral("5600 6.00")));
}

void TestPalkanVaiheet::paivakirjarivitHaetaanUudelleen()
{
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (1, 'Mansikka', 1120)"));
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (2, 'Kilometrit', 5600)"));
    lisaaPaivakirja(QDate(2017, 3, 10), 2, 20);
    // Ten kilometres worth 4.10 in all, which land among the expense rows.
    lisaaPaivakirja(QDate(2017, 3, 11), 10, 4.1, 2);
    k->lisaaPalkka(1);
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        const QStringList tulot = PalkkalomakeKehys::muistirivit(*lomake.RxMemD_Tulot);
        const QStringList kulut = PalkkalomakeKehys::muistirivit(*lomake.RxMD_kulut);
        QVERIFY(tulot.contains(QStringLiteral("1120 20.00")));
        QVERIFY(kulut.contains(QStringLiteral("5600 4.10")));
        // Fetching twice more must leave the rows as they were, with no row added again for the
        // same events.
        lomake.kirjaus().Act_HaePAExecute();
        lomake.kirjaus().Act_HaePAExecute();
        QCOMPARE(PalkkalomakeKehys::muistirivit(*lomake.RxMemD_Tulot), tulot);
        QCOMPARE(PalkkalomakeKehys::muistirivit(*lomake.RxMD_kulut), kulut);
    }));
    // Saved with the pay, not loaded again while it is in progress.
    QVERIFY(k->rivit(1).contains(QStringLiteral("1 1120 20.00")));
}

void TestPalkanVaiheet::paivakirjanNollaanKumoutuvaRyhma_data()
{
    QTest::addColumn<int>("merkki");
    QTest::addColumn<QString>("rivi");
    // 10,1 kg x 1,50 + 20,2 kg x 1,50 - 30,3 kg x 1,20 = 15,15 + 30,30 - 36,36
    // = 9,09 for 0 kg (the sum of the quantities is -3.6e-15 in binary).
    QTest::newRow("palkka") << 1 << QStringLiteral("1120 1,00 x 9,09 = 9,09");
    // The same taken back on a correcting pay.
    QTest::newRow("oikaisupalkka") << -1 << QStringLiteral("1120 1,00 x -9,09 = -9,09");
}

// A group whose quantities net to zero still pays its money, as one unit,
// every time the pay opens; the approval marks the events paid.
void TestPalkanVaiheet::paivakirjanNollaanKumoutuvaRyhma()
{
    QFETCH(int, merkki);
    QFETCH(QString, rivi);
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (1, 'Mansikka', 1120)"));
    // merkki turns every quantity negative for the correcting pay. The third event's negative
    // quantity cancels the first two, so the quantities net to 0 while the money does not.
    lisaaHinnalla(QDate(2017, 3, 10), merkki * 10.1, 1.50);
    lisaaHinnalla(QDate(2017, 3, 11), merkki * 20.2, 1.50);
    lisaaHinnalla(QDate(2017, 3, 12), merkki * -30.3, 1.20);
    k->lisaaPalkka(1);
    QVERIFY(k->uusi(1, 1, [&](TPalkkaKForm &lomake) {
        // One row of a single unit at 9,09, or -9,09 for the correcting pay.
        QCOMPARE(paivakirjanRivit(*lomake.RxMemD_Tulot), QStringList {rivi});
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Brutto")).asFloat(), merkki * 9.09);
    }));
    // Nothing was reported while fetching the group.
    QCOMPARE(k->viestit.virheet, QStringList());
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
    // Opened again: the same one row, nothing left behind.
    k->viestit.vastaus = true;   // a negative pay approved all the same
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        QCOMPARE(paivakirjanRivit(*lomake.RxMemD_Tulot), QStringList {rivi});
        lomake.Ac_hyvaksy->trigger();
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 1);
    }));
    // group_concat merges every stored diary row into one string, so the comparison also proves
    // there is exactly one row.
    QCOMPARE(k->arvo(QStringLiteral("SELECT group_concat(PrPLNro || ' ' || printf('%.2f', PrYhteensa), '|') "
                                    "FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1 AND PrPK = 1"))
                 .toString(),
             QStringLiteral("1120 %1").arg(merkki * 9.09, 0, 'f', 2));
    // Approval links all three events to pay 1 and marks them paid.
    QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE Kuitattu = 1 AND PalkkaNro = 1")).toInt(), 3);
}

void TestPalkanVaiheet::paivakirjanYhdenHinnanRivi_data()
{
    QTest::addColumn<QList<double>>("maarat");
    QTest::addColumn<QList<double>>("hinnat");
    QTest::addColumn<QString>("rivi");
    // 3,50 h x 16,65 = 58,275 -> 58,28 at the events' price.
    QTest::newRow("yksi tapahtuma") << QList<double> {3.5} << QList<double> {16.65}
                                    << QStringLiteral("1111 3,50 x 16,65 = 58,28");
    // 2 h + 1,5 h at 16,65: 33,30 + 24,975 -> 24,98 = 58,28 (58,275 at the price).
    QTest::newRow("kaksi tapahtumaa") << QList<double> {2, 1.5} << QList<double> {16.65, 16.65}
                                      << QStringLiteral("1111 3,50 x 16,65 = 58,28");
    // Taken back: -3,50 h x 16,65 = -58,28.
    QTest::newRow("oikaisu") << QList<double> {-3.5} << QList<double> {16.65}
                             << QStringLiteral("1111 -3,50 x 16,65 = -58,28");
    // Two prices: 2 h x 16,65 + 1,5 h x 17,10 = 33,30 + 25,65 = 58,95 for 3,5 h.
    QTest::newRow("kaksi hintaa") << QList<double> {2, 1.5} << QList<double> {16.65, 17.10}
                                  << QStringLiteral("1111 3,50 x 16,843 = 58,95");
    // Three half hours at 16,65, each 8,325 -> 8,33 in the diary: the pay
    // takes the diary's 24,99 (at the events' price 1,5 h would give 24,98).
    QTest::newRow("senttejä tapahtumittain") << QList<double> {0.5, 0.5, 0.5} << QList<double> {16.65, 16.65, 16.65}
                                             << QStringLiteral("1111 1,50 x 16,66 = 24,99");
}

// A fetched row shows the one price its events have, and pays the money the
// diary shows for them: each event's total to the cent.
void TestPalkanVaiheet::paivakirjanYhdenHinnanRivi()
{
    QFETCH(QList<double>, maarat);
    QFETCH(QList<double>, hinnat);
    QFETCH(QString, rivi);
    // Tunnus 2 matches the tlaji 2 passed for every event below.
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (2, 'Tuntityö', 1111)"));
    for (int i = 0; i < maarat.size(); ++i)
        lisaaHinnalla(QDate(2017, 3, 10 + i), maarat[i], hinnat[i], 2);
    k->lisaaPalkka(1);
    // A new pay recomputes every row as it opens.
    QVERIFY(k->uusi(1, 1, [&](TPalkkaKForm &lomake) {
        // Only the diary rows are compared; the base row is skipped by PrPK.
        QCOMPARE(paivakirjanRivit(*lomake.RxMemD_Tulot), QStringList {rivi});
    }));
    QCOMPARE(k->viestit.virheet, QStringList());
    // The expected total is taken from the row text after " = " with the comma turned into a dot,
    // for example "58,28" becomes "1111 58.28".
    QCOMPARE(k->arvo(QStringLiteral("SELECT group_concat(PrPLNro || ' ' || printf('%.2f', PrYhteensa), '|') "
                                    "FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1 AND PrPK = 1"))
                 .toString(),
             QStringLiteral("1111 ") + rivi.section(QStringLiteral(" = "), 1).replace(u',', u'.'));
}

// A row that cannot be made (a sum beyond what a pay row holds) stops the
// fetch whole, as a refused work kind does: the person is told which work
// kind and what to do, the pay takes no diary row, stores none, and is not
// approved, so no event is marked paid.
void TestPalkanVaiheet::paivakirjanRiviEiMahdu()
{
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (1, 'Mansikka', 1120)"));
    // Work kind 2 is bound to pay type 5600, so the size limit, not a refused type, stops the
    // fetch.
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (2, 'Ruokailu', 5600)"));
    lisaaPaivakirja(QDate(2017, 3, 10), 2, 20);
    // Two events of 6e14 make 1.2e15, shown in the message as 1 200 000 000 000 000,00 € with
    // no-break spaces.
    lisaaPaivakirja(QDate(2017, 3, 11), 1, 6e14, 2);
    lisaaPaivakirja(QDate(2017, 3, 12), 1, 6e14, 2);
    perusPalkka();
    // Opened twice: each opening reports the same failure again, because nothing was fetched or
    // stored the first time.
    for (int kerta = 0; kerta < 2; ++kerta) {
        QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
            QCOMPARE(paivakirjanRivit(*lomake.RxMemD_Tulot), QStringList());
            QCOMPARE(paivakirjanRivit(*lomake.RxMD_kulut), QStringList());
            // Approval is refused after the failed fetch.
            palkkaruudukko::painaTyokalua(lomake, lomake.Ac_hyvaksy);
            QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger(), 0);
        }));
    }
    const QString korjaus = QStringLiteral("Korjaa tapahtumalajin 2 Ruokailu tapahtumat päiväkirjassa ja avaa palkka "
                                           "uudelleen.");
    const QString haku = QStringLiteral("Tapahtumalaji 2 Ruokailu: jakson tapahtumista (määrä 2,00, yhteensä "
                                        "1\u00A0200\u00A0000\u00A0000\u00A0000\u00A0000,00 €) ei voi tehdä palkkariviä, "
                                        "koska luku on liian suuri palkkariville. ")
        + korjaus + QStringLiteral(" Päiväkirjan tapahtumia ei haettu palkalle.");
    const QString hyvaksynta = QStringLiteral("Päiväkirjan tapahtumia ei haettu palkalle, joten palkkaa ei voi hyväksyä: "
                                              "hyväksyntä merkitsisi jakson tapahtumat maksetuiksi tällä palkalla. ")
        + korjaus + QStringLiteral(" Palkanvaihetta ei muutettu.");
    // Each opening adds the fetch message and then the approval message, in that order.
    QCOMPARE(k->viestit.virheet, (QStringList {haku, hyvaksynta, haku, hyvaksynta}));
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
    QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1 AND PrPK = 1")).toInt(), 0);
    // The base row was kept while all the diary rows were left out.
    QVERIFY(k->rivit(1).contains(QStringLiteral("1 1110 2000.00")));
    QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE Kuitattu = 1 OR PalkkaNro <> 0")).toInt(), 0);
    QCOMPARE(k->arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE PalkkaNro = 1")).toInt(), 0);
}

void TestPalkanVaiheet::hyvaksyntaMerkitseePaivakirjan()
{
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (1, 'Mansikka', 1120)"));
    lisaaPaivakirja(QDate(2017, 3, 10), 2, 20);
    // This event falls in April, outside the pay's period, so only the March one is linked.
    lisaaPaivakirja(QDate(2017, 4, 2), 2, 20);
    // Pay number 4, so the check below proves the events are linked to this pay and not to any
    // pay.
    k->lisaaPalkka(4);
    QVERIFY(k->muokkaa(4, [&](TPalkkaKForm &lomake) {
        lomake.Ac_hyvaksy->trigger();
        // Read while the form is still open: approval marks events in the database at once.
        QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE Kuitattu = 1 AND PalkkaNro = 4")).toInt(), 1);
        k->viestit.vastaus = true;
        // Taking the approval back unlinks and unmarks the event, which leaves both events in
        // their starting state.
        lomake.Ac_TilaMuutos->trigger();
    }));
    QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE Kuitattu = 0 AND PalkkaNro = 0")).toInt(), 2);
}

void TestPalkanVaiheet::palkkamalliUudelleHenkilolle()
{
    // Model 4 belongs to employee 9, so the new model needs a number of its own; it gets 5.
    k->sql(QStringLiteral("INSERT INTO VN_PM_Mallit (MalliNro, TekijaNro, MalliNimi) VALUES (4, 9, 'Toisen')"));
    k->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Palkkalaji) VALUES (1, 'Mansikka', 1120)"));
    lisaaPaivakirja(QDate(2017, 3, 10), 2, 20);
    perusPalkka();
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        // Replaces the model-details dialog: it names the model and returns true to go on with
        // saving.
        lomake.kysyPalkkamallinTiedot = [](Dataset &malli) {
            malli.fieldByName(QStringLiteral("MalliNimi")).setValue(QStringLiteral("Kuukausi"));
            return true;
        };
        lomake.Act_TalletaMalli->trigger();
        // The pay now refers to the saved model 5, and so does the employee, as checked below.
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("PmPalkkaMalli")).asInteger(), 5);
    }));
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
    QCOMPARE(k->arvo(QStringLiteral("SELECT PalkkaMalli FROM VN_HENKILOT")).toInt(), 5);
    QCOMPARE(k->arvo(QStringLiteral("SELECT MalliNimi FROM VN_PM_Mallit WHERE MalliNro = 5")).toString(),
             QStringLiteral("Kuukausi"));
    // Every field of its key stored: the empty type as 0.
    QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PM_Mallit WHERE MalliNro = 5 AND Yleinen = 0 AND TekijaNro = 1")).toInt(), 1);
    // Neither the diary row nor the rows the calculation writes.
    QCOMPARE(k->rivit(5, QStringLiteral("VN_PM_Rivit")), QStringList {QStringLiteral("1 1110 2000.00")});
}

// With a model numbered at the top of the range (2 147 483 647), a new
// one saved takes the smallest free number, never one wrapped below zero.
void TestPalkanVaiheet::palkkamalliYlimmanJalkeen()
{
    // A model at the largest 32-bit int, so adding one to the highest number would overflow.
    k->sql(QStringLiteral("INSERT INTO VN_PM_Mallit (MalliNro, TekijaNro, MalliNimi) VALUES (2147483647, 9, 'Toisen')"));
    perusPalkka();
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        lomake.kysyPalkkamallinTiedot = [](Dataset &malli) {
            malli.fieldByName(QStringLiteral("MalliNimi")).setValue(QStringLiteral("Kuukausi"));
            return true;
        };
        lomake.Act_TalletaMalli->trigger();
    }));
    QVERIFY2(k->yritys->virheet.isEmpty(), qPrintable(k->yritys->virheet.join('\n')));
    // The smallest free number, 1, is used instead.
    QCOMPARE(k->arvo(QStringLiteral("SELECT PalkkaMalli FROM VN_HENKILOT")).toInt(), 1);
    QCOMPARE(k->arvo(QStringLiteral("SELECT MalliNimi FROM VN_PM_Mallit WHERE MalliNro = 1")).toString(), QStringLiteral("Kuukausi"));
    // No model ended up with a wrapped negative number.
    QCOMPARE(k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PM_Mallit WHERE MalliNro < 0")).toInt(), 0);
}

void TestPalkanVaiheet::jaljitysVainPyydettaessa()
{
    perusPalkka();
    QVERIFY(k->muokkaa(1, [&](TPalkkaKForm &lomake) {
        // A plain recalculation records no trace.
        lomake.Ac_Laske->trigger();
        QVERIFY(k->jaljitykset.isEmpty());
        // Ctrl+Alt+L asks for the trace, and it records one trace with the tax details.
        QTest::keyClick(&lomake, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(k->jaljitykset.size(), 1);
        QVERIFY(k->jaljitykset.first().contains(QStringLiteral("Verotiedot:")));
        // The request holds for one calculation only; a later recalculation adds nothing.
        lomake.Ac_Laske->trigger();
        QCOMPARE(k->jaljitykset.size(), 1);
        k->viestit.vastaus = true;
        // Approved, so the pay is no longer recalculated.
        lomake.Ac_hyvaksy->trigger();
        // Once the pay is approved, the shortcut records no new trace.
        QTest::keyClick(&lomake, Qt::Key_L, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(k->jaljitykset.size(), 1);
    }));
}

// The tst_palkanvaiheet.moc include after it is needed because the Q_OBJECT class is declared in
// this source file, and its moc-generated code must be compiled here.
VX_TEST_MAIN(TestPalkanVaiheet)
#include "tst_palkanvaiheet.moc"
