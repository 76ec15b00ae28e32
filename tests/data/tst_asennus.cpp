/*
 * Checks asennus::AsennaTaiPaivita across the life of one installation, each slot building on the
 * state the earlier ones left, since Qt runs the slots in declaration order. initTestCase points
 * the registry's settings files into a temporary folder through XDG_CONFIG_HOME and
 * XDG_CONFIG_DIRS, and copies the shipped resources there so tests may edit them. Every slot calls
 * the installer with a program folder, those resources and a data folder. It then checks the
 * returned Tulos flags, the registry values rekisteri reads back, the base data through maa, and
 * the template folders. Two slots cut the installer short under crashtrial to show the folders are
 * never left half made.
 */
#include "crashtrial/crashtrial.h"
#include "data/asennus/asennus.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The user's installation: made once, then kept up to date when the program
// folder moves or the shipped base data changes; companies stay as they are.
class TestAsennus : public QObject {
    Q_OBJECT

private:
    // Holds the registry files, the resource copy, the data folder and every program folder the
    // tests name; it lives as long as the test object, so state carries from one slot to the next.
    QTemporaryDir m_tmp;
    QString m_resurssit;
    QString m_data;

    QString kansio(const QString &nimi) const { return m_tmp.filePath(nimi); }

    // Gives an empty string while the key does not exist, as before the first installation.
    QString rekisteri(const QString &nimi) const
    {
        Registry r(Registry::Root::CurrentUser);
        return r.openKeyReadOnly(QStringLiteral("\\Software\\Quenvik Oy")) ? r.readString(nimi) : QString();
    }

    // Reads a country name from the base data database in whatever folder the registry names, so
    // the check follows wherever the installer put the base data.
    QString maa(const QString &tunnus) const
    {
        Database db;
        db.open(rekisteri(QStringLiteral("Peruste32")));
        return db.scalar(QStringLiteral("SELECT NimiSuomi FROM Maat WHERE Tunnus = ?"), {tunnus}).toString();
    }

    // Copies every file below lahde to the same relative path below kohde, making the folders on
    // the way.
    static void kopioi(const QString &lahde, const QString &kohde)
    {
        QDirIterator kaikki(lahde, QDir::Files, QDirIterator::Subdirectories);
        while (kaikki.hasNext()) {
            const QString tiedosto = kaikki.next();
            const QString uusi = QDir(kohde).filePath(QDir(lahde).relativeFilePath(tiedosto));
            QVERIFY(QDir().mkpath(QFileInfo(uusi).path()));
            QVERIFY(QFile::copy(tiedosto, uusi));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // These must be set before any Registry is opened, so every key the installer or the tests
        // write lands in files under the temporary folder.
        qputenv("XDG_CONFIG_HOME", kansio(QStringLiteral("kayttaja")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", kansio(QStringLiteral("kone")).toLocal8Bit());
        const QByteArray lahde = qgetenv("VEXARO_SOURCE_DIR");
        QVERIFY2(!lahde.isEmpty(), "VEXARO_SOURCE_DIR puuttuu");
        m_resurssit = kansio(QStringLiteral("resurssit"));
        // The four resource folders are copied so later slots can change the base data source and
        // the templates without touching the source tree.
        for (const char *osa : {"perusdb", "asetusdb", "tulostepohjat", "mallipohjat"}) {
            kopioi(QDir(QString::fromLocal8Bit(lahde)).filePath(QStringLiteral("resources/") + QLatin1String(osa)),
                   QDir(m_resurssit).filePath(QLatin1String(osa)));
        }
        m_data = kansio(QStringLiteral("data"));
    }

    void ensimmainenAsennus()
    {
        // The first call on an empty registry lays the data folders out below m_data and stores
        // the resources' hash. Both template folders start as copies of the shipped ones.
        const asennus::Tulos tulos = asennus::AsennaTaiPaivita(kansio(QStringLiteral("ohjelma")), m_resurssit, m_data);
        QVERIFY(tulos.uusi);
        QCOMPARE(rekisteri(QStringLiteral("Ohjelma")), kansio(QStringLiteral("ohjelma")));
        QCOMPARE(rekisteri(QStringLiteral("Yritys")), m_data + QStringLiteral("/yritykset"));
        QCOMPARE(rekisteri(QStringLiteral("Peruste32")), m_data + QStringLiteral("/peruste"));
        QCOMPARE(rekisteri(QStringLiteral("Asetus32")), m_data + QStringLiteral("/asetus"));
        QCOMPARE(rekisteri(asennus::TiivisteArvo), asennus::LahteidenTiiviste(m_resurssit));
        QCOMPARE(maa(QStringLiteral("AD")), QStringLiteral("Andorra"));
        QCOMPARE(QDir(m_data + QStringLiteral("/asetus/tulostepohjat")).entryList(QDir::Files),
                 QDir(QDir(m_resurssit).filePath(QStringLiteral("tulostepohjat"))).entryList(QDir::Files));
        QVERIFY(QFileInfo::exists(m_data + QStringLiteral("/asetus/tulostepohjat/Työtodistus.rtf")));
        QCOMPARE(QDir(m_data + QStringLiteral("/peruste/mallipohjat")).entryList(QDir::Files),
                 QDir(QDir(m_resurssit).filePath(QStringLiteral("mallipohjat"))).entryList(QDir::Files));
        QVERIFY(QFileInfo::exists(m_data + QStringLiteral("/peruste/mallipohjat/tyosopimus.malli.rtf")));

        // A company the user adds.
        const QString yritys = m_data + QStringLiteral("/yritykset/1/");
        // The TIEDOT.DAT written here is checked in muuttunutPerustietolahde to show the company
        // stays untouched when the base data is rebuilt.
        QVERIFY(QDir().mkpath(yritys));
        QFile tiedot(yritys + QStringLiteral("TIEDOT.DAT"));
        QVERIFY(tiedot.open(QIODevice::WriteOnly));
        tiedot.write("[OHJELMAT]\r\nVEXARO=311\r\n");
    }

    void ennallaanEiMuutu()
    {
        // Same program folder and unchanged resources as the first installation, so no flag may be
        // set.
        const asennus::Tulos tulos = asennus::AsennaTaiPaivita(kansio(QStringLiteral("ohjelma")), m_resurssit, m_data);
        QVERIFY(!tulos.uusi);
        QVERIFY(!tulos.ohjelmaSiirretty);
        QVERIFY(!tulos.kannatUusittu);
    }

    void siirrettyOhjelmahakemisto()
    {
        const QString uusi = kansio(QStringLiteral("siirretty/app"));
        // The data argument names "muu", yet the registry keeps the first installation's data
        // folders and "muu" is never created; once the installation exists, only the program
        // folder follows the call.
        const asennus::Tulos tulos = asennus::AsennaTaiPaivita(uusi, m_resurssit, kansio(QStringLiteral("muu")));
        QVERIFY(tulos.ohjelmaSiirretty);
        QVERIFY(!tulos.kannatUusittu);
        QCOMPARE(rekisteri(QStringLiteral("Ohjelma")), uusi);
        // The data folders stay where they are.
        QCOMPARE(rekisteri(QStringLiteral("Peruste32")), m_data + QStringLiteral("/peruste"));
        QVERIFY(!QFileInfo::exists(kansio(QStringLiteral("muu"))));
    }

    void muuttunutPerustietolahde()
    {
        // The hash before the edit, to show that the stored one changes.
        const QString vanhaTiiviste = rekisteri(asennus::TiivisteArvo);
        QFile maat(QDir(m_resurssit).filePath(QStringLiteral("perusdb/Maat.csv")));
        QVERIFY(maat.open(QIODevice::ReadOnly));
        QByteArray sisalto = maat.readAll();
        maat.close();
        QVERIFY(sisalto.contains("AD;Andorra;Andorra"));
        // Renaming one country changes the resources' hash and gives maa a visible value to check
        // after the rebuild.
        sisalto.replace("AD;Andorra;Andorra", "AD;Andorran ruhtinaskunta;Andorra");
        QVERIFY(maat.open(QIODevice::WriteOnly | QIODevice::Truncate));
        maat.write(sisalto);
        maat.close();

        const QString yritys = m_data + QStringLiteral("/yritykset/1/TIEDOT.DAT");
        const QDateTime yritysMuokattu = QFileInfo(yritys).lastModified();
        // The program folder is the one the previous slot moved to, so only kannatUusittu may be
        // set.
        const asennus::Tulos tulos = asennus::AsennaTaiPaivita(kansio(QStringLiteral("siirretty/app")), m_resurssit, m_data);
        QVERIFY(tulos.kannatUusittu);
        QVERIFY(!tulos.ohjelmaSiirretty);
        QCOMPARE(maa(QStringLiteral("AD")), QStringLiteral("Andorran ruhtinaskunta"));
        QVERIFY(rekisteri(asennus::TiivisteArvo) != vanhaTiiviste);
        QCOMPARE(rekisteri(asennus::TiivisteArvo), asennus::LahteidenTiiviste(m_resurssit));
        // The databases were swapped in whole; the company is untouched.
        for (const QString &k : {QStringLiteral("/peruste"), QStringLiteral("/asetus")})
            QCOMPARE(QDir(m_data + k).entryList(QDir::Files), QStringList{Database::FileName});
        QCOMPARE(QFileInfo(yritys).lastModified(), yritysMuokattu);
        QVERIFY(QFileInfo::exists(m_data + QStringLiteral("/yritykset/1/TIEDOT.DAT")));
    }

    void puuttuvaKantaRakennetaan()
    {
        // Nothing in the resources changed since the last call, so here the rebuild can only come
        // from the settings database file being missing.
        QVERIFY(QFile::remove(m_data + QStringLiteral("/asetus/") + Database::FileName));
        const asennus::Tulos tulos = asennus::AsennaTaiPaivita(kansio(QStringLiteral("siirretty/app")), m_resurssit, m_data);
        QVERIFY(tulos.kannatUusittu);
        QVERIFY(QFileInfo::exists(m_data + QStringLiteral("/asetus/") + Database::FileName));
    }

    // The templates' folder is the user's once it exists: a template he
    // removed stays removed; a removed folder comes back with the samples.
    void tulostepohjatTulevatVainPuuttuvaanKansioon()
    {
        const QString pohjat = m_data + QStringLiteral("/asetus/tulostepohjat");
        QVERIFY(QFile::remove(pohjat + QStringLiteral("/Työtodistus.rtf")));
        asennus::AsennaTaiPaivita(kansio(QStringLiteral("siirretty/app")), m_resurssit, m_data);
        QVERIFY(QDir(pohjat).exists());
        // The removed template does not come back: an existing folder is left as it is, even when
        // it is empty.
        QVERIFY(QDir(pohjat).entryList(QDir::Files).isEmpty());

        QVERIFY(QDir(pohjat).removeRecursively());
        // With the folder itself gone, the next call copies the samples back and leaves no .kesken
        // staging folder behind.
        asennus::AsennaTaiPaivita(kansio(QStringLiteral("siirretty/app")), m_resurssit, m_data);
        QVERIFY(QFileInfo::exists(pohjat + QStringLiteral("/Työtodistus.rtf")));
        QVERIFY(!QFileInfo::exists(pohjat + QStringLiteral(".kesken")));
    }

    // The templates' folder appears whole or not at all, however the copy
    // is cut short; the next start makes it again.
    void tulostepohjatKopioidaanKokonaan()
    {
        const QString pohjat = m_data + QStringLiteral("/asetus/tulostepohjat");
        crashtrial::Trial koe;
        // Each trial starts with both the templates folder and its .kesken staging folder gone, so
        // every trial repeats the copy from nothing.
        koe.arrange = [pohjat] {
            QDir(pohjat).removeRecursively();
            QDir(pohjat + QStringLiteral(".kesken")).removeRecursively();
        };
        koe.operation = [this] {
            asennus::AsennaTaiPaivita(kansio(QStringLiteral("siirretty/app")), m_resurssit, m_data);
        };
        // The state is "<puuttuu>" while the folder is missing, otherwise one line per file with
        // its crashtrial::fileState; crashtrial::run returning an empty string is the pass.
        koe.state = [pohjat] {
            if (!QDir(pohjat).exists())
                return QStringLiteral("<puuttuu>");
            QString tila;
            for (const QString &nimi : QDir(pohjat).entryList(QDir::Files))
                tila += nimi + u' ' + crashtrial::fileState(QDir(pohjat).filePath(nimi)) + u'\n';
            return tila;
        };
        QCOMPARE(crashtrial::run(koe), QString());
        // One uninterrupted call afterwards leaves the folder whole for the slots that follow.
        asennus::AsennaTaiPaivita(kansio(QStringLiteral("siirretty/app")), m_resurssit, m_data);
        QVERIFY(QFileInfo::exists(pohjat + QStringLiteral("/Työtodistus.rtf")));
    }

    // The templates of the employee template reports are the program's
    // own: a changed shipped template replaces the base data's, one no
    // longer shipped goes, and nothing is left beside the folder.
    void mallipohjatSeuraavatOhjelmaa()
    {
        const QString pohjat = m_data + QStringLiteral("/peruste/mallipohjat");
        const QDir lahde(QDir(m_resurssit).filePath(QStringLiteral("mallipohjat")));
        // The resource copy loses one template and gains another, so the update has both a removal
        // and an addition to carry out.
        QVERIFY(QFile::remove(lahde.filePath(QStringLiteral("tyosopimus.malli.rtf"))));
        QFile uusi(lahde.filePath(QStringLiteral("uusi.malli.rtf")));
        QVERIFY(uusi.open(QIODevice::WriteOnly));
        uusi.write("{\\rtf1 uusi}");
        uusi.close();
        // The settings folder's templates must not be touched by the base data's template update;
        // this modified time is compared afterwards.
        const QDateTime tulostepohjaMuokattu =
            QFileInfo(m_data + QStringLiteral("/asetus/tulostepohjat/Työtodistus.rtf")).lastModified();
        asennus::AsennaTaiPaivita(kansio(QStringLiteral("siirretty/app")), m_resurssit, m_data);
        QCOMPARE(QDir(pohjat).entryList(QDir::Files), lahde.entryList(QDir::Files));
        QVERIFY(!QFileInfo::exists(pohjat + QStringLiteral("/tyosopimus.malli.rtf")));
        QCOMPARE(crashtrial::fileState(pohjat + QStringLiteral("/uusi.malli.rtf")),
                 crashtrial::fileState(lahde.filePath(QStringLiteral("uusi.malli.rtf"))));
        // Only the mallipohjat folder is below peruste, so neither a staging copy nor an old copy
        // of it is left beside it.
        QCOMPARE(QDir(m_data + QStringLiteral("/peruste")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("mallipohjat")});
        QCOMPARE(QFileInfo(m_data + QStringLiteral("/asetus/tulostepohjat/Työtodistus.rtf")).lastModified(),
                 tulostepohjaMuokattu);
    }

    // The base data's templates are wholly the old or wholly the new ones
    // however the update is cut short.
    void mallipohjatVaihtuvatKokonaan()
    {
        const QString pohjat = m_data + QStringLiteral("/peruste/mallipohjat");
        const QDir lahde(QDir(m_resurssit).filePath(QStringLiteral("mallipohjat")));
        // A snapshot of the templates as the previous slot left them; each trial restores it, so
        // the update always starts from the old set.
        const crashtrial::FolderCopy vanhat(pohjat);
        // New content for uusi.malli.rtf in the resources gives the update something to replace.
        QFile muutettu(lahde.filePath(QStringLiteral("uusi.malli.rtf")));
        QVERIFY(muutettu.open(QIODevice::WriteOnly));
        muutettu.write("{\\rtf1 muutettu}");
        muutettu.close();
        crashtrial::Trial koe;
        // vanhat is captured by reference and lives until crashtrial::run returns, within this
        // slot.
        koe.arrange = [&vanhat, pohjat] {
            vanhat.restore();
            QDir(pohjat + QStringLiteral(".kesken")).removeRecursively();
        };
        koe.operation = [this] {
            asennus::AsennaTaiPaivita(kansio(QStringLiteral("siirretty/app")), m_resurssit, m_data);
        };
        koe.state = [pohjat] {
            QString tila;
            for (const QString &nimi : QDir(pohjat).entryList(QDir::Files))
                tila += nimi + u' ' + crashtrial::fileState(QDir(pohjat).filePath(nimi)) + u'\n';
            // An empty folder and a missing one both give "<puuttuu>".
            return tila.isEmpty() ? QStringLiteral("<puuttuu>") : tila;
        };
        QCOMPARE(crashtrial::run(koe), QString());
        // A last full call must leave the new template in place, its fileState matching the
        // resource's.
        asennus::AsennaTaiPaivita(kansio(QStringLiteral("siirretty/app")), m_resurssit, m_data);
        QCOMPARE(crashtrial::fileState(pohjat + QStringLiteral("/uusi.malli.rtf")),
                 crashtrial::fileState(lahde.filePath(QStringLiteral("uusi.malli.rtf"))));
        QVERIFY(!QFileInfo::exists(pohjat + QStringLiteral(".kesken")));
    }

    void koneenAsennusJaaEnnalleen()
    {
        // Writes a program folder into the machine-wide key, which the installer sees alongside
        // the user's.
        Registry kone(Registry::Root::LocalMachine);
        QVERIFY(kone.openKey(QStringLiteral("\\Software\\Quenvik Oy"), true));
        QVERIFY(kone.writeString(QStringLiteral("Ohjelma"), QStringLiteral("/opt/vexaro")));
        // With a machine-wide installation named, the call reports koneenAsennus, and the user's
        // Ohjelma stays the folder from siirrettyOhjelmahakemisto instead of becoming "kolmas".
        const asennus::Tulos tulos = asennus::AsennaTaiPaivita(kansio(QStringLiteral("kolmas")), m_resurssit, m_data);
        QVERIFY(tulos.koneenAsennus);
        QCOMPARE(rekisteri(QStringLiteral("Ohjelma")), kansio(QStringLiteral("siirretty/app")));
    }
};

QTEST_GUILESS_MAIN(TestAsennus)
#include "tst_asennus.moc"
