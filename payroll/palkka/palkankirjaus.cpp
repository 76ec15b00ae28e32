/*
 * Sets up the pay entry's two row tables and its calculation, and provides the header helpers the
 * rest of TPalkanKirjaus builds on. The constructor creates the data sources, the calculation over
 * them and the two memory tables it owns, then opens both tables with the pay-row fields. The
 * header is the data module's pay table: otsakeMuokkaukseen puts it into edit,
 * kirjoitaOtsakkeeseen edits and sets one field, and postaaOtsake posts whatever is pending. Laske
 * silences the rows and the header, tidies the rows, runs the calculation, then restores the rows'
 * positions and controls and keeps the notices the calculation returned.
 */
#include "payroll/palkka/palkankirjaus.h"

#include "data/dmodvn.h"
#include "data/virheteksti.h"
#include "payroll/calculation/dmodvnlahteet.h"
#include "payroll/calculation/palkkarivit.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/memdataset.h"

#include <utility>

void PalkkaVirhe(const QString &teksti, const std::exception &e)
{
    TDModVN::IlmoitaVirhe(teksti + virheTeksti(e));
}

// m_laskenta is built on *m_lahteet. This works because m_lahteet is declared before it in the
// class and is therefore constructed first.
TPalkanKirjaus::TPalkanKirjaus(TDModVN &dm, KayttajaViestit *viestit)
    : m_dm(dm)
    , m_viestit(viestit)
    , m_lahteet(std::make_unique<DModVNLahteet>(dm))
    , m_laskenta(std::make_unique<PalkanLaskenta>(*m_lahteet))
    , m_tulot(std::make_unique<MemDataset>())
    , m_kulut(std::make_unique<MemDataset>())
{
    RxMemD_Tulot = m_tulot.get();
    RxMemD_Tulot->setObjectName(QStringLiteral("RxMemD_Tulot"));
    RxMD_kulut = m_kulut.get();
    RxMD_kulut->setObjectName(QStringLiteral("RxMD_kulut"));
    for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut}) {
        MaaritaPalkkarivienKentat(*rivit);
        // Every inserted row starts with PrPK 0, as a row made by hand. Only the diary fetch sets
        // 1, and PoistaPvmRivit removes only rows with PrPK 1.
        rivit->afterInsert = [](Dataset &ds) { ds.fieldByName(QStringLiteral("PrPK")).setValue(0); };
        rivit->open();
    }
    // The header is written only together with the rows, never by a calculation.
    m_laskenta->setOtsakkeenKirjoitus(false);
}

TPalkanKirjaus::~TPalkanKirjaus() = default;

MemDataset &TPalkanKirjaus::DS_Muokkaus() const
{
    // Page 0 gives the income table; any other value gives the deduction and expense table.
    return sivu == 0 ? *RxMemD_Tulot : *RxMD_kulut;
}

Dataset &TPalkanKirjaus::DS_PK() const
{
    return *m_dm.Tb_VN_PALKAT;
}

int TPalkanKirjaus::vaihe() const
{
    // While the pay table is not open, the stage reads as 0, the same as a pay in progress.
    return DS_PK().isActive() ? DS_PK().fieldByName(QStringLiteral("Pvaihe")).asInteger() : 0;
}

int TPalkanKirjaus::suorituslaji() const
{
    return DS_PK().fieldByName(QStringLiteral("PKSuorituslaji")).asInteger();
}

void TPalkanKirjaus::otsakeMuokkaukseen()
{
    // Only a header in Browse is put into edit, so a header already in Edit or Insert is left as
    // it is and repeated calls do nothing.
    if (DS_PK().state() == Dataset::State::Browse)
        DS_PK().edit();
}

void TPalkanKirjaus::postaaOtsake()
{
    const Dataset::State tila = DS_PK().state();
    // The header is posted only when it has an edit or insert pending; in Browse nothing happens.
    if (tila == Dataset::State::Edit || tila == Dataset::State::Insert)
        DS_PK().post();
}

void TPalkanKirjaus::kirjoitaOtsakkeeseen(const QString &kentta, const QVariant &arvo)
{
    try {
        otsakeMuokkaukseen();
        DS_PK().fieldByName(kentta).setValue(arvo);
    } catch (const std::exception &e) {
        // The failure is reported and not rethrown, so the caller goes on as if the value had been
        // written.
        PalkkaVirhe(QStringLiteral("Virhe TPalkkaKForm: "), e);
    }
}

std::optional<Laskentatulos> TPalkanKirjaus::Laske()
{
    // The emptiness test looks only at the page on view. An empty income page still calculates
    // while the deduction page, with rows, is on view.
    if (vaihe() > 0 || DS_Muokkaus().isEmpty())
        return std::nullopt;
    // The flag stays false for the whole run and is set again at the end, even after a failure.
    // The form's change handlers test it, so changes made by the calculation start no second
    // calculation.
    LaskeRiviMuutoksesta = false;
    Dataset &otsake = DS_PK();
    // Only datasets whose controls were actually disabled are listed, so a throw partway through
    // re-enables just those.
    QList<Dataset *> hiljaiset;
    QList<Bookmark> kohdat;
    Laskentatulos tulos;
    try {
        for (MemDataset *rivit : {RxMemD_Tulot, RxMD_kulut})
            rivit->checkBrowseMode();
        for (Dataset *ds : {static_cast<Dataset *>(RxMemD_Tulot), static_cast<Dataset *>(RxMD_kulut), &otsake}) {
            ds->disableControls();
            hiljaiset << ds;
        }
        // The positions are taken before the orphan counter rows are removed and the calculation
        // runs; either may remove the bookmarked row.
        kohdat = {RxMemD_Tulot->bookmark(), RxMD_kulut->bookmark()};
        PoistaOrvotVastarivit();
        LisaaKiinteatVahRivit();
        otsakeMuokkaukseen();
        m_laskenta->setJaljitys(LaskennanJaljitys);
        tulos = m_laskenta->LaskeHloPalkka(*RxMemD_Tulot, *RxMD_kulut, otsake);
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("VIRHE Ac_LaskeExecute / GotoBookmark alku: "), e);
    }

    MemDataset *rivit[] = {RxMemD_Tulot, RxMD_kulut};
    // If the try failed before the bookmarks were taken, kohdat is empty and no position is
    // restored.
    for (int i = 0; i < kohdat.size(); ++i) {
        try {
            if (rivit[i]->bookmarkValid(kohdat.at(i)))
                rivit[i]->gotoBookmark(kohdat.at(i));
        } catch (const std::exception &) {
            // A row the calculation removed: the position stays where it is.
        }
    }
    try {
        for (Dataset *ds : std::as_const(hiljaiset))
            ds->enableControls();
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("VIRHE Ac_LaskeExecute / GotoBookmark loppu: "), e);
    }
    // The fields hold only the last run's values. After a throw, tulos is the default-constructed
    // result, and it is still returned.
    huomautukset = tulos.huomautukset;
    verokortitonPidatys = tulos.verokortitonPidatys;
    LaskeRiviMuutoksesta = true;
    return tulos;
}
