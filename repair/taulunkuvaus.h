#pragma once

#include "platform/db/catalogue.h"

#include <QString>
#include <QStringList>

#include <optional>

class KorjausYhteys;

// How a table is to be built again: from the program's catalogue when it
// knows the table (company, base-data or settings tables), else from the
// statements the database itself stores for it (tables of other programs
// that share the folder).
struct TaulunKuvaus {
    QString nimi;
    std::optional<TableDef> luettelo;
    QString luontilause;     // the table's stored CREATE TABLE, without the catalogue
    QStringList muutLauseet; // its stored indexes and triggers, without the catalogue

    // The CREATE TABLE of the table, then its indexes and triggers.
    QStringList lauseet() const;
    QStringList sarakkeet() const;
};

// The catalogue's description of a table of the connection's database, or
// nullptr. Which catalogue the database follows (company, base data or
// settings; some table names stand in two of them with other layouts) is told
// by its tables: the catalogue that knows the most of them.
const TableDef *luettelonTaulu(KorjausYhteys &yhteys, const QString &nimi);

// The tables of that catalogue the database lacks (none when the database
// holds fewer than half of them: it is then no database of the catalogue).
QStringList puuttuvatLuettelonTaulut(KorjausYhteys &yhteys);

// The description of `taulu` in the connection's database; nothing when the
// catalogue does not know it and its stored statement cannot be read.
std::optional<TaulunKuvaus> kuvaaTaulu(KorjausYhteys &yhteys, const QString &taulu);

// The columns the table has in the database, in order.
QStringList taulunSarakkeet(KorjausYhteys &yhteys, const QString &taulu);
