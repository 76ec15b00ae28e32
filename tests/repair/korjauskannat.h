#pragma once

#include <QString>

// Small data folders for the repair tool's tests, each a folder with its own
// tietokanta.sqlite.
namespace korjauskannat {

// PTILIT (the catalogue's bank-account table, key Nro) with three rows, and
// Henkilo, a table of the maker's other programs that the catalogue does not
// know, with the autoincrement values 5, 0, -1 and 7.
void ehja(const QString &kansio);
// As ehja, with the PTILIT index on TilinNro made to describe another column,
// so that its entries no longer match the rows.
void indeksivaurio(const QString &kansio);
// PTILIT made without its key, holding two rows with Nro 2.
void kaksoisavaimet(const QString &kansio);
// A tietokanta.sqlite that is not a database.
void eiTietokanta(const QString &kansio);
// As ehja, the file without write permission.
void kirjoitussuojattu(const QString &kansio);
// Table Rivit of 2 000 rows over many pages, one of its leaf pages
// overwritten; returns the number of rows before the damage.
int sivuvaurio(const QString &kansio);

// Muistio, a table without an autoincrement field.
void ilmanAutoInc(const QString &kansio);

// The number of rows of a table, -1 when it cannot be read.
int riveja(const QString &kansio, const QString &taulu);

} // namespace korjauskannat
