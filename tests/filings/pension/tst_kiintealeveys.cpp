// The fixed-width fields of the pension files, the identity-code repair and
// the file names.

#include "filings/pension/alkamisilmoitus.h"
#include "printing/elakehetu.h"
#include "printing/kiintealeveys.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Tests KiinteatKentat, which pads, cuts and zero-fills record fields and gathers an error for
// each value it cannot write. The same instance's Tallenna then refuses the whole file if any
// error was gathered, so fields must be filled before saving. Tallenna also refuses records that
// are not 80 characters or hold characters outside ISO 8859-1, leaving any existing file
// untouched. Free functions are checked beside it: TyelHenkilotunnus builds or rejects a personal
// identity code, TiedostonimenOsa strips a file name part, and AlkamisilmoituksenTietueet composes
// combining marks in start-notice names.
class TestKiinteaLeveys : public QObject {
    Q_OBJECT
private slots:
    void fieldsArePaddedToTheirWidth()
    {
        KiinteatKentat k;
        // TaytaKentta pads with blanks to the width: "12-345" has 6 characters, so 5 blanks reach
        // 11. A value of exactly 11 passes unchanged.
        QCOMPARE(k.TaytaKentta(QStringLiteral("12-345"), 11), QStringLiteral("12-345     "));
        QCOMPARE(k.TaytaKentta(QStringLiteral("12345678901"), 11), QStringLiteral("12345678901"));
        // LisaaValilyonnit appends the count of blanks rather than padding to a width, so "A"
        // becomes 4 characters. Leikkaa both cuts and pads to exactly the width.
        QCOMPARE(KiinteatKentat::LisaaValilyonnit(QStringLiteral("A"), 3), QStringLiteral("A   "));
        QCOMPARE(KiinteatKentat::Leikkaa(QStringLiteral("Pitkä nimi"), 5), QStringLiteral("Pitkä"));
        QCOMPARE(KiinteatKentat::Leikkaa(QStringLiteral("Lyhyt"), 7), QStringLiteral("Lyhyt  "));
        QVERIFY(k.Virheeton());
    }

    void aTooLongValueLeavesItsFieldEmptyAndIsNamedOnce()
    {
        KiinteatKentat k;
        // A 12-character value in an 11-wide field gives an empty field. The second identical call
        // adds no second entry, so a repeated value is named once.
        QCOMPARE(k.TaytaKentta(QStringLiteral("123456789012"), 11), QString());
        QCOMPARE(k.TaytaKentta(QStringLiteral("123456789012"), 11), QString());
        QCOMPARE(k.Virheet(), QStringList {QStringLiteral(
                                  "Virhe : Tiedon pituus liian iso. Tarkista tietueen oikea pituus : 123456789012 !")});
        QVERIFY(k.Hylkaysviesti().contains(QStringLiteral("Aineistoa ei tallennettu")));
    }

    void nollaTaytto9_data()
    {
        QTest::addColumn<double>("summa");
        QTest::addColumn<QString>("teksti");
        // Amounts are written as cents in nine zero-filled digits: 1234.50 is 123450 cents, giving
        // "000123450".
        QTest::newRow("1234,50") << 1234.50 << QStringLiteral("000123450");
        QTest::newRow("19,99 rounds to whole cents") << 19.99 << QStringLiteral("000001999");
        // 0.1 + 0.2 is not exactly 0.3 as a double, yet still expects 30 cents.
        QTest::newRow("0,1 + 0,2") << 0.1 + 0.2 << QStringLiteral("000000030");
        // These two rows expect halves to go to the even cent: 1012.5 cents down to 1012 and
        // 1013.5 up to 1014.
        QTest::newRow("a half cent to the even cent") << 10.125 << QStringLiteral("000001012");
        QTest::newRow("a half cent up to the even cent") << 10.135 << QStringLiteral("000001014");
        QTest::newRow("zero") << 0.0 << QStringLiteral("000000000");
        // 999999999 cents is the largest amount that fits nine digits.
        QTest::newRow("the widest") << 9999999.99 << QStringLiteral("999999999");
    }

    void nollaTaytto9()
    {
        QFETCH(double, summa);
        KiinteatKentat k;
        QTEST(k.NollaTaytto9(summa), "teksti");
        // A valid amount records no error.
        QVERIFY(k.Virheeton());
    }

    // The records carry no sign: a correction's negative amount is never
    // written, and the file with it is refused.
    void aNegativeAmountIsNotWritten()
    {
        KiinteatKentat k;
        // The error names the amount as cents, so -12.5 appears as -1250. NollaTaytto's -1 is
        // named as given.
        QCOMPARE(k.NollaTaytto9(-12.5), QString());
        QCOMPARE(k.NollaTaytto(-1, 10), QString());
        QCOMPARE(k.Virheet(), (QStringList {QStringLiteral("Virhe : Negatiivista summaa ei voi kirjoittaa tietueeseen : -1250 !"),
                                            QStringLiteral("Virhe : Negatiivista summaa ei voi kirjoittaa tietueeseen : -1 !")}));
        QTemporaryDir kansio;
        QString virhe;
        // The record is a full 80 characters, yet the save is still refused because k already
        // holds errors, and no file is created.
        QVERIFY(!k.Tallenna({QString(80, u'x')}, kansio.filePath(QStringLiteral("a.txt")), &virhe));
        QVERIFY(virhe.contains(QStringLiteral("Aineistoa ei tallennettu")));
        QVERIFY(!QFile::exists(kansio.filePath(QStringLiteral("a.txt"))));
    }

    void anAmountOverNineDigitsIsALengthError()
    {
        KiinteatKentat k;
        // 10000000.00 is 1000000000 cents, ten digits, so it is a length error naming that cent
        // value.
        QCOMPARE(k.NollaTaytto9(10000000.00), QString());
        QCOMPARE(k.Virheet().size(), 1);
        QVERIFY(k.Virheet().first().contains(QStringLiteral(": 1000000000 !")));
    }

    void henkilotunnus_data()
    {
        QTest::addColumn<QString>("hetu");
        QTest::addColumn<QString>("sukupuoli");
        QTest::addColumn<QString>("tunnus");
        // A valid full code is trimmed and kept.
        QTest::newRow("valid code as it is") << QStringLiteral(" 131052-308T ") << QStringLiteral("N")
                                             << QStringLiteral("131052-308T");
        QTest::newRow("valid code of the 2000s") << QStringLiteral("010594Y9032") << QStringLiteral("M")
                                                 << QStringLiteral("010594Y9032");
        // A date typed as DDMMYYYY is rebuilt as DDMMYY, a century sign and the sex letter. Here
        // 2005 gives "A", the 1900s give "-", and 1899 gives "+".
        QTest::newRow("born 2005") << QStringLiteral("01012005") << QStringLiteral("M") << QStringLiteral("010105AM");
        QTest::newRow("born 1985") << QStringLiteral("01011985") << QStringLiteral("M") << QStringLiteral("010185-M");
        QTest::newRow("born 1910") << QStringLiteral("01011910") << QStringLiteral("M") << QStringLiteral("010110-M");
        QTest::newRow("born 1929") << QStringLiteral("31121929") << QStringLiteral("N") << QStringLiteral("311229-N");
        QTest::newRow("born 1899") << QStringLiteral("24121899") << QStringLiteral("N") << QStringLiteral("241299+N");
        QTest::newRow("born 1900") << QStringLiteral("01011900") << QStringLiteral("N") << QStringLiteral("010100-N");
        QTest::newRow("born 2000") << QStringLiteral("01012000") << QStringLiteral("N") << QStringLiteral("010100AN");
        // Blanks around both the date and the sex are trimmed before use.
        QTest::newRow("a birth date with blanks") << QStringLiteral(" 01011985 ") << QStringLiteral(" M ")
                                                  << QStringLiteral("010185-M");
        // What the insurer cannot take gives nothing to send.
        QTest::newRow("a wrong check character") << QStringLiteral("131052-308A") << QStringLiteral("N") << QString();
        // The rejected rows cover a missing sex, a sex other than M or N, 31 February, a two-digit
        // year, the 1700s, an empty text and blanks alone.
        QTest::newRow("a birth date without the sex") << QStringLiteral("01012005") << QString() << QString();
        QTest::newRow("a birth date with another sex") << QStringLiteral("01012005") << QStringLiteral("X") << QString();
        QTest::newRow("a day that does not exist") << QStringLiteral("31022005") << QStringLiteral("M") << QString();
        QTest::newRow("a birth date with a two-digit year") << QStringLiteral("010185") << QStringLiteral("M")
                                                            << QString();
        QTest::newRow("a birth date of the 1700s") << QStringLiteral("01011799") << QStringLiteral("M") << QString();
        QTest::newRow("empty") << QString() << QStringLiteral("M") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("N") << QString();
    }

    void henkilotunnus()
    {
        QFETCH(QString, hetu);
        QFETCH(QString, sukupuoli);
        QTEST(TyelHenkilotunnus(hetu, sukupuoli), "tunnus");
    }

    void fileNameParts_data()
    {
        QTest::addColumn<QString>("teksti");
        QTest::addColumn<QString>("osa");
        // The rows expect blanks, slashes, backslashes, colons and control characters to be
        // dropped and runs of dots cut to one. "../../etc/passwd" loses its slashes to
        // "....etcpasswd", then its dots collapse to ".etcpasswd".
        QTest::newRow("blanks removed") << QStringLiteral(" Kausi väki  98-7654321 ") << QStringLiteral("Kausiväki98-7654321");
        QTest::newRow("path separators") << QStringLiteral("../../etc/passwd") << QStringLiteral(".etcpasswd");
        QTest::newRow("backslash and colon") << QStringLiteral("C:\\x") << QStringLiteral("Cx");
        QTest::newRow("control characters") << QStringLiteral("a\tb\nc\x01" "d") << QStringLiteral("abcd");
        QTest::newRow("three dots") << QStringLiteral("a...b") << QStringLiteral("a.b");
    }

    void fileNameParts()
    {
        QFETCH(QString, teksti);
        QTEST(TiedostonimenOsa(teksti), "osa");
    }

    void recordsAreWrittenInLatin1WithCrLfForTheOwnerOnly()
    {
        QTemporaryDir kansio;
        const QString polku = kansio.filePath(QStringLiteral("a.txt"));
        const QString a = QStringLiteral("Ä").leftJustified(80, u'x');
        const QString b = QStringLiteral("ÿ").rightJustified(80, u'0');
        KiinteatKentat k;
        QString virhe;
        QVERIFY2(k.Tallenna({a, b}, polku, &virhe), qPrintable(virhe));
        QFile f(polku);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Ä must be the single byte C4 and ÿ the byte FF, with each record closed by CR LF.
        QCOMPARE(f.readAll(), "\xC4" + QByteArray(79, 'x') + "\r\n" + QByteArray(79, '0') + "\xFF\r\n");
        // No read or write bit for group or others may be set on the saved file.
        QCOMPARE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                    | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // Only the target file may remain in the folder, with nothing else written beside it.
        QCOMPARE(QDir(kansio.path()).entryList(QDir::Files), QStringList {QStringLiteral("a.txt")});
    }

    void aRefusedFileWritesNothing_data()
    {
        QTest::addColumn<bool>("pituusvirhe");
        QTest::addColumn<QString>("tietue");
        // Only this row makes k carry an error, and its record of 80 blanks is itself fine. Every
        // other row's record fails on its own, either 79 characters long or holding a character
        // outside ISO 8859-1.
        QTest::newRow("a length error") << true << QString(80, u' ');
        QTest::newRow("a short record") << false << QString(79, u' ');
        QTest::newRow("a character outside ISO 8859-1") << false << QStringLiteral("Ł").leftJustified(80, u' ');
        // Windows-1252 has these in the bytes 0x80-0x9F, control codes in ISO 8859-1.
        QTest::newRow("Š of a seasonal worker") << false << QStringLiteral("Šmits Žanis").leftJustified(80, u' ');
        QTest::newRow("a typographic apostrophe") << false << QStringLiteral("O’Brien").leftJustified(80, u' ');
        QTest::newRow("the euro sign") << false << QStringLiteral("€").rightJustified(80, u'0');
    }

    void aRefusedFileWritesNothing()
    {
        QFETCH(bool, pituusvirhe);
        QFETCH(QString, tietue);
        QTemporaryDir kansio;
        const QString vanha = kansio.filePath(QStringLiteral("vanha.txt"));
        QFile f(vanha);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("entinen\r\n");
        f.close();
        KiinteatKentat k;
        // "liian pitkä" has 11 characters, so a width of 3 records a length error before saving.
        if (pituusvirhe)
            k.TaytaKentta(QStringLiteral("liian pitkä"), 3);
        QString virhe;
        // A refused save must create no new file and must leave an existing one as it was.
        QVERIFY(!k.Tallenna({tietue}, kansio.filePath(QStringLiteral("uusi.txt")), &virhe));
        QVERIFY(!k.Tallenna({tietue}, vanha, &virhe));
        QVERIFY(!virhe.isEmpty());
        QCOMPARE(QDir(kansio.path()).entryList(QDir::Files), QStringList {QStringLiteral("vanha.txt")});
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("entinen\r\n"));
    }

    void aCharacterOutsideLatin1IsNamedWithWhatToType()
    {
        QTemporaryDir kansio;
        KiinteatKentat k;
        QString virhe;
        QVERIFY(!k.Tallenna({QStringLiteral("1Šmits Žanis").leftJustified(80, u' ')},
                            kansio.filePath(QStringLiteral("a.txt")), &virhe));
        // The message names the record, the character with its code point, and a letter to type
        // instead, then closes with the refusal after a blank line.
        QCOMPARE(virhe, QStringLiteral("Tietueessa \"1Šmits Žanis\" on merkki \"Š\" (U+0160), jota ei voi tallentaa "
                                       "ISO-8859-1-merkistöllä. Kirjoita sen tilalle \"S\" ja tee aineisto uudelleen."
                                       "\n\nAineistoa ei tallennettu."));
    }

    // The start notice writes a name typed as base letters and combining
    // marks as the letters of ISO 8859-1 it spells, each one character of
    // its 52; a mark with no such letter leaves its employee out, named.
    void aStartNoticeWritesANameTypedWithCombiningMarksComposed_data()
    {
        QTest::addColumn<QString>("nimi");
        QTest::addColumn<QByteArray>("kentta");  // the record's name field; empty when left out
        QTest::newRow("a + U+0308") << QStringLiteral("Ma\u0308ki,Matti") << QByteArray("M\xE4ki,Matti");
        // Typed, the name is 57 code units with its 5 marks. Composed it is 52, so it fills the
        // field only after composing.
        QTest::newRow("A + U+030A, 52 letters once composed")
            << QStringLiteral("A\u030Ango\u0308-Ha\u0308ma\u0308la\u0308inen,Aleksanteri Maximilian Juhani Xavier")
            << QByteArray("\xC5ng\xF6-H\xE4m\xE4l\xE4inen,Aleksanteri Maximilian Juhani Xavier");
        // q with U+0308 has no letter in ISO 8859-1.
        QTest::newRow("a mark without a letter") << QStringLiteral("Mq\u0308ki,Matti") << QByteArray();
    }

    void aStartNoticeWritesANameTypedWithCombiningMarksComposed()
    {
        QFETCH(QString, nimi);
        QFETCH(QByteArray, kentta);
        // The second employee lets the file still be written when the first is left out.
        const QList<TTyelTiedot> tyontekijat = {
            {nimi, QStringLiteral("1"), QDate(2017, 2, 1), QStringLiteral("131052-308T"), QStringLiteral("N")},
            {QStringLiteral("Laine,Liisa"), QStringLiteral("1"), QDate(2017, 3, 1), QStringLiteral("010190-123M"),
             QStringLiteral("N")}};
        KiinteatKentat k;
        TElakePoisjatetyt poisjatetyt;
        const QStringList tietueet = AlkamisilmoituksenTietueet(tyontekijat, QStringLiteral("12-3456789"), k, poisjatetyt);
        QTemporaryDir kansio;
        const QString polku = kansio.filePath(AlkamisilmoituksenNimi(QStringLiteral("Vakituiset")));
        QString virhe;
        QVERIFY2(k.Tallenna(tietueet, polku, &virhe), qPrintable(virhe));
        QFile f(polku);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray tavut = f.readAll();
        // Each record is 80 characters. The A record is 28 characters before its name field of 52,
        // and the B record carries the start date as 010317 for 1 March 2017.
        const QByteArray laine = "A12-3456789 010190-123M     " + QByteArray("Laine,Liisa").leftJustified(52, ' ') + "\r\n"
            + "B1010317" + QByteArray(71, ' ') + "1\r\n";
        // When the first employee is left out, the file holds only Laine's two records, one row is
        // left out, and the message names the mark with its code point.
        if (kentta.isEmpty()) {
            QCOMPARE(tavut, laine);
            QCOMPARE(poisjatetyt.Rivit().size(), 1);
            QVERIFY2(poisjatetyt.Viesti(QString(), false).contains(QStringLiteral("merkki \"\u0308\" (U+0308)")),
                     qPrintable(poisjatetyt.Viesti(QString(), false)));
            return;
        }
        // The first employee's records come before Laine's, in list order, with the start date
        // 010217.
        QCOMPARE(tavut, "A12-3456789 131052-308T     " + kentta.leftJustified(52, ' ') + "\r\n" + "B1010217"
                            + QByteArray(71, ' ') + "1\r\n" + laine);
        QVERIFY(poisjatetyt.isEmpty());
    }
};

QTEST_MAIN(TestKiinteaLeveys)
#include "tst_kiintealeveys.moc"
