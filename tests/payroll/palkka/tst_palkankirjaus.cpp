/*
 * Tests the windowless pay entry TPalkanKirjaus against a fresh PalkkalomakeKehys company for each
 * test function. init stores pay 1 with a single 2000,00 row of type 1110 and opens it; each test
 * then drives Laske, Talleta, Hyvaksy, PalautaKeskeneraiseksi, Kateismaksu or TalletaSuljettaessa
 * and compares the in-memory rows and header with what the database holds. The private helpers
 * read the header from memory and the employee totals and stage by SQL.
 */
#include "palkkalomakekehys.h"

#include "payroll/palkka/palkankirjaus.h"
#include "platform/db/memdataset.h"

#include <QTest>
#include "testimain.h"

// A pay loaded, calculated, saved, approved, returned to in progress and
// paid in cash without a window: employee 1 (20 % tax card, TyEL, unemployment
// insurance) with one monthly-pay row of 2 000,00 for March 2017.
class TestPalkanKirjaus : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each one starts from a new company and an unsaved,
    // uncalculated pay.
    void init()
    {
        k = std::make_unique<PalkkalomakeKehys>();
        k->lisaaPalkka(1);
        k->lisaaRivi(1, 1, 1110, 1, 2000, 2000);
        // Every question the entry asks is answered yes unless a test changes this.
        k->viestit.vastaus = true;
        // The entry is made only after the pay and its row are stored, so opening it loads them.
        kirjaus = std::make_unique<TPalkanKirjaus>(k->dm(), &k->viestit);
        kirjaus->Avaa(2017, 1, 1, false, false);
    }
    void cleanup()
    {
        // The entry is released first because it was built on k's data module and message sink.
        kirjaus.reset();
        k.reset();
    }

    void avausJaLaskenta()
    {
        QCOMPARE(PalkkalomakeKehys::muistirivit(*kirjaus->RxMemD_Tulot), QStringList {QStringLiteral("1110 2000.00")});
        const std::optional<Laskentatulos> tulos = kirjaus->Laske();
        QVERIFY(tulos);
        QCOMPARE(otsakkeessa("EPA"), 2000.0);
        // The 20 % tax card on 2000,00 gives 400,00.
        QCOMPARE(otsakkeessa("Vero"), 400.0);
        // The withholding row came with the calculation; nothing is stored yet.
        QCOMPARE(PalkkalomakeKehys::muistirivit(*kirjaus->RxMD_kulut).filter(QStringLiteral("8110 ")),
                 QStringList {QStringLiteral("8110 -400.00")});
        // Calculating alone writes nothing: the database still holds only the original row.
        QCOMPARE(k->rivit(1), QStringList {QStringLiteral("1 1110 2000.00")});
    }

    void talletusKirjoittaaRivitJaOtsakkeen()
    {
        kirjaus->Laske();
        QVERIFY(kirjaus->Talleta());
        const QStringList rivit = k->rivit(1);
        QCOMPARE(rivit.first(), QStringLiteral("1 1110 2000.00"));
        // After the income row, the save stores row 2000 of type 999999 with the 2000,00 total;
        // deduction rows take the numbers from 2000 upwards.
        QVERIFY2(rivit.contains(QStringLiteral("2000 999999 2000.00")), qPrintable(rivit.join(u',')));
        // The spaces around 8110 match it only as the pay-type column, not inside another number.
        QCOMPARE(rivit.filter(QStringLiteral(" 8110 ")).size(), 1);
        QVERIFY(rivit.filter(QStringLiteral(" 8110 ")).first().endsWith(QStringLiteral(" -400.00")));
        QCOMPARE(k->arvo(QStringLiteral("SELECT Vero FROM VN_PALKAT WHERE PalkkaNro = 1")).toDouble(), 400.0);
        // Saving leaves the pay in progress (stage 0).
        QCOMPARE(k->arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE PalkkaNro = 1")).toInt(), 0);
    }

    // A second save writes over the stored rows: a row taken off the pay is
    // gone, and so is a row stored under another employee's number.
    void uusiTalletusKorvaaRivit()
    {
        kirjaus->Laske();
        QVERIFY(kirjaus->Talleta());
        // A stray row stored under employee 9 with the same pay number, which the next save must
        // remove.
        k->sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrYhteensa) "
                              "VALUES (1, 9, 1, 1110, 5)"));
        // The withholding row is deleted from memory only, so the second save must drop it from
        // the database.
        QVERIFY(PalkkalomakeKehys::riville(*kirjaus->RxMD_kulut, 8110));
        kirjaus->RxMD_kulut->deleteRecord();
        QVERIFY(kirjaus->Talleta());
        QCOMPARE(k->rivit(1), (QStringList {QStringLiteral("1 1110 2000.00"), QStringLiteral("2000 999999 2000.00"),
                                            QStringLiteral("2001 8210 -123.00"), QStringLiteral("2002 8300 -32.00")}));
    }

    // Income rows past number 1999 would take the deductions' numbers: the
    // save is refused and the stored rows stay as they were.
    void liianMontaTulorivia()
    {
        kirjaus->Laske();
        QVERIFY(kirjaus->Talleta());
        const QStringList ennen = k->rivit(1);
        MemDataset &tulot = *kirjaus->RxMemD_Tulot;
        // With the stored row this makes 2000 income rows numbered 1 to 2000, and the last
        // collides with the first deduction number 2000.
        for (int i = 0; i < 1999; ++i) {
            tulot.append();
            tulot.fieldByName(QStringLiteral("PrPLNro")).setAsInteger(1110);
            tulot.fieldByName(QStringLiteral("PrYhteensa")).setAsFloat(1);
            tulot.post();
        }
        QVERIFY(!kirjaus->Talleta());
        QCOMPARE(k->rivit(1), ennen);
    }

    void hyvaksyntaJaPalautus()
    {
        // Approval moves the pay to stage 1, adds its totals to the employee and sets Lopetus_pvm
        // to the period's end, 31.3.2017.
        QVERIFY(kirjaus->Hyvaksy(QStringLiteral("Palkkamaksu"), true));
        QCOMPARE(vaiheTallessa(), 1);
        QCOMPARE(henkilolla("MaksettuEPA"), 2000.0);
        QCOMPARE(henkilolla("MaksettuEnnPid"), 400.0);
        QCOMPARE(henkilolla("MaksettuKateen"), otsakkeessa("SaaRahaa"));
        QCOMPARE(k->arvo(QStringLiteral("SELECT Lopetus_pvm FROM VN_HENKILOT")).toDate(), QDate(2017, 3, 31));
        const QStringList hyvaksytyt = k->rivit(1);
        // Kept so the return below can be shown to leave the stored rows untouched.
        QVERIFY(hyvaksytyt.size() > 2);

        QVERIFY(kirjaus->PalautaKeskeneraiseksi(QStringLiteral("Palkkamaksu")));
        // The return asks exactly once, and viestit records the caption and the question joined by
        // "|".
        QCOMPARE(k->viestit.kysymykset,
                 QStringList {QStringLiteral("Palkkamaksu|Haluatko todella muuttaa jo hyväksyttyä palkkaa ?")});
        QCOMPARE(vaiheTallessa(), 0);
        QCOMPARE(henkilolla("MaksettuEPA"), 0.0);
        QCOMPARE(henkilolla("MaksettuEnnPid"), 0.0);
        QCOMPARE(henkilolla("MaksettuKateen"), 0.0);
        QCOMPARE(k->rivit(1), hyvaksytyt);
    }

    // An approval that is refused changes nothing stored.
    void hyvaksyntaIlmanHenkilotunnusta()
    {
        // Without a Hetu the approval is refused with a single error message.
        k->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = NULL"));
        QVERIFY(!kirjaus->Hyvaksy(QStringLiteral("Palkkamaksu"), false));
        QCOMPARE(k->viestit.virheet.size(), 1);
        QVERIFY(k->viestit.virheet.first().startsWith(QStringLiteral("Henkilötunnus puuttuu tiedoista.")));
        QCOMPARE(vaiheTallessa(), 0);
        QCOMPARE(henkilolla("MaksettuEPA"), 0.0);
        QCOMPARE(k->rivit(1), QStringList {QStringLiteral("1 1110 2000.00")});
    }

    void palautusKeskeneraiselta()
    {
        // A pay still in progress cannot be returned: a warning is shown and no question is asked.
        QVERIFY(!kirjaus->PalautaKeskeneraiseksi(QStringLiteral("Palkkamaksu")));
        QCOMPARE(k->viestit.varoitukset, QStringList {QStringLiteral("Tila on kesken -> ei voi tehdä tilamuutosta!")});
        QVERIFY(k->viestit.kysymykset.isEmpty());
    }

    // Cash payment of a pay in progress approves it first.
    void kateismaksu()
    {
        QVERIFY(kirjaus->Kateismaksu(QStringLiteral("Palkkamaksu"), false));
        // Cash payment takes the pay straight from stage 0 to 2, approving it on the way.
        QCOMPARE(vaiheTallessa(), 2);
        QCOMPARE(henkilolla("MaksettuEPA"), 2000.0);
        QVERIFY(henkilolla("MaksettuKateen") > 0);
        QCOMPARE(henkilolla("MaksettuKateen"),
                 k->arvo(QStringLiteral("SELECT SaaRahaa FROM VN_PALKAT WHERE PalkkaNro = 1")).toDouble());
        // A paid pay is no longer calculated: Laske gives no result.
        QVERIFY(!kirjaus->Laske());
    }

    // Closing a pay in progress completes and saves it whole.
    void talletusSuljettaessa()
    {
        // No Laske is called first; closing both calculates and saves, so Vero and the 8110 row
        // are stored.
        QVERIFY(kirjaus->TalletaSuljettaessa());
        QCOMPARE(k->arvo(QStringLiteral("SELECT Vero FROM VN_PALKAT WHERE PalkkaNro = 1")).toDouble(), 400.0);
        QCOMPARE(k->rivit(1).filter(QStringLiteral(" 8110 ")).size(), 1);
    }

private:
    double otsakkeessa(const char *kentta) const
    {
        // Reads the header in memory, not the stored one.
        return kirjaus->DS_PK().fieldByName(QLatin1String(kentta)).asFloat();
    }
    double henkilolla(const char *kentta) const
    {
        // The field name is pasted into the SQL text; only the tests' own names come here.
        return k->arvo(QStringLiteral("SELECT %1 FROM VN_HENKILOT WHERE TekijaNro = 1").arg(QLatin1String(kentta)))
            .toDouble();
    }
    int vaiheTallessa() const
    {
        return k->arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE PalkkaNro = 1")).toInt();
    }

    std::unique_ptr<PalkkalomakeKehys> k;
    std::unique_ptr<TPalkanKirjaus> kirjaus;
};

VX_TEST_MAIN(TestPalkanKirjaus)
#include "tst_palkankirjaus.moc"
