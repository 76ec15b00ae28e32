#pragma once

#include <QList>
#include <QString>

// Building one table again in its database:
//  - the write lock (another program writing the database fails the rebuild);
//  - the table's rows read straight from the file's pages (sivurakenne.h):
//    a damaged page's rows are left out, the rows of a damaged leaf that
//    still decode are kept apart as doubtful, and the leaf pages below a
//    damaged interior page are found among the pages nothing else owns;
//    a row whose values do not fit its columns (rivintarkastus.h) makes its
//    page damaged;
//  - the old table with its indexes and triggers dropped, or, when any of
//    their pages is damaged, taken out of the schema;
//  - the table created afresh from the catalogue, or from its own stored
//    statements for a table the catalogue does not know;
//  - the rows copied by column name; a row whose key field is empty gets
//    the blank of its type (0 or an empty text) there; a row that still
//    breaks the key, a unique index or a required field is put in the side
//    table KEYVIOL_<table> instead, and the doubtful rows in PROBLEM_<table>;
//  - all in one transaction.
// No readable row is lost: it stands in the table or in a side table.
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
    int epailyttavat = 0;   // rows of damaged pages put in PROBLEM_<table>
    int ohitetutAlueet = 0;
    QList<OhitettuAlue> alueet;
    // The rows the table had before and could not be copied; -1 when the
    // count could not be read (the table has no index, or its index is
    // damaged too).
    qint64 ohitetutRivit = -1;
    int loydetytSivut = 0;  // leaf pages found below a damaged interior page
    // No more rows were left out than the damaged pages held. The table is
    // rebuilt all the same, but the repair does not count as a success.
    bool kaikkiTallessa = true;
};

// The log's line of the rows a rebuild left out, e.g. "…: vaurioituneilta
// sivuilta jäi pois 37 riviä (rivitunnukset 12–48); ne ovat varmuuskopiossa …".
QString ohitettujenKuvaus(const QString &taulupolku, const Uudelleenrakennus &rakennus, const QString &varmuuskopio);

Uudelleenrakennus rakennaTauluUudelleen(const QString &taulupolku);

// The side table of rows that break a table's keys.
QString avainrikeTaulu(const QString &taulu);
// The side table of the rows of a table's damaged pages that could be read.
QString epailyttavaTaulu(const QString &taulu);
