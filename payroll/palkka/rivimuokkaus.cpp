#include "payroll/palkka/palkkakform.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/calculation/rivikierros.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"

#include <QScopedValueRollback>
#include <utility>

void TPalkkaKForm::LaskeGridRivi(bool uudelleen)
{
    MemDataset &rivit = DS_Muokkaus();
    if (rivit.isEmpty())
        return;
    QScopedValueRollback<bool> paivitys(m_kirjaus->paivitetaan, true);
    try {
        // Typing and the picker refuse such a row before it is made; one
        // made otherwise goes.
        if (const QString syy = sivulleKuulumaton(rivit, Kokonaisluku(rivit, "PLTyyppi")); !syy.isEmpty()) {
            m_viestit->virhe(syy);
            rivit.deleteRecord();
            return;
        }
        PalkkaLomakeLadattu = false;
        const bool muokattiin = rivit.state() != Dataset::State::Browse;
        const double vanha = Luku(rivit, "PrYhteensa");
        if (Kokonaisluku(rivit, "PLRiviEdit") == 1)
            m_kirjaus->laskenta().LaskeRivi(rivit);
        bool vastariviJai = false;
        if (m_kirjaus->sivu == 0) {
            m_kirjaus->Ac_insDataVastaPLExecute();
            // The counter row of the pay type the row had, now the row is stored with its new one.
            if (const int entinen = std::exchange(m_entinenVastalaji, 0); entinen > 0) {
                m_kirjaus->VastariviIlmanRivia(entinen);
                vastariviJai = true;
            }
        }
        // The row stays in edit as the grid left it.
        if (muokattiin && rivit.state() == Dataset::State::Browse)
            rivit.edit();
        if (uudelleen && (Luku(rivit, "PrYhteensa") != vanha || vastariviJai) && LaskeRiviMuutoksesta
            && !m_kirjaus->ladataan)
            Ac_LaskeExecute();
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe PalkkaK.LaskeGridRivi: "), e);
    }
}

bool TPalkkaKForm::RivinLisays()
{
    MemDataset &rivit = DS_Muokkaus();
    try {
        rivit.checkBrowseMode();
        rivit.append();
        rivit.post();
        rivit.last();
        rivit.edit();
        return true;
    } catch (const std::exception &e) {
        if (rivit.state() == Dataset::State::Insert)
            rivit.cancel();
        PalkkaVirhe(QStringLiteral("Virhe TPalkkaKForm.RivinLisays: "), e);
        return false;
    }
}

bool TPalkkaKForm::PalkkalajinValinta()
{
    sitoutaMuokkaus();
    TFormPalkkalajinValinta valinta(m_dm, this);
    valinta.Suorituslaji = m_kirjaus->suorituslaji();
    valinta.Tyyppi = m_kirjaus->sivu == 0 ? 3 : 4;
    valinta.NaytaOtsikot = false;
    // The picker refuses what typing the code refuses, for the row it is opened on.
    valinta.Torjunta = [this](int plNro) { return rivinPalkkalajiTorjutaan(DS_Muokkaus(), plNro); };
    if (naytaPalkkalajinValinta)
        naytaPalkkalajinValinta(valinta);
    else
        valinta.exec();
    if (valinta.PLNro == 0)
        return false;
    MemDataset &rivit = DS_Muokkaus();
    if (rivit.state() == Dataset::State::Browse)
        rivit.edit();
    rivit[QStringLiteral("PrPLNro")].setValue(valinta.PLNro);
    LaskeGridRivi(true);
    return true;
}

// What an open cell editor holds is written first; the picker opens only
// for a row that was made, and a row left without a pay type goes.
void TPalkkaKForm::Ac_InsRowExecute()
{
    sitoutaMuokkaus();
    if (!RivinLisays() || PalkkalajinValinta())
        return;
    MemDataset &rivit = DS_Muokkaus();
    try {
        if (rivit.state() != Dataset::State::Browse)
            rivit.cancel();
        rivit.deleteRecord();
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe TPalkkaKForm.RivinLisays: "), e);
    }
}

void TPalkkaKForm::Tilimuutos()
{
    MemDataset &rivit = DS_Muokkaus();
    try {
        // An income row leaving a pay type with a counter pay type leaves its
        // counter row, which follows once the row is stored (LaskeGridRivi).
        const int entinen = &rivit == RxMemD_Tulot ? Kokonaisluku(rivit, "PLVastaPL") : 0;
        m_kirjaus->HaeTiedotPalkkaRiviin(rivit);
        if (entinen > 0 && Kokonaisluku(rivit, "PLVastaPL") != entinen)
            m_entinenVastalaji = entinen;
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe Tilinmuutos: "), e);
    }
}

bool TPalkkaKForm::RivinPoisto()
{
    MemDataset &rivit = DS_Muokkaus();
    try {
        if (rivit.isEmpty())
            return false;
        const Field &riviEdit = rivit[QStringLiteral("PLRiviEdit")];
        if (!riviEdit.isNull() && riviEdit.asInteger() == 0) {
            m_viestit->varoitus(QStringLiteral("Tätä riviä et voi poistaa !"));
            return false;
        }
        const int vastalaji = &rivit == RxMemD_Tulot ? Kokonaisluku(rivit, "PLVastaPL") : 0;
        rivit.deleteRecord();
        if (vastalaji > 0)
            m_kirjaus->VastariviIlmanRivia(vastalaji);
        return true;
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe TPalkkaKForm.RivinPoisto: "), e);
        return false;
    }
}

void TPalkkaKForm::Ac_DelRowExecute()
{
    sitoutaMuokkaus();
    if (RivinPoisto())
        Ac_LaskeExecute();
}

void TPalkkaKForm::AvaaLaskin()
{
    if (vaihe() > 0)
        return;
    sitoutaMuokkaus();
    TKQDBGrid *ruudukko = m_kirjaus->sivu == 0 ? DBGridEH_T : DBGridEH_V;
    Field *kentta = ruudukko->selectedField();
    if (!kentta || (kentta->name().compare(QLatin1String("PrMaara"), Qt::CaseInsensitive) != 0
                    && kentta->name().compare(QLatin1String("PrAhinta"), Qt::CaseInsensitive) != 0))
        return;
    if (m_kirjaus->sivu == 1) {
        if (const QString syy = laskettuKentta(*kentta); !syy.isEmpty()) {
            m_viestit->varoitus(syy);
            return;
        }
    }
    double arvo = kentta->asFloat();
    if (!laskin(arvo))
        return;
    MemDataset &rivit = DS_Muokkaus();
    if (rivit.state() == Dataset::State::Browse)
        rivit.edit();
    kentta->setValue(arvo);
}
