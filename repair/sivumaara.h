#pragma once

#include <QString>

// The page count a database file's header gives against the file's size.
// SQLite trusts the header's count (when its change counters match): a
// count too low hides the pages past it (a write then lands on them), one
// too high makes the file unreadable, and a file cut short ends inside
// its pages.
struct Sivumaara {
    bool luettu = false;  // the header could be read
    qint64 otsakkeessa = 0; // the count the header gives (0: none SQLite uses)
    qint64 koosta = 0;      // whole or partial pages the file holds
    bool vajaaSivu = false; // the file ends inside a page
    // The header's count and the file disagree (in a way SQLite sees).
    bool vaarin() const { return luettu && (vajaaSivu || (otsakkeessa != 0 && otsakkeessa != koosta)); }
};

Sivumaara lueSivumaara(const QString &tietokanta);

// The log's words for a wrong count, e.g. "tiedoston otsake kertoo 40 sivua,
// tiedostossa on 50".
QString sivumaaranKuvaus(const Sivumaara &maara);

// Sets the header's count from the file's size, a partial last page filled
// out with zeros (as SQLite reads it). Only after the file is backed up.
// False with the reason in `virhe` when the file cannot be written.
bool asetaSivumaara(const QString &tietokanta, QString &virhe);

// Empties the header's free list (its first trunk page and its count): a
// list whose count in the header does not match its pages would make
// SQLite's next page taken from it fail, or take a page in use. Its pages
// are then unused, and the file's tidy-up gives them back. Only after the
// file is backed up.
bool tyhjennaVapaaLista(const QString &tietokanta, QString &virhe);
