#pragma once

#include <QDate>
#include <QString>

class Query;

// Which pays a bookkeeping transfer or its preview takes: the paid pays whose
// payment date lies in a period, or the marked paid pays. A transfer takes
// only the pays not yet transferred, a preview those too.
struct KPSiirtoEhto {
    enum class Valinta { Jakso, Valitut };

    Valinta valinta = Valinta::Valitut;
    bool esikatselu = false;
    // The approved pays of the choice not yet marked paid instead: those the
    // person has to mark paid before they can be transferred.
    bool maksamattomat = false;
    QDate alku;   // the period of Valinta::Jakso, both days included
    QDate loppu;

    // The condition over the pay headers under the alias "p"; the period's
    // days are the named values :EhtoAlku and :EhtoLoppu (see sido()).
    QString sql() const;
    // Binds the period's days to a query whose text holds sql().
    void sido(Query &kysely) const;
};
