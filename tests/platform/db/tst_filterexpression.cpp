/*
 * Tests the filter language. FilterExpression::parse turns a filter text into an expression,
 * matches tests one row through a name-lookup callback, and toSql maps it to an SQL condition
 * through a column callback while reporting whether SQL covers the whole filter. Rows are
 * QVariantMaps whose field names are looked up without regard to case. The same data rows run in
 * memory and through a Table, where the row is stored as the only record of a one-off table whose
 * column types follow the row's values, and the filter must show or hide that record just as
 * memory does. Syntax errors must quote the filter and name a one-based character position, and
 * nesting depth and long chains are tested separately.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/filterexpression.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"

#include <QDate>
#include <QDateTime>
#include <QTest>
#include <QTime>

using Row = QVariantMap;
// Lets QTest data columns and QFETCH carry Row values.
Q_DECLARE_METATYPE(Row)

namespace {

// The row's field by name without regard to case, as a dataset looks it up.
QVariant lookup(const Row &row, const QString &name)
{
    // Needs a linear scan because QVariantMap's own lookup is case-sensitive; the first key that
    // differs only in case wins.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    // An unknown name throws FilterError carrying the name, so the unknown-field case can find
    // Tuntematon in the message.
    throw FilterError(QStringLiteral("Kenttää %1 ei löydy").arg(name).toStdString());
}

bool evaluate(const QString &filter, const Row &row, const FilterOptions &options = {})
{
    // Parses anew on every call; both parse errors and lookup errors leave as FilterError.
    return FilterExpression::parse(filter).matches([&](const QString &name) { return lookup(row, name); }, options);
}

// An invalid QVariant is the blank value of a field in these rows.
QVariant blank() { return QVariant(); }

// The rows the logic, text-option and evaluation-error cases are tried on.
Row logicRow() { return Row{{"A", 1}, {"B", 0}, {"C", 0}, {"N", blank()}}; }
// Puts the same value under three names, so one row serves the filters on Sukunimi, Sukupuoli and
// Nimi.
Row textRow(const QString &value) { return Row{{"Sukunimi", value}, {"Sukupuoli", value}, {"Nimi", value}}; }
// Holds a date, an integer and a time, so each evaluation-error case meets a value that its
// constant cannot be compared with.
Row errorRow() { return Row{{"Pvm", QDate(2015, 2, 7)}, {"PVaihe", 1}, {"Alku", QTime(8, 0)}}; }

// The column type a row's value is stored in; a blank value takes `blankType`.
FieldType typeOf(const QVariant &value, FieldType blankType)
{
    // Switches on the QVariant's type id. For example, qint64(5000000000) lands in Number and a
    // blank invalid QVariant falls to blankType.
    switch (value.typeId()) {
    case QMetaType::QString: return FieldType::Alpha;
    case QMetaType::Int: return FieldType::LongInteger;
    case QMetaType::LongLong:
    case QMetaType::Double: return FieldType::Number;
    case QMetaType::Bool: return FieldType::Logical;
    case QMetaType::QDate: return FieldType::Date;
    case QMetaType::QDateTime: return FieldType::Timestamp;
    case QMetaType::QTime: return FieldType::Time;
    default: return blankType;
    }
}

// The filter run by a table over the row stored in a table of its own: true
// when the table shows the row. `inSql` tells whether SQL made the whole test.
bool evaluateInTable(const QString &filter, const Row &row, const FilterOptions &options, FieldType blankType,
                     bool &inSql)
{
    // Uses a fresh fixture per call, so table T is created anew for every case.
    DbFixture f;
    // Builds table T with one column per row entry, named as its key; only Alpha columns get a
    // size, 40.
    TableDef def{QStringLiteral("T"), {}, 0, {}};
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        const FieldType type = typeOf(it.value(), blankType);
        def.fields.append({it.key(), type, type == FieldType::Alpha ? 40 : 0});
    }
    Schema::createTable(*f.db, def);
    Table table;
    table.setDatabase(f.db.get());
    table.setTableName(QStringLiteral("T"));
    table.open();
    table.append();
    // Writes the values through the table's fields, by the same names as the columns.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        table.fieldByName(it.key()).setValue(it.value());
    table.post();
    bool complete = false;
    // Calls toSql only to learn whether the filter translates wholly. A name not among T's columns
    // gives nullopt, and complete tells the caller whether SQL alone decides the filter; the
    // returned condition itself is not used.
    FilterExpression::parse(filter).toSql(
        [&def](const QString &name) -> std::optional<FilterSqlColumn> {
            const int i = def.fieldIndex(name);
            if (i < 0)
                return std::nullopt;
            // Gives the column name quoted by quoteIdentifier, together with the column's type.
            return FilterSqlColumn{quoteIdentifier(def.fields[i].name), def.fields[i].type};
        },
        options, complete);
    inSql = complete;
    table.setFilterOptions(options);
    table.setFilter(filter);
    table.setFiltered(true);
    // With filtering on, recordCount is 1 exactly when the one stored record passes the filter.
    return table.recordCount() == 1;
}

// Runs the filter in memory and in a table with blank values stored as text,
// number and date. With `mustBeSql`, SQL makes the whole test for at least one
// of these (a blank field of a type the filter's constant cannot be compared
// with is left to memory, where the comparison would fail on a value).
void compareBothWays(const QString &filter, const Row &row, const FilterOptions &options, bool expected,
                     bool mustBeSql = false)
{
    // Checks the memory answer first, then the table answer once per blank type, because a blank
    // value's column type changes what SQL can take on.
    QCOMPARE(evaluate(filter, row, options), expected);
    bool anyInSql = false;
    // Runs each case three times, so a blank field such as N in logicRow becomes in turn a text,
    // an integer and a date column.
    for (FieldType blankType : {FieldType::Alpha, FieldType::LongInteger, FieldType::Date}) {
        bool inSql = false;
        QCOMPARE(evaluateInTable(filter, row, options, blankType, inSql), expected);
        anyInSql = anyInSql || inSql;
    }
    // A single run that was wholly SQL is enough to pass this check.
    if (mustBeSql)
        QVERIFY2(anyInSql, qPrintable(filter));
}

} // namespace

// Memory tests come first; the slots ending in InTable reuse the same data functions through a
// table.
class TestFilterExpression : public QObject {
    Q_OBJECT

private slots:
    void programTexts_data();
    void programTexts();
    void logic_data();
    void logic();
    void values_data();
    void values();
    void textOptions_data();
    void textOptions();
    void emptyFilterMatchesEverything_data();
    void emptyFilterMatchesEverything();
    void syntaxErrors_data();
    void syntaxErrors();
    void nestingIsLimited_data();
    void nestingIsLimited();
    void nestingWithinTheLimitParses();
    void evaluationErrors_data();
    void evaluationErrors();
    void parsedOnceEvaluatedPerRow();
    void longChains_data();
    void longChains();
    // The same cases run by a table, which gives what it can to SQL.
    void programTextsInTable_data() { programTexts_data(); }
    void programTextsInTable();
    void logicInTable_data() { logic_data(); }
    void logicInTable();
    void valuesInTable_data() { values_data(); }
    void valuesInTable();
    void textOptionsInTable_data() { textOptions_data(); }
    void textOptionsInTable();
    void evaluationErrorsInTable_data() { evaluationErrors_data(); }
    void evaluationErrorsInTable();
};

void TestFilterExpression::programTexts_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<Row>("row");
    QTest::addColumn<bool>("expected");

    // There is no blank between 2017 and AND: the number ends where the letters begin, and AND is
    // still read as a keyword.
    const QString payTypeAndNumber = QStringLiteral("PLPalkkavuosi=2017AND PLNro=5");
    QTest::newRow("year and number, no blank before AND") << payTypeAndNumber
        << Row{{"PLPalkkavuosi", 2017}, {"PLNro", 5}} << true;
    QTest::newRow("year and number, other number") << payTypeAndNumber
        << Row{{"PLPalkkavuosi", 2017}, {"PLNro", 6}} << false;
    QTest::newRow("year and number, other year") << payTypeAndNumber
        << Row{{"PLPalkkavuosi", 2016}, {"PLNro", 5}} << false;

    // IS NULL lets a blank Factoring pass even though Factoring < 1 fails on it.
    const QString factoring = QStringLiteral("Factoring < 1 OR Factoring IS NULL");
    QTest::newRow("bank account without factoring") << factoring << Row{{"Factoring", 0}} << true;
    QTest::newRow("bank account with factoring") << factoring << Row{{"Factoring", 1}} << false;
    QTest::newRow("bank account, factoring blank") << factoring << Row{{"Factoring", blank()}} << true;

    // Field names match without regard to case, so PlPalkkaVuosi finds PLPalkkavuosi.
    QTest::newRow("pay types of the year, name in other case") << QStringLiteral("PlPalkkaVuosi=2017")
        << Row{{"PLPalkkavuosi", 2017}} << true;
    QTest::newRow("favourite pay types") << QStringLiteral("PLPalkkaVuosi=2017 AND (PLSuosikki = 1)")
        << Row{{"PLPalkkavuosi", 2017}, {"PLSuosikki", 1}} << true;
    // A blank PLYksKuittaus makes = 1 false, so the whole AND is false.
    QTest::newRow("default pay types, not default") << QStringLiteral("PLPalkkaVuosi=2017 AND (PLYksKuittaus = 1)")
        << Row{{"PLPalkkavuosi", 2017}, {"PLYksKuittaus", blank()}} << false;
    QTest::newRow("one pay") << QStringLiteral("PalkkaNro=15") << Row{{"PalkkaNro", 15}} << true;
    QTest::newRow("month of the notice, lower-case and") << QStringLiteral("(Vuosi=2017) and (KK=3)")
        << Row{{"Vuosi", 2017}, {"KK", 3}} << true;

    // Quoted day.month.year text compares as a date against QDate fields, and <= '28.02.2017'
    // takes in the last day.
    const QString payList = QStringLiteral(
        "Valittu='X' AND Palkkavuosi=2017 AND PVaihe=1 AND KPVaihe=0 AND TekijaNro=12"
        " AND KuittausPvm >= '01.02.2017' AND KuittausPvm <= '28.02.2017'");
    const Row pay{{"Valittu", "X"}, {"Palkkavuosi", 2017}, {"PVaihe", 1}, {"KPVaihe", 0},
                  {"TekijaNro", 12}, {"KuittausPvm", QDate(2017, 2, 15)}};
    QTest::newRow("pay list, every condition") << payList << pay << true;
    Row lastDay = pay;
    lastDay["KuittausPvm"] = QDate(2017, 2, 28);
    QTest::newRow("pay list, end date inclusive") << payList << lastDay << true;
    Row later = pay;
    later["KuittausPvm"] = QDate(2017, 3, 1);
    QTest::newRow("pay list, paid after the period") << payList << later << false;
    Row unmarked = pay;
    // A blank Valittu or a blank KuittausPvm fails its comparison, so the list drops the row.
    unmarked["Valittu"] = blank();
    QTest::newRow("pay list, not marked") << payList << unmarked << false;
    Row noDate = pay;
    noDate["KuittausPvm"] = blank();
    QTest::newRow("pay list, no payment date") << payList << noDate << false;

    // The > is strict: an end on the day itself fails, so only a later day or a blank end passes.
    const QString current = QStringLiteral("Lopetus_Pvm > '07.02.2015' OR Lopetus_Pvm IS NULL");
    QTest::newRow("current employee, ends later") << current << Row{{"Lopetus_Pvm", QDate(2015, 2, 8)}} << true;
    QTest::newRow("current employee, ends today") << current << Row{{"Lopetus_Pvm", QDate(2015, 2, 7)}} << false;
    QTest::newRow("current employee, no end") << current << Row{{"Lopetus_Pvm", blank()}} << true;
    const QString ended = QStringLiteral("Lopetus_Pvm < '07.02.2015' AND Lopetus_Pvm IS NOT NULL");
    QTest::newRow("ended employee") << ended << Row{{"Lopetus_Pvm", QDate(2014, 12, 31)}} << true;
    QTest::newRow("ended employee, no end") << ended << Row{{"Lopetus_Pvm", blank()}} << false;

    const QString payments = QStringLiteral("VeloitusPTiliSepa = 'FI2112345600000785' AND MVaihe = 2 AND Valittu = 'X'");
    QTest::newRow("payments of the account") << payments
        << Row{{"VeloitusPTiliSepa", "FI2112345600000785"}, {"MVaihe", 2}, {"Valittu", "X"}} << true;
    QTest::newRow("payments of another account") << payments
        << Row{{"VeloitusPTiliSepa", "FI5810171000000122"}, {"MVaihe", 2}, {"Valittu", "X"}} << false;

    // (D_k='') and (TaseL='') pass blank fields because a blank equals empty text, while
    // TiliNro<>'' fails on a blank.
    const QString accounts = QStringLiteral(
        "(Kaytossa='K') and (TiliNro<>'') and ((D_k='K') or (D_k='')) and ((TaseL='3') or (TaseL='9') or (TaseL=''))");
    QTest::newRow("account picker, income account") << accounts
        << Row{{"Kaytossa", "K"}, {"TiliNro", "3000"}, {"D_k", "K"}, {"TaseL", "3"}} << true;
    QTest::newRow("account picker, blank kinds pass") << accounts
        << Row{{"Kaytossa", "K"}, {"TiliNro", "3000"}, {"D_k", blank()}, {"TaseL", blank()}} << true;
    QTest::newRow("account picker, expense account") << accounts
        << Row{{"Kaytossa", "K"}, {"TiliNro", "4000"}, {"D_k", "D"}, {"TaseL", "3"}} << false;
    QTest::newRow("account picker, heading without number") << accounts
        << Row{{"Kaytossa", "K"}, {"TiliNro", blank()}, {"D_k", "K"}, {"TaseL", "3"}} << false;
}

void TestFilterExpression::programTexts()
{
    QFETCH(QString, filter);
    QFETCH(Row, row);
    QFETCH(bool, expected);
    QCOMPARE(evaluate(filter, row), expected);
}

void TestFilterExpression::logic_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("expected");

    // The row: A=1, B=0, C=0, N blank.
    QTest::newRow("AND binds tighter than OR") << "A=1 OR B=1 AND C=1" << true;
    // With the row A=1, B=0, C=0, the group (A=1 OR B=1) is true but C=1 fails, so the whole
    // filter is false.
    QTest::newRow("parentheses group OR first") << "(A=1 OR B=1) AND C=1" << false;
    QTest::newRow("NOT") << "NOT A=1" << false;
    QTest::newRow("NOT binds tighter than AND") << "NOT B=1 AND A=1" << true;
    QTest::newRow("NOT of a group") << "NOT (B=1 OR C=1)" << true;
    QTest::newRow("nested parentheses") << "((A=1) AND ((B=0) OR (C=1)))" << true;
    // Every comparison with the blank N is false, even <>, yet NOT N=1 is true: NOT simply inverts
    // the false result.
    QTest::newRow("blank field fails =") << "N=1" << false;
    QTest::newRow("blank field fails <>") << "N<>1" << false;
    QTest::newRow("blank field fails <") << "N<1" << false;
    QTest::newRow("NOT of a comparison with a blank field") << "NOT N=1" << true;
    QTest::newRow("IS NULL") << "N IS NULL" << true;
    QTest::newRow("IS NOT NULL") << "N IS NOT NULL" << false;
    QTest::newRow("IS NULL of a field with a value") << "A IS NULL" << false;
    // Reads as (a=1 AND NOT (n IS NOT NULL)) OR b=5. N is blank, so the NOT term is true, and so
    // is the whole filter.
    QTest::newRow("keywords in any case") << "a=1 And NOT n is not null oR b=5" << true;
    QTest::newRow("many ORs") << "B=5 OR C=5 OR A=5 OR A=1" << true;
}

void TestFilterExpression::logic()
{
    QFETCH(QString, filter);
    QFETCH(bool, expected);
    QCOMPARE(evaluate(filter, logicRow()), expected);
}

void TestFilterExpression::values_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<Row>("row");
    QTest::addColumn<bool>("expected");

    QTest::newRow("numbers compare as numbers") << "PLNro < 10" << Row{{"PLNro", 9}} << true;
    // The constant lies beyond the 32-bit range and must still match the qint64 value.
    QTest::newRow("64-bit integer field") << "Nro >= 5000000000" << Row{{"Nro", qint64(5000000000)}} << true;
    QTest::newRow("decimal number") << "Maara >= 2.5" << Row{{"Maara", 2.5}} << true;
    QTest::newRow("negative number") << "Maara > -1" << Row{{"Maara", -0.5}} << true;
    QTest::newRow("number on the left") << "10 > PLNro" << Row{{"PLNro", 9}} << true;
    // A constant is compared in the field's kind: '1' against a number field matches 1, and 3000
    // against a text field matches '3000'.
    QTest::newRow("quoted number against a number field") << "PVaihe = '1'" << Row{{"PVaihe", 1}} << true;
    QTest::newRow("number against a text field") << "TiliNro = 3000" << Row{{"TiliNro", "3000"}} << true;
    // A bool field compares equal to 1 when true and to 0 when false.
    QTest::newRow("logical field") << "Aktiivinen = 1" << Row{{"Aktiivinen", true}} << true;
    QTest::newRow("logical field false") << "Aktiivinen = 0" << Row{{"Aktiivinen", false}} << true;
    // Two single quotes inside a quoted text stand for one.
    QTest::newRow("text in doubled quotes") << "Nimi = 'O''Brien'" << Row{{"Nimi", "O'Brien"}} << true;
    QTest::newRow("text with blanks and Finnish letters") << "Nimi = 'Mäki Öhman'" << Row{{"Nimi", "Mäki Öhman"}} << true;
    QTest::newRow("text order") << "Nimi < 'B'" << Row{{"Nimi", "Aho"}} << true;
    // Brackets allow a field name that contains a blank.
    QTest::newRow("field name in brackets") << "[Tilin nimi] = 'Pankki'" << Row{{"Tilin nimi", "Pankki"}} << true;
    // An empty QString counts as blank. A blank field equals '' but is not unequal to it, while a
    // non-empty text is unequal to it.
    QTest::newRow("empty text field is blank") << "Nimi IS NULL" << Row{{"Nimi", QString()}} << true;
    QTest::newRow("blank field equals empty text") << "Nimi = ''" << Row{{"Nimi", blank()}} << true;
    QTest::newRow("blank field not unequal to empty text") << "Nimi <> ''" << Row{{"Nimi", blank()}} << false;
    QTest::newRow("text unequal to empty text") << "Nimi <> ''" << Row{{"Nimi", "A"}} << true;
    // Dates may be written with or without leading zeros.
    QTest::newRow("date against a date") << "Pvm = '7.2.2015'" << Row{{"Pvm", QDate(2015, 2, 7)}} << true;
    QTest::newRow("date on the left") << "'07.02.2015' < Pvm" << Row{{"Pvm", QDate(2015, 2, 8)}} << true;
    // A date-and-time text compares with a timestamp to the second, so 11:59:59 fails >= 12:00:00.
    QTest::newRow("timestamp after a date and time") << "MuokkausAika >= '07.02.2015 12:00:00'"
        << Row{{"MuokkausAika", QDateTime(QDate(2015, 2, 7), QTime(13, 0))}} << true;
    QTest::newRow("timestamp before a date and time") << "MuokkausAika >= '07.02.2015 12:00:00'"
        << Row{{"MuokkausAika", QDateTime(QDate(2015, 2, 7), QTime(11, 59, 59))}} << false;
    // A date alone against a timestamp means midnight, so 00:00:01 is after it; likewise a date
    // field counts as midnight against 00:00:01.
    QTest::newRow("timestamp against a date is after midnight") << "MuokkausAika > '07.02.2015'"
        << Row{{"MuokkausAika", QDateTime(QDate(2015, 2, 7), QTime(0, 0, 1))}} << true;
    QTest::newRow("date against a date and time") << "Pvm < '07.02.2015 00:00:01'"
        << Row{{"Pvm", QDate(2015, 2, 7)}} << true;
    // A time text alone compares with a time field.
    QTest::newRow("time of day") << "Alku < '12:00:00'" << Row{{"Alku", QTime(8, 30)}} << true;
    // Two field names compare their values, here a double against an int; a blank on either side
    // makes the comparison false.
    QTest::newRow("field against field") << "Maara > Taara" << Row{{"Maara", 5.0}, {"Taara", 3}} << true;
    QTest::newRow("field against blank field") << "Maara > Taara" << Row{{"Maara", 5.0}, {"Taara", blank()}} << false;
    QTest::newRow("text field against text field") << "Sukunimi = Etunimet"
        << Row{{"Sukunimi", "Aho"}, {"Etunimet", "Aho"}} << true;
}

void TestFilterExpression::values()
{
    QFETCH(QString, filter);
    QFETCH(Row, row);
    QFETCH(bool, expected);
    QCOMPARE(evaluate(filter, row), expected);
}

void TestFilterExpression::textOptions_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<bool>("noPartialCompare");
    QTest::addColumn<bool>("expected");

    // A trailing * in an = constant compares only the start of the text, and 'Kor*' also matches
    // Kor itself. With <>, a matching prefix makes the result false.
    QTest::newRow("prefix") << "Sukunimi = 'Kor*'" << "Korhonen" << false << false << true;
    QTest::newRow("prefix, other name") << "Sukunimi = 'Kor*'" << "Aho" << false << false << false;
    QTest::newRow("prefix is the whole text") << "Sukunimi = 'Kor*'" << "Kor" << false << false << true;
    QTest::newRow("prefix, case differs") << "Sukunimi = 'kor*'" << "Korhonen" << false << false << false;
    QTest::newRow("prefix, case-insensitive") << "Sukunimi = 'kor*'" << "Korhonen" << true << false << true;
    QTest::newRow("prefix with <>") << "Sukunimi <> 'Kor*'" << "Korhonen" << false << false << false;
    QTest::newRow("asterisk alone matches any text") << "Sukunimi = '*'" << "Aho" << false << false << true;
    // With noPartialCompare the * is an ordinary letter, so 'Kor*' matches only the text Kor*. A *
    // that is not last is a letter even without that option.
    QTest::newRow("no partial compare, asterisk is a letter") << "Sukunimi = 'Kor*'" << "Korhonen" << false << true << false;
    QTest::newRow("no partial compare, literal asterisk") << "Sukunimi = 'Kor*'" << "Kor*" << false << true << true;
    QTest::newRow("asterisk inside is a letter") << "Sukunimi = 'K*n'" << "Korhonen" << false << false << false;
    // Comparisons are case-sensitive unless caseInsensitive is set. The option also covers Ä and Ö
    // and applies to order, so 'A' < 'b' holds.
    QTest::newRow("case differs") << "Sukupuoli = 'm'" << "M" << false << false << false;
    QTest::newRow("case-insensitive") << "Sukupuoli = 'm'" << "M" << true << false << true;
    QTest::newRow("case-insensitive Finnish letters") << "Nimi = 'ÄÖ'" << "äö" << true << false << true;
    QTest::newRow("case-insensitive order") << "Nimi < 'b'" << "A" << true << false << true;
}

void TestFilterExpression::textOptions()
{
    QFETCH(QString, filter);
    QFETCH(QString, value);
    QFETCH(bool, caseInsensitive);
    QFETCH(bool, noPartialCompare);
    QFETCH(bool, expected);
    FilterOptions options;
    options.caseInsensitive = caseInsensitive;
    options.noPartialCompare = noPartialCompare;
    QCOMPARE(evaluate(filter, textRow(value), options), expected);
}

void TestFilterExpression::emptyFilterMatchesEverything_data()
{
    QTest::addColumn<QString>("filter");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks") << QStringLiteral("  \t ");
}

void TestFilterExpression::emptyFilterMatchesEverything()
{
    QFETCH(QString, filter);
    // Empty or blank-only text parses to an empty expression, which matches without ever calling
    // the lookup.
    const FilterExpression expression = FilterExpression::parse(filter);
    QVERIFY(expression.isEmpty());
    bool asked = false;
    QVERIFY(expression.matches([&](const QString &) { asked = true; return QVariant(); }, {}));
    QVERIFY(!asked);
    // A default-constructed expression is empty too, while a real condition is not.
    QVERIFY(FilterExpression().isEmpty());
    QVERIFY(!FilterExpression::parse(QStringLiteral("A=1")).isEmpty());
}

void TestFilterExpression::syntaxErrors_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("position");

    // Positions count characters from 1, and a missing token at the end is reported one past the
    // last character: PLNro= has 6 characters, so the position is 7.
    QTest::newRow("missing value") << "PLNro=" << "kohdassa 7";
    // The error falls on the 7th character, where an operator or a value was expected.
    QTest::newRow("missing operator") << "PLNro 5" << "kohdassa 7";
    QTest::newRow("doubled operator") << "PLNro==5" << "kohdassa 7";
    // (PLNro=5 has 8 characters, so the missing ) is reported at 9; an extra ) is reported at its
    // own place, 8.
    QTest::newRow("unclosed parenthesis") << "(PLNro=5" << "kohdassa 9";
    QTest::newRow("extra closing parenthesis") << "PLNro=5)" << "kohdassa 8";
    // An unclosed quote or bracket, like empty brackets, is reported where it opens.
    QTest::newRow("unclosed quote") << "Nimi='abc" << "kohdassa 6";
    QTest::newRow("unclosed bracket") << "[Nimi = 'x'" << "kohdassa 1";
    QTest::newRow("empty brackets") << "[ ] = 1" << "kohdassa 1";
    QTest::newRow("AND without right side") << "PLNro=5 AND" << "kohdassa 12";
    QTest::newRow("AND at the start") << "AND PLNro=5" << "kohdassa 1";
    QTest::newRow("unknown character") << "PLNro # 5" << "kohdassa 7";
    // Double quotes do not delimit text, so the error falls on the quote, the 8th character.
    QTest::newRow("double quotes") << "Nimi = \"x\"" << "kohdassa 8";
    // IS NULL takes only a field, so with a constant the error falls on NULL at 6; after IS, a 5
    // at 14 is refused.
    QTest::newRow("IS NULL of a constant") << "5 IS NULL" << "kohdassa 6";
    QTest::newRow("IS without NULL") << "Factoring IS 5" << "kohdassa 14";
    // A minus needs a number after it, so the error falls on x, the 10th character.
    QTest::newRow("minus without number") << "Maara > -x" << "kohdassa 10";
    // Two conditions need a joiner; the error falls on B at 5.
    QTest::newRow("two conditions without AND") << "A=1 B=2" << "kohdassa 5";
    // A field alone is no condition: Aktiivinen has 10 characters, so the error is reported at 11.
    QTest::newRow("field alone") << "Aktiivinen" << "kohdassa 11";
}

void TestFilterExpression::syntaxErrors()
{
    QFETCH(QString, filter);
    QFETCH(QString, position);
    try {
        FilterExpression::parse(filter);
        QFAIL("no error for a broken filter");
    } catch (const FilterError &error) {
        const QString message = QString::fromStdString(error.what());
        // The message must begin with Virhe suodattimessa followed by the whole filter in double
        // quotes, and it must contain the position text.
        QVERIFY2(message.startsWith(QStringLiteral("Virhe suodattimessa \"%1\"").arg(filter)), qPrintable(message));
        QVERIFY2(message.contains(position), qPrintable(message));
    }
}

// Parentheses or NOTs nested deeper than 100 are refused with a message that
// shows the beginning of the text and the place; even a text that would
// overflow the stack ends so.
void TestFilterExpression::nestingIsLimited_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("position");
    // The 101st parenthesis, at position 101, is the first one past the limit.
    QTest::newRow("101 parentheses") << QString(101, u'(') + QStringLiteral("A=1") + QString(101, u')') << "kohdassa 101";
    // With 11 000 parentheses the error still falls at 101, so parsing stops at the limit instead
    // of going deeper.
    QTest::newRow("11 000 parentheses") << QString(11000, u'(') + QStringLiteral("A=1") + QString(11000, u')')
                                        << "kohdassa 101";
    // Each "NOT " takes 4 characters, so the 101st NOT starts at 4 × 100 + 1 = 401.
    QTest::newRow("101 NOTs") << QStringLiteral("NOT ").repeated(101) + QStringLiteral("A=1") << "kohdassa 401";
    // Each "(NOT " is 5 characters and adds two levels, so 50 of them make 100 levels, and the
    // 51st ( at 5 × 50 + 1 = 251 is the first past the limit.
    QTest::newRow("parentheses and NOTs") << QStringLiteral("(NOT ").repeated(60) + QStringLiteral("A=1")
                                                 + QString(60, u')')
                                          << "kohdassa 251";
}

void TestFilterExpression::nestingIsLimited()
{
    QFETCH(QString, filter);
    QFETCH(QString, position);
    try {
        FilterExpression::parse(filter);
        QFAIL("no error for a filter nested too deep");
    } catch (const FilterError &error) {
        const QString message = QString::fromStdString(error.what());
        // Accepts both message forms: a long filter is shown cut to its first 200 characters
        // followed by an ellipsis, and a short one in full.
        QVERIFY2(message.startsWith(QStringLiteral("Virhe suodattimessa \"%1…\"").arg(filter.left(200)))
                     || message.startsWith(QStringLiteral("Virhe suodattimessa \"%1\"").arg(filter)),
                 qPrintable(message));
        QVERIFY2(message.contains(position + QStringLiteral(": sulkeita ja NOT-sanoja saa olla sisäkkäin enintään 100")),
                 qPrintable(message));
    }
}

void TestFilterExpression::nestingWithinTheLimitParses()
{
    // Exactly 100 levels of either parentheses or NOTs parse and evaluate.
    QVERIFY(evaluate(QString(100, u'(') + QStringLiteral("A=1") + QString(100, u')'), logicRow()));
    QVERIFY(evaluate(QStringLiteral("NOT ").repeated(100) + QStringLiteral("A=1"), logicRow()));
}

void TestFilterExpression::evaluationErrors_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("expectedText");

    // The message must name the field when its type cannot meet the constant, as with a date
    // against a number or a time against a date. It must name the quoted constant when that text
    // is no number or no date.
    QTest::newRow("unknown field") << "Tuntematon = 1" << "Tuntematon";
    QTest::newRow("date against a number") << "Pvm = 5" << "Pvm";
    QTest::newRow("number against a text") << "PVaihe = 'abc'" << "'abc'";
    QTest::newRow("date against a text that is no date") << "Pvm > 'eilen'" << "'eilen'";
    QTest::newRow("time against a date") << "Alku < '07.02.2015'" << "Alku";
}

void TestFilterExpression::evaluationErrors()
{
    QFETCH(QString, filter);
    QFETCH(QString, expectedText);
    try {
        // These filters parse; the error arises only while matching errorRow.
        evaluate(filter, errorRow());
        QFAIL("no error");
    } catch (const FilterError &error) {
        QVERIFY2(QString::fromStdString(error.what()).contains(expectedText), error.what());
    }
}

void TestFilterExpression::parsedOnceEvaluatedPerRow()
{
    const FilterExpression expression = FilterExpression::parse(QStringLiteral("PVaihe=1 AND TekijaNro<>3"));
    // A copy of a parsed expression matches like the original.
    const FilterExpression copy = expression;
    int passed = 0;
    for (int i = 0; i < 1000; ++i) {
        const Row row{{"PVaihe", i % 2}, {"TekijaNro", i % 5}};
        if (copy.matches([&](const QString &name) { return lookup(row, name); }, {})) ++passed;
    }
    // For i from 0 to 999, PVaihe=1 holds for the 500 odd values. Of those, the 100 with i % 10 ==
    // 3 have TekijaNro 3, which leaves 400.
    QCOMPARE(passed, 400);
}

void TestFilterExpression::programTextsInTable()
{
    QFETCH(QString, filter);
    QFETCH(Row, row);
    QFETCH(bool, expected);
    // The program's own filters are evaluated wholly by SQL.
    compareBothWays(filter, row, {}, expected, true);
}

void TestFilterExpression::logicInTable()
{
    QFETCH(QString, filter);
    QFETCH(bool, expected);
    // Each logic case must also be wholly SQL for at least one blank type.
    compareBothWays(filter, logicRow(), {}, expected, true);
}

void TestFilterExpression::valuesInTable()
{
    QFETCH(QString, filter);
    QFETCH(Row, row);
    QFETCH(bool, expected);
    // Without mustBeSql, the table answer only has to agree with memory, whether or not SQL covers
    // the filter.
    compareBothWays(filter, row, {}, expected);
}

void TestFilterExpression::textOptionsInTable()
{
    QFETCH(QString, filter);
    QFETCH(QString, value);
    QFETCH(bool, caseInsensitive);
    QFETCH(bool, noPartialCompare);
    QFETCH(bool, expected);
    FilterOptions options;
    options.caseInsensitive = caseInsensitive;
    options.noPartialCompare = noPartialCompare;
    compareBothWays(filter, textRow(value), options, expected, true);
}

void TestFilterExpression::evaluationErrorsInTable()
{
    QFETCH(QString, filter);
    QFETCH(QString, expectedText);
    bool inSql = false;
    try {
        // In a table the evaluation errors come as DatabaseError, and message() must still name
        // the field or the constant. errorRow has no blanks, so the blank type does not matter.
        evaluateInTable(filter, errorRow(), {}, FieldType::Alpha, inSql);
        QFAIL("no error");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains(expectedText), qPrintable(error.message()));
    }
}

// Creates main without a GUI application object and runs every test slot of the class.
QTEST_GUILESS_MAIN(TestFilterExpression)
#include "tst_filterexpression.moc"

// Chains of many terms: 60 000 ANDs or ORs parse and evaluate (a deep tree
// overflowed the stack), 90 ORs stay one SQL condition, and a chain longer
// than SQLite nests is evaluated in memory with the same answer.
void TestFilterExpression::longChains_data()
{
    QTest::addColumn<int>("terms");
    QTest::addColumn<QString>("joiner");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<bool>("inSql");
    // 90 terms must stay one SQL condition. At 2 000 and 60 000 terms, complete is false and
    // memory gives the same answer.
    QTest::newRow("90 OR") << 90 << "OR" << true << true;
    QTest::newRow("90 AND") << 90 << "AND" << false << true;
    QTest::newRow("2 000 OR") << 2000 << "OR" << true << false;
    QTest::newRow("60 000 AND") << 60000 << "AND" << false << false;
    QTest::newRow("60 000 OR") << 60000 << "OR" << true << false;
}

void TestFilterExpression::longChains()
{
    QFETCH(int, terms);
    QFETCH(QString, joiner);
    QFETCH(bool, expected);
    QFETCH(bool, inSql);
    // A = 1 holds for the row; the chain's last term is the only one true.
    QStringList parts;
    // Each earlier term compares A with 2, 3 and so on up to the number of terms.
    for (int i = 0; i < terms - 1; ++i)
        parts << QStringLiteral("A = %1").arg(i + 2);
    parts << QStringLiteral("A = 1");
    // With three terms and OR, the filter is A = 2 OR A = 3 OR A = 1.
    const QString filter = parts.join(u' ' + joiner + u' ');
    QCOMPARE(evaluate(filter, logicRow()), expected);
    bool sql = false;
    // LongInteger fits A, and the blank N in logicRow gets that type as well.
    QCOMPARE(evaluateInTable(filter, logicRow(), {}, FieldType::LongInteger, sql), expected);
    QCOMPARE(sql, inSql);
}
