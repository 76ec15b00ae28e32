#include "crashtrial/crashtrial.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/kqfileutils.h"
#include "framework/ini/xinifile.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/format/ownerfile.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

class Kysyja : public PoistonKysyja {
public:
    void tiedota(const QString &text) override { tiedotteet << text; }
    bool vahvista(const QString &text) override
    {
        kysymykset << text;
        return vastaus;
    }
    QStringList tiedotteet;
    QStringList kysymykset;
    bool vastaus = true;
};

} // namespace

class TestTiedotDat : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    int m_n = 0;

    // A company folder under the companies root with TIEDOT.DAT holding `text`.
    QString yritys(const QByteArray &text)
    {
        const QString dir = m_tmp.filePath(QStringLiteral("yritykset/%1").arg(++m_n));
        QDir().mkpath(dir);
        QFile f(dir + QStringLiteral("/TIEDOT.DAT"));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return dir;
    }

    static void kosketa(const QString &path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    static void luoTaulut(const QString &dir, const QStringList &taulut)
    {
        Database db;
        db.open(dir);
        for (const QString &t : taulut)
            db.execute(QStringLiteral("CREATE TABLE ") + quoteIdentifier(t) + QStringLiteral(" (a INTEGER)"));
    }

    QString juuri() const { return m_tmp.filePath(QStringLiteral("yritykset")); }

private slots:
    void readers()
    {
        const QString dir = yritys("[YLEISET]\r\nYRITYS=Maatila Oy\r\n[OHJELMAT]\r\nVEXARO=311\r\nFenmora=1\r\n"
                                   "[Fenmora]\r\nKuvaus=Maatalous\r\n");
        QCOMPARE(HaeYrityksenNimi(dir), QStringLiteral("Maatila Oy"));
        QCOMPARE(HaeVexaroTila(dir), 311);
        QCOMPARE(HaeFenmoraTila(dir + QLatin1Char('/')), 1);
        QCOMPARE(HaeOhjelmanTila(dir, QStringLiteral("lomvera")), 0);
        QCOMPARE(HaeFenmoraKuvaus(dir), QStringLiteral("Maatalous"));
        QStringList ohjelmat;
        QCOMPARE(HaeOhjelmat(dir, ohjelmat), 2);
        QCOMPARE(ohjelmat, QStringList({QStringLiteral("VEXARO"), QStringLiteral("FENMORA")}));

        const QString tyhja = m_tmp.filePath(QStringLiteral("eiole"));
        QCOMPARE(HaeYrityksenNimi(tyhja), QString());
        QCOMPARE(HaeVexaroTila(tyhja), 0);
    }

    void lockAndUnlock()
    {
        const QString dir = yritys("[OHJELMAT]\r\nVEXARO=311\r\n");
        LukitseOhjelma(dir, QStringLiteral("Vexaro"));
        QCOMPARE(HaeVexaroTila(dir), -2);
        QCOMPARE(TXIniFile(TiedotDatPath(dir)).readInteger(QStringLiteral("VEXARO"), QStringLiteral("LUKKO"), 0), 311);
        LukitseOhjelma(dir, QStringLiteral("VEXARO"));
        QCOMPARE(TXIniFile(TiedotDatPath(dir)).readInteger(QStringLiteral("Vexaro"), QStringLiteral("Lukko"), 0), 311);

        QVERIFY(VapautaOhjelma(dir, QStringLiteral("VEXARO")));
        QCOMPARE(HaeVexaroTila(dir), 311);
        QVERIFY(!TXIniFile(TiedotDatPath(dir)).valueExists(QStringLiteral("Vexaro"), QStringLiteral("Lukko")));
        QVERIFY(!VapautaOhjelma(dir, QStringLiteral("Vexaro")));
        QCOMPARE(HaeVexaroTila(dir), 311);
    }

    void lockLeavesOtherStates_data()
    {
        QTest::addColumn<int>("tila");
        QTest::newRow("0") << 0;
        QTest::newRow("-1") << -1;
        QTest::newRow("-2") << -2;
    }

    void lockLeavesOtherStates()
    {
        QFETCH(int, tila);
        const QString dir = yritys(QStringLiteral("[OHJELMAT]\r\nVexaro=%1\r\n").arg(tila).toLatin1());
        LukitseOhjelma(dir, QStringLiteral("Vexaro"));
        QCOMPARE(HaeVexaroTila(dir), tila);
        QVERIFY(!TXIniFile(TiedotDatPath(dir)).valueExists(QStringLiteral("Vexaro"), QStringLiteral("Lukko")));
    }

    void registerProgram()
    {
        Clock::FixedScope kello(QDateTime(QDate(2016, 3, 1), QTime(14, 5, 9)));
        const QString dir = yritys("");
        RekisteroiOhjelma(dir, QStringLiteral("Vexaro"), 311);
        RekisteroiOhjelma(dir, QStringLiteral("Vexaro"), 311);
        TXIniFile ini(TiedotDatPath(dir));
        QCOMPARE(ini.readInteger(QStringLiteral("OHJELMAT"), QStringLiteral("Vexaro"), 0), 311);
        QCOMPARE(ini.readInteger(QStringLiteral("OHJELMAT"), QStringLiteral("Lomvera"), 0), -1);
        QCOMPARE(ini.readInteger(QStringLiteral("Vexaro"), QStringLiteral("VUOSI"), 0), 2000);
        // The descriptor keeps its dates in one form, as a new company's has it.
        QCOMPARE(ini.readString(QStringLiteral("Vexaro"), QStringLiteral("TEHTY PVM"), QString()), QStringLiteral("01.03.2016"));
        QCOMPARE(ini.readString(QStringLiteral("Vexaro"), QStringLiteral("TEHTY AIKA"), QString()), QStringLiteral("14:05:09"));
        QStringList tiedostot;
        HaeOhjelmanTiedostot(dir, QStringLiteral("Vexaro"), tiedostot);
        QCOMPARE(tiedostot.size(), 1);
        QVERIFY(tiedostot.first().endsWith(QStringLiteral("_LOG")));
    }

    void removeProgramKeepsSharedFiles()
    {
        const QString dir = yritys("[OHJELMAT]\r\nVEXARO=311\r\nLomvera=-1\r\nFenmora=1\r\n"
                                   "[VEXARO TIEDOSTOT]\r\nTAULU1=VN_PALKAT\r\nTAULU2=TiliK\r\nTAULU3=ALV\r\n"
                                   "TIEDOSTOT1=Vexaro_LOG.xml\r\nTIEDOSTOT2=VXOhjaus.ini\r\nHakemisto1=AINEISTO\r\n"
                                   "[Vexaro]\r\nDATA=2016.41\r\n[VexaroExtra]\r\nx=1\r\n"
                                   "[Fenmora TIEDOSTOT]\r\nTAULU1=tilik\r\nTAULU2=ALV\r\n[Fenmora]\r\nKuvaus=K\r\n");
        luoTaulut(dir, {QStringLiteral("VN_PALKAT"), QStringLiteral("TiliK"), QStringLiteral("ALV")});
        kosketa(dir + QStringLiteral("/Vexaro_LOG.xml"));
        kosketa(dir + QStringLiteral("/VXOhjaus.ini"));
        kosketa(dir + QStringLiteral("/VXOhjaus.bak"));
        QDir().mkpath(dir + QStringLiteral("/aineisto"));

        Kysyja kysyja;
        QVERIFY(PoistaOhjelmaYrityksesta(dir, QStringLiteral("Vexaro"), juuri(), kysyja));

        Database db;
        db.open(dir);
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(name) FROM (SELECT name FROM sqlite_master "
                                          "WHERE type = 'table' ORDER BY name)"))
                     .toString(),
                 QStringLiteral("ALV,TiliK"));
        db.close();
        QVERIFY(!QFile::exists(dir + QStringLiteral("/Vexaro_LOG.xml")));
        QVERIFY(!QFile::exists(dir + QStringLiteral("/VXOhjaus.ini")));
        QVERIFY(QFile::exists(dir + QStringLiteral("/VXOhjaus.bak")));
        QVERIFY(QFileInfo(dir + QStringLiteral("/aineisto")).isDir());

        TXIniFile ini(TiedotDatPath(dir));
        QCOMPARE(ini.readSection(QStringLiteral("OHJELMAT")), QStringList({QStringLiteral("Fenmora")}));
        QVERIFY(!ini.sectionExists(QStringLiteral("Vexaro")));
        QVERIFY(!ini.sectionExists(QStringLiteral("Vexaro Tiedostot")));
        QVERIFY(!ini.sectionExists(QStringLiteral("VexaroExtra")));
        QVERIFY(ini.sectionExists(QStringLiteral("Fenmora TIEDOSTOT")));
        QVERIFY(kysyja.kysymykset.isEmpty());
    }

    void removeWithoutDataTellsAndKeepsAll()
    {
        const QString dir = yritys("[OHJELMAT]\r\nFenmora=1\r\n[Fenmora]\r\nKuvaus=Maatalous\r\n");
        Kysyja kysyja;
        QVERIFY(!PoistaOhjelmaYrityksesta(dir, QStringLiteral("Vexaro"), juuri(), kysyja));
        QCOMPARE(kysyja.tiedotteet, QStringList({QStringLiteral("Yritys ei sisällä Maatalous tiedostoja !")}));
        QCOMPARE(HaeFenmoraTila(dir), 1);
    }

    void namesThatAreNotPlainAreSkipped()
    {
        const QString dir = yritys("[OHJELMAT]\r\nVexaro=311\r\n[Vexaro TIEDOSTOT]\r\nTIEDOSTOT1=../uhri.txt\r\n"
                                   "TIEDOSTOT2=*\r\nTIEDOSTOT3=TIEDOT.DAT\r\nTIEDOSTOT4=tietokanta.sqlite\r\n"
                                   "TIEDOSTOT5=/tmp/x\r\n[OHJELMAT2]\r\n");
        kosketa(m_tmp.filePath(QStringLiteral("yritykset/uhri.txt")));
        kosketa(dir + QStringLiteral("/muu.txt"));
        luoTaulut(dir, {QStringLiteral("Jaa")});
        Kysyja kysyja;
        QVERIFY(PoistaOhjelmaYrityksesta(dir, QStringLiteral("Vexaro"), juuri(), kysyja));
        QVERIFY(QFile::exists(m_tmp.filePath(QStringLiteral("yritykset/uhri.txt"))));
        QVERIFY(QFile::exists(dir + QStringLiteral("/muu.txt")));
        QVERIFY(QFile::exists(dir + QStringLiteral("/tietokanta.sqlite")));
        QVERIFY(QFile::exists(TiedotDatPath(dir)));
        QVERIFY(kysyja.kysymykset.isEmpty()); // other files are left in the folder
    }

    void emptyCompanyFolderIsRemovedOnYes_data()
    {
        QTest::addColumn<bool>("vastaus");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void emptyCompanyFolderIsRemovedOnYes()
    {
        QFETCH(bool, vastaus);
        const QString dir = yritys("[OHJELMAT]\r\nVexaro=311\r\n[Vexaro TIEDOSTOT]\r\nTAULU1=VN_PALKAT\r\n");
        luoTaulut(dir, {QStringLiteral("VN_PALKAT")});
        Kysyja kysyja;
        kysyja.vastaus = vastaus;
        QVERIFY(PoistaOhjelmaYrityksesta(dir, QStringLiteral("Vexaro"), juuri(), kysyja));
        QCOMPARE(kysyja.kysymykset,
                 QStringList({QStringLiteral("Hakemisto: ") + dir
                              + QStringLiteral("\n\rei sisällä enää minkään ohjelman tiedostoja\n\rPoistetaanko tyhjä hakemisto ?")}));
        QCOMPARE(QFileInfo::exists(dir), !vastaus);
    }

    void folderOutsideCompaniesRootIsNotOffered()
    {
        const QString dir = m_tmp.filePath(QStringLiteral("muualla/7"));
        QDir().mkpath(dir);
        TXIniFile(TiedotDatPath(dir)).writeInteger(QStringLiteral("OHJELMAT"), QStringLiteral("Vexaro"), 311);
        Kysyja kysyja;
        QVERIFY(PoistaOhjelmaYrityksesta(dir, QStringLiteral("Vexaro"), juuri(), kysyja));
        QVERIFY(kysyja.kysymykset.isEmpty());
        QVERIFY(QFileInfo::exists(dir));
    }

    void onlyTransferMarkLeftIsNotOffered()
    {
        const QString dir = yritys("[OHJELMAT]\r\nVexaro=311\r\nFBSiirtotehty=1\r\n");
        Kysyja kysyja;
        QVERIFY(PoistaOhjelmaYrityksesta(dir, QStringLiteral("Vexaro"), juuri(), kysyja));
        QVERIFY(kysyja.kysymykset.isEmpty());
    }

    void aineistoDirIsCreatedAndRegisteredOnce()
    {
        const QString dir = yritys("[Fenmora TIEDOSTOT]\r\nHakemisto1=x\r\nHakemisto3=y\r\n");
        YritysHakemisto = dir + QLatin1Char('/');
        QCOMPARE(GetAineistoDir(), dir + QStringLiteral("/aineisto/"));
        QVERIFY(QFileInfo(dir + QStringLiteral("/aineisto")).isDir());
        QCOMPARE(GetAineistoDir(), dir + QStringLiteral("/aineisto/"));
        TXIniFile ini(TiedotDatPath(dir));
        QCOMPARE(ini.readSection(QStringLiteral("Fenmora TIEDOSTOT")).size(), 3);
        QCOMPARE(ini.readString(QStringLiteral("Fenmora TIEDOSTOT"), QStringLiteral("Hakemisto2"), QString()),
                 QStringLiteral("aineisto"));
        QCOMPARE(ini.readString(QStringLiteral("Fenmora TIEDOSTOT"), QStringLiteral("Hakemisto3"), QString()),
                 QStringLiteral("y"));
    }

    // A writer of TIEDOT.DAT killed at any point of its save leaves the
    // old file or the new one; the lock file it held, which no process
    // holds any more, is taken and removed by the next writer, whose value
    // is kept: once the next start has swept and the next writer has
    // written, nothing but TIEDOT.DAT is left in the folder.
    void killedWritersLockGoesWithTheNextWriter()
    {
        const QString dir = m_tmp.filePath(QStringLiteral("kaatuva"));
        const QString path = TiedotDatPath(dir);
        crashtrial::Trial trial;
        trial.arrange = [&] {
            QDir(dir).removeRecursively();
            QDir().mkpath(dir);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[OHJELMAT]\r\nVEXARO=311\r\nFenmora=1\r\n[Fenmora]\r\nKuvaus=Maatalous\r\n");
        };
        trial.operation = [&] { PoistaOsio(dir, QStringLiteral("Fenmora")); };
        trial.state = [&] {
            sweepUnfinishedOwnerFiles();
            if (!TXIniFile(path).writeString(QStringLiteral("FENMORA"), QStringLiteral("AineistoRikki"), QStringLiteral("0")))
                return QStringLiteral("the next writer failed");
            QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
            left.removeAll(QStringLiteral("TIEDOT.DAT"));
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            return QString::fromLatin1(file.readAll()) + u'|' + left.join(u',');
        };
        const QString result = crashtrial::run(trial, 100);
        QVERIFY2(result.isEmpty(), qPrintable(result));
    }
};

QTEST_GUILESS_MAIN(TestTiedotDat)
#include "tst_tiedotdat.moc"
