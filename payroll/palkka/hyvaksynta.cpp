#include "payroll/palkka/palkankirjaus.h"

#include "data/dmodvn.h"
#include "data/henkilonkertymat.h"
#include "data/kayttajaviestit.h"
#include "data/tarkistukset.h"
#include "data/vnquery.h"
#include "data/virheteksti.h"
#include "payroll/calculation/ennakonpidatys.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/db/table.h"

#include <algorithm>

namespace {

// Payment kinds whose annual notification needs a Finnish identity code.
const int HetunVaativatLajit[] = {1330, 1340, 4121, 4122, 4151, 4152, 4161, 4162,
                                  4170, 4190, 4210, 4220, 4230, 4240, 4250};

} // namespace

void TPalkanKirjaus::paivitaHenkilonSummat(bool vahenna)
{
    QList<QPair<QString, QVariant>> summat;
    for (const auto &[henkilolla, palkalla] : HenkilonKertymat()) {
        const double arvo = DS_PK().fieldByName(palkalla).asFloat();
        // Adding is taking off the negated value.
        summat.append({henkilolla, vahenna ? arvo : -arvo});
    }
    m_dm.KirjoitaHenkilolle(tekijaNro, summat, true);
}

void TPalkanKirjaus::paivitaTaulut()
{
    try {
        if (DS_PK().state() != Dataset::State::Browse)
            DS_PK().cancel();
        m_dm.Tb_VN_PALKAT->refresh();
        if (m_dm.Tb_HENKILOT->state() == Dataset::State::Browse)
            m_dm.Tb_HENKILOT->refresh();
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe TPalkkaKForm: "), e);
    }
}

// The header is written only with the rows, in the transaction below.
bool TPalkanKirjaus::Hyvaksy(const QString &otsikko, bool viimeinenPalkka)
{
    try {
        if (!paivakirjaTorjunta.isEmpty()) {
            m_viestit->virhe(QStringLiteral("Päiväkirjan tapahtumia ei haettu palkalle, joten palkkaa ei voi hyväksyä: "
                                            "hyväksyntä merkitsisi jakson tapahtumat maksetuiksi tällä palkalla. ")
                             + paivakirjaTorjunta + QStringLiteral(" Palkanvaihetta ei muutettu."));
            return false;
        }
        const Dataset &pk = DS_PK();
        if ((pk.fieldByName(QStringLiteral("EPA")).asFloat() <= -0.10
             || pk.fieldByName(QStringLiteral("SaaRahaa")).asFloat() <= -0.10)
            && !m_viestit->kysy(otsikko, QStringLiteral("Epa tai nettorahapalkka negatiivinen.\nHyväksytkö tämän ?")))
            return false;
        if (verokortitonPidatys && !m_viestit->kysy(otsikko, VerokortitonPidatysTeksti(*verokortitonPidatys)
                                                                 + QStringLiteral("\nHyväksytkö tämän ?")))
            return false;

        TVNQuery q;
        q.addSql(QStringLiteral("SELECT DISTINCT TekijaNro, Hetu,Ulkomhetu"));
        q.addSql(QStringLiteral("FROM VN_HENKILOT"));
        q.addSql(QStringLiteral("WHERE"));
        q.addSql(QStringLiteral("(TekijaNro = :TekijaNro)"));
        q.setParam(QStringLiteral("TekijaNro"), tekijaNro);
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
        PalkkaVirhe(QStringLiteral("Virhe Ac_hyvaksyExecute: "), e);
        return false;
    }

    try {
        // The calculated figures, the employee's sums, the stage, the rows and
        // the diary marks go together.
        Transaction transaktio(*m_dm.DatabaseVN);
        TaytaVastalajit();
        Laske();
        m_dm.PostaaTaulu(m_dm.Tb_HENKILOT);
        const Dataset &pk = DS_PK();
        if (m_dm.HenkilonRivi(tekijaNro)) {
            const QDate loppuu = pk.fieldByName(QStringLiteral("LoppuuPvm")).asDate();
            m_dm.KirjoitaHenkilolle(tekijaNro,
                                    {{QStringLiteral("ViimMaksuPvm"), pk.fieldByName(QStringLiteral("KuittausPvm")).value()},
                                     {QStringLiteral("ViimAnsioPvm"), pk.fieldByName(QStringLiteral("LoppuuPvm")).value()},
                                     {QStringLiteral("Lopetus_pvm"), viimeinenPalkka ? QVariant(loppuu) : QVariant()}});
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
        paivitaTaulut();
        return false;
    }
    paivitaTaulut();
    return true;
}

bool TPalkanKirjaus::PalautaKeskeneraiseksi(const QString &otsikko)
{
    const int nyt = vaihe();
    if (nyt <= 0) {
        m_viestit->varoitus(QStringLiteral("Tila on kesken -> ei voi tehdä tilamuutosta!"));
        return false;
    }
    const QString kysymys = nyt == 1 ? QStringLiteral("Haluatko todella muuttaa jo hyväksyttyä palkkaa ?")
                                     : QStringLiteral("Palkka on merkitty jo maksetuksi.\n"
                                                      "Haluatko silti muokata jo kuitattua palkkaa?");
    if (!m_viestit->kysy(otsikko, kysymys))
        return false;
    const bool kirjoitettu = kirjoitaVaihe(0, QStringLiteral("Virhe Ac_TilaMuutosExecute: "), [this] {
        m_dm.PostaaTaulu(m_dm.Tb_HENKILOT);
        if (m_dm.HenkilonRivi(tekijaNro))
            paivitaHenkilonSummat(true);
    });
    paivitaTaulut();
    return kirjoitettu;
}

bool TPalkanKirjaus::kirjoitaVaihe(int uusi, const QString &virheteksti, const std::function<void()> &lisaksi)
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
        return true;
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(virheteksti + virheTeksti(e), 0);
        paivitaTaulut();
        return false;
    }
}

bool TPalkanKirjaus::Kateismaksu(const QString &otsikko, bool viimeinenPalkka)
{
    try {
        if (DS_PK().fieldByName(QStringLiteral("EPA")).asFloat() <= -0.10
            && !m_viestit->kysy(otsikko, QStringLiteral("EPA on negatiivinen!\nHyväksytkö tämän ?")))
            return false;
        // A pay in progress is written whole by its approval.
        if (vaihe() != 0)
            postaaOtsake();
    } catch (const std::exception &e) {
        PalkkaVirhe(QStringLiteral("Virhe Act_kateismaksuExecute: "), e);
        return false;
    }
    if (vaihe() == 0 && !Hyvaksy(otsikko, viimeinenPalkka)) {
        m_viestit->varoitus(QStringLiteral("Palkkaa ei hyväksytty, joten sitä ei merkitty maksetuksi."));
        return false;
    }
    return kirjoitaVaihe(2, QStringLiteral("Virhe Act_kateismaksuExecute: "), {});
}
