/*
 * Tests the text helpers behind bank payments: grouping, padding and cutting text to fixed widths,
 * and sums in cents. They also cover splitting text into fixed-width pieces, payment references
 * for the barcode and their validity, and conversion of free text to the characters SEPA messages
 * accept. Each *_data slot adds named rows, and its partner slot fetches a row and compares the
 * result of one call. So each expected value pins the exact output, blanks, zeros and cut ends
 * included.
 */
#include "banking/tekstikentat.h"
#include "banking/viite.h"

#include <QtTest>

class TstTekstikentat : public QObject {
    Q_OBJECT
private slots:
    void lisaaValimerkit_data();
    void lisaaValimerkit();
    void ryhmitteleNeljittain_data();
    void ryhmitteleNeljittain();
    void poistaMerkki();
    void tayta_data();
    void tayta();
    void taytteenYlaraja();
    void summaSentteina_data();
    void summaSentteina();
    void tekstinOsa_data();
    void tekstinOsa();
    void viiteViivakoodiin_data();
    void viiteViivakoodiin();
    void viiteOikein_data();
    void viiteOikein();
    void sepaTeksti_data();
    void sepaTeksti();
    void sepaTekstissaKirjaimia_data();
    void sepaTekstissaKirjaimia();
};

void TstTekstikentat::lisaaValimerkit_data()
{
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<QString>("erotin");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("vasemmalta");
    QTest::addColumn<QString>("tulos");
    // Counting from the right leaves the short group first (1 234 567). Counting from the left
    // leaves it last (123-456-7), and no separator is added after a final full group.
    QTest::newRow("right, thousands") << "1234567" << " " << 3 << false << "1 234 567";
    QTest::newRow("right, exact groups") << "123456" << " " << 3 << false << "123 456";
    QTest::newRow("left") << "1234567" << "-" << 3 << true << "123-456-7";
    QTest::newRow("left, exact groups") << "123456" << "-" << 3 << true << "123-456";
    // A text no longer than one group, or an empty one, comes back unchanged.
    QTest::newRow("no longer than n") << "123" << " " << 3 << true << "123";
    QTest::newRow("empty") << "" << " " << 3 << false << "";
}

void TstTekstikentat::lisaaValimerkit()
{
    QFETCH(QString, teksti);
    QFETCH(QString, erotin);
    QFETCH(int, n);
    QFETCH(bool, vasemmalta);
    QFETCH(QString, tulos);
    // The separator column holds a text and only its first character is passed, so every row must
    // give a non-empty separator.
    QCOMPARE(LisaaValimerkit(teksti, erotin.at(0), quint8(n), vasemmalta), tulos);
}

void TstTekstikentat::ryhmitteleNeljittain_data()
{
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<QString>("tulos");
    // Groups of four go from the left, with a blank between them and the last group left short.
    // Exactly four characters get no blank at all.
    QTest::newRow("IBAN") << "FI2112345600000785" << "FI21 1234 5600 0007 85";
    QTest::newRow("RF reference") << "RF18539007547034" << "RF18 5390 0754 7034";
    QTest::newRow("four unchanged") << "1234" << "1234";
}

void TstTekstikentat::ryhmitteleNeljittain()
{
    QFETCH(QString, teksti);
    QFETCH(QString, tulos);
    QCOMPARE(RyhmitteleNeljittain(teksti), tulos);
}

void TstTekstikentat::poistaMerkki()
{
    // Every occurrence is removed, runs and both ends included. A character that does not occur
    // leaves the text as it was.
    QCOMPARE(PoistaMerkki(QLatin1Char(' '), QStringLiteral(" a b  c ")), QStringLiteral("abc"));
    QCOMPARE(PoistaMerkki(QLatin1Char('-'), QStringLiteral("abc")), QStringLiteral("abc"));
}

void TstTekstikentat::tayta_data()
{
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<int>("leveys");
    QTest::addColumn<QString>("vasen");
    QTest::addColumn<QString>("oikea");
    // Both functions share these rows. Padding goes on the named side, but a too long text is cut
    // from its end in both, keeping its first characters. Width 0 gives an empty text.
    QTest::newRow("shorter") << "ab" << 5 << "***ab" << "ab***";
    QTest::newRow("exact") << "abcde" << 5 << "abcde" << "abcde";
    QTest::newRow("longer is cut from the end") << "abcdefg" << 5 << "abcde" << "abcde";
    QTest::newRow("empty") << "" << 3 << "***" << "***";
    QTest::newRow("zero width") << "abc" << 0 << "" << "";
}

void TstTekstikentat::tayta()
{
    QFETCH(QString, teksti);
    QFETCH(int, leveys);
    QFETCH(QString, vasen);
    QFETCH(QString, oikea);
    QCOMPARE(TaytaVasemmalta(QLatin1Char('*'), teksti, leveys), vasen);
    QCOMPARE(TaytaOikealta(QLatin1Char('*'), teksti, leveys), oikea);
}

void TstTekstikentat::taytteenYlaraja()
{
    // The expected sizes show the fill capped rather than the width honoured. A width of 600 adds
    // 512 fill characters at most, so 1 becomes 513 characters and the empty text 512.
    // SummaSentteina at width 300 gives 258: the three digits of 100 cents plus 255 zeros.
    QCOMPARE(TaytaVasemmalta(QLatin1Char('0'), QStringLiteral("1"), 600).size(), 513);
    QCOMPARE(TaytaOikealta(QLatin1Char(' '), QString(), 600).size(), 512);
    QCOMPARE(SummaSentteina(300, 1.0).size(), 258);
}

void TstTekstikentat::summaSentteina_data()
{
    QTest::addColumn<int>("leveys");
    QTest::addColumn<double>("summa");
    QTest::addColumn<QString>("tulos");
    QTest::newRow("zero") << 12 << 0.0 << "000000000000";
    QTest::newRow("1234.5") << 12 << 1234.5 << "000000123450";
    // The sum is turned into whole cents with rounding. 0.125 is 12.5 cents, which is expected as
    // 13. 1234.5 gives 123450, with zeros in front up to the width.
    QTest::newRow("cents rounded") << 12 << 0.125 << "000000000013";
    QTest::newRow("width 13") << 13 << 99.99 << "0000000009999";
    // The minus sign stays next to the digits and the zeros go before it. -123.45 gives -12345,
    // six characters, then six zeros fill width 12.
    QTest::newRow("negative") << 12 << -123.45 << "000000-12345";
    // Cutting keeps the front: 123450 at width 3 gives 123, and the digits that do not fit are
    // lost.
    QTest::newRow("too long is cut") << 3 << 1234.5 << "123";
}

void TstTekstikentat::summaSentteina()
{
    QFETCH(int, leveys);
    QFETCH(double, summa);
    QFETCH(QString, tulos);
    QCOMPARE(SummaSentteina(leveys, summa), tulos);
}

void TstTekstikentat::tekstinOsa_data()
{
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<int>("osa");
    QTest::addColumn<int>("leveys");
    QTest::addColumn<QString>("tulos");
    // Pieces are numbered from 1, and each is leveys characters long. Piece 3 of width 3 starts at
    // index 6, leaving gh plus one blank of padding.
    QTest::newRow("first piece") << "abcdefgh" << 1 << 3 << "abc";
    QTest::newRow("second piece") << "abcdefgh" << 2 << 3 << "def";
    QTest::newRow("last piece padded") << "abcdefgh" << 3 << 3 << "gh ";
    // A piece that starts past the end is all blanks at full width, while piece 0 gives an empty
    // text rather than blanks.
    QTest::newRow("beyond the end") << "abc" << 2 << 35 << QString(35, QLatin1Char(' '));
    QTest::newRow("piece zero") << "abc" << 0 << 35 << "";
}

void TstTekstikentat::tekstinOsa()
{
    QFETCH(QString, teksti);
    QFETCH(int, osa);
    QFETCH(int, leveys);
    QFETCH(QString, tulos);
    QCOMPARE(TekstinOsa(teksti, qint16(osa), qint16(leveys)), tulos);
}

void TstTekstikentat::viiteViivakoodiin_data()
{
    QTest::addColumn<QString>("viite");
    QTest::addColumn<bool>("rf");
    QTest::addColumn<QString>("tulos");
    // National references carry their own check digit as the last digit
    // (1232: weights 7, 3, 1 give check 2); RF references their two check
    // digits after "RF", which come first in the barcode field.
    QTest::newRow("national") << "1232" << false << QString(16, QLatin1Char('0')) + "1232";
    // Blanks are removed before padding. 12 345 67897 has ten digits, so ten zeros go in front to
    // reach 20.
    QTest::newRow("national with blanks") << "12 345 67897" << false << "00000000001234567897";
    // A national reference longer than 20 digits keeps its first 20.
    QTest::newRow("national, too long is cut") << "123456789012345678901234" << false << "12345678901234567890";
    // RF is accepted in lower case. The check digits 18 move to the front, and the 12 remaining
    // digits, without blanks, get 9 zeros in front to fill 21 places, giving 23 in all.
    QTest::newRow("RF lower case with blanks") << "rf18 5390 0754 7034" << true
                                               << "18" + QString(9, QLatin1Char('0')) + "539007547034";
    QTest::newRow("RF with national reference") << "RF11 1232" << true << "11" + QString(17, QLatin1Char('0')) + "1232";
    QTest::newRow("RF, 21-character rest") << "RF40 123456789012345678901" << true << "40123456789012345678901";
}

void TstTekstikentat::viiteViivakoodiin()
{
    QFETCH(QString, viite);
    QFETCH(bool, rf);
    QFETCH(QString, tulos);
    // The flag starts as the opposite of the expected value, so the comparison below passes only
    // if the function writes it for both kinds of reference.
    bool onRF = !rf;
    const QString kentta = ViiteViivakoodiin(viite, onRF);
    QCOMPARE(onRF, rf);
    QCOMPARE(kentta, tulos);
    // An RF field is always 2 check digits plus 21 places; national fields are covered by their
    // expected texts.
    if (rf)
        QCOMPARE(kentta.size(), 23);
}

void TstTekstikentat::viiteOikein_data()
{
    QTest::addColumn<QString>("viite");
    QTest::addColumn<bool>("oikein");
    // National: the last digit is the 7-3-1 check of the others.
    QTest::newRow("1232") << "1232" << true;
    QTest::newRow("1233 wrong check") << "1233" << false;
    QTest::newRow("with blanks") << "12 345 67897" << true;
    // 100, weighted 7, 3, 1 from the right, gives 0*7 + 0*3 + 1*1 = 1, and 10 - 1 = 9.
    QTest::newRow("check 9") << "1009" << true;
    QTest::newRow("20 digits") << "12345678901234567894" << true;
    QTest::newRow("20 digits, wrong check") << "12345678901234567895" << false;
    // 123 fails on length, not on its check. 12 weighted from the right gives 2*7 + 1*3 = 17,
    // whose check is 3, so a national reference needs at least four digits.
    QTest::newRow("three digits") << "123" << false;
    // 20 digits is the longest national reference accepted; 21 fails whatever its check.
    QTest::newRow("21 digits") << "123456789012345678901" << false;
    QTest::newRow("a letter") << "12A2" << false;
    QTest::newRow("empty") << "" << false;
    // RF: ISO 7064 mod 97 over the rest and "RF" with its check digits.
    QTest::newRow("RF18 5390 0754 7034") << "RF18 5390 0754 7034" << true;
    QTest::newRow("lower case") << "rf18539007547034" << true;
    QTest::newRow("RF19 wrong check") << "RF19 5390 0754 7034" << false;
    QTest::newRow("digit changed") << "RF18 5390 0754 7035" << false;
    // Letters may follow RF, and in the mod 97 sum they count as numbers from A = 10 to Z = 35.
    QTest::newRow("letters") << "RF47 ABC1 23" << true;
    QTest::newRow("letters, wrong check") << "RF47 ABC1 24" << false;
    // The rest 1, then R = 27, F = 15 and the check digits 74 make 1271574. That is 97 * 13109 +
    // 1, so the remainder is 1, as a valid RF reference needs.
    QTest::newRow("shortest") << "RF741" << true;
    QTest::newRow("21-character rest") << "RF40 123456789012345678901" << true;
    QTest::newRow("22-character rest") << "RF40 1234567890123456789012" << false;
    // RF with only check digits has an empty rest and is rejected.
    QTest::newRow("RF only") << "RF18" << false;
    // The check digits must be digits, and blanks are allowed between groups but a hyphen is not.
    QTest::newRow("letter as a check digit") << "RFA8539007547034" << false;
    QTest::newRow("other character") << "RF18-5390" << false;
}

void TstTekstikentat::viiteOikein()
{
    QFETCH(QString, viite);
    QFETCH(bool, oikein);
    QCOMPARE(OnkoViiteOikein(viite), oikein);
}

void TstTekstikentat::sepaTeksti_data()
{
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<QString>("tulos");
    QTest::newRow("plain") << "Aalto Aino" << "Aalto Aino";
    // Line breaks, tabs and the bell each become one blank, and CR LF counts as one break.
    QTest::newRow("line break") << "Aalto\nAino" << "Aalto Aino";
    QTest::newRow("CR LF is one blank") << "Aalto\r\nAino" << "Aalto Aino";
    QTest::newRow("tab") << "Aalto\tAino" << "Aalto Aino";
    // The trailing blank stays, so the result is not trimmed, and runs of blanks are not merged
    // either.
    QTest::newRow("bell at the end") << QStringLiteral("Aino\u0007") << "Aino ";
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << "a b";
    QTest::newRow("blanks kept") << "a  b" << "a  b";
    QTest::newRow("empty") << "" << "";
    // Outside the banks' Latin set: converted by the EPC's conversion table.
    QTest::newRow("Latvian name") << QStringLiteral("\u0160mits \u017Danis") << "Smits Zanis";
    QTest::newRow("Romanian name") << QStringLiteral("\u015Etefan \u021Aepe\u0219") << "Stefan Tepes";
    QTest::newRow("sharp s") << QStringLiteral("M\u00FCller Stra\u00DFe") << "Muller Strase";
    QTest::newRow("ligature and slashed o") << QStringLiteral("\u00C6r\u00F8 \u0141\u00F3d\u017A") << "Aro Lodz";
    QTest::newRow("small ligatures") << QStringLiteral("\u00E6 \u0153 \u0152") << "a o O";
    QTest::newRow("Icelandic letters") << QStringLiteral("\u00DE\u00F3ra \u00D0 \u00F0 \u00FE") << "bora . . p";
    QTest::newRow("h with stroke") << QStringLiteral("\u0126\u0127") << "Hi";
    QTest::newRow("o with macron") << QStringLiteral("\u014Csaka") << ".saka";
    QTest::newRow("Greek") << QStringLiteral("\u0398\u03B5\u03CC\u03B4\u03C9\u03C1\u03BF\u03C2 "
                                             "\u03A0\u03B1\u03C0\u03B1\u03B4\u03CC\u03C0\u03BF\u03C5\u03BB\u03BF\u03C2")
                           << "THeodoros Papadopoylos";
    QTest::newRow("Greek capitals") << QStringLiteral("\u03A7\u03A8\u03A9\u038F\u0386\u03AA") << "CHPSOOAI";
    QTest::newRow("Cyrillic name") << QStringLiteral("\u0418\u0432\u0430\u043D\u043E\u0432 \u0418\u0432\u0430\u043D")
                                   << "Ivanov Ivan";
    // Conversion can turn one character into two or more letters, so the result may be longer than
    // the input.
    QTest::newRow("Cyrillic digraphs") << QStringLiteral("\u0429\u0443\u043A\u0430 \u0416\u0430\u043D\u043D\u0430 "
                                                         "\u0446\u0447\u0448\u0449")
                                       << "SHTuka ZHanna tschshsht";
    QTest::newRow("Cyrillic yu and ya") << QStringLiteral("\u042E\u043B\u0438\u044F \u042F\u043A\u043E\u0432\u043B\u0435\u0432\u0430")
                                        << "YUliya YAkovleva";
    QTest::newRow("Cyrillic signs") << QStringLiteral("\u042A\u0433\u044A\u043B \u0425\u044C \u042C") << "Agal Hy Y";
    QTest::newRow("Cyrillic without a row") << QStringLiteral("\u0401\u043B\u043A\u0430 \u042B\u044D \u0456")
                                            << ".lka .. .";
    // Signs outside the banks' set map to a near sign where the conversion has one, such as ; to ,
    // and brackets to ( ). Others become a full stop, as the next row shows.
    QTest::newRow("semicolon and brackets") << "a;b[c]{d}" << "a,b(c)(d)";
    QTest::newRow("slashes, dashes, grave") << "e\\f|g_h~i`j" << "e/f/g-h-i'j";
    QTest::newRow("signs without a row") << "!#$%*<=>@^" << "..........";
    QTest::newRow("euro sign") << QStringLiteral("100 \u20AC") << "100 E";
    QTest::newRow("inverted question mark") << QStringLiteral("\u00BFQu\u00E9?") << "?Que?";
    QTest::newRow("guillemets and acute accent") << QStringLiteral("\u00ABOy\u00BB \u00B4") << ".Oy. .";
    QTest::newRow("no-break space") << QStringLiteral("a\u00A0b") << "a b";
    // C1 controls and DEL become a full stop, unlike the line breaks, tab and bell above, which
    // become blanks.
    QTest::newRow("C1 control") << QStringLiteral("a\u0085b\u007F") << "a.b.";
    // A combining mark with no letter to join becomes a full stop. In the combining diaeresis row
    // below, the mark joins the a before it into ä, which the banks' set keeps.
    QTest::newRow("mark without a letter") << QStringLiteral("q\u0308") << "q.";
    QTest::newRow("emoji name") << QStringLiteral("\U0001F600") << ".";
    // A character beyond 16 bits takes two QChar units in a QString but yields a single full stop.
    QTest::newRow("beyond 16 bits") << QStringLiteral("a\U0001F600b") << "a.b";
    // Not converted by the table: "&" and '"', typographic marks, letters beyond it.
    QTest::newRow("ampersand") << "Palkka & lisät" << "Palkka + lisät";
    QTest::newRow("typographic apostrophe") << QStringLiteral("O\u2019Brien") << "O'Brien";
    QTest::newRow("quotation marks") << QStringLiteral("\u201CKesä\u201D \"x\"") << "'Kesä' 'x'";
    QTest::newRow("dashes") << QStringLiteral("1\u20132\u20143") << "1-2-3";
    // A letter outside the conversion table is reduced to its base letter rather than to a full
    // stop.
    QTest::newRow("letter beyond the table") << QStringLiteral("Nguy\u1EC5n") << "Nguyen";
    // Ä, Ö and Å in both cases pass through unchanged.
    QTest::newRow("Finnish letters kept") << QStringLiteral("\u00D6hman \u00C5sa \u00E4\u00F6\u00E5") << QStringLiteral("\u00D6hman \u00C5sa \u00E4\u00F6\u00E5");
    QTest::newRow("combining diaeresis") << QStringLiteral("Ma\u0308ki") << QStringLiteral("M\u00E4ki");
    QTest::newRow("banks' signs kept") << "/-?:().,'+" << "/-?:().,'+";
}

void TstTekstikentat::sepaTeksti()
{
    QFETCH(QString, teksti);
    QFETCH(QString, tulos);
    QCOMPARE(SepaTeksti(teksti), tulos);
}

void TstTekstikentat::sepaTekstissaKirjaimia_data()
{
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<bool>("kirjaimia");
    // The result is true once the text has any letter or digit. Full stops, which conversion puts
    // for characters it cannot map, do not count, nor do signs or blanks.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("full stops") << "..." << false;
    QTest::newRow("signs and blanks") << "- + / ' " << false;
    QTest::newRow("letter") << "x" << true;
    QTest::newRow("digit") << "-5-" << true;
    QTest::newRow("Finnish letter") << QStringLiteral(".\u00C4.") << true;
}

void TstTekstikentat::sepaTekstissaKirjaimia()
{
    QFETCH(QString, teksti);
    QFETCH(bool, kirjaimia);
    QCOMPARE(SepaTekstissaKirjaimia(teksti), kirjaimia);
}

QTEST_GUILESS_MAIN(TstTekstikentat)
#include "tst_tekstikentat.moc"
