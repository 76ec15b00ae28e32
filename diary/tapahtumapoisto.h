#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

class Database;

// The mass delete of diary events, without windows: the events a set of
// filters chooses (each filter optional; none chooses every event), counted
// and listed, and deleted in one transaction after the whole diary has been
// saved as a backup file.
namespace tapahtumapoisto {

struct Rajaus {
    // Event dates, both ends included.
    std::optional<QDate> pvmAlku, pvmLoppu;
    // Entry times, both ends included to the end of their minute.
    std::optional<QDateTime> syottoAlku, syottoLoppu;
    std::optional<int> tlaji;
    std::optional<int> tietolahde;
    std::optional<int> tekijaNro;
};

// "WHERE ..." with its values, empty without filters.
QString ehto(const Rajaus &r, QVariantList &arvot);

int laske(Database &db, const Rajaus &r);

// One event the filters choose, as the summary lists it.
struct Ehdokas {
    int tunnus = 0;
    QDate pvm;
    QString tekija;
    QString tlaji;
    QString tyokohde;
    double maara = 0;
    double korjaus = 0;
    double ahinta = 0;
    double yhteensa = 0;
};
QList<Ehdokas> ehdokkaat(Database &db, const Rajaus &r);

// Saves the whole diary as a backup file in `kansio` (the station's naming),
// then deletes the chosen events in one transaction: with `valitut` only
// those of them that the filters choose, otherwise every event they choose.
// Gives the number deleted; `talteen` gets the backup's path.
int poista(Database &db, const Rajaus &r, const std::optional<QList<int>> &valitut, const QString &kansio,
           const QDateTime &aika, QString &talteen);

} // namespace tapahtumapoisto
