/*
 * Keeps the deduction rows of counter pay types in step with the income rows in memory.
 * RiviVastalaji adds a missing counter row for the current income row, and paivitaVastarivi
 * rewrites a counter row from every income row naming it, reached through LisaaDataVastaRiville,
 * Ac_insDataVastaPLExecute and TaytaVastalajit. VastariviIlmanRivia and PoistaOrvotVastarivit
 * handle counter rows whose income rows went. While rows are written the shared paivitetaan flag
 * is true, and it gets its former value back on leaving.
 */
#include "payroll/palkka/palkankirjaus.h"

#include "payroll/calculation/palkanlaskenta.h"
#include "payroll/calculation/rivikierros.h"
#include "payroll/palkka/rivinpalkkalaji.h"
#include "platform/db/memdataset.h"

#include <QScopedValueRollback>
#include <QSet>
#include <cmath>

// An income row whose pay type names a counter pay type n (PLVastaPL) is
// mirrored by a deduction row of pay type n carrying the sums of every income
// row of that kind.

bool TPalkanKirjaus::onRivi(MemDataset &rivit, int palkkalaji) const
{
    for (int i = 0; i < rivit.recordCount(); ++i) {
        bool loytyi = false;
        rivit.withRow(i, [&] { loytyi = Kokonaisluku(rivit, "PrPLNro") == palkkalaji; });
        if (loytyi)
            return true;
    }
    return false;
}

void TPalkanKirjaus::lisaaKulurivi(int palkkalaji, const QVariant &kerroin)
{
    QScopedValueRollback<bool> paivitys(paivitetaan, true);
    RxMD_kulut->append();
    RxMD_kulut->fieldByName(QStringLiteral("PrPLNro")).setValue(palkkalaji);
    // The first post stores the row with its pay type before HaeTiedotPalkkaRiviin fills it; the
    // second stores what that call and the multiplier set.
    RxMD_kulut->post();
    HaeTiedotPalkkaRiviin(*RxMD_kulut);
    if (kerroin.isValid())
        RxMD_kulut->fieldByName(QStringLiteral("PrKerroin")).setValue(kerroin);
    RxMD_kulut->post();
}

void TPalkanKirjaus::RiviVastalaji()
{
    // Nothing is added while ladataan or oletusrivit is set, or when there is no income row to
    // read; errors are reported, not passed on.
    if (ladataan || oletusrivit || RxMemD_Tulot->isEmpty())
        return;
    try {
        const int vastalaji = Kokonaisluku(*RxMemD_Tulot, "PLVastaPL");
        if (vastalaji > 0 && !onRivi(*RxMD_kulut, vastalaji))
            lisaaKulurivi(vastalaji);
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("VIRHE RiviVastalaji / "), e);
    }
}

void TPalkanKirjaus::LisaaDataVastaRiville()
{
    if (RxMemD_Tulot->isEmpty())
        return;
    try {
        RxMemD_Tulot->checkBrowseMode();
        const int vastalaji = Kokonaisluku(*RxMemD_Tulot, "PLVastaPL");
        if (vastalaji > 0)
            paivitaVastarivi(vastalaji);
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("VIRHE LisaaDataVastaRiville / "), e);
    }
}

void TPalkanKirjaus::paivitaVastarivi(int vastalaji)
{
    MemDataset &tulot = *RxMemD_Tulot;
    int kpl = 0;
    double maara = 0, yhteensa = 0, t1700 = 0, t1701 = 0;
    int kpl1700 = 0, kpl1701 = 0;
    QVariant yksikko, ahinta, kerroin;
    // Quantities and totals of the naming rows add up, the unit, price and multiplier come from
    // the first of them, and totals of rows with PLVuosiIlmKoodi 1700 and 1701 are kept apart with
    // their counts.
    for (int i = 0; i < tulot.recordCount(); ++i) {
        tulot.withRow(i, [&] {
            if (Kokonaisluku(tulot, "PLVastaPL") != vastalaji)
                return;
            if (kpl++ == 0) {
                yksikko = tulot.fieldByName(QStringLiteral("PrYksikko")).value();
                ahinta = tulot.fieldByName(QStringLiteral("PrAhinta")).value();
                kerroin = tulot.fieldByName(QStringLiteral("PrKerroin")).value();
            }
            maara += Luku(tulot, "PrMaara");
            const double summa = Luku(tulot, "PrYhteensa");
            yhteensa += summa;
            const int koodi = Kokonaisluku(tulot, "PLVuosiIlmKoodi");
            if (koodi == 1700) {
                t1700 += summa;
                ++kpl1700;
            } else if (koodi == 1701) {
                t1701 += summa;
                ++kpl1701;
            }
        });
    }

    MemDataset &kulut = *RxMD_kulut;
    // With no counter row yet, RiviVastalaji adds one for the current income row, and this call
    // returns without writing sums into it.
    if (!kulut.locate(QStringLiteral("PrPLNro"), vastalaji)) {
        RiviVastalaji();
        return;
    }
    QScopedValueRollback<bool> paivitys(paivitetaan, true);
    kulut.edit();
    const auto aseta = [&](const char *kentta, const QVariant &arvo) {
        kulut.fieldByName(QLatin1String(kentta)).setValue(arvo);
    };
    // One naming row is copied, a zero multiplier becoming null; otherwise the row is one unit at
    // the combined total, e.g. totals 100 and 50 give quantity 1, price 150, total 150. With no
    // naming row this branch gives price and total 0.
    if (kpl == 1) {
        aseta("PrMaara", maara);
        aseta("PrYksikko", yksikko);
        aseta("PrAhinta", ahinta);
        aseta("PrKerroin", kerroin.toDouble() == 0 ? QVariant() : kerroin);
        aseta("PrYhteensa", yhteensa);
    } else {
        aseta("PrMaara", 1);
        aseta("PrYksikko", QVariant());
        aseta("PrAhinta", yhteensa);
        aseta("PrKerroin", QVariant());
        aseta("PrYhteensa", yhteensa);
    }
    // A counter row cancels its income rows' effect on the net pay, whatever
    // the counter pay type's sign and whatever the sign of the quantity, the
    // price or the multiplier: it is its rows turned. A benefit's counter row
    // takes the benefit off the money paid, one of an income that deducts
    // gives the deducted money back, and on a correcting pay each turns the
    // rows taken back.
    for (const char *kentta : {"PrAhinta", "PrYhteensa"})
        aseta(kentta, -Luku(kulut, kentta));
    // With rows of the code found, the total becomes minus their sum alone and the price takes the
    // sign of quantity times total, a zero giving minus. With both codes 1701 runs last and
    // stands. E.g. quantity 2, price 10, total 20, code 1700: turned to -10 and -20, then s is -1
    // and the price stays -10.
    const auto koodinSumma = [&](int loydetty, double summa) {
        if (loydetty == 0)
            return;
        aseta("PrYhteensa", -summa);
        const double m = Luku(kulut, "PrMaara");
        const double y = Luku(kulut, "PrYhteensa");
        const double s = (m > 0 && y > 0) || (m < 0 && y < 0) ? 1 : -1;
        aseta("PrAhinta", std::abs(Luku(kulut, "PrAhinta")) * s);
    };
    koodinSumma(kpl1700, t1700);
    koodinSumma(kpl1701, t1701);
    kulut.post();
}

void TPalkanKirjaus::Ac_insDataVastaPLExecute()
{
    // The income cursor goes back to its place only if the bookmark is still valid after the
    // counter row is written.
    const Bookmark kohta = RxMemD_Tulot->bookmark();
    LisaaDataVastaRiville();
    if (RxMemD_Tulot->bookmarkValid(kohta))
        RxMemD_Tulot->gotoBookmark(kohta);
}

void TPalkanKirjaus::TaytaVastalajit()
{
    MemDataset &tulot = *RxMemD_Tulot;
    if (!tulot.isActive())
        return;
    tulot.checkBrowseMode();
    // Every income row is visited with controls off, so a counter pay type named by several rows
    // is recomputed once for each of them.
    const Bookmark kohta = tulot.bookmark();
    tulot.disableControls();
    for (tulot.first(); !tulot.eof(); tulot.next())
        LisaaDataVastaRiville();
    tulot.enableControls();
    if (tulot.bookmarkValid(kohta))
        tulot.gotoBookmark(kohta);
}

void TPalkanKirjaus::PoistaMenoRivi(int palkkalaji)
{
    try {
        // The first pass only counts matching deduction rows, its callback returning false; the
        // second, returning true for the match, runs only when there was exactly one, so none or
        // duplicates leave the dataset as it is.
        int loydetty = 0;
        KayRivit(*RxMD_kulut, [&](Dataset &r) {
            loydetty += Kokonaisluku(r, "PrPLNro") == palkkalaji ? 1 : 0;
            return false;
        });
        if (loydetty != 1)
            return;
        KayRivit(*RxMD_kulut, [&](Dataset &r) { return Kokonaisluku(r, "PrPLNro") == palkkalaji; });
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe PoistaMenoRivi: "), e);
    }
}

void TPalkanKirjaus::VastariviIlmanRivia(int vastalaji)
{
    try {
        MemDataset &tulot = *RxMemD_Tulot;
        tulot.checkBrowseMode();
        bool nimetaan = false;
        // The search stops at the first income row still naming the counter pay type; if one is
        // found the counter row is rewritten from those left, otherwise it goes through
        // PoistaMenoRivi.
        for (int i = 0; i < tulot.recordCount() && !nimetaan; ++i)
            tulot.withRow(i, [&] { nimetaan = Kokonaisluku(tulot, "PLVastaPL") == vastalaji; });
        if (nimetaan)
            paivitaVastarivi(vastalaji);
        else
            PoistaMenoRivi(vastalaji);
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe PoistaMenoRivi: "), e);
    }
}

void TPalkanKirjaus::PoistaOrvotVastarivit()
{
    try {
        MemDataset &tulot = *RxMemD_Tulot;
        tulot.checkBrowseMode();
        QSet<int> nimetyt;
        for (int i = 0; i < tulot.recordCount(); ++i)
            tulot.withRow(i, [&] { nimetyt.insert(Kokonaisluku(tulot, "PLVastaPL")); });
        // Only a row the user can neither edit nor delete goes; one of a pay
        // type that takes typing stays for the user to delete.
        KayRivit(*RxMD_kulut, [&](Dataset &r) {
            const int laji = Kokonaisluku(r, "PrPLNro");
            const Field &riviEdit = r.fieldByName(QStringLiteral("PLRiviEdit"));
            // The tests run left to right, so the pay-year query runs only for a row that passed
            // every cheaper test; the zero that income rows without a counter pay type put in the
            // set is kept out by laji > 0.
            return laji > 0 && !nimetyt.contains(laji) && !riviEdit.isNull() && riviEdit.asInteger() == 0
                   && !LaskennanRivi(laji) && OnVastapalkkalajiVuodella(laji);
        });
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe PoistaOrvotVastarivit: "), e);
    }
}
