#pragma once

#include <QString>

// Building one table again in its database:
//  - the write lock (another program writing the database fails the rebuild);
//  - the old table renamed aside with its indexes and triggers dropped;
//  - the table created afresh from the catalogue, or from its own stored
//    statements for a table the catalogue does not know;
//  - the rows copied by column name in rowid order, a range at a time, so
//    that a damaged page skips its rows instead of stopping the copy;
//  - a row that breaks the key, a unique index or a required field is put in
//    the side table KEYVIOL_<table> instead;
//  - the old table dropped, all in one transaction.
// No readable row is lost: it stands in the table or in its KEYVIOL_ table.
struct Uudelleenrakennus {
    enum class Tulos { Onnistui, RakenneVirhe, Epaonnistui };
    Tulos tulos = Tulos::Epaonnistui;
    QString virhe;
    int kopioidut = 0;
    int avainrikkeet = 0;
    int ohitetutAlueet = 0;
};

Uudelleenrakennus rakennaTauluUudelleen(const QString &taulupolku);

// The side table of rows that break a table's keys.
QString avainrikeTaulu(const QString &taulu);
