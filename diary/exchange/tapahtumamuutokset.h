#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

// The master's side of the events it already holds from a scale computer's
// file (attached as "siirto"): an edit or a deletion made on the scale
// computer after the import is taken where the master's copy is unpaid and
// unchanged since, and otherwise told with both figures; nothing is passed
// over silently. VN_PK_Versiot keeps, by GUID, every version of an event
// the master has seen (tapahtumaversio.h): the files' copies, each with its
// change time as the scale computer stamped it, and its own copy as each
// import left it (beside the file's copy it came from, where that is new).
// A copy in a version seen is merely behind (another scale computer's older
// copy, or one set up from the master's company) or unchanged, and changes
// nothing. So does a copy or a deletion made before the newest copy seen (a
// restored backup's, an older file's), told once where it differs from the
// master's. Any other is an edit made on a scale computer. An event typed
// here is never an import's, however often its copies are seen: their
// edits are told. Records an earlier build left in VN_PK_Siirtotila are
// read as they are until the event's versions are recorded. Runs inside
// the merge's transaction.
namespace tapahtumamuutokset {

// The SQL of a merge's price, as the pricing chosen gives it.
struct Hinnat {
    QString hinta;       // the unit price, over the file's row `u`
    QString yhteensa;    // the total, over `v` (that row with its price as Hinta)
    QString muutosaika;  // over `v` or a bound value
    QString muuttaja;
    // The scale's price is kept: a copy of another price is other figures.
    bool vaakanHinta = false;
};

struct Tulos {
    int paivitetyt = 0;  // took the scale computer's figures
    int poistetut = 0;   // deleted as on the scale computer
    // Each event kept as the master has it though the scale computer's copy
    // differs or is deleted: its day, worker and type with both figures and why.
    QStringList pidetyt;
};

// Takes or tells what changed on the scale computer since each event's
// import. The prices of taken figures as `hinnat` gives them, with the
// bound values ?1 and ?2 (the time and the user) when it names them.
Tulos yhdista(Database &db, const Hinnat &hinnat, const QVariantList &leima);

// Records the events the merge added (those numbered above `suurin`): the
// version of the file's copy of each with its change time and, when the
// import priced it (`hinnoiteltuTaalla`), the master's copy's beside it;
// else the two are one.
void kirjaaLisatyt(Database &db, qint64 suurin, bool hinnoiteltuTaalla);

// What the scale computer's file attached to `db` as `liite` carries of the
// deletions made there: none (a file of the build before they travelled),
// their identities alone (before their times did) or with their times.
enum class Poistot { Ei, IlmanAikoja, Ajoin };
Poistot tiedostonPoistot(Database &db, const QString &liite);

// The condition on the file's row `f` of an event the master deleted
// itself, or imported and took a scale computer's deletion of since, or
// that a scale computer's file told deleted before the master had it: no
// scale computer brings it again, but for a copy changed after a scale
// computer's deletion whose time is known.
QString poistettuIsannalta(const QString &f);

// The day, worker and type of an event of the table `a`, named from the
// master's tables: the columns to select (four) and the joins they need.
QString nimiSarakkeet(const QString &a);
QString nimiLiitokset(const QString &a);
// "15.6.2017, työntekijä 1 Aalto Aino, Mansikka" from those four columns.
QString nimi(const QVariant &pvm, const QVariant &tekija, const QVariant &tekijanNimi, const QVariant &laji);

} // namespace tapahtumamuutokset
