#include "framework/update/updatehtml.h"

#include <QtTest>
#include "testimain.h"

// The service's HTML as the update dialog shows it.
class TestUpdateHtml : public QObject {
    Q_OBJECT
private slots:
    void onlySimpleTagsStay_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("shown");
        QTest::newRow("kept tags") << "<b>Uusi</b> <i>versio</i><br><u>2.1</u><p>x</p><ul><li>a</li></ul>"
                                   << "<b>Uusi</b> <i>versio</i><br><u>2.1</u><p>x</p><ul><li>a</li></ul>";
        QTest::newRow("any case, closed br") << "<B>x</B><BR/><br />" << "<b>x</b><br><br>";
        QTest::newRow("link") << "<a href=\"https://x\">tästä</a>" << "&lt;a href=\"https://x\"&gt;tästä&lt;/a&gt;";
        QTest::newRow("script") << "<script>alert(1)</script>" << "&lt;script&gt;alert(1)&lt;/script&gt;";
        QTest::newRow("attribute on a kept tag") << "<b onclick=\"x\">y</b>" << "&lt;b onclick=\"x\"&gt;y</b>";
        QTest::newRow("image") << "<img src=\"file:///etc/passwd\">" << "&lt;img src=\"file:///etc/passwd\"&gt;";
        QTest::newRow("entities") << "&auml; &#228; & x" << "&auml; &#228; &amp; x";
        QTest::newRow("lone brackets") << "1 < 2 > 0" << "1 &lt; 2 &gt; 0";
    }

    void onlySimpleTagsStay()
    {
        QFETCH(QString, html);
        QFETCH(QString, shown);
        QCOMPARE(SafeUpdateHtml(html), shown);
    }
};

VX_TEST_MAIN(TestUpdateHtml)
#include "tst_updatehtml.moc"
