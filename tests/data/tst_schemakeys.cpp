/*
 * Tests what the created company schema enforces: key violations on duplicate rows, refusal of
 * text wider than a field, counters numbering rows, index ordering under the collation, and
 * case-insensitive matching. init builds a fresh company database in a new temporary directory
 * before every slot and data row, and cleanup drops both, so rows never leak between cases. insert
 * builds a parameterised INSERT from column names checked against the catalogue. Refusals surface
 * as DatabaseError exceptions whose kind the tests compare.
 */
#include "data/schema/tablecatalogue.h"
#include "platform/db/collation.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace schema;

using Row = QVariantList;
// Registers the list of rows so it can be a QTest column type.
Q_DECLARE_METATYPE(QList<Row>)

// What the keys and field sizes of the company tables accept and refuse, on a
// fresh company database for every case.
class TstSchemaKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Reset before m_dir in cleanup, so the database is closed before its directory goes.
    std::unique_ptr<Database> m_db;

    // Each column is checked against the catalogue and quoted, and values are bound by position,
    // so values must match columns in count and order. The statement uses the catalogue's spelling
    // of the table name.
    void insert(const QString &table, const QStringList &columns, const Row &values)
    {
        const TableDef *t = companyTable(table);
        QVERIFY(t);
        QStringList quoted;
        QStringList marks;
        for (const QString &column : columns) {
            QVERIFY2(t->fieldIndex(column) >= 0, qPrintable(column));
            quoted += quoteIdentifier(column);
            marks += "?";
        }
        m_db->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(quoteIdentifier(t->name), quoted.join(", "), marks.join(", ")),
                      values);
    }

    // Collects the first column of each result row in the order the query returns them.
    QVariantList column(const QString &sql)
    {
        QVariantList values;
        Statement s = m_db->prepare(sql);
        while (s.step())
            values += s.value(0);
        return values;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_db = std::make_unique<Database>(CompanyDatabase);
        m_db->open(m_dir->path());
        // All company tables are created in one transaction and committed together.
        Transaction transaction(*m_db);
        for (const TableDef &t : companyTables())
            Schema::createTable(*m_db, t);
        transaction.commit();
    }

    void cleanup()
    {
        m_db.reset();
        m_dir.reset();
    }

    // Rows before the last must be accepted. accepted says whether the last one is stored, and
    // refusal gives the expected error kind, or 0 when accepted.
    void lastRowIsAcceptedOrRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("refusal");

        // Kinds are stored as int to match the column type and compared as int.
        const int key = int(DatabaseError::Kind::KeyViolation);
        const int tooLong = int(DatabaseError::Kind::ValueTooLong);
        const QStringList pay = {"PalkkaNro", "TekijaNro"};
        const QStringList payRow = {"PrPalkkaNro", "PrTekijaNro", "PrNro", "PrPLNro"};
        const QStringList price = {"TLaji", "Pvm", "Tyokohde", "TekijaNro", "Hinta"};
        const QStringList workTime = {"TekijaNro", "Aloitusaika"};
        const QDate june(2017, 6, 1);
        const QDateTime seven(june, QTime(7, 0));

        // VN_PALKAT has one key field, so repeating PalkkaNro 1 is refused even though TekijaNro
        // differs.
        QTest::newRow("duplicate pay number") << "VN_PALKAT" << pay << QList<Row>{{1, 1}, {1, 2}} << false << key;
        QTest::newRow("next pay number") << "VN_PALKAT" << pay << QList<Row>{{1, 1}, {2, 1}} << true << 0;
        // Pay rows have three key fields; the first three values repeat, so a different PrPLNro
        // does not make the row new.
        QTest::newRow("duplicate pay row")
            << "VN_PalkkaRivit" << payRow << QList<Row>{{1, 1, 1, 1110}, {1, 1, 1, 1111}} << false << key;
        QTest::newRow("row number of another pay")
            << "VN_PalkkaRivit" << payRow << QList<Row>{{1, 1, 1, 1110}, {2, 1, 1, 1110}} << true << 0;
        QTest::newRow("duplicate pay-model row")
            << "VN_PM_Rivit" << payRow << QList<Row>{{3, 0, 2001, 8410}, {3, 0, 2001, 8410}} << false << key;
        QTest::newRow("pay type twice in a year")
            << "VN_PALKKALAJIT" << QStringList{"PLPalkkaVuosi", "PLNro"} << QList<Row>{{2017, 1110}, {2017, 1110}}
            << false << key;
        QTest::newRow("pay type in two years")
            << "VN_PALKKALAJIT" << QStringList{"PLPalkkaVuosi", "PLNro"} << QList<Row>{{2016, 1110}, {2017, 1110}}
            << true << 0;
        // Four key fields repeat, and only Hinta differs, so the row is refused.
        QTest::newRow("duplicate price")
            << "VN_PK_Hinnasto" << price << QList<Row>{{1, june, 0, 5, 0.8}, {1, june, 0, 5, 0.9}} << false << key;
        QTest::newRow("price for another date")
            << "VN_PK_Hinnasto" << price << QList<Row>{{1, june, 0, 5, 0.8}, {1, june.addDays(1), 0, 5, 0.9}}
            << true << 0;
        QTest::newRow("same working-time start")
            << "VN_Tyoaika" << workTime << QList<Row>{{1, seven}, {1, seven}} << false << key;
        QTest::newRow("same start, other employee")
            << "VN_Tyoaika" << workTime << QList<Row>{{1, seven}, {2, seven}} << true << 0;
        // Same Aika value with different file names is still refused.
        QTest::newRow("two payment files in one second")
            << "VN_LMPRek" << QStringList{"Aika", "Tiedosto"}
            << QList<Row>{{seven, "a.xml"}, {seven, "b.xml"}} << false << key;
        QTest::newRow("monthly notice twice")
            << "VN_KK_ilmoitus" << QStringList{"Vuosi", "KK"} << QList<Row>{{2017, 5}, {2017, 5}} << false << key;
        // "10" is two characters and Nro is one wide, so the value is refused as too long.
        QTest::newRow("person group 10")
            << "VN_HenkiloPiiri" << QStringList{"Nro", "Nimi"} << QList<Row>{{"10", "Kymmenes"}} << false << tooLong;
        QTest::newRow("person group 9")
            << "VN_HenkiloPiiri" << QStringList{"Nro", "Nimi"} << QList<Row>{{"9", "Ei vakuutusta"}} << true << 0;
        QTest::newRow("seven-character account")
            << "TiliK" << QStringList{"TiliNro", "Selite"} << QList<Row>{{"1234567", "Liian pitkä"}} << false << tooLong;
        QTest::newRow("six-character account")
            << "TiliK" << QStringList{"TiliNro", "Selite"} << QList<Row>{{"123456", "Tili"}} << true << 0;
        // "FI1234567890" has twelve characters, one more than the eleven-character IBANTunniste.
        QTest::newRow("IBAN identifier over eleven characters")
            << "PTILIT" << QStringList{"TilinNimi", "IBANTunniste"} << QList<Row>{{"Tili", "FI1234567890"}} << false << tooLong;
        QTest::newRow("VAT code of two characters")
            << "ALV" << QStringList{"N", "ALVPro"} << QList<Row>{{"10", 10.0}} << false << tooLong;
    }

    void lastRowIsAcceptedOrRefused()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QList<Row>, rows);
        QFETCH(bool, accepted);
        QFETCH(int, refusal);

        // All rows but the last are inserted outside the try block, so an exception from them is
        // not caught here.
        for (int i = 0; i + 1 < rows.size(); ++i)
            insert(table, columns, rows.at(i));
        try {
            insert(table, columns, rows.last());
            // Reaching this line means the last row was stored.
            QVERIFY2(accepted, "the row was stored");
        } catch (const DatabaseError &e) {
            QVERIFY2(!accepted, qPrintable(e.message()));
            QCOMPARE(int(e.kind()), refusal);
        }
        // E.g. duplicate pay number: two rows, the last refused, so one row remains.
        const QVariant count = m_db->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdentifier(table)));
        QCOMPARE(count.toInt(), accepted ? rows.size() : rows.size() - 1);
    }

    void counterFieldsAreNumberedByTheTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("bank accounts") << "PTILIT" << "Nro" << "TilinNimi" << QVariant("Käyttötili");
        QTest::newRow("filing archive") << "VN_Aineisto" << "id" << "tyyppi" << QVariant(3);
    }

    void counterFieldsAreNumberedByTheTable()
    {
        QFETCH(QString, table);
        QFETCH(QString, counter);
        QFETCH(QString, other);
        QFETCH(QVariant, value);
        // Only the non-counter column is given, so each of the three rows is numbered by the
        // table.
        for (int i = 0; i < 3; ++i)
            insert(table, {other}, {value});
        const QVariantList numbers = column(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1")
                                                .arg(quoteIdentifier(counter), quoteIdentifier(table)));
        // Counters start at 1, rise by one, and read back as qint64.
        QCOMPARE(numbers, (QVariantList{qint64(1), qint64(2), qint64(3)}));
    }

    void namesSortByTheirIndexInFinnishOrder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QStringList>("expected");
        // Expected order: Å, Ä and Ö follow the plain letters in that sequence, and lower-case
        // "aalto" still sorts first.
        const QStringList ascending = {"aalto", "Bäck", "Virtanen", "Åberg", "Äijälä", "Öhman"};
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QTest::newRow("surnames") << "VN_HENKILOT" << "Sukunimi" << "TXSukunimi" << ascending;
        QTest::newRow("surnames descending") << "VN_HENKILOT" << "Sukunimi" << "TXSukunimiDesc" << descending;
        QTest::newRow("event types, ascending despite the name")
            << "VN_PK_TLajit" << "Nimi" << "INimiDesc" << ascending;
        QTest::newRow("work sites, ascending despite the name")
            << "VN_PK_Tyokohteet" << "Nimi" << "INimiDesc" << ascending;
    }

    void namesSortByTheirIndexInFinnishOrder()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, index);
        QFETCH(QStringList, expected);
        const TableDef *t = companyTable(table);
        // The first field gets numbers 1 to 6, so every row has a distinct value there.
        const QString key = t->fields.first().name;
        int number = 0;
        // Inserted out of order so the result cannot simply repeat insertion order.
        for (const char *name : {"Öhman", "Virtanen", "aalto", "Äijälä", "Bäck", "Åberg"})
            insert(table, {key, field}, {++number, name});
        const auto found = std::find_if(t->indexes.cbegin(), t->indexes.cend(),
                                        [&](const IndexDef &i) { return i.name == index; });
        QVERIFY(found != t->indexes.cend());
        // The ORDER BY terms come from the index's own fields and flags, so the sort follows the
        // catalogue definition.
        const QVariantList names = column(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                .arg(quoteIdentifier(field), quoteIdentifier(table),
                     Schema::orderTerms(*t, found->fields, found->descending, found->caseInsensitive)));
        QStringList read;
        for (const QVariant &v : names)
            read += v.toString();
        QCOMPARE(read, expected);
    }

    void surnameSearchIgnoresCase()
    {
        insert("VN_HENKILOT", {"TekijaNro", "Sukunimi"}, {1, "Virtanen"});
        const QVariant found = m_db->scalar(
            QStringLiteral("SELECT TekijaNro FROM VN_HENKILOT WHERE Sukunimi = ? COLLATE %1").arg(Collation::Name),
            {"virtanen"});
        QCOMPARE(found.toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TstSchemaKeys)
#include "tst_schemakeys.moc"
