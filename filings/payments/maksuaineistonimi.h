#pragma once

#include <QDate>
#include <QString>

#include <functional>

// Names of payment files by the naming scheme of the bank program
// (`NimeamistapaLMPTyypista`). Numbered names take the first free number
// from 1 to 99; when none is free the name with 99 is kept.

struct MaksuaineistonNimeaminen {
    QString hakemisto;          // the folder, with a trailing "/" (or empty)
    QString perusnimi;          // the base name: the whole name of schemes 0 and 4
    quint8 nimeamistapa = 0;
    quint8 pankkiryhma = 0;     // `PankkiRyhma` of the paying account (scheme 7)
    bool sepa = true;           // a SEPA file, else a domestic one
    QDate paiva;                // the day whose date goes into the name
    // Whether a full file name may be taken; schemes 2, 3, 5, 6 and 8 also
    // skip a name whose ".BAK" copy exists.
    std::function<bool(const QString &tiedosto)> vapaa;
};

struct MaksuaineistonNimi {
    QString tiedosto;
    bool kaikkiVarattu = false; // every number 1..99 was taken
};

MaksuaineistonNimi MuodostaMaksuaineistonNimi(const MaksuaineistonNimeaminen &nimeaminen);

// The file extension of a bank group's scheme-7 files ("MER", "SHB" ...); empty
// for a group without one (an IBAN's group 0 among them).
QString PankkiryhmanPaate(quint8 pankkiryhma);
