#pragma once

#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QString>

// The properties of one table for the table information window, read from
// the table and from its database's own settings.
struct CURProps {
    int iFields = 0;
    int iRecBufSize = 0;   // bytes of a row by the fields' declared types
    int iIndexes = 0;
    int iValChecks = 0;    // required fields and checks
    int iRefIntChecks = 0; // foreign keys
    qint64 iRestrVersion = 0; // the database's schema version
    int iPasswords = 0;
    QString szCodePage;    // the database's text encoding
    int iBlockSize = 0;    // page size
    qint64 iTblLevel = 0;  // the database's data version
};

// The repair tool's session with the databases it works on: the table
// properties of the information window, and the backup of each database
// taken before the first change a run makes to it.
class TBDEUtil {
public:
    CURProps Props;

    // Fills Props for the table of the path; false when it cannot be read.
    bool FillCURProps(const QString &taulupolku);

    // The backups kept of each database; an older one goes when a new one is made.
    static constexpr int SailytettavatVarmistukset = 5;

    // Copies the database file byte for byte beside itself under the write
    // lock, once per run, as "<name>-varmistus-<yyyyMMdd-HHmmss>[-<n>].sqlite"
    // (the number when a backup of the same second exists; its -wal file
    // beside it as the copy's "-wal" when that holds pages), and removes the
    // oldest of that database's backups beyond SailytettavatVarmistukset.
    // Only then is the file written: the -wal file's pages moved into it,
    // the header's page count set from the file's size and a free list
    // whose count is wrong emptied (otsakkeenKorjaus() tells what was
    // done). Every change a run makes to a database comes after this call.
    // False with the reason in `virhe` when it cannot.
    bool varmuuskopioi(const QString &tietokanta, QString &virhe);
    // What the backup mended in the database's header, once; empty when nothing.
    QString otsakkeenKorjaus(const QString &tietokanta) { return m_otsakkeet.take(tietokanta); }
    // The backup the run took of the database, empty when none.
    QString varmuuskopio(const QString &tietokanta) const { return m_varmistetut.value(tietokanta); }
    // A new run: the next change of each database is backed up again.
    void aloitaAjo()
    {
        m_varmistetut.clear();
        m_otsakkeet.clear();
    }

    // The backups of the database this tool has made, oldest first.
    static QStringList varmistukset(const QString &tietokanta);

private:
    static void poistaVanhatVarmistukset(const QFileInfo &tietokanta, const QString &uusin);

    QHash<QString, QString> m_varmistetut;
    QHash<QString, QString> m_otsakkeet;
};
