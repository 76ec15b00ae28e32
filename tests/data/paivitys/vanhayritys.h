/*
 * Builds a company folder at an older data version for the upgrade tests, then tears the
 * process-wide settings down again. The constructor points the global base-data and company
 * folders into a temporary directory and fixes the clock. It sends message boxes into a Laatikot
 * and log lines into lokivirheet and lokiin, then creates that version's tables and writes
 * TIEDOT.DAT. The destructor undoes the message, log, clock and company-folder settings. paivita
 * runs the upgrade, the query and file helpers let a test look at the result, and
 * avauksenKaatumiskoe replays one opening check many times from a saved copy of the database under
 * crashtrial.
 */
#pragma once

// A company at an older data version for the upgrade's tests: its tables
// as that version had them (schema::companyTablesAt), beside the small test
// base data, with TIEDOT.DAT naming the version and the farm chart model.

#include "crashtrial/crashtrial.h"
#include "data/dialogit.h"
#include "data/oletukset.h"
#include "data/paivitys/paivitys.h"
#include "data/paivitys/paivitysyksikko.h"
#include "data/schema/tablecatalogue.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "framework/company/kqviestit.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/kqfileutils.h"
#include "framework/ini/xinifile.h"
#include "framework/log/logengine.h"
#include "kantalauseet.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

// Collects what the code under test would show, one list per kind, and answers every question and
// text prompt with false, so no prompt ever gets a yes or a typed value.
class Laatikot : public KQViestit {
public:
    QStringList virheet;
    QStringList tiedot;
    QStringList varoitukset;
    void virhe(QWidget *, const QString &t) override { virheet << t; }
    void varoitus(QWidget *, const QString &, const QString &t) override { varoitukset << t; }
    void tieto(QWidget *, const QString &t) override { tiedot << t; }
    bool kysy(QWidget *, const QString &, bool) override { return false; }
    bool syote(QWidget *, const QString &, const QString &, QString &) override { return false; }
    // Empties all three lists so a test can check only what a later step reports.
    void tyhjenna()
    {
        virheet.clear();
        tiedot.clear();
        varoitukset.clear();
    }
};

class VanhaYritys {
public:
    // The steps run in this order because the folders, log engine and clock are global: they must
    // point at this instance before the database is made and the version is written. A test that
    // passes no time gets the shared fixed default.
    explicit VanhaYritys(const QString &versio, const QDateTime &nyt = QDateTime(QDate(2017, 6, 15), QTime(12, 0)))
    {
        AsetaOhjelmanOletukset();
        AsetaVirheDialogi([](const QString &) {});
        AsetaKQViestit(&laatikot);
        // Paivitys::Hiljainen is process-wide, so it is set on every construction and a value left
        // by an earlier test does not carry over.
        Paivitys::Hiljainen = false;
        QDir juuri(m_dir.path());
        schema::testdata::buildDataFolders(juuri);
        // Both folder paths end in '/', because later code appends file names straight onto them,
        // as loki does with m_yritys.
        PerusteHakemisto = juuri.filePath(QStringLiteral("perus")) + u'/';
        m_yritys = juuri.filePath(QStringLiteral("vanha")) + u'/';
        juuri.mkpath(QStringLiteral("vanha"));
        YritysHakemisto = m_yritys;
        SetLogEngine(llDebug, juuri.filePath(QStringLiteral("loki.xml")), QString(),
                     [this](QString &, QString &teksti, TLogLevel &taso) {
                         if (taso <= llCritical)
                             lokivirheet << teksti;
                         if (lokiin)
                             lokiin(teksti);
                     },
                     true);
        Clock::setFixed(nyt);
        {
            Database db;
            db.open(m_yritys);
            // All the version's tables and the control row are committed together in one
            // transaction.
            Transaction t(db);
            for (const TableDef &taulu : schema::companyTablesAt(versio))
                Schema::createTable(db, taulu);
            // The control table gets a single row, holding pay year 2016.
            db.execute(QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (PalkkaVuosi) VALUES (2016)"));
            t.commit();
        }
        TXIniFile tiedot(TiedotDatPath(m_yritys));
        tiedot.writeString(QStringLiteral("OHJELMAT"), QStringLiteral("VEXARO"), QStringLiteral("311"));
        tiedot.writeString(QStringLiteral("VEXARO"), QStringLiteral("TYYPPI"), QStringLiteral("311"));
        // An empty version writes no DATA key, so data() then gives readString's empty default.
        if (!versio.isEmpty())
            tiedot.writeString(QStringLiteral("VEXARO"), QStringLiteral("DATA"), versio);
    }

    // m_dir deletes the temporary folder only after this body has run, when members are destroyed;
    // the globals are cleared here first so later code no longer points into it.
    ~VanhaYritys()
    {
        AsetaKQViestit(nullptr);
        SetLogEvent(nullptr);
        Clock::reset();
        YritysHakemisto.clear();
    }

    QString hakemisto() const { return m_yritys; }
    QString juuri() const { return m_dir.path(); }

    // A failed upgrade writes its report to the test's output.
    bool paivita()
    {
        // Upgrades the company to OhjelmanDataVersio(), reading base data from PerusteHakemisto.
        // On failure the report prints the DATA key as TIEDOT.DAT has it, the critical log lines
        // joined with '|', and the last 700 characters of the company log.
        const bool ok = PaivitaKanta(m_yritys, OhjelmanDataVersio(), PerusteHakemisto);
        if (!ok)
            qInfo().noquote() << data() << lokivirheet.join(u'|') << loki().right(700);
        return ok;
    }

    void sql(const QString &lause, const QVariantList &arvot = {}) const { kantalauseet::sql(m_yritys, lause, arvot); }
    QVariant arvo(const QString &lause, const QVariantList &arvot = {}) const
    {
        return kantalauseet::arvo(m_yritys, lause, arvot);
    }

    // Runs `tarkistus` on a connection of its own to the company, as an opening does.
    template <typename Tarkistus>
    void kannassa(Tarkistus tarkistus) const
    {
        Database db;
        db.open(m_yritys);
        tarkistus(db);
    }

    // Reads the table's layout as the database now has it, so a test can check the columns an
    // upgrade added or changed.
    TableDef rakenne(const QString &taulu) const
    {
        Database db;
        db.open(m_yritys);
        return Schema::readTable(db, taulu);
    }

    QString tiedot(const QString &osio, const QString &avain) const
    {
        return TXIniFile(TiedotDatPath(m_yritys)).readString(osio, avain, QString());
    }

    void asetaTiedot(const QString &osio, const QString &avain, const QString &arvo) const
    {
        TXIniFile(TiedotDatPath(m_yritys)).writeString(osio, avain, arvo);
    }

    QString data() const { return tiedot(QStringLiteral("VEXARO"), QStringLiteral("DATA")); }

    // Returns an empty string while the company log file does not exist or cannot be opened; its
    // bytes are read as Latin-1.
    QString loki() const
    {
        QFile f(m_yritys + QStringLiteral("Vexaro_LOG.TXT"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(f.readAll());
    }

    // Public, so tests read the recorded messages and log lines directly.
    Laatikot laatikot;
    QStringList lokivirheet;
    // Sees every line given to the log engine as it is given.
    std::function<void(const QString &)> lokiin;

private:
    QTemporaryDir m_dir;
    QString m_yritys;
};

// Crash trial of a check that runs at a company's opening on its own
// connection: the database as the company has it now is copied aside, and
// every trial starts from that copy. `tila` describes the database file.
inline QString avauksenKaatumiskoe(const VanhaYritys &y, const std::function<void(Database &)> &tarkistus,
                                   const std::function<QString(const QString &kanta)> &tila)
{
    const QString kanta = y.hakemisto() + Database::FileName;
    const QString malli = y.juuri() + QStringLiteral("/malli.sqlite");
    {
        // A TRUNCATE checkpoint moves every committed page from SQLite's write-ahead log into the
        // main file and empties the log, so copying the main file alone captures the database as
        // it stands.
        Database db;
        db.openFile(kanta);
        db.execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    // A model left by an earlier call is removed first, because QFile::copy does not overwrite an
    // existing file.
    QFile::remove(malli);
    if (!QFile::copy(kanta, malli))
        return QStringLiteral("Kopio epäonnistui: ") + malli;
    // The folder is copied out of y so the lambdas capture a string rather than the reference.
    const QString hakemisto = y.hakemisto();
    // Each trial's arrange step deletes the database together with its -wal and -shm files before
    // copying the model back, so no log from a cut-short earlier trial is replayed into the fresh
    // copy. It also gives the restored file owner read and write permission. The operation opens
    // the company folder on a new connection, and the state step hands the database path to tila.
    return crashtrial::run(
        {[=] {
             for (const QString &liite : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                 QFile::remove(kanta + liite);
             QFile::copy(malli, kanta);
             QFile(kanta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
         },
         [=] {
             Database db;
             db.open(hakemisto);
             tarkistus(db);
         },
         [=] { return tila(kanta); }},
        40);
}
