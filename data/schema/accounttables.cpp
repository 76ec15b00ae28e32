// Company tables of payment orders, bank accounts, company details, the
// filing archive and the bookkeeping tables shared with the ledgers.

#include "data/schema/tabledefs.h"
#include "data/schema/tablebuilders.h"

namespace schema::tables {

using namespace build;

// Domestic payment orders.
TableDef vnLMPMaksut()
{
    return table("VN_LMPMaksut", 1,
        {
            longInt("Nro"),
            longInt("MVaihe"),
            longInt("KPVaihe"),
            longInt("ToiNro"),
            alpha("ToiNimi", 60),
            alpha("ToiNimi2", 40),
            alpha("ToiKatuos", 40),
            alpha("ToiPosNro", 10),
            alpha("ToiPosOs", 40),
            alpha("ToiPankki", 40),
            alpha("ToiAsNro", 10),
            alpha("ToiTiliNro", 30),
            alpha("LaskuNro", 10),
            date("LaskuPVM"),
            date("EraPVM"),
            longInt("ViiteTapa"),
            alpha("Viite", 255),
            number("LaskunSumma"),
            longInt("MaksatusPtili"),
            longInt("LMenoTLaji"),
            longInt("LSuoritusTLaji"),
            alpha("KpMaksatusTili", 6),
            alpha("KpOvTili", 6),
            longInt("EiKirjanpitoon"),
            date("VeloitusPVM"),
            alpha("VeloitusPTili", 20),
            date("SuoritusPVM"),
            fileName("Maksutied"),
            longInt("MTositeNro"),
            longInt("STositeNro"),
            alpha("Valittu", 1),
            alpha("MaksutiedostoPVM", 30),
        },
        {
            index("Erapaiva", {"EraPVM"}),
        });
}

// SEPA payment orders of a payment file: the domestic payment order with a
// longer payee name and six SEPA fields after it.
TableDef vnSEPAMaksut()
{
    TableDef t = vnLMPMaksut();
    t.name = "VN_SEPAMaksut";
    t.fields[4] = alpha("ToiNimi", 70);
    t.fields += {
        alpha("VeloitusPTiliSepa", 40),
        alpha("MaaKoodi", 3),
        alpha("ToiTiliBIC", 15),
        alpha("ToiTiliNroSepa", 40),
        alpha("SEPAsotu", 15),
        date("SEPApalkkaPv"),
    };
    return t;
}

// Register of payment files.
TableDef vnLMPRek()
{
    return table("VN_LMPRek", 1,
        {
            timestamp("Aika"),
            fileName("Tiedosto"),
            folderPath("Polku"),
            fileName("YritysNro"),  // the company folder's name
            alpha("Tunniste", 35),   // the SEPA file's message identifier
        });
}

// The company's bank accounts; the table has no VN_ prefix because the maker's ledgers share it.
TableDef ptilit()
{
    return table("PTILIT", 1,
        {
            autoInc("Nro"),
            alpha("TilinNro", 20),
            alpha("TilinNimi", 30),
            alpha("Tunnus", 9),
            longInt("PankkiOhjelma"),
            folderPath("MAPolku"),
            alpha("MaksuTili", 6),
            alpha("LMPTyyppi", 2),
            longInt("HenkiloID"),
            alpha("Nimitunniste", 40),
            timestamp("MuokkausAika"),
            alpha("Muokkaaja", 30),
            alpha("IBANTunniste", 11),
            shortInt("Factoring"),
            alpha("VerkkolaskuOsoite", 50),
            alpha("VerkkolaskuValittaja", 20),
            alpha("FactoringSopimus", 10),
            binary("FactoringTeksti", 200),
            alpha("FactoringMyyja", 5),
            alpha("IBANTilinumero", 35),
            alpha("BICKoodi", 15),
            alpha("TunnusSepa", 35),
        });
}

// Company details; the MR_ prefix is the sales ledger's, which shares the table.
TableDef mrYritystiedot()
{
    return table("MR_YRITYSTIEDOT", 1,
        {
            longInt("Tunnus"),
            alpha("Nimi", 50),
            alpha("Nimi2", 50),
            alpha("KatuOs", 50),
            alpha("PostiNro", 10),
            alpha("PosOs", 40),
            alpha("Puhelin1", 20),
            alpha("Puhelin2", 20),
            alpha("Fax", 20),
            alpha("Email", 50),
            alpha("www", 150),
            alpha("LyTunnus", 15),
            alpha("KauppaRekNro", 15),
            longInt("ALVRek"),
            alpha("Kotipaikka", 40),
            alpha("YhtHlo", 40),
            alpha("Oletuspankkitili1", 20),
            alpha("Oletuspankkitili2", 20),
            alpha("Oletuspankkitili3", 20),
            graphic("Lisatietoja1", 100),
            graphic("Lisatietoja2", 100),
            timestamp("MuokkausAika"),
            alpha("Muokkaaja", 30),
            alpha("Valtio", 30),
            alpha("Maakoodi", 3),
            alpha("OVTTunnus", 30),
        });
}

// Archive of the statutory filings sent.
TableDef vnAineisto()
{
    return table("VN_Aineisto", 1,
        {
            autoInc("id"),
            longInt("tyyppi"),
            longInt("vuosi"),
            longInt("kk"),
            timestamp("luotu"),
            alpha("muokkaaja", 30),
            binary("aineisto", 0), // the whole text lives outside the record
        });
}

// The bookkeeping chart of accounts, file Tilik.DB.
TableDef tiliK()
{
    return table("TiliK", 1,
        {
            alpha("TiliNro", 6),
            number("MalliNro"),
            longInt("Versio"),
            alpha("Selite", 50),
            alpha("Kaava", 6),
            alpha("D_k", 1),
            alpha("TaseL", 1),
            alpha("Vkohta", 10),
            alpha("Vtili", 6),
            longInt("TaseR"),
            shortInt("OTap"),
            alpha("Okp", 10),
            alpha("ALVK", 1),
            alpha("ALVP", 1),
            alpha("ALVTili", 6),
            alpha("C2", 2),
            alpha("Kaytossa", 1),
            shortInt("RiviLaji"),
            longInt("TS"),
            memo("Ohjeet", 100),
            timestamp("MuokattuPvm"),
            longInt("TiliTyyppi"),
            alpha("TilinpaatosTili", 6),
            alpha("TaseTulosKaava", 6),
            alpha("Vakioselite", 30),
            alpha("TilastoKoodi", 10),
            date("VoimassaoloAlku"),
            date("VoimassaoloLoppu"),
            longInt("Suppea"),
            alpha("ParentTiliNro", 6),
            alpha("ParentAlv17TiliNro", 6),
            longInt("TulosteSisennys"),
            longInt("TulostusTapa"),
            alpha("Lisaaja", 255),
            timestamp("LisaysPVM"),
            alpha("Muokkaaja", 255),
            longInt("ALVRyhmaID"),
        },
        {
            index("VKohtaAsc", {"Vkohta"}),
            descendingIndex("VkohtaDesc", {"Vkohta"}),
            descendingIndex("TiliNroDesc", {"TiliNro"}),
            index("SeliteAsc", {"Selite"}),
            descendingIndex("SeliteDesc", {"Selite"}),
            index("VTilit", {"Vtili"}),
            index("TiliNrot", {"TiliNro"}),
            index("ALVK_ALVP", {"ALVK", "ALVP"}),
            index("Kaavat", {"Kaava"}),
            index("KLajNimi", {"Kaytossa", "RiviLaji", "Selite"}),
            index("KLaj_TTili", {"Kaytossa", "RiviLaji", "TaseL", "TiliNro"}),
            index("T_TKoodit", {"TaseL"}),
            index("LajNro", {"RiviLaji", "TiliNro"}),
        });
}

// VAT codes, file ALV.DB.
TableDef alv()
{
    return table("ALV", 1,
        {
            alpha("N", 1),
            number("ALVPro"),
            alpha("Nimi", 30),
            date("VoimassaoloAlku"),
            date("VoimassaoloLoppu"),
            longInt("ALVRyhmaID"),
        },
        {
            index("Prosentti", {"ALVPro"}),
            index("RyhmaProsentti", {"ALVRyhmaID", "ALVPro"}),
        });
}

// VAT groups, file ALVRyhma.DB.
TableDef alvRyhma()
{
    return table("ALVRyhma", 1,
        {
            longInt("ALVRyhmaID"),
            alpha("ALVRyhmaSelite", 50),
        });
}

// The bookkeeping program's posting table, file Vien.DB. The payroll inserts
// the postings of its transfer here and reads the largest voucher number of a
// voucher type. A row is one posting: voucher type TL, voucher number TNro,
// row key RNro (unique within the voucher), Merkki (always 0), the month of
// the fiscal period Kkausi, the date Pvm, the account Tilinro, the amount
// Summa without VAT, the description Selite, and for a row with VAT its VAT
// account, VAT amount, rate code and the amount with VAT. The bookkeeping
// program's other columns are its own; the payroll writes none of them.
TableDef vien()
{
    return table("vien", 3,
        {
            longInt("TL"),
            longInt("TNro"),
            longInt("RNro"),
            number("Merkki"),
            longInt("Kkausi"),
            date("Pvm"),
            alpha("Tilinro", 6),
            number("Summa"),
            alpha("Selite", 50),
            alpha("ALVTili", 6),
            number("ALVSumma"),
            alpha("ALVProsenttiKoodi", 1),
            number("Bruttosumma"),
        },
        {
            index("TiliPvm", {"Tilinro", "Pvm"}),
        });
}

// The bookkeeping program's voucher types, file TOSLAJI.DB: the type's number
// TLaji, its description Selite and Alku, the number of the type's first
// voucher.
TableDef toslaji()
{
    return table("toslaji", 1,
        {
            longInt("TLaji"),
            alpha("Selite", 40),
            longInt("Alku"),
        });
}

} // namespace schema::tables
