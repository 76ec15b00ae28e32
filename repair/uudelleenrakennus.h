#pragma once

#include <QList>
#include <QString>

// Building one table again in its database:
//  - the write lock (another program writing the database fails the rebuild);
//  - the old table renamed aside with its indexes and triggers dropped;
//  - the table created afresh from the catalogue, or from its own stored
//    statements for a table the catalogue does not know;
//  - the rows copied by column name in rowid order, a range at a time, so
//    that a damaged page skips its rows instead of stopping the copy; a page
//    whose cells are garbled reads without an error, but its rows come out
//    of rowid order or are not found again by their rowid, and count as
//    damaged too; the copy goes on from the last good rowid to the first
//    one that reads well again, so only the rows of the damaged pages are
//    left out;
//  - a row whose key field is empty gets the blank of its type (0 or an empty
//    text) there; a row that still breaks the key, a unique index or a
//    required field is put in the side table KEYVIOL_<table> instead;
//  - the old table dropped, all in one transaction.
// No readable row is lost: it stands in the table or in its KEYVIOL_ table.
// Rowids a damaged range of the table covered (both ends included); an
// open end is the smallest or the largest rowid.
struct OhitettuAlue {
    qint64 alku = 0;
    qint64 loppu = 0;
    bool operator==(const OhitettuAlue &) const = default;
};

struct Uudelleenrakennus {
    enum class Tulos { Onnistui, RakenneVirhe, Epaonnistui };
    Tulos tulos = Tulos::Epaonnistui;
    QString virhe;
    int kopioidut = 0;
    int avainrikkeet = 0;
    int avaimetAnnettu = 0; // rows given the blank of an empty key field
    bool luotu = false;     // the table was missing and was made empty
    int ohitetutAlueet = 0;
    QList<OhitettuAlue> alueet;
    // The rows the table had before and could not be copied; -1 when the
    // count could not be read (the damage hides it too).
    qint64 ohitetutRivit = -1;
};

// The log's line of the rows a rebuild left out, e.g. "…: vaurioituneilta
// sivuilta jäi pois 37 riviä (rivitunnukset 12–48); ne ovat varmuuskopiossa …".
QString ohitettujenKuvaus(const QString &taulupolku, const Uudelleenrakennus &rakennus, const QString &varmuuskopio);

Uudelleenrakennus rakennaTauluUudelleen(const QString &taulupolku);

// The side table of rows that break a table's keys.
QString avainrikeTaulu(const QString &taulu);
