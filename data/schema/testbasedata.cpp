#include "data/schema/testbasedata.h"

#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QDir>

#include <algorithm>

namespace schema::testdata {

namespace {

using Row = QVariantList;

// Inserts rows into a catalogue table; the columns are named in the order of
// each row's values and must be fields of the table.
void insertRows(Database &db, const TableDef &table, const QStringList &columns, const QList<Row> &rows)
{
    QStringList quoted;
    QStringList marks;
    for (const QString &column : columns) {
        const bool known = std::any_of(table.fields.cbegin(), table.fields.cend(),
                                       [&](const FieldDef &f) { return f.name == column; });
        if (!known)
            throw DatabaseError(QStringLiteral("Tuntematon kenttä %1.%2").arg(table.name, column),
                                DatabaseError::Kind::NotFound);
        quoted += quoteIdentifier(column);
        marks += QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoteIdentifier(table.name), quoted.join(", "), marks.join(", "));
    for (const Row &row : rows)
        db.execute(sql, row);
}

void create(Database &db, const TableDef &table, const QStringList &columns, const QList<Row> &rows)
{
    Schema::createTable(db, table);
    insertRows(db, table, columns, rows);
}

const TableDef &baseTable(const QString &name)
{
    return *baseDataTable(name);
}

// Payment kinds: 1100 main job, 1200 secondary job, 1310 and 1320 taxed at
// source (1310 with the health-insurance row, 1320 without the employer's
// social security contribution).
void paymentKinds(Database &db)
{
    create(db, baseTable("VN_Suorituslajit"),
           {"Tunnus", "SLTunnus", "SLNimi", "SLTunnukset", "Lahdeverollinen", "Sotumaksullinen",
            "YhteenvetoTunnus", "SLLyhytNimi", "VerokortitonPidatys", "VerokortitonPeruste"},
           {
               {1100, "P", "Palkka, päätoimi", "P", 0, 1, "P", "Päätoimi", 1, "ennakkoperintäasetus 1124/1996 3 §"},
               {1200, "P", "Palkka, sivutoimi", "P", 0, 1, "P", "Sivutoimi", 1, "ennakkoperintäasetus 1124/1996 3 §"},
               {1310, "H", "Lähdeverollinen palkka, sairausvakuutusmaksu", "H", 1, 1, "H", "Lähdevero sv", {}, {}},
               {1320, "G", "Lähdeverollinen palkka ilman sotumaksua", "G", 1, 0, "G", "Lähdevero", {}, {}},
           });
}

// The pay types the calculation, the pay entry form and the collection kinds
// need, in both chart models.
void payTypeCharts(Database &db)
{
    const QStringList columns = {"MalliNro", "PLNro", "PLNimi", "PLTyyppi", "PLPlusMiinus", "PLEnnpid",
                                 "PLLaskeSotu", "PLLaskeElake", "PlLaskeTVM", "PLVuosiIlmKoodi", "PLYks",
                                 "PLEdit", "PLRiviEdit", "PLSuosikki"};
    struct PayType {
        int nro;
        const char *name;
        int kind, sign, withholding, socialSecurity, pension, unemployment, annualCode;
        const char *unit;
        int rowEdit;
    };
    const PayType payTypes[] = {
        {1000, "Palkat", 1, 1, 0, 0, 0, 0, 0, "", 0},
        {1110, "Kuukausipalkka", 3, 1, 1, 1, 1, 1, 1400, "kk", 1},
        {1111, "Tuntipalkka", 3, 1, 1, 1, 1, 1, 1400, "h", 1},
        {1120, "Urakkapalkka", 3, 1, 1, 1, 1, 1, 1400, "kpl", 1},
        {1410, "Lomaraha", 3, 1, 1, 1, 1, 1, 1400, "", 1},
        {1420, "Lomakorvaus", 3, 1, 1, 1, 1, 1, 1400, "", 1},
        {2110, "Ravintoetu", 3, 1, 1, 1, 1, 1, 4200, "kpl", 1},
        {5100, "Kokopäiväraha", 4, 1, 0, 0, 0, 0, 5100, "pv", 1},
        {5600, "Kilometrikorvaus", 4, 1, 0, 0, 0, 0, 5600, "km", 1},
        {8000, "Vähennykset", 1, -1, 0, 0, 0, 0, 0, "", 0},
        {8110, "Ennakonpidätys", 5, -1, 0, 0, 0, 0, 1500, "kpl", 0},
        {8120, "Lähdevero", 5, -1, 0, 0, 0, 0, 1500, "kpl", 0},
        {8130, "Sairausvakuutusmaksu", 5, -1, 0, 0, 0, 0, 2401, "", 0},
        {8210, "TyEL-maksu", 5, -1, 0, 0, 0, 0, 0, "", 0},
        {8220, "LEL-maksu", 5, -1, 0, 0, 0, 0, 0, "", 0},
        {8230, "TaEL-maksu", 5, -1, 0, 0, 0, 0, 0, "", 0},
        {8240, "YEL-maksu", 5, -1, 0, 0, 0, 0, 0, "", 0},
        {8250, "MYEL-maksu", 5, -1, 0, 0, 0, 0, 0, "", 0},
        {8300, "Työttömyysvakuutusmaksu", 5, -1, 0, 0, 0, 0, 0, "", 0},
        {8410, "Ay-jäsenmaksu", 4, -1, 0, 0, 0, 0, 0, "", 1},
    };
    QList<Row> rows;
    for (const int model : {FarmModel, GeneralModel}) {
        for (const PayType &p : payTypes) {
            rows += Row{model, p.nro, p.name, p.kind, p.sign, p.withholding,
                        p.socialSecurity, p.pension, p.unemployment, p.annualCode,
                        p.unit, 0, p.rowEdit, 1};
        }
    }
    create(db, baseTable("VN_PalkkalajiKartat"), columns, rows);
}

// Collection kinds with the pay-header field each sums into, and the pay
// types of three of them in both models (the pay year is set on copying).
void collectionKinds(Database &db)
{
    create(db, baseTable("VN_Kerailylaji"), {"KLTunnus", "Nimi", "KentanNimi"},
           {
               {501, "Lomaraha", "Lomaraha"},
               {505, "Lomakorvaus", "LomaKorvaus"},
               {531, "Muut korvaukset", "MuutKorvaukset"},
               {601, "Luontoisetujen pidätys", "LuontEdPidKorv"},
               {603, "Ennakot", "Ennakot"},
               {605, "Ulosotto", "Ulosotto"},
               {609, "Ay-jäsenmaksu", "AyMaksu"},
               {611, "Muut vähennykset", "MuutVah"},
           });
    QList<Row> rows;
    for (const int model : {FarmModel, GeneralModel}) {
        rows += Row{QVariant(), 1410, 501, model};
        rows += Row{QVariant(), 1420, 505, model};
        rows += Row{QVariant(), 8410, 609, model};
    }
    create(db, baseTable("VN_KerailyPalkkaLajit"), {"PLPalkkavuosi", "PLNro", "KLTunnus", "MalliNro"}, rows);
}

// Contribution percentages and yearly allowances of two years; 2017 has the pension age group 53
// of the calculation's examples (6.15 and 7.65 against the employer's 18.0).
void calculationData(Database &db)
{
    create(db, baseTable("VN_LASKENTATIEDOT"),
           {"PalkkaVuosi", "TekijaElaVakPros", "TekijaElaVakPros53", "TantajaTEL", "TantajaLEL",
            "TantajaTaEL", "TekijaTVMpros", "TantajaTVMpros", "OsaOmTVMPros", "TantajaSotuPros",
            "TekijaSvMaksuPros", "PvRahaMaksu", "SotuVapautus", "TantajaSotuTili", "TantajaTELtili", "TyELAlaraja"},
           {
               {FirstYear, 5.70, 7.20, 18.30, 18.30, 18.30, 1.00, 0.80, 0.45, 2.12, 1.32, 0.82, 0, "6300", "6200", 57.10},
               {SecondYear, 6.15, 7.65, 18.00, 18.00, 18.00, 1.60, 0.80, 0.65, 1.08, 0.00, 1.58, 0, "6300", "6200", 57.10},
           });
    create(db, baseTable("VN_Vuosiarvot"),
           {"PalkkaVuosi", "Kokopaivaraha", "Osapaivaraha", "Ateriakorvaus", "Kilometrikorvaus", "Puhelinetu",
            "Ravintoetu", "VerokortitonPidatys"},
           {
               {FirstYear, 40.0, 19.0, 10.00, 0.43, 20.0, 6.30, 60.0},
               {SecondYear, 41.0, 19.0, 10.25, 0.41, 20.0, 6.40, 60.0},
           });
}

// Diary event types and units of the general model only: the farm model
// falls back to it.
void diaryCharts(Database &db)
{
    create(db, baseTable("VN_PK_Yksikot_P"), {"MalliNro", "Tunnus", "Lyhenne", "Nimi", "Paino", "Tilavuus"},
           {
               {GeneralModel, 1, "kg", "kilogramma", 1.0, QVariant()},
               {GeneralModel, 2, "h", "tunti", QVariant(), QVariant()},
               {GeneralModel, 3, "ltk", "laatikko", 2.0, 3.0},
           });
    create(db, baseTable("VN_PK_TLajit_P"),
           {"MalliNro", "Tunnus", "Nimi", "Yksikko", "Oletushinta", "Palkkalaji", "Taara"},
           {
               {GeneralModel, 1, "Mansikanpoiminta", 1, 0.80, 1120, 0.25},
               {GeneralModel, 2, "Tuntityö", 2, 9.50, 1111, QVariant()},
               {GeneralModel, 3, "Laatikot", 3, 1.20, 1120, QVariant()},
           });
}

// The farm model's chart of accounts in two versions, and VAT codes and groups.
void bookkeeping(Database &db)
{
    create(db, baseTable("PTILIK"), {"MalliNro", "Versio", "TiliNro", "Selite", "D_k", "Kaytossa", "RiviLaji", "ALVK"},
           {
               {FarmModel, OldChartVersion, "1910", "Pankkitili", "D", "K", 0, "0"},
               {FarmModel, OldChartVersion, "5000", "Palkat", "D", "K", 0, "0"},
               {FarmModel, ChartVersion, "1910", "Pankkitili", "D", "K", 0, "0"},
               {FarmModel, ChartVersion, "2930", "Ennakonpidätysvelka", "K", "K", 0, "0"},
               {FarmModel, ChartVersion, "5000", "Palkat", "D", "K", 0, "0"},
               {FarmModel, ChartVersion, "6200", "Eläkekulut", "D", "K", 0, "0"},
               {FarmModel, ChartVersion, "6300", "Sosiaaliturvamaksut", "D", "K", 0, "0"},
           });
    create(db, baseTable("ALVRyhma"), {"ALVRyhmaID", "ALVRyhmaSelite"},
           {
               {1, "Kotimaa"},
               {2, "EU"},
           });
    create(db, baseTable("ALV"), {"N", "ALVPro", "Nimi", "ALVRyhmaID"},
           {
               {"0", 0.0, "Veroton", 1},
               {"1", 24.0, "Yleinen verokanta", 1},
               {"2", 14.0, "Elintarvikkeet", 1},
           });
}

void referenceTables(Database &db)
{
    create(db, baseTable("Kunta"), {"KUNTAKOODI", "KUNTANIMI", "KUNTAOSA"},
           {
               {"091", "Helsinki", 1},
               {"049", "Espoo", 1},
               {"564", "Oulu", 2},
           });
    create(db, baseTable("Maat"), {"Tunnus", "NimiSuomi", "NimiEnglanti"},
           {
               {"FI", "Suomi", "Finland"},
               {"SE", "Ruotsi", "Sweden"},
               {"EE", "Viro", "Estonia"},
           });
    create(db, baseTable("VN_VISE_koodit"), {"Tunnus", "VeroK", "Aputunnus", "LomakeNro", "Nimi"},
           {
               {1, 1, "P", 7801, "Palkka"},
               {2, 2, "H", 7801, "Lähdeverollinen palkka"},
           });
    // The banks' published example accounts, no real receiving accounts.
    create(db, baseTable("PVeroTilinro"), {"IBAN", "Pankinnimi", "BIC"},
           {
               {"FI21 1234 5600 0007 85", "Nordea", "NDEAFIHH"},
               {"FI49 5000 9420 0287 30", "OP", "OKOYFIHH"},
           });
    create(db, baseTable("VN_TagReplace"),
           {"TagName", "DatabaseName", "TableName", "FieldName", "FilterFieldName", "ConstantValue"},
           {
               {"Sukunimi", "DBVN", "VN_HENKILOT", "Sukunimi", "TekijaNro", ""},
               {"Etunimet", "DBVN", "VN_HENKILOT", "Etunimet", "TekijaNro", ""},
               {"Yritys", "DBVN", "MR_YRITYSTIEDOT", "Nimi", "", ""},
               {"DATE", "", "", "", "", "DATE"},
           });
    create(db, baseTable("Yritystyypit"), {"MalliNro", "YritysTyyppi"},
           {
               {1, "Yritys"},
               {FarmModel, "Maatila"},
               {GeneralModel, "Yleinen"},
           });
}

} // namespace

void buildBaseData(Database &db)
{
    Transaction transaction(db);
    paymentKinds(db);
    payTypeCharts(db);
    collectionKinds(db);
    calculationData(db);
    diaryCharts(db);
    bookkeeping(db);
    referenceTables(db);
    transaction.commit();
}

void buildSettings(Database &db)
{
    Transaction transaction(db);
    create(db, *settingsTable("OR_Pohj"), {"Nro", "Nimi", "Ohjelma", "MAPolku", "MANimi", "LMPTyyppi"},
           {
               {1, "Verkkopankki", "https://pankki.example/", "maksut", "palkat.xml", 10},
               {2, "Pankkiohjelma", "pankki", "maksut", "maksu.xml", 20},
           });
    transaction.commit();
}

void buildDataFolders(const QDir &root)
{
    for (const char *folder : {"perus", "asetus", "yritys"})
        root.mkpath(QString::fromLatin1(folder));
    Database baseData;
    baseData.open(root.filePath(QStringLiteral("perus")));
    buildBaseData(baseData);
    Database settings;
    settings.open(root.filePath(QStringLiteral("asetus")));
    buildSettings(settings);
    Database company;
    company.open(root.filePath(QStringLiteral("yritys")));
    Transaction transaction(company);
    for (const TableDef &table : companyTables())
        Schema::createTable(company, table);
    transaction.commit();
}

} // namespace schema::testdata
