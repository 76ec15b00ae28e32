/*
 * Checks a table model that shows an open employees table and stays in step with it. Rows and
 * columns follow the dataset's records and visible fields, and cell text is formatted by field
 * type. Edits go through the dataset and are posted to the database, while refused edits emit
 * errorOccurred and leave the dataset in Browse. The model's zero-based current row tracks the
 * dataset's one-based record number. Each test gets a fresh fixture, table, model and
 * QAbstractItemModelTester from init, and cleanup tears them down in reverse order. The last test
 * covers DataLink, which binds one field of the dataset for reading, writing and change notices.
 */
#include "dbfixture.h"

#include "platform/db/datalink.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

// Qt Test runs each private slot as a test, with init before it and cleanup after it; a slot
// ending in _data supplies the rows for the slot of the same name.
class TestDatasetModel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTable();
    void cellTexts_data();
    void cellTexts();
    void editsThroughDataset_data();
    void editsThroughDataset();
    void refusedValueKeepsRowAndReportsError();
    void followsDatasetChanges();
    void currentRowInStep();
    void readOnlyCells();
    void dataLinkReadsAndWrites();

private:
    // Holds the database that the table reads, so it is reset last, after everything that uses it.
    std::unique_ptr<DbFixture> f;
    std::unique_ptr<Table> table;
    std::unique_ptr<DatasetModel> model;
    // Checks the model's invariants on its signals and fails the running test on a breach; it is
    // made after the model and destroyed before it.
    std::unique_ptr<QAbstractItemModelTester> tester;
    int column(const QString &name) const;
};

void TestDatasetModel::init()
{
    f = std::make_unique<DbFixture>();
    // Fills VN_HENKILOT with the five records that the row counts below expect.
    createEmployees(*f->db);
    table = std::make_unique<Table>();
    table->setDatabaseName(QStringLiteral("DBVN"));
    table->setTableName(QStringLiteral("VN_HENKILOT"));
    table->open();
    // Hiding Aktiivinen removes it from the model's columns, which is why showsTable counts five
    // columns.
    table->fieldByName(QStringLiteral("Aktiivinen")).setVisible(false);
    // A display label becomes the header text, while a field without one shows its name, as
    // showsTable checks for KKpalkka.
    table->fieldByName(QStringLiteral("Sukunimi")).setDisplayLabel(QStringLiteral("Sukunimi:"));
    model = std::make_unique<DatasetModel>(table.get());
    tester = std::make_unique<QAbstractItemModelTester>(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestDatasetModel::cleanup()
{
    // Destroys in reverse order of creation: the tester watches the model, the model reads the
    // table, and the table uses the fixture's database.
    tester.reset();
    model.reset();
    table.reset();
    f.reset();
}

// Returns the model column of the named field, or -1 when no column shows it, as with a hidden
// field; names must match exactly, including case.
int TestDatasetModel::column(const QString &name) const
{
    for (int c = 0; c < model->columnCount(); ++c) {
        if (model->fieldAt(c)->name() == name)
            return c;
    }
    return -1;
}

void TestDatasetModel::showsTable()
{
    QCOMPARE(model->rowCount(), 5);
    QCOMPARE(model->columnCount(), 5);   // the hidden field is not a column
    QCOMPARE(column(QStringLiteral("Aktiivinen")), -1);
    QCOMPARE(model->headerData(column(QStringLiteral("Sukunimi")), Qt::Horizontal).toString(), QStringLiteral("Sukunimi:"));
    QCOMPARE(model->headerData(column(QStringLiteral("KKpalkka")), Qt::Horizontal).toString(), QStringLiteral("KKpalkka"));
}

void TestDatasetModel::cellTexts_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("display");
    // Dates show as day.month.year without leading zeros and numbers use a decimal comma; rows 3
    // and 4 hold a blank date and a blank number, which show as empty text.
    QTest::newRow("text") << 1 << "Sukunimi" << "Äijälä";
    QTest::newRow("date") << 0 << "Tullut_pvm" << "4.1.2010";
    QTest::newRow("blank date") << 3 << "Tullut_pvm" << "";
    QTest::newRow("number") << 1 << "KKpalkka" << "2100,5";
    QTest::newRow("blank number") << 4 << "KKpalkka" << "";
}

void TestDatasetModel::cellTexts()
{
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, display);
    QCOMPARE(model->data(model->index(row, column(field))).toString(), display);
    QCOMPARE(table->recNo(), 1);   // reading cells does not move the dataset
}

void TestDatasetModel::editsThroughDataset_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    // The model takes input in display form: 2200,25 is stored as the number 2200.25, and 2.3.2019
    // reads back from the database as the text 2019-03-02.
    QTest::newRow("text") << "Etunimet" << QVariant(QStringLiteral("Olavi")) << "Etunimet" << QVariant(QStringLiteral("Olavi"));
    QTest::newRow("finnish number") << "KKpalkka" << QVariant(QStringLiteral("2200,25")) << "KKpalkka" << QVariant(2200.25);
    QTest::newRow("finnish date") << "Tullut_pvm" << QVariant(QStringLiteral("2.3.2019")) << "Tullut_pvm" << QVariant(QStringLiteral("2019-03-02"));
}

void TestDatasetModel::editsThroughDataset()
{
    QFETCH(QString, field);
    QFETCH(QVariant, input);
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    const QModelIndex cell = model->index(1, this->column(field));
    QVERIFY(model->flags(cell) & Qt::ItemIsEditable);
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    // setData edits and posts the record of the cell's row, so the dataset ends in Browse on recNo
    // 2 for row 1.
    QVERIFY(model->setData(cell, input));
    QCOMPARE(table->state(), Dataset::State::Browse);
    QCOMPARE(table->recNo(), 2);
    QVERIFY(changed.count() > 0);
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT %1 FROM VN_HENKILOT WHERE TekijaNro = 2").arg(column)), stored);
}

void TestDatasetModel::refusedValueKeepsRowAndReportsError()
{
    QSignalSpy errors(model.get(), &DatasetModel::errorOccurred);
    // Three refused edits: a 31-letter text, a text that is no number, and key 2, which another
    // record already holds. Each returns false, and together they emit errorOccurred three times.
    QVERIFY(!model->setData(model->index(0, column(QStringLiteral("Sukunimi"))), QString(31, u'x')));
    QVERIFY(!model->setData(model->index(0, column(QStringLiteral("KKpalkka"))), QStringLiteral("paljon")));
    QVERIFY(!model->setData(model->index(0, column(QStringLiteral("TekijaNro"))), 2));   // key violation
    QCOMPARE(errors.count(), 3);
    // The refused edits are undone: the dataset is back in Browse, row 0 still shows Virtanen, and
    // key 1 still exists exactly once.
    QCOMPARE(table->state(), Dataset::State::Browse);
    QCOMPARE(model->data(model->index(0, column(QStringLiteral("Sukunimi")))).toString(), QStringLiteral("Virtanen"));
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE TekijaNro = 1")).toInt(), 1);
}

void TestDatasetModel::followsDatasetChanges()
{
    table->append();
    // The appended record becomes a model row at once, before post.
    QCOMPARE(model->rowCount(), 6);
    table->fieldByName(QStringLiteral("TekijaNro")).setAsInteger(0);
    table->post();
    // After post, the new record with key 0 shows in row 0.
    QCOMPARE(model->data(model->index(0, column(QStringLiteral("TekijaNro")))).toString(), QStringLiteral("0"));
    table->last();
    // Deleting the last record brings the count back to five.
    table->deleteRecord();
    QCOMPARE(model->rowCount(), 5);
    table->setFilter(QStringLiteral("TekijaNro > 3"));
    table->setFiltered(true);
    // Only one record has TekijaNro above 3.
    QCOMPARE(model->rowCount(), 1);
    table->close();
    // A closed dataset gives no rows and no columns; after reopening, the filter still applies, so
    // one row returns.
    QCOMPARE(model->rowCount(), 0);
    QCOMPARE(model->columnCount(), 0);
    table->open();
    QCOMPARE(model->rowCount(), 1);
}

void TestDatasetModel::currentRowInStep()
{
    QSignalSpy current(model.get(), &DatasetModel::currentRowChanged);
    table->setRecNo(3);
    // recNo 3 is row 2. The move emits currentRowChanged once, carrying the new row.
    QCOMPARE(model->currentRow(), 2);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.last().at(0).toInt(), 2);
    model->setCurrentRow(4);
    // Going the other way, row 4 sets recNo 5.
    QCOMPARE(table->recNo(), 5);
}

void TestDatasetModel::readOnlyCells()
{
    table->fieldByName(QStringLiteral("Etunimet")).setReadOnly(true);
    // A read-only field's cells lose ItemIsEditable and refuse setData.
    QVERIFY(!(model->flags(model->index(0, column(QStringLiteral("Etunimet")))) & Qt::ItemIsEditable));
    QVERIFY(!model->setData(model->index(0, column(QStringLiteral("Etunimet"))), QStringLiteral("X")));
    Query q;
    q.setDatabaseName(QStringLiteral("DBVN"));
    q.setSql(QStringLiteral("SELECT * FROM VN_HENKILOT"));
    q.open();
    DatasetModel queryModel(&q);
    QCOMPARE(queryModel.rowCount(), 5);
    // A model over a query shows the query's rows, but the checked cell is not editable.
    QVERIFY(!(queryModel.flags(queryModel.index(0, 1)) & Qt::ItemIsEditable));
}

void TestDatasetModel::dataLinkReadsAndWrites()
{
    DataLink link;
    link.setDataset(table.get());
    // The field is found without regard to case, so kkpalkka binds KKpalkka, and text() gives the
    // current record's value in display form.
    link.setFieldName(QStringLiteral("kkpalkka"));
    QCOMPARE(link.text(), QStringLiteral("2500"));
    QVERIFY(link.canModify());
    QSignalSpy changed(&link, &DataLink::recordChanged);
    table->next();
    // Moving to the next record emits recordChanged once, and the link's text follows the new
    // record.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(link.text(), QStringLiteral("2100,5"));
    link.setText(QStringLiteral("2150"));
    // setText puts the dataset in Edit and emits recordChanged again; post then writes 2150 to the
    // record with TekijaNro 2.
    QCOMPARE(table->state(), Dataset::State::Edit);
    QCOMPARE(changed.count(), 2);
    table->post();
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT KKpalkka FROM VN_HENKILOT WHERE TekijaNro = 2")).toDouble(), 2150.0);
    table->edit();
    // Text that is no number throws DatabaseError.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, link.setText(QStringLiteral("x")));
    link.setFieldName(QStringLiteral("Puuttuu"));
    // A name that matches no field leaves field() null, and setText then throws as well.
    QVERIFY(!link.field());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, link.setText(QStringLiteral("1")));
}

QTEST_GUILESS_MAIN(TestDatasetModel)
#include "tst_datasetmodel.moc"
