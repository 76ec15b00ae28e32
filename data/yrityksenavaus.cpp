/*
 * Checks a company folder when it is opened and turns each failure into a message for the user,
 * empty when there is none. AvausVirheEnnenPaivitysta reads the descriptor's data version, opens
 * the database read-only, and, unless the integrity note is valid, runs SivujenVirhe's page check
 * on that same connection. PuuttuvatYritystaulut compares the database with the catalogue of
 * company tables. Database errors are caught and turned into messages by TietokantaVirhe.
 */
#include "data/yrityksenavaus.h"

#include "data/eheysmerkki.h"
#include "data/schema/tablecatalogue.h"
#include "data/tietokantavirhe.h"
#include "framework/company/tiedotdat.h"
#include "framework/ini/xinifile.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString Tarmelo = QStringLiteral("Tarkista ja korjaa tietokanta korjausohjelma Tarmelolla ennen kuin jatkat.");

// Empty when the descriptor exists and its DATA value under VEXARO, trimmed, is four digits, a
// point and one to three digits, such as "1234.5"; a missing file reads as an empty version and
// fails.
QString kuvausVirhe(const QString &hakemisto)
{
    const QString tiedosto = TiedotDatPath(hakemisto);
    const QString versio = QFileInfo(tiedosto).isFile()
        ? TXIniFile(tiedosto).readString(QStringLiteral("VEXARO"), QStringLiteral("DATA"), QString())
        : QString();
    static const QRegularExpression muoto(QStringLiteral("^\\d{4}\\.\\d{1,3}$"));
    if (muoto.match(versio.trimmed()).hasMatch())
        return {};
    return QStringLiteral("Yrityksen kuvaustiedostoa %1 ei voi lukea: se puuttuu tai on vahingoittunut, eikä siinä ole "
                          "palkanlaskennan tietojen versiota. Yrityksen tietokanta on ennallaan. Palauta tiedosto "
                          "varmuuskopiosta tai ota yhteys ohjelman toimittajaan; älä perusta yritystä uudelleen.")
        .arg(QDir::toNativeSeparators(tiedosto));
}

} // namespace

QString AvausVirheEnnenPaivitysta(const QString &yritysHakemisto, bool &sivutTarkistettu)
{
    // Cleared first so that every early return reports the pages as unchecked.
    sivutTarkistettu = false;
    if (const QString virhe = kuvausVirhe(yritysHakemisto); !virhe.isEmpty())
        return virhe;
    // Before any connection of this opening makes a log beside the file.
    const bool merkitty = EheysMerkki::voimassa(yritysHakemisto);
    Database db;
    try {
        db.openReadOnly(yritysHakemisto);
    } catch (const DatabaseError &e) {
        return TietokantaVirhe(Tietokantalaji::Yritys, e);
    }
    // With a valid note the page check is left to the caller, and sivutTarkistettu stays false.
    if (merkitty)
        return {};
    sivutTarkistettu = true;
    return SivujenVirhe(db);
}

QString SivujenVirhe(Database &db)
{
    bool ehja = false;
    try {
        // The check reads every page once: a small page cache serves it as
        // well as a large one and keeps the whole file out of memory.
        db.execute(QStringLiteral("PRAGMA cache_size=-2048"));
        // quick_check(1) reports at most one problem; anything but the single text "ok" counts as
        // damage.
        ehja = db.scalar(QStringLiteral("PRAGMA quick_check(1)")).toString() == QLatin1String("ok");
    } catch (const DatabaseError &e) {
        // The check may stop at the damage instead of telling it.
        if (e.kind() != DatabaseError::Kind::Corrupt)
            return TietokantaVirhe(Tietokantalaji::Yritys, e);
    }
    // A Corrupt error leaves ehja false and so falls through to the damaged-pages message.
    if (ehja)
        return {};
    return QStringLiteral("Yrityksen tietokannassa %1 on vahingoittuneita sivuja. ").arg(QDir::toNativeSeparators(db.filePath()))
        + Tarmelo;
}

QString PuuttuvatYritystaulut(Database &db)
{
    QStringList puuttuvat;
    try {
        // Every missing table is collected rather than stopping at the first, so one message names
        // them all.
        for (const TableDef &taulu : schema::companyTables()) {
            if (!Schema::tableExists(db, taulu.name))
                puuttuvat << taulu.name;
        }
    } catch (const DatabaseError &e) {
        return TietokantaVirhe(Tietokantalaji::Yritys, e);
    }
    if (puuttuvat.isEmpty())
        return {};
    // Example: two missing tables read "taulut: A, B", a single one reads "taulu: A".
    return QStringLiteral("Yrityksen tietokannasta puuttuu %1: %2. Lisää puuttuvat taulut valitsemalla yritysvalikosta "
                          "Tiedosto > Lisää yritys > \"lisää tietokanta\" (olemassa olevat tiedot säilyvät), tai "
                          "korjaa tietokanta korjausohjelma Tarmelolla.")
        .arg(puuttuvat.size() == 1 ? QStringLiteral("taulu") : QStringLiteral("taulut"), puuttuvat.join(QStringLiteral(", ")));
}
