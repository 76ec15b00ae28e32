#include "diary/scale/vaihtotiedosto.h"

#include "data/schema/tablecatalogue.h"
#include "framework/forms/formutils.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace vaihtotiedosto {

namespace {

const QString TyoPaate = QStringLiteral(".uusi");

void poista(const QString &polku)
{
    for (const char *paate : {"", "-journal", "-wal", "-shm"})
        QFile::remove(polku + QLatin1String(paate));
}

// The table with the catalogue's columns, without its indexes: the file is
// read whole.
TableDef rakenne(const QString &taulu)
{
    const TableDef *def = schema::companyTable(taulu);
    if (!def)
        throw DatabaseError(QStringLiteral("Taulua %1 ei tunneta").arg(taulu));
    TableDef tulos;
    tulos.name = def->name;
    tulos.fields = def->fields;
    return tulos;
}

void kopioi(Database &lahde, const Osa &osa, Database &kohde)
{
    const TableDef def = rakenne(osa.taulu);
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
    while (luku.step()) {
        kirjoitus.reset();
        for (int i = 0; i < int(def.fields.size()); ++i)
            kirjoitus.bind(i + 1, luku.value(i));
        kirjoitus.execute();
    }
}

} // namespace

void kirjoita(Database &lahde, const QList<Osa> &osat, const QString &polku)
{
    if (QFile::exists(polku))
        throw DatabaseError(QStringLiteral("Tiedosto %1 on jo olemassa").arg(QDir::toNativeSeparators(polku)));
    const QString tyo = polku + TyoPaate;
    poista(tyo);
    {
        // Owner-only from the start, before any row is in it.
        QFile tiedosto(tyo);
        if (!tiedosto.open(QIODevice::WriteOnly)
            || !tiedosto.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw DatabaseError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa").arg(QDir::toNativeSeparators(polku)));
    }
    try {
        Database kohde;
        kohde.openFile(tyo);
        {
            Transaction t(kohde);
            kohde.execute(QStringLiteral("PRAGMA application_id = %1").arg(SovellusTunnus));
            kohde.execute(QStringLiteral("PRAGMA user_version = %1").arg(Versio));
            for (const Osa &osa : osat)
                kopioi(lahde, osa, kohde);
            t.commit();
        }
        kohde.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
        kohde.close();
        if (QFile::exists(polku) || std::rename(QFile::encodeName(tyo).constData(), QFile::encodeName(polku).constData()) != 0)
            throw DatabaseError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa").arg(QDir::toNativeSeparators(polku)));
    } catch (...) {
        poista(tyo);
        throw;
    }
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
