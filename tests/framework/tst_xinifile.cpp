/*
 * Tests TXIniFile's helpers for numbered keys, where a key is a list name followed by a number
 * inside a section. Every case writes its INI text into a new file under one temporary directory
 * owned by the test object and opens that file. The expectations show that section names, key
 * names and values are matched without regard to case, and that a new number fills the first
 * unused slot.
 */
#include "framework/ini/xinifile.h"

#include <QTemporaryDir>
#include <QtTest>

class TestXIniFile : public QObject {
    Q_OBJECT
private:
    // Lives as long as the test object, so files from every slot stay until the whole test ends.
    QTemporaryDir m_tmp;
    // Gives each file a distinct name: the first call writes t1.ini, the next t2.ini.
    int m_n = 0;

    // A new file holding `text`.
    QString tiedosto(const QByteArray &text)
    {
        const QString path = m_tmp.filePath(QStringLiteral("t%1.ini").arg(++m_n));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }

private slots:
    void nextKeyNumber_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected");
        // Numbers 1, 2 and 4 are taken, so the first unused one, 3, is expected.
        QTest::newRow("gap") << QByteArray("[S]\r\nTAULU1=a\r\nTAULU2=b\r\nTAULU4=c\r\n") << QStringLiteral("TAULU") << 3;
        QTest::newRow("case ignored") << QByteArray("[s]\r\ntaulu1=a\r\nTaulu2=b\r\n") << QStringLiteral("TAULU") << 3;
        QTest::newRow("empty section") << QByteArray("[S]\r\n") << QStringLiteral("TAULU") << 1;
        QTest::newRow("missing section") << QByteArray("[X]\r\nTAULU1=a\r\n") << QStringLiteral("TAULU") << 1;
        // VanhaHakemisto1 does not count because the name must start the key, and HAKEMISTO12
        // leaves 1 free, so 1 is expected.
        QTest::newRow("name inside key") << QByteArray("[S]\r\nVanhaHakemisto1=a\r\nHAKEMISTO12=b\r\n")
                                         << QStringLiteral("Hakemisto") << 1;
        // Only TIEDOSTOT keys count; TAULU1 belongs to another list, so the answer is 2.
        QTest::newRow("other lists") << QByteArray("[S]\r\nTIEDOSTOT1=a\r\nTAULU1=b\r\n") << QStringLiteral("TIEDOSTOT") << 2;
    }

    void nextKeyNumber()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, name);
        QFETCH(int, expected);
        // The section is always S; only the text and list name vary per row.
        QCOMPARE(TXIniFile(tiedosto(text)).NextKeyNumber(QStringLiteral("S"), name), expected);
    }

    void writeNumberedValueAddsOnlyNewValues()
    {
        TXIniFile ini(tiedosto("[VEXARO TIEDOSTOT]\r\nTAULU1=VN_PALKAT\r\nTAULU2=VN_HENKILOT\r\nTAULU4=ALV\r\n"));
        const QString section = QStringLiteral("Vexaro Tiedostot");
        QString key;
        // The value already sits under TAULU2 in another case, so the call succeeds, gives back
        // that key and adds nothing.
        QVERIFY(ini.WriteNumberedValue(section, QStringLiteral("TAULU"), key, QStringLiteral("vn_henkilot")));
        QCOMPARE(key, QStringLiteral("TAULU2"));
        // A new value goes into the gap left by TAULU1, TAULU2 and TAULU4, giving TAULU3.
        QVERIFY(ini.WriteNumberedValue(section, QStringLiteral("TAULU"), key, QStringLiteral("TiliK")));
        QCOMPARE(key, QStringLiteral("TAULU3"));
        QCOMPARE(ini.readString(section, QStringLiteral("taulu3"), QString()), QStringLiteral("TiliK"));
        // Three original keys plus TAULU3; the repeated value added none.
        QCOMPARE(ini.readSection(section).size(), 4);

        // In a section that does not exist yet the key takes the list name as given, so it is
        // Hakemisto1.
        QVERIFY(ini.WriteNumberedValue(QStringLiteral("Uusi"), QStringLiteral("Hakemisto"), key, QStringLiteral("aineisto")));
        QCOMPARE(key, QStringLiteral("Hakemisto1"));
    }

    void findKeyByValue()
    {
        // MUU1 has the sought value under another list name and is skipped; the match is TAULU2,
        // returned in upper case.
        TXIniFile ini(tiedosto("[S]\r\nTAULU1=a\r\nMUU1=Vexaro_LOG\r\nTAULU2=Vexaro_LOG\r\n"));
        QCOMPARE(ini.FindKeyByValue(QStringLiteral("s"), QStringLiteral("taulu"), QStringLiteral("VEXARO_log")),
                 QStringLiteral("TAULU2"));
        // No key of the list holds the value, so an empty string comes back.
        QCOMPARE(ini.FindKeyByValue(QStringLiteral("S"), QStringLiteral("TAULU"), QStringLiteral("x")), QString());
    }

    void readKeyNamesAndValues()
    {
        TXIniFile ini(tiedosto("[S]\r\nTaulu1=vn_palkat\r\nHakemisto1=aineisto\r\nTaulu2=b=c\r\n"));
        QStringList names;
        ini.ReadKeyNames(QStringLiteral("S"), QStringLiteral("taulu"), names);
        // Names come back in upper case, and Hakemisto1 is left out because it is not a TAULU key.
        QCOMPARE(names, QStringList({QStringLiteral("TAULU1"), QStringLiteral("TAULU2")}));
        QStringList values;
        ini.ReadKeyValues(QStringLiteral("S"), QString(), values);
        // An empty name takes every key; values come back upper-cased, and the line Taulu2=b=c is
        // expected to give C.
        QCOMPARE(values, QStringList({QStringLiteral("VN_PALKAT"), QStringLiteral("AINEISTO"), QStringLiteral("C")}));
        values.clear();
        // No key name contains palk, yet vn_palkat is returned, so here the second argument is
        // matched against the values.
        ini.ReadKeyValues(QStringLiteral("S"), QStringLiteral("palk"), values);
        QCOMPARE(values, QStringList({QStringLiteral("VN_PALKAT")}));
    }
};

QTEST_GUILESS_MAIN(TestXIniFile)
#include "tst_xinifile.moc"
