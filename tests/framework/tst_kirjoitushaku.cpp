#include "framework/search/kirjoitushaku.h"

#include <QLabel>
#include <QtTest>
#include "testimain.h"

class TestKirjoitushaku : public QObject {
    Q_OBJECT
private slots:
    void hakumerkit_data()
    {
        QTest::addColumn<QChar>("merkki");
        QTest::addColumn<int>("laji");
        for (const QChar c : QStringLiteral("aZ äÄöÖ"))
            QTest::addRow("letter %s", QString(c).toUtf8().constData()) << c << int(HakuMerkki::Kirjain);
        for (const QChar c : QStringLiteral("09"))
            QTest::addRow("digit %s", QString(c).toUtf8().constData()) << c << int(HakuMerkki::Numero);
        for (const QChar c : QStringLiteral("-å*\b"))
            QTest::addRow("other %s", QString(c).toUtf8().constData()) << c << int(HakuMerkki::Ei);
        QTest::addRow("Arabic-Indic digit") << QChar(0x0663) << int(HakuMerkki::Ei);
    }

    void hakumerkit()
    {
        QFETCH(QChar, merkki);
        QTEST(int(HakuMerkinLaji(merkki)), "laji");
    }

    // The text grows by search keys only and shows in every label.
    void kirjoitettuTekstiNakyy()
    {
        QLabel eka, toka;
        Kirjoitushaku haku({&eka, &toka});
        QVERIFY(haku.lisaa(u'M'));
        QVERIFY(haku.lisaa(u'ä'));
        QVERIFY(!haku.lisaa(u'-'));
        QCOMPARE(haku.teksti(), QStringLiteral("Mä"));
        QCOMPARE(eka.text(), QStringLiteral("Mä"));
        QCOMPARE(toka.text(), QStringLiteral("Mä"));
    }

    // Backspace takes the last character off and tells whether there is
    // anything left to look for.
    void poistoKertooJaakoHaettavaa()
    {
        QLabel naytto;
        Kirjoitushaku haku({&naytto});
        haku.lisaa(u'4');
        haku.lisaa(u'1');
        QVERIFY(haku.poista());
        QCOMPARE(naytto.text(), QStringLiteral("4"));
        QVERIFY(!haku.poista());
        QVERIFY(haku.isEmpty());
        QCOMPARE(naytto.text(), QString());
        QVERIFY(!haku.poista());
    }

    void siirtoPaattaa_data()
    {
        QTest::addColumn<int>("nappain");
        QTest::addColumn<bool>("paattaa");
        for (int n : {int(Qt::Key_PageUp), int(Qt::Key_PageDown), int(Qt::Key_Home), int(Qt::Key_End),
                      int(Qt::Key_Up), int(Qt::Key_Down), int(Qt::Key_Delete)})
            QTest::addRow("key %x", n) << n << true;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
        QTest::newRow("a letter") << int(Qt::Key_A) << false;
    }

    void siirtoPaattaa()
    {
        QFETCH(int, nappain);
        QTEST(Kirjoitushaku::paattaa(nappain), "paattaa");
    }
};

VX_TEST_MAIN(TestKirjoitushaku)
#include "tst_kirjoitushaku.moc"
