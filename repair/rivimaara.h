#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class KorjausYhteys;
struct TaulunSivut;

// The entries of a table's indexes, counted from their pages (each index
// has one entry a row; an index with a condition is left out).
struct IndeksienMaarat {
    QList<QPair<QString, qint64>> indeksit;    // the entries of each sound index
    QStringList vaurioituneet;                 // indexes whose pages do not hold
    qint64 yhteinen = -1;                      // the count every sound index gives, -1: none
};

IndeksienMaarat indeksienMaarat(KorjausYhteys &yhteys, const QString &tiedosto, const QString &taulu);

// How many rows a table held: the walk's count when its pages are sound and
// its sound indexes do not agree on another count; the count its sound
// indexes agree on when its pages are damaged; -1 when not known.
struct TaulunRivimaara {
    qint64 rivit = -1;
    qint64 sivuilla = 0; // rows the walk read
};

TaulunRivimaara taulunRivit(const IndeksienMaarat &indeksit, const TaulunSivut &sivut);
