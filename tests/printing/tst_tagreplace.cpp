/*
 * Tests the tag replacement of RTF templates: FindNextTag's parsing of <Name oletus="..."/> tags,
 * and TTagReplace. TTagReplace takes template lines from SetOriginalLines or LoadFromFile and
 * lists each tag occurrence as a row of its TagDataSet. From those rows it builds either the final
 * text (ReplacedLines, SaveReplaced) or a marked preview (PreviewLines, SavePreview). The tests
 * set values through the dataset with asetaArvo, rebuild, and compare the joined lines exactly or
 * read them back as plain text. A value set between two builds shows in the next one, so builds
 * read the rows as they stand. One temporary folder, shared by the whole test object, holds the
 * files the load and save tests write.
 */
#include "platform/db/dataset.h"
#include "platform/rtf/rtfreader.h"
#include "printing/tagreplace.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

namespace {

// Font table header used as a first template line; the preview inserts its colour table right
// after a line like this.
const QString Fontit = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}");
// The colour table the preview is expected to insert, compared character for character, so its
// entries and order must match exactly.
const QString Varitaulu = QStringLiteral(
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue255;\\red0\\green255\\blue0;"
    "\\red255\\green0\\blue255;\\red255\\green0\\blue0;\\red255\\green255\\blue0;\\red255\\green255\\blue255;"
    "\\red0\\green0\\blue128;\\red0\\green128\\blue128;\\red0\\green128\\blue0;\\red128\\green0\\blue128;"
    "\\red128\\green0\\blue0;\\red128\\green128\\blue0;\\red128\\green128\\blue128;\\red192\\green192\\blue192;}");

// Joins lines with CRLF, the separator the saved files also use, so a whole output compares as one
// string.
QString yhdessa(const QStringList &rivit)
{
    return rivit.join(QStringLiteral("\r\n"));
}

// The rows of the tag table as "ID:Tag=Value".
QStringList rivit(Dataset &d)
{
    QStringList tulos;
    // Columns 0 to 2 are ID, Tag and Value; column 3, read directly in some tests, holds what last
    // replaced the tag.
    for (int r = 0; r < d.recordCount(); ++r)
        tulos << d.valueAt(r, 0).toString() + u':' + d.valueAt(r, 1).toString() + u'=' + d.valueAt(r, 2).toString();
    return tulos;
}

// Sets the Value of a zero-based row; setRecNo counts from 1, hence rivi + 1, and edit and post
// bracket the write so the change is posted before any rebuild reads the rows.
void asetaArvo(Dataset &d, int rivi, const QString &arvo)
{
    d.setRecNo(rivi + 1);
    d.edit();
    d.fieldByName(QStringLiteral("Value")).setAsString(arvo);
    d.post();
}

// Renders RTF and returns its plain text, so escapes are checked by what a reader shows rather
// than by their spelling. The outputs read here hold only Latin-1 characters, such as the markers'
// guillemets, so toLatin1 keeps them byte for byte.
QString tekstiksi(const QString &rtf)
{
    QTextDocument d;
    rtf::readInto(d, rtf.toLatin1());
    return d.toPlainText();
}

} // namespace

class TstTagReplace : public QObject {
    Q_OBJECT

private:
    // Removed with its files when the test object is destroyed; tiedosto writes into it and
    // loadAndSave checks its listing.
    QTemporaryDir m_kansio;

    // Writes the bytes to a file in the temporary folder and returns its path, or an empty string
    // if the file cannot be opened.
    QString tiedosto(const QString &nimi, const QByteArray &sisalto)
    {
        QFile f(m_kansio.filePath(nimi));
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(sisalto);
        return f.fileName();
    }

private slots:
    // Each row gives a text and a 1-based start, then whether a tag is found, its 1-based first
    // and last character, its name and its default.
    void findNextTag_data()
    {
        QTest::addColumn<QString>("teksti");
        QTest::addColumn<int>("alku");
        QTest::addColumn<bool>("loytyi");
        QTest::addColumn<int>("startPos");
        QTest::addColumn<int>("endPos");
        QTest::addColumn<QString>("nimi");
        QTest::addColumn<QString>("oletus");
        QTest::newRow("name alone") << "<Nimi/>" << 1 << true << 1 << 7 << "Nimi" << "";
        // The < is character 4 and the tag is 15 characters long, so it ends at 4 + 15 - 1 = 18.
        QTest::newRow("with a default") << "ab <A oletus=\"1\"/> c" << 1 << true << 4 << 18 << "A" << "1";
        QTest::newRow("keyword in any case") << "<A OLETUS=\"x y\"/>" << 1 << true << 1 << 17 << "A" << "x y";
        // Positions count the raw escape characters: the tag spans 21 characters while its default
        // is the single 5 between the escapes.
        QTest::newRow("typographic quotes as escapes") << "<A oletus=\\'945\\'94/>" << 1 << true << 1 << 21 << "A" << "5";
        // The escaped letters are decoded in the name, while EndPos still counts the 16 raw
        // characters.
        QTest::newRow("letters as escapes") << "<P\\'e4iv\\'e4ys/>" << 1 << true << 1 << 16 << QStringLiteral("Päiväys") << "";
        // The CR and LF inside the tag are dropped from the name but counted in the positions, 1
        // to 13.
        QTest::newRow("line break of the file inside") << "<Suku\r\nnimi/>" << 1 << true << 1 << 13 << "Sukunimi" << "";
        // A start of 2 is past the first tag's <, so the search finds B at 5.
        QTest::newRow("from past the first") << "<A/><B/>" << 2 << true << 5 << 8 << "B" << "";
        QTest::newRow("stray < ends the scan") << "<A/> x < y" << 5 << false << 0 << 0 << "" << "";
        QTest::newRow("no tag") << "{\\rtf1 teksti}" << 1 << false << 0 << 0 << "" << "";
        // A "<" of the text before a tag is text, and so is a "/>" without a "<".
        QTest::newRow("< of the text before a tag") << "x < y <C/>" << 1 << true << 7 << 10 << "C" << "";
        QTest::newRow("/> before a tag") << "a/> <B/>" << 1 << true << 5 << 8 << "B" << "";
    }

    // Also checks the fields derived from the positions: TagLength is EndPos - StartPos + 1, and
    // TagText is that slice, with mid shifted by one because the positions are 1-based.
    void findNextTag()
    {
        QFETCH(QString, teksti);
        QFETCH(int, alku);
        const TReplaceTag tag = FindNextTag(teksti, alku);
        QTEST(tag.Found, "loytyi");
        // Positions, name and default are checked only for a found tag.
        if (!tag.Found)
            return;
        QTEST(tag.StartPos, "startPos");
        QTEST(tag.EndPos, "endPos");
        QCOMPARE(tag.TagLength, tag.EndPos - tag.StartPos + 1);
        QCOMPARE(tag.TagText, teksti.mid(tag.StartPos - 1, tag.TagLength));
        QTEST(tag.TagName, "nimi");
        QTEST(tag.DefaultValue, "oletus");
    }

    void templateWithoutTags()
    {
        TTagReplace t;
        const QStringList pohja = {Fontit, QStringLiteral("\\pard Ei merkintöjä.\\par"), QStringLiteral("}")};
        t.SetOriginalLines(pohja);
        QVERIFY(t.Loaded());
        QCOMPARE(t.TagDataSet()->recordCount(), 0);
        // With no tags the final text equals the template line for line.
        QCOMPARE(t.ReplacedLines(), pohja);
        // The preview gains the colour table once, after the font table.
        QCOMPARE(yhdessa(t.PreviewLines()), Fontit + QStringLiteral("\r\n") + Varitaulu + QStringLiteral("\r\n\\pard Ei merkintöjä.\\par\r\n}"));
        QCOMPARE(yhdessa(t.PreviewLines()).count(QStringLiteral("{\\colortbl")), 1);
    }

    void previewWithoutFontTableGetsNoColours()
    {
        TTagReplace t;
        t.SetOriginalLines({QStringLiteral("{\\rtf1 teksti}")});
        // Without a font table the preview adds nothing and equals the template.
        QCOMPARE(t.PreviewLines(), QStringList{QStringLiteral("{\\rtf1 teksti}")});
    }

    void ownColourTableIsKept()
    {
        TTagReplace t;
        const QString pohja = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}<A/>}");
        // A template with its own colour table gets no second one; only the tag becomes a marker.
        t.SetOriginalLines({pohja});
        QCOMPARE(yhdessa(t.PreviewLines()),
                 QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red1\\green2\\blue3;}{\\cf6 \\sub \u00AB0: \\nosupersub A}}"));
    }

    // Both occurrences of A take row 0's value; row 1's default changes nothing.
    void twoTagsOfOneName()
    {
        TTagReplace t;
        t.SetOriginalLines({QStringLiteral("{\\rtf1 <A/> ja <A oletus=\"1\"/>}")});
        Dataset &d = *t.TagDataSet();
        // One row per occurrence, not per name: IDs 0 and 1 both carry Tag A, and row 1's Value
        // starts as its default.
        QCOMPARE(rivit(d), (QStringList{"0:A=", "1:A=1"}));
        // Before a value is set, the markers use « and \cf6 and show the tag name; each marker's
        // number is its own row's ID, though its content follows row 0.
        QCOMPARE(yhdessa(t.PreviewLines()),
                 QStringLiteral("{\\rtf1 {\\cf6 \\sub \u00AB0: \\nosupersub A} ja {\\cf6 \\sub \u00AB1: \\nosupersub A}}"));
        // An empty value replaces each tag with nothing, leaving only the spaces around "ja".
        QCOMPARE(yhdessa(t.ReplacedLines()), QStringLiteral("{\\rtf1  ja }"));
        asetaArvo(d, 0, QStringLiteral("Arvo"));
        // Once the value is set, the markers switch to » and \cf9 and show the value instead of
        // the name.
        QCOMPARE(yhdessa(t.PreviewLines()),
                 QStringLiteral("{\\rtf1 {\\cf9 \\sub \u00BB0: \\nosupersub Arvo} ja {\\cf9 \\sub \u00BB1: \\nosupersub Arvo}}"));
        QCOMPARE(yhdessa(t.ReplacedLines()), QStringLiteral("{\\rtf1 Arvo ja Arvo}"));
        asetaArvo(d, 1, QStringLiteral("Toinen"));
        QCOMPARE(yhdessa(t.ReplacedLines()), QStringLiteral("{\\rtf1 Arvo ja Arvo}"));
        // What replaced the tag last stands in the first row of the name.
        QCOMPARE(d.valueAt(0, 3).toString(), QStringLiteral("Arvo"));
    }

    void buildsLeaveTheTemplateAndRowAsTheyWere()
    {
        TTagReplace t;
        const QStringList pohja = {Fontit, QStringLiteral("<A/> <B oletus=\"b\"/>"), QStringLiteral("}")};
        t.SetOriginalLines(pohja);
        Dataset &d = *t.TagDataSet();
        // Selects the second row, B, so the test can check that building leaves the current record
        // where it was.
        d.setRecNo(2);
        const QStringList ensin = t.PreviewLines();
        // A second build gives the same preview, so building leaves the template unchanged.
        QCOMPARE(t.PreviewLines(), ensin);
        QCOMPARE(d.recNo(), 2);
        QCOMPARE(yhdessa(t.ReplacedLines()), Fontit + QStringLiteral("\r\n b\r\n}"));
        // What replaced the tag last.
        QCOMPARE(d.valueAt(1, 3).toString(), QStringLiteral("b"));
        // The preview also writes its marker into column 3, so that column follows whichever build
        // ran last.
        t.PreviewLines();
        QCOMPARE(d.valueAt(1, 3).toString(), QStringLiteral("{\\cf9 \\sub \u00BB1: \\nosupersub b}"));
    }

    // No value can end a group, start a control word or bring in a byte
    // the document's code page reads otherwise.
    void valuesAreEscaped_data()
    {
        QTest::addColumn<QString>("arvo");
        QTest::addColumn<QString>("rtf");
        // Each row gives a value and its exact spelling in the final RTF under \ansicpg1252.
        QTest::newRow("plain") << "Mäkinen" << "M\\'e4kinen";
        QTest::newRow("braces and backslash") << "{x}\\" << "\\{x\\}\\\\";
        QTest::newRow("control word") << "\\par\\b" << "\\\\par\\\\b";
        QTest::newRow("euro") << QStringLiteral("5 €") << "5 \\'80";
        QTest::newRow("outside Windows-1252") << QStringLiteral("Ωmega") << "\\u937?mega";
        // A line break becomes \line, followed by a space that ends the control word.
        QTest::newRow("line break") << "a\nb" << "a\\line b";
    }

    void valuesAreEscaped()
    {
        QFETCH(QString, arvo);
        QFETCH(QString, rtf);
        TTagReplace t;
        t.SetOriginalLines({QStringLiteral("{\\rtf1\\ansi\\ansicpg1252 <A/>.}")});
        asetaArvo(*t.TagDataSet(), 0, arvo);
        const QString valmis = yhdessa(t.ReplacedLines());
        QCOMPARE(valmis, QStringLiteral("{\\rtf1\\ansi\\ansicpg1252 ") + rtf + QStringLiteral(".}"));
        // Reading the result back gives the value itself, so the escaping loses nothing.
        QCOMPARE(tekstiksi(valmis), arvo + u'.');
        // The preview escapes the value the same way, behind its » marker.
        QVERIFY(tekstiksi(yhdessa(t.PreviewLines())).contains(QStringLiteral("\u00BB0: ") + arvo));
    }

    void escapedTagNamesInMarkers()
    {
        TTagReplace t;
        t.SetOriginalLines({QStringLiteral("{\\rtf1 <P\\'e4iv\\'e4/>}")});
        // Escapes in a tag name are copied into the marker as the template spelled them.
        QCOMPARE(yhdessa(t.PreviewLines()), QStringLiteral("{\\rtf1 {\\cf6 \\sub \u00AB0: \\nosupersub P\\'e4iv\\'e4}}"));
    }

    void longNamesAndDefaultsAreCut()
    {
        TTagReplace t;
        const QString nimi(60, u'N');
        const QString oletus(70, u'o');
        // A 60-character name and a 70-character default are both cut to their first 50
        // characters.
        t.SetOriginalLines({QStringLiteral("<%1 oletus=\"%2\"/>").arg(nimi, oletus)});
        Dataset &d = *t.TagDataSet();
        QCOMPARE(d.valueAt(0, 1).toString(), nimi.left(50));
        QCOMPARE(d.valueAt(0, 2).toString(), oletus.left(50));
        // The final text uses the cut default, so the last 20 characters are gone.
        QCOMPARE(yhdessa(t.ReplacedLines()), oletus.left(50));
    }

    void savingBeforeLoading_data()
    {
        QTest::addColumn<bool>("esikatselu");
        QTest::newRow("preview") << true;
        QTest::newRow("final") << false;
    }

    void savingBeforeLoading()
    {
        QFETCH(bool, esikatselu);
        TTagReplace t;
        const QString nimi = m_kansio.filePath(QStringLiteral("ei.rtf"));
        try {
            // Saving before anything is loaded throws TagVirhe for either kind of save.
            esikatselu ? t.SavePreview(nimi) : t.SaveReplaced(nimi);
            QFAIL("no error");
        } catch (const TagVirhe &virhe) {
            QCOMPARE(virhe.viesti(), QStringLiteral("TTagReplace.SavePreview: Pohjatiedostoa ei ole ladattu!"));
        }
        // The failed save creates no file.
        QVERIFY(!QFileInfo::exists(nimi));
    }

    void loadAndSave()
    {
        // The file uses bare LF line ends; the saved output below has CRLF.
        const QString pohja = tiedosto(QStringLiteral("pohja.rtf"), "{\\rtf1 <Nimi oletus=\"Maija\"/>\n\\par}\n");
        TTagReplace t;
        // A missing file makes LoadFromFile return false rather than throw.
        QVERIFY(!t.LoadFromFile(m_kansio.filePath(QStringLiteral("puuttuu.rtf"))));
        QVERIFY(!t.Loaded());
        QVERIFY(t.LoadFromFile(pohja));
        QCOMPARE(rivit(*t.TagDataSet()), QStringList{"0:Nimi=Maija"});
        // A missing file leaves the template loaded before it.
        QVERIFY(!t.LoadFromFile(m_kansio.filePath(QStringLiteral("puuttuu.rtf"))));
        QVERIFY(t.Loaded());
        const QString valmis = m_kansio.filePath(QStringLiteral("valmis.rtf"));
        t.SaveReplaced(valmis);
        QFile f(valmis);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("{\\rtf1 Maija\r\n\\par}\r\n"));
        // The saved file is not readable by group or others.
        QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        f.close();
        // Saving the preview over the same path overwrites it; the marker's » is written as the
        // one Latin-1 byte 0xBB.
        t.SavePreview(valmis);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("{\\rtf1 {\\cf9 \\sub \xbb" "0: \\nosupersub Maija}\r\n\\par}\r\n"));
        // No temporary or backup file is left next to the saved one.
        QCOMPARE(QDir(m_kansio.path()).entryList(QDir::Files),
                 (QStringList{"pohja.rtf", "valmis.rtf"}));
    }

    void malformedEscapeNamesTheTemplate()
    {
        const QString pohja = tiedosto(QStringLiteral("rikki.rtf"), "{\\rtf1 <A\\'zz/>}");
        TTagReplace t;
        t.SetOriginalLines({QStringLiteral("<B/>")});
        try {
            // A malformed \' escape makes LoadFromFile throw, with the file name and the bad
            // escape in the message.
            t.LoadFromFile(pohja);
            QFAIL("no error");
        } catch (const TagVirhe &virhe) {
            QVERIFY2(virhe.viesti().contains(QStringLiteral("rikki.rtf")), qPrintable(virhe.viesti()));
            QVERIFY2(virhe.viesti().contains(QStringLiteral("\\'zz")), qPrintable(virhe.viesti()));
        }
        // Unlike a missing file, this failure also drops the template set before it, so the
        // preview is empty.
        QVERIFY(!t.Loaded());
        QVERIFY(t.PreviewLines().isEmpty());
    }

    // A new template replaces the rows; names and numbers stay read-only.
    void loadingAgainReplacesTheRows()
    {
        TTagReplace t;
        t.SetOriginalLines({QStringLiteral("<A/><B/>")});
        asetaArvo(*t.TagDataSet(), 0, QStringLiteral("x"));
        // The row edited before is gone with its value.
        t.SetOriginalLines({QStringLiteral("<C oletus=\"c\"/>")});
        Dataset &d = *t.TagDataSet();
        QCOMPARE(rivit(d), QStringList{"0:C=c"});
        QVERIFY(d.fieldByName(QStringLiteral("ID")).isReadOnly());
        QVERIFY(d.fieldByName(QStringLiteral("Tag")).isReadOnly());
        QVERIFY(!d.fieldByName(QStringLiteral("Value")).isReadOnly());
    }

    void clearEmpties()
    {
        TTagReplace t;
        t.SetOriginalLines({QStringLiteral("<A/>")});
        // Clear leaves nothing loaded, closes the dataset and empties Tags().
        t.Clear();
        QVERIFY(!t.Loaded());
        QVERIFY(!t.TagDataSet()->isActive());
        QVERIFY(t.Tags().empty());
    }
};

QTEST_MAIN(TstTagReplace)
#include "tst_tagreplace.moc"
