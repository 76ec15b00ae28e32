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
        // Seasonal workers' names: Estonian, Latvian, Czech, French, Turkish.
        for (const QChar c : QStringLiteral("aZ äÄåÅöÖõÕüÜšŠžŽéÉāčğı"))
            QTest::addRow("letter U+%04X", c.unicode()) << c << int(HakuMerkki::Kirjain);
        // A blank of every kind a keyboard types between words and digits.
        for (const QChar c : {QChar(0x00A0), QChar(0x202F)})
            QTest::addRow("blank U+%04X", c.unicode()) << c << int(HakuMerkki::Kirjain);
        for (const QChar c : QStringLiteral("09"))
            QTest::addRow("digit %s", QString(c).toUtf8().constData()) << c << int(HakuMerkki::Numero);
        // Another script's digit is searched as text: the list that does not
        // show it says so.
        QTest::addRow("Arabic-Indic digit") << QChar(0x0663) << int(HakuMerkki::Kirjain);
        // Times, names with an apostrophe, and what else the lists show.
        for (const QChar c : QStringLiteral("#%&+,-./?_€:';!\"*()@"))
            QTest::addRow("mark %s", QString(c).toUtf8().constData()) << c << int(HakuMerkki::Valimerkki);
        // Enter, Tab, Backspace, Escape and Delete type control characters.
        for (const QChar c : QStringLiteral("\r\n\t\b\x1b\x7f"))
            QTest::addRow("control U+%04X", c.unicode()) << c << int(HakuMerkki::Ei);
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
        QVERIFY(!haku.lisaa(u'\t'));
        QVERIFY(haku.lisaa(u'-'));
        QVERIFY(haku.lisaa(u'2'));
        QCOMPARE(haku.teksti(), QStringLiteral("Mä-2"));
        QCOMPARE(eka.text(), QStringLiteral("Mä-2"));
        QCOMPARE(toka.text(), QStringLiteral("Mä-2"));
    }

    // A blank never begins a text the lists show, so it does not begin a
    // search either, whichever blank it is; within one it is kept.
    void valiEiAloita_data()
    {
        QTest::addColumn<QChar>("vali");
        QTest::newRow("space") << QChar(u' ');
        QTest::newRow("no-break space") << QChar(0x00A0);
        QTest::newRow("narrow no-break space") << QChar(0x202F);
    }

    void valiEiAloita()
    {
        QFETCH(QChar, vali);
        QLabel naytto;
        Kirjoitushaku haku({&naytto});
        QVERIFY(!haku.lisaa(vali));
        QVERIFY(haku.isEmpty());
        QVERIFY(haku.lisaa(u'A'));
        QVERIFY(haku.lisaa(vali));
        QVERIFY(haku.lisaa(u'B'));
        QCOMPARE(naytto.text(), QStringLiteral("A") + vali + QStringLiteral("B"));
    }

    // Every letter and mark a name or a time holds is searched and shown as
    // typed.
    void kirjainNakyyKirjoitettuna_data()
    {
        QTest::addColumn<QString>("kirjoitettu");
        QTest::newRow("Estonian") << QStringLiteral("Tõn");
        QTest::newRow("apostrophe") << QStringLiteral("O'N");
        QTest::newRow("time") << QStringLiteral("7:30");
        QTest::newRow("Czech") << QStringLiteral("Dvořák");
        QTest::newRow("Latvian") << QStringLiteral("Bērziņš");
        QTest::newRow("French") << QStringLiteral("Lefèvre");
    }

    void kirjainNakyyKirjoitettuna()
    {
        QFETCH(QString, kirjoitettu);
        QLabel naytto;
        QStringList haettiin;
        Kirjoitushaku haku({&naytto}, [&](const QString &teksti) {
            haettiin << teksti;
            return true;
        });
        for (const QChar c : kirjoitettu)
            QVERIFY(haku.lisaa(c));
        QCOMPARE(haku.teksti(), kirjoitettu);
        QCOMPARE(naytto.text(), kirjoitettu);
        QCOMPARE(haettiin.last(), kirjoitettu);
        QCOMPARE(haettiin.size(), kirjoitettu.size());
    }

    // Whether a shown text begins with a typed one: amounts grouped by a
    // no-break space are found with the group blanks typed or left out,
    // whichever blank is typed; letters of every alphabet in either case.
    void hakuAlkaa_data()
    {
        QTest::addColumn<QString>("naytetty");
        QTest::addColumn<QString>("haettu");
        QTest::addColumn<bool>("alkaa");
        const QString summa = QStringLiteral("1\u00A0234,50");
        QTest::newRow("amount without groups") << summa << "1234" << true;
        QTest::newRow("amount, space") << summa << "1 234" << true;
        QTest::newRow("amount, no-break space") << summa << QStringLiteral("1\u00A0234") << true;
        QTest::newRow("amount, narrow no-break space") << summa << QStringLiteral("1\u202F234") << true;
        QTest::newRow("amount with decimals") << summa << "1 234,5" << true;
        QTest::newRow("amount without groups, decimals") << summa << "1234,50" << true;
        QTest::newRow("amount, blank typed after a digit") << summa << "1 " << true;
        QTest::newRow("amount, half typed group") << summa << "1 23" << true;
        QTest::newRow("another amount") << summa << "1235" << false;
        QTest::newRow("amount, blank where none is shown") << summa << "12 34" << false;
        QTest::newRow("larger amount, its group blank left out") << QStringLiteral("12\u00A0345,00") << "1234" << true;
        QTest::newRow("larger amount, a group blank it does not have") << QStringLiteral("12\u00A0345,00") << "1 234"
                                                                      << false;
        QTest::newRow("larger amount, half a group it does not have") << QStringLiteral("12\u00A0345,00") << "1 2" << false;
        QTest::newRow("amount, blank before the comma") << summa << "1234 ,5" << false;
        QTest::newRow("million") << QStringLiteral("1\u00A0234\u00A0567,00") << "1234567" << true;
        QTest::newRow("million, a group blank and not the next") << QStringLiteral("1\u00A0234\u00A0567,00") << "1 234567"
                                                                << false;
        QTest::newRow("million, both groups") << QStringLiteral("1\u00A0234\u00A0567,00") << "1 234 5" << true;
        QTest::newRow("negative amount") << QStringLiteral("-2\u00A0500,00") << "-2500" << true;
        // A blank after four digits or after a date groups nothing.
        QTest::newRow("year and amount, run together") << "2026 150" << "2026150" << false;
        QTest::newRow("year and amount") << "2026 150" << "2026 1" << true;
        QTest::newRow("date and amount, run together") << "1.6.2017 100" << "1.6.2017100" << false;
        QTest::newRow("blank around the shown text") << QStringLiteral("  1\u00A0234,50 ") << "1234" << true;
        QTest::newRow("Estonian, upper case typed") << "Tõnisson Tõnu" << "TÕN" << true;
        QTest::newRow("Estonian, letter left out") << "Tõnisson Tõnu" << "Tn" << false;
        QTest::newRow("apostrophe") << "O'Neill Sean" << "o'n" << true;
        QTest::newRow("apostrophe left out") << "O'Neill Sean" << "ON" << false;
        QTest::newRow("name, blank kinds") << "Berg Bo" << QStringLiteral("Berg\u00A0B") << true;
        QTest::newRow("name, blank left out") << "Berg Bo" << "BergB" << false;
        QTest::newRow("time") << "7:30" << "7:3" << true;
        QTest::newRow("time, other") << "17:30" << "7:3" << false;
        QTest::newRow("date with time") << "16.03.2026 07:30" << "16.03.2026 07" << true;
        QTest::newRow("digits of a date are not grouped") << "16.03.2026 07:30" << "16.03.202607" << false;
    }

    void hakuAlkaa()
    {
        QFETCH(QString, naytetty);
        QFETCH(QString, haettu);
        QTEST(HakuAlkaa(naytetty, haettu), "alkaa");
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
