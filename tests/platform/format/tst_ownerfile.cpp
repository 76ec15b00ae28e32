#include "platform/format/ownerfile.h"

#include "crashtrial/crashtrial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

void kirjoita(const QString &polku, const QByteArray &sisalto)
{
    QFile f(polku);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(sisalto);
}

QStringList tiedostot(const QString &kansio)
{
    return QDir(kansio).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// A saved file is whole or as it was, and what a killed write leaves beside
// it is swept at the next start without touching anything it did not make.
class TestOwnerFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("XDG_DATA_HOME", m_tmp.filePath("data").toLocal8Bit());
    }

    void writesOwnerOnlyAndReplaces()
    {
        const QString polku = m_tmp.filePath("maksut.txt");
        kirjoita(polku, "vanha");
        QFile::setPermissions(polku, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        QString virhe;
        QVERIFY(writeOwnerOnlyFile(polku, "uusi", &virhe));
        QFile f(polku);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("uusi"));
        QCOMPARE(QFileInfo(polku).permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(tiedostot(m_tmp.path()), QStringList("maksut.txt"));
        QCOMPARE(tiedostot(unfinishedOwnerFileNotes()), QStringList());

        QVERIFY(!writeOwnerOnlyFile(m_tmp.filePath("eiole/maksut.txt"), "x", &virhe));
        QVERIFY2(virhe.startsWith("Tiedostoa " + m_tmp.filePath("eiole/maksut.txt") + " ei voitu kirjoittaa: "),
                 qPrintable(virhe));
        QCOMPARE(tiedostot(unfinishedOwnerFileNotes()), QStringList());
    }

    // Killed at any write, then started again: the file is the old or the
    // new one, and the temporary copy and its note are gone, while a file of
    // the same form that the program did not make, and the note of a write
    // still running, stay.
    void killedWriteIsSweptAtNextStart()
    {
        const QString kansio = m_tmp.filePath("tallennus");
        const QString polku = kansio + "/palkkalista.pdf";
        const QString vieras = kansio + "/palkkalista.pdf.Ab12Cd";
        const QString kaynnissa = unfinishedOwnerFileNotes() + '/' + QString::number(QCoreApplication::applicationPid())
                                  + "-Xy34Zw";
        const QString kaynnissaOleva = kansio + "/muu.pdf.Qw56Er";
        QByteArray uusi;
        for (int i = 0; i < 200000; ++i)
            uusi.append(char('a' + i % 26));
        crashtrial::Trial koe;
        koe.arrange = [&] {
            QDir(kansio).removeRecursively();
            QDir(unfinishedOwnerFileNotes()).removeRecursively();
            QDir().mkpath(kansio);
            QDir().mkpath(unfinishedOwnerFileNotes());
            kirjoita(polku, "vanha sisältö");
            kirjoita(vieras, "käyttäjän oma");
            kirjoita(kaynnissaOleva, "kesken");
            kirjoita(kaynnissa, QFile::encodeName(kaynnissaOleva));
        };
        koe.operation = [&] {
            QString virhe;
            if (!writeOwnerOnlyFile(polku, uusi, &virhe))
                throw std::runtime_error(virhe.toStdString());
        };
        koe.state = [&] {
            sweepUnfinishedOwnerFiles();
            return crashtrial::fileState(polku) + u'|' + tiedostot(kansio).join(u',') + u'|'
                   + tiedostot(unfinishedOwnerFileNotes()).join(u',');
        };
        const QString tulos = crashtrial::run(koe, 40);
        QVERIFY2(tulos.isEmpty(), qPrintable(tulos));
        QCOMPARE(tiedostot(kansio), QStringList({"muu.pdf.Qw56Er", "palkkalista.pdf", "palkkalista.pdf.Ab12Cd"}));
    }

    // A note of an ended program naming a settings file with the
    // placeholder ".XXXXXX" (as earlier versions wrote them) names no file:
    // the note goes, and the user's files of that look beside the settings
    // file all stay.
    void placeholderNoteTouchesNoFile()
    {
        const QString kansio = m_tmp.filePath("asetukset");
        QDir().mkpath(kansio);
        QDir().mkpath(unfinishedOwnerFileNotes());
        const QStringList omat{"VXOhjaus.ini", "VXOhjaus.ini.XXXXXX", "VXOhjaus.ini.backup", "VXOhjaus.ini.q1W2e3"};
        for (const QString &nimi : omat)
            kirjoita(kansio + u'/' + nimi, "käyttäjän oma");
        // A process number no program has now: a child that has ended.
        const pid_t paattynyt = fork();
        if (paattynyt == 0)
            _exit(0);
        QVERIFY(paattynyt > 0);
        QVERIFY(waitpid(paattynyt, nullptr, 0) == paattynyt);
        const QString muistio = unfinishedOwnerFileNotes() + u'/' + QString::number(paattynyt) + "-Ab12Cd";
        kirjoita(muistio, QFile::encodeName(kansio + "/VXOhjaus.ini.XXXXXX"));
        sweepUnfinishedOwnerFiles();
        QVERIFY(!QFile::exists(muistio));
        QCOMPARE(tiedostot(kansio), omat);
    }
};

QTEST_GUILESS_MAIN(TestOwnerFile)
#include "tst_ownerfile.moc"
