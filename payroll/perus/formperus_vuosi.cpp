// The pay year: changing it and deleting a year's calculation data.

#include "data/dmodvn.h"
#include "data/palkkatoiminnot.h"
#include "data/palkkavuosi.h"
#include "data/virheteksti.h"
#include "payroll/perus/formperus.h"
#include "payroll/perus/perustarkistukset.h"
#include "payroll/perus/perusviestit.h"
#include "payroll/perus/tietolista.h"
#include "payroll/perus/vuositallennus.h"
#include "payroll/perus/yrityksentaulu.h"
#include "platform/db/table.h"

void TFormPerus::Act_PalkkavuodenVaihtoExecute()
{
    LaskentatiedotLuotu = false;
    const int vanha = DModVN->tb_OHJAUSTIEDOT->fieldByName(QStringLiteral("Palkkavuosi")).asInteger();
    // A refused year is said and asked again, the text kept for correction,
    // until a year is taken or the question is cancelled.
    QString vastaus;
    std::optional<int> uusi;
    while (!uusi) {
        if (!Viestit().kysyTeksti(QStringLiteral("Palkkavuoden vaihto"), QStringLiteral("Uusi palkkavuosi"), vastaus))
            return;
        const auto luku = Kokonaisluku(vastaus);
        if (!luku)
            TDModVN::Ilmoita(QStringLiteral("Virheellinen palkkavuosi: ") + vastaus, 0);
        else if (!PalkkavuosiRajoissa(vanha, *luku))
            Viestit().virhe(QStringLiteral("Antamasi palkkavuosi on liian iso tai liian pieni!"));
        else
            uusi = luku;
    }
    TPalkkavuosi(*DModVN, &DatanViestit()).VaihdaPalkkavuosi(*uusi);
    // A switch that failed was reported by the data module and left the old year.
    if (*uusi != vanha && NykyinenPalkkavuosi == *uusi)
        TDModVN::Ilmoita(QStringLiteral("Palkkavuosi vaihdettu: %1 -> %2").arg(vanha).arg(*uusi), 2);
    // Only a later year starts the employees' year anew: going back to an
    // earlier year (to file or correct it) keeps what was typed for this one.
    if (LaskentatiedotLuotu && *uusi < vanha) {
        Viestit().tieto(QStringLiteral("Palkkavuosi vaihdettu aiempaan vuoteen %1.\n Työntekijöiden tänä vuonna "
                                       "maksettua EPA:a ja ennakonpidätyksen alaista palkkaa ennen tätä työsuhdetta "
                                       "ei nollattu: ne säilyvät ennallaan.")
                            .arg(*uusi));
    } else if (LaskentatiedotLuotu) {
        TPalkkavuosi(*DModVN, &DatanViestit()).NollaaHloJoMaksetut();
        Viestit().tieto(QStringLiteral("Palkkavuosi vaihdettu.\n"
                                       " Työntekijän ennakonpidätyksen laskentatiedoissa nollataan:\n"
                                       "  - Tänä vuonna maksettu EPA.\n"
                                       "  - Enn. pid. alainen palkka ennen tätä työsuhdetta."));
    }
}

void TFormPerus::poistaPalkkavuosi()
{
    Table &lt = *DModVN->Tb_LASKENTATIEDOT;
    if (lt.isEmpty())
        return;
    const int vuosi = lt.fieldByName(QStringLiteral("PalkkaVuosi")).asInteger();
    if (TPalkkaToiminnot(*DModVN, &DatanViestit()).PalkkojaTekijallaPalkkavuonna(vuosi) >= 1) {
        Viestit().viesti(QStringLiteral("Maksettu  palkkoja löytyy poistettavalta vuodelta") + QString::number(vuosi)
                         + QStringLiteral(" !. Ne täytyy ensin poistaa ennen kuin palkkavuoden poisto on mahdollinen"));
        return;
    }
    if (vuosi == NykyinenPalkkavuosi) {
        Viestit().varoitus(
            QStringLiteral("Nykyista kirjausvuotta ei voi poistaa. Vaihda kirjausvuotta ja poista laskentatiedot sitten!"));
        return;
    }
    if (!Viestit().kysy(QStringLiteral("Haluatko todella poistaa laskentatiedot vuodelta %1?").arg(vuosi)))
        return;
    bool poistettu = true;
    try {
        PoistaPalkkavuodenTiedot(*DModVN->DatabaseVN, vuosi, YrityksenTauluOlemassa(QStringLiteral("VN_KerailyPalkkaLajit")));
    } catch (const std::exception &e) {
        poistettu = false;
        TDModVN::IlmoitaVirhe(QStringLiteral("Palkkavuoden poisto: ") + virheTeksti(e));
    }
    try {
        lt.refresh();
        DModVN->Tb_PL->refresh();
    } catch (const std::exception &e) {
        TDModVN::IlmoitaVirhe(virheTeksti(e));
    }
    if (poistettu)
        Viestit().tieto(QStringLiteral("Palkkavuosi ja laskentatiedot poistettu!"));
}
