#include "payroll/palkka/palkankirjaus.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"

#include <stdexcept>

namespace {

// A row whose number the pay has stored already is written over in place, so
// that a save rewrites the pages of its rows and not the key's index.
const QString RivinLisays = QStringLiteral(
    "INSERT INTO %1 (PrTekijaNro, PrPalkkaNro, PrNro, PrPLNro, PrMaara, PrYksikko, PrAhinta, PrKerroin, "
    "PrYhteensa, PrSelite, PrPK) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (PrPalkkaNro, PrTekijaNro, PrNro) DO UPDATE SET PrPLNro = excluded.PrPLNro, "
    "PrMaara = excluded.PrMaara, PrYksikko = excluded.PrYksikko, PrAhinta = excluded.PrAhinta, "
    "PrKerroin = excluded.PrKerroin, PrYhteensa = excluded.PrYhteensa, PrSelite = excluded.PrSelite, "
    "PrKustP = NULL, PrPK = excluded.PrPK");

QVariant lukuTaiNolla(const Field &kentta)
{
    return kentta.isNull() ? 0.0 : kentta.asFloat();
}

// Inserts the rows of `rivit` that `talletetaan` takes, numbered from `nro`
// on. With `epa` the EPA row takes the number 2000 before the first row that
// would get it. Gives the next free number.
int talletaRivit(Database &db, const QString &taulu, MemDataset &rivit, int tekija, int palkka, int nro,
                 const std::function<bool(const Dataset &)> &talletetaan, const QVariant &epa)
{
    const QString lause = RivinLisays.arg(taulu);
    for (rivit.first(); !rivit.eof(); rivit.next()) {
        if (!talletetaan(rivit))
            continue;
        if (nro == 2000 && epa.isValid()) {
            db.execute(lause, {tekija, palkka, 2000, 999999, 1.0, QString(), epa, QVariant(), epa,
                               QStringLiteral("EPA"), 0});
            ++nro;
        }
        const Field &kerroin = rivit.fieldByName(QStringLiteral("PrKerroin"));
        const Field &pk = rivit.fieldByName(QStringLiteral("PrPK"));
        db.execute(lause, {tekija, palkka, nro, rivit.fieldByName(QStringLiteral("PrPLNro")).asInteger(),
                           lukuTaiNolla(rivit.fieldByName(QStringLiteral("PrMaara"))),
                           rivit.fieldByName(QStringLiteral("PrYksikko")).asString(),
                           lukuTaiNolla(rivit.fieldByName(QStringLiteral("PrAhinta"))),
                           kerroin.isNull() || kerroin.asFloat() == 0 ? QVariant() : QVariant(kerroin.asFloat()),
                           lukuTaiNolla(rivit.fieldByName(QStringLiteral("PrYhteensa"))),
                           rivit.fieldByName(QStringLiteral("PrSelite")).asString(),
                           pk.isNull() ? 0 : pk.asInteger()});
        ++nro;
    }
    return nro;
}

bool onPalkkalaji(const Dataset &rivi)
{
    return rivi.fieldByName(QStringLiteral("PrPLNro")).asInteger() > 0;
}

// Replaces the stored rows of the pay (or model) `palkka` with the rows of
// `tulot`, numbered from 1, and of `kulut`, from 2000, that `talletetaan`
// takes: the rows are written over the stored ones and the stored rows left
// over are deleted. The caller holds the transaction.
void korvaaRivit(Database &db, const QString &taulu, MemDataset &tulot, MemDataset &kulut, int tekija, int palkka,
                 const std::function<bool(const Dataset &)> &talletetaan, const QVariant &epa)
{
    const int tulojenLoppu = talletaRivit(db, taulu, tulot, tekija, palkka, 1, talletetaan, QVariant());
    // More income rows would take the numbers of the deductions and write over them.
    if (tulojenLoppu > 2000)
        throw std::runtime_error("Palkalla voi olla enintään 1999 tulo- ja lisärivejä");
    const int kulujenLoppu = talletaRivit(db, taulu, kulut, tekija, palkka, 2000, talletetaan, epa);
    db.execute(QStringLiteral("DELETE FROM %1 WHERE PrPalkkaNro = ? AND (PrTekijaNro IS NOT ? OR NOT "
                              "(PrNro BETWEEN 1 AND ? OR PrNro BETWEEN 2000 AND ?))")
                   .arg(taulu),
               {palkka, tekija, tulojenLoppu - 1, kulujenLoppu - 1});
}

} // namespace

void TPalkanKirjaus::TalletaRivit(bool malli)
{
    for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut}) {
        rivit->checkBrowseMode();
        rivit->disableControls();
    }
    const Bookmark tulo = RxMemD_Tulot->bookmark();
    const Bookmark kulu = RxMD_kulut->bookmark();
    try {
        malli ? talletaMallinRivit() : talletaPalkanRivit();
    } catch (...) {
        for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut})
            rivit->enableControls();
        throw;
    }
    for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut}) {
        rivit->enableControls();
    }
    if (RxMemD_Tulot->bookmarkValid(tulo))
        RxMemD_Tulot->gotoBookmark(tulo);
    if (RxMD_kulut->bookmarkValid(kulu))
        RxMD_kulut->gotoBookmark(kulu);
}

void TalletaPalkanRivit(Database &db, MemDataset &tulot, MemDataset &kulut, int tekijaNro, int palkkaNro, double epa)
{
    try {
        korvaaRivit(db, QStringLiteral("VN_PalkkaRivit"), tulot, kulut, tekijaNro, palkkaNro, onPalkkalaji, epa);
    } catch (const std::exception &e) {
        throw std::runtime_error(("VIRHE Talletarivit / " + virheTeksti(e)).toStdString());
    }
}

// The pay's stored rows are replaced by the memory rows. The caller holds the transaction.
void TPalkanKirjaus::talletaPalkanRivit()
{
    TalletaPalkanRivit(*m_dm.DatabaseVN, *RxMemD_Tulot, *RxMD_kulut, tekijaNro, palkkaNro,
                       DS_PK().fieldByName(QStringLiteral("EPA")).asFloat());
}

// A model keeps the rows the user enters: no diary rows, no rows the calculation writes.
void TPalkanKirjaus::talletaMallinRivit()
{
    Database &db = *m_dm.DatabaseVN;
    try {
        const auto mallinRivi = [](const Dataset &rivi) {
            return onPalkkalaji(rivi) && rivi.fieldByName(QStringLiteral("PLRiviEdit")).asInteger() > 0
                && rivi.fieldByName(QStringLiteral("PrPK")).asInteger() != 1;
        };
        korvaaRivit(db, QStringLiteral("VN_PM_Rivit"), *RxMemD_Tulot, *RxMD_kulut, tekijaNro, talletettavaMalli,
                    mallinRivi, QVariant());
    } catch (const std::exception &e) {
        throw std::runtime_error(("VIRHE TalletarivitMalli / " + virheTeksti(e)).toStdString());
    }
}

bool TPalkanKirjaus::talletaPalkka()
{
    try {
        // The rows and the header are written together or not at all.
        Transaction transaktio(*m_dm.DatabaseVN);
        TalletaRivit(false);
        postaaOtsake();
        transaktio.commit();
        return true;
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Virhe TPalkkaKForm.Act_talletaRivitExecute: ") + virheTeksti(e), 0);
        return false;
    }
}

bool TPalkanKirjaus::Talleta()
{
    LaskeRiviMuutoksesta = false;
    const bool talletettu = talletaPalkka();
    try {
        m_dm.tb_VN_PalkkaRivit->refresh();
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe TPalkkaKForm.Act_talletaRivitExecute: "), e);
    }
    return talletettu;
}

// An approved or paid pay is never saved again by closing. The figures the
// calculation writes into the header are saved with the rows or not at all.
bool TPalkanKirjaus::TalletaSuljettaessa()
{
    bool tallennettu = true;
    try {
        if (vaihe() != 0) {
            postaaOtsake();
        } else {
            Transaction transaktio(*m_dm.DatabaseVN);
            TaytaVastalajit();
            Laske();
            LaskeRiviMuutoksesta = false;
            tallennettu = talletaPalkka();
            if (tallennettu)
                transaktio.commit();
        }
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe Ac_closeExecute: "), e);
        tallennettu = false;
    }
    if (!tallennettu)
        paivitaTaulut();
    return tallennettu;
}
