/*
 * Checks IniFile, which reads and writes a file of sections and key=value lines. Reads match
 * section and key names without regard to case, take the first of any duplicates, and decode the
 * file as Windows-1252 or UTF-8. Writes change only the lines they must, end every line in CR LF,
 * keep the file's encoding unless a new character needs UTF-8, and refuse names or values that
 * would break a line. holdChanges gathers writes in memory until commitChanges applies them to the
 * file as it then is. Other tests cover missing and protected files, owner-only permissions,
 * writers running in several processes at once, and a write killed part way.
 */
#include "crashtrial/crashtrial.h"
#include "oikeusrajoitus.h"
#include "platform/format/ownerfile.h"
#include "platform/ini/inifile.h"
#include "platform/apu/samanaikaisetkirjoittajat.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Turns a UTF-8 literal into Windows-1252 bytes, so rows can hold files in that encoding without
// raw byte escapes.
QByteArray ansi(const char *utf8Text)
{
    QStringEncoder encoder("windows-1252");
    return encoder.encode(QString::fromUtf8(utf8Text));
}

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // TIEDOT.DAT inside m_dir; init resets it before every test function.
    QString m_path;

    // Replaces the file at m_path with exactly these bytes.
    void writeBytes(const QByteArray &bytes)
    {
        QFile file(m_path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // The file's current bytes, or an empty array when it cannot be opened.
    QByteArray bytes() const
    {
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    // QtTest runs init before each test function and each data row. Removing the file here means
    // every case starts without one unless it writes its own.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("TIEDOT.DAT"));
        QFile::remove(m_path);
    }

    // A row whose expected value is "<default>" must find nothing: the test passes that text as
    // the default and expects valueExists to be false. A later section with the same name in
    // another case is not merged with the first, so a key found only there is missing. A key above
    // every section and a line starting with ';' are not read as keys of A. Matching double quotes
    // around a value are dropped; a lone quote is kept.
    void readsString_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        const QByteArray vexaro = "[VEXARO]\r\nTEHTY PVM=1.3.2016\r\nDATA=2016.41\r\n";
        QTest::newRow("key in another case") << vexaro << "Vexaro" << "Tehty Pvm" << "1.3.2016";
        QTest::newRow("section in another case") << vexaro << "vexaro" << "DATA" << "2016.41";
        QTest::newRow("blank inside section name")
            << QByteArray("[VEXARO TIEDOSTOT]\nTAULU1=VN_PALKAT\n") << "Vexaro Tiedostot" << "taulu1" << "VN_PALKAT";
        QTest::newRow("LF line ends") << QByteArray("[A]\nk=v\n[B]\nk=w\n") << "B" << "k" << "w";
        QTest::newRow("last line without line end") << QByteArray("[A]\r\nk=v") << "A" << "k" << "v";
        QTest::newRow("blanks around name and value") << QByteArray("[ A ]\n  k  =  v w  \n") << "A" << "k" << "v w";
        QTest::newRow("value is raw after the first equals sign")
            << QByteArray("[A]\nk=b=c;d,e\\f\n") << "A" << "k" << "b=c;d,e\\f";
        QTest::newRow("matching quotes are taken off") << QByteArray("[A]\nk=\"C:\\Data\"\n") << "A" << "k" << "C:\\Data";
        QTest::newRow("single quote kept") << QByteArray("[A]\nk=\"C:\\Data\n") << "A" << "k" << "\"C:\\Data";
        QTest::newRow("empty value") << QByteArray("[A]\nk=\n") << "A" << "k" << "";
        QTest::newRow("first of duplicate keys") << QByteArray("[A]\nk=1\nK=2\n") << "A" << "k" << "1";
        QTest::newRow("first of duplicate sections") << QByteArray("[A]\nk=1\n[a]\nk=2\nm=3\n") << "A" << "k" << "1";
        QTest::newRow("key only in second duplicate section")
            << QByteArray("[A]\nk=1\n[a]\nm=3\n") << "A" << "m" << "<default>";
        QTest::newRow("key before any section") << QByteArray("k=1\n[A]\n") << "A" << "k" << "<default>";
        QTest::newRow("comment is not a key") << QByteArray("[A]\n;k=1\n") << "A" << ";k" << "<default>";
        QTest::newRow("missing section") << vexaro << "Fenmora" << "DATA" << "<default>";
        QTest::newRow("Windows-1252") << ansi("[Paivakirja]\r\nKuittausSelite=Päiväansiot €\r\n")
                                      << "Paivakirja" << "KuittausSelite" << QString::fromUtf8("Päiväansiot €");
        QTest::newRow("UTF-8") << QByteArray("[Paivakirja]\nKuittausSelite=Päiväansiot €\n")
                               << "Paivakirja" << "KuittausSelite" << QString::fromUtf8("Päiväansiot €");
        QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xEF\xBB\xBF[A]\nk=ö\n") << "A" << "k"
                                                    << QString::fromUtf8("ö");
        QTest::newRow("Windows-1252 section and key names")
            << ansi("[Työaika]\r\nAlkaa klo=7\r\n") << QString::fromUtf8("TYÖAIKA") << "alkaa KLO" << "7";
    }

    void readsString()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        writeBytes(file);
        // A fresh IniFile for each row, so nothing carries over between rows.
        const IniFile ini(m_path);
        QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), expected);
        QCOMPARE(ini.valueExists(section, key), expected != QStringLiteral("<default>"));
    }

    // The folder does not exist, so every reader falls back to its default or an empty result.
    void missingFileReadsEmpty()
    {
        const IniFile ini(m_dir.filePath(QStringLiteral("puuttuu/VXOhjaus.ini")));
        QCOMPARE(ini.readString("A", "k", "x"), QStringLiteral("x"));
        QCOMPARE(ini.readInteger("A", "k", 7), 7);
        QVERIFY(ini.readSections().isEmpty());
        QVERIFY(!ini.sectionExists("A"));
    }

    // An integer is an optional sign and digits that fit an int. Anything else, such as the
    // 11-digit value, a decimal comma or the word FALSE, reads as the default -10. Among these
    // rows only "0" gives false; text leaves the Boolean at its default, true.
    void readsIntegerAndBool_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("boolean");
        // Defaults used below: integer -10, Boolean true.
        QTest::newRow("positive") << QByteArray("12") << 12 << true;
        QTest::newRow("signed") << QByteArray("-3") << -3 << true;
        QTest::newRow("plus sign") << QByteArray("+4") << 4 << true;
        QTest::newRow("zero is false") << QByteArray("0") << 0 << false;
        QTest::newRow("one is true") << QByteArray("1") << 1 << true;
        QTest::newRow("text reads as default") << QByteArray("abc") << -10 << true;
        QTest::newRow("TRUE is not an integer") << QByteArray("FALSE") << -10 << true;
        QTest::newRow("empty reads as default") << QByteArray("") << -10 << true;
        QTest::newRow("decimal comma reads as default") << QByteArray("1,5") << -10 << true;
        QTest::newRow("too large reads as default") << QByteArray("99999999999") << -10 << true;
    }

    void readsIntegerAndBool()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, integer);
        QFETCH(bool, boolean);
        writeBytes("[A]\r\nk=" + value + "\r\n");
        const IniFile ini(m_path);
        QCOMPARE(ini.readInteger("A", "k", -10), integer);
        QCOMPARE(ini.readBool("A", "k", true), boolean);
    }

    // readSections lists each section once, spelled as it first appears, so [ohjelmat] adds
    // nothing. readSection and readSectionValues use only the first section of a name, skip a
    // repeated key that differs only in case (vexaro=5), and skip a line with no equals sign.
    // readSectionValues returns whole key=value lines, so "kuvaus=a=b" comes back whole.
    void listsSectionsAndKeys()
    {
        writeBytes("; header comment\n[OHJELMAT]\nVexaro=311\nFenmora=1\nvexaro=5\nnot a key\n"
                   "[Vexaro]\nkuvaus=a=b\n[ohjelmat]\nLomvera=-1\n");
        const IniFile ini(m_path);
        QCOMPARE(ini.readSections(), (QStringList{"OHJELMAT", "Vexaro"}));
        QCOMPARE(ini.readSection("Ohjelmat"), (QStringList{"Vexaro", "Fenmora"}));
        QCOMPARE(ini.readSectionValues("OHJELMAT"), (QStringList{"Vexaro=311", "Fenmora=1"}));
        QCOMPARE(ini.readSectionValues("VEXARO"), (QStringList{"kuvaus=a=b"}));
        QVERIFY(ini.sectionExists("ohjelmat"));
        QVERIFY(!ini.sectionExists("YLEISET"));
        QVERIFY(ini.readSection("YLEISET").isEmpty());
    }

    // A row with a null "before" writes no file, so the write creates one. A changed value keeps
    // its line and the key's spelling. A new key goes right after the section's last entry, before
    // the blank line. A new section is appended after a blank line. LF endings and a missing final
    // line end become CR LF. The value is written exactly as given, blanks and '=' included.
    void writeKeepsUnknownLinesInPlace_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        const QByteArray file = "; kommentti\r\n[YLEISET]\r\nYRITYS=Tila Oy\r\nMUU=x\r\n\r\n"
                                "[Fenmora]\r\nLukko=0\r\n";
        QTest::newRow("changed value keeps its place and spelling")
            << file << "yleiset" << "yritys" << "Uusi Oy"
            << QByteArray("; kommentti\r\n[YLEISET]\r\nYRITYS=Uusi Oy\r\nMUU=x\r\n\r\n[Fenmora]\r\nLukko=0\r\n");
        QTest::newRow("new key goes after the section's last entry")
            << file << "YLEISET" << "UUSI AVAIN" << "1"
            << QByteArray("; kommentti\r\n[YLEISET]\r\nYRITYS=Tila Oy\r\nMUU=x\r\nUUSI AVAIN=1\r\n\r\n"
                          "[Fenmora]\r\nLukko=0\r\n");
        QTest::newRow("new section goes to the end")
            << file << "OHJELMAT" << "Vexaro" << "311"
            << QByteArray("; kommentti\r\n[YLEISET]\r\nYRITYS=Tila Oy\r\nMUU=x\r\n\r\n[Fenmora]\r\nLukko=0\r\n"
                          "\r\n[OHJELMAT]\r\nVexaro=311\r\n");
        QTest::newRow("LF file is written with CR LF")
            << QByteArray("[A]\nk=1\n[B]\nm=2") << "A" << "k" << "3" << QByteArray("[A]\r\nk=3\r\n[B]\r\nm=2\r\n");
        QTest::newRow("new file") << QByteArray() << "Vexaro" << "TEHTY PVM" << "1.3.2016"
                                  << QByteArray("[Vexaro]\r\nTEHTY PVM=1.3.2016\r\n");
        QTest::newRow("value written raw")
            << QByteArray() << "A" << "k" << " a=b;c\\d " << QByteArray("[A]\r\nk= a=b;c\\d \r\n");
    }

    void writeKeepsUnknownLinesInPlace()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        // isNull is true only for a default-constructed QByteArray; those rows mean no file at
        // all.
        if (!before.isNull())
            writeBytes(before);
        IniFile ini(m_path);
        QVERIFY2(ini.writeString(section, key, value), qPrintable(ini.errorString()));
        QCOMPARE(bytes(), after);
    }

    // Integers are written as decimal text and Booleans as 1 or 0, and the matching readers read
    // them back.
    void writesIntegersAndBooleansAsText()
    {
        IniFile ini(m_path);
        QVERIFY(ini.writeInteger("Tulostus", "PalkkalaskelmaKopioidenMaara", -2));
        QVERIFY(ini.writeBool("Tulostus", "Palkkalaskelmakuittaus", true));
        QVERIFY(ini.writeBool("Tulostus", "PaivaTapahtumaKeskihinta", false));
        QCOMPARE(bytes(), QByteArray("[Tulostus]\r\nPalkkalaskelmaKopioidenMaara=-2\r\n"
                                     "Palkkalaskelmakuittaus=1\r\nPaivaTapahtumaKeskihinta=0\r\n"));
        QCOMPARE(ini.readBool("Tulostus", "Palkkalaskelmakuittaus", false), true);
        QCOMPARE(ini.readInteger("Tulostus", "PalkkalaskelmaKopioidenMaara", 1), -2);
    }

    // A Windows-1252 or UTF-8 file keeps its encoding, and a byte order mark is kept. A new or
    // pure-ASCII file is written as Windows-1252, with the euro as one byte. A character that
    // Windows-1252 lacks turns the whole file to UTF-8, so the older "ä" is rewritten in UTF-8
    // too.
    void keepsEncoding_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("Windows-1252 stays Windows-1252")
            << ansi("[A]\r\nk=Päiväansiot\r\n") << QString::fromUtf8("Åke € ö")
            << ansi("[A]\r\nk=Päiväansiot\r\nm=Åke € ö\r\n");
        QTest::newRow("UTF-8 stays UTF-8") << QByteArray("[A]\r\nk=Päiväansiot\r\n") << QString::fromUtf8("ö")
                                           << QByteArray("[A]\r\nk=Päiväansiot\r\nm=ö\r\n");
        QTest::newRow("byte order mark kept") << QByteArray("\xEF\xBB\xBF[A]\r\n") << QString::fromUtf8("ö")
                                              << QByteArray("\xEF\xBB\xBF[A]\r\nm=ö\r\n");
        QTest::newRow("new file is Windows-1252") << QByteArray() << QString::fromUtf8("ä")
                                                  << ansi("[A]\r\nm=ä\r\n");
        QTest::newRow("euro sign is one byte") << QByteArray() << QString::fromUtf8("5 €")
                                               << QByteArray("[A]\r\nm=5 \x80\r\n");
        QTest::newRow("ASCII file becomes Windows-1252") << QByteArray("[A]\n") << QString::fromUtf8("ä")
                                                         << ansi("[A]\r\nm=ä\r\n");
        QTest::newRow("letter outside Windows-1252 turns the file to UTF-8")
            << ansi("[A]\r\nk=ä\r\n") << QString::fromUtf8("Łódź")
            << QByteArray("[A]\r\nk=ä\r\nm=Łódź\r\n");
    }

    void keepsEncoding()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        if (!before.isNull())
            writeBytes(before);
        IniFile ini(m_path);
        QVERIFY(ini.writeString("A", "m", value));
        QCOMPARE(bytes(), after);
        // The value reads back from the file in whichever encoding it was saved.
        QCOMPARE(ini.readString("A", "m", QString()), value);
    }

    // deleteKey removes just that key's line and leaves the comment and the blank line.
    // eraseSection removes the header and its entries up to the next section; names match
    // regardless of case. Deleting or erasing something that does not exist still returns true and
    // leaves every byte as it was.
    void erasesSectionAndDeletesKey()
    {
        writeBytes("[Vexaro]\r\nDATA=2016.41\r\nLukko=311\r\n; oma\r\n\r\n[VEXARO TIEDOSTOT]\r\nTAULU1=VN_PALKAT\r\n"
                   "[Fenmora]\r\nLukko=0\r\n");
        IniFile ini(m_path);
        QVERIFY(ini.deleteKey("VEXARO", "lukko"));
        QVERIFY(ini.eraseSection("Vexaro Tiedostot"));
        QCOMPARE(bytes(), QByteArray("[Vexaro]\r\nDATA=2016.41\r\n; oma\r\n\r\n[Fenmora]\r\nLukko=0\r\n"));

        QVERIFY(ini.deleteKey("Vexaro", "missing"));
        QVERIFY(ini.eraseSection("missing"));
        QVERIFY(ini.deleteKey("missing", "DATA"));
        QCOMPARE(bytes(), QByteArray("[Vexaro]\r\nDATA=2016.41\r\n; oma\r\n\r\n[Fenmora]\r\nLukko=0\r\n"));
    }

    // Each row would otherwise change the file's layout. A line break in the value would add an
    // [OHJELMAT] header and a key of its own. A key holding '=', or starting with '[' or ';',
    // would read back as another key, a section or a comment. A blank-only key, an empty section
    // name and a ']' in a section name are refused too.
    void refusesNamesAndValuesThatBreakLines_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("line break in value") << "A" << "k" << "x\r\n[OHJELMAT]\r\nVexaro=-2";
        QTest::newRow("line feed in key") << "A" << "k\nl" << "x";
        QTest::newRow("equals sign in key") << "A" << "k=l" << "x";
        QTest::newRow("key opening a section") << "A" << "[k" << "x";
        QTest::newRow("key opening a comment") << "A" << ";k" << "x";
        QTest::newRow("empty key") << "A" << " " << "x";
        QTest::newRow("bracket in section") << "A]B" << "k" << "x";
        QTest::newRow("empty section") << "" << "k" << "x";
    }

    void refusesNamesAndValuesThatBreakLines()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        writeBytes("[A]\r\nk=1\r\n");
        IniFile ini(m_path);
        // A refused write returns false, sets errorString and leaves the file unchanged byte for
        // byte.
        QVERIFY(!ini.writeString(section, key, value));
        QVERIFY(!ini.errorString().isEmpty());
        QCOMPARE(bytes(), QByteArray("[A]\r\nk=1\r\n"));
    }

    // The folder is missing, so the write fails and errorString names the path.
    void failedWriteIsReported()
    {
        IniFile ini(m_dir.filePath(QStringLiteral("puuttuva/VXOhjaus.ini")));
        QVERIFY(!ini.writeString("A", "k", "1"));
        QVERIFY(ini.errorString().contains(QStringLiteral("puuttuva/VXOhjaus.ini")));
    }

    // The file is write-only: it exists but cannot be read. The write must fail, and k=1 must
    // stay.
    void unreadableFileIsNotOverwritten()
    {
        writeBytes("[A]\r\nk=1\r\n");
        QFile::setPermissions(m_path, QFile::WriteOwner);
        IniFile ini(m_path);
        bool written = false;
        {
            // The test skips when rajoitus.voimassa() is false, because file permissions then do
            // not hold for this process.
            const OikeusRajoitus rajoitus;
            if (!rajoitus.voimassa())
                QSKIP("file permissions do not bind this process");
            written = ini.writeString("A", "m", "2");
        }
        // Read access is restored before the checks so bytes() can read the file.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!written);
        QCOMPARE(bytes(), QByteArray("[A]\r\nk=1\r\n"));
    }

    // A read-only file: the write fails with the path in errorString, the bytes stay, and no
    // temporary copy is left in the folder.
    void readOnlyFileIsNotReplaced()
    {
        writeBytes("[A]\r\nk=1\r\n");
        QFile::setPermissions(m_path, QFile::ReadOwner);
        IniFile ini(m_path);
        bool written = false;
        {
            const OikeusRajoitus rajoitus;
            if (!rajoitus.voimassa())
                QSKIP("file permissions do not bind this process");
            written = ini.writeString("A", "m", "2");
        }
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(!written);
        QVERIFY(ini.errorString().contains(m_path));
        QCOMPARE(bytes(), QByteArray("[A]\r\nk=1\r\n"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"TIEDOT.DAT"});
    }

    // Writes made while holding reach the file together at the commit; the
    // object's own reads see them before.
    void heldChangesReachTheFileInOneStep()
    {
        writeBytes("[Vexaro]\r\nVERSIO=1\r\n");
        IniFile ini(m_path);
        // From holdChanges on, writes go to memory: readString on this object sees them, but the
        // file does not.
        QVERIFY(ini.holdChanges());
        QVERIFY(ini.writeString("OHJELMAT", "VEXARO", "311"));
        QVERIFY(ini.writeString("Vexaro", "DATA", "2016.41"));
        QCOMPARE(ini.readString("VEXARO", "data", QString()), QStringLiteral("2016.41"));
        QCOMPARE(bytes(), QByteArray("[Vexaro]\r\nVERSIO=1\r\n"));
        QVERIFY(ini.commitChanges());
        // The commit writes both changes at once. DATA joins the existing Vexaro section after
        // VERSIO, and the new OHJELMAT section goes to the end after a blank line.
        QCOMPARE(bytes(), QByteArray("[Vexaro]\r\nVERSIO=1\r\nDATA=2016.41\r\n\r\n[OHJELMAT]\r\nVEXARO=311\r\n"));
        // Afterwards every write goes to the file again.
        QVERIFY(ini.writeString("Vexaro", "TYYPPI", "311"));
        // A fresh object reads the file, which proves the write after the commit was not held.
        QCOMPARE(IniFile(m_path).readString("Vexaro", "TYYPPI", QString()), QStringLiteral("311"));
    }

    // Writes while holding succeed even though the folder is missing; the failure shows only at
    // commitChanges, with the path in errorString.
    void heldChangesThatCannotBeWrittenAreReported()
    {
        IniFile ini(m_dir.filePath(QStringLiteral("puuttuva/TIEDOT.DAT")));
        QVERIFY(ini.holdChanges());
        QVERIFY(ini.writeString("Vexaro", "DATA", "2016.41"));
        QVERIFY(!ini.commitChanges());
        QVERIFY(ini.errorString().contains(QStringLiteral("puuttuva/TIEDOT.DAT")));
    }

    // The files hold personal data; a replaced file keeps what it had.
    void newFileIsTheOwnersOnly()
    {
        IniFile ini(m_path);
        QVERIFY(ini.writeString("XXID", "Use", "1"));
        const QFile::Permissions muut = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        // Only the owner, group and other bits are compared: a new file gets owner read and write
        // and nothing for group or others.
        QCOMPARE(QFile::permissions(m_path) & (muut | QFile::ReadOwner | QFile::WriteOwner),
                 QFile::ReadOwner | QFile::WriteOwner);
        // After group read is added, a rewrite keeps it rather than narrowing the permissions
        // again.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        QVERIFY(ini.writeString("XXID", "Use", "0"));
        QVERIFY(QFile::permissions(m_path) & QFile::ReadGroup);
    }

    // Two objects on one path. Each read goes back to the file, so the second object sees the
    // first one's write and also a change made outside any IniFile. No temporary or lock file
    // stays.
    void writesReachTheFileAtOnce()
    {
        IniFile first(m_path);
        const IniFile second(m_path);
        QVERIFY(first.writeString("Vexaro", "DATA", "2011.22"));
        QCOMPARE(second.readString("VEXARO", "data", QString()), QStringLiteral("2011.22"));
        writeBytes("[Vexaro]\r\nDATA=2016.41\r\n"); // another program changes the file
        QCOMPARE(second.readString("Vexaro", "DATA", QString()), QStringLiteral("2016.41"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"TIEDOT.DAT"});
    }

    // Writers in processes of their own writing the same file at once, a
    // value a call each, lose nothing: every value is in the file, and the
    // lines of the file that were there stay.
    void concurrentWritersLoseNothing_data()
    {
        QTest::addColumn<int>("writers");
        QTest::newRow("two") << 2;
        QTest::newRow("four") << 4;
    }

    void concurrentWritersLoseNothing()
    {
        QFETCH(int, writers);
        const int count = 40;
        writeBytes("[OHJELMAT]\r\nVEXARO=311\r\n");
        // kirjoitaSamanaikaisesti returns an empty text when it succeeds, and otherwise text
        // describing what went wrong.
        const QString failure = kirjoitaSamanaikaisesti(writers, count, m_path);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const IniFile ini(m_path);
        // The checks expect section Testi to hold writers × count keys, where key k<w>_<n> holds
        // k<w>-<n>. For writer 1's fourth write, k1_3 holds k1-3. With two writers that is 80
        // keys.
        QCOMPARE(ini.readSection(QStringLiteral("Testi")).size(), writers * count);
        for (int w = 0; w < writers; ++w) {
            for (int n = 0; n < count; ++n)
                QCOMPARE(ini.readString(QStringLiteral("Testi"), QStringLiteral("k%1_%2").arg(w).arg(n), QString()),
                         QStringLiteral("k%1-%2").arg(w).arg(n));
        }
        // The line that was in the file before the writers started must still be there.
        QCOMPARE(ini.readInteger(QStringLiteral("OHJELMAT"), QStringLiteral("VEXARO"), 0), 311);
        // Hidden files are listed too, so any leftover lock or temporary file, dot-named or not,
        // fails the test.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"TIEDOT.DAT"});
    }

    // Changes held by one writer while another writes the file are made on
    // the file as it is at the commit: neither writer's value is lost.
    void heldChangesKeepOtherWritersValues()
    {
        writeBytes("[Vexaro]\r\nVERSIO=1\r\n");
        IniFile held(m_path);
        QVERIFY(held.holdChanges());
        QVERIFY(held.writeString("Kausiverotilisiirto", "Tilinumero", "FI21"));
        QVERIFY(held.deleteKey("Vexaro", "VERSIO"));
        // A second object writes straight to the file between the hold and the commit.
        QVERIFY(IniFile(m_path).writeString("Kausiverotilisiirto", "SaajanNimi", "Verohallinto"));
        QVERIFY(held.commitChanges());
        // The commit applies the held write and deletion to the file as it is now. SaajanNimi
        // stays and Tilinumero follows it, while the emptied Vexaro header and its blank line
        // remain.
        QCOMPARE(bytes(), QByteArray("[Vexaro]\r\n\r\n[Kausiverotilisiirto]\r\nSaajanNimi=Verohallinto\r\nTilinumero=FI21\r\n"));
    }

    // A write of the control data killed at any write call leaves, once the
    // next start has swept, the old file or the new one and nothing beside
    // it (its temporary copy holds the password hash).
    void killedWriteLeavesNothingAfterTheSweep()
    {
        const QString folder = m_dir.filePath(QStringLiteral("yritys"));
        const QString path = folder + QStringLiteral("/VXOhjaus.ini");
        crashtrial::Trial trial;
        // arrange rebuilds the folder and the old file before each trial, so every kill starts
        // from the same state.
        trial.arrange = [&] {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[XXID]\r\nUse=1\r\nHash=vanha\r\n");
        };
        // A failed write throws, so the trial sees the failure instead of a silent false.
        trial.operation = [&] {
            IniFile ini(path);
            if (!ini.writeString(QStringLiteral("XXID"), QStringLiteral("Hash"), QStringLiteral("uusi")))
                throw std::runtime_error(ini.errorString().toStdString());
        };
        trial.state = [&] {
            sweepUnfinishedOwnerFiles();
            // The lock file a writer killed while holding it leaves is taken
            // over by the next write; it holds nothing.
            QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            left.removeAll(QStringLiteral("VXOhjaus.ini.lock"));
            // The file's state plus the names left beside it, so any leftover temporary copy
            // changes the string.
            return crashtrial::fileState(path) + u'|' + left.join(u',');
        };
        // An empty result means every trial passed; otherwise the text says which trial went
        // wrong.
        const QString result = crashtrial::run(trial, 100);
        QVERIFY2(result.isEmpty(), qPrintable(result));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
