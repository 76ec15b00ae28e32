#pragma once

#include <QString>
#include <QStringList>

// The verification of one table. `tulos` 0 means the table could be
// verified and `virhetaso` tells what was found:
//  0 sound;
//  1 damage in its indexes only (also a page SQLite's check cannot read
//    while every page of the table's own rows reads);
//  2 an index, a column or the key the catalogue has is missing;
//  3 rows that break the key or a required field;
//  5 the table's own pages are damaged: a page that does not hold, a value
//    that does not fit its column, a page its tree lost, a row count its
//    indexes do not share, or a row whose values its indexes deny.
// Any other `tulos` is SQLite's result code of a database that cannot be read
// (not a database, damaged schema, cannot open, I/O error, held by another
// program) or of a table that is not there.
struct Tarkistus {
    int tulos = 0;
    int virhetaso = 0;
    QStringList havainnot;
};

namespace virhetaso {
constexpr int Ehja = 0;
constexpr int Indeksit = 1;
constexpr int Rakenne = 2;
constexpr int Avainrikkeet = 3;
constexpr int Vaurioitunut = 5;
} // namespace virhetaso

Tarkistus tarkistaTaulu(const QString &taulupolku);

// The result of a check that could not read a database because another
// program holds it.
bool toisenKayttama(int tulos);
