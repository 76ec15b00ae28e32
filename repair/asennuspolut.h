#pragma once

#include <QString>

// The installation's folders the repair tool works on, each empty or ending
// in "/": read once at start from the installation's registry key, the local
// machine's first and the current user's when that has no "Ohjelma".
struct AsennusPolut {
    QString ohjelma;
    QString yritys;   // companies root; company folders are its numbered sub-folders
    QString peruste;  // base data
    QString asetus;   // settings

    bool taydet() const { return !ohjelma.isEmpty() && !yritys.isEmpty() && !peruste.isEmpty() && !asetus.isEmpty(); }
};

AsennusPolut ReadInstallPaths();

// The message shown when any of the folders is missing.
QString asennusPolkuVirhe();

// The support telephone number the messages give, a setting of the
// installation ("Neuvontapuhelin"); empty when it is not set.
QString neuvontapuhelin();
