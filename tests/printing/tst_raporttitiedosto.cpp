/*
 * Data-driven QtTest cases for three free functions. raportinNimi turns a template name and an
 * employee's names into a report file name, and flags employee-list templates. lomakkeenNimi
 * builds a PDF form name from a code and the names. raporttiPolku joins a name to a folder and
 * gives an empty string when the name would leave that folder. Each `_data` slot fills a table,
 * and its paired slot fetches the columns by name and compares the result with the expected value.
 */
#include "printing/raporttitiedosto.h"

#include <QtTest>

class TstRaporttiTiedosto : public QObject {
    Q_OBJECT

private slots:
    void raportinNimi_data()
    {
        QTest::addColumn<QString>("mallipohja");
        QTest::addColumn<QString>("sukunimi");
        QTest::addColumn<QString>("etunimet");
        QTest::addColumn<QString>("odotettu");
        QTest::addColumn<bool>("lista");
        // The first ".malli." is replaced by "_", the surname, "_", the first names and "."; so
        // tyosopimus.malli.rtf with Virtanen and Matti Juhani gives tyosopimus_Virtanen_Matti
        // Juhani.rtf, and the rows below show the marker matched in any case.
        QTest::newRow("contract") << "tyosopimus.malli.rtf" << "Virtanen" << "Matti Juhani"
                                  << "tyosopimus_Virtanen_Matti Juhani.rtf" << false;
        QTest::newRow("capital: no contract, still the employee's")
            << "Tyosopimus.malli.rtf" << "Virtanen" << "Matti" << "Tyosopimus_Virtanen_Matti.rtf" << false;
        QTest::newRow(".MALLI. in capitals") << "tyosopimus.MALLI.rtf" << "Virtanen" << "Matti"
                                             << "tyosopimus_Virtanen_Matti.rtf" << false;
        QTest::newRow("work certificate") << QString::fromUtf8("kesä työtodistus.Malli.htm") << "Ek" << "Anna"
                                          << QString::fromUtf8("kesä työtodistus_Ek_Anna.htm") << false;
        // List templates get the fixed "_työtekijälista" part whatever the names are, and set the
        // flag; the next row shows this beats a contract name in the same template.
        QTest::newRow("employee list") << QString::fromUtf8("työntekijälista.malli.rtf") << "" << ""
                                       << QString::fromUtf8("työntekijälista_työtekijälista.rtf") << true;
        QTest::newRow("list wins over contract") << QString::fromUtf8("tyosopimus työntekijälista.malli.htm") << "Ek" << "Anna"
                                                 << QString::fromUtf8("tyosopimus työntekijälista_työtekijälista.htm") << true;
        QTest::newRow("no pattern: the employee's") << "kirje.malli.rtf" << "Ek" << "Anna" << "kirje_Ek_Anna.rtf" << false;
        // Only the first marker is replaced, so the later ".malli." stays in the name.
        QTest::newRow("only the first .malli.") << "a.malli.malli.rtf" << "Ek" << "Anna" << "a_Ek_Anna.malli.rtf" << false;
        // Slashes, backslashes, tabs and control characters are removed from the names;
        // "../../etc" ends up as ".etc", so no path part survives.
        QTest::newRow("path parts and control characters dropped")
            << "tyosopimus.malli.rtf" << "../../etc" << QString::fromUtf8("a/b\\c\x01\td") << "tyosopimus_.etc_abcd.rtf" << false;
        QTest::newRow("blanks around the names") << "tyosopimus.malli.rtf" << " Ek " << " Anna " << "tyosopimus_Ek_Anna.rtf" << false;
    }

    void raportinNimi()
    {
        QFETCH(QString, mallipohja);
        QFETCH(QString, sukunimi);
        QFETCH(QString, etunimet);
        QFETCH(QString, odotettu);
        QFETCH(bool, lista);
        // The leading `::` calls the free function, which the slot of the same name would
        // otherwise hide.
        const RaporttiTiedosto tulos = ::raportinNimi(mallipohja, sukunimi, etunimet);
        QCOMPARE(tulos.nimi, odotettu);
        QCOMPARE(tulos.tyontekijalista, lista);
    }

    void lomakkeenNimi_data()
    {
        QTest::addColumn<QString>("sukunimi");
        QTest::addColumn<QString>("etunimet");
        QTest::addColumn<QString>("odotettu");
        QTest::newRow("names trimmed") << " Tamm " << " Jaan Peeter " << "5057_Tamm_Jaan Peeter.pdf";
        QTest::newRow("path parts dropped") << "../x" << "a/b" << "5057_.x_ab.pdf";
        // Empty names still leave both separators, giving "5057__.pdf".
        QTest::newRow("no names") << "" << "" << "5057__.pdf";
    }

    void lomakkeenNimi()
    {
        QFETCH(QString, sukunimi);
        QFETCH(QString, etunimet);
        QFETCH(QString, odotettu);
        QCOMPARE(::lomakkeenNimi(QStringLiteral("5057"), sukunimi, etunimet), odotettu);
    }

    void raporttiPolku_data()
    {
        QTest::addColumn<QString>("nimi");
        QTest::addColumn<QString>("odotettu");
        // A valid name is appended to the folder; names going up, into a sub-folder, absolute or
        // empty give an empty string.
        QTest::newRow("in the folder") << "a_Ek_Anna.rtf" << "/koti/raportit/a_Ek_Anna.rtf";
        QTest::newRow("up a folder") << "../a.rtf" << "";
        QTest::newRow("into a sub-folder") << "alla/a.rtf" << "";
        QTest::newRow("absolute") << "/etc/passwd" << "";
        QTest::newRow("empty") << "" << "";
        // Double dots inside a file name are allowed; only a ".." path part is refused.
        QTest::newRow("dots inside a name") << "a.b..c.rtf" << "/koti/raportit/a.b..c.rtf";
    }

    void raporttiPolku()
    {
        QFETCH(QString, nimi);
        QFETCH(QString, odotettu);
        QCOMPARE(::raporttiPolku(QStringLiteral("/koti/raportit/"), nimi), odotettu);
    }
};

QTEST_GUILESS_MAIN(TstRaporttiTiedosto)
#include "tst_raporttitiedosto.moc"
