#pragma once

#include <QString>
#include <QStringList>

// The templates of the employee template reports: the working copies in the
// settings folder's "mallipohjat", copied from the base-data folder's.

// The templates of `kansio`: the files "*.malli.rtf" and "*.malli.htm" (in
// any case), sorted without regard to case.
struct Mallipohjat {
    QStringList nimet;
    bool rtf = false; // some "*.malli.rtf" was among them
};
Mallipohjat LueMallipohjat(const QString &kansio);

// Copies the templates ("*.malli.rtf", "*.malli.htm") of `lahde` into
// `kohde`, which is created when missing: with `korvaa` over every working
// copy, without it only the ones missing. Each copy is written under a temporary name and renamed, so
// a working copy is whole or as it was. Throws std::runtime_error with a
// Finnish text ("Ei voitu luoda hakemistoa : <kohde>" when the folder cannot
// be made).
void KopioiMallipohjat(const QString &lahde, const QString &kohde, bool korvaa);
