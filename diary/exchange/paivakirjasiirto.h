#pragma once

#include "diary/scale/vaihtotiedosto.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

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
// The scale computer's diary: its whole VN_PK (its backups are of it).
QList<vaihtotiedosto::Osa> vaakatiedot();
// The scale computer's export: its diary and the identities of the events
// deleted there, with the times of the deletions (an earlier build's file
// carries none: `poistoajat` false).
QList<vaihtotiedosto::Osa> vaakaVienti(bool poistoajat = true);
// The tables of a scale computer's file as its writer wrote them: a file of
// an earlier build carries no deletions, or deletions without their times.
QList<vaihtotiedosto::Osa> vaakatiedostonOsat(const QString &polku);

// The master's export: VN_PK_Perustiedot.DB and the five siirto.txt lines.
void vieIsannasta(Database &yritys, const QString &kansio, const QString &vaakaId, const QDateTime &aika);
// A scale computer's export: "VN_PK_<id>.DB" and its siirto.txt line. An
// event an earlier version stored without its GUID goes as it is, and the
// master leaves it out.
void vieVaasta(Database &yritys, const QString &kansio, int vaakaId, const QDateTime &aika);

// Opens and checks a file of the other side: whole, this program's format,
// the tables and columns there, written by a computer of `rooli` with the
// station id the log line gives.
void tarkasta(const QString &polku, const QList<vaihtotiedosto::Osa> &osat, const QString &rooli, int vaakaId);

enum class Hinnoittelu {
    Isanta, // the master's price list: "Vexarionista"
    Vaaka,  // as the scale priced: "Vaa'asta"
};

// What a merge did with the events of a file: those added, those the master
// held and updated or deleted as the scale computer did, and those left out
// with the reason.
struct Yhdistetty {
    int lisatyt = 0;
    int joTuodut = 0;          // their GUID is in the diary, or came earlier in the file
    int poistettuTaalta = 0;   // deleted on the master since its import, or on a scale computer before
    int ilmanTunnistetta = 0;  // without a GUID: stored by an earlier version
    int paivitetyt = 0;        // edited on the scale computer: the master's copy took the figures
    int poistetut = 0;         // deleted on the scale computer: deleted on the master too
    // The events without a GUID: day, worker, type and quantity.
    QStringList nimetytIlmanTunnistetta;
    // The events kept as the master has them though the scale computer's
    // copy differs: both figures and why.
    QStringList pidetyt;
    // The events left out: their number, then a line for each reason with
    // its number; empty when none was.
    QString ohitetut() const;
    // The edits and deletions taken, and each event kept with what to do;
    // empty when there were none.
    QString muutokset() const;
};

// Merges the events of a scale computer's file into the company's diary in
// one transaction: each GUID the diary does not hold yet (nor held and
// deleted since), once, with new keys after the largest in the file's key
// order; priced by the master's price rule (stamped by `kayttaja` at `aika`)
// or as the scale priced. An event the diary holds that the scale computer
// edited or deleted since its import is updated or deleted when the
// master's copy is unpaid and unchanged since, and otherwise kept and named
// (tapahtumamuutokset.h). Events without a GUID were stored by an earlier
// version and cannot be told from those typed on the master: they are left
// out, counted and named.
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
// the rows of siirto.VN_PK whose GUID main.VN_PK lacks and never held.
QString yhdistamisLause(Hinnoittelu hinnoittelu);

// The scale station's backups in `kansio`: the files whose name begins with
// "backup" and ends ".db", without regard to case, by the time each was made
// (vaihtotiedosto::varmuuskopionAika), a name of another form last.
QStringList varmuuskopiot(const QString &kansio);
// The number of events of a backup; -1 when it cannot be read.
qint64 tapahtumia(const QString &polku);

// Puts a checked backup of the diary in place of the company's events: the
// current events are first saved as a backup file in `kansio` (the station's
// naming, a name already taken getting a letter), then VN_PK's rows are
// replaced by the backup's in one transaction, the table keeping its
// structure and key. Gives the saved file's path and the events' counts.
struct Palautus {
    QString talteen;
    int palautetut = 0;  // the backup's events, now the diary's
    int korvatut = 0;    // the events replaced, saved in `talteen`
};
Palautus palauta(Database &yritys, const QString &varmuuskopio, const QString &kansio, const QDateTime &aika);

} // namespace paivakirjasiirto
