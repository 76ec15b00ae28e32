#include "platform/rtf/rtfescape.h"
#include "platform/rtf/rtfreader.h"

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// A letter as a word processor writes it: fonts, colours, a style sheet and
// document information that are no part of the text.
const QByteArray Kirje = QByteArrayLiteral(
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1035"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}\r\n"
    "{\\stylesheet{\\s0 Normal;}}{\\info{\\author Kirjoittaja}}"
    "{\\*\\generator Tekstink\\'e4sittely;}\\viewkind4\\uc1\\pard\\qc\\f1\\fs28\\b Ty\\'f6todistus\\b0\\par\r\n"
    "\\pard\\f0\\fs24 Nimi:\\tab <Nimi/>\\par\r\n"
    "}\r\n");

// The blocks' texts, joined with "|", line breaks as "/".
QString teksti(const QTextDocument &document)
{
    QStringList blocks;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        blocks << b.text().replace(QChar::LineSeparator, u'/');
    return blocks.join(u'|');
}

QTextDocument *luettu(const QByteArray &rtf)
{
    auto *document = new QTextDocument;
    rtf::readInto(*document, rtf);
    return document;
}

// The format of the first character of `kohta` in the document.
QTextCharFormat muotoKohdassa(const QTextDocument &document, const QString &kohta)
{
    const QTextCursor found = document.find(kohta);
    if (found.isNull())
        return {};
    QTextCursor c(found);
    c.setPosition(found.selectionStart() + 1);
    return c.charFormat();
}

} // namespace

class TstRtfReader : public QObject {
    Q_OBJECT

private slots:
    void text_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letter") << Kirje << QStringLiteral("Työtodistus|Nimi:\t<Nimi/>|");
        QTest::newRow("hex escape") << QByteArray("{\\rtf1\\ansi p\\'e4iv\\'e4}") << QStringLiteral("päivä");
        QTest::newRow("unicode with stand-in") << QByteArray("{\\rtf1 p\\u228?iv\\u228?}") << QStringLiteral("päivä");
        QTest::newRow("unicode, two stand-ins") << QByteArray("{\\rtf1\\uc2 \\u8364\\'80\\'80 x}") << QStringLiteral("€ x");
        QTest::newRow("unicode, no stand-in") << QByteArray("{\\rtf1\\uc0 \\u228 a}") << QStringLiteral("äa");
        QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-3988?}") << QString(QChar(0xF06C));
        QTest::newRow("surrogate pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}")
                                        << QString::fromUcs4(U"\U0001F600", 1);
        QTest::newRow("lone high surrogate") << QByteArray("{\\rtf1 \\u-10179?x}") << QStringLiteral("\uFFFDx");
        QTest::newRow("paragraphs") << QByteArray("{\\rtf1 yksi\\par kaksi\\par\r\nkolme}")
                                    << QStringLiteral("yksi|kaksi|kolme");
        QTest::newRow("line and tab") << QByteArray("{\\rtf1 a\\line b\\tab c}") << QStringLiteral("a/b\tc");
        QTest::newRow("escaped braces and backslash") << QByteArray("{\\rtf1 \\{x\\}\\\\}") << QStringLiteral("{x}\\");
        QTest::newRow("line breaks in the source mean nothing") << QByteArray("{\\rtf1 ab\r\ncd\nef}")
                                                                << QStringLiteral("abcdef");
        QTest::newRow("ignorable destination") << QByteArray("{\\rtf1 a{\\*\\unknownthing b{c}}d}") << QStringLiteral("ad");
        QTest::newRow("picture") << QByteArray("{\\rtf1 a{\\pict\\pngblip 89504e47}b}") << QStringLiteral("ab");
        QTest::newRow("field result kept") << QByteArray("{\\rtf1 {\\field{\\*\\fldinst PAGE}{\\fldrslt 3}}}")
                                           << QStringLiteral("3");
        QTest::newRow("binary data skipped") << QByteArray("{\\rtf1 a{\\*\\x\\bin3 }}{}b}") << QStringLiteral("ab");
        QTest::newRow("special characters") << QByteArray("{\\rtf1 \\endash\\emdash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote}")
                                            << QStringLiteral("\u2013\u2014\u2022\u2018\u2019\u201C\u201D");
        QTest::newRow("table cells") << QByteArray("{\\rtf1 \\trowd a\\cell b\\cell\\row c}") << QStringLiteral("a\tb\t|c");
        QTest::newRow("other code page") << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c0}") << QStringLiteral("\u0410");
        QTest::newRow("unknown code page keeps 1252") << QByteArray("{\\rtf1\\ansicpg99999 \\'e4}") << QStringLiteral("ä");
        QTest::newRow("raw eight-bit byte") << QByteArray("{\\rtf1 \xe4}") << QStringLiteral("ä");
    }

    void text()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        std::unique_ptr<QTextDocument> document(luettu(rtf));
        QCOMPARE(teksti(*document), expected);
    }

    void formats_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("kohta");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("valign");
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("family");
        const QByteArray colors = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue128;}";
        const QByteArray fonts = "{\\fonttbl{\\f0 Times New Roman;}{\\f1 Arial;}}";
        const int normal = QTextCharFormat::AlignNormal;
        QTest::newRow("bold") << QByteArray("{\\rtf1 a\\b lihava\\b0 b}") << "lihava" << true << false << false << QColor()
                              << normal << 12.0 << QString();
        QTest::newRow("bold ends with its group") << QByteArray("{\\rtf1 {\\b x}tavallinen}") << "tavallinen" << false << false
                                                  << false << QColor() << normal << 12.0 << QString();
        QTest::newRow("italic") << QByteArray("{\\rtf1 \\i kursiivi\\i0}") << "kursiivi" << false << true << false << QColor()
                                << normal << 12.0 << QString();
        QTest::newRow("underline") << QByteArray("{\\rtf1 \\ul alle\\ulnone x}") << "alle" << false << false << true << QColor()
                                   << normal << 12.0 << QString();
        QTest::newRow("underline off") << QByteArray("{\\rtf1 \\ul alle\\ulnone x}") << "x" << false << false << false
                                       << QColor() << normal << 12.0 << QString();
        QTest::newRow("red") << "{\\rtf1" + colors + "\\cf1 punainen\\cf0 x}" << "punainen" << false << false << false
                             << QColor(255, 0, 0) << normal << 12.0 << QString();
        QTest::newRow("dark blue") << "{\\rtf1" + colors + "{\\cf2 sininen}}" << "sininen" << false << false << false
                                   << QColor(0, 0, 128) << normal << 12.0 << QString();
        QTest::newRow("colour outside the table") << "{\\rtf1" + colors + "\\cf7 x}" << "x" << false << false << false
                                                  << QColor() << normal << 12.0 << QString();
        QTest::newRow("subscript") << QByteArray("{\\rtf1 a{\\sub ala}}") << "ala" << false << false << false << QColor()
                                   << int(QTextCharFormat::AlignSubScript) << 12.0 << QString();
        QTest::newRow("superscript") << QByteArray("{\\rtf1 a\\super yla\\nosupersub x}") << "yla" << false << false << false
                                     << QColor() << int(QTextCharFormat::AlignSuperScript) << 12.0 << QString();
        QTest::newRow("nosupersub") << QByteArray("{\\rtf1 \\sub a\\nosupersub arvo}") << "arvo" << false << false << false
                                    << QColor() << normal << 12.0 << QString();
        QTest::newRow("size in half points") << QByteArray("{\\rtf1 \\fs28 iso}") << "iso" << false << false << false
                                             << QColor() << normal << 14.0 << QString();
        QTest::newRow("font") << "{\\rtf1\\deff0" + fonts + "\\f1 arial}" << "arial" << false << false << false << QColor()
                              << normal << 12.0 << QStringLiteral("Arial");
        QTest::newRow("default font") << "{\\rtf1\\deff0" + fonts + " oletus}" << "oletus" << false << false << false
                                      << QColor() << normal << 12.0 << QStringLiteral("Times New Roman");
        QTest::newRow("plain resets") << QByteArray("{\\rtf1 \\b\\i\\fs40 a\\plain tavallinen}") << "tavallinen" << false
                                      << false << false << QColor() << normal << 12.0 << QString();
    }

    void formats()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, kohta);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(QColor, color);
        QFETCH(int, valign);
        QFETCH(double, points);
        QFETCH(QString, family);
        std::unique_ptr<QTextDocument> document(luettu(rtf));
        const QTextCharFormat f = muotoKohdassa(*document, kohta);
        QVERIFY2(f.isValid(), qPrintable(teksti(*document)));
        QCOMPARE(f.fontWeight() == QFont::Bold, bold);
        QCOMPARE(f.fontItalic(), italic);
        QCOMPARE(f.fontUnderline(), underline);
        QCOMPARE(f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(), color);
        QCOMPARE(int(f.verticalAlignment()), valign);
        QCOMPARE(f.fontPointSize(), points);
        if (!family.isEmpty())
            QCOMPARE(f.fontFamilies().toStringList().value(0), family);
    }

    void alignment_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("align");
        QTest::newRow("centred") << QByteArray("{\\rtf1 \\qc keski\\par}") << 0 << int(Qt::AlignHCenter);
        QTest::newRow("right") << QByteArray("{\\rtf1 \\qr oikea}") << 0 << int(Qt::AlignRight);
        QTest::newRow("left") << QByteArray("{\\rtf1 \\ql vasen}") << 0 << int(Qt::AlignLeft);
        QTest::newRow("pard resets") << QByteArray("{\\rtf1 \\qc a\\par\\pard b}") << 1 << int(Qt::AlignLeft);
        QTest::newRow("kept to the next paragraph") << QByteArray("{\\rtf1 \\qr a\\par b}") << 1 << int(Qt::AlignRight);
        QTest::newRow("letter heading") << Kirje << 0 << int(Qt::AlignHCenter);
    }

    void alignment()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, block);
        QFETCH(int, align);
        std::unique_ptr<QTextDocument> document(luettu(rtf));
        QCOMPARE(int(document->findBlockByNumber(block).blockFormat().alignment() & Qt::AlignHorizontal_Mask), align);
    }

    // What the report memo prints: the HTML keeps the text, tabs and formats.
    void htmlKeepsTextAndFormat()
    {
        const QString html = rtf::toHtml(Kirje);
        QTextDocument back;
        back.setHtml(html);
        QCOMPARE(teksti(back), QStringLiteral("Työtodistus|Nimi:\t<Nimi/>|"));
        QVERIFY(muotoKohdassa(back, QStringLiteral("Työtodistus")).fontWeight() == QFont::Bold);
        QCOMPARE(muotoKohdassa(back, QStringLiteral("Työtodistus")).fontPointSize(), 14.0);
        QCOMPARE(int(back.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask), int(Qt::AlignHCenter));
    }

    // Escaped text reads back as it was, and is plain ASCII.
    void escapedTextReadsBack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("plain") << "Maija" << "Maija";
        QTest::newRow("letters of the code page") << "Äijä 5 €" << "\\'c4ij\\'e4 5 \\'80";
        QTest::newRow("group and control word") << "{\\b x}" << "\\{\\\\b x\\}";
        QTest::newRow("outside the code page") << QStringLiteral("Ωλ") << "\\u937?\\u955?";
        QTest::newRow("outside the basic plane") << QString::fromUcs4(U"\U0001F600", 1) << "\\u-10179?\\u-8704?";
        QTest::newRow("tab and line break") << "a\tb\nc" << "a\\tab b\\line c";
        QTest::newRow("other control characters") << QStringLiteral("a\u0001\rb") << "ab";
    }

    void escapedTextReadsBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(rtf::escape(text), escaped);
        QTextDocument document;
        rtf::readInto(document, "{\\rtf1\\ansi\\ansicpg1252 " + rtf::escape(text).toLatin1() + "}");
        QCOMPARE(document.toPlainText(), QString(text).remove(u'\r').remove(QChar(1)));
    }

    void readingAgainReplaces()
    {
        QTextDocument document;
        rtf::readInto(document, "{\\rtf1 ensimmainen}");
        rtf::readInto(document, "{\\rtf1 toinen}");
        QCOMPARE(teksti(document), QStringLiteral("toinen"));
    }

    // Untrusted input never crashes the reader and gives what it can.
    void hostileInput_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("expected");
        QTest::newRow("deep nesting") << QByteArray(200000, '{') + "syva" + QByteArray(200000, '}') << QStringLiteral("syva");
        QTest::newRow("deep nesting, never closed") << QByteArray(200000, '{') + "auki" << QStringLiteral("auki");
        QTest::newRow("stray closing braces") << QByteArray("}}}{\\rtf1 a}}}b") << QStringLiteral("ab");
        QTest::newRow("huge unicode") << QByteArray("{\\rtf1 \\u99999999999999999999?x}") << QStringLiteral("\uFFFDx");
        QTest::newRow("huge negative unicode") << QByteArray("{\\rtf1 \\u-99999999999?x}") << QStringLiteral("\uFFFDx");
        QTest::newRow("unicode zero") << QByteArray("{\\rtf1 \\u0?x}") << QStringLiteral("\uFFFDx");
        QTest::newRow("huge skip count") << QByteArray("{\\rtf1\\uc2147483647 \\u228 abcdefghijklmnopqrstuvwxyz}")
                                         << QStringLiteral("äqrstuvwxyz");
        QTest::newRow("huge binary length") << QByteArray("{\\rtf1 a\\bin99999999999 bcd}") << QStringLiteral("a");
        QTest::newRow("negative binary length") << QByteArray("{\\rtf1 a\\bin-5 b}") << QStringLiteral("ab");
        QTest::newRow("huge font size") << QByteArray("{\\rtf1 \\fs2147483647 x}") << QStringLiteral("x");
        QTest::newRow("cut in a hex escape") << QByteArray("{\\rtf1 a\\'e") << QStringLiteral("ae");
        QTest::newRow("malformed hex escape") << QByteArray("{\\rtf1 a\\'zzb}") << QStringLiteral("azzb");
        QTest::newRow("cut after a backslash") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
        QTest::newRow("cut in a font table") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Ari") << QString();
        QTest::newRow("long control word") << "{\\rtf1 \\" + QByteArray(100000, 'x') + " y}" << QStringLiteral("y");
        QTest::newRow("nul bytes") << QByteArray("{\\rtf1 a\0b}", 10) << QStringLiteral("ab");
        QTest::newRow("not RTF at all") << QByteArray("pelkkää tekstiä") << QString::fromLatin1("pelkkää tekstiä");
        QTest::newRow("empty") << QByteArray() << QString();
    }

    void hostileInput()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, expected);
        std::unique_ptr<QTextDocument> document(luettu(rtf));
        QCOMPARE(teksti(*document), expected);
        QVERIFY(!rtf::toHtml(rtf).isEmpty());
    }

    void everyPrefixOfALetterReads()
    {
        for (qsizetype n = 0; n <= Kirje.size(); ++n) {
            QTextDocument document;
            rtf::readInto(document, Kirje.left(n));
        }
        QTextDocument document;
        rtf::readInto(document, Kirje.left(Kirje.indexOf("Nimi:") + 3));
        QCOMPARE(teksti(document), QStringLiteral("Työtodistus|Nim"));
    }

    void randomBytesRead()
    {
        QRandomGenerator random(54);
        const QByteArray alphabet = "{}\\'*ubfscqrpa0123456789-; \r\n\xe4";
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes(random.bounded(1, 2000), Qt::Uninitialized);
            for (char &b : bytes)
                b = round % 2 ? char(random.bounded(256)) : alphabet.at(random.bounded(int(alphabet.size())));
            QTextDocument document;
            rtf::readInto(document, bytes);
        }
    }
};

QTEST_MAIN(TstRtfReader)
#include "tst_rtfreader.moc"
