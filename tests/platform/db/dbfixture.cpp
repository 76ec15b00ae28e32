/*
 * Builds the shared test database: a fixture that opens a named Database in its own temporary
 * folder, and an employee table definition that createEmployees creates and fills with five rows
 * in one committed transaction.
 */
#include "dbfixture.h"

#include "platform/db/schema.h"

DbFixture::DbFixture(const QString &name)
    : db(std::make_unique<Database>(name))
{
    // dir is declared before db, so the folder exists when open runs and is removed only after the
    // database is destroyed.
    db->open(dir.path());
}

TableDef employeeTable()
{
    TableDef t;
    t.name = QStringLiteral("VN_HENKILOT");
    t.fields = {
        {QStringLiteral("TekijaNro"), FieldType::LongInteger, 0},
        {QStringLiteral("Sukunimi"), FieldType::Alpha, 30},
        {QStringLiteral("Etunimet"), FieldType::Alpha, 30},
        {QStringLiteral("Tullut_pvm"), FieldType::Date, 0},
        {QStringLiteral("KKpalkka"), FieldType::Number, 0},
        {QStringLiteral("Aktiivinen"), FieldType::Logical, 0},
    };
    // Only the first field, TekijaNro, forms the primary key.
    t.primaryKeyFieldCount = 1;
    t.indexes = {
        {QStringLiteral("TXSukunimi"), {QStringLiteral("Sukunimi"), QStringLiteral("Etunimet")}, false, true, false},
        {QStringLiteral("Palkka"), {QStringLiteral("KKpalkka")}, true, false, false},
    };
    return t;
}

void createEmployees(Database &db)
{
    Schema::createTable(db, employeeTable());
    // Row 4 has no start date and row 5 no salary; the surnames mix a lower-case initial with Ä
    // and Ö initials.
    const QList<QVariantList> rows = {
        {1, QStringLiteral("Virtanen"), QStringLiteral("Matti"), QDate(2010, 1, 4), 2500.0, true},
        {2, QStringLiteral("Äijälä"), QStringLiteral("Olli"), QDate(2012, 5, 1), 2100.5, true},
        {3, QStringLiteral("aalto"), QStringLiteral("Anna"), QDate(2015, 3, 15), 1900.0, false},
        {4, QStringLiteral("Öhman"), QStringLiteral("Eero"), QVariant(), 3000.0, true},
        {5, QStringLiteral("Nieminen"), QStringLiteral("Liisa"), QDate(2020, 8, 1), QVariant(), true},
    };
    // All five inserts commit together; an exception from any insert leaves the transaction
    // uncommitted, so it rolls back.
    Transaction transaction(db);
    for (const QVariantList &row : rows)
        db.execute(QStringLiteral("INSERT INTO VN_HENKILOT VALUES (?, ?, ?, ?, ?, ?)"), row);
    transaction.commit();
}
