/*
 * Runs one data-driven test over a table with one field of each type. Each data row names a field,
 * a value, and whether that value must be stored. The test appends a row keyed by Tunnus and sets
 * the value. A refused value must raise DatabaseError at setValue and leave the column null after
 * post. Whatever is stored, null included, must pass fitsColumn for that field's definition.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/schema.h"
#include "platform/db/storedvalue.h"
#include "platform/db/table.h"

#include <QtTest>

#include <cmath>
#include <limits>

// What a field takes is what its column holds: a value typed into a field
// is stored and read back as a value the stored-row rule takes, or it is
// refused with an error and nothing is written.
class TestStoredValue : public QObject {
    Q_OBJECT

    static TableDef arvot()
    {
        // Alpha's size acts as a character limit: the five-character "Pelto" is stored and the
        // six-character "Pelto " is refused. The long memo row shows that Memo's 10 does not limit
        // length.
        TableDef t;
        t.name = QStringLiteral("ARVOT");
        t.fields = {
            {QStringLiteral("Tunnus"), FieldType::LongInteger, 0},
            {QStringLiteral("Nimi"), FieldType::Alpha, 5},
            {QStringLiteral("Selite"), FieldType::Memo, 10},
            {QStringLiteral("Hinta"), FieldType::Number, 0},
            {QStringLiteral("Raha"), FieldType::Money, 0},
            {QStringLiteral("Lyhyt"), FieldType::Short, 0},
            {QStringLiteral("Pitka"), FieldType::LongInteger, 0},
            {QStringLiteral("Pvm"), FieldType::Date, 0},
            {QStringLiteral("Aika"), FieldType::Time, 0},
            {QStringLiteral("Hetki"), FieldType::Timestamp, 0},
            {QStringLiteral("Kylla"), FieldType::Logical, 0},
        };
        // Only the first field, Tunnus, is a key field. Each run sets it to 1 before the tested
        // value.
        t.primaryKeyFieldCount = 1;
        return t;
    }

private slots:
    void kenttaJaSarake_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QVariant>("arvo");
        QTest::addColumn<bool>("tallentuu");
        const double ääretön = std::numeric_limits<double>::infinity();
        QTest::newRow("teksti täysi") << "Nimi" << QVariant(QString("Pelto")) << true;
        QTest::newRow("teksti liian pitkä") << "Nimi" << QVariant(QString("Pelto ")) << false;
        // Form feed and other control characters are accepted, while an embedded null character,
        // in Alpha or in Memo, is refused.
        QTest::newRow("teksti sivunvaihdolla") << "Nimi" << QVariant(QString("Pe\fD")) << true;
        QTest::newRow("teksti ohjausmerkeillä") << "Nimi" << QVariant(QString("\x01\x02\x1b\x7f")) << true;
        // Five characters outside the Basic Multilingual Plane take ten UTF-16 units. Because the
        // row is stored, the limit counts characters, not units.
        QTest::newRow("teksti merkkeinä") << "Nimi" << QVariant(QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600")) << true;
        QTest::newRow("teksti tyhjämerkillä") << "Nimi" << QVariant(QString(QStringLiteral("Pe") + QChar(0) + u'D')) << false;
        QTest::newRow("muistio tyhjämerkeillä") << "Selite" << QVariant(QString(QStringLiteral("rivi") + QString(3, QChar(0)))) << false;
        QTest::newRow("muistio pitkä") << "Selite" << QVariant(QString(5000, u'x')) << true;
        // Number accepts magnitudes up to 1e15, and even 1.000001e15 is refused. At the small end,
        // 1e-30 is stored and 1e-300 is refused.
        QTest::newRow("luku suuri") << "Hinta" << QVariant(99999999999999.0) << true;
        // The text is given with a comma as the decimal mark and is expected to be accepted.
        QTest::newRow("luku tekstinä suomeksi") << "Hinta" << QVariant(QString("99999999999999,5")) << true;
        QTest::newRow("luku suurin") << "Hinta" << QVariant(1e15) << true;
        QTest::newRow("luku negatiivinen suurin") << "Hinta" << QVariant(-1e15) << true;
        QTest::newRow("luku yli rajan") << "Hinta" << QVariant(1.000001e15) << false;
        QTest::newRow("luku negatiivinen yli rajan") << "Hinta" << QVariant(-1e300) << false;
        QTest::newRow("luku pienin") << "Hinta" << QVariant(1e-30) << true;
        QTest::newRow("luku häviävän pieni") << "Hinta" << QVariant(1e-300) << false;
        QTest::newRow("luku nolla") << "Raha" << QVariant(0.0) << true;
        QTest::newRow("luku ääretön") << "Hinta" << QVariant(ääretön) << false;
        QTest::newRow("luku NaN") << "Hinta" << QVariant(std::nan("")) << false;
        QTest::newRow("raha ääretön") << "Raha" << QVariant(-ääretön) << false;
        QTest::newRow("raha yli rajan") << "Raha" << QVariant(-1.5e15) << false;
        // For Money, a magnitude of 1e-31 is refused.
        QTest::newRow("raha häviävän pieni") << "Raha" << QVariant(-1e-31) << false;
        // The bound also holds when the value comes as an integer or as text.
        QTest::newRow("raha kokonaislukuna yli rajan") << "Raha" << QVariant(qint64(2000000000000000)) << false;
        QTest::newRow("raha tekstinä yli rajan") << "Raha" << QVariant(QString("2000000000000000")) << false;
        // Short takes -32768 to 32767 and LongInteger takes -2147483648 to 2147483647. A fraction
        // in an integer field is refused, not rounded.
        QTest::newRow("lyhyt suurin") << "Lyhyt" << QVariant(32767) << true;
        QTest::newRow("lyhyt desimaaleilla") << "Lyhyt" << QVariant(2.5) << false;
        QTest::newRow("pitkä pienin") << "Pitka" << QVariant(-2147483647 - 1) << true;
        QTest::newRow("pitkä alle") << "Pitka" << QVariant(-2147483649.0) << false;
        QTest::newRow("lyhyt pienin") << "Lyhyt" << QVariant(-32768) << true;
        QTest::newRow("lyhyt yli") << "Lyhyt" << QVariant(32768) << false;
        QTest::newRow("pitkä negatiivinen") << "Pitka" << QVariant(-3) << true;
        QTest::newRow("pitkä suurin") << "Pitka" << QVariant(2147483647) << true;
        QTest::newRow("pitkä yli") << "Pitka" << QVariant(2147483648.0) << false;
        // Dates are accepted from year 1 through year 9999. Year 10000 and years before year 1 are
        // refused.
        QTest::newRow("päivä viimeinen") << "Pvm" << QVariant(QDate(9999, 12, 31)) << true;
        QTest::newRow("päivä ensimmäinen") << "Pvm" << QVariant(QDate(1, 1, 1)) << true;
        QTest::newRow("päivä vuosi 10000") << "Pvm" << QVariant(QDate(10000, 1, 1)) << false;
        QTest::newRow("päivä ennen ajanlaskua") << "Pvm" << QVariant(QDate(-5, 1, 1)) << false;
        QTest::newRow("aika") << "Aika" << QVariant(QTime(23, 59, 59, 999)) << true;
        QTest::newRow("hetki") << "Hetki" << QVariant(QDateTime(QDate(2026, 12, 16), QTime(8, 30))) << true;
        QTest::newRow("kyllä") << "Kylla" << QVariant(true) << true;
    }
    void kenttaJaSarake()
    {
        QFETCH(QString, kentta);
        QFETCH(QVariant, arvo);
        QFETCH(bool, tallentuu);
        DbFixture f;
        const TableDef maaritys = arvot();
        Schema::createTable(*f.db, maaritys);
        Table taulu;
        taulu.setDatabaseName(QStringLiteral("dbvn"));
        taulu.setTableName(QStringLiteral("ARVOT"));
        taulu.open();
        taulu.append();
        taulu.fieldByName(QStringLiteral("Tunnus")).setValue(1);
        bool hylatty = false;
        try {
            taulu.fieldByName(kentta).setValue(arvo);
        } catch (const DatabaseError &) {
            hylatty = true;
        }
        QCOMPARE(!hylatty, tallentuu);
        // Posts in both cases. After a refusal, the tested column was never set, so it must read
        // back null.
        taulu.post();
        const QVariant tallennettu = f.db->scalar(QStringLiteral("SELECT %1 FROM ARVOT").arg(kentta));
        QCOMPARE(tallennettu.isNull(), hylatty);
        QVERIFY(fitsColumn(maaritys.fields.at(maaritys.fieldIndex(kentta)), tallennettu));
    }
};

QTEST_GUILESS_MAIN(TestStoredValue)
#include "tst_storedvalue.moc"
