#include "platform/format/numbertext.h"

#include <QtTest>

// An amount box's text edited and shown: thousands run together while it is
// edited, apart with the no-break space when shown; decimals as typed; a
// text that is no amount left for the box to refuse.
class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("shown");
        const QString v(QChar(0x00A0));
        QTest::newRow("grouped") << "3" + v + "640,00" << "3640,00" << "3" + v + "640,00";
        QTest::newRow("run together") << "3640,00" << "3640,00" << "3" + v + "640,00";
        QTest::newRow("typed by space") << "1 290,72" << "1290,72" << "1" + v + "290,72";
        QTest::newRow("narrow no-break space") << QString("1\u202F290,72") << "1290,72" << "1" + v + "290,72";
        QTest::newRow("millions, decimals as typed") << "1234567,5" << "1234567,5" << "1" + v + "234" + v + "567,5";
        QTest::newRow("negative") << "-1234" << "-1234" << "-1" + v + "234";
        QTest::newRow("three digits") << "999,99" << "999,99" << "999,99";
        QTest::newRow("blanks around") << " 12 345 " << "12345" << "12" + v + "345";
        QTest::newRow("comma missed") << "71 72" << "71 72" << "71 72";
        QTest::newRow("no amount") << "3640-,00" << "3640-,00" << "3640-,00";
        QTest::newRow("unit") << "12,5 %" << "12,5 %" << "12,5 %";
        QTest::newRow("empty") << "" << "" << "";
    }
    void texts()
    {
        QFETCH(QString, text);
        QTEST(EditedNumberText(text), "edited");
        QTEST(ShownNumberText(text), "shown");
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
