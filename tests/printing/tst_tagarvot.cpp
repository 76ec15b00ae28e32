/*
 * Tests TTagArvot, which fills a template's tag values by the rows of VN_TagReplace. Each test
 * starts from a fresh PalkkaYritys built in init with two employees, company data and two pay
 * years. lisaaTagi adds tag rows, taytetty parses a template into a TTagReplace and has TTagArvot
 * fill the values under a filter list. Reports come back through a callback into m_ilmoitukset.
 * The cases cover plain and filtered fields, lookups, constants, defaults kept on broken rows, one
 * report per failing tag, bound filter values, key-based queries and single-value lookups.
 */
#include "data/palkkayritys.h"

#include "kyselysuunnitelma.h"
#include "platform/db/statement.h"
#include "platform/db/table.h"
#include "printing/tagarvot.h"
#include "printing/tagreplace.h"

#include <QtTest>

namespace {

// Default filters in "field=value" form; they select employee 2 (Berg) and the 2017 pay year.
const QStringList Suodattimet = {QStringLiteral("TekijaNro=2"), QStringLiteral("Palkkavuosi=2017")};

} // namespace

// The values of the tags by the rows of VN_TagReplace.
class TstTagArvot : public QObject {
    Q_OBJECT

private:
    // Rebuilt in init and dropped in cleanup, so no test sees another's rows.
    std::unique_ptr<PalkkaYritys> m_yritys;
    // Reports from TTagArvot's callback, one entry per report; cleared in init.
    QStringList m_ilmoitukset;

    // The list must hold ten values in column order, TagName through ConstantValue, each bound to
    // one placeholder.
    void lisaaTagi(const QStringList &sarakkeet)
    {
        kantalauseet::sql(m_yritys->perusHakemisto(),
                          QStringLiteral("INSERT INTO VN_TagReplace (TagName, DatabaseName, TableName, FieldName, "
                                         "FilterFieldName, LookupDatabaseName, LookupTableName, LookupKeyField, "
                                         "LookupResultField, ConstantValue) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          QVariantList(sarakkeet.cbegin(), sarakkeet.cend()));
    }

    // The tag table of `pohja` with the values filled.
    std::unique_ptr<TTagReplace> taytetty(const QString &pohja, const QStringList &suodattimet = Suodattimet)
    {
        // The parsed template gives one dataset row per tag occurrence, in template order; column
        // 2 holds the value the tests read.
        auto tagit = std::make_unique<TTagReplace>();
        tagit->SetOriginalLines({pohja});
        Table taulu;
        taulu.setDatabase(DModVN->DatabasePeruste);
        taulu.setTableName(QStringLiteral("VN_TagReplace"));
        // Values are queried from DatabaseVN while the tag rows come from VN_TagReplace in
        // DatabasePeruste; the lambda captures this, so reports land in m_ilmoitukset.
        TTagArvot arvot(*DModVN->DatabaseVN, taulu, [this](const QString &t) { m_ilmoitukset << t; });
        // Fills the dataset in place; arvot ends with this function, and the filled TTagReplace is
        // handed to the caller.
        arvot.HaeTagArvot(*tagit->TagDataSet(), suodattimet);
        return tagit;
    }

private slots:
    void init()
    {
        m_ilmoitukset.clear();
        m_yritys = std::make_unique<PalkkaYritys>();
        // Employee 1 has municipality 091 and employee 2 has 049, a start date and a title; the
        // company's www holds 60 characters to test cutting; the pay years differ in pension
        // percentage.
        m_yritys->lisaaHenkilo(1, QStringLiteral("Mäkinen"), QStringLiteral("Maija"));
        m_yritys->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
        m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Verotuskunta = '091' WHERE TekijaNro = 1"));
        m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Verotuskunta = '049', Tullut_pvm = '2017-01-02', "
                                     "Ammattinimike = 'Kuljettaja' WHERE TekijaNro = 2"));
        m_yritys->sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus, www) VALUES (1, ?, ?, ?)"),
                      {QStringLiteral("Maatila Oy"), QStringLiteral("1234567-1"), QString(60, u'w')});
        m_yritys->sql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TekijaElaVakPros) VALUES (2016, 5.7), (2017, 6.15)"));
        m_yritys->avaa();
    }

    void cleanup()
    {
        m_yritys.reset();
    }

    // One row of the tag table and the value it gives the tag "Testi";
    // a row that gives none leaves the default and is reported.
    void valueOfARow_data()
    {
        // DatabaseName, TableName, FieldName, FilterFieldName, the four lookup columns and
        // ConstantValue.
        QTest::addColumn<QStringList>("rivi");   // the nine columns after TagName
        QTest::addColumn<QString>("odotettu");
        QTest::addColumn<bool>("ilmoitettu");
        // Pads to nine with null strings, so a row lists only its leading columns.
        const auto rivi = [](std::initializer_list<const char *> sarakkeet) {
            QStringList tulos;
            for (const char *s : sarakkeet)
                tulos << QString::fromUtf8(s);
            while (tulos.size() < 9)
                tulos << QString();
            return tulos;
        };
        QTest::newRow("employee by number") << rivi({"DBVN", "VN_HENKILOT", "Sukunimi", "TekijaNro"}) << "Berg" << false;
        QTest::newRow("names in any case") << rivi({"dbvn", "vn_henkilot", "sukunimi", "tekijanro"}) << "Berg" << false;
        // The stored date 2017-01-02 is expected as "2.1.2017".
        QTest::newRow("date field") << rivi({"DBVN", "VN_HENKILOT", "Tullut_pvm", "TekijaNro"}) << "2.1.2017" << false;
        // PoimijaNro is not in the filter list, so the first row by the key is used: employee 1,
        // Mäkinen.
        QTest::newRow("filter field the list does not name, first row by the key")
            << rivi({"DBVN", "VN_HENKILOT", "Sukunimi", "PoimijaNro"}) << "Mäkinen" << false;
        QTest::newRow("no filter") << rivi({"DBVN", "MR_YRITYSTIEDOT", "Nimi"}) << "Maatila Oy" << false;
        // Palkkavuosi=2017 picks the 2017 row, and 6.15 is expected with a decimal comma as
        // "6,15".
        QTest::newRow("pay year") << rivi({"DBVN", "VN_LASKENTATIEDOT", "TekijaElaVakPros", "Palkkavuosi"}) << "6,15" << false;
        // Employee 2's code 049 is looked up in Kunta by KUNTAKOODI, and KUNTANIMI "Espoo" is
        // expected.
        QTest::newRow("lookup in the base data")
            << rivi({"DBVN", "VN_HENKILOT", "Verotuskunta", "TekijaNro", "PerusDB", "Kunta", "KUNTAKOODI", "KUNTANIMI"})
            << "Espoo" << false;
        // A valid row that matches nothing gives an empty value, not the default, and no report.
        QTest::newRow("no row") << rivi({"DBVN", "VN_PALKAT", "Brutto", "TekijaNro"}) << "" << false;
        // The 60-character www is expected cut to 50 characters.
        QTest::newRow("value cut to the column") << rivi({"DBVN", "MR_YRITYSTIEDOT", "www"}) << QString(50, u'w') << false;
        // DATE and TIME constants match in any case; other constants fail.
        QTest::newRow("date constant in lower case") << rivi({"", "", "", "", "", "", "", "", "date"}) << "15.6.2017" << false;
        QTest::newRow("time constant") << rivi({"", "", "", "", "", "", "", "", "TIME"}) << "12:00" << false;
        // From here on, each row is refused: the tag keeps "oletus" and exactly one report is
        // expected.
        QTest::newRow("other constant") << rivi({"", "", "", "", "", "", "", "", "NOW"}) << "oletus" << true;
        QTest::newRow("settings database") << rivi({"AsetusDB", "OR_Pohj", "Nimi"}) << "oletus" << true;
        QTest::newRow("unknown database") << rivi({"Muu", "VN_HENKILOT", "Sukunimi"}) << "oletus" << true;
        QTest::newRow("table outside the catalogue") << rivi({"DBVN", "sqlite_master", "sql"}) << "oletus" << true;
        // A field holding SQL text is refused rather than run.
        QTest::newRow("statement as a field")
            << rivi({"DBVN", "VN_HENKILOT", "Sukunimi FROM VN_HENKILOT --", "TekijaNro"}) << "oletus" << true;
        QTest::newRow("filter field outside the table")
            << rivi({"DBVN", "MR_YRITYSTIEDOT", "Nimi", "TekijaNro"}) << "oletus" << true;
        QTest::newRow("lookup table outside the catalogue")
            << rivi({"DBVN", "VN_HENKILOT", "Verotuskunta", "TekijaNro", "PerusDB", "Ei", "A", "B"}) << "oletus" << true;
    }

    void valueOfARow()
    {
        QFETCH(QStringList, rivi);
        QFETCH(QString, odotettu);
        QFETCH(bool, ilmoitettu);
        // TagName is "Testi" while the template writes "testi", so names match in any case; the
        // report must quote the tag as the template spells it.
        lisaaTagi(QStringList{QStringLiteral("Testi")} + rivi);
        const auto tagit = taytetty(QStringLiteral("<testi oletus=\"oletus\"/>"));
        QCOMPARE(tagit->TagDataSet()->valueAt(0, 2).toString(), odotettu);
        QCOMPARE(m_ilmoitukset.size(), ilmoitettu ? 1 : 0);
        if (ilmoitettu)
            QVERIFY2(m_ilmoitukset.first().contains(QStringLiteral("\"testi\"")), qPrintable(m_ilmoitukset.first()));
    }

    // The company's identifier stored in lower case with blanks around it
    // is filled in as its box reads it, the table and field named in any case.
    void companyIdentifierAsItsBoxReadsIt()
    {
        // Stored with blanks and in lower case; the filled value is expected trimmed and in upper
        // case, as "131052-308T".
        m_yritys->sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = ' 131052-308t '"));
        lisaaTagi({QStringLiteral("Testi"), QStringLiteral("dbvn"), QStringLiteral("mr_yritystiedot"),
                   QStringLiteral("lytunnus"), {}, {}, {}, {}, {}, {}});
        const auto tagit = taytetty(QStringLiteral("<testi oletus=\"oletus\"/>"));
        QCOMPARE(tagit->TagDataSet()->valueAt(0, 2).toString(), QStringLiteral("131052-308T"));
        QCOMPARE(m_ilmoitukset, QStringList());
    }

    // Tags the tag table does not know keep their defaults, unreported.
    void unknownTagsKeepTheirDefaults()
    {
        // Sukunimi and DATE are filled though this test adds no rows, while the unknown Muu keeps
        // its default "x"; nothing is reported.
        const auto tagit = taytetty(QStringLiteral("<Sukunimi/> <Muu oletus=\"x\"/> <DATE/>"));
        Dataset &d = *tagit->TagDataSet();
        QCOMPARE(d.valueAt(0, 2).toString(), QStringLiteral("Berg"));
        QCOMPARE(d.valueAt(1, 2).toString(), QStringLiteral("x"));
        QCOMPARE(d.valueAt(2, 2).toString(), QStringLiteral("15.6.2017"));
        QVERIFY(m_ilmoitukset.isEmpty());
    }

    void eachFailingRowIsReportedOnce()
    {
        // Rikki appears three times in two spellings and Vakio has an unknown constant; two
        // reports are expected, one per failing tag, and Sukunimi between them is still filled.
        lisaaTagi({QStringLiteral("Rikki"), QStringLiteral("Muu"), QStringLiteral("X"), QStringLiteral("Y"), {}, {}, {}, {}, {}, {}});
        lisaaTagi({QStringLiteral("Vakio"), {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("HUOMENNA")});
        const auto tagit = taytetty(QStringLiteral("<Rikki/><Sukunimi/><RIKKI/><Vakio/><Rikki/>"));
        QCOMPARE(m_ilmoitukset.size(), 2);
        QCOMPARE(tagit->TagDataSet()->valueAt(1, 2).toString(), QStringLiteral("Berg"));
    }

    // The filter's value is bound: text that looks like SQL finds nothing.
    void filterValueIsBound()
    {
        // "TekijaNro=2 OR 1=1" is expected to match no row, so the value is empty rather than any
        // employee's surname.
        const auto tagit = taytetty(QStringLiteral("<Sukunimi oletus=\"x\"/>"),
                                    {QStringLiteral("TekijaNro=2 OR 1=1"), QStringLiteral("Palkkavuosi=2017")});
        QCOMPARE(tagit->TagDataSet()->valueAt(0, 2).toString(), QString());
        QVERIFY(m_ilmoitukset.isEmpty());
    }

    void oneValue()
    {
        Table taulu;
        taulu.setDatabase(DModVN->DatabasePeruste);
        taulu.setTableName(QStringLiteral("VN_TagReplace"));
        TTagArvot arvot(*DModVN->DatabaseVN, taulu, [this](const QString &t) { m_ilmoitukset << t; });
        TTagReplace tagit;
        tagit.SetOriginalLines({QStringLiteral("<Etunimet/>")});
        arvot.HaeTagArvot(*tagit.TagDataSet(), {QStringLiteral("TekijaNro=1")});
        // After HaeTagArvot, single values are found by name in any case; an unknown name gives an
        // empty string inside the optional, not an empty optional.
        QCOMPARE(arvot.HaeTagArvo(QStringLiteral("ETUNIMET")), std::optional<QString>(QStringLiteral("Maija")));
        QCOMPARE(arvot.HaeTagArvo(QStringLiteral("Tuntematon")), std::optional<QString>(QString()));
    }

    // The employee's rows are found by the key, not by reading the table.
    void employeeValuesUseTheKey()
    {
        lisaaTagi({QStringLiteral("Kunta"), QStringLiteral("DBVN"), QStringLiteral("VN_HENKILOT"),
                   QStringLiteral("Verotuskunta"), QStringLiteral("TekijaNro"), QStringLiteral("PerusDB"),
                   QStringLiteral("Kunta"), QStringLiteral("KUNTAKOODI"), QStringLiteral("KUNTANIMI"), {}});
        // Created before taytetty so that it records the statements run while the tags are filled.
        KyselyTallenne tallenne;
        taytetty(QStringLiteral("<Sukunimi/><Kunta/>"));
        Database &db = *DModVN->DatabaseVN;
        int lauseita = 0;
        for (const QString &lause : tallenne.lauseet()) {
            // Only the value queries, recognised by the text TagValue, are planned.
            if (!lause.contains(QStringLiteral("TagValue")))
                continue;
            ++lauseita;
            // In SQLite's EXPLAIN QUERY PLAN output, column 3 is the detail text, and a line
            // starting with "SCAN" means the whole table is read instead of searched by a key.
            Statement suunnitelma = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + lause);
            while (suunnitelma.step()) {
                const QString rivi = suunnitelma.text(3);
                QVERIFY2(!rivi.startsWith(QStringLiteral("SCAN")), qPrintable(lause + QStringLiteral("\n") + rivi));
            }
        }
        // One value statement is expected for each of the two tags.
        QCOMPARE(lauseita, 2);
    }
};

QTEST_MAIN(TstTagArvot)
#include "tst_tagarvot.moc"
