#pragma once

#include <QList>
#include <QSet>
#include <QString>

// Building one table again in its database:
//  - the write lock (another program writing the database fails the rebuild);
//  - the table's rows read straight from the file's pages (sivurakenne.h):
//    a damaged page's rows are left out, the rows of a damaged leaf that
//    still decode and that the table lacks are kept apart as doubtful, and
//    the leaf pages the tree lost are found among the pages nothing else
//    owns;
//    a row of a sound page whose values do not fit its columns
//    (rivintarkastus.h) is set apart alone, in PROBLEM_<table>; a row whose
//    record does not decode or whose overflow pages do not hold is damaged
//    alone, and a row whose values
//    the table's indexes deny (muuttuneetrivit.h) is kept apart as doubtful;
//  - the old table with its indexes and triggers dropped, or, when any of
//    their pages is damaged, taken out of the schema;
//  - the table created afresh from the catalogue, or from its own stored
//    statements for a table the catalogue does not know;
//  - the rows copied by column name with their rowids; a row whose key field is empty gets
//    the blank of its type (0 or an empty text) there; a row that still
//    breaks the key, a unique index or a required field is put in the side
//    table KEYVIOL_<table> instead, and the doubtful rows in PROBLEM_<table>
//    (with their rowids);
//  - all in one transaction.
// No readable row is lost: it stands in the table or in a side table. The
// rows the table held are told by its indexes or by the walk of its pages
// (rivimaara.h); the rows left out are those less the rows kept.
// Rowids a damaged range of the table covered (both ends included); an
// open end is the smallest or the largest rowid.
struct OhitettuAlue {
    qint64 alku = 0;
    qint64 loppu = 0;
    bool operator==(const OhitettuAlue &) const = default;
};

// Rows set apart under other rowids than they had: `alku`–`loppu` are
// there from `uusiAlku` on.
struct SiirrettyAlue {
    qint64 alku = 0;
    qint64 loppu = 0;
    qint64 uusiAlku = 0;
    bool operator==(const SiirrettyAlue &) const = default;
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
    int hylatyt = 0;        // rows of sound pages whose values do not fit, put in PROBLEM_<table>
    // The rowids of the rows left out: exactly those its sound indexes hold
    // and the table lacks, or, without such indexes, the ranges of its
    // damaged pages and rows less the rowids kept.
    QList<OhitettuAlue> alueet;
    // Of those, the ones put in `sivutaulu` (PROBLEM_<table>, with their
    // rowids) and how many they are.
    QList<OhitettuAlue> sivussa;
    qint64 sivussaRiveja = 0;
    QString sivutaulu;
    // Of those, the ones whose rowid an earlier run's row there held: the
    // rowids they were given.
    QList<SiirrettyAlue> uusillaTunnuksilla;
    // The rows the table held less the rows kept in it or in KEYVIOL_; -1
    // when not known (the table's pages are damaged and no sound index tells
    // its count).
    qint64 ohitetutRivit = 0;
    // The rows the table held, -1 when not known. Known but fewer than the
    // rows kept: the count could not be confirmed (nothing tells whether
    // rows are missing).
    qint64 taulussaOli = -1;
    int loydetytSivut = 0;  // leaf pages found that the tree had lost
    // Pages of the old table taken out of the schema (given back by the
    // file's tidy-up), and pages the rebuild added past the file's end: no
    // page of the tables as they were.
    QSet<quint32> irrotetut;
    // Nothing was left out. Otherwise the table is rebuilt all the same,
    // but the repair does not count as a success.
    bool kaikkiTallessa() const { return ohitetutRivit == 0; }
};

// The log's line of the rows a rebuild left out and where each of them is,
// e.g. "…: taulusta jäi pois 37 riviä (rivitunnukset 12–48); ne ovat vain
// varmuuskopiossa …" (an open range "48 asti" or "12 alkaen"), each row set
// apart named by the rowid it has there, or of a count that could not be
// confirmed.
QString ohitettujenKuvaus(const QString &taulupolku, const Uudelleenrakennus &rakennus, const QString &varmuuskopio);

// The table's rows were counted but fewer than it keeps: whether any is
// missing cannot be told.
bool rivimaaraVarmistamatta(const Uudelleenrakennus &rakennus);

// `irrotetut`: pages earlier rebuilds of the run took out of the schema or added.
Uudelleenrakennus rakennaTauluUudelleen(const QString &taulupolku, const QSet<quint32> &irrotetut = {});

// The side table of rows that break a table's keys.
QString avainrikeTaulu(const QString &taulu);
// The side table of the rows of a table's damaged pages that could be read.
QString epailyttavaTaulu(const QString &taulu);
