/*
 * Tests GetFieldValues, which reads values from a dataset's current record into a QVariant list
 * following a ';'-separated name list, and VirtualKeyToChar, which turns a key event into a single
 * character. fill builds every test dataset, with a memo field and a calculated field whose value
 * is twice Nro.
 */
#include "framework/forms/formutils.h"
#include "platform/db/dberror.h"
#include "platform/db/memdataset.h"

#include <QKeyEvent>
#include <QTest>
#include "testimain.h"

class TestFieldValues : public QObject {
    Q_OBJECT
private:
    static void fill(MemDataset &ds)
    {
        ds.addField(QStringLiteral("Nro"), FieldType::LongInteger);
        ds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 20);
        ds.addField(QStringLiteral("Huom"), FieldType::Memo, 10);
        ds.addField(QStringLiteral("Pvm"), FieldType::Date);
        ds.addCalculatedField(QStringLiteral("Laskettu"), FieldType::LongInteger);
        ds.onCalcFields = [](Dataset &d) {
            d.fieldByName(QStringLiteral("Laskettu")).setValue(d.fieldByName(QStringLiteral("Nro")).asInteger() * 2);
        };
        ds.open();
    }

private slots:
    // With an empty name list, names is filled with only the plain stored fields, without the memo
    // or calculated ones, and values follow the same order.
    void allStoredFields()
    {
        MemDataset ds;
        fill(ds);
        ds.appendRecord({{"Nro", 4}, {"Nimi", "Aalto"}, {"Huom", "pitkä teksti"}, {"Pvm", QDate(2026, 3, 5)}});
        QString names;
        QVariant values;
        GetFieldValues(ds, names, values);
        QCOMPARE(names, QStringLiteral("Nro;Nimi;Pvm"));
        const QVariantList list = values.toList();
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].toInt(), 4);
        QCOMPARE(list[1].toString(), QStringLiteral("Aalto"));
        QCOMPARE(list[2].toDate(), QDate(2026, 3, 5));
    }

    // Memo and calculated fields can be asked for by name, but they come back null. An unknown
    // name throws DatabaseError.
    void namedFields()
    {
        MemDataset ds;
        fill(ds);
        ds.appendRecord({{"Nro", 4}, {"Nimi", "Aalto"}, {"Huom", "x"}});
        QString names = QStringLiteral("Nimi;Huom;Laskettu;Nro");
        QVariant values;
        GetFieldValues(ds, names, values);
        const QVariantList list = values.toList();
        QCOMPARE(list.size(), 4);
        QCOMPARE(list[0].toString(), QStringLiteral("Aalto"));
        QVERIFY(list[1].isNull());
        QVERIFY(list[2].isNull());
        QCOMPARE(list[3].toInt(), 4);
        names = QStringLiteral("Nimi;Puuttuu");
        QVERIFY_THROWS_EXCEPTION(DatabaseError, GetFieldValues(ds, names, values));
    }

    void emptyDatasetGivesNull()
    {
        MemDataset ds;
        fill(ds);
        QString names;
        // With no record, values is set to null, replacing the 5 it held, and names stays empty.
        QVariant values = 5;
        GetFieldValues(ds, names, values);
        QVERIFY(values.isNull());
        QVERIFY(names.isEmpty());
    }

    void keyToChar_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("expected");
        QTest::newRow("letter") << "ä" << QChar(u'ä');
        QTest::newRow("none") << "" << QChar();
        QTest::newRow("control") << "\r" << QChar();
        QTest::newRow("several") << "ab" << QChar();
    }
    // Only text that is exactly one printable character gives a character: empty, control or
    // longer text gives a null QChar.
    void keyToChar()
    {
        QFETCH(QString, text);
        QFETCH(QChar, expected);
        const QKeyEvent event(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text);
        QCOMPARE(VirtualKeyToChar(event), expected);
    }
};

VX_TEST_MAIN(TestFieldValues)
#include "tst_fieldvalues.moc"
