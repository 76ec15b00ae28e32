#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class KorjausYhteys;
struct TaulunSivut;

// A sound index of a table: its root page and the table columns it holds,
// in its order (empty when it holds an expression or the rowid itself),
// with the collation and direction each is ordered by.
struct IndeksinKuvaus {
    QString nimi;
    quint32 juuri = 0;
    QList<int> sarakkeet;
    QStringList vertailut; // "BINARY", "NOCASE", "RTRIM" or a collation of the program's
    QList<bool> laskevat;
};

// The entries of a table's indexes, counted from their pages (each index
// has one entry a row; an index with a condition is left out). An index
// whose pages or entries do not hold, or that has two entries for one
// row, is damaged: its count is no count of the table's rows.
struct IndeksienMaarat {
    QList<QPair<QString, qint64>> indeksit;    // the entries of each sound index
    QList<IndeksinKuvaus> kuvaukset;           // the sound indexes
    QStringList vaurioituneet;                 // indexes whose pages do not hold
    qint64 yhteinen = -1;                      // the count every sound index gives, -1: none
    // The rowids every sound index holds, in order, when they all hold the
    // same ones; empty otherwise.
    QList<qint64> rivitunnukset;
};

IndeksienMaarat indeksienMaarat(KorjausYhteys &yhteys, const QString &tiedosto, const QString &taulu);

// How many rows a table held: the walk's count when its pages are sound and
// its sound indexes do not agree on a larger count (a sound tree holds no
// row that is not the table's, but a root written over hides rows); the
// count its sound indexes agree on when its pages are damaged; -1 when not
// known.
struct TaulunRivimaara {
    qint64 rivit = -1;
    qint64 sivuilla = 0; // rows the walk read
};

TaulunRivimaara taulunRivit(const IndeksienMaarat &indeksit, const TaulunSivut &sivut);
