#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// A standalone SQLite file of diary tables: the station's backups, and the
// files that carry diary data between the payroll computer and the scale
// computers. The file carries its own application id and format version and
// its tables have the catalogue's columns; it is written under a temporary
// name and renamed when whole, readable by its owner only (the rows name
// workers and their earnings).
namespace vaihtotiedosto {

constexpr int SovellusTunnus = 0x56584b50; // "VXKP"
constexpr int Versio = 1;

// One table of the file: the rows of `taulu` of the company database that
// `ehto` chooses (an SQL condition over the catalogue's columns with its
// values bound in order; empty for every row).
struct Osa {
    QString taulu;
    QString ehto;
    QVariantList arvot;
    // The columns taken, in the catalogue's order; empty for all of them.
    QStringList sarakkeet = {};
};

// Who wrote an exchange file between computers, and when: "isäntä" (the
// payroll computer) or "renki" (a scale computer), and its station id.
struct Kirjoittaja {
    QString rooli;
    int vaakaId = 0;
    QDateTime aika;
};

// Writes the tables into a new file at `polku` from the committed rows of
// `lahde` (the open datasets stay as they are). An existing file is never
// replaced: that is an error. Failures throw DatabaseError with a Finnish
// message; nothing is then left at `polku`.
void kirjoita(Database &lahde, const QList<Osa> &osat, const QString &polku);

// An exchange file: as above, with the writer and each table's row count in
// the file, replacing a file at `polku` only once the new one is whole.
void vie(Database &lahde, const QList<Osa> &osat, const QString &polku, const Kirjoittaja &kirjoittaja);

// Opens such a file for reading into `kohde`; a file of another kind or
// version is refused with a Finnish message naming it.
void avaa(const QString &polku, Database &kohde);

// Attaches the file at `polku` to `db` as `nimi` for reading only (the path
// bound, never spliced), and detaches it again.
void liita(Database &db, const QString &nimi, const QString &polku);
void irrota(Database &db, const QString &nimi);

// Checks the file whole, reading it only, before anything is taken from it:
// a database of this program's kind and format version, SQLite's integrity
// check, the tables of `osat` with their columns, and in an exchange file the
// row counts its writer recorded. Gives the writer (an empty role for a
// backup). A refusal is a DatabaseError whose Finnish message names the file
// and what is wrong.
Kirjoittaja tarkasta(const QString &polku, const QList<Osa> &osat);

// The station's backup name for the moment `aika`:
// "backup_<year>_<month>_<day>_<hour><minute><second>_VN_PK.DB", numbers
// without leading zeros; in `kansio` a name already taken gets a letter
// before the extension instead of being overwritten.
QString varmuuskopionNimi(const QDateTime &aika);
QString varmuuskopionPolku(const QString &kansio, const QDateTime &aika);
// The moment a backup of that naming was made (a letter before the
// extension allowed): the name's day, and the time of day of its digits.
// Without leading zeros "1234" may be 1:23:4, 12:3:4 or 1:2:34: the one
// `tiedostonAika` (the file's own time) shows, else the earliest. Invalid
// for a name of another form.
QDateTime varmuuskopionAika(const QString &nimi, const QDateTime &tiedostonAika);

} // namespace vaihtotiedosto
