/*
 * Exercises behaviour shared by datasets through a Table opened on the fixture's employee table in
 * SQLite, plus one in-memory MemDataset for filter parsing. init builds a fresh fixture, creates
 * the employee table and opens the Table before every test function. cleanup destroys the Table
 * before the fixture, so each test starts on row 1 of the same five rows and inherits nothing.
 * Each data-driven test pairs a _data slot that declares columns and rows with a body that fetches
 * them by name. Results are checked through the dataset and also by querying SQLite directly with
 * the fixture's scalar.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/memdataset.h"
#include "platform/db/query.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"

#include <QSignalSpy>
#include <QtTest>

// Behaviour every dataset shares, driven through a table over SQLite.
class TestDataset : public QObject {
    Q_OBJECT
private slots:
    // QtTest treats private slots named init and cleanup as hooks run around every test function,
    // not as tests.
    void init();
    void cleanup();
    // A slot ending in _data feeds the test slot of the same name, which then runs once per row it
    // adds.
    void navigation_data();
    void navigation();
    void editRoundTripsThroughSqlite_data();
    void editRoundTripsThroughSqlite();
    void insertAppendDeleteRoundTrip();
    void movingPostsChangedRowAndCancelsUnchanged();
    void cancelRestoresValues();
    void duplicateKeyIsKeyViolationAndKeepsInsertState();
    void overLongAlphaIsRefused();
    void fieldNamesIgnoreCase();
    void fieldsSurviveReopening();
    void fieldConversions_data();
    void fieldConversions();
    void setOutsideEditIsAnError();
    void equalValueIsNoChange_data();
    void equalValueIsNoChange();
    void eventOrder_data();
    void eventOrder();
    void silentAbortInBeforeDeleteKeepsRow();
    void silentAbortInBeforeInsertLeavesBrowse();
    void newRowNumberedInAfterInsert();
    void filterTexts_data();
    void filterTexts();
    void filterOptions_data();
    void filterOptions();
    void programFilterTexts_data();
    void programFilterTexts();
    void filterRecordHandlerCanBeChained();
    void badFilterIsDatabaseError();
    void locate_data();
    void locate();
    void lookupDoesNotMove();
    void bookmarks();
    void disableControlsNests();
    void calculatedAndLookupFields();
    void calculationsDeferredToReadOrEnd();
    void getTextAndFormats();
    void closingDatabaseClosesDataset();

private:
    // Reopens the employees with a calculated "Nimet" (first names and
    // surname) and "Laji" looked up from `kinds`; `fillings` counts the
    // fillings of the calculated fields.
    void openWithNamesAndKind(Query &kinds, int &fillings);

    // Rebuilt by init for each test and reset by cleanup after the Table.
    std::unique_ptr<DbFixture> f;
    // Opened by init; tests rely on it standing on row 1 with the five original rows.
    std::unique_ptr<Table> employees;
    // Walks from first to eof collecting each surname, so it leaves the cursor at eof.
    QStringList surnames();
};

void TestDataset::init()
{
    f = std::make_unique<DbFixture>();
    // The table is created in the fixture's database before the Table opens it.
    createEmployees(*f->db);
    employees = std::make_unique<Table>();
    // The alias here is lower-case and the table name carries a .DB suffix, yet
    // editRoundTripsThroughSqlite opens "DBVN" and bare "VN_HENKILOT" and sees the same row.
    employees->setDatabaseName(QStringLiteral("dbvn"));
    employees->setTableName(QStringLiteral("VN_HENKILOT.DB"));
    employees->open();
}

void TestDataset::cleanup()
{
    // The Table is reset first so it closes while the fixture's database still exists.
    employees.reset();
    f.reset();
}

QStringList TestDataset::surnames()
{
    QStringList names;
    for (employees->first(); !employees->eof(); employees->next())
        names << employees->fieldByName(QStringLiteral("Sukunimi")).asString();
    return names;
}

void TestDataset::navigation_data()
{
    QTest::addColumn<QString>("moves");   // f first, l last, n next, p prior, +2/-2 moveBy
    QTest::addColumn<int>("recNo");
    QTest::addColumn<bool>("bof");
    QTest::addColumn<bool>("eof");
    // Right after open the cursor is on row 1 with bof already set.
    QTest::newRow("open") << "" << 1 << true << false;
    QTest::newRow("next") << "n" << 2 << false << false;
    // Stepping back onto row 1 with prior leaves bof false; bof is set by open and first, and by
    // trying to go before row 1.
    QTest::newRow("next prior") << "np" << 1 << false << false;
    QTest::newRow("prior at first") << "p" << 1 << true << false;
    // last sets eof at once, before any next past it.
    QTest::newRow("last") << "l" << 5 << false << true;
    // Further next calls at eof stay on row 5.
    QTest::newRow("next past last") << "lnn" << 5 << false << true;
    QTest::newRow("last prior") << "lp" << 4 << false << false;
    // moveBy(2) from row 1 lands on row 3.
    QTest::newRow("moveBy 2") << "+" << 3 << false << false;
    // Four moves of 2 from row 1 ask for row 9; the cursor stops at row 5 with eof set.
    QTest::newRow("moveBy past end") << "++++" << 5 << false << true;
    // Row 1, then 3, then 1, then a request for -1: the cursor stops at row 1 with bof set, as
    // prior at the first row does.
    QTest::newRow("moveBy back past start") << "+--" << 1 << true << false;
    QTest::newRow("first after last") << "lf" << 1 << true << false;
}

void TestDataset::navigation()
{
    QFETCH(QString, moves);
    QFETCH(int, recNo);
    QFETCH(bool, bof);
    QFETCH(bool, eof);
    // Characters not handled by the switch are skipped; an empty string checks the state just
    // after open.
    for (QChar m : moves) {
        switch (m.unicode()) {
        case 'f': employees->first(); break;
        case 'l': employees->last(); break;
        case 'n': employees->next(); break;
        case 'p': employees->prior(); break;
        case '+': employees->moveBy(2); break;
        case '-': employees->moveBy(-2); break;
        }
    }
    QCOMPARE(employees->recNo(), recNo);
    QCOMPARE(employees->bof(), bof);
    QCOMPARE(employees->eof(), eof);
    // Moving never changes the row count.
    QCOMPARE(employees->recordCount(), 5);
    QCOMPARE(employees->fieldByName(QStringLiteral("TekijaNro")).asInteger(), recNo);   // primary key order
}

void TestDataset::editRoundTripsThroughSqlite_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("alpha") << "Sukunimi" << QVariant(QStringLiteral("Mäkelä")) << QVariant(QStringLiteral("Mäkelä"));
    // Dates reach SQLite as ISO text, so the raw column holds a string; 29 February 2016 also
    // checks a leap day.
    QTest::newRow("date") << "Tullut_pvm" << QVariant(QDate(2016, 2, 29)) << QVariant(QStringLiteral("2016-02-29"));
    QTest::newRow("number") << "KKpalkka" << QVariant(2345.67) << QVariant(2345.67);
    // Logical false is stored as the integer 0.
    QTest::newRow("logical") << "Aktiivinen" << QVariant(false) << QVariant(qint64(0));
    // A null QString is written as SQL NULL rather than as an empty string.
    QTest::newRow("blank text is null") << "Etunimet" << QVariant(QString()) << QVariant();
    // An invalid QVariant clears the date to NULL.
    QTest::newRow("cleared date is null") << "Tullut_pvm" << QVariant() << QVariant();
}

void TestDataset::editRoundTripsThroughSqlite()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    // Row 2 is chosen so the SQL below can find it by TekijaNro = 2.
    employees->setRecNo(2);
    employees->edit();
    QCOMPARE(employees->state(), Dataset::State::Edit);
    employees->fieldByName(field).setValue(value);
    // modified turns true once a field gets a different value, before any post.
    QVERIFY(employees->modified());
    employees->post();
    QCOMPARE(employees->state(), Dataset::State::Browse);
    // Reads the column straight from SQLite to see exactly what post wrote.
    const QVariant read = f->db->scalar(QStringLiteral("SELECT %1 FROM VN_HENKILOT WHERE TekijaNro = 2").arg(field));
    // Null-ness is compared on its own; values are compared only when a non-null value is
    // expected.
    QCOMPARE(read.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(read, stored);
    // A second Table opened from scratch rereads the row, so the stored value must convert back to
    // the very QVariant the edited field holds.
    Table again;
    again.setDatabaseName(QStringLiteral("DBVN"));
    again.setTableName(QStringLiteral("VN_HENKILOT"));
    again.open();
    // findKey takes the primary key values, here the single key 2.
    QVERIFY(again.findKey({2}));
    QCOMPARE(again.fieldByName(field).value(), employees->fieldByName(field).value());
}

void TestDataset::insertAppendDeleteRoundTrip()
{
    employees->setRecNo(3);
    // insert opens a new row at the cursor, so recNo stays 3 while the state is Insert.
    employees->insert();
    QCOMPARE(employees->state(), Dataset::State::Insert);
    QCOMPARE(employees->recNo(), 3);
    // Key 10 is above every existing key (1 to 5), so after post the row sorts to the end and
    // becomes record 6.
    employees->fieldByName(QStringLiteral("TekijaNro")).setAsInteger(10);
    employees->fieldByName(QStringLiteral("Sukunimi")).setAsString(QStringLiteral("Uusi"));
    employees->post();
    QCOMPARE(employees->recordCount(), 6);
    QCOMPARE(employees->recNo(), 6);   // moved to its key's place
    // The appended row gets key 0, which sorts before key 1, so after post it is record 1 though
    // it was appended at the end.
    employees->append();
    employees->fieldByName(QStringLiteral("TekijaNro")).setAsInteger(0);
    employees->post();
    QCOMPARE(employees->recNo(), 1);
    // Seven rows in SQLite: the five originals plus keys 10 and 0.
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 7);
    // After deleting key 3 the cursor stands on the next row, key 4, and SQLite no longer has key
    // 3.
    QVERIFY(employees->findKey({3}));
    employees->deleteRecord();
    QCOMPARE(employees->recordCount(), 6);
    QCOMPARE(employees->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 4);
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE TekijaNro = 3")).toInt(), 0);
}

void TestDataset::movingPostsChangedRowAndCancelsUnchanged()
{
    employees->edit();
    employees->fieldByName(QStringLiteral("Etunimet")).setAsString(QStringLiteral("Matias"));
    // Moving while in Edit posts the modified row first, so the new first name reaches SQLite and
    // the state returns to Browse.
    employees->next();
    QCOMPARE(employees->state(), Dataset::State::Browse);
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT Etunimet FROM VN_HENKILOT WHERE TekijaNro = 1")).toString(), QStringLiteral("Matias"));
    // An appended row with nothing set is dropped when the cursor moves away, so the count stays
    // 5.
    employees->append();
    employees->first();
    QCOMPARE(employees->recordCount(), 5);
}

void TestDataset::cancelRestoresValues()
{
    employees->edit();
    employees->fieldByName(QStringLiteral("Sukunimi")).setAsString(QStringLiteral("X"));
    employees->cancel();
    // cancel puts back the value the row held before edit.
    QCOMPARE(employees->fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Virtanen"));
    // insert then cancel removes the blank row and returns to row 1 with five rows.
    employees->insert();
    employees->cancel();
    QCOMPARE(employees->recordCount(), 5);
    QCOMPARE(employees->recNo(), 1);
    employees->setRecNo(2);
    employees->append();
    employees->cancel();
    QCOMPARE(employees->recNo(), 2);   // back where the append started
}

void TestDataset::duplicateKeyIsKeyViolationAndKeepsInsertState()
{
    employees->append();
    // Key 2 already exists, so post hits the table's key constraint.
    employees->fieldByName(QStringLiteral("TekijaNro")).setAsInteger(2);
    try {
        employees->post();
        QFAIL("duplicate key posted");
    } catch (const DatabaseError &e) {
        QVERIFY(e.isKeyViolation());
    }
    // A failed post keeps the state Insert and the entered values, so the key can be corrected; 6
    // is free and posting it gives six rows.
    QCOMPARE(employees->state(), Dataset::State::Insert);
    employees->fieldByName(QStringLiteral("TekijaNro")).setAsInteger(6);
    employees->post();
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 6);
}

void TestDataset::overLongAlphaIsRefused()
{
    employees->edit();
    try {
        // 31 characters are one over the 30 the next write shows is accepted; the refusal happens
        // at set time, not at post.
        employees->fieldByName(QStringLiteral("Sukunimi")).setAsString(QString(31, u'x'));
        QFAIL("over-long value accepted");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::ValueTooLong);
    }
    // A refused write leaves the previous value in place.
    QCOMPARE(employees->fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Virtanen"));
    employees->fieldByName(QStringLiteral("Sukunimi")).setAsString(QString(30, u'x'));
    employees->post();
}

void TestDataset::fieldNamesIgnoreCase()
{
    // Lookup by name ignores case, but name() returns the declared spelling.
    QCOMPARE(employees->fieldByName(QStringLiteral("sukunimi")).name(), QStringLiteral("Sukunimi"));
    // findField returns nullptr for an unknown name while fieldByName throws DatabaseError.
    QVERIFY(employees->findField(QStringLiteral("Puuttuu")) == nullptr);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, employees->fieldByName(QStringLiteral("Puuttuu")));
    // operator[] also matches names ignoring case; the key column is a LongInteger.
    QCOMPARE((*employees)[QStringLiteral("TEKIJANRO")].type(), FieldType::LongInteger);
}

void TestDataset::fieldsSurviveReopening()
{
    // The address is kept across close and open to prove the same Field object is reused.
    Field *surname = &employees->fieldByName(QStringLiteral("Sukunimi"));
    surname->setDisplayLabel(QStringLiteral("Sukunimi:"));
    // Adding a calculated field to an open table throws.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, employees->addCalculatedField(QStringLiteral("X"), FieldType::Alpha));
    employees->close();
    // Size 61 is given for the joined names; X uses the default size.
    Field &calculated = employees->addCalculatedField(QStringLiteral("Nimet"), FieldType::Alpha, 61);
    employees->addCalculatedField(QStringLiteral("X"), FieldType::Alpha);
    // Reopening keeps the existing Field objects and their settings, such as the display label.
    employees->open();
    QCOMPARE(&employees->fieldByName(QStringLiteral("sukunimi")), surname);
    QCOMPARE(surname->displayLabel(), QStringLiteral("Sukunimi:"));
    QCOMPARE(surname->asString(), QStringLiteral("Virtanen"));
    QCOMPARE(employees->fieldCount(), 8);   // data fields first, calculated ones after
    // Eight fields with the first calculated one at index 6 means six data fields at indices 0 to
    // 5, then Nimet at 6 and X at 7.
    QCOMPARE(calculated.index(), 6);
}

void TestDataset::fieldConversions_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("value");
    // Text is parsed with a comma as decimal separator: "1234,5" is 1234.5.
    QTest::newRow("finnish decimal") << "KKpalkka" << "1234,5" << QVariant(1234.5);
    // Dates are day.month.year without padding, so "1.3.2016" is 1 March 2016.
    QTest::newRow("finnish date") << "Tullut_pvm" << "1.3.2016" << QVariant(QDate(2016, 3, 1));
    QTest::newRow("integer") << "TekijaNro" << "42" << QVariant(42);
    QTest::newRow("logical") << "Aktiivinen" << "True" << QVariant(true);
    // Empty text on a number field gives null, not 0.
    QTest::newRow("empty number is blank") << "KKpalkka" << "" << QVariant();
}

void TestDataset::fieldConversions()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QVariant, value);
    // Edit state is needed before any write; setOutsideEditIsAnError shows the Browse case.
    employees->edit();
    employees->fieldByName(field).setAsString(text);
    QCOMPARE(employees->fieldByName(field).value(), value);
    // isNull must agree with the expected QVariant's null-ness as well as value().
    QCOMPARE(employees->fieldByName(field).isNull(), value.isNull());
}

void TestDataset::setOutsideEditIsAnError()
{
    // Writing a field in Browse state throws.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, employees->fieldByName(QStringLiteral("Sukunimi")).setAsString(QStringLiteral("X")));
    employees->edit();
    // Text that does not parse as a number throws even in Edit state.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, employees->fieldByName(QStringLiteral("KKpalkka")).setAsString(QStringLiteral("abc")));
    // A read-only field refuses writes in Edit state too.
    employees->fieldByName(QStringLiteral("Sukunimi")).setReadOnly(true);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, employees->fieldByName(QStringLiteral("Sukunimi")).setAsString(QStringLiteral("X")));
}

void TestDataset::equalValueIsNoChange_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("change");
    QTest::newRow("same text") << QStringLiteral("Sukunimi") << QVariant(QStringLiteral("Virtanen")) << false;
    QTest::newRow("other text") << QStringLiteral("Sukunimi") << QVariant(QStringLiteral("Virtala")) << true;
    // Text "1" on the integer key converts to 1, the key the located row already has, so nothing
    // changes.
    QTest::newRow("same number as text") << QStringLiteral("TekijaNro") << QVariant(QStringLiteral("1")) << false;
    QTest::newRow("other number") << QStringLiteral("TekijaNro") << QVariant(7) << true;
    // Clearing a non-null value counts as a change.
    QTest::newRow("empty over a value") << QStringLiteral("Sukunimi") << QVariant() << true;
}

// Writing the value a field holds changes nothing: no change handler, no
// change signal, the row not modified.
void TestDataset::equalValueIsNoChange()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, change);
    // Moves to the row with key 1, the row whose values the data rows are written against.
    QVERIFY(employees->locate(QStringLiteral("Sukunimi"), QStringLiteral("Virtanen")));
    int handled = 0;
    Field &target = employees->fieldByName(field);
    // onChange is a plain callable member; it captures a local by reference, so it is emptied
    // again before the test ends.
    target.onChange = [&handled](Field &) { ++handled; };
    // Counts fieldChanged signals emitted by the dataset during the write.
    QSignalSpy changed(employees.get(), &Dataset::fieldChanged);
    employees->edit();
    target.setValue(value);
    QCOMPARE(handled, change ? 1 : 0);
    QCOMPARE(changed.size(), change ? 1 : 0);
    QCOMPARE(employees->modified(), change);
    target.onChange = {};
    // cancel discards the edit so the row stays as read.
    employees->cancel();
}

void TestDataset::eventOrder_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("events");
    // Insert runs BeforeInsert, OnNewRecord and AfterInsert, then AfterScroll because the cursor
    // is now on a new row.
    QTest::newRow("insert") << "insert" << QStringList{"BeforeInsert", "OnNewRecord", "AfterInsert", "AfterScroll"};
    QTest::newRow("insert and post") << "insert post"
                                     << QStringList{"BeforeInsert", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforePost", "AfterPost"};
    // No AfterScroll here: edit and post keep the cursor on the same row.
    QTest::newRow("edit and post") << "edit post" << QStringList{"BeforeEdit", "BeforePost", "AfterPost"};
    // Delete leaves the cursor on another row, so AfterScroll follows AfterDelete.
    QTest::newRow("delete") << "delete" << QStringList{"BeforeDelete", "AfterDelete", "AfterScroll"};
    // Moving while editing posts first (BeforePost, AfterPost) and only then scrolls.
    QTest::newRow("edit and next") << "edit next" << QStringList{"BeforeEdit", "BeforePost", "AfterPost", "AfterScroll"};
}

void TestDataset::eventOrder()
{
    QFETCH(QString, operation);
    QFETCH(QStringList, events);
    QStringList seen;
    // Builds a handler that appends the given literal name to seen.
    const auto record = [&seen](const char *name) { return [&seen, name](Dataset &) { seen << QString::fromLatin1(name); }; };
    employees->beforeInsert = record("BeforeInsert");
    // OnNewRecord sets key 99, which no row has, so the post in "insert post" succeeds.
    employees->onNewRecord = [&seen](Dataset &d) {
        seen << QStringLiteral("OnNewRecord");
        d.fieldByName(QStringLiteral("TekijaNro")).setAsInteger(99);
    };
    employees->afterInsert = record("AfterInsert");
    employees->beforeEdit = record("BeforeEdit");
    employees->beforePost = record("BeforePost");
    employees->afterPost = record("AfterPost");
    employees->beforeDelete = record("BeforeDelete");
    employees->afterDelete = record("AfterDelete");
    employees->afterScroll = record("AfterScroll");
    // Steps are separated by single spaces; a word not listed is skipped.
    for (const QString &step : operation.split(u' ')) {
        if (step == QLatin1String("insert"))
            employees->insert();
        else if (step == QLatin1String("post"))
            employees->post();
        else if (step == QLatin1String("delete"))
            employees->deleteRecord();
        else if (step == QLatin1String("next"))
            employees->next();
        else if (step == QLatin1String("edit")) {
            employees->edit();
            // The edit also changes a field, so the row is modified before post or next.
            employees->fieldByName(QStringLiteral("Etunimet")).setAsString(QStringLiteral("Uusi"));
        }
    }
    QCOMPARE(seen, events);
}

void TestDataset::silentAbortInBeforeDeleteKeepsRow()
{
    // SilentAbort thrown from a before-handler propagates out of deleteRecord and stops the
    // delete.
    employees->beforeDelete = [](Dataset &) { throw SilentAbort(); };
    bool afterDelete = false;
    employees->afterDelete = [&afterDelete](Dataset &) { afterDelete = true; };
    employees->setRecNo(2);
    QVERIFY_THROWS_EXCEPTION(SilentAbort, employees->deleteRecord());
    // The after-handler never runs, the row count and cursor are unchanged, and SQLite still has
    // all five rows.
    QVERIFY(!afterDelete);
    QCOMPARE(employees->recordCount(), 5);
    QCOMPARE(employees->recNo(), 2);
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 5);
}

void TestDataset::silentAbortInBeforeInsertLeavesBrowse()
{
    // An abort in beforeInsert leaves no half-made row: state is Browse and five rows remain.
    employees->beforeInsert = [](Dataset &) { throw SilentAbort(); };
    QVERIFY_THROWS_EXCEPTION(SilentAbort, employees->append());
    QCOMPARE(employees->state(), Dataset::State::Browse);
    QCOMPARE(employees->recordCount(), 5);
}

void TestDataset::newRowNumberedInAfterInsert()
{
    // Numbers each new row as the current largest key plus one, read through a separate Query so
    // it sees rows already posted.
    employees->afterInsert = [this](Dataset &d) {
        Query max;
        max.setDatabaseName(QStringLiteral("DBVN"));
        max.addSql(QStringLiteral("SELECT MAX(TekijaNro) maxtekija"));
        max.addSql(QStringLiteral("FROM VN_HENKILOT"));
        max.open();
        // With keys 1 to 5 the first append gets 6; once that is posted the next gets 7.
        d.fieldByName(QStringLiteral("TekijaNro")).setAsInteger(max.fieldByName(QStringLiteral("maxtekija")).asInteger() + 1);
        d.fieldByName(QStringLiteral("Tullut_pvm")).setAsDate(QDate(2024, 1, 2));
    };
    for (int expected : {6, 7}) {
        employees->append();
        employees->fieldByName(QStringLiteral("Sukunimi")).setAsString(QStringLiteral("Uusi"));
        employees->post();
        QCOMPARE(employees->fieldByName(QStringLiteral("TekijaNro")).asInteger(), expected);
    }
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT MAX(TekijaNro) FROM VN_HENKILOT")).toInt(), 7);

    // Dropping and recreating the table empties it; the Table is closed in between and reopened on
    // the new, empty table.
    Schema::dropTable(*f->db, QStringLiteral("VN_HENKILOT"));
    employees->close();
    Schema::createTable(*f->db, employeeTable());
    employees->open();
    // MAX over no rows is NULL, which asInteger reads as 0, so the first key becomes 1 and post
    // succeeds with no other field set.
    employees->append();
    employees->post();
    QCOMPARE(employees->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 1);   // empty table
}

void TestDataset::filterTexts_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("numbers");
    QTest::newRow("equal number") << "TekijaNro=2" << QList<int>{2};
    // "1AND" with no blank before AND still parses; keys 2 and 3 are above 1 with pay under 3000.
    QTest::newRow("and without blank") << "TekijaNro>1AND KKpalkka<3000" << QList<int>{2, 3};
    // IS NULL is needed to include the row with no pay, key 5 here.
    QTest::newRow("or is null") << "KKpalkka < 2000 OR KKpalkka IS NULL" << QList<int>{3, 5};
    QTest::newRow("not") << "NOT (TekijaNro <= 3)" << QList<int>{4, 5};
    // A trailing * inside a quoted string matches by prefix.
    QTest::newRow("prefix") << "Sukunimi = 'Vir*'" << QList<int>{1};
    // Date literals in filters use the same day.month.year form as field text.
    QTest::newRow("date") << "Tullut_pvm >= '1.1.2015'" << QList<int>{3, 5};
    QTest::newRow("none") << "TekijaNro = 42" << QList<int>{};
    // An empty filter text accepts every row even with filtering on.
    QTest::newRow("empty text") << "" << QList<int>{1, 2, 3, 4, 5};
}

void TestDataset::filterTexts()
{
    QFETCH(QString, filter);
    QFETCH(QList<int>, numbers);
    employees->setFilter(filter);
    employees->setFiltered(true);
    QList<int> seen;
    for (employees->first(); !employees->eof(); employees->next())
        seen << employees->fieldByName(QStringLiteral("TekijaNro")).asInteger();
    QCOMPARE(seen, numbers);
    // With filtering on, recordCount counts only the accepted rows.
    QCOMPARE(employees->recordCount(), numbers.size());
    // Turning filtering off restores all five rows without clearing the filter text.
    employees->setFiltered(false);
    QCOMPARE(employees->recordCount(), 5);
}

void TestDataset::filterOptions_data()
{
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<bool>("noPartial");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("count");
    // With neither option "aal*" matches one row while "AAL*" matches none, so case counts by
    // default.
    QTest::newRow("case counts") << false << false << "Sukunimi = 'aal*'" << 1;
    QTest::newRow("case counts, no match") << false << false << "Sukunimi = 'AAL*'" << 0;
    QTest::newRow("case ignored") << true << false << "Sukunimi = 'AAL*'" << 1;
    // noPartial turns off the trailing * prefix match, so nothing matches even when case is
    // ignored.
    QTest::newRow("no partial compare") << true << true << "Sukunimi = 'aal*'" << 0;
}

void TestDataset::filterOptions()
{
    QFETCH(bool, caseInsensitive);
    QFETCH(bool, noPartial);
    QFETCH(QString, filter);
    QFETCH(int, count);
    // The options are given as {caseInsensitive, noPartial} in that order.
    employees->setFilterOptions({caseInsensitive, noPartial});
    employees->setFilter(filter);
    employees->setFiltered(true);
    QCOMPARE(employees->recordCount(), count);
}

void TestDataset::programFilterTexts_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QList<int>>("rows");
    // Rows 1, 2 and 4 are year 2017 and only row 2 has number 5; the missing blank before AND is
    // accepted here too.
    QTest::newRow("pay year and number") << "PLPalkkavuosi=2017AND PLNro=5" << QList<int>{2};
    // The filter's field name differs in case from the declared PLPalkkavuosi and still matches.
    QTest::newRow("pay year") << "PLPalkkaVuosi=2017" << QList<int>{1, 2, 4};
    // Row 3 never sets Factoring, so it is null and matched by IS NULL; rows 1 (0) and 4 (-1) are
    // below 1.
    QTest::newRow("factoring") << "Factoring < 1 OR Factoring IS NULL" << QList<int>{1, 3, 4};
}

void TestDataset::programFilterTexts()
{
    QFETCH(QString, filter);
    QFETCH(QList<int>, rows);
    // An in-memory dataset with declared fields, so filters are evaluated without SQL.
    MemDataset m;
    m.addField(QStringLiteral("Rivi"), FieldType::LongInteger);
    m.addField(QStringLiteral("PLPalkkavuosi"), FieldType::LongInteger);
    m.addField(QStringLiteral("PLNro"), FieldType::LongInteger);
    m.addField(QStringLiteral("Factoring"), FieldType::Short);
    m.open();
    m.appendRecord({{QStringLiteral("Rivi"), 1}, {QStringLiteral("PLPalkkavuosi"), 2017}, {QStringLiteral("PLNro"), 4}, {QStringLiteral("Factoring"), 0}});
    m.appendRecord({{QStringLiteral("Rivi"), 2}, {QStringLiteral("PLPalkkavuosi"), 2017}, {QStringLiteral("PLNro"), 5}, {QStringLiteral("Factoring"), 1}});
    // Factoring is omitted from row 3, leaving it null.
    m.appendRecord({{QStringLiteral("Rivi"), 3}, {QStringLiteral("PLPalkkavuosi"), 2016}, {QStringLiteral("PLNro"), 5}});
    m.appendRecord({{QStringLiteral("Rivi"), 4}, {QStringLiteral("PLPalkkavuosi"), 2017}, {QStringLiteral("PLNro"), 6}, {QStringLiteral("Factoring"), -1}});
    m.setFilter(filter);
    m.setFiltered(true);
    QList<int> seen;
    for (m.first(); !m.eof(); m.next())
        seen << m.fieldByName(QStringLiteral("Rivi")).asInteger();
    QCOMPARE(seen, rows);
}

void TestDataset::filterRecordHandlerCanBeChained()
{
    // The text filter and the record handler both apply, so a row must pass both.
    employees->setFilter(QStringLiteral("TekijaNro < 5"));
    employees->setFiltered(true);
    employees->setOnFilterRecord([](Dataset &d, bool &accept) {
        // Keys 1 to 4 pass the text; the handler keeps only active rows, dropping key 3.
        accept = d.fieldByName(QStringLiteral("Aktiivinen")).asBoolean();
    });
    QCOMPARE(employees->recordCount(), 3);   // 1, 2, 4
    // The current handler is read back so the next one can call it first and narrow its result.
    const Dataset::FilterRecordEvent saved = employees->onFilterRecord();
    employees->setOnFilterRecord([saved](Dataset &d, bool &accept) {
        saved(d, accept);
        // Additionally drops key 2, leaving keys 1 and 4.
        accept = accept && d.fieldByName(QStringLiteral("TekijaNro")).asInteger() != 2;
    });
    QCOMPARE(employees->recordCount(), 2);
    employees->setOnFilterRecord(saved);
    QCOMPARE(employees->recordCount(), 3);
    // Without a handler only the text filter applies: keys 1 to 4.
    employees->setOnFilterRecord(nullptr);
    QCOMPARE(employees->recordCount(), 4);
}

void TestDataset::badFilterIsDatabaseError()
{
    // A syntax error is reported as soon as the text is set.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, employees->setFilter(QStringLiteral("TekijaNro = = 2")));
    // An unknown field name is accepted by setFilter while unfiltered and fails only when
    // filtering is switched on.
    employees->setFilter(QStringLiteral("Puuttuu = 2"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, employees->setFiltered(true));
    QVERIFY(!employees->filtered());   // the dataset stays usable
    QCOMPARE(employees->recordCount(), 5);
    employees->setFilter(QStringLiteral("TekijaNro = 2"));
    employees->setFiltered(true);
    // While filtering is on, setFilter checks the text at once and a failing text is not kept: the
    // old filter and its one row remain.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, employees->setFilter(QStringLiteral("Puuttuu = 2")));
    QCOMPARE(employees->filter(), QStringLiteral("TekijaNro = 2"));
    QCOMPARE(employees->recordCount(), 1);
}

void TestDataset::locate_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QVariant>("values");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<bool>("partial");
    QTest::addColumn<int>("found");   // TekijaNro, 0 for none
    QTest::newRow("exact") << "Sukunimi" << QVariant(QStringLiteral("Nieminen")) << false << false << 5;
    QTest::newRow("case counts") << "Sukunimi" << QVariant(QStringLiteral("nieminen")) << false << false << 0;
    QTest::newRow("case ignored") << "Sukunimi" << QVariant(QStringLiteral("nieminen")) << true << false << 5;
    QTest::newRow("partial") << "Sukunimi" << QVariant(QStringLiteral("Nie")) << false << true << 5;
    // Field names in locate ignore case, and case folding covers non-ASCII letters such as ä.
    QTest::newRow("partial case ignored") << "sukunimi" << QVariant(QStringLiteral("äij")) << true << true << 2;
    // Without partial, a prefix alone does not match even when case is ignored.
    QTest::newRow("partial needs option") << "Sukunimi" << QVariant(QStringLiteral("Nie")) << true << false << 0;
    // Several fields are separated by ';' with their values in a QVariantList in the same order;
    // the options apply to every field.
    QTest::newRow("two fields") << "Sukunimi;Etunimet" << QVariant(QVariantList{QStringLiteral("AALTO"), QStringLiteral("an")}) << true << true << 3;
    // Numbers compare by value: the int 3000 finds the decimal pay.
    QTest::newRow("number") << "KKpalkka" << QVariant(3000) << false << false << 4;
    // An invalid QVariant finds the row whose date is null.
    QTest::newRow("null") << "Tullut_pvm" << QVariant() << false << false << 4;
    QTest::newRow("date") << "Tullut_pvm" << QVariant(QDate(2012, 5, 1)) << false << false << 2;
}

void TestDataset::locate()
{
    QFETCH(QString, fields);
    QFETCH(QVariant, values);
    QFETCH(bool, caseInsensitive);
    QFETCH(bool, partial);
    QFETCH(int, found);
    // Each case starts on row 3 so a failed locate can be seen to leave the cursor there.
    employees->setRecNo(3);
    // The options are given as {caseInsensitive, partial} in that order.
    QCOMPARE(employees->locate(fields, values, {caseInsensitive, partial}), found != 0);
    // found 0 means no match, and then the cursor must still be on key 3.
    QCOMPARE(employees->fieldByName(QStringLiteral("TekijaNro")).asInteger(), found ? found : 3);
}

void TestDataset::lookupDoesNotMove()
{
    // lookup searches by key value and returns the named field's value without moving the cursor.
    QCOMPARE(employees->lookup(QStringLiteral("TekijaNro"), 4, QStringLiteral("Sukunimi")).toString(), QStringLiteral("Öhman"));
    // Several result fields give a QVariantList in the order named.
    QCOMPARE(employees->lookup(QStringLiteral("TekijaNro"), 4, QStringLiteral("Sukunimi;Etunimet")).toList(),
             (QVariantList{QStringLiteral("Öhman"), QStringLiteral("Eero")}));
    // No matching row gives a null QVariant.
    QVERIFY(employees->lookup(QStringLiteral("TekijaNro"), 42, QStringLiteral("Sukunimi")).isNull());
    QCOMPARE(employees->recNo(), 1);
}

void TestDataset::bookmarks()
{
    employees->setRecNo(4);
    const Bookmark mark = employees->bookmark();
    employees->first();
    QVERIFY(employees->bookmarkValid(mark));
    employees->gotoBookmark(mark);
    QCOMPARE(employees->recNo(), 4);
    // Deleting the marked row makes the bookmark invalid, and going to it then throws.
    employees->deleteRecord();
    QVERIFY(!employees->bookmarkValid(mark));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, employees->gotoBookmark(mark));
}

void TestDataset::disableControlsNests()
{
    // currentChanged is counted separately from the afterScroll handler, which keeps running while
    // controls are disabled.
    QSignalSpy current(employees.get(), &Dataset::currentChanged);
    int scrolls = 0;
    employees->afterScroll = [&scrolls](Dataset &) { ++scrolls; };
    // Two disables need two enables: the count nests.
    employees->disableControls();
    employees->disableControls();
    employees->next();
    // After one enable the count is still 1, so the next move is also silent.
    employees->enableControls();
    employees->next();
    QCOMPARE(current.count(), 0);
    QVERIFY(employees->controlsDisabled());
    // The last enable sends a single currentChanged for both moves, not one per move.
    employees->enableControls();
    QCOMPARE(current.count(), 1);
    QCOMPARE(scrolls, 2);   // events still run
    // With controls enabled again each move signals at once.
    employees->next();
    QCOMPARE(current.count(), 2);
}

void TestDataset::openWithNamesAndKind(Query &kinds, int &fillings)
{
    // The lookup source maps Nro 1 to "TEL" and 0 to "ei"; the caller owns it so it stays open
    // while the lookup field is used.
    kinds.setDatabaseName(QStringLiteral("DBVN"));
    kinds.setSql(QStringLiteral("SELECT 1 AS Nro, 'TEL' AS Nimi UNION ALL SELECT 0, 'ei'"));
    kinds.open();
    // Closed first because adding fields to an open table throws.
    employees->close();
    employees->addCalculatedField(QStringLiteral("Nimet"), FieldType::Alpha, 61);
    // Matches this row's Aktiivinen against the Nro column of kinds and shows its Nimi, size 10.
    employees->addLookupField(QStringLiteral("Laji"), FieldType::Alpha, 10,
                              {QStringLiteral("Aktiivinen"), &kinds, QStringLiteral("Nro"), QStringLiteral("Nimi")});
    // Each call counts one filling, so tests can see when the calculation runs.
    employees->onCalcFields = [&fillings](Dataset &d) {
        ++fillings;
        // Nimet is the first names, a space, then the surname.
        d.fieldByName(QStringLiteral("Nimet")).setAsString(d.fieldByName(QStringLiteral("Etunimet")).asString() + u' '
                                                           + d.fieldByName(QStringLiteral("Sukunimi")).asString());
    };
    employees->open();
}

void TestDataset::calculatedAndLookupFields()
{
    Query kinds;
    int fillings = 0;
    openWithNamesAndKind(kinds, fillings);
    // Both calculated and lookup fields are already filled for row 1 right after open.
    QCOMPARE(employees->fieldByName(QStringLiteral("Nimet")).asString(), QStringLiteral("Matti Virtanen"));
    QCOMPARE(employees->fieldByName(QStringLiteral("Laji")).asString(), QStringLiteral("TEL"));
    QCOMPARE(employees->fieldByName(QStringLiteral("Nimet")).kind(), FieldKind::Calculated);
    employees->edit();
    employees->fieldByName(QStringLiteral("Etunimet")).setAsString(QStringLiteral("Ville"));
    // Changing a source field recomputes the calculated field at once.
    QCOMPARE(employees->fieldByName(QStringLiteral("Nimet")).asString(), QStringLiteral("Ville Virtanen"));
    // Calculated fields refuse writes even in Edit state.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, employees->fieldByName(QStringLiteral("Nimet")).setAsString(QStringLiteral("x")));
    employees->post();
    employees->setRecNo(3);
    // Row 3's Aktiivinen is false, 0 in the lookup source, so Laji shows "ei".
    QCOMPARE(employees->fieldByName(QStringLiteral("Laji")).asString(), QStringLiteral("ei"));
    // valueAt counts rows from 0 and reads without moving the cursor; row 0 holds the posted
    // calculated value.
    QCOMPARE(employees->valueAt(0, employees->fieldByName(QStringLiteral("Nimet")).index()).toString(), QStringLiteral("Ville Virtanen"));
}

// Within the scope the row's calculated and lookup fields are filled when
// one of them is read, and once more when the scope ends; never stale.
void TestDataset::calculationsDeferredToReadOrEnd()
{
    Query kinds;
    int fillings = 0;
    openWithNamesAndKind(kinds, fillings);
    // Reading the lookup first makes the row's fields filled before the scope begins.
    QCOMPARE(employees->fieldByName(QStringLiteral("Laji")).asString(), QStringLiteral("TEL"));
    employees->edit();
    // The counter restarts so only fillings from here on are counted.
    fillings = 0;
    {
        // While the guard lives, writes to source fields do not run the calculation.
        const Dataset::CalculationsDeferred deferred(*employees);
        for (const char *nimi : {"A", "Aa", "Ville"})
            employees->fieldByName(QStringLiteral("Etunimet")).setAsString(QString::fromLatin1(nimi));
        QCOMPARE(fillings, 0);
        // Reading a calculated field runs one filling with the latest values: three writes, one
        // filling.
        QCOMPARE(employees->fieldByName(QStringLiteral("Nimet")).asString(), QStringLiteral("Ville Virtanen"));
        QCOMPARE(fillings, 1);
        // Setting Aktiivinen to 0 changes the lookup source, also without a filling.
        employees->fieldByName(QStringLiteral("Aktiivinen")).setValue(0);
        employees->fieldByName(QStringLiteral("Sukunimi")).setAsString(QStringLiteral("Vainio"));
        QCOMPARE(fillings, 1);
    }
    // The scope's end runs one more filling because writes followed the read.
    QCOMPARE(fillings, 2);
    QCOMPARE(employees->fieldByName(QStringLiteral("Nimet")).asString(), QStringLiteral("Ville Vainio"));
    QCOMPARE(employees->fieldByName(QStringLiteral("Laji")).asString(), QStringLiteral("ei"));
    // Reading after the scope uses the filled values with no further filling.
    QCOMPARE(fillings, 2);
    // Past the scope each write fills them again at once.
    employees->fieldByName(QStringLiteral("Etunimet")).setAsString(QStringLiteral("Ilkka"));
    QCOMPARE(fillings, 3);
    employees->post();
    QCOMPARE(employees->fieldByName(QStringLiteral("Nimet")).asString(), QStringLiteral("Ilkka Vainio"));
}

void TestDataset::getTextAndFormats()
{
    Field &pay = employees->fieldByName(QStringLiteral("KKpalkka"));
    // With no format, a whole-number pay shows no decimals.
    QCOMPARE(pay.displayText(), QStringLiteral("2500"));
    pay.setDisplayFormat(QStringLiteral("0.00"));
    // Display format "0.00" gives two decimals with a comma, while text() ignores the display
    // format.
    QCOMPARE(pay.displayText(), QStringLiteral("2500,00"));
    QCOMPARE(pay.text(), QStringLiteral("2500"));
    Field &date = employees->fieldByName(QStringLiteral("Tullut_pvm"));
    // The default date text is day.month.year without padding; "dd.mm.yyyy" pads day and month.
    QCOMPARE(date.displayText(), QStringLiteral("4.1.2010"));
    date.setDisplayFormat(QStringLiteral("dd.mm.yyyy"));
    QCOMPARE(date.displayText(), QStringLiteral("04.01.2010"));
    Field &active = employees->fieldByName(QStringLiteral("Aktiivinen"));
    // onGetText may replace the text; display is true for displayText and false for text, and here
    // only display text is replaced.
    active.onGetText = [](Field &f, QString &text, bool display) {
        if (display)
            text = f.asBoolean() ? QStringLiteral("Kyllä") : QStringLiteral("Ei");
    };
    QCOMPARE(active.displayText(), QStringLiteral("Kyllä"));
    QCOMPARE(active.text(), QStringLiteral("True"));
    // The display label defaults to the field name.
    QCOMPARE(employees->fieldByName(QStringLiteral("Sukunimi")).displayLabel(), QStringLiteral("Sukunimi"));
}

void TestDataset::closingDatabaseClosesDataset()
{
    // Closing the database closes the datasets on it, and they cannot reopen while it stays
    // closed.
    f->db->close();
    QVERIFY(!employees->isActive());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, employees->open());
}

// QTEST_GUILESS_MAIN provides a main that runs every test slot without creating a GUI application.
QTEST_GUILESS_MAIN(TestDataset)
#include "tst_dataset.moc"
