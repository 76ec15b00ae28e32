#include "payroll/palkka/palkkakform.h"

#include "data/dmodvn.h"
#include "data/uusitunnus.h"
#include "data/virheteksti.h"
#include "framework/controls/hylkays.h"
#include "payroll/palkka/palkkalomakkeentila.h"
#include "platform/clock/clock.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"

// The rows of the pay become the employee's pay model, used for the
// employee's next new pays.

int TPalkkaKForm::HaeUusiMalliNro()
{
    try {
        return UusiTunnus(QStringLiteral("VN_PM_Mallit"), QStringLiteral("MalliNro"));
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Act_TalletaMalliExecute.getmaxNro : ") + virheTeksti(e), 0);
        return 0;
    }
}

void TPalkkaKForm::Act_TalletaMalliExecute()
{
    if (!KentatKelpaavat(this))
        return;
    sitoutaMuokkaus();
    Table &mallit = *m_dm.Tb_PM_Mallit;
    try {
        const int nykyinen = m_dm.HaeHloMallipalkkaNro(m_kirjaus->tekijaNro);
        int malliNro = nykyinen;
        bool loytyi = false;
        try {
            loytyi = nykyinen > 0 && mallit.locate(QStringLiteral("MalliNro"), nykyinen);
        } catch (const std::exception &e) {
            TDModVN::IlmoitaVirhe(QStringLiteral("Virhe: HaeHloRecord / ") + virheTeksti(e));
        }
        if (loytyi) {
            mallit.edit();
            mallit.fieldByName(QStringLiteral("Muokattu")).setValue(Clock::now());
            mallit.fieldByName(QStringLiteral("Muokkaaja")).setValue(TDModVN::HaeKayttajaNimi());
        } else {
            malliNro = HaeUusiMalliNro();
            mallit.append();
            mallit.fieldByName(QStringLiteral("Luotu")).setValue(Clock::now());
            mallit.fieldByName(QStringLiteral("Luoja")).setValue(TDModVN::HaeKayttajaNimi());
        }
        mallit.fieldByName(QStringLiteral("MalliNro")).setValue(malliNro);
        mallit.fieldByName(QStringLiteral("TekijaNro")).setValue(m_kirjaus->tekijaNro);
        // The type is part of the key: a model saved without one gets the
        // empty type 0, as the new company's row has it.
        if (mallit.fieldByName(QStringLiteral("Yleinen")).isNull())
            mallit.fieldByName(QStringLiteral("Yleinen")).setValue(0);

        if (!kysyPalkkamallinTiedot(mallit)) {
            mallit.cancel();
            return;
        }
        // The model, its rows and the links to it are written together.
        Transaction transaktio(*m_dm.DatabaseVN);
        mallit.post();
        m_kirjaus->kirjoitaOtsakkeeseen(QStringLiteral("PmPalkkaMalli"), malliNro);
        m_kirjaus->postaaOtsake();
        m_dm.PostaaTaulu(m_dm.Tb_HENKILOT);
        m_dm.KirjoitaHenkilolle(m_kirjaus->tekijaNro, {{QStringLiteral("PalkkaMalli"), malliNro}});
        LaskeRiviMuutoksesta = false;
        // The header written above goes with the pay's own rows.
        if (vaihe() == 0)
            m_kirjaus->TalletaRivit(false);
        m_kirjaus->talletettavaMalli = malliNro;
        m_kirjaus->TalletaRivit(true);
        transaktio.commit();
        m_kirjaus->malliNro = malliNro;
        m_dm.Tb_PM_rivit->refresh();
        if (m_dm.Tb_HENKILOT->state() == Dataset::State::Browse)
            m_dm.Tb_HENKILOT->refresh();
    } catch (const std::exception &e) {
        TDModVN::Ilmoita(QStringLiteral("Virhe TPalkkaKForm.Act_TalletaMalliExecute: ") + virheTeksti(e), 0);
        if (mallit.state() != Dataset::State::Browse)
            mallit.cancel();
        mallit.refresh();
        m_kirjaus->paivitaTaulut();
    }
}
