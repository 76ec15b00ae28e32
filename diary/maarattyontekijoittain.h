#pragma once

#include <QDate>
#include <QList>

class Database;

// The quantities per worker of the diary: the work tables of the company
// database that the printout "Määrät työntekijöittäin" reads, each run in
// one transaction, so that the tables are wholly those of the previous run
// or wholly rebuilt.
//
//   VX_Keratyt    the period's quantity and euros per worker and event type
//   VX_KeratytTL  the event types found by a search, with their pay types
//   VX_KPLTja     one row a worker who has events of a chosen type: the
//                 name and the quantities of up to eight chosen types
//
// A failing statement throws its DatabaseError and leaves every table as it was.
class TMaaratTyontekijoittain {
public:
    // The most event types one printout has columns for.
    static constexpr int Sarakkeita = 8;

    struct Ajo {
        QDate alku, loppu;
        // The period's sums gathered anew into VX_Keratyt (else those of the last run).
        bool keraa = true;
        // A search: the event types found go to VX_KeratytTL and nothing else is made.
        bool haku = false;
        // The first eight event types of the period by pay type become the columns.
        bool ensimmaiset = false;
        // The columns' event types (0 an empty column; the first eight count);
        // set by the run when `ensimmaiset`.
        QList<int> lajit;
    };

    explicit TMaaratTyontekijoittain(Database &db);

    // False when the gathering found no events of a worker in the period:
    // then nothing is changed.
    bool aja(Ajo &ajo);

private:
    void teeUudelleen(const QString &taulu);
    QList<int> loydetytLajit();

    Database &m_db;
};
