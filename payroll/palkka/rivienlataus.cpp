/*
 * Loads the rows of one pay into two in-memory tables, income rows and expense rows, and fills
 * each row from its pay type. Avaa writes the year, employee and pay number into the header
 * through TaytaPK and then picks a source: the pay's stored rows, the employee's pay model rows or
 * the default pay types. HaeVanhatRivit and LisaaOletusrivit append the rows, and each row they
 * read or add passes through HaeTiedotPalkkaRiviin, which uses lajinAhinta and hintaLajilta to
 * decide its unit price. The flags ladataan, oletusrivit and paivitetaan stay set only while their
 * loading step runs.
 */
#include "payroll/palkka/palkankirjaus.h"

#include "data/dmodvn.h"
#include "data/oletukset.h"
#include "data/vnquery.h"
#include "payroll/calculation/rivikierros.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"

#include <QScopedValueRollback>
#include <cmath>

void TPalkanKirjaus::Avaa(int vuosi, int palkkaNro, int tekijaNro, bool tekijaOtsakkeesta, bool uusi)
{
    ladataan = true;
    huomautukset.clear();
    // The cached hourly wage is dropped so that lajinAhinta reads the employee's wage afresh for
    // this pay.
    tuntipalkka.reset();
    for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut}) {
        if (!rivit->isActive())
            rivit->open();
    }
    this->palkkaNro = palkkaNro;
    // With tekijaOtsakkeesta the employee is read from the header before TaytaPK writes it back;
    // otherwise the given number is used.
    this->tekijaNro = tekijaOtsakkeesta ? DS_PK().fieldByName(QStringLiteral("TekijaNro")).asInteger() : tekijaNro;
    malliNro = m_dm.HaeHloMallipalkkaNro(this->tekijaNro);
    TaytaPK(vuosi);

    // Stored rows are loaded for an existing pay and for a new pay whose employee comes from the
    // header and has no model; a new pay with a model gets the model's rows, and a new pay given
    // its employee without a model gets the default rows. For example, uusi true and
    // tekijaOtsakkeesta false with malliNro 0 lead to LisaaOletusrivit.
    if (!uusi || (malliNro <= 0 && tekijaOtsakkeesta)) {
        // The bounds exclude themselves, so income rows are PrNro 1 to 1998 and expense rows 2000
        // to 2999.
        HaeVanhatRivit(*RxMemD_Tulot, 0, 1999, palkkaNro, false);
        HaeVanhatRivit(*RxMD_kulut, 1999, 3000, palkkaNro, false);
    } else if (malliNro > 0) {
        HaeVanhatRivit(*RxMemD_Tulot, 0, 1999, malliNro, true);
        HaeVanhatRivit(*RxMD_kulut, 1999, 3000, malliNro, true);
        // The header records the model the rows came from.
        kirjoitaOtsakkeeseen(QStringLiteral("PmPalkkaMalli"), malliNro);
    } else {
        LisaaOletusrivit();
    }

    TaytaVastalajit();
    ladataan = false;
    if (vaihe() == 0) {
        // A refused fetch is told once.
        const bool haettu = Act_HaePAExecute();
        LisaaLomakorvausRivi();
        LisaaSvMaksuRivi();
        if (haettu && vaihe() == 0)
            Act_HaePAExecute();
    }
    for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut})
        rivit->first();
}

void TPalkanKirjaus::TaytaPK(int vuosi)
{
    try {
        otsakeMuokkaukseen();
        // A failure here is reported and Avaa goes on loading the rows.
        DS_PK().fieldByName(QStringLiteral("PalkkaVuosi")).setValue(vuosi);
        DS_PK().fieldByName(QStringLiteral("TekijaNro")).setValue(tekijaNro);
        DS_PK().fieldByName(QStringLiteral("PalkkaNro")).setValue(palkkaNro);
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe TaytaPK: "), e);
    }
}

void TPalkanKirjaus::HaeVanhatRivit(MemDataset &rivit, int ala, int yla, int lahdeNro, bool malli)
{
    try {
        TVNQuery q;
        q.addSql(QStringLiteral("SELECT DISTINCT *"));
        q.addSql(malli ? QStringLiteral("FROM \"VN_PM_Rivit\"") : QStringLiteral("FROM \"VN_PalkkaRivit\""));
        q.addSql(QStringLiteral("WHERE"));
        q.addSql(QStringLiteral("(PrPalkkaNro = :Nro)"));
        q.addSql(QStringLiteral("And ((PrNro > :Ala) and (PrNro < :Yla))"));
        q.addSql(QStringLiteral("And (PrPlNro < 999999)"));
        // A pay in progress is loaded without its diary rows: they are fetched afresh.
        if (vaihe() <= 0)
            q.addSql(QStringLiteral("And ((PrPK is null) or (PrPK > 1.0) or (PrPK = 0.0))"));
        else
            q.addSql(QStringLiteral("And ((PrPK is null) or (PrPK > 0.0) or (PrPK = 0.0))"));
        q.addSql(QStringLiteral("ORDER BY PrNro"));
        q.setParam(QStringLiteral("Nro"), lahdeNro);
        q.setParam(QStringLiteral("Ala"), ala);
        q.setParam(QStringLiteral("Yla"), yla);
        q.open();
        const bool mallista = malli;
        for (q.first(); !q.eof(); q.next()) {
            rivit.append();
            const auto kopioi = [&](const char *kentta) {
                rivit.fieldByName(QLatin1String(kentta)).setValue(q.fieldByName(QLatin1String(kentta)).value());
            };
            // The row takes this pay's number even when it is read from a model, whose rows carry
            // the model number.
            rivit.fieldByName(QStringLiteral("PrPalkkaNro")).setValue(palkkaNro);
            kopioi("PrTekijaNro");
            kopioi("PrNro");
            paivitetaan = true;
            kopioi("PrPLNro");
            paivitetaan = false;
            rivit.post();
            if (mallista) {
                // Rows of a model keep their own quantities and prices.
                rivit.edit();
                // PrPK 2 is set before HaeTiedotPalkkaRiviin so that it skips the pay type's unit,
                // quantity, price and coefficient.
                rivit.fieldByName(QStringLiteral("PrPK")).setValue(2);
            }
            HaeTiedotPalkkaRiviin(rivit);
            // Copied after the pay type's values, so the stored values win over what
            // HaeTiedotPalkkaRiviin filled in.
            for (const char *kentta : {"PrMaara", "PrYksikko", "PrAhinta", "PrKerroin", "PrYhteensa", "PrSelite",
                                       "PrKustP"})
                kopioi(kentta);
            const Field &pk = q.fieldByName(QStringLiteral("PrPK"));
            // When the stored PrPK is null and the employee has a model, the row's PrPK is left
            // untouched; with no model a null becomes 0.
            if (mallista)
                rivit.fieldByName(QStringLiteral("PrPK")).setValue(2);
            else if (!pk.isNull() || malliNro <= 0)
                rivit.fieldByName(QStringLiteral("PrPK")).setValue(pk.isNull() ? 0 : pk.asInteger());
            rivit.post();
        }
        // One empty row is appended after the loaded ones, even when the query found none.
        rivit.append();
        rivit.post();
    } catch (const std::exception &e) {
        // Rows appended before a failure stay in the table.
        PalkkaVirhe(QStringLiteral("Virhe HaeVanhatRivit : "), e);
    }
}

// Adds a row for each pay type of the year in NykyinenPalkkavuosi that has PLYksKuittaus 1: type 3
// goes to the income rows numbered from 1, types 4 and 5 to the expense rows numbered from 2001,
// and any other type is skipped.
void TPalkanKirjaus::LisaaOletusrivit()
{
    TVNQuery q;
    try {
        q.addSql(QStringLiteral("SELECT DISTINCT PLNro, PLNimi,PLTyyppi, PLYksKuittaus"));
        q.addSql(QStringLiteral("FROM \"VN_PALKKALAJIT\""));
        q.addSql(QStringLiteral("WHERE"));
        q.addSql(QStringLiteral("((PLPalkkaVuosi= :Vuosi)"));
        q.addSql(QStringLiteral("and (PLYksKuittaus = 1.0))"));
        q.addSql(QStringLiteral("ORDER BY PLNro, PLNimi"));
        q.setParam(QStringLiteral("Vuosi"), NykyinenPalkkavuosi);
        q.open();
    } catch (const std::exception &e) {
        // A failed query adds no rows and leaves oletusrivit unset.
        PalkkaVirhe(QString(), e);
        return;
    }
    oletusrivit = true;
    int tulo = 0;
    int kulu = 2000;
    for (q.first(); !q.eof(); q.next()) {
        const int tyyppi = q.fieldByName(QStringLiteral("PLTyyppi")).asInteger();
        const int plNro = q.fieldByName(QStringLiteral("PLNro")).asInteger();
        const QString nimi = q.fieldByName(QStringLiteral("PLNimi")).asString();
        if (tyyppi == 3) {
            try {
                // The number is taken before the row is added, so a failed row leaves a gap: if
                // income row 2 fails, the next one is still numbered 3.
                lisaaRivi(*RxMemD_Tulot, ++tulo, plNro, nimi);
            } catch (const std::exception &e) {
                PalkkaVirhe(QStringLiteral("Virhe lisaaRivit (1): "), e);
            }
        } else if (tyyppi == 4 || tyyppi == 5) {
            try {
                lisaaRivi(*RxMD_kulut, ++kulu, plNro, nimi);
            } catch (const std::exception &e) {
                PalkkaVirhe(QStringLiteral("Virhe lisaaRivit (2): "), e);
            }
        }
    }
    // The counter rows of the default rows come with the first refresh after loading.
    oletusrivit = false;
}

void TPalkanKirjaus::lisaaRivi(MemDataset &rivit, int nro, int plNro, const QString &nimi)
{
    rivit.append();
    taytaUusiRivi(rivit, nro, plNro, nimi);
    rivit.post();
}

void TPalkanKirjaus::taytaUusiRivi(MemDataset &rivit, int nro, int plNro, const QString &nimi)
{
    // The former value of paivitetaan comes back when the function leaves, also through an
    // exception.
    QScopedValueRollback<bool> paivitys(paivitetaan, true);
    rivit.fieldByName(QStringLiteral("PrTekijaNro")).setValue(tekijaNro);
    rivit.fieldByName(QStringLiteral("PrPalkkaNro")).setValue(palkkaNro);
    rivit.fieldByName(QStringLiteral("PrNro")).setValue(nro);
    rivit.fieldByName(QStringLiteral("PrPLNro")).setValue(plNro);
    rivit.fieldByName(QStringLiteral("Palkkalajinimi")).setValue(nimi);
    HaeTiedotPalkkaRiviin(rivit);
}

// Only the hourly pay type on an income row takes the employee's hourly wage; any other row gets
// the list price. The wage is read once and kept in tuntipalkka until Avaa resets it; a wage of 0
// falls back to the list price, so wage 0 and list price 12.5 give 12.5.
double TPalkanKirjaus::lajinAhinta(const Dataset &rivit, int plNro, double listahinta)
{
    if (plNro != TuntipalkkaPalkkalaji || &rivit != RxMemD_Tulot)
        return listahinta;
    if (!tuntipalkka)
        tuntipalkka = m_dm.HaeHloTuntiPalkka(tekijaNro);
    return *tuntipalkka != 0 ? *tuntipalkka : listahinta;
}

// Tells whether the row's price came from a pay type rather than being typed: a zero price counts
// as from the pay type, a non-zero price with no LajinAhinta counts as typed, and otherwise the
// price must match the recorded one.
bool TPalkanKirjaus::hintaLajilta(const Dataset &rivit)
{
    const double hinta = Luku(rivit, "PrAhinta");
    if (hinta == 0)
        return true;
    const Field &annettu = rivit.fieldByName(QStringLiteral("LajinAhinta"));
    if (annettu.isNull())
        return false;
    // A deducting pay type's row shows its price turned.
    const double lajilta = annettu.asFloat();
    // For a deducting type (PLPlusMiinus -1) a recorded 12 matches a shown -12, and a recorded -12
    // matches -12 as well.
    return hinta == lajilta || (Kokonaisluku(rivit, "PLPlusMiinus") == -1 && hinta == -std::abs(lajilta));
}

bool TPalkanKirjaus::HaeTiedotPalkkaRiviin(Dataset &rivit)
{
    QScopedValueRollback<bool> paivitys(paivitetaan, true);
    try {
        // A row already being appended or edited is left in that state.
        if (rivit.state() == Dataset::State::Browse)
            rivit.edit();
        const int plNro = Kokonaisluku(rivit, "PrPLNro");
        // A row without a text of its own is named by its pay type, which the
        // slip prints; a text that was the former pay type's name follows the change.
        const QString entinenNimi = rivit[QStringLiteral("Palkkalajinimi")].asString();
        const auto nimea = [&](const QString &nimi, const QString &selitteeksi) {
            Field &selite = rivit[QStringLiteral("PrSelite")];
            if (selite.asString().isEmpty() || selite.asString() == entinenNimi)
                selite.setValue(selitteeksi);
            rivit[QStringLiteral("Palkkalajinimi")].setValue(nimi);
        };
        // For an unknown pay type the name is a message for -7 and -5 and empty for any other
        // number, PLRiviEdit becomes 1, and the pay type fields copied below keep their former
        // values.
        if (!m_dm.HaePLRecord(plNro)) {
            QString nimi;
            if (plNro == -7)
                nimi = QStringLiteral("Ennakonpid.tyyppi puuttuu hlö:sta !");
            else if (plNro == -5)
                nimi = QStringLiteral("Laita hlö:lle eläkevakuutus !");
            nimea(nimi, QString());
            rivit[QStringLiteral("PLRiviEdit")].setValue(1);
            // Without a pay type the row keeps the sign it was given.
            rivit[QStringLiteral("PLPlusMiinus")].clear();
            return false;
        }
        const Table &pl = *m_dm.Tb_PL;
        const auto kopioi = [&](const char *rivilla, const char *lajilla) {
            rivit[QLatin1String(rivilla)].setValue(pl.fieldByName(QLatin1String(lajilla)).value());
        };
        const QString nimi = pl.fieldByName(QStringLiteral("PLNimi")).asString();
        nimea(nimi, nimi);
        // A row with PrPK 2, such as a model row, keeps its unit, quantity, price and coefficient.
        if (Kokonaisluku(rivit, "PrPK") != 2) {
            kopioi("PrYksikko", "PLYks");
            kopioi("PrMaara", "PLMaara");
            // A row without a price, or with the one its former pay type gave
            // it, gets the price a new row of this pay type gets; a price the
            // person typed stays.
            const double lajilta = lajinAhinta(rivit, plNro, pl.fieldByName(QStringLiteral("PLAhinta")).asFloat());
            // hintaLajilta reads LajinAhinta before the next line overwrites it, so it compares
            // against the price the former pay type gave.
            if (hintaLajilta(rivit))
                rivit[QStringLiteral("PrAhinta")].setValue(lajilta);
            rivit[QStringLiteral("LajinAhinta")].setValue(lajilta);
            kopioi("PrKerroin", "PLKerroin");
        }
        // The cost centre and the fields below come from the pay type for every known pay type,
        // whatever PrPK is.
        kopioi("PrKustP", "PLKP");
        for (const char *kentta : {"PLTyyppi", "PLEnnpid", "PLLaskeSotu", "PLLaskeElake", "PLLaskeTVM", "PLRiviEdit",
                                   "PLPlusMiinus", "PLVuosiIlmKoodi", "PLSuorituslaji", "PLVastaPL"})
            kopioi(kentta, kentta);
        rivit[QStringLiteral("KLTunnus")].setValue(m_dm.HaeKLT(plNro));
        return true;
    } catch (const std::exception &e) {
        // A failure is reported and counts as no pay type found.
        PalkkaVirhe(QStringLiteral("VIRHE HaeTiedotPalkkaRiviin / "), e);
        return false;
    }
}
