#include "diary/scale/vaihtotiedosto.h"

#include "data/schema/tablecatalogue.h"
#include "framework/forms/formutils.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>

namespace vaihtotiedosto {

namespace {

const QString TyoPaate = QStringLiteral(".uusi");
const QString Tiedot = QStringLiteral("VX_Siirto");
const QString Rivimaarat = QStringLiteral("VX_SiirtoRivit");

void poista(const QString &polku)
{
    for (const char *paate : {"", "-journal", "-wal", "-shm"})
        QFile::remove(polku + QLatin1String(paate));
}

QString nimi(const QString &polku)
{
    return QDir::toNativeSeparators(polku);
}

// The table with the catalogue's columns (those of `sarakkeet` when given),
// without its indexes: the file is read whole.
TableDef rakenne(const QString &taulu, const QStringList &sarakkeet = {})
{
    const TableDef *def = schema::companyTable(taulu);
    if (!def)
        throw DatabaseError(QStringLiteral("Taulua %1 ei tunneta").arg(taulu));
    TableDef tulos;
    tulos.name = def->name;
    for (const FieldDef &f : def->fields) {
        if (sarakkeet.isEmpty() || sarakkeet.contains(f.name, Qt::CaseInsensitive))
            tulos.fields.append(f);
    }
    return tulos;
}

qint64 kopioi(Database &lahde, const Osa &osa, Database &kohde)
{
    const TableDef def = rakenne(osa.taulu, osa.sarakkeet);
    Schema::createTable(kohde, def);
    QStringList sarakkeet, paikat;
    for (const FieldDef &f : def.fields) {
        sarakkeet << quoteIdentifier(f.name);
        paikat << QStringLiteral("?");
    }
    Statement luku = lahde.prepare(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY rowid")
                                       .arg(sarakkeet.join(u','), quoteIdentifier(def.name),
                                            osa.ehto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + osa.ehto));
    for (int i = 0; i < int(osa.arvot.size()); ++i)
        luku.bind(i + 1, osa.arvot.at(i));
    Statement kirjoitus = kohde.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(quoteIdentifier(def.name), sarakkeet.join(u','), paikat.join(u',')));
    qint64 rivit = 0;
    while (luku.step()) {
        kirjoitus.reset();
        for (int i = 0; i < int(def.fields.size()); ++i)
            kirjoitus.bind(i + 1, luku.value(i));
        kirjoitus.execute();
        ++rivit;
    }
    return rivit;
}

// Writes the file under its temporary name and gives it its name when whole;
// an existing file is replaced only with `korvaa`.
void kirjoitaTiedosto(Database &lahde, const QList<Osa> &osat, const QString &polku, const Kirjoittaja *kirjoittaja,
                      bool korvaa)
{
    if (!korvaa && QFile::exists(polku))
        throw DatabaseError(QStringLiteral("Tiedosto %1 on jo olemassa").arg(nimi(polku)));
    const QString tyo = polku + TyoPaate;
    poista(tyo);
    {
        // Owner-only from the start, before any row is in it.
        QFile tiedosto(tyo);
        if (!tiedosto.open(QIODevice::WriteOnly)
            || !tiedosto.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw DatabaseError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa").arg(nimi(polku)));
    }
    try {
        Database kohde;
        kohde.openFile(tyo);
        {
            Transaction t(kohde);
            kohde.execute(QStringLiteral("PRAGMA application_id = %1").arg(SovellusTunnus));
            kohde.execute(QStringLiteral("PRAGMA user_version = %1").arg(Versio));
            QList<QPair<QString, qint64>> maarat;
            for (const Osa &osa : osat)
                maarat.append({rakenne(osa.taulu).name, kopioi(lahde, osa, kohde)});
            if (kirjoittaja) {
                kohde.execute(QStringLiteral("CREATE TABLE %1 (Rooli TEXT, VaakaId INTEGER, Aika TEXT)").arg(Tiedot));
                kohde.execute(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(Tiedot),
                              {kirjoittaja->rooli, kirjoittaja->vaakaId, kirjoittaja->aika.toString(Qt::ISODate)});
                kohde.execute(QStringLiteral("CREATE TABLE %1 (Taulu TEXT, Rivit INTEGER)").arg(Rivimaarat));
                for (const auto &[taulu, rivit] : maarat)
                    kohde.execute(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(Rivimaarat), {taulu, rivit});
            }
            t.commit();
        }
        kohde.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        kohde.close();
        if (korvaa) {
            // Journals left beside the old file must not be applied to the new.
            for (const char *paate : {"-journal", "-wal", "-shm"})
                QFile::remove(polku + QLatin1String(paate));
        }
        if ((!korvaa && QFile::exists(polku))
            || std::rename(QFile::encodeName(tyo).constData(), QFile::encodeName(polku).constData()) != 0)
            throw DatabaseError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa").arg(nimi(polku)));
    } catch (...) {
        poista(tyo);
        throw;
    }
}

// A refusal of a file, told apart from SQLite's own failures.
class Hylkays : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

Hylkays hylkays(const QString &polku, const QString &syy)
{
    return Hylkays(QStringLiteral("Tiedostoa %1 ei voi käyttää: %2").arg(nimi(polku), syy));
}

} // namespace

void kirjoita(Database &lahde, const QList<Osa> &osat, const QString &polku)
{
    kirjoitaTiedosto(lahde, osat, polku, nullptr, false);
}

void vie(Database &lahde, const QList<Osa> &osat, const QString &polku, const Kirjoittaja &kirjoittaja)
{
    kirjoitaTiedosto(lahde, osat, polku, &kirjoittaja, true);
}

void avaa(const QString &polku, Database &kohde)
{
    kohde.openFile(polku);
    if (kohde.scalar(QStringLiteral("PRAGMA application_id")).toInt() != SovellusTunnus
        || kohde.scalar(QStringLiteral("PRAGMA user_version")).toInt() != Versio) {
        kohde.close();
        throw DatabaseError(QStringLiteral("Tiedosto %1 ei ole päiväkirjan siirto- tai varmuuskopiotiedosto")
                                .arg(QDir::toNativeSeparators(polku)));
    }
}

void liita(Database &db, const QString &nimi, const QString &polku)
{
    // A file name given as a URI carries the read-only mode.
    const QString uri = QString::fromLatin1(QUrl::fromLocalFile(QFileInfo(polku).absoluteFilePath()).toEncoded())
        + QStringLiteral("?mode=ro");
    db.execute(QStringLiteral("ATTACH DATABASE ? AS ") + quoteIdentifier(nimi), {uri});
}

void irrota(Database &db, const QString &nimi)
{
    db.execute(QStringLiteral("DETACH DATABASE ") + quoteIdentifier(nimi));
}

Kirjoittaja tarkasta(const QString &polku, const QList<Osa> &osat)
{
    if (!QFileInfo(polku).isFile())
        throw hylkays(polku, QStringLiteral("tiedostoa ei löydy"));
    const QString L = QStringLiteral("tiedosto");
    Database db;
    db.openFile(QStringLiteral(":memory:"));
    try {
        liita(db, L, polku);
        // Reading the schema finds a file that is not a database.
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM tiedosto.sqlite_master"));
    } catch (const DatabaseError &) {
        throw hylkays(polku, QStringLiteral("se ei ole tietokanta tai se on vioittunut"));
    }
    try {
        if (db.scalar(QStringLiteral("PRAGMA tiedosto.application_id")).toInt() != SovellusTunnus)
            throw hylkays(polku, QStringLiteral("se ei ole tämän ohjelman päiväkirjan siirto- tai varmuuskopiotiedosto"));
        const int versio = db.scalar(QStringLiteral("PRAGMA tiedosto.user_version")).toInt();
        if (versio != Versio)
            throw hylkays(polku, QStringLiteral("sen tiedostomuoto on %1, tämä ohjelma lukee muotoa %2; "
                                                "käytä samaa ohjelmaversiota molemmilla koneilla")
                                     .arg(versio)
                                     .arg(Versio));
        if (db.scalar(QStringLiteral("PRAGMA tiedosto.integrity_check")).toString() != QLatin1String("ok"))
            throw hylkays(polku, QStringLiteral("tiedosto on vioittunut"));
        for (const Osa &osa : osat) {
            const TableDef odotettu = rakenne(osa.taulu, osa.sarakkeet);
            if (!Schema::tableExists(db, odotettu.name, L))
                throw hylkays(polku, QStringLiteral("siitä puuttuu taulu %1").arg(odotettu.name));
            const TableDef luettu = Schema::readTable(db, odotettu.name, L);
            for (const FieldDef &f : odotettu.fields) {
                if (luettu.fieldIndex(f.name) < 0)
                    throw hylkays(polku, QStringLiteral("sen taulusta %1 puuttuu sarake %2").arg(odotettu.name, f.name));
            }
        }
        Kirjoittaja k;
        if (!Schema::tableExists(db, Tiedot, L))
            return k;
        Statement tiedot = db.prepare(QStringLiteral("SELECT Rooli, VaakaId, Aika FROM tiedosto.%1").arg(Tiedot));
        if (tiedot.step()) {
            k.rooli = tiedot.text(0);
            k.vaakaId = tiedot.value(1).toInt();
            k.aika = QDateTime::fromString(tiedot.text(2), Qt::ISODate);
        }
        Statement maarat = db.prepare(QStringLiteral("SELECT Taulu, Rivit FROM tiedosto.%1").arg(Rivimaarat));
        while (maarat.step()) {
            const QString taulu = maarat.text(0);
            if (!Schema::tableExists(db, taulu, L)
                || db.scalar(QStringLiteral("SELECT COUNT(*) FROM tiedosto.") + quoteIdentifier(taulu)).toLongLong()
                       != maarat.value(1).toLongLong())
                throw hylkays(polku, QStringLiteral("taulun %1 rivimäärä ei täsmää, tiedosto on vajaa").arg(taulu));
        }
        return k;
    } catch (const Hylkays &) {
        throw;
    } catch (const DatabaseError &) {
        // SQLite's own failure while reading: a damaged page.
        throw hylkays(polku, QStringLiteral("tiedosto on vioittunut"));
    }
}

QString varmuuskopionNimi(const QDateTime &aika)
{
    const QDate p = aika.date();
    const QTime t = aika.time();
    return QStringLiteral("backup_%1_%2_%3_%4%5%6_VN_PK.DB")
        .arg(p.year()).arg(p.month()).arg(p.day()).arg(t.hour()).arg(t.minute()).arg(t.second());
}

QString varmuuskopionPolku(const QString &kansio, const QDateTime &aika)
{
    QString k = QDir::fromNativeSeparators(kansio);
    if (!k.endsWith(u'/'))
        k += u'/';
    return UniqueFileName(k + varmuuskopionNimi(aika));
}

} // namespace vaihtotiedosto
