#pragma once

#include <QString>
#include <QStringList>

// The check of a whole database file after its tables: SQLite's integrity
// check over every page. Pages no table uses (left by a damaged table taken
// out of the schema, or by a tidy-up cut short) are given back with a VACUUM,
// which also mends a free list whose count in the file's header is wrong,
// and the file is checked again.
struct TiedostonTarkistus {
    bool onnistui = false;     // the file is sound (after the tidy-up)
    bool tiivistetty = false;  // unused pages were given back
    QStringList havainnot;     // what remains wrong, or why it could not be checked
};

TiedostonTarkistus tarkistaTiedosto(const QString &tietokanta);
