#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// The choices that narrow the main window's pay list. A number of -1 and an
// invalid date set no condition.
struct PalkkaSuodatin {
    bool merkityt = false;        // marked pays only
    bool nykyinenVuosi = false;   // the current pay year only
    int vuosi = 0;                // the current pay year, for nykyinenVuosi
    int vaihe = -1;
    int kpVaihe = -1;
    int tekijaNro = -1;
    QDate alku;
    QDate loppu;
};

// The pay table's filter text: the conditions that apply, in the order
// marked, year, stage, bookkeeping stage, employee, start date, end date,
// joined by " AND "; empty without conditions.
QString SuodatinTeksti(const PalkkaSuodatin &suodatin);
// The same conditions as an SQL condition over VN_PALKAT with their values
// in `arvot`; "1" without conditions.
QString SuodatinSql(const PalkkaSuodatin &suodatin, QVariantList &arvot);

// What the status bar's second panel tells. An empty name or period means
// that choice is not on.
struct TilarivinTiedot {
    int naytolla = 0;          // pays listed
    int merkitty = 0;          // pays of the company marked
    bool tekija = false;
    QString tekijaNimi;
    bool jakso = false;
    QString jaksoTeksti;
    bool vaihe = false;
    QString vaiheNimi;
    bool kpVaihe = false;
    QString kpVaiheNimi;
};

QString TilarivinTeksti(const TilarivinTiedot &tiedot);
// The period as the status bar shows it: both dates d.M.yyyy joined by " - ".
QString JaksonTeksti(const QDate &alku, const QDate &loppu);
