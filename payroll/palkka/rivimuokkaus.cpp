#include "payroll/palkka/palkkakform.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/oletukset.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/calculation/rivikierros.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"

#include <QScopedValueRollback>

bool TPalkkaKForm::HaeTiedotPalkkaRiviin(Dataset &rivit)
{
    QScopedValueRollback<bool> paivitys(m_paivitetaan, true);
    try {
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
        if (Kokonaisluku(rivit, "PrPK") != 2) {
            kopioi("PrYksikko", "PLYks");
            kopioi("PrMaara", "PLMaara");
            if (Luku(rivit, "PrAhinta") == 0)
                kopioi("PrAhinta", "PLAhinta");
            kopioi("PrKerroin", "PLKerroin");
        }
        kopioi("PrKustP", "PLKP");
        for (const char *kentta : {"PLTyyppi", "PLEnnpid", "PLLaskeSotu", "PLLaskeElake", "PLLaskeTVM", "PLRiviEdit",
                                   "PLPlusMiinus", "PLVuosiIlmKoodi", "PLSuorituslaji", "PLVastaPL"})
            kopioi(kentta, kentta);
        rivit[QStringLiteral("KLTunnus")].setValue(m_dm.HaeKLT(plNro));
        return true;
    } catch (const std::exception &e) {
        virhe(QStringLiteral("VIRHE HaeTiedotPalkkaRiviin / "), e);
        return false;
    }
}

void TPalkkaKForm::LaskeGridRivi(bool uudelleen)
{
    MemDataset &rivit = DS_Muokkaus();
    if (rivit.isEmpty())
        return;
    QScopedValueRollback<bool> paivitys(m_paivitetaan, true);
    try {
        const int tyyppi = Kokonaisluku(rivit, "PLTyyppi");
        if (m_sivu == 0 && tyyppi == 4) {
            m_viestit->virhe(QStringLiteral("Tulot sivulle ei saa syöttää kulukorvauksia ja vähennyksiä. "
                                            "Syötä ne vähennykset ja kulukorvaukset -sivulle."));
            rivit.deleteRecord();
            return;
        }
        if (m_sivu == 1 && tyyppi == 3) {
            m_viestit->virhe(QStringLiteral("Vähennykset sivulle ei saa syöttää veronalaisia tuloja. "
                                            "Syötä tulot -sivulle."));
            rivit.deleteRecord();
            return;
        }
        PalkkaLomakeLadattu = false;
        const bool muokattiin = rivit.state() != Dataset::State::Browse;
        const double vanha = Luku(rivit, "PrYhteensa");
        if (Kokonaisluku(rivit, "PLRiviEdit") == 1)
            m_laskenta->LaskeRivi(rivit);
        if (m_sivu == 0)
            Ac_insDataVastaPLExecute();
        // The row stays in edit as the grid left it.
        if (muokattiin && rivit.state() == Dataset::State::Browse)
            rivit.edit();
        if (uudelleen && Luku(rivit, "PrYhteensa") != vanha && LaskeRiviMuutoksesta && !m_ladataan)
            Ac_LaskeExecute();
    } catch (const std::exception &e) {
        virhe(QStringLiteral("Virhe PalkkaK.LaskeGridRivi: "), e);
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
        virhe(QStringLiteral("Virhe TPalkkaKForm.RivinLisays: "), e);
        return false;
    }
}

void TPalkkaKForm::PalkkalajinValinta()
{
    sitoutaMuokkaus();
    TFormPalkkalajinValinta valinta(m_dm, this);
    valinta.Suorituslaji = suorituslaji();
    valinta.Tyyppi = m_sivu == 0 ? 3 : 4;
    valinta.NaytaOtsikot = false;
    if (naytaPalkkalajinValinta)
        naytaPalkkalajinValinta(valinta);
    else
        valinta.exec();
    if (valinta.PLNro == 0)
        return;
    MemDataset &rivit = DS_Muokkaus();
    if (rivit.state() == Dataset::State::Browse)
        rivit.edit();
    rivit[QStringLiteral("PrPLNro")].setValue(valinta.PLNro);
    LaskeGridRivi(true);
}

// What an open cell editor holds is written first; the picker opens only
// for a row that was made.
void TPalkkaKForm::Ac_InsRowExecute()
{
    sitoutaMuokkaus();
    if (RivinLisays())
        PalkkalajinValinta();
}

void TPalkkaKForm::Tilimuutos()
{
    MemDataset &rivit = DS_Muokkaus();
    try {
        HaeTiedotPalkkaRiviin(rivit);
        if (Kokonaisluku(rivit, "PrPLNro") == TuntipalkkaPalkkalaji && &rivit == RxMemD_Tulot
            && Luku(rivit, "PrAhinta") == 0) {
            QScopedValueRollback<bool> paivitys(m_paivitetaan, true);
            rivit[QStringLiteral("PrAhinta")].setValue(m_dm.HaeHloTuntiPalkka(m_tekijaNro));
        }
    } catch (const std::exception &e) {
        virhe(QStringLiteral("Virhe Tilinmuutos: "), e);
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
        const int vastalaji = Kokonaisluku(rivit, "PLVastaPL");
        if (&rivit == RxMemD_Tulot && vastalaji > 1)
            PoistaMenoRivi(vastalaji);
        rivit.deleteRecord();
        return true;
    } catch (const std::exception &e) {
        virhe(QStringLiteral("Virhe TPalkkaKForm.RivinPoisto: "), e);
        return false;
    }
}

void TPalkkaKForm::PoistaMenoRivi(int palkkalaji)
{
    try {
        int loydetty = 0;
        KayRivit(*RxMD_kulut, [&](Dataset &r) {
            loydetty += Kokonaisluku(r, "PrPLNro") == palkkalaji ? 1 : 0;
            return false;
        });
        if (loydetty != 1)
            return;
        KayRivit(*RxMD_kulut, [&](Dataset &r) { return Kokonaisluku(r, "PrPLNro") == palkkalaji; });
    } catch (const std::exception &e) {
        virhe(QStringLiteral("Virhe PoistaMenoRivi: "), e);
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
    TKQDBGrid *ruudukko = m_sivu == 0 ? DBGridEH_T : DBGridEH_V;
    Field *kentta = ruudukko->selectedField();
    if (!kentta || (kentta->name().compare(QLatin1String("PrMaara"), Qt::CaseInsensitive) != 0
                    && kentta->name().compare(QLatin1String("PrAhinta"), Qt::CaseInsensitive) != 0))
        return;
    double arvo = kentta->asFloat();
    if (!laskin(arvo))
        return;
    MemDataset &rivit = DS_Muokkaus();
    if (rivit.state() == Dataset::State::Browse)
        rivit.edit();
    kentta->setValue(arvo);
}
