// The data module's persistent field order of the company tables where it
// differs from the physical layout.

#include "data/schema/tablecatalogue.h"

#include <QHash>

namespace schema {

namespace {

PersistentField data(const QString &name) { return {name, PersistentFieldKind::Data}; }
PersistentField lookup(const QString &name) { return {name, PersistentFieldKind::Lookup}; }
PersistentField calculated(const QString &name) { return {name, PersistentFieldKind::Calculated}; }

QList<PersistentField> dataFields(const QStringList &names)
{
    QList<PersistentField> fields;
    for (const QString &name : names)
        fields += data(name);
    return fields;
}

// The pay table as the data module declares it: the calculation engine clears
// every numeric field from Ennakot on in this order.
QList<PersistentField> palkat()
{
    QList<PersistentField> f = dataFields({"PalkkaNro", "PalkkaVuosi", "TekijaNro"});
    f += lookup("Tyontekija");
    f += dataFields({"PKSuorituslaji", "AlkaaPvm", "LoppuuPvm", "Pvm_kpl", "KuittausPvm", "Ennakot",
                     "Brutto", "EPA", "EPASotu", "EPAElakePalkka", "EPATVM", "Vero", "LomaKorvaus",
                     "Tja16", "VahEnEpid", "MuutVah", "Sotu", "LELTt", "LELTa", "TVMTt", "TVMTa",
                     "TELTt", "TELTa", "TaELtt", "TaELTa", "AutoEtu", "AsuntoKorko", "OptioEtu",
                     "LuonEd40", "LuonEd41", "LuonEd42", "LuonEd43", "LuonEd44", "LuonEd45",
                     "LuonEd46", "LuonEdYhteensa", "VeroalKustKorv", "VVEM70", "VVEM71", "VVEM72",
                     "VVEM73", "VVEM74", "SaaRahaa", "UlkOpVah", "Pvaihe", "KPVaihe", "Vara1",
                     "Valittu", "Vara2"});
    f += calculated("VaiheNimi");
    f += calculated("KpVaiheNimi");
    f += dataFields({"Tulostettu", "AyMaksu", "Lomaraha", "Lisat", "TekijaNimi"});
    f += lookup("SukunimiEtunimi");
    f += dataFields({"AutoTAPerKorvaus", "AutoKM", "AutoIkaRyhma", "AutoVapaaEtu", "AutoKayttoEtu",
                     "VeroVapYht", "KokoPvRaha", "OsaPvRaha", "UlkoPvRaha", "AteriaKorv",
                     "KmYhteensa", "KmRahana", "EPASotuton", "SvMaksu", "PmPalkkaMalli",
                     "PvRahaMaksu", "HenkiloPiiri", "Selite", "LuontEdPidKorv", "Ulosotto",
                     "MuutKorvaukset", "EiTyel"});
    return f;
}

QList<PersistentField> laskentatiedot()
{
    return dataFields({"PalkkaVuosi", "TekijaElaVakPros", "TantajaTEL", "TantajaLEL", "TantajaTaEL",
                       "TekijaTVMpros", "TantajaSotuPros", "TantajaTVMpros", "TantajaTELtili",
                       "TantajaTELkp", "TantajaLELtili", "TantajaLELkp", "TantajaTaELtili",
                       "TantajaTaELkp", "TantajaSotuTili", "TantajaSotuKp", "TantajaTvmTili",
                       "TantajaTvmKp", "Muokattu", "Muokkaaja", "TekijaSvMaksuPros", "OsaOmTVMPros",
                       "TekijaElaVakPros53", "PvRahaMaksu", "SotuVapautus", "TyELAlaraja"});
}

QList<PersistentField> palkkaRivit()
{
    return dataFields({"PrTekijaNro", "PrPalkkaNro", "PrNro", "PrPLNro", "PrMaara", "PrYksikko",
                       "PrAhinta", "PrKerroin", "PrYhteensa", "PrSelite", "PrKustP", "PrPK"});
}

QList<PersistentField> paivakirja()
{
    QList<PersistentField> f = dataFields({"Tunnus", "TekijaNro", "PoimijaNro", "Pvm", "TLaji", "Maara",
                                           "Ahinta", "Korjaus", "Yhteensa", "TietoLahde", "Kuitattu",
                                           "PalkkaNro", "PalkkariviNro", "Lisatietoja", "Syottoaika",
                                           "Syottaja", "Muutosaika", "Muuttaja"});
    f += lookup("TekijaNimi");
    f += dataFields({"Tyokohde", "GUID"});
    return f;
}

QList<PersistentField> hinnasto()
{
    return dataFields({"TLaji", "Tyokohde", "TekijaNro", "Pvm", "Hinta"});
}

// The company details as the data module declares them: the first sixteen
// fields and three more; the rest belong to the ledgers.
QList<PersistentField> yritystiedot()
{
    return dataFields({"Tunnus", "Nimi", "Nimi2", "KatuOs", "PostiNro", "PosOs", "Puhelin1", "Puhelin2",
                       "Fax", "Email", "www", "LyTunnus", "KauppaRekNro", "ALVRek", "Kotipaikka",
                       "YhtHlo", "MuokkausAika", "Muokkaaja", "Oletuspankkitili1"});
}

} // namespace

QList<PersistentField> persistentFieldOrder(const QString &table)
{
    static const QHash<QString, QList<PersistentField>> orders = {
        {"VN_PALKAT", palkat()},
        {"VN_LASKENTATIEDOT", laskentatiedot()},
        {"VN_PALKKARIVIT", palkkaRivit()},
        {"VN_PK", paivakirja()},
        {"VN_PK_HINNASTO", hinnasto()},
        {"MR_YRITYSTIEDOT", yritystiedot()},
    };
    return orders.value(table.toUpper());
}

} // namespace schema
