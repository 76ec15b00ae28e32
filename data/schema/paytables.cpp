// Company tables of pays, pay rows and pay models.

#include "data/schema/tabledefs.h"
#include "data/schema/tablebuilders.h"

namespace schema::tables {

using namespace build;

// Pay headers, one row a pay.
TableDef vnPalkat()
{
    return table("VN_PALKAT", 1,
        {
            longInt("PalkkaNro"),
            longInt("PalkkaVuosi"),
            longInt("TekijaNro"),
            longInt("PKSuorituslaji"),
            date("AlkaaPvm"),
            date("LoppuuPvm"),
            longInt("Pvm_kpl"),
            date("KuittausPvm"),
            number("Ennakot"),
            number("Brutto"),
            number("EPA"),
            number("EPASotu"),
            number("EPAElakePalkka"),
            number("EPATVM"),
            number("Vero"),
            number("LomaKorvaus"),
            number("Lomaraha"),
            number("Lisat"),
            number("Tja16"),
            number("VahEnEpid"),
            number("MuutVah"),
            number("Sotu"),
            number("LELTt"),
            number("LELTa"),
            number("TVMTt"),
            number("TVMTa"),
            number("TELTt"),
            number("TELTa"),
            number("TaELtt"),
            number("TaELTa"),
            number("AutoEtu"),
            number("AutoTAPerKorvaus"),
            number("AutoKM"),
            alpha("AutoIkaRyhma", 5),
            number("AutoVapaaEtu"),
            number("AutoKayttoEtu"),
            number("AsuntoKorko"),
            number("OptioEtu"),
            number("LuonEd40"),
            number("LuonEd41"),
            number("LuonEd42"),
            number("LuonEd43"),
            number("LuonEd44"),
            number("LuonEd45"),
            number("LuonEd46"),
            number("LuonEdYhteensa"),
            number("VeroVapYht"),
            number("KokoPvRaha"),
            number("OsaPvRaha"),
            number("UlkoPvRaha"),
            number("AteriaKorv"),
            number("KmYhteensa"),
            number("KmRahana"),
            number("VeroalKustKorv"),
            number("VVEM70"),
            number("VVEM71"),
            number("VVEM72"),
            number("VVEM73"),
            number("VVEM74"),
            number("SaaRahaa"),
            number("UlkOpVah"),
            number("AyMaksu"),
            shortInt("Pvaihe"),
            shortInt("KPVaihe"),
            shortInt("Tulostettu"),
            number("Vara1"),
            alpha("Valittu", 1),
            number("Vara2"),
            alpha("TekijaNimi", 50),
            number("EPASotuton"),
            number("SvMaksu"),
            longInt("PmPalkkaMalli"),
            number("PvRahaMaksu"),
            alpha("HenkiloPiiri", 1),
            alpha("Selite", 200),
            number("LuontEdPidKorv"),
            number("Ulosotto"),
            number("MuutKorvaukset"),
            shortInt("EiTyel"),
        },
        {
            descendingIndex("PalkkaNroDesc", {"PalkkaNro"}),
            descendingIndex("IndexKPVaiheDesc", {"KPVaihe", "Pvaihe", "TekijaNimi", "KuittausPvm", "SaaRahaa"}),
            index("IndexKPVaiheAsc", {"KPVaihe", "Pvaihe", "TekijaNimi", "KuittausPvm", "SaaRahaa"}),
            descendingIndex("IndexPvaiheDesc", {"Pvaihe", "KPVaihe", "TekijaNimi", "KuittausPvm", "SaaRahaa"}),
            index("IndexPvaiheAsc", {"Pvaihe", "KPVaihe", "TekijaNimi", "KuittausPvm", "SaaRahaa"}),
            index("IndexSaaRahaaAsc", {"SaaRahaa", "TekijaNimi"}),
            descendingIndex("IndexSaaRahaaDesc", {"SaaRahaa", "TekijaNimi"}),
            descendingIndex("IndexVeroVapYhtDesc", {"VeroVapYht", "SaaRahaa"}),
            index("IndexVeroVapYhtAsc", {"VeroVapYht", "SaaRahaa"}),
            descendingIndex("IndexVeroDesc", {"Vero", "SaaRahaa"}),
            index("IndexVeroAsc", {"Vero", "SaaRahaa"}),
            descendingIndex("IndexLuonEdYhteensaDesc", {"LuonEdYhteensa", "SaaRahaa"}),
            index("IndexLuonEdYhteensaAsc", {"LuonEdYhteensa", "SaaRahaa"}),
            descendingIndex("IndexBruttoDesc", {"Brutto", "SaaRahaa"}),
            index("IndexBruttoAsc", {"Brutto", "SaaRahaa"}),
            descendingIndex("IndexKuittausPvmDesc", {"KuittausPvm", "TekijaNimi"}),
            index("IndexKuittausPvmAsc", {"KuittausPvm", "TekijaNimi"}),
            descendingIndex("IndexLoppuuPvmDesc", {"LoppuuPvm"}),
            index("IndexLoppuuPvmAsc", {"LoppuuPvm"}),
            descendingIndex("IndexAlkaaPvmDesc", {"AlkaaPvm"}),
            index("IndexAlkaaPvmAsc", {"AlkaaPvm"}),
            descendingIndex("IndexTekijaNimiDesc", {"TekijaNimi", "KuittausPvm"}),
            index("IndexTekijaNimiAsc", {"TekijaNimi", "KuittausPvm"}),
            // The conditions of the pay list, the marks, the slips and the payment file.
            index("IndexPalkkaVuosi", {"PalkkaVuosi"}),
            plainIndex("IndexValittu", {"Valittu"}),
            index("IndexTekijaNroVuosi", {"TekijaNro", "PalkkaVuosi", "KuittausPvm"}),
        });
}

// Pay rows, one row a row of a pay.
TableDef vnPalkkaRivit()
{
    return table("VN_PalkkaRivit", 3,
        {
            longInt("PrPalkkaNro"),
            longInt("PrTekijaNro"),
            longInt("PrNro"),
            longInt("PrPLNro"),
            number("PrMaara"),
            alpha("PrYksikko", 10),
            number("PrAhinta"),
            number("PrKerroin"),
            number("PrYhteensa"),
            alpha("PrSelite", 70),
            longInt("PrKustP"),
            shortInt("PrPK"),
        });
}

// Pay models: saved sets of pay rows.
TableDef vnPmMallit()
{
    return table("VN_PM_Mallit", 3,
        {
            longInt("MalliNro"),
            longInt("Yleinen"),
            longInt("TekijaNro"),
            alpha("MalliNimi", 30),
            timestamp("Luotu"),
            alpha("Luoja", 20),
            timestamp("Muokattu"),
            alpha("Muokkaaja", 20),
        });
}

// Rows of a pay model: the layout and key of the pay rows.
TableDef vnPmRivit()
{
    TableDef t = vnPalkkaRivit();
    t.name = "VN_PM_Rivit";
    return t;
}

} // namespace schema::tables
