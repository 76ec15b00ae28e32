#include "framework/search/kirjoitushaku.h"
#include "framework/controls/hylkays.h"

#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <QtTest>
#include "testimain.h"

class TestKirjoitushaku : public QObject {
    Q_OBJECT
private slots:
    void hakumerkit_data()
    {
        QTest::addColumn<QChar>("merkki");
        QTest::addColumn<int>("laji");
        for (const QChar c : QStringLiteral("aZ äÄåÅöÖ"))
            QTest::addRow("letter %s", QString(c).toUtf8().constData()) << c << int(HakuMerkki::Kirjain);
        for (const QChar c : QStringLiteral("09"))
            QTest::addRow("digit %s", QString(c).toUtf8().constData()) << c << int(HakuMerkki::Numero);
        for (const QChar c : QStringLiteral("#%&+,-./?_€"))
            QTest::addRow("mark %s", QString(c).toUtf8().constData()) << c << int(HakuMerkki::Valimerkki);
        for (const QChar c : QStringLiteral("*:;!'\"\b\t"))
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
        QVERIFY(!haku.lisaa(u'*'));
        QVERIFY(haku.lisaa(u'-'));
        QVERIFY(haku.lisaa(u'2'));
        QCOMPARE(haku.teksti(), QStringLiteral("Mä-2"));
        QCOMPARE(eka.text(), QStringLiteral("Mä-2"));
        QCOMPARE(toka.text(), QStringLiteral("Mä-2"));
    }

    // A blank never begins a text the lists show, so it does not begin a
    // search either; within one it is kept.
    void valiEiAloita()
    {
        QLabel naytto;
        Kirjoitushaku haku({&naytto});
        QVERIFY(!haku.lisaa(u' '));
        QVERIFY(haku.isEmpty());
        QVERIFY(haku.lisaa(u'A'));
        QVERIFY(haku.lisaa(u' '));
        QVERIFY(haku.lisaa(u'B'));
        QCOMPARE(naytto.text(), QStringLiteral("A B"));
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

    // The window's search runs on every change of the text; a text it does
    // not find is refused: the labels and boxes marked, the text kept, and
    // the list's row not to be taken until the text is mended or cleared.
    void eiLoydyHylataan_data()
    {
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QStringList>("haetut");
        QTest::addColumn<bool>("hyvaksyy");
        QTest::newRow("held") << "19" << QStringList {"1", "19"} << true;
        QTest::newRow("not held") << "199" << QStringList {"1", "19", "199"} << false;
        QTest::newRow("not held from the first key") << "7" << QStringList {"7"} << false;
    }

    void eiLoydyHylataan()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QStringList, haetut);
        QFETCH(bool, hyvaksyy);
        QLabel naytto;
        QLineEdit laatikko;
        QStringList haettiin;
        const QStringList rivit {QStringLiteral("1900"), QStringLiteral("1910")};
        Kirjoitushaku haku({&naytto, &laatikko}, [&](const QString &teksti) {
            haettiin << teksti;
            return std::any_of(rivit.cbegin(), rivit.cend(), [&](const QString &r) { return r.startsWith(teksti); });
        });
        for (const QChar c : kirjoitettu)
            haku.lisaa(c);
        QCOMPARE(haettiin, haetut);
        QCOMPARE(haku.hyvaksyy(), hyvaksyy);
        QCOMPARE(naytto.text(), kirjoitettu);
        QCOMPARE(OnHylatty(&naytto), !hyvaksyy);
        QCOMPARE(OnHylatty(&laatikko), !hyvaksyy);
        // Backspace looks for the rest; with nothing left the list's row may be taken.
        while (haku.poista()) {
        }
        QVERIFY(haku.hyvaksyy());
        QVERIFY(!OnHylatty(&naytto));
        QVERIFY(!OnHylatty(&laatikko));
        QCOMPARE(naytto.text(), QString());
    }

    // Why a refused text is not taken, for a code the list does not hold
    // and for one its limits leave out.
    void syy()
    {
        Kirjoitushaku haku({}, [](const QString &) { return false; });
        haku.aseta(QStringLiteral("1999"));
        QVERIFY(!haku.hyvaksyy());
        QCOMPARE(haku.syy(QStringLiteral("tili")),
                 QStringLiteral("Ei löydy: \"1999\". Korjaa haku askelpalauttimella tai valitse tili listasta."));
        QCOMPARE(haku.syy(QStringLiteral("tili"), QStringLiteral("Tili 1910 Pankkitili")),
                 QStringLiteral("Tili 1910 Pankkitili ei ole tässä listassa. Vaihda listan rajausta tai korjaa haku "
                                "askelpalauttimella."));
        haku.tyhjenna();
        QVERIFY(haku.hyvaksyy());
    }

    // The list's own moves while it searches do not end the search; a list
    // changed under the text is searched again.
    void hakuUudelleen()
    {
        bool loytyy = false;
        bool hakiessa = false;
        Kirjoitushaku *haku = nullptr;
        Kirjoitushaku h({}, [&](const QString &) {
            hakiessa = haku->hakee();
            return loytyy;
        });
        haku = &h;
        h.lisaa(u'4');
        QVERIFY(hakiessa);
        QVERIFY(!h.hakee());
        QVERIFY(!h.hyvaksyy());
        loytyy = true;
        h.haeUudelleen();
        QVERIFY(h.hyvaksyy());
        QCOMPARE(h.teksti(), QStringLiteral("4"));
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
