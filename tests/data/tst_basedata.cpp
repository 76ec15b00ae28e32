/*
 * Builds the base data and settings databases once from the source tree's resources folder in
 * initTestCase and keeps both open for the data-driven checks that follow. Layout checks compare
 * each table's fields and key against the schema catalogue. Value checks look single cells up by
 * key through value and compare them as numbers or text, and list checks go through integers. The
 * reference checks run SQL that must count zero violating rows. The last tests spoil a copy of the
 * resources to check the line splitter, the error text a faulty source gives, and that a failed
 * build leaves the earlier database in place.
 */
#include "data/basedata/basedatabuilder.h"
#include "data/basedata/sourcetable.h"
#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Builds the shipped base data and settings from resources/ and checks them
// against the schema catalogue and against figures a payroll accountant knows.
class TestBaseData : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void tablesMatchCatalogue_data();
    void tablesMatchCatalogue();
    void knownValues_data();
    void knownValues();
    void everyYearHasRates();
    void chartModelsHoldThePayTypesTheCalculationNeeds_data();
    void chartModelsHoldThePayTypesTheCalculationNeeds();
    void referencesBetweenTablesHold();
    void newestChartVersionsHoldTheSocialSecurityAccounts_data();
    void newestChartVersionsHoldTheSocialSecurityAccounts();
    void sourceLinesSplitWithQuotesAndComments_data();
    void sourceLinesSplitWithQuotesAndComments();
    void faultySourceIsRefused_data();
    void faultySourceIsRefused();
    void failedBuildKeepsTheOldDatabase();

private:
    // Quotes the three names as identifiers and binds only the key, so any table and column can be
    // looked up; knownValues treats a null result as a missing value.
    QVariant value(Database &db, const QString &table, const QString &column,
                   const QString &keyColumn, const QVariant &key);
    // Binds the values to positional parameters counted from 1 and collects the first column of
    // every row, in the order the query returns them.
    QList<qint64> integers(Database &db, const QString &sql, const QVariantList &values = {});
    // "settings" selects the settings database; any other name, "base" included, selects the base
    // data one.
    Database &databaseOf(const QString &which);
    // A copy of the shipped resources that a test may spoil.
    QString copyOfResources(QTemporaryDir &dir);

    QString m_resources;
    QTemporaryDir m_dir;
    // Made only after both builds succeed, since QFAIL returns from initTestCase first; a failed
    // build leaves them null.
    std::unique_ptr<Database> m_base;
    std::unique_ptr<Database> m_settings;
};

void TestBaseData::initTestCase()
{
    const QByteArray source = qgetenv("VEXARO_SOURCE_DIR");
    QVERIFY2(!source.isEmpty(), "VEXARO_SOURCE_DIR puuttuu");
    // The tests read the resources straight from the source tree without changing them; those that
    // spoil sources work on copyOfResources instead.
    m_resources = QDir(QString::fromLocal8Bit(source)).filePath(QStringLiteral("resources"));
    QVERIFY(m_dir.isValid());
    const QString baseFolder = m_dir.filePath(QStringLiteral("perus"));
    const QString settingsFolder = m_dir.filePath(QStringLiteral("asetus"));
    // A BaseDataError from either build fails the whole test case with its message.
    try {
        basedata::buildBaseData(m_resources, baseFolder);
        basedata::buildSettings(m_resources, settingsFolder);
    } catch (const BaseDataError &e) {
        QFAIL(qPrintable(e.message()));
    }
    m_base = std::make_unique<Database>();
    m_base->open(baseFolder);
    m_settings = std::make_unique<Database>();
    m_settings->open(settingsFolder);
}

Database &TestBaseData::databaseOf(const QString &which)
{
    return which == u"settings" ? *m_settings : *m_base;
}

QVariant TestBaseData::value(Database &db, const QString &table, const QString &column,
                             const QString &keyColumn, const QVariant &key)
{
    return db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                         .arg(quoteIdentifier(column), quoteIdentifier(table), quoteIdentifier(keyColumn)),
                     {key});
}

QList<qint64> TestBaseData::integers(Database &db, const QString &sql, const QVariantList &values)
{
    Statement statement = db.prepare(sql);
    for (int i = 0; i < values.size(); ++i)
        statement.bind(i + 1, values.at(i));
    QList<qint64> result;
    while (statement.step())
        result << statement.integer(0);
    return result;
}

void TestBaseData::tablesMatchCatalogue_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    // Each settings table is listed twice, once for each database, because the base data database
    // holds those tables too.
    for (const TableDef &table : schema::baseDataTables())
        QTest::newRow(qPrintable(QStringLiteral("PerusDB ") + table.name)) << QStringLiteral("base") << table.name;
    for (const TableDef &table : schema::settingsTables()) {
        QTest::newRow(qPrintable(QStringLiteral("PerusDB ") + table.name)) << QStringLiteral("base") << table.name;
        QTest::newRow(qPrintable(QStringLiteral("AsetusDB ") + table.name)) << QStringLiteral("settings") << table.name;
    }
}

void TestBaseData::tablesMatchCatalogue()
{
    QFETCH(QString, database);
    QFETCH(QString, table);
    Database &db = databaseOf(database);
    // A settings table checked in the base data database has no baseDataTable entry, so the lookup
    // falls back to settingsTable.
    const TableDef *expected = database == u"settings" ? schema::settingsTable(table) : schema::baseDataTable(table);
    if (!expected)
        expected = schema::settingsTable(table);
    QVERIFY(expected);

    // Fields are compared position by position on name, type and size, then the number of primary
    // key fields.
    const TableDef actual = Schema::readTable(db, table);
    QCOMPARE(actual.fields.size(), expected->fields.size());
    for (int i = 0; i < expected->fields.size(); ++i) {
        QCOMPARE(actual.fields.at(i).name, expected->fields.at(i).name);
        QCOMPARE(actual.fields.at(i).type, expected->fields.at(i).type);
        QCOMPARE(actual.fields.at(i).size, expected->fields.at(i).size);
    }
    QCOMPARE(actual.primaryKeyFieldCount, expected->primaryKeyFieldCount);
    // The tax administration's receiving accounts are not published; the
    // installation's copy is filled from the accounts the authority gives.
    if (table == u"PVeroTilinro")
        return;
    // Every other table must hold at least one row.
    const qint64 rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoteIdentifier(table))).toLongLong();
    QVERIFY2(rows > 0, qPrintable(table + QStringLiteral(" on tyhjä")));
}

void TestBaseData::knownValues_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("keyColumn");
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("expected");

    // Reads the rates of pay year 2017 from VN_LASKENTATIEDOT. The employer pension row's name
    // gives its value as the total 24,4 less the employee's 6,15, which is 18,25.
    const auto rate = [](const char *name, const char *column, double expected) {
        QTest::newRow(name) << QStringLiteral("base") << QStringLiteral("VN_LASKENTATIEDOT")
                            << QStringLiteral("PalkkaVuosi") << QVariant(2017) << QString::fromLatin1(column)
                            << QVariant(expected);
    };
    rate("2017 TyEL työntekijä", "TekijaElaVakPros", 6.15);
    rate("2017 TyEL työntekijä 53-62", "TekijaElaVakPros53", 7.65);
    rate("2017 TyEL työnantaja (24,4 - 6,15)", "TantajaTEL", 18.25);
    rate("2017 tvm työntekijä", "TekijaTVMpros", 1.60);
    rate("2017 tvm työnantaja", "TantajaTVMpros", 0.80);
    rate("2017 sotu", "TantajaSotuPros", 1.08);
    rate("2017 päivärahamaksu", "PvRahaMaksu", 1.58);
    QTest::newRow("2016 sotu") << QStringLiteral("base") << QStringLiteral("VN_LASKENTATIEDOT")
                               << QStringLiteral("PalkkaVuosi") << QVariant(2016)
                               << QStringLiteral("TantajaSotuPros") << QVariant(2.12);

    // database defaults to "base"; only rows that pass "settings" read the settings database.
    const auto row = [](const char *name, const char *table, const char *keyColumn, const QVariant &key,
                        const char *column, const QVariant &expected, const char *database = "base") {
        QTest::newRow(name) << QString::fromLatin1(database) << QString::fromLatin1(table)
                            << QString::fromLatin1(keyColumn) << key << QString::fromLatin1(column) << expected;
    };
    row("kokopäiväraha 2017", "VN_Vuosiarvot", "PalkkaVuosi", 2017, "Kokopaivaraha", 41.0);
    row("kokopäiväraha 2025", "VN_Vuosiarvot", "PalkkaVuosi", 2025, "Kokopaivaraha", 53.0);
    row("km-korvaus 2017", "VN_Vuosiarvot", "PalkkaVuosi", 2017, "Kilometrikorvaus", 0.41);
    row("Helsinki", "Kunta", "KUNTAKOODI", QStringLiteral("091"), "KUNTANIMI", QStringLiteral("Helsinki"));
    row("Suomi", "Maat", "Tunnus", QStringLiteral("FI"), "NimiSuomi", QStringLiteral("Suomi"));
    row("Finland", "Maat", "Tunnus", QStringLiteral("FI"), "NimiEnglanti", QStringLiteral("Finland"));
    // The whole ISO 3166-1 list, the small territories too.
    row("Tokelau", "Maat", "Tunnus", QStringLiteral("TK"), "NimiSuomi", QStringLiteral("Tokelau"));
    row("Bouvet'nsaari", "Maat", "Tunnus", QStringLiteral("BV"), "NimiEnglanti", QStringLiteral("Bouvet Island"));
    row("päätoimi ennakonpidätyksin", "VN_Suorituslajit", "Tunnus", 1100, "Lahdeverollinen", 0);
    row("päätoimi sotumaksullinen", "VN_Suorituslajit", "Tunnus", 1100, "Sotumaksullinen", 1);
    row("1310 lähdevero", "VN_Suorituslajit", "Tunnus", 1310, "Lahdeverollinen", 1);
    row("1320 ilman sotua", "VN_Suorituslajit", "Tunnus", 1320, "Sotumaksullinen", 0);
    row("ay-maksut", "VN_Kerailylaji", "KLTunnus", 609, "KentanNimi", QStringLiteral("AyMaksu"));
    row("lomaraha", "VN_Kerailylaji", "KLTunnus", 501, "KentanNimi", QStringLiteral("Lomaraha"));
    row("sv-maksun vuosi-ilmoituskoodi", "VN_VISE_koodit", "Tunnus", 2401, "Nimi",
        QStringLiteral("Vakuutetun sairausvakuutusmaksu"));
    row("yleinen alv 2017", "ALV", "N", QStringLiteral("A"), "ALVPro", 24.0);
    row("elintarvikkeiden alv 2017", "ALV", "N", QStringLiteral("C"), "ALVPro", 14.0);
    row("maatila", "Yritystyypit", "MalliNro", 311, "YritysTyyppi", QStringLiteral("Maatila"));
    row("tulosteen henkilötunnus", "VN_TagReplace", "TagName", QStringLiteral("Henkilotunnus"), "FieldName",
        QStringLiteral("Hetu"));
    row("tulosteen päiväys", "VN_TagReplace", "TagName", QStringLiteral("DATE"), "ConstantValue", QStringLiteral("DATE"));
    row("pankkiohjelman tyyppi", "OR_Pohj", "Nro", 5, "LMPTyyppi", 10, "settings");
    // The same OR_Pohj row 5 read from the base data database, which holds the template table as
    // well.
    row("pohjataulu perustiedoissa", "OR_Pohj", "Nro", 5, "Nimi", QStringLiteral("Kultalinkki 7"));
    // The payment files of the shipped bank programs go to the user's home,
    // the template keeping "~/" for whoever's settings it becomes.
    row("maksuaineistot kotikansioon", "OR_Pohj", "Nro", 1, "MAPolku",
        QDir::homePath() + QStringLiteral("/Maksuaineistot/SEPA"), "settings");
    row("pohjataulun kotikansio", "OR_Pohj", "Nro", 1, "MAPolku", QStringLiteral("~/Maksuaineistot/SEPA"));
    row("yksikkö kg", "VN_PK_Yksikot_P", "Lyhenne", QStringLiteral("kg"), "Paino", 1.0);
    row("tapahtumalajin palkkalaji", "VN_PK_TLajit_P", "Nimi", QStringLiteral("Mansikanpoiminta"), "Palkkalaji", 1113);
}

void TestBaseData::knownValues()
{
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(QString, keyColumn);
    QFETCH(QVariant, key);
    QFETCH(QString, column);
    QFETCH(QVariant, expected);
    const QVariant actual = value(databaseOf(database), table, column, keyColumn, key);
    QVERIFY2(!actual.isNull(), qPrintable(table + QStringLiteral(".") + column + QStringLiteral(" puuttuu")));
    // Doubles are compared as numbers, through Qt's fuzzy QCOMPARE, so 41.0 matches a stored 41;
    // other values compare as strings, so an int 0 matches a stored 0.
    if (expected.typeId() == QMetaType::Double)
        QCOMPARE(actual.toDouble(), expected.toDouble());
    else
        QCOMPARE(actual.toString(), expected.toString());
}

void TestBaseData::everyYearHasRates()
{
    // Exactly the pay years 2016 to 2026, each once and in order; a missing or extra year fails
    // the comparison.
    const QList<qint64> years = integers(*m_base, QStringLiteral("SELECT PalkkaVuosi FROM VN_LASKENTATIEDOT ORDER BY 1"));
    QList<qint64> expected;
    for (int year = 2016; year <= 2026; ++year)
        expected << year;
    QCOMPARE(years, expected);
    // No year lacks a rate the calculation multiplies by.
    const qint64 missing = m_base->scalar(QStringLiteral(
        "SELECT COUNT(*) FROM VN_LASKENTATIEDOT WHERE TekijaElaVakPros IS NULL OR TekijaElaVakPros53 IS NULL"
        " OR TantajaTEL IS NULL OR TekijaTVMpros IS NULL OR TantajaTVMpros IS NULL OR TantajaSotuPros IS NULL"
        " OR PvRahaMaksu IS NULL OR TekijaSvMaksuPros IS NULL OR OsaOmTVMPros IS NULL")).toLongLong();
    QCOMPARE(missing, 0);
}

void TestBaseData::chartModelsHoldThePayTypesTheCalculationNeeds_data()
{
    // The four chart models, model 999 among them, must each carry the pay types the calculation
    // needs.
    QTest::addColumn<int>("model");
    QTest::newRow("maatila") << 311;
    QTest::newRow("maa- ja metsätalous") << 210;
    QTest::newRow("liikekirjanpito") << 1;
    QTest::newRow("yleismalli") << 999;
}

void TestBaseData::chartModelsHoldThePayTypesTheCalculationNeeds()
{
    QFETCH(int, model);
    const QList<qint64> payTypes = integers(
        *m_base, QStringLiteral("SELECT PLNro FROM VN_PalkkalajiKartat WHERE MalliNro = ?"), {model});
    QVERIFY(payTypes.size() >= 10);
    // Eight pay types must be present. The checks that follow fold two columns into one number:
    // PLTyyppi * 10000 + PLVuosiIlmKoodi gives 51500 for type 5 with code 1500, for both 8110 and
    // 8120. The five flags of 1111, if each is 0 or 1, sum to 5 only when every one is set.
    for (qint64 needed : {1111, 8110, 8120, 8130, 8210, 8220, 8230, 8300})
        QVERIFY2(payTypes.contains(needed), qPrintable(QString::number(needed)));

    // The pay entry form looks the health-insurance pay type up by its code and wants exactly one.
    QCOMPARE(integers(*m_base, QStringLiteral("SELECT PLNro FROM VN_PalkkalajiKartat"
                                              " WHERE MalliNro = ? AND PLVuosiIlmKoodi = 2401"), {model}),
             QList<qint64>{8130});
    // Withholding and source tax are fixed deductions under the tax code.
    QCOMPARE(integers(*m_base, QStringLiteral("SELECT PLTyyppi * 10000 + PLVuosiIlmKoodi FROM VN_PalkkalajiKartat"
                                              " WHERE MalliNro = ? AND PLNro IN (8110, 8120) ORDER BY PLNro"), {model}),
             (QList<qint64>{51500, 51500}));
    // The hourly wage is a row of a new pay, subject to withholding and every contribution.
    QCOMPARE(integers(*m_base, QStringLiteral("SELECT PLYksKuittaus + PLEnnpid + PLLaskeSotu + PLLaskeElake"
                                              " + PlLaskeTVM FROM VN_PalkkalajiKartat WHERE MalliNro = ? AND PLNro = 1111"),
                      {model}),
             QList<qint64>{5});
    // A fixed deduction is never a default row.
    QCOMPARE(m_base->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkalajiKartat"
                                           " WHERE MalliNro = ? AND PLTyyppi = 5 AND PLYksKuittaus = 1"), {model})
                 .toLongLong(),
             0);
}

void TestBaseData::referencesBetweenTablesHold()
{
    // Every country of ISO 3166-1 once.
    QCOMPARE(m_base->scalar(QStringLiteral("SELECT COUNT(DISTINCT Tunnus) FROM Maat WHERE length(Tunnus) = 2"))
                 .toLongLong(),
             249);
    // Each query must count no violating rows; a failure prints the query itself.
    const auto none = [this](const char *sql) {
        const qint64 count = m_base->scalar(QString::fromLatin1(sql)).toLongLong();
        QVERIFY2(count == 0, sql);
    };
    // Collection links name pay types of their own model and known collection kinds.
    none("SELECT COUNT(*) FROM VN_KerailyPalkkaLajit k WHERE NOT EXISTS (SELECT 1 FROM VN_PalkkalajiKartat p"
         " WHERE p.MalliNro = k.MalliNro AND p.PLNro = k.PLNro)"
         " OR k.KLTunnus NOT IN (SELECT KLTunnus FROM VN_Kerailylaji)");
    // Counter pay types and payment-kind groups exist.
    none("SELECT COUNT(*) FROM VN_PalkkalajiKartat p WHERE p.PLVastaPL > 0 AND NOT EXISTS"
         " (SELECT 1 FROM VN_PalkkalajiKartat v WHERE v.MalliNro = p.MalliNro AND v.PLNro = p.PLVastaPL)");
    // A payment kind counts only when its SLTunnukset is not empty.
    none("SELECT COUNT(*) FROM VN_PalkkalajiKartat WHERE PLSuorituslaji NOT IN"
         " (SELECT Tunnus FROM VN_Suorituslajit WHERE SLTunnukset <> '')");
    none("SELECT COUNT(*) FROM VN_PalkkalajiKartat WHERE PLVuosiIlmKoodi NOT IN (SELECT Tunnus FROM VN_VISE_koodit)");
    // Diary event types use units of their model.
    none("SELECT COUNT(*) FROM VN_PK_TLajit_P t WHERE NOT EXISTS (SELECT 1 FROM VN_PK_Yksikot_P y"
         " WHERE y.MalliNro = t.MalliNro AND y.Tunnus = t.Yksikko)");
    // VAT codes belong to VAT groups, and accounts name known VAT codes.
    none("SELECT COUNT(*) FROM ALV WHERE ALVRyhmaID NOT IN (SELECT ALVRyhmaID FROM ALVRyhma)");
    none("SELECT COUNT(*) FROM PTILIK WHERE ALVP IS NOT NULL AND ALVP NOT IN (SELECT N FROM ALV)");
    // A counter account is an account of the same chart.
    none("SELECT COUNT(*) FROM PTILIK p WHERE COALESCE(p.Vtili, '') <> '' AND NOT EXISTS (SELECT 1 FROM PTILIK v"
         " WHERE v.MalliNro = p.MalliNro AND v.Versio = p.Versio AND v.TiliNro = p.Vtili)");
    // Every account has the side, balance-sheet class and production line
    // that the account picker's filters read, and the accounts the pay
    // types post to in the income statement are expenses.
    none("SELECT COUNT(*) FROM PTILIK WHERE COALESCE(D_k, '') NOT IN ('D', 'K')"
         " OR COALESCE(TaseL, '') NOT IN ('1', '2', '3', '9')"
         " OR COALESCE(TS, 0) NOT IN (1, 2, 3, 4, 5, 6, 7, 65, 66, 67, 68, 69, 70, 71, 8, 72, 16, 80, 32, 96)");
    // Model 999's pay types post to accounts of chart model 311, the same pairing the heading
    // check below uses. Any such account with TaseL '3' must be a debit ('D') account.
    none("SELECT COUNT(*) FROM PTILIK t JOIN VN_PalkkalajiKartat p"
         " ON p.PLTiliNro = t.TiliNro AND (p.MalliNro = t.MalliNro OR (p.MalliNro = 999 AND t.MalliNro = 311))"
         " WHERE t.TaseL = '3' AND t.D_k <> 'D'");
    // A row is an account (kind 0) or a heading (kind 1), and every row has
    // its number: a heading's number keeps it before its accounts. The
    // account picker does not give a heading as an account, so no pay type,
    // counter account or VAT account names one.
    none("SELECT COUNT(*) FROM PTILIK WHERE COALESCE(RiviLaji, -1) NOT IN (0, 1) OR COALESCE(TiliNro, '') = ''");
    none("SELECT COUNT(*) FROM PTILIK h WHERE h.RiviLaji = 1 AND (EXISTS (SELECT 1 FROM PTILIK p"
         " WHERE p.MalliNro = h.MalliNro AND p.Versio = h.Versio AND h.TiliNro IN (p.Vtili, p.ALVTili))"
         " OR EXISTS (SELECT 1 FROM VN_PalkkalajiKartat k WHERE k.PLTiliNro = h.TiliNro"
         " AND (k.MalliNro = h.MalliNro OR (k.MalliNro = 999 AND h.MalliNro = 311))))");

    // Every collection kind sums into a field of the pay header.
    const TableDef *header = schema::companyTable(QStringLiteral("VN_PALKAT"));
    // Each KentanNimi in VN_Kerailylaji must be found by fieldIndex in VN_PALKAT's catalogue
    // entry.
    QVERIFY(header);
    Statement kinds = m_base->prepare(QStringLiteral("SELECT KentanNimi FROM VN_Kerailylaji"));
    while (kinds.step())
        QVERIFY2(header->fieldIndex(kinds.text(0)) >= 0, qPrintable(kinds.text(0)));
}

void TestBaseData::newestChartVersionsHoldTheSocialSecurityAccounts_data()
{
    // The social security contribution account of each model's chart.
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("account");
    QTest::newRow("maatila") << 311 << QStringLiteral("6300");
    QTest::newRow("maa- ja metsätalous") << 210 << QStringLiteral("6220");
    QTest::newRow("liikekirjanpito") << 1 << QStringLiteral("5040");
}

void TestBaseData::newestChartVersionsHoldTheSocialSecurityAccounts()
{
    QFETCH(int, model);
    QFETCH(QString, account);
    // The MAX(Versio) subquery picks the model's newest chart version, so older versions are not
    // checked.
    const QString name = m_base->scalar(QStringLiteral(
        "SELECT Selite FROM PTILIK WHERE MalliNro = ? AND TiliNro = ?"
        " AND Versio = (SELECT MAX(Versio) FROM PTILIK WHERE MalliNro = ?)"), {model, account, model}).toString();
    QCOMPARE(name, QStringLiteral("Sosiaaliturvamaksut"));
}

void TestBaseData::sourceLinesSplitWithQuotesAndComments_data()
{
    // Lines split at ';' and fields are trimmed. A quoted field keeps separators and '#', with a
    // doubled quote standing for one quote. Going by these cases, '#' starts a comment at the
    // line's start, after a separator or after whitespace, but not inside a value such as "C#". A
    // separator followed only by a comment adds no empty field, while a bare trailing separator
    // does.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plain") << "1; Helsinki ;" << QStringList{"1", "Helsinki", ""};
    QTest::newRow("quoted separator") << "\"a;b\";\"say \"\"hi\"\"\"" << QStringList{"a;b", "say \"hi\""};
    QTest::newRow("comment beside") << "6,15; 7,65  # TyEL" << QStringList{"6,15", "7,65"};
    QTest::newRow("comment after separator") << "1;2;# lähde" << QStringList{"1", "2"};
    QTest::newRow("hash inside a value") << "C#;x" << QStringList{"C#", "x"};
    QTest::newRow("quoted hash") << "\"# ei kommentti\"" << QStringList{"# ei kommentti"};
    QTest::newRow("comment line") << "# otsikko" << QStringList{};
}

void TestBaseData::sourceLinesSplitWithQuotesAndComments()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(splitSourceLine(line, QStringLiteral("x.csv"), 1), fields);
}

QString TestBaseData::copyOfResources(QTemporaryDir &dir)
{
    // Copies only the .csv files directly inside perusdb and asetusdb; subfolders are not copied.
    for (const QString &sub : {QStringLiteral("perusdb"), QStringLiteral("asetusdb")}) {
        const QDir from(QDir(m_resources).filePath(sub));
        QDir().mkpath(dir.filePath(sub));
        for (const QString &file : from.entryList({QStringLiteral("*.csv")}, QDir::Files))
            QFile::copy(from.filePath(file), QDir(dir.filePath(sub)).filePath(file));
    }
    return dir.path();
}

void TestBaseData::faultySourceIsRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("content");   // empty: the file is removed
    QTest::addColumn<QString>("message");   // a part of the error text

    // Each row replaces one source file of a fresh copy, or removes it when the content is empty,
    // and names a part of the error text the build must give.
    QTest::newRow("unknown column") << "perusdb/Yritystyypit.csv" << "MalliNro;Tyyppi\n1;x\n" << "ei ole kenttää Tyyppi";
    QTest::newRow("too long text") << "perusdb/Maat.csv" << "Tunnus;NimiSuomi\nFIN1;Suomi\n" << "yli 3 merkkiä";
    QTest::newRow("not a number") << "perusdb/ALV.csv" << "N;ALVPro\nA;24 %\n" << "ei ole luku";
    QTest::newRow("not a whole number") << "perusdb/Yritystyypit.csv" << "MalliNro;YritysTyyppi\n3,5;x\n" << "ei ole kokonaisluku";
    QTest::newRow("bad date") << "perusdb/ALV.csv" << "N;VoimassaoloAlku\nA;1.1.2013\n" << "ei ole päivämäärä";
    QTest::newRow("short row") << "perusdb/Kunta.csv" << "KUNTAKOODI;KUNTANIMI\n091\n" << "rivi 2";
    QTest::newRow("duplicate key") << "perusdb/Kunta.csv" << "KUNTAKOODI;KUNTANIMI\n091;A\n091;B\n" << "rivi 3";
    QTest::newRow("file of no table") << "perusdb/Kunnat.csv" << "x\n1\n" << "ei ole taulua";
    QTest::newRow("missing table file") << "perusdb/Kunta.csv" << "" << "Taulun Kunta lähdetiedosto puuttuu";
    QTest::newRow("settings template missing") << "asetusdb/OR_Pohj.csv" << "" << "OR_Pohj";
}

void TestBaseData::faultySourceIsRefused()
{
    QFETCH(QString, file);
    QFETCH(QString, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString resources = copyOfResources(dir);
    const QString path = QDir(resources).filePath(file);
    // The file is removed first, so a row with empty content leaves it missing.
    QFile::remove(path);
    if (!content.isEmpty()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content.toUtf8());
    }
    const QString target = dir.filePath(QStringLiteral("kohde"));
    try {
        basedata::buildBaseData(resources, target);
        QFAIL("virhettä ei huomattu");
    } catch (const BaseDataError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    // Whatever the error, the target is left with neither the database nor a file with the .uusi
    // suffix beside it.
    QVERIFY(!QFile::exists(QDir(target).filePath(Database::FileName)));
    QVERIFY(!QFile::exists(QDir(target).filePath(Database::FileName + QStringLiteral(".uusi"))));
}

void TestBaseData::failedBuildKeepsTheOldDatabase()
{
    QTemporaryDir dir;
    const QString resources = copyOfResources(dir);
    const QString target = dir.filePath(QStringLiteral("kohde"));
    // The first build must succeed; it gives the database that the failed build must leave alone.
    basedata::buildBaseData(resources, target);

    QFile broken(QDir(resources).filePath(QStringLiteral("perusdb/Kunta.csv")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // A four-character municipality code that the second build refuses; afterwards the first
    // build's row for code 091 must still answer Helsinki.
    broken.write("KUNTAKOODI;KUNTANIMI\n0911;Liian pitkä koodi\n");
    broken.close();
    QVERIFY_THROWS_EXCEPTION(BaseDataError, basedata::buildBaseData(resources, target));

    Database db;
    db.open(target);
    QCOMPARE(value(db, QStringLiteral("Kunta"), QStringLiteral("KUNTANIMI"), QStringLiteral("KUNTAKOODI"),
                   QStringLiteral("091")).toString(),
             QStringLiteral("Helsinki"));
}

QTEST_GUILESS_MAIN(TestBaseData)
#include "tst_basedata.moc"
