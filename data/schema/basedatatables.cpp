// Tables of the shared base-data database (PerusDB) and the settings database
// (AsetusDB) with the fields the payroll reads or copies. Their other columns
// and their content come with the installation; the keys given here keep a
// test database sound and mean nothing to the payroll.

#include "data/schema/tabledefs.h"
#include "data/schema/tablebuilders.h"

namespace schema::tables {

using namespace build;

namespace {

// A base-data chart: MalliNro first, then the company table's fields except
// the excluded ones, keyed by the model and the company table's key fields
// that remain.
TableDef chartOf(const TableDef &company, const QString &name, const QStringList &excluded = {})
{
    TableDef t = table(name, 1, {longInt("MalliNro")});
    for (int i = 0; i < company.fields.size(); ++i) {
        const FieldDef &f = company.fields.at(i);
        if (excluded.contains(f.name, Qt::CaseInsensitive))
            continue;
        t.fields += f;
        if (i < company.primaryKeyFieldCount)
            ++t.primaryKeyFieldCount;
    }
    return t;
}

} // namespace

// Pay-type charts of the chart models.
TableDef vnPalkkalajiKartat()
{
    return chartOf(vnPalkkalajit(), "VN_PalkkalajiKartat", {"PLPalkkaVuosi"});
}

// Diary event types of the chart models.
TableDef vnPkTLajitP()
{
    return chartOf(vnPkTLajit(), "VN_PK_TLajit_P");
}

// Diary units of the chart models.
TableDef vnPkYksikotP()
{
    return chartOf(vnPkYksikot(), "VN_PK_Yksikot_P");
}

// Calculation data of each year, as the company table.
TableDef perusLaskentatiedot()
{
    return vnLaskentatiedot();
}

// Yearly figures beside the calculation data: the employer's unemployment
// insurance payroll limit and upper rate, the income limit of the daily
// allowance contribution, the tax-free travel allowances and the benefit
// values, and the withholding percentage of a pay without a tax card. An
// empty value is a figure not yet published for the year.
TableDef vnVuosiarvot()
{
    return table("VN_Vuosiarvot", 1,
        {
            longInt("PalkkaVuosi"),
            money("TVMPalkkasummaraja"),
            number("TantajaTVMYlempi"),
            money("PvRahaMaksuTuloraja"),
            money("Kokopaivaraha"),
            money("Osapaivaraha"),
            money("Ateriakorvaus"),
            money("Kilometrikorvaus"),
            money("Puhelinetu"),
            money("Ravintoetu"),
            number("VerokortitonPidatys"),
        });
}

// Pay types of each collection kind by chart model; the pay year is left
// blank and set when the rows are copied into a company.
TableDef perusKerailyPalkkaLajit()
{
    return table("VN_KerailyPalkkaLajit", 0,
        {
            longInt("PLPalkkavuosi"),
            longInt("PLNro"),
            longInt("KLTunnus"),
            longInt("MalliNro"),
        });
}

// Base charts of accounts by model and version: the company chart led by
// the model, version, account and name, without the fields of who added and
// modified a row.
TableDef ptilik()
{
    const TableDef company = tiliK();
    const QStringList leading = {"MalliNro", "Versio", "TiliNro", "Selite"};
    const QStringList notCopied = {"Lisaaja", "LisaysPVM", "Muokkaaja"};
    TableDef t = table("PTILIK", 3, {});
    for (const QString &name : leading) {
        for (const FieldDef &f : company.fields) {
            if (f.name == name)
                t.fields += f;
        }
    }
    for (const FieldDef &f : company.fields) {
        if (!leading.contains(f.name) && !notCopied.contains(f.name))
            t.fields += f;
    }
    return t;
}

// VAT codes, as the company table.
TableDef perusAlv()
{
    return alv();
}

// VAT groups, as the company table.
TableDef perusAlvRyhma()
{
    return alvRyhma();
}

// Payment kinds of the tax administration.
TableDef vnSuorituslajit()
{
    return table("VN_Suorituslajit", 1,
        {
            longInt("Tunnus"),
            alpha("SLTunnus", 3),
            alpha("SLNimi", 80),
            alpha("SLTunnukset", 150),
            longInt("Lahdeverollinen"),
            longInt("Sotumaksullinen"),
            alpha("YhteenvetoTunnus", 3),
            alpha("SLLyhytNimi", 15),
            // Without a tax card: 1 the year's rate (VN_Vuosiarvot) is
            // withheld, 0 nothing is; empty for the source-taxed kinds.
            longInt("VerokortitonPidatys"),
            // The public rule behind it, shown to the user with the pay.
            alpha("VerokortitonPeruste", 100),
            // 1: paid to a payee in the prepayment register, which the
            // annual notification leaves out.
            longInt("EpRekisteri"),
            // 1: the annual notification's itemisations have no income-type
            // code for the kind (SLTunnus is then the program's own group),
            // so its payments are left out of them and the user is told.
            longInt("EiVuosiIlmoitukselle"),
        });
}

// The tax administration's receiving accounts, one in each bank.
TableDef pVeroTilinro()
{
    return table("PVeroTilinro", 0,
        {
            alpha("IBAN", 35),
            alpha("Pankinnimi", 40),
            alpha("BIC", 11),
        });
}

// Municipalities.
TableDef kunta()
{
    return table("Kunta", 1,
        {
            alpha("KUNTAKOODI", 3),
            alpha("KUNTANIMI", 20),
            shortInt("KUNTAOSA"),
            alpha("TUKIALUE", 6),
            alpha("VYOHYKE", 2),
            alpha("YMPARISTOKESKUSKOODI", 2),
        },
        {
            index("Nimi", {"KUNTANIMI"}),
        });
}

// Base codes for reports.
TableDef vnViseKoodit()
{
    return table("VN_VISE_koodit", 0,
        {
            longInt("Tunnus"),
            longInt("VeroK"),
            alpha("Aputunnus", 3),
            longInt("LomakeNro"),
            alpha("Nimi", 50),
        });
}

// Countries.
TableDef maat()
{
    return table("Maat", 1,
        {
            alpha("Tunnus", 3),
            alpha("NimiSuomi", 100),
            alpha("NimiEnglanti", 100),
        });
}

// Collection kinds and the pay-header field each one sums into.
TableDef vnKerailylaji()
{
    return table("VN_Kerailylaji", 1,
        {
            longInt("KLTunnus"),
            alpha("Nimi", 50),
            alpha("KentanNimi", 30),
        });
}

// Company types offered when a company is added, by chart model.
TableDef yritystyypit()
{
    return table("Yritystyypit", 1,
        {
            longInt("MalliNro"),
            alpha("YritysTyyppi", 50),
        });
}

// Tags of the employee print-out templates: where each tag's value is read
// from (a table and field of the company "DBVN" or the base data "PerusDB",
// optionally through a lookup table, with a filter field whose value the
// print-out gives), or the constant "DATE" or "TIME".
TableDef vnTagReplace()
{
    return table("VN_TagReplace", 1,
        {
            alpha("TagName", 50),
            alpha("DatabaseName", 50),
            alpha("TableName", 50),
            alpha("FieldName", 50),
            alpha("FilterFieldName", 50),
            alpha("LookupDatabaseName", 50),
            alpha("LookupTableName", 50),
            alpha("LookupKeyField", 50),
            alpha("LookupResultField", 50),
            alpha("ConstantValue", 50),
        });
}

// Bank programs: the settings template of the settings database.
TableDef orPohj()
{
    return table("OR_Pohj", 1,
        {
            longInt("Nro"),
            alpha("Nimi", 50),
            alpha("Ohjelma", 255),
            folderPath("MAPolku"),
            alpha("MANimi", 50),
            longInt("LMPTyyppi"),
        });
}

} // namespace schema::tables
