#include "diary/scale/vaihtotiedosto.h"

#include "data/schema/tablecatalogue.h"
#include "diary/exchange/siirtoloki.h"
#include "framework/files/tyotiedostot.h"
#include "framework/forms/formutils.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"
#include "platform/db/storedvalue.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace vaihtotiedosto {

namespace {

const QString TyoPaate = QStringLiteral(".uusi");
const QString Tiedot = QStringLiteral("VX_Siirto");
const QString Rivimaarat = QStringLiteral("VX_SiirtoRivit");
const QString Tarkisteet = QStringLiteral("VX_SiirtoTarkiste");

void poista(const QString &polku)
{
    for (const char *paate : {"", "-journal", "-wal", "-shm"})
        QFile::remove(polku + QLatin1String(paate));
}

// The writer's time as written: ISO 8601 with the writer's offset from UTC
// ("2017-03-26T03:30:00+00:00"), so that it reads back as the same moment
// on a computer of any time zone.
QString aikaTekstina(const QDateTime &aika)
{
    const QDate p = aika.date();
    const QTime t = aika.time();
    const int erotus = aika.offsetFromUtc();
    const int minuutit = std::abs(erotus) / 60;
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", p.year(), p.month(), p.day(), t.hour(),
                             t.minute(), t.second(), erotus < 0 ? '-' : '+', minuutit / 60, minuutit % 60);
}

// The writer's time read back as this computer's local time: with its
// offset the same moment, or in the earlier form, without one, the clock
// time as written. Invalid when the text is of neither form or
// names no date and time.
QDateTime aikaTekstista(const QString &teksti)
{
    static const QRegularExpression muoto(
        QStringLiteral("^([0-9]{4}-[0-9]{2}-[0-9]{2})T([0-9]{2}:[0-9]{2}:[0-9]{2})(?:([+-])([0-9]{2}):([0-9]{2}))?$"));
    const QRegularExpressionMatch osat = muoto.match(teksti);
    if (!osat.hasMatch())
        return {};
    const QDate paiva = QDate::fromString(osat.captured(1), Qt::ISODate);
    const QTime kello = QTime::fromString(osat.captured(2), Qt::ISODate);
    if (!paiva.isValid() || !kello.isValid())
        return {};
    if (!osat.hasCaptured(3))
        return QDateTime(paiva, kello);
    const int tunnit = osat.captured(4).toInt();
    const int minuutit = osat.captured(5).toInt();
    if (tunnit > 14 || minuutit > 59)
        return {};
    const int erotus = (tunnit * 3600 + minuutit * 60) * (osat.captured(3) == u"-" ? -1 : 1);
    return QDateTime(paiva, kello, Qt::OffsetFromUTC, erotus).toLocalTime();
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

// The SHA-256 of a table's rows in their stored order, each value with its
// stored type, so that any changed byte of any value changes it.
QString tarkiste(Database &db, const QString &skeema, const QString &taulu)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    Statement luku = db.prepare(QStringLiteral("SELECT * FROM %1.%2 ORDER BY rowid").arg(skeema, quoteIdentifier(taulu)));
    const auto pituus = [&](qint64 n) { h.addData(QByteArrayView(reinterpret_cast<const char *>(&n), sizeof n)); };
    while (luku.step()) {
        h.addData("R");
        for (int i = 0; i < luku.columnCount(); ++i) {
            const QVariant v = luku.value(i);
            switch (v.typeId()) {
            case QMetaType::LongLong:
                h.addData("I");
                pituus(v.toLongLong());
                break;
            case QMetaType::Double: {
                h.addData("F");
                const double d = v.toDouble();
                h.addData(QByteArrayView(reinterpret_cast<const char *>(&d), sizeof d));
                break;
            }
            case QMetaType::QString: {
                const QByteArray t = v.toString().toUtf8();
                h.addData("T");
                pituus(t.size());
                h.addData(t);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                h.addData("B");
                pituus(b.size());
                h.addData(b);
                break;
            }
            default:
                h.addData("N");
            }
        }
    }
    return QString::fromLatin1(h.result().toHex());
}

// The largest size a number of a column may have: quantities, prices and
// tares of the diary within what a farm weighs and pays, anything else
// within a billion.
double suurin(const QString &sarake)
{
    static const QHash<QString, double> rajat = {
        {QStringLiteral("maara"), 1e6},  {QStringLiteral("ahinta"), 1e5}, {QStringLiteral("hinta"), 1e5},
        {QStringLiteral("oletushinta"), 1e5}, {QStringLiteral("taara"), 1e4}, {QStringLiteral("korjaus"), 100},
    };
    return rajat.value(sarake.toLower(), 1e9);
}

// The condition a stored value of `f` meets, in SQL over the column.
QString kelpaa(const FieldDef &f)
{
    const QString c = quoteIdentifier(f.name);
    switch (f.type) {
    case FieldType::Number:
    case FieldType::Money:
        return QStringLiteral("(typeof(%1) = 'null' OR (typeof(%1) IN ('integer', 'real') AND abs(%1) <= %2))")
            .arg(c)
            .arg(suurin(f.name), 0, 'g', 17);
    case FieldType::Short:
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
    case FieldType::Logical:
        return QStringLiteral("typeof(%1) IN ('null', 'integer')").arg(c);
    case FieldType::Date:
    case FieldType::Timestamp:
        // A day that exists (the date read back as the same date: no month
        // 19, no 30 February) and a time of day that reads.
        return QStringLiteral("(typeof(%1) = 'null' OR (typeof(%1) = 'text' AND %1 GLOB "
                              "'[0-9][0-9][0-9][0-9]-[0-1][0-9]-[0-3][0-9]*' "
                              "AND date(julianday(substr(%1, 1, 10))) IS substr(%1, 1, 10) "
                              "AND julianday(%1) IS NOT NULL))")
            .arg(c);
    default:
        return {};
    }
}

// The first row of a table whose value does not fit its column (text in a
// number column, a number beyond its column's size or not finite, a date
// that is no date, or any value the company's column does not hold): the
// row's number, the column and the value; empty when all fit.
QString sopimatonArvo(Database &db, const QString &skeema, const TableDef &def)
{
    QStringList tapaukset;
    for (const FieldDef &f : def.fields) {
        const QString ehto = kelpaa(f);
        if (!ehto.isEmpty())
            tapaukset << QStringLiteral("WHEN NOT %1 THEN '%2'").arg(ehto, f.name);
    }
    qint64 rivi = 0;
    QString sarake;
    if (!tapaukset.isEmpty()) {
        Statement s = db.prepare(QStringLiteral("SELECT n, vika FROM (SELECT ROW_NUMBER() OVER (ORDER BY rowid) AS n, CASE %1 END AS vika "
                                                "FROM %2.%3) WHERE vika IS NOT NULL LIMIT 1")
                                     .arg(tapaukset.join(u' '), skeema, quoteIdentifier(def.name)));
        if (s.step()) {
            rivi = s.integer(0);
            sarake = s.text(1);
        }
    }
    // And what the company's columns hold: a value the program's own
    // windows could not store (a text longer than its field, a number of
    // no size, a whole number beyond its column) would be stored by the
    // merge and then set aside by the repair tool.
    if (sarake.isEmpty()) {
        QStringList nimet;
        for (const FieldDef &f : def.fields)
            nimet << quoteIdentifier(f.name);
        Statement s = db.prepare(QStringLiteral("SELECT %1 FROM %2.%3 ORDER BY rowid").arg(nimet.join(u','), skeema, quoteIdentifier(def.name)));
        for (qint64 n = 1; sarake.isEmpty() && s.step(); ++n) {
            for (qsizetype i = 0; i < def.fields.size(); ++i) {
                if (!fitsColumn(def.fields.at(i), s.value(int(i)))) {
                    rivi = n;
                    sarake = def.fields.at(i).name;
                    break;
                }
            }
        }
    }
    if (sarake.isEmpty())
        return {};
    Statement arvo = db.prepare(QStringLiteral("SELECT CAST(%1 AS TEXT) FROM %2.%3 ORDER BY rowid LIMIT 1 OFFSET ?")
                                    .arg(quoteIdentifier(sarake), skeema, quoteIdentifier(def.name)));
    arvo.bind(1, rivi - 1);
    const QString teksti = arvo.step() ? arvo.text(0).left(40) : QString();
    return QStringLiteral("taulun %1 rivin %2 sarakkeen %3 arvo \"%4\" ei kelpaa").arg(def.name).arg(rivi).arg(sarake, teksti);
}

// Writes the file under its temporary name and gives it its name when whole;
// an existing file is replaced only with `korvaa`.
void kirjoitaTiedosto(Database &lahde, const QList<Osa> &osat, const QString &polku, const Kirjoittaja *kirjoittaja,
                      bool korvaa)
{
    if (!korvaa && QFile::exists(polku))
        throw DatabaseError(QStringLiteral("Tiedosto %1 on jo olemassa").arg(nimi(polku)));
    const QString tyo = polku + TyoPaate;
    // A work file already there is another writer's, or one a kill left that
    // the program's next start sweeps: it is not touched.
    if (QFileInfo::exists(tyo) || QFileInfo(tyo).isSymLink())
        throw DatabaseError(QStringLiteral("Tiedosto %1 on jo olemassa: toinen tallennus samaan tiedostoon on kesken tai "
                                           "keskeytyi. Jos mitään ei ole kesken, poista tiedosto ja yritä uudelleen.")
                                .arg(nimi(tyo)));
    tyotiedostot::Kirjaus kirjaus(tyo);
    {
        // Owner-only from the start, before any row is in it.
        QFile tiedosto(tyo);
        if (!tiedosto.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw DatabaseError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa").arg(nimi(polku)));
    }
    kirjaus.tehty();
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
            QStringList tarkistettavat;
            for (const auto &[taulu, rivit] : maarat)
                tarkistettavat << taulu;
            if (kirjoittaja) {
                kohde.execute(QStringLiteral("CREATE TABLE %1 (Rooli TEXT, VaakaId INTEGER, Aika TEXT)").arg(Tiedot));
                kohde.execute(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(Tiedot),
                              {kirjoittaja->rooli, kirjoittaja->vaakaId, aikaTekstina(kirjoittaja->aika)});
                kohde.execute(QStringLiteral("CREATE TABLE %1 (Taulu TEXT, Rivit INTEGER)").arg(Rivimaarat));
                for (const auto &[taulu, rivit] : maarat)
                    kohde.execute(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(Rivimaarat), {taulu, rivit});
                // The writer and the row counts are covered as the rows are.
                tarkistettavat << Tiedot << Rivimaarat;
            }
            kohde.execute(QStringLiteral("CREATE TABLE %1 (Taulu TEXT, Tarkiste TEXT)").arg(Tarkisteet));
            for (const QString &taulu : tarkistettavat)
                kohde.execute(QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(Tarkisteet),
                              {taulu, tarkiste(kohde, QStringLiteral("main"), taulu)});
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
        // The tables of `osat` by the catalogue's names, as the writer names them.
        QStringList taulut;
        for (const Osa &osa : osat)
            taulut << rakenne(osa.taulu).name;
        const bool tarkisteet = Schema::tableExists(db, Tarkisteet, L);
        const bool siirto = Schema::tableExists(db, Tiedot, L);
        // Nothing but the tables written, each under its name as written.
        {
            const QStringList kirjanpito = {Tarkisteet, Tiedot, Rivimaarat};
            Statement kohteet = db.prepare(QStringLiteral("SELECT type, name, tbl_name FROM tiedosto.sqlite_master"));
            while (kohteet.step()) {
                const QString nimi = kohteet.text(1);
                const bool tunnettu = taulut.contains(nimi) || kirjanpito.contains(nimi)
                    || nimi.startsWith(QLatin1String("sqlite_"));
                if (kohteet.text(0) != QLatin1String("table") || kohteet.text(2) != nimi || !tunnettu)
                    throw hylkays(polku, QStringLiteral("siinä on osa \"%1\", jota siirtotiedostossa ei ole; tiedostoa "
                                                        "on muutettu tai se on vioittunut. Vie tiedot uudelleen.")
                                             .arg(nimi.left(40)));
            }
        }
        // Every value of the carried rows as written: any byte changed
        // since is found. A file without the record is refused when it comes
        // from another computer; a backup of an earlier version of this
        // program, made on this computer, is still taken.
        const auto muutettu = [&](const QString &taulu) {
            return hylkays(polku, QStringLiteral("taulun %1 rivit eivät vastaa tiedoston tarkistetta; "
                                                 "tiedostoa on muutettu tai se on vioittunut viennin jälkeen. "
                                                 "Vie tiedot uudelleen.")
                                      .arg(taulu.left(40)));
        };
        // Each table of `osat` is named once, as the writer names it; gives
        // the first name out of place.
        const auto kerranKukin = [&](const QStringList &nimet, const QStringList &sallitut) {
            for (qsizetype i = 0; i < nimet.size(); ++i)
                if (!sallitut.contains(nimet.at(i)) || nimet.indexOf(nimet.at(i)) != i)
                    return nimet.at(i);
            for (const QString &taulu : taulut)
                if (!nimet.contains(taulu))
                    return taulu;
            return QString();
        };
        const auto tarkastaSisalto = [&] {
            if (tarkisteet) {
                QStringList tarkistetut;
                // Files of earlier versions carry no record of the writer and
                // the counts; those of this one record both.
                QStringList sallitut = taulut;
                if (siirto)
                    sallitut << Tiedot << Rivimaarat;
                Statement t = db.prepare(QStringLiteral("SELECT Taulu, Tarkiste, typeof(Taulu), typeof(Tarkiste) "
                                                        "FROM tiedosto.%1 ORDER BY rowid")
                                             .arg(Tarkisteet));
                while (t.step()) {
                    const QString taulu = t.text(0);
                    tarkistetut << taulu;
                    if (t.text(2) != QLatin1String("text") || t.text(3) != QLatin1String("text")
                        || !sallitut.contains(taulu) || tarkiste(db, L, taulu) != t.text(1))
                        throw muutettu(taulu);
                }
                if (const QString taulu = kerranKukin(tarkistetut, sallitut); !taulu.isEmpty())
                    throw muutettu(taulu);
                if (tarkistetut.contains(Tiedot) != tarkistetut.contains(Rivimaarat))
                    throw muutettu(tarkistetut.contains(Tiedot) ? Rivimaarat : Tiedot);
            }
            for (const Osa &osa : osat) {
                const QString vika = sopimatonArvo(db, L, rakenne(osa.taulu, osa.sarakkeet));
                if (!vika.isEmpty())
                    throw hylkays(polku, vika);
            }
        };
        Kirjoittaja k;
        if (!siirto) {
            tarkastaSisalto();
            return k;
        }
        if (!tarkisteet)
            throw hylkays(polku, QStringLiteral("siinä ei ole rivien tarkistetta, joten sen sisältöä ei voi varmistaa "
                                                "(tiedosto on tehty ohjelman aiemmalla versiolla). Päivitä ohjelma "
                                                "myös toiselle koneelle ja vie tiedot uudelleen."));
        // One writer: a payroll or scale computer, a station id, and the
        // time in the form it was written.
        Statement tiedot = db.prepare(QStringLiteral("SELECT Rooli, VaakaId, Aika, typeof(Rooli), typeof(VaakaId), "
                                                     "typeof(Aika) FROM tiedosto.%1")
                                          .arg(Tiedot));
        int kirjoittajia = 0;
        bool kelpaa = true;
        while (tiedot.step()) {
            ++kirjoittajia;
            k.rooli = tiedot.text(0);
            k.vaakaId = tiedot.value(1).toInt();
            const QString aika = tiedot.text(2);
            k.aika = aikaTekstista(aika);
            kelpaa = kelpaa && tiedot.text(3) == QLatin1String("text") && tiedot.text(4) == QLatin1String("integer")
                && tiedot.text(5) == QLatin1String("text")
                && (k.rooli == siirtoloki::rooli(true) || k.rooli == siirtoloki::rooli(false))
                && tiedot.value(1).toLongLong() >= 0 && tiedot.value(1).toLongLong() <= std::numeric_limits<int>::max()
                && k.aika.isValid();
        }
        if (kirjoittajia != 1 || !kelpaa)
            throw hylkays(polku, QStringLiteral("sen kirjoittajan tiedot eivät kelpaa; tiedostoa on muutettu tai se on "
                                                "vioittunut viennin jälkeen. Vie tiedot uudelleen."));
        const auto vajaa = [&](const QString &taulu) {
            return hylkays(polku, QStringLiteral("taulun %1 rivimäärä ei täsmää, tiedosto on vajaa").arg(taulu.left(40)));
        };
        QStringList lasketut;
        Statement maarat = db.prepare(QStringLiteral("SELECT Taulu, Rivit, typeof(Taulu), typeof(Rivit) "
                                                     "FROM tiedosto.%1 ORDER BY rowid")
                                          .arg(Rivimaarat));
        while (maarat.step()) {
            const QString taulu = maarat.text(0);
            lasketut << taulu;
            if (maarat.text(2) != QLatin1String("text") || maarat.text(3) != QLatin1String("integer")
                || !taulut.contains(taulu)
                || db.scalar(QStringLiteral("SELECT COUNT(*) FROM tiedosto.") + quoteIdentifier(taulu)).toLongLong()
                       != maarat.value(1).toLongLong())
                throw vajaa(taulu);
        }
        if (const QString taulu = kerranKukin(lasketut, taulut); !taulu.isEmpty())
            throw vajaa(taulu);
        tarkastaSisalto();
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

QDateTime varmuuskopionAika(const QString &nimi, const QDateTime &tiedostonAika)
{
    static const QRegularExpression muoto(QStringLiteral("^backup_([0-9]{4})_([1-9][0-9]?)_([1-9][0-9]?)_([0-9]{3,6})_VN_PK[A-Z]?[0-9]*\\.DB$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch osat = muoto.match(nimi);
    if (!osat.hasMatch())
        return {};
    const QDate paiva(osat.captured(1).toInt(), osat.captured(2).toInt(), osat.captured(3).toInt());
    if (!paiva.isValid())
        return {};
    // A number of one or two digits, the second without a leading zero.
    const auto luku = [](const QString &t, int suurin) {
        return (t.size() == 1 || (t.size() == 2 && t.at(0) != u'0')) && t.toInt() <= suurin ? t.toInt() : -1;
    };
    const QString kello = osat.captured(4);
    QList<QTime> ajat;
    for (int t = 1; t <= 2; ++t) {
        for (int m = 1; m <= 2; ++m) {
            const int s = int(kello.size()) - t - m;
            if (s < 1 || s > 2)
                continue;
            const int tunti = luku(kello.left(t), 23);
            const int minuutti = luku(kello.mid(t, m), 59);
            const int sekunti = luku(kello.mid(t + m), 59);
            if (tunti >= 0 && minuutti >= 0 && sekunti >= 0)
                ajat << QTime(tunti, minuutti, sekunti);
        }
    }
    if (ajat.isEmpty())
        return {};
    std::sort(ajat.begin(), ajat.end());
    const QTime oma = tiedostonAika.time();
    for (const QTime &aika : std::as_const(ajat)) {
        if (tiedostonAika.date() == paiva && aika == QTime(oma.hour(), oma.minute(), oma.second()))
            return QDateTime(paiva, aika);
    }
    return QDateTime(paiva, ajat.first());
}

} // namespace vaihtotiedosto
