/*
 * Opens the pay entry form on one pay, either a freshly added pay or the current row of the pay
 * table, and returns whether the form was shown. Both paths create the form through luoLomake,
 * which also publishes it in PalkkaKForm, then narrow the pay table with PalkkaYksin, load and
 * calculate the rows, show the form through nayta and drop the narrowing before moving the table's
 * cursor. PalkkaKForm is cleared whatever the outcome.
 */
#include "payroll/palkka/palkkalomakkeenavaus.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/rajattulista.h"
#include "data/virheteksti.h"
#include "payroll/calculation/dmodvnlahteet.h"
#include "payroll/calculation/palkanlaskenta.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"

#include <memory>
#include <optional>

namespace {

std::unique_ptr<TPalkkaKForm> luoLomake(QWidget *omistaja, TDModVN &dm)
{
    auto lomake = std::make_unique<TPalkkaKForm>(dm, omistaja);
    lomake->setViestit(PalkkalomakkeenNayttotapa.viestit);
    PalkkaKForm = lomake.get();
    TPalkkaKForm::AsetaAktiivinenLomake(lomake.get());
    return lomake;
}

// The pay list narrowed to the one pay while the form works on it, before
// the form edits the header, so that narrowing writes nothing. Afterwards
// the list shows its rows again with only the pay the form wrote read anew;
// a header the form left unsaved is not written.
class PalkkaYksin {
public:
    // The filter keeps the rows whose PalkkaNro equals the given number, and first() puts the
    // cursor on that pay.
    PalkkaYksin(Table &palkat, int palkkaNro)
        : m_rajaus(palkat, QStringLiteral("PalkkaNro=") + QString::number(palkkaNro))
    {
        palkat.first();
    }

private:
    RajattuLista m_rajaus;
};

void nayta(TPalkkaKForm &lomake)
{
    // Either way control returns only after the form has closed, which the callers rely on when
    // they drop the narrowing right after.
    if (PalkkalomakkeenNayttotapa.nayta)
        PalkkalomakkeenNayttotapa.nayta(lomake);
    else
        lomake.exec();
}

} // namespace

bool avaaUusiPalkka(QWidget *omistaja, TDModVN &dm, int palkkaNro, int tekijaNro)
{
    std::unique_ptr<TPalkkaKForm> lomake;
    bool naytetty = false;
    try {
        lomake = luoLomake(omistaja, dm);
        LaskeRiviMuutoksesta = false;
        // Held in an optional so that the narrowing ends as soon as the form closes, before the
        // cursor is moved; on an exception it ends while the stack unwinds.
        std::optional<PalkkaYksin> yksin(std::in_place, *dm.Tb_VN_PALKAT, palkkaNro);
        lomake->VaihdaLehti(0);
        lomake->TyhjennaMemTbl();
        // Employee taken from the argument and the pay marked new, so the rows come from the
        // employee's pay model or, without one, the default pay types.
        lomake->AvaaPalkka(dm.HaePalkkavuosi(), palkkaNro, tekijaNro, false, true);
        lomake->DS_PKStateChange();

        // Every row is recomputed, the counter rows refreshed.
        MemDataset &tulot = *lomake->RxMemD_Tulot;
        // The cursor is advanced only when the row count stayed the same; when LaskeGridRivi added
        // or removed rows, the row now under the cursor is recomputed before moving on, so none is
        // skipped.
        for (tulot.first(); !tulot.eof();) {
            const int riveja = tulot.recordCount();
            lomake->LaskeGridRivi(true);
            if (tulot.recordCount() == riveja)
                tulot.next();
        }
        lomake->kirjaus().TaytaVastalajit();
        MemDataset &kulut = *lomake->RxMD_kulut;
        DModVNLahteet lahteet(dm);
        PalkanLaskenta laskenta(lahteet);
        for (kulut.first(); !kulut.eof(); kulut.next()) {
            laskenta.LaskeRivi(kulut);
            kulut.checkBrowseMode();
        }
        lomake->EnsimmainenLaskenta();
        PalkkaLomakeLadattu = true;

        nayta(*lomake);
        // The narrowing ends first, so last() moves within the whole list again.
        yksin.reset();
        if (!dm.Tb_VN_PALKAT->isEmpty())
            dm.Tb_VN_PALKAT->last();
        naytetty = true;
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("Virhe Ac_PalkkaKuittausExecute edit: ") + virheTeksti(e));
    }
    // Runs on success and failure alike: the form is destroyed and the pointer luoLomake published
    // is cleared.
    lomake.reset();
    PalkkaKForm = nullptr;
    return naytetty;
}

bool muokkaaPalkkaa(QWidget *omistaja, TDModVN &dm)
{
    Table &palkat = *dm.Tb_VN_PALKAT;
    try {
        if (palkat.isEmpty())
            return false;
        LaskeRiviMuutoksesta = false;
        if (!dm.HaeOhjaustiedot()) {
            KayttajaViestit &viestit =
                PalkkalomakkeenNayttotapa.viestit ? *PalkkalomakkeenNayttotapa.viestit : OletusViestit();
            viestit.virhe(QStringLiteral("Vuoden ") + QString::number(NykyinenPalkkavuosi)
                          + QStringLiteral(" ohjaustietoja EI löydy \rLaskentaa ei voi tehdä !"));
            return false;
        }
    } catch (const std::exception &) {
        TDModVN::IlmoitaVirhe(QStringLiteral("VIRHE Act_MuokkaaPalkkaaExecute: Alkuvirhe"));
        return false;
    }
    PalkkaLomakeLadattu = false;
    std::unique_ptr<TPalkkaKForm> lomake;
    try {
        lomake = luoLomake(omistaja, dm);
    } catch (const std::exception &) {
        TDModVN::IlmoitaVirhe(QStringLiteral("VIRHE Act_MuokkaaPalkkaaExecute: Forminluontivirhe"));
        return false;
    }
    bool naytetty = false;
    try {
        lomake->TyhjennaMemTbl();
        // Read before narrowing, while the table still stands on the row the user chose.
        const int palkkaNro = palkat.fieldByName(QStringLiteral("PalkkaNro")).asInteger();
        std::optional<PalkkaYksin> yksin(std::in_place, palkat, palkkaNro);
        // The header goes into edit only after narrowing, so the narrowing itself writes nothing.
        palkat.edit();
        lomake->VaihdaLehti(0);
        // Employee from the header and not a new pay, so the stored rows of this pay are loaded.
        lomake->AvaaPalkka(dm.HaePalkkavuosi(), palkkaNro, 0, true, false);
        lomake->DS_PKStateChange();
        // Switched on before the first calculation here, unlike for a new pay.
        LaskeRiviMuutoksesta = true;
        lomake->EnsimmainenLaskenta();
        PalkkaLomakeLadattu = true;

        nayta(*lomake);
        yksin.reset();
        if (!palkat.isEmpty())
            palkat.locate(QStringLiteral("PalkkaNro"), palkkaNro);
        naytetty = true;
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(QStringLiteral("DBGridEH_palkatDblClick: ") + virheTeksti(e));
    }
    lomake.reset();
    PalkkaKForm = nullptr;
    return naytetty;
}
