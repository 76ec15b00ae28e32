/*
 * Checks the in-memory table catalogue without opening any database. It pins the company tables'
 * counts and creation order, rules every table must keep, and case-insensitive lookups in each
 * catalogue group. It also checks chosen key counts, field types, sizes and index layouts, the
 * persistent field order of some tables, the upgrade column lists, and how base-data charts mirror
 * their company tables. The helpers search by exact name and return -1 on a miss, so tests check i
 * >= 0 before indexing. Each data-driven slot has a _data method that QtTest runs first to supply
 * its rows.
 */
#include "data/schema/tablecatalogue.h"

#include <QSet>
#include <QtTest>

using namespace schema;

// Registers FieldType as a metatype so fieldTypesAndSizes_data can use it as a column type and
// fieldTypesAndSizes can fetch it with QFETCH.
Q_DECLARE_METATYPE(FieldType)

class TstSchemaCatalogue : public QObject
{
    Q_OBJECT

private:
    // Linear scan that returns the position of the first field whose name matches exactly, case
    // included, or -1 when none does.
    static int fieldIndex(const TableDef &t, const QString &name)
    {
        for (int i = 0; i < t.fields.size(); ++i) {
            if (t.fields.at(i).name == name)
                return i;
        }
        return -1;
    }

    // Same exact-name scan over a persistent field list; the positions it returns are compared
    // with each other to check the order of entries.
    static int persistentIndex(const QList<PersistentField> &fields, const QString &name)
    {
        for (int i = 0; i < fields.size(); ++i) {
            if (fields.at(i).name == name)
                return i;
        }
        return -1;
    }

    // Joins the four catalogue groups in this order; a name found in two groups appears twice.
    static QList<TableDef> everyTable()
    {
        return companyTables() + baseDataTables() + settingsTables() + diaryWorkTables();
    }

private slots:
    void companyCatalogueHasEveryTableFieldAndIndex()
    {
        // Totals across all company tables, so adding or removing any single field or index
        // anywhere changes the expected numbers below.
        int fields = 0;
        int indexes = 0;
        for (const TableDef &t : companyTables()) {
            fields += t.fields.size();
            indexes += t.indexes.size();
        }
        // 28 tables with 498 fields and 66 indexes between them; these must be updated together
        // with the catalogue.
        QCOMPARE(companyTables().size(), 28);
        QCOMPARE(fields, 498);
        QCOMPARE(indexes, 66);
    }

    // The diary's work tables are made by their printout, never with a new company.
    void diaryWorkTablesStandApart()
    {
        QStringList names;
        for (const TableDef &t : diaryWorkTables()) {
            names += t.name;
            // A diary work table must not also be reachable through the company lookup.
            QVERIFY(!companyTable(t.name));
        }
        QCOMPARE(names, (QStringList {"VX_Keratyt", "VX_KeratytTL", "VX_KPLTja"}));
        // Asked in lower case but still found, so diaryWorkTable matches names regardless of case.
        const TableDef *tja = diaryWorkTable(QStringLiteral("vx_kpltja"));
        QVERIFY(tja);
        QCOMPARE(tja->primaryKeyFieldCount, 1);
        QCOMPARE(tja->fields.size(), 10);
        // Position 9 is the tenth and last of the ten fields.
        QCOMPARE(tja->fields.at(9).name, QStringLiteral("Laji8"));
        QCOMPARE(diaryWorkTable(QStringLiteral("VX_Keratyt"))->primaryKeyFieldCount, 2);
    }

    void companyTablesComeInCreationOrder()
    {
        QStringList names;
        for (const TableDef &t : companyTables())
            names += t.name;
        const QStringList expected = {
            "VN_HENKILOT", "VN_LASKENTATIEDOT", "VN_LMPMaksut", "VN_SEPAMaksut", "VN_LMPRek",
            "VN_OHJAUSTIEDOT", "VN_PALKAT", "VN_PALKKALAJIT", "VN_PalkkaRivit", "MR_YRITYSTIEDOT",
            "PTILIT", "VN_PK", "VN_PK_Hinnasto", "VN_PK_TLajit", "VN_PK_Tyokohteet", "VN_PK_Yksikot",
            "VN_PK_Siirtotila", "VN_PK_Versiot", "VN_PM_Mallit", "VN_PM_Rivit", "VN_KK_ilmoitus", "VN_HenkiloPiiri",
            "VN_KerailyPalkkaLajit", "VN_Aineisto", "VN_Tyoaika", "TiliK", "ALV", "ALVRyhma"};
        // QStringList equality is order-sensitive, so this fixes the creation order and not only
        // the set of names.
        QCOMPARE(names, expected);
    }

    void everyTableIsSound()
    {
        // For each table: field names are unique ignoring case, every Alpha field has a positive
        // size, the key count lies between 0 and the field count, index names are unique, and each
        // index lists at least one existing field.
        for (const TableDef &t : everyTable()) {
            QSet<QString> seen;
            for (const FieldDef &f : t.fields) {
                // Comparing upper-cased names makes "Nro" and "NRO" collide, which an exact
                // comparison would let through.
                QVERIFY2(!seen.contains(f.name.toUpper()), qPrintable(t.name + "." + f.name));
                seen.insert(f.name.toUpper());
                if (f.type == FieldType::Alpha)
                    QVERIFY2(f.size > 0, qPrintable(t.name + "." + f.name));
            }
            // Zero is allowed, as for the unkeyed VN_OHJAUSTIEDOT row tested below.
            QVERIFY2(t.primaryKeyFieldCount >= 0 && t.primaryKeyFieldCount <= t.fields.size(), qPrintable(t.name));
            QSet<QString> indexNames;
            for (const IndexDef &i : t.indexes) {
                QVERIFY2(!indexNames.contains(i.name), qPrintable(t.name + "." + i.name));
                indexNames.insert(i.name);
                QVERIFY(!i.fields.isEmpty());
                for (const QString &f : i.fields) {
                    // fieldIndex is case-sensitive, so an index must spell each field exactly as
                    // the table declares it.
                    QVERIFY2(fieldIndex(t, f) >= 0, qPrintable(t.name + "." + i.name + ": " + f));
                    // An index that compares text as stored is made for text columns.
                    if (!i.caseInsensitive)
                        QVERIFY2(isTextType(t.fields[fieldIndex(t, f)].type), qPrintable(t.name + "." + i.name + ": " + f));
                }
            }
        }
    }

    // An empty expected name means the lookup must return null.
    void lookupIgnoresCase_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact") << "VN_PALKAT" << "VN_PALKAT";
        QTest::newRow("lower") << "vn_palkkarivit" << "VN_PalkkaRivit";
        QTest::newRow("mixed") << "Tilik" << "TiliK";
        QTest::newRow("ledger table") << "ptilit" << "PTILIT";
        QTest::newRow("unknown") << "VN_EiOle" << "";
        QTest::newRow("base-data table is not a company table") << "VN_Suorituslajit" << "";
    }

    void lookupIgnoresCase()
    {
        QFETCH(QString, asked);
        QFETCH(QString, found);
        const TableDef *t = companyTable(asked);
        // A null result becomes an empty QString so the unknown rows can compare against "".
        QCOMPARE(t ? t->name : QString(), found);
    }

    void baseDataAndSettingsLookups()
    {
        QVERIFY(baseDataTable("vn_suorituslajit"));
        QVERIFY(baseDataTable("Yritystyypit"));
        QVERIFY(baseDataTable("VN_Kerailylaji"));
        // Each lookup searches only its own group: the company table VN_PALKAT is not a base-data
        // table.
        QVERIFY(!baseDataTable("VN_PALKAT"));
        QVERIFY(settingsTable("OR_POhj"));
        QVERIFY(!settingsTable("Kunta"));
    }

    void keysAndSpecialLayouts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("keyFields");
        QTest::newRow("pay headers") << "VN_PALKAT" << 1;
        QTest::newRow("pay rows") << "VN_PalkkaRivit" << 3;
        QTest::newRow("pay-model rows") << "VN_PM_Rivit" << 3;
        QTest::newRow("control row is unkeyed") << "VN_OHJAUSTIEDOT" << 0;
        QTest::newRow("price list, four fields") << "VN_PK_Hinnasto" << 4;
        QTest::newRow("working time") << "VN_Tyoaika" << 2;
    }

    void keysAndSpecialLayouts()
    {
        QFETCH(QString, table);
        QFETCH(int, keyFields);
        // The result is dereferenced unchecked, so every table named in the rows must exist in the
        // company catalogue.
        QCOMPARE(companyTable(table)->primaryKeyFieldCount, keyFields);
    }

    void fieldTypesAndSizes_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<FieldType>("type");
        QTest::addColumn<int>("size");
        // Non-text types are expected to carry size 0; Alpha and Graphic rows give their width.
        QTest::newRow("money column") << "VN_OHJAUSTIEDOT" << "Tuntipalkka" << FieldType::Money << 0;
        QTest::newRow("letter ö in a name") << "VN_OHJAUSTIEDOT" << "Rahayksikkö" << FieldType::Short << 0;
        QTest::newRow("group code one character") << "VN_HenkiloPiiri" << "Nro" << FieldType::Alpha << 1;
        QTest::newRow("bank account counter") << "PTILIT" << "Nro" << FieldType::Autoincrement << 0;
        QTest::newRow("archive counter") << "VN_Aineisto" << "id" << FieldType::Autoincrement << 0;
        QTest::newRow("archive blob outside the record") << "VN_Aineisto" << "aineisto" << FieldType::Binary << 0;
        // A new company's identifiers are as wide as an upgraded company's.
        QTest::newRow("new IBAN identifier") << "PTILIT" << "IBANTunniste" << FieldType::Alpha << 11;
        QTest::newRow("new SEPA identifier") << "PTILIT" << "TunnusSepa" << FieldType::Alpha << 35;
        QTest::newRow("new OVT identifier") << "MR_YRITYSTIEDOT" << "OVTTunnus" << FieldType::Alpha << 30;
        QTest::newRow("graphic") << "MR_YRITYSTIEDOT" << "Lisatietoja1" << FieldType::Graphic << 100;
        QTest::newRow("row kind is short") << "VN_PalkkaRivit" << "PrPK" << FieldType::Short << 0;
        QTest::newRow("domestic payee name") << "VN_LMPMaksut" << "ToiNimi" << FieldType::Alpha << 60;
        QTest::newRow("SEPA payee name") << "VN_SEPAMaksut" << "ToiNimi" << FieldType::Alpha << 70;
        QTest::newRow("SEPA pay day") << "VN_SEPAMaksut" << "SEPApalkkaPv" << FieldType::Date << 0;
        QTest::newRow("logical") << "VN_HENKILOT" << "UlkomaalaisenOsoite" << FieldType::Logical << 0;
        QTest::newRow("time") << "VN_Tyoaika" << "Kokonaistyoaika" << FieldType::Time << 0;
        QTest::newRow("account number") << "TiliK" << "TiliNro" << FieldType::Alpha << 6;
    }

    void fieldTypesAndSizes()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(FieldType, type);
        QFETCH(int, size);
        const TableDef *t = companyTable(table);
        // The name must match exactly, including the letter ö in Rahayksikkö.
        const int i = fieldIndex(*t, field);
        QVERIFY(i >= 0);
        QCOMPARE(t->fields.at(i).type, type);
        QCOMPARE(t->fields.at(i).size, size);
    }

    void indexesKeepTheirLogicalNames()
    {
        const TableDef *henkilot = companyTable("VN_HENKILOT");
        // Returns a copy of the first index with exactly this name, or a default-constructed
        // IndexDef when there is none.
        const auto byName = [](const TableDef *t, const QString &name) {
            for (const IndexDef &i : t->indexes) {
                if (i.name == name)
                    return i;
            }
            return IndexDef();
        };
        QCOMPARE(byName(henkilot, "TXSukunimiDesc").fields, QStringList{"Sukunimi"});
        QVERIFY(byName(henkilot, "TXSukunimiDesc").descending);
        QCOMPARE(byName(henkilot, "TXTullut_Pvm").fields, QStringList{"Tullut_pvm"});
        // Ascending despite its name, in both diary tables.
        QVERIFY(!byName(companyTable("VN_PK_TLajit"), "INimiDesc").descending);
        QVERIFY(!byName(companyTable("VN_PK_Tyokohteet"), "INimiDesc").descending);
        const IndexDef kpVaihe = byName(companyTable("VN_PALKAT"), "IndexKPVaiheDesc");
        // Both the fields and their order are compared; the five fields must follow in this
        // sequence.
        QCOMPARE(kpVaihe.fields, (QStringList{"KPVaihe", "Pvaihe", "TekijaNimi", "KuittausPvm", "SaaRahaa"}));
        QVERIFY(kpVaihe.descending);
    }

    // When allFields is true, the data entries of the order must cover every table field. When
    // false, they need only be a non-empty subset.
    void persistentOrderHoldsTheStoredFields_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("allFields");
        QTest::newRow("pays") << "VN_PALKAT" << true;
        QTest::newRow("calculation data") << "VN_LASKENTATIEDOT" << true;
        QTest::newRow("pay rows") << "VN_PalkkaRivit" << true;
        // Koonti is in the table but no field of the data module.
        QTest::newRow("diary") << "VN_PK" << false;
        QTest::newRow("price list") << "VN_PK_Hinnasto" << true;
        QTest::newRow("company details, a subset") << "MR_YRITYSTIEDOT" << false;
    }

    void persistentOrderHoldsTheStoredFields()
    {
        QFETCH(QString, table);
        QFETCH(bool, allFields);
        const TableDef *t = companyTable(table);
        // The name is passed lower-cased, so persistentFieldOrder must find tables regardless of
        // case.
        const QList<PersistentField> order = persistentFieldOrder(table.toLower());
        QVERIFY(!order.isEmpty());
        QStringList stored;
        for (const PersistentField &f : order) {
            // Only Data entries are counted as stored columns; Lookup and Calculated entries are
            // skipped.
            if (f.kind == PersistentFieldKind::Data) {
                QVERIFY2(fieldIndex(*t, f.name) >= 0, qPrintable(f.name));
                // A repeated Data entry is refused, which would otherwise let the size comparison
                // below pass with a field counted twice.
                QVERIFY2(!stored.contains(f.name), qPrintable(f.name));
                stored += f.name;
            }
        }
        // Each stored name exists in the table and appears once, so equal counts mean every field
        // is covered.
        if (allFields)
            QCOMPARE(stored.size(), t->fields.size());
        // Comparing with an empty QStringList requires at least one stored field for every row,
        // subset or not.
        QVERIFY(stored != QStringList() && stored.size() <= t->fields.size());
    }

    void payFieldsClearedFromEnnakotOn()
    {
        const QList<PersistentField> order = persistentFieldOrder("VN_PALKAT");
        const int ennakot = persistentIndex(order, "Ennakot");
        // Each of these fields must appear in the order before the Ennakot entry.
        for (const char *before : {"AlkaaPvm", "LoppuuPvm", "Pvm_kpl", "KuittausPvm"})
            QVERIFY2(persistentIndex(order, before) < ennakot, before);
        // Each of these fields must appear after it.
        for (const char *after : {"Pvaihe", "KPVaihe", "Tulostettu", "PmPalkkaMalli", "EiTyel"})
            QVERIFY2(persistentIndex(order, after) > ennakot, after);
        QCOMPARE(order.at(persistentIndex(order, "Tyontekija")).kind, PersistentFieldKind::Lookup);
        QCOMPARE(order.at(persistentIndex(order, "VaiheNimi")).kind, PersistentFieldKind::Calculated);
        // Pins the exact entry count, including the Lookup and Calculated entries.
        QCOMPARE(order.size(), 79 + 4);
    }

    void physicalOrderServesOtherTables()
    {
        // A catalogued table without a stored order and an unknown name both give an empty list.
        QVERIFY(persistentFieldOrder("VN_PM_Mallit").isEmpty());
        QVERIFY(persistentFieldOrder("nothing").isEmpty());
    }

    // differing lists the upgrade columns whose type or size differ from the created column; an
    // empty list means upgrade and creation agree.
    void upgradeColumnsDifferOnlyWhereStated_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("differing");
        // A new company's bank accounts and company details are as wide as an upgraded one's.
        QTest::newRow("bank accounts") << "PTILIT" << QStringList{};
        QTest::newRow("company details") << "MR_YRITYSTIEDOT" << QStringList{};
        QTest::newRow("pay rows") << "vn_palkkarivit" << QStringList{"PrPK"};
    }

    void upgradeColumnsDifferOnlyWhereStated()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, differing);
        const TableDef *t = companyTable(table);
        // The name is passed as given, so for pay rows the lower-case form must also be found.
        const QList<FieldDef> columns = upgradeColumns(table);
        QVERIFY(!columns.isEmpty());
        QStringList found;
        for (const FieldDef &c : columns) {
            const int i = fieldIndex(*t, c.name);
            QVERIFY2(i >= 0, qPrintable(c.name));
            const FieldDef &created = t->fields.at(i);
            // Columns are matched by name, so only type and size can differ; names are collected
            // in upgrade-list order.
            if (created.type != c.type || created.size != c.size)
                found += c.name;
        }
        QCOMPARE(found, differing);
        // A table with no upgrade columns yields an empty list.
        QVERIFY(upgradeColumns("VN_PALKAT").isEmpty());
    }

    void upgradedBankAccountsHoldWiderIdentifiers()
    {
        const QList<FieldDef> columns = upgradeColumns("PTILIT");
        QCOMPARE(columns.first().name, QString("IBANTunniste"));
        QCOMPARE(columns.first().size, 11);
        QCOMPARE(columns.last().name, QString("TunnusSepa"));
        QCOMPARE(columns.last().size, 35);
        // Also checks a type: the first pay-row upgrade column is LongInteger.
        QCOMPARE(upgradeColumns("VN_PalkkaRivit").first().type, FieldType::LongInteger);
    }

    // Each row gives a base chart, its company table, the fields the chart leaves out, and the
    // chart's key count.
    void baseChartsCarryTheCompanyFields_data()
    {
        QTest::addColumn<QString>("chart");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QStringList>("leftOut");
        QTest::addColumn<int>("keyFields");
        QTest::newRow("pay types") << "VN_PalkkalajiKartat" << "VN_PALKKALAJIT" << QStringList{"PLPalkkaVuosi"} << 2;
        QTest::newRow("event types") << "VN_PK_TLajit_P" << "VN_PK_TLajit" << QStringList() << 2;
        QTest::newRow("units") << "VN_PK_Yksikot_P" << "VN_PK_Yksikot" << QStringList() << 2;
        QTest::newRow("accounts") << "PTILIK" << "TiliK" << QStringList{"Lisaaja", "LisaysPVM", "Muokkaaja"} << 3;
    }

    void baseChartsCarryTheCompanyFields()
    {
        QFETCH(QString, chart);
        QFETCH(QString, company);
        QFETCH(QStringList, leftOut);
        QFETCH(int, keyFields);
        const TableDef *base = baseDataTable(chart);
        const TableDef *own = companyTable(company);
        QVERIFY(base && own);
        QCOMPARE(base->fields.first().name, QString("MalliNro"));
        QCOMPARE(base->primaryKeyFieldCount, keyFields);
        // MalliNro counts as an extra field only when the company table lacks it. For accounts, a
        // TiliK of N fields without MalliNro gives N + 1 - 3 chart fields.
        const int modelAdded = fieldIndex(*own, "MalliNro") < 0 ? 1 : 0;
        QCOMPARE(base->fields.size(), own->fields.size() + modelAdded - leftOut.size());
        for (const FieldDef &f : own->fields) {
            const int i = fieldIndex(*base, f.name);
            // Left-out fields must be absent from the chart; every other field must be there with
            // the same type and size.
            if (leftOut.contains(f.name)) {
                QCOMPARE(i, -1);
                continue;
            }
            QVERIFY2(i >= 0, qPrintable(f.name));
            QCOMPARE(base->fields.at(i).type, f.type);
            QCOMPARE(base->fields.at(i).size, f.size);
        }
    }

    void accountChartLeadsWithModelVersionAndAccount()
    {
        const TableDef *ptilik = baseDataTable("PTILIK");
        QStringList leading;
        // Reads the first four fields, so the chart must have at least four.
        for (int i = 0; i < 4; ++i)
            leading += ptilik->fields.at(i).name;
        QCOMPARE(leading, (QStringList{"MalliNro", "Versio", "TiliNro", "Selite"}));
        QCOMPARE(ptilik->fields.last().name, QString("ALVRyhmaID"));
    }
};

QTEST_GUILESS_MAIN(TstSchemaCatalogue)
#include "tst_schemacatalogue.moc"
