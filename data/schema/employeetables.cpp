// Company tables of employees, pay types, yearly calculation data, the
// control row, personnel groups, collection-kind pay types and monthly
// notice sums.

#include "data/schema/tabledefs.h"
#include "data/schema/tablebuilders.h"

namespace schema::tables {

using namespace build;

// Employees.
TableDef vnHenkilot()
{
    // Each employee is one row under the single key field TekijaNro; PalkkaVuosi is not part of
    // the key, so an employee has no separate row per year. VX_KPLTja sizes its Nimi column from
    // this table by looking up Sukunimi and Etunimet by name: with the widths here that is 30 + 1
    // + 30 = 61 characters. Renaming either field breaks that lookup, and resizing one changes
    // that work table too. The index field names must match the field names below, apart from
    // letter case.
    return table("VN_HENKILOT", 1,
        {
            longInt("TekijaNro"),
            longInt("PoimijaNro"),
            longInt("PalkkaVuosi"),
            alpha("Sukunimi", 30),
            alpha("Etunimet", 30),
            alpha("Lisanimi", 30),
            alpha("Hetu", 12),
            alpha("UlkomHetu", 16),
            alpha("Sukupuoli", 1),
            alpha("Ammattinimike", 30),
            alpha("LahiOs", 30),
            alpha("PostiNro", 10),
            alpha("PostiPaikka", 30),
            alpha("UlkomLahiOs", 50),
            alpha("UlkomPostiNro", 10),
            alpha("UlkomKaupunki", 30),
            alpha("Kotivaltio", 30),
            alpha("Puh1", 20),
            alpha("Puh2", 20),
            alpha("SPosti", 50),
            alpha("Omainen", 70),
            shortInt("ElakeVakuutus"),
            longInt("LomakorvausLaji"),
            alpha("Verotuskunta", 3),
            number("EnnakonPpros"),
            number("EnnakonPLisaPros"),
            number("EnnakonPLisaPros2"),
            number("Pvraja_e"),
            number("VuosiRaja_e"),
            number("VuosiRaja2_e"),
            number("JoMaksettu"),
            date("Tullut_pvm"),
            date("Lopetus_pvm"),
            longInt("Suorituslaji"),
            alpha("Pankki", 30),
            alpha("TiliNro", 30),
            number("TuntiPalkka"),
            date("ViimMaksuPvm"),
            date("ViimAnsioPvm"),
            number("MaksettuEPA"),
            number("MaksettuEnnPid"),
            number("MaksettuTVM"),
            number("MaksettuVahEEnnP"),
            number("MaksettuAy"),
            number("MaksettuVerottomat"),
            number("MaksettuKateen"),
            timestamp("Muokattu"),
            alpha("Muokkaaja", 30),
            memo("Lisatietoja", 50),
            number("KumPidPalkka"),
            longInt("KKpalkka"),
            number("KKraja_e"),
            number("RahapalkkaSum"),
            number("LuontoisedutSum"),
            number("ElakeVakMSum"),
            longInt("HloLaskeTVM"),
            alpha("VuosiIlm23", 1),
            longInt("VuosiIlm24"),
            longInt("VuosiIlm25"),
            longInt("VuosiIlm42"),
            longInt("VuosiIlm43"),
            longInt("VuosiIlm44"),
            longInt("VuosiIlm45"),
            longInt("VuosiIlm46"),
            longInt("PalkkaMalli"),
            number("PvRahaMaksuSum"),
            alpha("HenkiloPiiri", 1),
            alpha("Maatunnus", 2),
            alpha("IBANTilinumero", 35),
            alpha("BICKoodi", 15),
            logical("UlkomaalaisenOsoite"),
            date("voimassa"),
            date("TyELVakAlkaa"),
        },
        // Index fields are named as the table spells them; the engine matches
        // "sukunimi", "Tullut_Pvm" and "Lopetus_Pvm" to these fields.
        {
            descendingIndex("TXTTekijaNroDesc", {"TekijaNro"}),
            index("TXPoimijaNro", {"PoimijaNro"}),
            descendingIndex("TXPoimijaNroDesc", {"PoimijaNro"}),
            index("TXSukunimi", {"Sukunimi"}),
            descendingIndex("TXSukunimiDesc", {"Sukunimi"}),
            index("TXEtunimet", {"Etunimet"}),
            descendingIndex("TXEtunimetDesc", {"Etunimet"}),
            index("TXTullut_Pvm", {"Tullut_pvm"}),
            descendingIndex("TXTullut_PvmDesc", {"Tullut_pvm"}),
            index("TXLopetus_Pvm", {"Lopetus_pvm"}),
            descendingIndex("TXLopetus_PvmDesc", {"Lopetus_pvm"}),
        });
}

// Pay types, one set for each pay year.
TableDef vnPalkkalajit()
{
    // The key is the first two fields, PLPalkkaVuosi and PLNro, so the same pay-type number
    // appears once in each pay year. The base-data chart built from this table drops PLPalkkaVuosi
    // and puts MalliNro in front. Field 0 is skipped, and field 1, PLNro, is below the company key
    // count of 2, so it raises the chart's key count from 1 to 2. The chart is then keyed by
    // MalliNro and PLNro. Moving any field ahead of PLNro would change that chart's key.
    return table("VN_PALKKALAJIT", 2,
        {
            longInt("PLPalkkaVuosi"),
            longInt("PLNro"),
            alpha("PLNimi", 50),
            shortInt("PLTyyppi"),
            shortInt("PLPlusMiinus"),
            number("PLKerroin"),
            shortInt("PLEnnpid"),
            shortInt("PLLaskeSotu"),
            shortInt("PLLaskeElake"),
            shortInt("PlLaskeTVM"),
            shortInt("PLVuosiIlmKoodi"),
            longInt("PLSuorituslaji"),
            shortInt("PLPaivitysKoodi"),
            alpha("PLTiliNro", 10),
            alpha("PLKP", 10),
            number("PLMaara"),
            alpha("PLYks", 10),
            number("PLAhinta"),
            shortInt("PLEdit"),
            timestamp("PLMuokattu"),
            alpha("PLMuokkaaja", 10),
            memo("PLSelite", 100),
            longInt("PLVastaPL"),
            shortInt("PLYksKuittaus"),
            shortInt("PLSuosikki"),
            shortInt("PLRiviEdit"),
        },
        {
            index("NameOrder", {"PLNimi"}),
        });
}

// Contribution percentages and bookkeeping accounts of each year.
TableDef vnLaskentatiedot()
{
    // One row per pay year, keyed by PalkkaVuosi. The base-data table of calculation data returns
    // this very definition, so any change here alters both the company table and the base-data
    // table.
    return table("VN_LASKENTATIEDOT", 1,
        {
            longInt("PalkkaVuosi"),
            number("TekijaElaVakPros"),
            number("TantajaTEL"),
            number("TantajaLEL"),
            number("TantajaTaEL"),
            number("TekijaTVMpros"),
            number("TantajaTVMpros"),
            number("TantajaSotuPros"),
            alpha("TantajaTELtili", 10),
            alpha("TantajaTELkp", 10),
            alpha("TantajaLELtili", 10),
            alpha("TantajaLELkp", 10),
            alpha("TantajaTaELtili", 10),
            alpha("TantajaTaELkp", 10),
            alpha("TantajaSotuTili", 10),
            alpha("TantajaSotuKp", 10),
            alpha("TantajaTvmTili", 10),
            alpha("TantajaTvmKp", 10),
            timestamp("Muokattu"),
            alpha("Muokkaaja", 30),
            number("TekijaSvMaksuPros"),
            number("OsaOmTVMPros"),
            number("TekijaElaVakPros53"),
            number("PvRahaMaksu"),
            shortInt("SotuVapautus"),
            number("TyELAlaraja"),
        });
}

// The control row.
TableDef vnOhjaustiedot()
{
    // Unkeyed: the table holds a single row.
    return table("VN_OHJAUSTIEDOT", 0,
        {
            longInt("Palkkavuosi"),
            number("LomaKorvausPros"),
            money("Tuntipalkka"),
            shortInt("Rahayksikkö"),
            alpha("LELNro", 15),
            alpha("TaELNro", 15),
            longInt("Pankkitili"),
        });
}

// Personnel groups.
TableDef vnHenkiloPiiri()
{
    // Nro is the key and is only one character wide, the same width as the employee table's
    // HenkiloPiiri field. A wider group number would not fit into an employee row without widening
    // that field as well.
    return table("VN_HenkiloPiiri", 1,
        {
            alpha("Nro", 1),
            alpha("Nimi", 30),
            alpha("Sopimusnro", 20),
        });
}

// Which collection kind each pay type of a pay year belongs to.
TableDef vnKerailyPalkkaLajit()
{
    // The key's "PLPalkkaVuosi" is the field spelled PLPalkkavuosi.
    return table("VN_KerailyPalkkaLajit", 3,
        {
            longInt("PLPalkkavuosi"),
            longInt("PLNro"),
            longInt("KLTunnus"),
        });
}

// Sums of the monthly notice to the tax administration, one row a month.
TableDef vnKkIlmoitus()
{
    // Keyed by Vuosi and KK, so there is one row per year and month. A second notice for the same
    // month must update its row, not add another.
    return table("VN_KK_ilmoitus", 2,
        {
            longInt("Vuosi"),
            shortInt("KK"),
            number("K506"),
            number("K508"),
            number("K510"),
            number("K515"),
            number("K516"),
            number("K501"),
            number("K502"),
            number("K503"),
            number("K504"),
            number("K505"),
            number("K507"),
            number("K509"),
        });
}

} // namespace schema::tables
