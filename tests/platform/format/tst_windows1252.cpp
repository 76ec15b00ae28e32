/*
 * Checks the Windows-1252 conversion and the writer that saves lines in that encoding.
 * toWindows1252 maps each character to its one-byte code and clears its ok flag when the code page
 * lacks a character; fromWindows1252 maps the bytes back. Windows1252Writer gathers lines from
 * addLine and addLines, then save encodes them all, ends each line with CR LF and leaves the file
 * readable and writable by its owner only. A line that cannot be encoded, or a missing folder,
 * makes save fail with a message and leaves any old file as it was.
 */
#include "platform/format/windows1252.h"

#include <QtTest>

class TestWindows1252 : public QObject {
    Q_OBJECT

private slots:
    // Each row must hold both ways: the text encodes to the given bytes with ok set, and the bytes
    // decode back to the same text; the euro sign is a single byte.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a umlaut") << "ä" << QByteArray("\xE4");
        QTest::newRow("o umlaut") << "ö" << QByteArray("\xF6");
        QTest::newRow("a ring") << "å" << QByteArray("\xE5");
        QTest::newRow("capitals") << "ÄÖÅ" << QByteArray("\xC4\xD6\xC5");
        QTest::newRow("euro") << "€" << QByteArray("\x80");
        QTest::newRow("word") << "Päiväansiot" << QByteArray("P\xE4iv\xE4" "ansiot");
        QTest::newRow("ascii") << "000:VSPSERI" << QByteArray("000:VSPSERI");
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        bool ok = false;
        QCOMPARE(toWindows1252(text, &ok), bytes);
        QVERIFY(ok);
        QCOMPARE(fromWindows1252(bytes), text);
    }

    void characterWithoutWindows1252Form_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("cyrillic") << "Жук";
        QTest::newRow("check mark") << "ok ✓";
        QTest::newRow("latin extended") << "Ā";
    }

    void characterWithoutWindows1252Form()
    {
        QFETCH(QString, text);
        // ok starts true so the test proves toWindows1252 clears it.
        bool ok = true;
        toWindows1252(text, &ok);
        QVERIFY(!ok);
    }

    void writerEndsEveryLineWithCrLf()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ilmoitus.txt");
        Windows1252Writer writer;
        writer.addLine("000:VSPSERI");
        writer.addLines({"Päiväansiot", "100:12,50 €"});
        QString error;
        QVERIFY2(writer.save(path, &error), qPrintable(error));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("000:VSPSERI\r\nP\xE4iv\xE4" "ansiot\r\n100:12,50 \x80\r\n"));
        // The files carry identity codes and wages: a new one is its owner's only.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    // A file written over an old one readable by others is its owner's only too.
    void replacedFileIsOwnerOnly()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ilmoitus.txt");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("vanha\r\n");
            old.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        }
        Windows1252Writer writer;
        writer.addLine("uusi");
        QVERIFY(writer.save(path));
        // In Qt, ReadUser, WriteUser and ExeUser are bits for the current user that mirror the
        // owner's bits; masking them out leaves the owner, group and other bits to compare.
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
    }

    // A writer with no lines still creates the file, with zero bytes.
    void emptyWriterWritesAnEmptyFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("tyhja.txt");
        QVERIFY(Windows1252Writer().save(path));
        QCOMPARE(QFileInfo(path).size(), 0);
    }

    void unwritableCharacterLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("ilmoitus.txt");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("vanha\r\n");
        }
        Windows1252Writer writer;
        writer.addLine("Nimi:Virtanen");
        writer.addLine("Nimi:Жуков");
        QString error;
        QVERIFY(!writer.save(path, &error));
        QVERIFY(error.contains("Rivillä 2"));
        QVERIFY(error.contains("Жуков"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("vanha\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"ilmoitus.txt"});
    }

    void missingFolderIsAnError()
    {
        QTemporaryDir dir;
        Windows1252Writer writer;
        writer.addLine("x");
        QString error;
        // The nested folders do not exist, so save fails and the error begins "Tiedostoa ".
        QVERIFY(!writer.save(dir.filePath("ei/ole/kansio.txt"), &error));
        QVERIFY(error.startsWith("Tiedostoa "));
    }
};

QTEST_GUILESS_MAIN(TestWindows1252)
#include "tst_windows1252.moc"
