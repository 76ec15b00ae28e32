/*
 * Tests the search-mask parsing and matching. A mask is split into words, and each word is parsed
 * into a field name, an operator, a pattern, a number and date parts. A record matches when every
 * word matches one of the listed fields. The same matching drives finding with wrap-around and a
 * dataset filter that chains with the dataset's own filter handler. It also covers wildcard
 * matching, the semicolon field lists and the twenty-entry search history.
 */
#include "framework/search/kqmask.h"
#include "framework/search/maskobject.h"
#include "framework/search/searchhistory.h"

#include "platform/clock/clock.h"
#include "platform/db/memdataset.h"

#include <QTest>
#include "testimain.h"

namespace {

// Five people with a text, account, amount and date of each.
void fillPeople(MemDataset &ds)
{
    // The fourth record has no account, and the fifth has neither a first name nor a date, so
    // these fields are null. The tests use this to check that null fields match nothing.
    ds.addField(QStringLiteral("Sukunimi"), FieldType::Alpha, 30);
    ds.addField(QStringLiteral("Etunimi"), FieldType::Alpha, 30);
    ds.addField(QStringLiteral("TiliNro"), FieldType::Alpha, 20);
    ds.addField(QStringLiteral("Summa"), FieldType::Number);
    ds.addField(QStringLiteral("Pvm"), FieldType::Date);
    ds.open();
    // Amounts are shown grouped with two decimals, for example 1 234,50, and number words are
    // matched against this shown text.
    ds.fieldByName(QStringLiteral("Summa")).setDisplayFormat(QStringLiteral("#,##0.00"));
    ds.appendRecord({{"Sukunimi", "Virtanen"}, {"Etunimi", "Matti"}, {"TiliNro", "123456"}, {"Summa", 1234.5}, {"Pvm", QDate(2008, 3, 12)}});
    ds.appendRecord({{"Sukunimi", "Mäkivirtanen"}, {"Etunimi", "Liisa"}, {"TiliNro", "99123"}, {"Summa", 1000.0}, {"Pvm", QDate(2007, 6, 1)}});
    ds.appendRecord({{"Sukunimi", "Korhonen"}, {"Etunimi", "Pekka"}, {"TiliNro", "123"}, {"Summa", 12.5}, {"Pvm", QDate(2008, 12, 31)}});
    ds.appendRecord({{"Sukunimi", "Nieminen"}, {"Etunimi", "Anna"}, {"Summa", 5.0}, {"Pvm", QDate(2010, 1, 14)}});
    ds.appendRecord({{"Sukunimi", "Laine"}, {"TiliNro", "555"}, {"Summa", 999.0}});
    ds.first();
}

// Walks every record from the first, collects the surname of each record the mask accepts, and
// leaves the dataset at its end.
QStringList matching(MemDataset &ds, TKQCustomMask &mask)
{
    QStringList names;
    for (ds.first(); !ds.eof(); ds.next()) {
        if (mask.MatchRecord(ds))
            names << ds.fieldByName(QStringLiteral("Sukunimi")).asString();
    }
    return names;
}

QString current(const Dataset &ds)
{
    return ds.fieldByName(QStringLiteral("Sukunimi")).asString();
}

} // namespace

class TestSearchMask : public QObject {
    Q_OBJECT
private slots:
    // Pins the clock for each test; cleanup restores it so tests that follow see the real time.
    void init() { Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(12, 0))); }
    void cleanup() { Clock::reset(); }

    void wordsOfMask_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("plain") << "virtanen matti" << QStringList{"virtanen", "matti"};
        QTest::newRow("operator") << ">=1000" << QStringList{">=1000"};
        // A blank after an operator ends the word, so the operator stands alone as its own word.
        QTest::newRow("blank after operator") << ">= 1000" << QStringList{">=", "1000"};
        // A blank before an operator joins the two, so the text before the operator becomes the
        // field name, as the parsing rows below show.
        QTest::newRow("blank before operator") << "Virtanen >1000" << QStringList{"Virtanen >1000"};
        QTest::newRow("qualified then plain") << "Sukunimi=Virtanen matti" << QStringList{"Sukunimi=Virtanen", "matti"};
        QTest::newRow("repeated blanks") << "a   b" << QStringList{"a", "b"};
        QTest::newRow("empty") << "" << QStringList{};
        // A number's group blank stays in its word; two numbers stay two words.
        QTest::newRow("grouped number") << "1 234,50 virtanen" << QStringList{"1 234,50", "virtanen"};
        QTest::newRow("grouped million") << "1 234 567" << QStringList{"1 234 567"};
        // A group needs three digits, so 1 23 stays two words.
        QTest::newRow("group not whole") << "1 23" << QStringList{"1", "23"};
        QTest::newRow("two numbers") << "2026 1500" << QStringList{"2026", "1500"};
        QTest::newRow("year and day") << "2026 15" << QStringList{"2026", "15"};
        // A blank groups only after a first group of one to three digits.
        QTest::newRow("year and amount") << "2026 150" << QStringList{"2026", "150"};
        // A date, a decimal number or a time before a blank is not a first group, so the amount
        // after it stays separate.
        QTest::newRow("date and amount") << "1.6.2017 100" << QStringList{"1.6.2017", "100"};
        QTest::newRow("short year and amount") << "1.6.17 100" << QStringList{"1.6.17", "100"};
        QTest::newRow("decimals and amount") << "1,5 100" << QStringList{"1,5", "100"};
        QTest::newRow("time and amount") << "7:30 100" << QStringList{"7:30", "100"};
        QTest::newRow("date with slashes and amount") << "1/6/17 100" << QStringList{"1/6/17", "100"};
        // Four digits are too many for a first group.
        QTest::newRow("four digits and three") << "1234 567" << QStringList{"1234", "567"};
        QTest::newRow("group after a name") << "Virtanen 12 345" << QStringList{"Virtanen", "12 345"};
        QTest::newRow("signed grouped number") << "-12 345,00" << QStringList{"-12 345,00"};
        // A no-break space (AltGr+Space) or a narrow one parts words as the space does.
        QTest::newRow("no-break space") << QStringLiteral("virtanen\u00A0matti") << QStringList{"virtanen", "matti"};
        QTest::newRow("narrow no-break space") << QStringLiteral("virtanen\u202Fmatti") << QStringList{"virtanen", "matti"};
        // The no-break space inside a grouped number comes out as an ordinary blank in the word.
        QTest::newRow("grouped number, no-break space") << QStringLiteral("1\u00A0234,50 virtanen")
                                                        << QStringList{"1 234,50", "virtanen"};
    }
    void wordsOfMask()
    {
        QFETCH(QString, mask);
        QFETCH(QStringList, words);
        QCOMPARE(SplitMaskWords(mask), words);
    }

    void partsOfWord_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("number");
        QTest::newRow("qualified") << "Sukunimi=Virtanen" << "Sukunimi" << "=" << "Virtanen" << 0.0;
        // Two-character operators are recognised, and a numeric pattern also gives a NumberValue.
        QTest::newRow("two characters") << ">=1000" << "" << ">=" << "1000" << 1000.0;
        QTest::newRow("reversed") << "=<5" << "" << "=<" << "5" << 5.0;
        QTest::newRow("decimal comma") << "=12,5" << "" << "=" << "12,5" << 12.5;
        QTest::newRow("blank in name") << "Virtanen >1000" << "Virtanen " << ">" << "1000" << 1000.0;
        // A pattern that is not a number leaves NumberValue at 0.
        QTest::newRow("no operator") << "nen" << "" << "" << "nen" << 0.0;
    }
    void partsOfWord()
    {
        QFETCH(QString, word);
        const TMaskObject parsed(word);
        QTEST(parsed.FieldName, "fieldName");
        QTEST(parsed.Operator, "op");
        QTEST(parsed.Pattern, "pattern");
        QTEST(parsed.NumberValue, "number");
    }

    void dateAndTimeParts_data()
    {
        QTest::addColumn<QString>("pattern");
        // A missing year, month or day is 0, while a missing hour, minute or second is -1.
        QTest::addColumn<QList<int>>("parts");   // year, month, day, hour, minute, second
        QTest::newRow("day") << "12" << QList<int>{0, 0, 12, -1, -1, -1};
        QTest::newRow("day and month") << "12.3." << QList<int>{0, 3, 12, -1, -1, -1};
        QTest::newRow("full year") << "12.3.2008" << QList<int>{2008, 3, 12, -1, -1, -1};
        QTest::newRow("08 is 2008") << "12.3.08" << QList<int>{2008, 3, 12, -1, -1, -1};
        // With the clock fixed in 2026, 80 becomes 1980 but 75 becomes 2075.
        QTest::newRow("80 is 1980") << "12.3.80" << QList<int>{1980, 3, 12, -1, -1, -1};
        QTest::newRow("75 is 2075") << "12.3.75" << QList<int>{2075, 3, 12, -1, -1, -1};
        QTest::newRow("time") << "12:30" << QList<int>{0, 0, 0, 12, 30, -1};
        QTest::newRow("minutes only") << ":30" << QList<int>{0, 0, 0, -1, 30, -1};
        QTest::newRow("date and time") << "31.12.2008 12:00" << QList<int>{2008, 12, 31, 12, 0, -1};
        QTest::newRow("seconds") << "8:05:09" << QList<int>{0, 0, 0, 8, 5, 9};
        // PM adds 12 hours to the hour, so 3:15 becomes 15:15.
        QTest::newRow("afternoon") << "PM 3:15" << QList<int>{0, 0, 0, 15, 15, -1};
        QTest::newRow("text") << "Virtanen" << QList<int>{0, 0, 0, -1, -1, -1};
    }
    void dateAndTimeParts()
    {
        QFETCH(QString, pattern);
        QFETCH(QList<int>, parts);
        const TMaskObject word(pattern);
        QCOMPARE((QList<int>{word.Year, word.Month, word.Day, word.Hour, word.Minute, word.Second}), parts);
    }

    void recordsMatching_data()
    {
        QTest::addColumn<QString>("fields");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("expected");
        const QString names = QStringLiteral("Sukunimi;Etunimi");
        QTest::newRow("empty mask") << names << "" << QStringList{"Virtanen", "Mäkivirtanen", "Korhonen", "Nieminen", "Laine"};
        // On text fields a word may match anywhere in the value, and matching ignores case.
        QTest::newRow("part of text") << names << "virtanen" << QStringList{"Virtanen", "Mäkivirtanen"};
        // Every word must match in some field, so adding the first name leaves only the first
        // record.
        QTest::newRow("every word") << names << "virtanen matti" << QStringList{"Virtanen"};
        QTest::newRow("qualified equal") << names << "Sukunimi=VIRTANEN matti" << QStringList{"Virtanen"};
        // A qualified word looks only at the field it names.
        QTest::newRow("qualified other field") << names << "Etunimi=virtanen" << QStringList{};
        // A name that is no field matches nothing.
        QTest::newRow("unknown qualifier") << names << "Xyz=a" << QStringList{};
        // The account 99123 holds the digits in its middle and does not match, so here the digits
        // are matched only from the start.
        QTest::newRow("account from start") << "TiliNro" << "123" << QStringList{"Virtanen", "Korhonen"};
        QTest::newRow("at least") << "Summa" << ">=1000" << QStringList{"Virtanen", "Mäkivirtanen"};
        // ">=" takes every number; "1000" begins the shown "1 000,00".
        QTest::newRow("two words") << "Summa" << ">= 1000" << QStringList{"Mäkivirtanen"};
        // Because the blank is before the operator, the field name is the surname plus a blank; no
        // field has that name, so nothing matches.
        QTest::newRow("blank before operator") << "Sukunimi;Summa" << "Virtanen >1000" << QStringList{};
        QTest::newRow("reversed is a prefix") << "Summa" << "=<5" << QStringList{"Nieminen"};
        QTest::newRow("exact decimal") << "Summa" << "=12,5" << QStringList{"Korhonen"};
        // Matches the amounts shown as 1 234,50, 1 000,00 and 12,50, but not 5,00 or 999,00.
        QTest::newRow("shown text begins") << "Summa" << "1" << QStringList{"Virtanen", "Mäkivirtanen", "Korhonen"};
        // A grouped amount is found with its group blank typed or left out.
        QTest::newRow("grouped digits") << "Summa" << "1234" << QStringList{"Virtanen"};
        QTest::newRow("grouped digits with the blank") << "Summa" << "1 234" << QStringList{"Virtanen"};
        QTest::newRow("grouped digits, no-break space") << "Summa" << QStringLiteral("1\u00A0000") << QStringList{"Mäkivirtanen"};
        // The blank is dropped or matched, but the digits must still agree, so 1 235 matches
        // nothing.
        QTest::newRow("grouped digits, other amount") << "Summa" << "1 235" << QStringList{};
        // A wildcard pattern must match the whole value, so the fifth surname, which lacks the
        // ending, is left out.
        QTest::newRow("wildcard") << "Sukunimi" << "*nen" << QStringList{"Virtanen", "Mäkivirtanen", "Korhonen", "Nieminen"};
        QTest::newRow("not wildcard") << "Sukunimi" << "<>*nen" << QStringList{"Laine"};
        QTest::newRow("operator before wildcard") << "Etunimi" << ">=a*" << QStringList{"Nieminen"};
        // The fifth record's null first name fails even a not-equal test.
        QTest::newRow("null matches nothing") << "Etunimi" << "<>x" << QStringList{"Virtanen", "Mäkivirtanen", "Korhonen", "Nieminen"};
        QTest::newRow("day and month") << "Pvm" << "12.3." << QStringList{"Virtanen"};
        // With no year given, dates compare on month and day alone, so 1.6.2007 and 31.12.2008
        // pass but 12.3 and 14.1 do not.
        QTest::newRow("from June") << "Pvm" << ">=1.6." << QStringList{"Mäkivirtanen", "Korhonen"};
        // A day alone compares only the day (12, 1 and 14 are below 15, while 31 is not), and the
        // null date fails.
        QTest::newRow("days before 15") << "Pvm" << "<15." << QStringList{"Virtanen", "Mäkivirtanen", "Nieminen"};
        QTest::newRow("short year") << "Pvm" << "31.12.08" << QStringList{"Korhonen"};
        // 2008 alone is read as a day, which no date has.
        QTest::newRow("year alone is a day") << "Pvm" << "2008" << QStringList{};
        QTest::newRow("text on a date") << "Pvm" << "Virtanen" << QStringList{};
        // The reversed form acts as not-equal, so every date except the one on 12.3 passes.
        QTest::newRow("reversed not equal on a date") << "Pvm" << "><12.3." << QStringList{"Mäkivirtanen", "Korhonen", "Nieminen"};
    }
    void recordsMatching()
    {
        QFETCH(QString, fields);
        QFETCH(QString, mask);
        MemDataset ds;
        fillPeople(ds);
        // The mask lists its fields first and then takes the mask text; matching() then tries
        // every record.
        TKQDataSetMaskFind find;
        find.SetFieldNames(fields);
        find.SetMask(mask);
        QTEST(matching(ds, find), "expected");
    }

    // Plain numbers are tested on their whole part when that decides; the
    // result must be that of the text shown.
    void plainNumbersAsShown_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("whole") << 1234.0;
        QTest::newRow("decimals") << 12.75;
        QTest::newRow("almost next") << 11.9995;
        QTest::newRow("below one") << 0.125;
        QTest::newRow("negative") << -12.5;
        QTest::newRow("large") << 123456789012.5;
        QTest::newRow("tiny") << 0.0000012;
    }
    void plainNumbersAsShown()
    {
        QFETCH(double, value);
        MemDataset ds;
        ds.addField(QStringLiteral("Summa"), FieldType::Number);
        ds.open();
        ds.appendRecord({{"Summa", value}});
        const Field &field = ds.fieldByName(QStringLiteral("Summa"));
        // Each pattern is checked both on whole parts and as a prefix of the shown text, covering
        // rounding (11.9995), a sign, and large and tiny values.
        for (const QString pattern : {"1", "12", "123", "0", "011", "99"}) {
            const TMaskObject word(pattern);
            // Matching the field must give the same answer as matching the number against its
            // shown text.
            QCOMPARE(word.MatchField(field, false), word.MatchNumber(field.displayText(), value));
        }
    }

    void finnishOrderOfLetters()
    {
        // Finnish order puts Å before Ä and Ö after z, and equality ignores case, Ä included.
        QVERIFY(TMaskObject(QStringLiteral("<Ä")).MatchString(QStringLiteral("Åkerlund"), false));
        QVERIFY(TMaskObject(QStringLiteral(">z")).MatchString(QStringLiteral("Öhman"), false));
        QVERIFY(TMaskObject(QStringLiteral("=ÄIJÄLÄ")).MatchString(QStringLiteral("äijälä"), false));
    }

    void brokenCharacterSetIsAnError()
    {
        // A set matches regardless of case (B falls in a to c), and ! negates the set.
        QVERIFY(TMaskObject(QStringLiteral("[a-c]*")).MatchString(QStringLiteral("Berg"), false));
        QVERIFY(!TMaskObject(QStringLiteral("[!a-c]*")).MatchString(QStringLiteral("Berg"), false));
        // A set left open throws instead of failing quietly.
        QVERIFY_THROWS_EXCEPTION(EMaskException, TMaskObject(QStringLiteral("[a-*")).MatchString(QStringLiteral("x"), false));
    }

    void wildcardMatching_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");
        QTest::newRow("star takes nothing") << "Virta*nen" << "Virtanen" << true;
        QTest::newRow("star takes the middle") << "V*n" << "Virtanen" << true;
        // The last star gives back characters until the rest fits, so both an and en are found in
        // the longer surname.
        QTest::newRow("last star backs up") << "*an*en" << "Mäkivirtanen" << true;
        QTest::newRow("end must match") << "*nen" << "Virtanet" << false;
        QTest::newRow("question mark") << "?irtan?n" << "virtanen" << true;
        QTest::newRow("set after star") << "*[k-m]inen" << "Nieminen" << true;
        QTest::newRow("negated set") << "*[!m]inen" << "Nieminen" << false;
        QTest::newRow("stars only") << "***" << "" << true;
        // ? needs one character, so even with a star it fails on empty text.
        QTest::newRow("empty text") << "?*" << "" << false;
        QTest::newRow("star before the last char") << "a*b*c" << "abbbcbc" << true;
        // Backing up through the repeated a's still finds no final b.
        QTest::newRow("no match after repeats") << "a*ab" << "aaaaaaa" << false;
    }
    void wildcardMatching()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        QCOMPARE(MatchesWildcard(pattern, text), matches);
    }

    // Twelve stars against a long text that does not match: each star
    // backtracks only to the last one, so this ends at once (it took seconds
    // a row when every star tried every split). A hundred such rows must not
    // take anywhere near that: 200 000 characters compared a row at most.
    void wildcardIsNotExponential()
    {
        const QString pattern = QStringLiteral("*a*a*a*a*a*a*a*a*a*a*a*a*b");
        const QString text = QString(400, u'a');
        for (int row = 0; row < 100; ++row)
            QVERIFY(!MatchesWildcard(pattern, text));
        // The same pattern matches once the b is added, so the fast rejections above are real
        // failures to match.
        QVERIFY(MatchesWildcard(pattern, text + u'b'));
    }

    void ownMatchingOfAField()
    {
        MemDataset ds;
        fillPeople(ds);
        TKQDataSetMaskFind find;
        find.SetFieldNames(QStringLiteral("Sukunimi"));
        // The handler sets handled, so the built-in match is skipped and a word matches only when
        // the field ends with its pattern.
        find.OnMatchField = [](Field &field, MaskWords &words, bool &handled) {
            handled = true;
            for (TMaskObject &word : words)
                word.Matched = word.Matched || field.asString().endsWith(word.Pattern);
        };
        find.SetMask(QStringLiteral("nen"));
        QCOMPARE(matching(ds, find), (QStringList{"Virtanen", "Mäkivirtanen", "Korhonen", "Nieminen"}));
        find.SetMask(QStringLiteral("virta"));
        // virta would match inside two surnames by the built-in rule, but the handler's ending
        // test rejects it.
        QCOMPARE(matching(ds, find), QStringList{});
    }

    void findWrapsOnce_data()
    {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("landsOn");
        // Record numbers are 1-based. First finds the first matching record from the top, wherever
        // the dataset stands.
        QTest::newRow("first") << 3 << true << false << "nen" << true << "Virtanen";
        // Next searches from the record after the current one.
        QTest::newRow("next") << 1 << false << false << "nen" << true << "Mäkivirtanen";
        // From record 4, record 5 fails and the search wraps to record 1.
        QTest::newRow("wraps forward") << 4 << false << false << "virtanen" << true << "Virtanen";
        QTest::newRow("previous") << 4 << false << true << "nen" << true << "Korhonen";
        // Backward from record 1 wraps to record 5, which fails, and then finds record 4.
        QTest::newRow("wraps backward") << 1 << false << true << "nen" << true << "Nieminen";
        // Only the starting record matches, so the search goes all the way round and returns to
        // it.
        QTest::newRow("start record last") << 1 << false << false << "Matti" << true << "Virtanen";
        // Without a match the result is false and the dataset stays where it was.
        QTest::newRow("no match stays") << 3 << false << false << "Olli" << false << "Korhonen";
        // An empty mask matches any record, so next just moves one on.
        QTest::newRow("empty mask moves on") << 2 << false << false << "" << true << "Korhonen";
    }
    void findWrapsOnce()
    {
        QFETCH(int, startRow);
        QFETCH(bool, first);
        QFETCH(bool, backward);
        QFETCH(QString, mask);
        MemDataset ds;
        fillPeople(ds);
        ds.setRecNo(startRow);
        TKQDataSetMaskFind find;
        find.SetFieldNames(QStringLiteral("Sukunimi;Etunimi"));
        QTEST(find.FindInDataSet(ds, mask, first, backward), "found");
        QTEST(current(ds), "landsOn");
    }

    void filterKeepsCurrentRecordAndChains()
    {
        MemDataset ds;
        fillPeople(ds);
        int ownCalls = 0;
        ds.setOnFilterRecord([&](Dataset &d, bool &accept) {
            ++ownCalls;
            accept = d.fieldByName(QStringLiteral("Sukunimi")).asString() != QLatin1String("Virtanen");
        });
        // Record 3 is current before filtering.
        ds.setRecNo(3);
        {
            TKQDataSetMaskFilter filter;
            filter.SetFieldNames(QStringLiteral("Sukunimi"));
            // The dataset's own handler runs too, so the first surname stays out even though it
            // ends in nen. The current record stays on record 3 because it still passes.
            filter.FilterDataSet(&ds, QStringLiteral("nen"));
            QVERIFY(ds.filtered());
            QCOMPARE(ds.recordCount(), 3);   // Virtanen is left out by the dataset's own handler
            QCOMPARE(current(ds), QStringLiteral("Korhonen"));
            QVERIFY(ownCalls > 0);

            // Refiltering keeps the own handler, so only the second surname is left and becomes
            // current.
            filter.FilterDataSet(&ds, QStringLiteral("virta"));
            QCOMPARE(ds.recordCount(), 1);
            QCOMPARE(current(ds), QStringLiteral("Mäkivirtanen"));
        }
        // Destroying the mask gives the dataset its own handler back.
        QCOMPARE(ds.recordCount(), 4);
        // The current record stays where the filter left it.
        QCOMPARE(current(ds), QStringLiteral("Mäkivirtanen"));
    }

    void laterHandlerSeesTheMasksDecision()
    {
        MemDataset ds;
        fillPeople(ds);
        QStringList seen;
        ds.setOnFilterRecord([&](Dataset &d, bool &accept) {
            if (accept)
                seen << d.fieldByName(QStringLiteral("Sukunimi")).asString();
        });
        TKQDataSetMaskFilter filter;
        // The mask decides first, and the dataset's own handler then sees the accept flag already
        // set by the mask.
        filter.CallPreviousFirst = false;
        filter.SetFieldNames(QStringLiteral("Sukunimi"));
        filter.FilterDataSet(&ds, QStringLiteral("laine"));
        QVERIFY(seen.contains(QStringLiteral("Laine")));
        QVERIFY(!seen.contains(QStringLiteral("Virtanen")));
    }

    void closedDatasetIsNotFiltered()
    {
        MemDataset ds;
        ds.addField(QStringLiteral("Sukunimi"), FieldType::Alpha, 30);
        TKQDataSetMaskFilter filter;
        // The dataset was never opened, so no filter is set and no dataset is kept.
        filter.FilterDataSet(&ds, QStringLiteral("x"));
        QVERIFY(!ds.filtered());
        QVERIFY(!filter.dataSet());
    }

    void visibleFieldNames()
    {
        MemDataset ds;
        fillPeople(ds);
        ds.fieldByName(QStringLiteral("TiliNro")).setVisible(false);
        // Hidden fields are left out, and the rest are joined with semicolons in field order.
        QCOMPARE(GetVisibleFieldNames(ds), QStringLiteral("Sukunimi;Etunimi;Summa;Pvm"));
    }

    void maskFieldList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("plain") << "Sukunimi;Etunimi" << QStringList{"Sukunimi", "Etunimi"};
        QTest::newRow("blanks belong") << "Suku nimi;x" << QStringList{"Suku nimi", "x"};
        // Quotes keep a semicolon inside an item, and a doubled quote stands for one quote.
        QTest::newRow("quoted") << "\"a;\"\"b\";c" << QStringList{"a;\"b", "c"};
        // Carriage returns and line feeds are dropped.
        QTest::newRow("control characters") << "\r\na;b\n" << QStringList{"a", "b"};
        // A trailing semicolon gives an empty last item.
        QTest::newRow("ends with delimiter") << "a;" << QStringList{"a", ""};
    }
    void maskFieldList()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(TMaskStringList::split(text), items);
        // Joining and splitting again gives back the same items.
        QCOMPARE(TMaskStringList::split(TMaskStringList::join(items)), items);
    }

    void searchHistory_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("empty text") << QStringList{"a"} << "" << QStringList{"a"};
        QTest::newRow("into empty") << QStringList{} << "Virtanen" << QStringList{"Virtanen"};
        // A text that continues the top entry replaces it instead of being added.
        QTest::newRow("continues top") << QStringList{"Virt", "x"} << "Virtanen" << QStringList{"Virtanen", "x"};
        // A text that begins the top entry is not added.
        QTest::newRow("prefix of top") << QStringList{"Virtanen", "x"} << "Virt" << QStringList{"Virtanen", "x"};
        // The same text in another case replaces the top entry with the typed case.
        QTest::newRow("top as typed") << QStringList{"virtanen", "x"} << "Virtanen" << QStringList{"Virtanen", "x"};
        // An older entry equal in any case moves to the top and keeps its stored case.
        QTest::newRow("moves to top") << QStringList{"a", "b", "Korhonen"} << "korhonen" << QStringList{"Korhonen", "a", "b"};
        QTest::newRow("new on top") << QStringList{"a"} << "b" << QStringList{"b", "a"};
    }
    void searchHistory()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, text);
        QFETCH(QStringList, after);
        // The list is changed in place, and the returned comma text reads back as the same list.
        const QString comma = AddToSearchHistory(before, text);
        QCOMPARE(before, after);
        QCOMPARE(FromCommaText(comma), after);
    }

    void historyKeepsTwenty()
    {
        QStringList history;
        for (int i = 1; i <= 21; ++i)
            AddToSearchHistory(history, QStringLiteral("haku %1x").arg(i));
        // The 21st entry pushes the oldest one out; the newest entry is first.
        QCOMPARE(history.size(), 20);
        QCOMPARE(history.first(), QStringLiteral("haku 21x"));
        QCOMPARE(history.last(), QStringLiteral("haku 2x"));
        QCOMPARE(FromCommaText(ToCommaText(history)), history);
    }
};

VX_TEST_MAIN(TestSearchMask)
#include "tst_searchmask.moc"
