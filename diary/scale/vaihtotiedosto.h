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
};

// Writes the tables into a new file at `polku` from the committed rows of
// `lahde` (the open datasets stay as they are). An existing file is never
// replaced: that is an error. Failures throw DatabaseError with a Finnish
// message; nothing is then left at `polku`.
void kirjoita(Database &lahde, const QList<Osa> &osat, const QString &polku);

// Opens such a file for reading into `kohde`; a file of another kind or
// version is refused with a Finnish message naming it.
void avaa(const QString &polku, Database &kohde);

// The station's backup name for the moment `aika`:
// "backup_<year>_<month>_<day>_<hour><minute><second>_VN_PK.DB", numbers
// without leading zeros; in `kansio` a name already taken gets a letter
// before the extension instead of being overwritten.
QString varmuuskopionNimi(const QDateTime &aika);
QString varmuuskopionPolku(const QString &kansio, const QDateTime &aika);

} // namespace vaihtotiedosto
