#include "payroll/palkka/palkkakform.h"

#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/tarkistukset.h"
#include "data/vnquery.h"
#include "data/virheteksti.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The employee's sums of the year and the header fields added to them.
const std::pair<const char *, const char *> Summat[] = {
    {"MaksettuEPA", "EPA"},
    {"MaksettuEnnPid", "Vero"},
    {"MaksettuTVM", "TVMTt"},
    {"MaksettuVahEEnnP", "VahEnEpid"},
    {"MaksettuAy", "AyMaksu"},
    {"MaksettuVerottomat", "VeroVapYht"},
    {"MaksettuKateen", "SaaRahaa"},
    {"KumPidPalkka", "EPA"},
    {"PvRahaMaksuSum", "PvRahaMaksu"},
};

// Payment kinds whose annual notification needs a Finnish identity code.
const int HetunVaativatLajit[] = {1330, 1340, 4121, 4122, 4151, 4152, 4161, 4162,
                                  4170, 4190, 4210, 4220, 4230, 4240, 4250};

} // namespace

void TPalkkaKForm::paivitaHenkilonSummat(bool vahenna)
{
    QList<QPair<QString, QVariant>> summat;
    for (const auto &[henkilolla, palkalla] : Summat) {
        const double arvo = DS_PK().fieldByName(QLatin1String(palkalla)).asFloat();
        // Adding is taking off the negated value.
        summat.append({QLatin1String(henkilolla), vahenna ? arvo : -arvo});
    }
    m_dm.KirjoitaHenkilolle(m_tekijaNro, summat, true);
}

// After a write that was rolled back the tables show the stored rows again.
void TPalkkaKForm::paivitaRuudukot()
{
    try {
        if (DS_PK().state() != Dataset::State::Browse)
            DS_PK().cancel();
        m_dm.Tb_VN_PALKAT->refresh();
        if (m_dm.Tb_HENKILOT->state() == Dataset::State::Browse)
            m_dm.Tb_HENKILOT->refresh();
    } catch (const std::exception &e) {
        virhe(QStringLiteral("Virhe TPalkkaKForm: "), e);
    }
}

// The header is written only with the rows, in the transaction below.
bool TPalkkaKForm::hyvaksy()
{
    try {
        sitoutaMuokkaus();
        const Dataset &pk = DS_PK();
        if ((pk.fieldByName(QStringLiteral("EPA")).asFloat() <= -0.10
             || pk.fieldByName(QStringLiteral("SaaRahaa")).asFloat() <= -0.10)
            && !m_viestit->kysy(windowTitle(), QStringLiteral("Epa tai nettorahapalkka negatiivinen.\nHyväksytkö tämän ?")))
            return false;

        TVNQuery q;
        q.addSql(QStringLiteral("SELECT DISTINCT TekijaNro, Hetu,Ulkomhetu"));
        q.addSql(QStringLiteral("FROM VN_HENKILOT"));
        q.addSql(QStringLiteral("WHERE"));
        q.addSql(QStringLiteral("(TekijaNro = :TekijaNro)"));
        q.setParam(QStringLiteral("TekijaNro"), m_tekijaNro);
        q.open();
        const QString hetu = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("Hetu")).asString();
        if (std::ranges::find(HetunVaativatLajit, suorituslaji()) != std::end(HetunVaativatLajit)
            && !TarkistaHetu(hetu)) {
            m_viestit->virhe(QStringLiteral(
                "Työntekijälle valittu Suorituslaji vaatii suomalaisen henkilötunnuksen vuosi-ilmoitusta varten."
                "Käy lisäämässä henkilötunnus työntekijän tietoihin. Palkanvaihetta ei muutettu. "));
            return false;
        }
        if (hetu.isEmpty()) {
            m_viestit->virhe(QStringLiteral(
                "Henkilötunnus puuttuu tiedoista. Vuosi-ilmoitusta varten pitää olla työntekijällä suomalainen "
                "henkilötunnus tai syntymäaika\nPalkanvaihetta ei muutettu.Jos sinulla ei ole antaa suomalaista y- "
                "tai henkilötunnusta, käytä y-tunnusta 0000000-0 tai syntymäaika (ppkkvv)-UUUU. Mikäli syntymäaika "
                "ei ole tiedossa, käytä muotoa 010101-UUUU. Lisää tiedot Perustiedot -> Työntekijät."));
            return false;
        }
    } catch (const std::exception &e) {
        virhe(QStringLiteral("Virhe Ac_hyvaksyExecute: "), e);
        return false;
    }

    try {
        // The calculated figures, the employee's sums, the stage, the rows and
        // the diary marks go together.
        Transaction transaktio(*m_dm.DatabaseVN);
        TaytaVastalajit();
        Ac_LaskeExecute();
        m_dm.PostaaTaulu(m_dm.Tb_HENKILOT);
        const Dataset &pk = DS_PK();
        if (m_dm.HenkilonRivi(m_tekijaNro)) {
            const QDate loppuu = pk.fieldByName(QStringLiteral("LoppuuPvm")).asDate();
            m_dm.KirjoitaHenkilolle(m_tekijaNro,
                                    {{QStringLiteral("ViimMaksuPvm"), pk.fieldByName(QStringLiteral("KuittausPvm")).value()},
                                     {QStringLiteral("ViimAnsioPvm"), pk.fieldByName(QStringLiteral("LoppuuPvm")).value()},
                                     {QStringLiteral("Lopetus_pvm"),
                                      chViimeinenPalkka->isChecked() ? QVariant(loppuu) : QVariant()}});
            paivitaHenkilonSummat(false);
        }
        otsakeMuokkaukseen();
        DS_PK().fieldByName(QStringLiteral("Pvaihe")).setValue(1);
        TalletaRivit(false);
        postaaOtsake();
        TeeHyvaksynta();
        transaktio.commit();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Virhe Ac_hyvaksyExecute: ") + virheTeksti(e), 0);
        paivitaRuudukot();
        DS_PKStateChange();
        return false;
    }
    paivitaRuudukot();
    DS_PKStateChange();
    Ac_LaskeExecute();
    return true;
}

void TPalkkaKForm::Ac_hyvaksyExecute()
{
    hyvaksy();
}

void TPalkkaKForm::Ac_TilaMuutosExecute()
{
    const int nyt = vaihe();
    if (nyt <= 0) {
        m_viestit->varoitus(QStringLiteral("Tila on kesken -> ei voi tehdä tilamuutosta!"));
        return;
    }
    const QString kysymys = nyt == 1 ? QStringLiteral("Haluatko todella muuttaa jo hyväksyttyä palkkaa ?")
                                     : QStringLiteral("Palkka on merkitty jo maksetuksi.\n"
                                                      "Haluatko silti muokata jo kuitattua palkkaa?");
    if (!m_viestit->kysy(windowTitle(), kysymys))
        return;
    Ac_LaskeExecute();
    kirjoitaVaihe(0, QStringLiteral("Virhe Ac_TilaMuutosExecute: "), [this] {
        m_dm.PostaaTaulu(m_dm.Tb_HENKILOT);
        if (m_dm.HenkilonRivi(m_tekijaNro))
            paivitaHenkilonSummat(true);
    });
    paivitaRuudukot();
    DS_PKStateChange();
    Ac_LaskeExecute();
}

void TPalkkaKForm::kirjoitaVaihe(int uusi, const QString &virheteksti, const std::function<void()> &lisaksi)
{
    try {
        Transaction transaktio(*m_dm.DatabaseVN);
        otsakeMuokkaukseen();
        DS_PK().fieldByName(QStringLiteral("Pvaihe")).setValue(uusi);
        postaaOtsake();
        if (lisaksi)
            lisaksi();
        TeeHyvaksynta();
        transaktio.commit();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(virheteksti + virheTeksti(e), 0);
        paivitaRuudukot();
    }
}

void TPalkkaKForm::Act_kateismaksuExecute()
{
    try {
        if (DS_PK().fieldByName(QStringLiteral("EPA")).asFloat() <= -0.10
            && !m_viestit->kysy(windowTitle(), QStringLiteral("EPA on negatiivinen!\nHyväksytkö tämän ?")))
            return;
        sitoutaMuokkaus();
        // A pay in progress is written whole by its approval.
        if (vaihe() != 0)
            postaaOtsake();
    } catch (const std::exception &e) {
        virhe(QStringLiteral("Virhe Act_kateismaksuExecute: "), e);
        return;
    }
    if (vaihe() == 0 && !hyvaksy()) {
        m_viestit->varoitus(QStringLiteral("Palkkaa ei hyväksytty, joten sitä ei merkitty maksetuksi."));
        return;
    }
    kirjoitaVaihe(2, QStringLiteral("Virhe Act_kateismaksuExecute: "), {});
    DS_PKStateChange();
    NaytaTilat();
}

void TPalkkaKForm::DS_PKStateChange()
{
    if (PalkkaKForm != this)
        return;
    try {
        const int nyt = vaihe();
        const bool kesken = nyt < 1;
        for (TKQDBGrid *ruudukko : {DBGridEH_T, DBGridEH_V}) {
            ruudukko->setEditTriggers(kesken ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
            ruudukko->setEnabled(true);
        }
        Ac_TilaMuutos->setEnabled(!kesken);
        Ac_hyvaksy->setEnabled(kesken);
        Ac_InsRow->setEnabled(kesken);
        Ac_DelRow->setEnabled(kesken);
        Act_kateismaksu->setEnabled(nyt < 2);
        for (QWidget *w : std::initializer_list<QWidget *> {chViimeinenPalkka, Button1, HenkiloPiiri, Selite})
            w->setEnabled(kesken);
        if (!kesken)
            DBDateEdit_maksuPvm->setEnabled(false);
    } catch (const std::exception &e) {
        virhe(QStringLiteral("Virhe DS_PKStateChange: "), e);
    }
}
