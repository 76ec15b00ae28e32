/*
 * Checks the log engine byte for byte against files in a temporary folder, with the clock fixed so
 * every line carries the same time. Each test builds its own TLogEngine on a file of its own, logs
 * a few messages and compares the raw file with a document built from otsake and xmlRivi, or reads
 * back the engine's in-memory list. initTestCase must run first, since the expected lines depend
 * on the user name and the fixed time it sets. The cases cover appending, escaping, the level
 * threshold and hook, the text format, repair of a cut file end, the memory list, file-name
 * templates, the global engine and dumps of string lists and components.
 */
#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"
#include "framework/log/logfile.h"
#include "framework/log/logformat.h"
#include "platform/clock/clock.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include "testimain.h"

namespace {

// A file that cannot be opened reads as empty, so tests that must tell a missing file from an
// empty one use QFile::exists.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed open is recorded as a failure but returns only from this helper, so the calling test
// goes on and its own comparison fails too.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// A component with a few kinds of properties for the dump.
class Laite : public QObject {
    Q_OBJECT
    Q_PROPERTY(int maara MEMBER m_maara)
    Q_PROPERTY(QString teksti MEMBER m_teksti)
    Q_PROPERTY(QObject *lapsi MEMBER m_lapsi)
public:
    // Defaults give the dump an int, a text that needs escaping ("a<b") and a null object child,
    // which prints as "Nil Object".
    int m_maara = 3;
    QString m_teksti = QStringLiteral("a<b");
    QObject *m_lapsi = nullptr;
};

// All tests share one temporary folder; each uses its own file name so one test's file never
// becomes another's starting content.
class TestLogEngine : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QString m_user;
    // The milliseconds show as ".123" in the XML time attribute but are dropped in the text
    // format's "[2016-03-01 14:05:09]".
    const QDateTime m_hetki{QDate(2016, 3, 1), QTime(14, 5, 9, 123)};

    QString polku(const QString &nimi) const { return m_tmp.filePath(nimi); }

    // Builds one expected logmsg line with attributes in the order type, user, time, name, the
    // name only when given. The text goes in as passed, so callers give it already escaped;
    // toLatin1 matches the file's ISO-8859-1 bytes, e.g. ä becomes the single byte E4.
    QByteArray xmlRivi(const QString &type, const QString &text, const QString &name = QString()) const
    {
        QString rivi = QStringLiteral("<logmsg type=\"%1\" user=\"%2\" time=\"2016-03-01T14:05:09.123\"").arg(type, m_user);
        if (!name.isEmpty())
            rivi += QStringLiteral(" name=\"%1\"").arg(name);
        return (rivi + QLatin1Char('>') + text + QStringLiteral("</logmsg>")).toLatin1();
    }

    // The header has no line end after the log tag: each message is preceded by CRLF and the file
    // always ends with CRLF and the closing tag.
    static QByteArray otsake()
    {
        return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<!--     LogMessage     -->\r\n<log>";
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_user = GetWindowsUserName();
        // Fixing the clock makes the time in xmlRivi match every written line.
        Clock::setFixed(m_hetki);
    }
    void cleanupTestCase() { Clock::reset(); }

    // The second message is inserted before the closing tag, so the file is a complete document
    // after each write.
    void firstMessageCreatesTheFileAndLaterOnesGoBeforeTheEnd()
    {
        const QString file = polku(QStringLiteral("uusi.xml"));
        TLogEngine engine(llInfo, file);
        engine.Log(QString(), QStringLiteral("Ohjelma käynnistyi"), llInfo);
        // The ä stays a raw Latin-1 byte, not an entity, since it fits the file's encoding.
        QCOMPARE(readAll(file), otsake() + "\r\n" + xmlRivi(QStringLiteral("Info"), QStringLiteral("Ohjelma k\xe4ynnistyi"))
                                     + "\r\n</log>");

        engine.Log(QStringLiteral("Nimi"), QStringLiteral("Toinen"), llError);
        QCOMPARE(readAll(file), otsake() + "\r\n" + xmlRivi(QStringLiteral("Info"), QStringLiteral("Ohjelma k\xe4ynnistyi"))
                                     + "\r\n" + xmlRivi(QStringLiteral("Error"), QStringLiteral("Toinen"), QStringLiteral("Nimi"))
                                     + "\r\n</log>");
    }

    // An existing empty file is treated like a new one and gets the header before the first
    // message.
    void emptyExistingFileGetsTheHeader()
    {
        const QString file = polku(QStringLiteral("tyhja.xml"));
        writeAll(file, QByteArray());
        TLogEngine engine(llInfo, file);
        engine.Log(QString(), QStringLiteral("x"), llCritical);
        QCOMPARE(readAll(file), otsake() + "\r\n" + xmlRivi(QStringLiteral("Critical"), QStringLiteral("x")) + "\r\n</log>");
    }

    // Each & is escaped even inside an existing entity, so "&amp;" becomes "&amp;amp;". A
    // character outside Latin-1, such as the euro sign, becomes a numeric reference while ä stays
    // raw, and CR LF become references so one message stays on one line.
    void escapesEveryTextAndAttribute_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("expectedText");
        QTest::newRow("markup") << QString() << QStringLiteral("a<b & \"c\" 'd' >") << QString()
                                << QStringLiteral("a&lt;b &amp; &quot;c&quot; &apos;d&apos; &gt;");
        QTest::newRow("entity once") << QString() << QStringLiteral("&amp;") << QString() << QStringLiteral("&amp;amp;");
        QTest::newRow("name") << QStringLiteral("x\" y=\"z") << QStringLiteral("t") << QStringLiteral("x&quot; y=&quot;z")
                              << QStringLiteral("t");
        QTest::newRow("xml in text stays text") << QString() << QStringLiteral("<?xml version=\"1.0\"?><a/>") << QString()
                                                << QStringLiteral("&lt;?xml version=&quot;1.0&quot;?&gt;&lt;a/&gt;");
        QTest::newRow("outside latin-1") << QString() << QStringLiteral("5 € ja ä") << QString()
                                         << QStringLiteral("5 &#8364; ja \xe4");
        QTest::newRow("line end") << QString() << QStringLiteral("a\r\nb") << QString() << QStringLiteral("a&#13;&#10;b");
    }

    void escapesEveryTextAndAttribute()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, expectedName);
        QFETCH(QString, expectedText);
        // Spaces in the data tag become underscores, and each row writes a fresh file, so the
        // header check holds for every row.
        const QString file = polku(QStringLiteral("esc-%1.xml").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        TLogEngine engine(llInfo, file);
        engine.Log(name, text, llInfo);
        QCOMPARE(readAll(file), otsake() + "\r\n" + xmlRivi(QStringLiteral("Info"), expectedText, expectedName) + "\r\n</log>");
    }

    // The hook gets name, text and level by reference and runs for every message, even one below
    // the threshold ("debug" is still seen). The check after it uses the hook's result: a cleared
    // text, or a level lowered to llDebug, is not written, while a changed text and name are
    // written as changed.
    void levelThresholdAndHook()
    {
        const QString file = polku(QStringLiteral("taso.xml"));
        TLogEngine engine(llInfo, file);
        QStringList seen;
        engine.SetOnLog([&seen](QString &name, QString &text, TLogLevel &level) {
            seen << text;
            if (text == QStringLiteral("tyhjennä"))
                text.clear();
            if (text == QLatin1String("nosta"))
                level = llDebug;
            if (text == QLatin1String("muuta")) {
                text = QStringLiteral("muutettu");
                name = QStringLiteral("Koukku");
            }
        });
        engine.Log(QString(), QStringLiteral("debug"), llDebug);
        engine.Log(QString(), QStringLiteral("tyhjennä"), llError);
        engine.Log(QString(), QStringLiteral("nosta"), llError);
        // The file must not exist yet; if it does, its content is shown as the failure message.
        QVERIFY2(!QFile::exists(file), readAll(file).constData());
        QCOMPARE(seen, QStringList({QStringLiteral("debug"), QStringLiteral("tyhjennä"), QStringLiteral("nosta")}));

        engine.Log(QString(), QStringLiteral("muuta"), llInfo);
        QCOMPARE(readAll(file), otsake() + "\r\n" + xmlRivi(QStringLiteral("Info"), QStringLiteral("muutettu"), QStringLiteral("Koukku"))
                                     + "\r\n</log>");
    }

    // A level with no name, here 5 under the threshold 7, is still written, but without a type
    // attribute.
    void levelWithoutNameHasNoTypeAttribute()
    {
        const QString file = polku(QStringLiteral("tyypiton.xml"));
        TLogEngine engine(7, file);
        engine.Log(QString(), QStringLiteral("x"), 5);
        QVERIFY(readAll(file).contains(QStringLiteral("<logmsg user=\"%1\" time=").arg(m_user).toLatin1()));
    }

    // The text format has no header and no escaping: each line is preceded by CRLF, the level is
    // padded inside its brackets ("[Info] " against "[Error]") and the name bracket appears only
    // when a name is given.
    void textLines()
    {
        const QString file = polku(QStringLiteral("loki.txt"));
        TLogEngine engine(llDebug, file);
        engine.SetXml(false);
        engine.Log(QString(), QStringLiteral("a<b & c"), llInfo);
        engine.Log(QStringLiteral("Nimi"), QStringLiteral("virhe"), llError);
        engine.Log(QString(), QStringLiteral("d"), llDebug);
        const QString expected = QStringLiteral("\r\n[Info] [2016-03-01 14:05:09][%1] a<b & c"
                                                "\r\n[Error][2016-03-01 14:05:09][%1][Nimi] virhe"
                                                "\r\n[Debug][2016-03-01 14:05:09][%1] d")
                                     .arg(m_user);
        QCOMPARE(readAll(file), expected.toLatin1());
    }

    // A partial closing tag or a missing one is kept byte for byte and the new line is added after
    // it; a full closing tag is dropped with the line end before it and any after it, CRLF or LF
    // only.
    void cutTailIsRepairedWithoutLosingBytes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("kept");
        const QByteArray vanha = otsake() + "\r\n<logmsg>vanha</logmsg>";
        QTest::newRow("cut closing") << QByteArray(vanha + "\r\n</lo") << QByteArray(vanha + "\r\n</lo");
        QTest::newRow("no closing") << vanha << vanha;
        QTest::newRow("line end after closing") << QByteArray(vanha + "\r\n</log>\r\n") << vanha;
        QTest::newRow("lf only") << QByteArray(vanha + "\n</log>") << vanha;
    }

    void cutTailIsRepairedWithoutLosingBytes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, kept);
        const QString file = polku(QStringLiteral("katkennut-%1.xml").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        writeAll(file, before);
        TLogEngine engine(llInfo, file);
        engine.Log(QString(), QStringLiteral("uusi"), llInfo);
        QCOMPARE(readAll(file), kept + "\r\n" + xmlRivi(QStringLiteral("Info"), QStringLiteral("uusi")) + "\r\n</log>");
    }

    // When the folder does not exist it is not created; the line goes to the in-memory list in its
    // XML form instead.
    void unwritableFileKeepsTheLineInMemory()
    {
        TLogEngine engine(llInfo, polku(QStringLiteral("puuttuva/kansio/loki.xml")));
        engine.Log(QString(), QStringLiteral("x"), llInfo);
        QVERIFY(!QFile::exists(polku(QStringLiteral("puuttuva"))));
        QCOMPARE(engine.List(), QStringList({QString::fromLatin1(xmlRivi(QStringLiteral("Info"), QStringLiteral("x")))}));
    }

    // With an empty path every line goes to the memory list. At MaxListLines the list is full; one
    // more line clears it and leaves a single warning prefixed with the timestamp. FlushTo returns
    // true while there are lines to move and false once the list is empty.
    void memoryListOverflowClearsIt()
    {
        TLogEngine engine(llInfo, QString());
        for (int i = 0; i < TLogEngine::MaxListLines; ++i)
            engine.Log(QString(), QStringLiteral("rivi"), llInfo);
        QCOMPARE(engine.List().size(), TLogEngine::MaxListLines);
        engine.Log(QString(), QStringLiteral("rivi"), llInfo);
        QCOMPARE(engine.List(), QStringList({QStringLiteral("2016-03-01T14:05:09.123*** LOG OVERFLOW WARNING (CLEARED) ***")}));

        QStringList out;
        QVERIFY(engine.FlushTo(out));
        QCOMPARE(out.size(), 1);
        QVERIFY(!engine.FlushTo(out));
    }

    // Placeholders match in any case. %exepath gives the folder with its trailing slash and
    // %exename the program name; date and time parts are zero-padded (%Mm gives 03, %nn gives 05).
    // Only the first occurrence is replaced, and the %inipath setting is itself expanded; text
    // without placeholders stays as given.
    void templateExpansion_data()
    {
        QTest::addColumn<QString>("pohja");
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("expected");
        QTest::newRow("beside program") << QStringLiteral("%exepath%exename_LOG.xml") << QString()
                                        << QStringLiteral("/opt/vx/Vexaro_LOG.xml");
        QTest::newRow("daily") << QStringLiteral("%EXEPATH%ExeName_LOG_%YYYY%Mm%dD.xml") << QString()
                               << QStringLiteral("/opt/vx/Vexaro_LOG_20160301.xml");
        QTest::newRow("time and short year") << QStringLiteral("/l/%yy-%hh%nn.txt") << QString()
                                             << QStringLiteral("/l/16-1405.txt");
        QTest::newRow("first occurrence only") << QStringLiteral("%exepath%exepath") << QString()
                                               << QStringLiteral("/opt/vx/%exepath");
        QTest::newRow("ini value expanded") << QStringLiteral("%inipath") << QStringLiteral("%exepath%exename_%dd.xml")
                                            << QStringLiteral("/opt/vx/Vexaro_01.xml");
        QTest::newRow("company folder") << QStringLiteral("/data/3/%exename_LOG.xml") << QString()
                                        << QStringLiteral("/data/3/Vexaro_LOG.xml");
    }

    void templateExpansion()
    {
        QFETCH(QString, pohja);
        QFETCH(QString, ini);
        QFETCH(QString, expected);
        int kysytty = 0;
        // Counts how often the setting is read, so the check below can prove it is read only when
        // needed.
        const auto asetus = [&] {
            ++kysytty;
            return ini;
        };
        QCOMPARE(ExpandLogFileName(pohja, QStringLiteral("/opt/vx/Vexaro"), m_hetki, asetus), expected);
        // The registry's file-name setting is read only for its placeholder.
        QCOMPARE(kysytty, pohja.contains(QStringLiteral("%inipath"), Qt::CaseInsensitive) ? 1 : 0);
    }

    // The extension decides the format regardless of case. With the last argument false the
    // existing global engine stays as it was: still XML and still llInfo, though llDebug and a
    // .txt name are passed. With true it is replaced, and the new engine takes the text format and
    // the date format.
    void setLogEngineChoosesFormatByExtension()
    {
        SetLogEngine(llInfo, polku(QStringLiteral("a.XML")), QStringLiteral("yyyy"), nullptr, true);
        QVERIFY(GetLogEngine()->Xml());
        SetLogEngine(llDebug, polku(QStringLiteral("a.txt")), QStringLiteral("yyyy"), nullptr, false);
        QVERIFY(GetLogEngine()->Xml());
        QCOMPARE(GetLogEngine()->Level(), llInfo);
        SetLogEngine(llDebug, polku(QStringLiteral("a.txt")), QStringLiteral("yyyy"), nullptr, true);
        QVERIFY(!GetLogEngine()->Xml());
        QCOMPARE(GetLogEngine()->DateFormat(), QStringLiteral("yyyy"));
    }

    // Items are joined with commas; an item with a space or comma is quoted and an empty one
    // becomes "". section and mid skip the level, time and user brackets and the space after them.
    // An empty list logs a fixed notice after the name bracket.
    void stringsAsCommaText()
    {
        const QString file = polku(QStringLiteral("lista.txt"));
        TLogEngine engine(llInfo, file);
        engine.SetXml(false);
        LogStrings({QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("d,e"), QString()}, llInfo, &engine);
        LogNamedStrings(QStringLiteral("N"), {}, llInfo, &engine);
        QCOMPARE(engine.List().at(0).section(QLatin1Char(']'), 3).mid(1), QStringLiteral("a,\"b c\",\"d,e\",\"\""));
        QVERIFY(engine.List().at(1).endsWith(QStringLiteral("[N] Empty TStrings!")));
    }

    // In XML the dump nests an element named after the class, with one element per property, here
    // in name order, each carrying its type and an escaped value.
    void componentDumpNestsInXml()
    {
        const QString file = polku(QStringLiteral("komponentti.xml"));
        TLogEngine engine(llInfo, file);
        Laite laite;
        LogNamedComponent(QStringLiteral("Laite"), &laite, llInfo, &engine);
        const QString rivi = engine.List().at(0);
        QVERIFY2(rivi.contains(QStringLiteral("name=\"Laite\"><Laite><lapsi type=\"QObject*\">Nil Object</lapsi>"
                                              "<maara type=\"int\">3</maara><objectName type=\"QString\"></objectName>"
                                              "<teksti type=\"QString\">a&lt;b</teksti></Laite></logmsg>")),
                 qPrintable(rivi));

        engine.SetXml(false);
        // Pointing the child at itself makes the text dump repeat "lapsi=" a few levels and then
        // stop with "...", so the dump ends.
        laite.m_lapsi = &laite;
        LogComponent(&laite, llInfo, &engine);
        const QString teksti = engine.List().at(1);
        QVERIFY2(teksti.contains(QStringLiteral("[Laite] lapsi=lapsi=lapsi=")), qPrintable(teksti));
        QVERIFY(teksti.contains(QStringLiteral("lapsi=...,maara=3")));
        QVERIFY(teksti.endsWith(QStringLiteral("teksti=a<b")));
    }

    // Names outside Latin-1 (an employee, a company, a component) keep every
    // letter in the XML log: read back as XML, the file gives them again.
    void namesOutsideLatin1AreKept()
    {
        const QString file = polku(QStringLiteral("nimet.xml"));
        TLogEngine engine(llInfo, file);
        const QString nimi = QStringLiteral("Łukasz Šimkus – Ärräpää");
        engine.Log(nimi, QStringLiteral("Palkka: ") + nimi, llInfo);
        Laite laite;
        laite.setObjectName(nimi);
        laite.m_teksti = nimi;
        LogNamedComponent(nimi, &laite, llInfo, &engine);
        const QByteArray tavut = readAll(file);
        // Only the XML declaration's two question marks.
        QVERIFY2(tavut.count('?') == 2, tavut.constData());
        QXmlStreamReader xml(tavut);
        QStringList luetut;
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement) {
                for (const QXmlStreamAttribute &a : xml.attributes())
                    luetut << a.value().toString();
            } else if (xml.isCharacters()) {
                luetut << xml.text().toString();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY2(luetut.contains(nimi), qPrintable(luetut.join(u'|')));
        QVERIFY2(luetut.contains(QStringLiteral("Palkka: ") + nimi), qPrintable(luetut.join(u'|')));
        // Four places hold the bare name: the name attribute of each of the two messages, and the
        // component's objectName and teksti elements.
        QCOMPARE(luetut.count(nimi), 4);
    }
};

VX_TEST_MAIN(TestLogEngine)
#include "tst_logengine.moc"
