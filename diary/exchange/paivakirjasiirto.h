#pragma once

#include "diary/scale/vaihtotiedosto.h"

#include <QDateTime>
#include <QString>

class Database;

// The diary exchange between the payroll computer (the master) and the scale
// computers, without windows: the exports with their siirto.txt lines, the
// checks of a file before it is used, the merge of a scale computer's events
// on the master and the replacing of the master tables on a scale computer,
// each write one transaction. Failures throw DatabaseError or
// std::runtime_error with a Finnish message.
namespace paivakirjasiirto {

// The tables of the master's file: only the employee columns a scale
// computer reads go out; identity codes, addresses, bank and tax data stay.
QList<vaihtotiedosto::Osa> perustiedot();
// The scale computer's file: its whole diary.
QList<vaihtotiedosto::Osa> vaakatiedot();

// The master's export: VN_PK_Perustiedot.DB and the five siirto.txt lines.
void vieIsannasta(Database &yritys, const QString &kansio, const QString &vaakaId, const QDateTime &aika);
// A scale computer's export: "VN_PK_<id>.DB" and its siirto.txt line; an
// event without its GUID is first given one, kept in the diary.
void vieVaasta(Database &yritys, const QString &kansio, int vaakaId, const QDateTime &aika);

// Opens and checks a file of the other side: whole, this program's format,
// the tables and columns there, written by a computer of `rooli` with the
// station id the log line gives.
void tarkasta(const QString &polku, const QList<vaihtotiedosto::Osa> &osat, const QString &rooli, int vaakaId);

enum class Hinnoittelu {
    Isanta, // the master's price list: "Vexarionista"
    Vaaka,  // as the scale priced: "Vaa'asta"
};

// What a merge did with the events of a file: those added, and those left
// out with the reason.
struct Yhdistetty {
    int lisatyt = 0;
    int joTuodut = 0;          // their GUID is in the diary, or came earlier in the file
    int ilmanTunnistetta = 0;  // without a GUID: written by an older version
    // The events left out: their number, then a line for each reason with
    // its number; empty when none was.
    QString ohitetut() const;
};

// Merges the events of a scale computer's file into the company's diary in
// one transaction: each GUID the diary does not hold yet, once, with new
// keys after the largest in the file's key order; priced by the master's
// price rule (stamped by `kayttaja` at `aika`) or as the scale priced.
// An export gives every event its GUID (tapahtumatunniste); events without
// one come only from files of older versions and cannot be told apart, so
// they are left out and counted.
Yhdistetty yhdista(Database &yritys, const QString &polku, Hinnoittelu hinnoittelu, const QString &kayttaja,
            const QDateTime &aika);

// The worker numbers of the file's events that a merge would add and that the
// company's employees do not have (a scale computer adds an unknown card's
// worker on its own), in order.
QList<qint64> tuntemattomatTekijat(Database &yritys, const QString &polku);

// On a scale computer: the five master tables replaced by the file's rows,
// in one transaction, the tables keeping their structure.
void korvaaPerustiedot(Database &yritys, const QString &polku);

// The statement of the merge, for its plan and the benchmark's comparison:
// the rows of siirto.VN_PK whose GUID main.VN_PK lacks.
QString yhdistamisLause(Hinnoittelu hinnoittelu);

// The scale station's backups in `kansio`: the files whose name begins with
// "backup" and ends ".db", without regard to case, by name.
QStringList varmuuskopiot(const QString &kansio);
// The number of events of a backup; -1 when it cannot be read.
qint64 tapahtumia(const QString &polku);

// Puts a checked backup of the diary in place of the company's events: the
// current events are first saved as a backup file in `kansio` (the station's
// naming, a name already taken getting a letter), then VN_PK's rows are
// replaced by the backup's in one transaction, the table keeping its
// structure and key. Gives the path of the saved file.
QString palauta(Database &yritys, const QString &varmuuskopio, const QString &kansio, const QDateTime &aika);

} // namespace paivakirjasiirto
