#pragma once

#include <QString>

// The program's own name and file version as the files of the authorities
// name the software that wrote them.
struct OhjelmaVersio {
    QString productName;
    QString fileVersion;

    // The running program's name and version (QCoreApplication); without a
    // version string the version is four numbers joined by points.
    static OhjelmaVersio current();
};
