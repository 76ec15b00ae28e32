#include "data/dialogit.h"
#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "framework/company/kqviestit.h"
#include "framework/company/kqyritysrbq.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/kqfileutils.h"
#include "framework/ini/xinifile.h"
#include "framework/log/logengine.h"
#include "oikeusrajoitus.h"
#include "payroll/paa/formpaa.h"
#include "payroll/paa/salasana.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"
#include "virheviestit.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

#include <fcntl.h>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>

// A company, base data or settings database that is missing, not a
// database, damaged, unreadable or read-only ends the start-up with one
// Finnish message that names the file and the fault; a read-only base-data
// folder of a shared installation opens.

namespace {

class EiSalasanaa : public SalasanaDialogit {
public:
    Kysely kysy(QString &) override { return Kysely::Peruuta; }
    bool yritaUudelleen() override { return false; }
    bool vaihda(QString &) override { return false; }
    void ilmoita(const QString &) override {}
};

// The display check's warning on a small screen is no database fault.
class Naytto : public KayttajaViestit {
public:
    void varoitus(const QString &, const QString &) override {}
    void virhe(const QString &) override {}
    void tieto(const QString &) override {}
    bool kysy(const QString &, const QString &) override { return false; }
};

const QString tarmelo = QStringLiteral(" Korjausohjelma Tarmelo voi tarkistaa sen.");
const QString vahingoittunut = QStringLiteral("tiedosto on vahingoittunut tai se ei ole tietokanta");

void kirjoitaTekstia(const QString &tiedosto)
{
    QFile f(tiedosto);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("Tämä ei ole tietokanta.\n");
}

// Overwrites the first page's table of contents after the file header.
void vahingoita(const QString &tiedosto)
{
    QFile f(tiedosto);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(100);
    f.write(QByteArray(400, '\xff'));
}

// Overwrites a table's own page, not the schema: the file opens. With
// aikaSailyy the file keeps its modification time, as a disk that spoils a
// page behind the file system's back leaves it.
void vahingoitaSivu(const QString &hakemisto, bool aikaSailyy = false)
{
    const QByteArray tiedosto = QFile::encodeName(QDir(hakemisto).filePath(Database::FileName));
    struct stat ennen {};
    QCOMPARE(::stat(tiedosto.constData(), &ennen), 0);
    qint64 sivu = 0;
    {
        Database db;
        db.open(hakemisto);
        sivu = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'VN_PALKAT'")).toLongLong();
        // A company the program closed stays in its write-ahead mode.
        if (!aikaSailyy)
            db.scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    QFile f(QString::fromLocal8Bit(tiedosto));
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek((sivu - 1) * 4096);
    f.write(QByteArray(4096, '\x5a'));
    f.close();
    if (aikaSailyy) {
        const struct timespec ajat[2] = {ennen.st_atim, ennen.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, tiedosto.constData(), ajat, 0), 0);
    }
}

void kopioi(const QString &mista, const QString &mihin)
{
    QFile::remove(mihin);
    QVERIFY(QFile::copy(mista, mihin));
    QFile::setPermissions(mihin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

class TestTietokantaviat : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    VirheViestit m_viestit;
    QString m_mallit;   // a sound base data and company to copy from

    QString kansio(const QString &nimi) const { return m_tmp.filePath(nimi) + u'/'; }
    QString perus() const { return kansio(QStringLiteral("perus")); }
    QString asetus() const { return kansio(QStringLiteral("asetus")); }
    QString yritys() const { return kansio(QStringLiteral("yritykset/1")); }
    static QString kanta(const QString &hakemisto) { return hakemisto + Database::FileName; }

    // Sound folders: base data in the rollback journal mode as the
    // installation writes it, no settings yet, a company.
    void teeKansiot()
    {
        for (const QString &k : {perus(), asetus(), yritys()}) {
            QFile::setPermissions(k, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QDir(k).removeRecursively();
            QDir().mkpath(k);
        }
        kopioi(m_mallit + QStringLiteral("perus.sqlite"), kanta(perus()));
        kopioi(m_mallit + QStringLiteral("yritys.sqlite"), kanta(yritys()));
        kopioi(m_mallit + QStringLiteral("TIEDOT.DAT"), TiedotDatPath(yritys()));
    }

    // The start-up as the program runs it: a data module made before the
    // main window, while no log hook shows boxes yet.
    QStringList kaynnista(bool &ok, bool rajoitettu = false, const std::function<void()> &auki = {})
    {
        m_viestit.virheet.clear();
        OikeusRajoitus rajoitus;
        if (rajoitettu && !rajoitus.voimassa())
            return {QStringLiteral("<rajoitus ei voimassa>")};
        SetLogEngine(llInfo, m_tmp.filePath(QStringLiteral("loki.xml")), QStringLiteral("yyyy-mm-dd hh:nn:ss"), nullptr,
                     true);
        TDModVN dm;
        dm.KQYritysRbq1->NaytaModaalisti = [](QDialog *) { return int(QDialog::Rejected); };
        EiSalasanaa s;
        Naytto naytto;
        {
            TFormPaa paa({QStringLiteral("\\PATH=") + yritys()}, &s, &naytto);
            ok = paa.KaynnistysOk;
            if (auki)
                auki();
            paa.close();
        }
        SetLogEvent(nullptr);
        return m_viestit.virheet;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_mallit = kansio(QStringLiteral("mallit"));
        QDir().mkpath(m_mallit);
        const QString perusMalli = kansio(QStringLiteral("perusmalli"));
        QDir().mkpath(perusMalli);
        {
            Database db;
            db.open(perusMalli);
            schema::testdata::buildBaseData(db);
            schema::testdata::buildSettings(db);
            db.scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        QVERIFY(QFile::copy(kanta(perusMalli), m_mallit + QStringLiteral("perus.sqlite")));
        const QString yritysMalli = kansio(QStringLiteral("yritysmalli"));
        QDir().mkpath(yritysMalli);
        PerusteHakemisto = perusMalli;
        QVERIFY(PerustaYrityksenAineisto(yritysMalli, schema::testdata::SecondYear, schema::testdata::FarmModel));
        {
            // The copy is taken whole: the journal is folded into the file.
            Database db;
            db.open(yritysMalli);
            db.scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        QVERIFY(QFile::copy(kanta(yritysMalli), m_mallit + QStringLiteral("yritys.sqlite")));
        QVERIFY(QFile::copy(TiedotDatPath(yritysMalli), m_mallit + QStringLiteral("TIEDOT.DAT")));

        Registry r(Registry::Root::CurrentUser);
        QVERIFY(r.openKey(QStringLiteral("\\Software\\Quenvik Oy"), true));
        r.writeString(QStringLiteral("Yritys"), kansio(QStringLiteral("yritykset")));
        r.writeString(QStringLiteral("Peruste32"), perus());
        r.writeString(QStringLiteral("Asetus32"), asetus());
        r.writeString(QStringLiteral("Ohjelma"), kansio(QStringLiteral("ohjelma")));
        QDir().mkpath(kansio(QStringLiteral("ohjelma")));
        AsetaKQViestit(&m_viestit);
        // The text log's own failure (a company folder nobody may write) is
        // a box of its own; it is recorded among the messages.
        AsetaVirheDialogi([this](const QString &teksti) { m_viestit.virheet << teksti; });
    }

    void cleanupTestCase()
    {
        teeKansiot();
        AsetaKQViestit(nullptr);
    }

    void ehjatKansiotAukeavat()
    {
        teeKansiot();
        bool ok = false;
        QCOMPARE(kaynnista(ok), QStringList());
        QVERIFY(ok);
    }

    // An installation shared by every user of the machine: the base data's
    // folder and file cannot be written, and the program only reads them.
    void kirjoitussuojattuPerustietokansioAukeaa()
    {
        teeKansiot();
        QFile::setPermissions(kanta(perus()), QFileDevice::ReadOwner | QFileDevice::ReadOther);
        QFile::setPermissions(perus(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        bool ok = false;
        const QStringList virheet = kaynnista(ok, true);
        if (virheet == QStringList(QStringLiteral("<rajoitus ei voimassa>")))
            QSKIP("file permissions do not bind this process");
        QCOMPARE(virheet, QStringList());
        QVERIFY(ok);
        QVERIFY(!QFile::exists(kanta(perus()) + QStringLiteral("-wal")));
    }

    // A company closed sound keeps a note of its file, and its next opening
    // does not wait for the page check, which runs beside the work. A file
    // changed since the note is checked before it opens. Damage the note
    // cannot see (the file's size and times as they were) is told by the
    // check beside the work while the window is open, and the opening after
    // that stops.
    void vahinkoMerkinJalkeen_data()
    {
        QTest::addColumn<bool>("aikaSailyy");
        QTest::newRow("tiedosto muuttunut") << false;
        QTest::newRow("tiedosto ennallaan") << true;
    }

    void vahinkoMerkinJalkeen()
    {
        QFETCH(bool, aikaSailyy);
        teeKansiot();
        const QString merkki = yritys() + QStringLiteral("tietokanta.tarkistettu");
        bool ok = false;
        QCOMPARE(kaynnista(ok), QStringList());
        QVERIFY(ok);
        QVERIFY(QFile::exists(merkki));
        QVERIFY(!QFile::exists(kanta(yritys()) + QStringLiteral("-wal")));
        QCOMPARE(QFile::permissions(merkki) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

        vahingoitaSivu(yritys(), aikaSailyy);
        const QString viesti = QStringLiteral("Yrityksen tietokannassa %1 on vahingoittuneita sivuja. Tarkista ja korjaa "
                                              "tietokanta korjausohjelma Tarmelolla ennen kuin jatkat.")
                                   .arg(QDir(yritys()).filePath(Database::FileName));
        if (aikaSailyy) {
            bool kerrottu = false;
            QCOMPARE(kaynnista(ok, false, [&] { kerrottu = QTest::qWaitFor([&] { return m_viestit.virheet.contains(viesti); }); }),
                     QStringList(viesti));
            QVERIFY(ok);
            QVERIFY(kerrottu);
            QVERIFY(!QFile::exists(merkki));
        }
        QCOMPARE(kaynnista(ok), QStringList(viesti));
        QVERIFY(!ok);
    }

    void viat_data()
    {
        QTest::addColumn<QString>("kohde");
        QTest::addColumn<QString>("vika");
        QTest::addColumn<QString>("viesti");   // %1 is the file
        QTest::newRow("perustiedot puuttuvat")
            << "perus" << "puuttuu"
            << QStringLiteral("Perustietojen tietokanta: Tietokantaa %1 ei ole. Tarkista ohjelman asennus.");
        QTest::newRow("perustiedot eivät ole tietokanta")
            << "perus" << "teksti"
            << QStringLiteral("Perustietojen tietokanta: Tietokantaa %1 ei voi avata: ") + vahingoittunut + u'.' + tarmelo;
        QTest::newRow("perustiedot vahingoittuneet")
            << "perus" << "vahingoittunut"
            << QStringLiteral("Perustietojen tietokanta: Tietokantaa %1 ei voi avata: ") + vahingoittunut + u'.' + tarmelo;
        QTest::newRow("perustietoja ei voi lukea")
            << "perus" << "lukukielto"
            << QStringLiteral("Perustietojen tietokanta: Tietokantaa %1 ei voi avata: tiedostoa ei ole tai sitä ei voi "
                              "lukea.")
                   + tarmelo;
        QTest::newRow("perustiedoista puuttuu taulu")
            << "perus" << "taulu puuttuu"
            << QStringLiteral("Perustietojen tietokannasta %1 puuttuu taulu Kunta.") + tarmelo;
        QTest::newRow("asetukset eivät ole tietokanta")
            << "asetus" << "teksti"
            << QStringLiteral("Asetusten tietokanta: Tietokantaa %1 ei voi avata: ") + vahingoittunut + u'.' + tarmelo;
        QTest::newRow("yritys ei ole tietokanta")
            << "yritys" << "teksti"
            << QStringLiteral("Yrityksen tietokanta: Tietokantaa %1 ei voi avata: ") + vahingoittunut + u'.' + tarmelo;
        QTest::newRow("yritys vahingoittunut")
            << "yritys" << "vahingoittunut"
            << QStringLiteral("Yrityksen tietokanta: Tietokantaa %1 ei voi avata: ") + vahingoittunut + u'.' + tarmelo;
        QTest::newRow("yritys kirjoitussuojattu")
            << "yritys" << "kirjoitussuoja"
            << QStringLiteral("Yrityksen tietokanta: Tietokantaa %1 ei voi avata: tiedostoon tai sen kansioon ei voi "
                              "kirjoittaa.")
                   + tarmelo;
        QTest::newRow("yrityksen kuvaus sotkua")
            << "yritys" << "kuvaus sotkua"
            << QStringLiteral("Yrityksen kuvaustiedostoa %2 ei voi lukea: se puuttuu tai on vahingoittunut, eikä siinä ole "
                              "palkanlaskennan tietojen versiota. Yrityksen tietokanta on ennallaan. Palauta tiedosto "
                              "varmuuskopiosta tai ota yhteys ohjelman toimittajaan; älä perusta yritystä uudelleen.");
        QTest::newRow("yrityksen kuvaus puuttuu")
            << "yritys" << "kuvaus puuttuu"
            << QStringLiteral("Yrityksen kuvaustiedostoa %2 ei voi lukea: se puuttuu tai on vahingoittunut, eikä siinä ole "
                              "palkanlaskennan tietojen versiota. Yrityksen tietokanta on ennallaan. Palauta tiedosto "
                              "varmuuskopiosta tai ota yhteys ohjelman toimittajaan; älä perusta yritystä uudelleen.");
        QTest::newRow("yrityksen tietosivu vahingoittunut")
            << "yritys" << "sivu vahingoittunut"
            << QStringLiteral("Yrityksen tietokannassa %1 on vahingoittuneita sivuja. Tarkista ja korjaa tietokanta "
                              "korjausohjelma Tarmelolla ennen kuin jatkat.");
        QTest::newRow("yrityksestä puuttuu taulu")
            << "yritys" << "taulu puuttuu"
            << QStringLiteral("Yrityksen tietokannasta puuttuu taulu: VN_SEPAMaksut. Lisää puuttuvat taulut valitsemalla "
                              "yritysvalikosta Tiedosto > Lisää yritys > \"lisää tietokanta\" (olemassa olevat tiedot "
                              "säilyvät), tai korjaa tietokanta korjausohjelma Tarmelolla.");
        QTest::newRow("yritys toisen ohjelman käytössä")
            << "yritys" << "varattu"
            << QStringLiteral("Yrityksen tietokanta: Tietokantaa %1 ei voi avata: tietokanta on toisen ohjelman käytössä. "
                              "Sulje muut ohjelmat, jotka käyttävät samaa tietokantaa (toinen Vexaro tai Tarmelo, myös "
                              "toisella koneella), ja yritä uudelleen.");
        QTest::newRow("yrityksen kansio kirjoitussuojattu")
            << "yrityskansio" << "kirjoitussuoja"
            << QStringLiteral("Yrityksen tietokanta: Tietokantaa %1 ei voi avata: tiedostoon tai sen kansioon ei voi "
                              "kirjoittaa.")
                   + tarmelo;
    }

    void viat()
    {
        QFETCH(QString, kohde);
        QFETCH(QString, vika);
        QFETCH(QString, viesti);
        teeKansiot();
        const QString hakemisto = kohde == QLatin1String("perus") ? perus()
                                  : kohde == QLatin1String("asetus") ? asetus()
                                                                     : yritys();
        const QString tiedosto = kanta(hakemisto);
        bool rajoitettu = false;
        if (vika == QLatin1String("puuttuu")) {
            QFile::remove(tiedosto);
        } else if (vika == QLatin1String("teksti")) {
            kirjoitaTekstia(tiedosto);
        } else if (vika == QLatin1String("vahingoittunut")) {
            vahingoita(tiedosto);
        } else if (vika == QLatin1String("lukukielto")) {
            QFile::setPermissions(tiedosto, {});
            rajoitettu = true;
        } else if (vika == QLatin1String("taulu puuttuu")) {
            Database db;
            db.open(hakemisto);
            db.execute(kohde == QLatin1String("perus") ? QStringLiteral("DROP TABLE Kunta") : QStringLiteral("DROP TABLE VN_SEPAMaksut"));
            db.scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
        } else if (vika == QLatin1String("kuvaus sotkua")) {
            QFile f(TiedotDatPath(hakemisto));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            static const char sotkua[] = "\x00\x9f\xff garbage \x01\x02";
            f.write(sotkua, sizeof sotkua - 1);
        } else if (vika == QLatin1String("kuvaus puuttuu")) {
            QVERIFY(QFile::remove(TiedotDatPath(hakemisto)));
        } else if (vika == QLatin1String("sivu vahingoittunut")) {
            vahingoitaSivu(hakemisto);
        } else if (vika == QLatin1String("kirjoitussuoja")) {
            if (kohde == QLatin1String("yrityskansio"))
                QFile::setPermissions(hakemisto, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            else
                QFile::setPermissions(tiedosto, QFileDevice::ReadOwner);
            rajoitettu = true;
        }
        // Another program holds the company's database for the whole start-up.
        sqlite3 *toinen = nullptr;
        if (vika == QLatin1String("varattu")) {
            QCOMPARE(sqlite3_open(QFile::encodeName(tiedosto).constData(), &toinen), SQLITE_OK);
            QCOMPARE(sqlite3_exec(toinen, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;",
                                  nullptr, nullptr, nullptr),
                     SQLITE_OK);
        }
        const auto vapauta = qScopeGuard([toinen] { sqlite3_close(toinen); });
        // (The version of the program that opened the company last is no data.)
        const auto kuvaus = [this] {
            QFile f(TiedotDatPath(yritys()));
            if (!f.open(QIODevice::ReadOnly))
                return QByteArrayList {"<puuttuu>"};
            QByteArrayList rivit = f.readAll().split('\n');
            rivit.removeIf([](const QByteArray &rivi) { return rivi.startsWith("VERSIO="); });
            return rivit;
        };
        const QByteArrayList kuvausEnnen = kuvaus();
        bool ok = true;
        const QStringList virheet = kaynnista(ok, rajoitettu);
        // A start-up that stops writes nothing into the company descriptor.
        QCOMPARE(kuvaus(), kuvausEnnen);
        if (virheet == QStringList(QStringLiteral("<rajoitus ei voimassa>")))
            QSKIP("file permissions do not bind this process");
        QVERIFY(!ok);
        QVERIFY(!virheet.isEmpty());
        QCOMPARE(virheet.last(), viesti.arg(viesti.contains(QStringLiteral("%2")) ? TiedotDatPath(hakemisto)
                                                                                  : QDir(hakemisto).filePath(Database::FileName)));
        // Only the text log of a folder nobody may write has a box of its own.
        const QStringList muut = virheet.mid(0, virheet.size() - 1);
        for (const QString &muu : muut)
            QVERIFY2(muu.startsWith(QStringLiteral("IO-Error Vexaro_LOG.TXT")) && kohde == QLatin1String("yrityskansio"),
                     qPrintable(muu));
    }
};

VX_TEST_MAIN(TestTietokantaviat)
#include "tst_tietokantaviat.moc"
