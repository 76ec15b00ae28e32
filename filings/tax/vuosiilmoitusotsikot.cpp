#include "filings/tax/vuosiilmoitusotsikot.h"

#include "platform/db/field.h"
#include "platform/db/memdataset.h"

#include <QHash>

namespace {

// The columns of the payee, source-tax and summary tables. The payee and
// source-tax tables share some names (KOHTA17 to KOHTA24) with another
// meaning; their titles are chosen by the table.
const QHash<QString, QString> &yhteiset()
{
    static const QHash<QString, QString> otsikot = {
        {QStringLiteral("Rivinro"), QStringLiteral("Rivi")},
        {QStringLiteral("TekijaNro"), QStringLiteral("Työntekijän nro")},
        {QStringLiteral("Suorituslaji"), QStringLiteral("Suorituslaji")},
        {QStringLiteral("SLTUNNUS"), QStringLiteral("Suorituslajin tunnus")},
        {QStringLiteral("Hetu"), QStringLiteral("Henkilö- tai y-tunnus")},
        {QStringLiteral("Sukunimi"), QStringLiteral("Sukunimi")},
        {QStringLiteral("Etunimet"), QStringLiteral("Etunimet")},
        {QStringLiteral("KOHTA3"), QStringLiteral("Vuosi")},
    };
    return otsikot;
}

const QHash<QString, QString> &saajat()
{
    static const QHash<QString, QString> otsikot = {
        {QStringLiteral("KOHTA14"), QStringLiteral("Rahapalkka (114)")},
        {QStringLiteral("KOHTA15"), QStringLiteral("Ennakonpidätys (115)")},
        {QStringLiteral("KOHTA16"), QStringLiteral("Työntekijän eläke- ja työttömyysvakuutusmaksut (116)")},
        {QStringLiteral("KOHTA17"), QStringLiteral("Vähennys ennen ennakonpidätystä (117)")},
        {QStringLiteral("KOHTA20"), QStringLiteral("Autoetu (120)")},
        {QStringLiteral("KOHTA21"), QStringLiteral("Autoedusta maksettu korvaus (121)")},
        {QStringLiteral("KOHTA22"), QStringLiteral("Autoedun kilometrit (122)")},
        {QStringLiteral("KOHTA23"), QStringLiteral("Auton ikäryhmä (123)")},
        {QStringLiteral("KOHTA24"), QStringLiteral("Vapaa autoetu (124)")},
        {QStringLiteral("KOHTA25"), QStringLiteral("Auton käyttöetu (125)")},
        {QStringLiteral("KOHTA30"), QStringLiteral("Asuntolainan korkoetu (130)")},
        {QStringLiteral("KOHTA35"), QStringLiteral("Työsuhdeoptio- ja osake-etu (135)")},
        {QStringLiteral("KOHTA36"), QStringLiteral("Sotumaksuton palkka (136)")},
        {QStringLiteral("KOHTA40"), QStringLiteral("Luontoisedut (140)")},
        {QStringLiteral("KOHTA41"), QStringLiteral("Luontoisedusta perityt korvaukset (141)")},
        {QStringLiteral("KOHTA42"), QStringLiteral("Asuntoetu (142)")},
        {QStringLiteral("KOHTA43"), QStringLiteral("Puhelinetu (143)")},
        {QStringLiteral("KOHTA44"), QStringLiteral("Ravintoetu (144)")},
        {QStringLiteral("KOHTA45"), QStringLiteral("Muu etu (145)")},
        {QStringLiteral("KOHTA46"), QStringLiteral("Ravintoedusta peritty korvaus vastaa verotusarvoa (146)")},
        {QStringLiteral("KOHTA50"), QStringLiteral("Verovapaat matkakorvaukset ilman kilometrikorvauksia (150)")},
        {QStringLiteral("KOHTA51"), QStringLiteral("Kotimaan kokopäiväraha (151)")},
        {QStringLiteral("KOHTA52"), QStringLiteral("Kotimaan osapäiväraha (152)")},
        {QStringLiteral("KOHTA53"), QStringLiteral("Ulkomaan päiväraha (153)")},
        {QStringLiteral("KOHTA54"), QStringLiteral("Ateriakorvaus (154)")},
        {QStringLiteral("KOHTA55"), QStringLiteral("Kilometrit (155)")},
        {QStringLiteral("KOHTA56"), QStringLiteral("Kilometrikorvaus (156)")},
        {QStringLiteral("KOHTA57"), QStringLiteral("Veronalainen kustannusten korvaus (157)")},
        {QStringLiteral("KOHTA112"), QStringLiteral("Viimeisin maksupäivä")},
        {QStringLiteral("KOHTA180"), QStringLiteral("Lisätieto (180)")},
        {QStringLiteral("KOHTA181"), QStringLiteral("Lisätieto (181)")},
        {QStringLiteral("KOHTA182"), QStringLiteral("Lisätieto (182)")},
    };
    return otsikot;
}

// The names of the source-tax part are those of the tax administration's
// guide of the notification for payees with limited tax liability.
const QHash<QString, QString> &lahdeverot()
{
    static const QHash<QString, QString> otsikot = {
        {QStringLiteral("KOHTA17"), QStringLiteral("Määrä, josta lähdevero on peritty (317)")},
        {QStringLiteral("KOHTA18"), QStringLiteral("Peritty lähdevero (318)")},
        {QStringLiteral("KOHTA19"), QStringLiteral("Rahapalkka (319)")},
        {QStringLiteral("KOHTA20"), QStringLiteral("Luontoisedut (320)")},
        {QStringLiteral("KOHTA21"), QStringLiteral("Lähdeverovähennys (321)")},
        {QStringLiteral("KOHTA22"), QStringLiteral("Verovapaat korvaukset (322)")},
        {QStringLiteral("KOHTA24"), QStringLiteral("Peritty sv-maksu (324)")},
        {QStringLiteral("KOHTA27"), QStringLiteral("Päivien lukumäärä (327)")},
        {QStringLiteral("KOHTA29"), QStringLiteral("Työntekijän eläke- ja työttömyysvakuutusmaksut (329)")},
    };
    return otsikot;
}

const QHash<QString, QString> &yhteenveto()
{
    static const QHash<QString, QString> otsikot = {
        {QStringLiteral("KOHTA602"), QStringLiteral("Vuosi")},
        {QStringLiteral("KOHTA614"), QStringLiteral("Vuokrat yhteensä (614)")},
        {QStringLiteral("KOHTA615"), QStringLiteral("Vuokrista toimitettu ennakonpidätys")},
        {QStringLiteral("KOHTA630"), QStringLiteral("Työnantajan sosiaaliturvamaksu")},
        // 631 and 670 as the summary record (VSPSVYHT) of the annual
        // notification's record description names them; the description
        // predates 2010, when the employer's social security contribution
        // became the employer's health insurance contribution.
        {QStringLiteral("KOHTA631"), QStringLiteral("Sairausvakuutusmaksusta tehtävät vähennykset (631)")},
        {QStringLiteral("KOHTA650"), QStringLiteral("Käsin annettava summa (650)")},
        {QStringLiteral("KOHTA670"), QStringLiteral("Sairausvakuutusmaksun alaisista palkoista vähennetty (670)")},
        {QStringLiteral("KOHTA640"), QStringLiteral("TyEL-maksut")},
        {QStringLiteral("KOHTA641"), QStringLiteral("LEL- ja TaEL-maksut")},
        {QStringLiteral("KOHTA660"), QStringLiteral("Vakuutetun sairausvakuutusmaksu")},
    };
    return otsikot;
}

} // namespace

void AsetaVuosiIlmoituksenOtsikot(MemDataset &taulu, VuosiIlmoituksenOsa osa)
{
    const QHash<QString, QString> &omat = osa == VuosiIlmoituksenOsa::Lahdevero     ? lahdeverot()
                                          : osa == VuosiIlmoituksenOsa::Yhteenveto ? yhteenveto()
                                                                                   : saajat();
    for (const auto &kentta : taulu.fields()) {
        // The queries spell some names in other case ("hetu", "Tekijanro").
        const QString nimi = kentta->name();
        for (const QHash<QString, QString> *otsikot : {&omat, &yhteiset()}) {
            for (auto it = otsikot->cbegin(); it != otsikot->cend(); ++it) {
                if (it.key().compare(nimi, Qt::CaseInsensitive) == 0)
                    kentta->setDisplayLabel(it.value());
            }
        }
    }
}
