#pragma once

#include "platform/ini/inifile.h"

#include <QString>
#include <QStringList>

// The INI file with lists kept as numbered keys: the entries of a list are
// the keys of one section whose names contain a base name ("TAULU",
// "Hakemisto") followed by a number from 1 upward; a new entry takes the
// first free number. Names and values are compared without regard to case
// and the names these routines return are upper-case.
class TXIniFile : public IniFile {
public:
    using IniFile::IniFile;

    // Adds the section's key names, upper-cased, in file order; with a
    // non-empty filter only the names that contain it.
    void ReadKeyNames(const QString &section, const QString &filter, QStringList &strings) const;
    // Adds each value, upper-cased, whose text contains the filter (every
    // value when it is empty); of a value holding "=" the part after it.
    void ReadKeyValues(const QString &section, const QString &filter, QStringList &strings) const;
    // The smallest n from 1 for which name + n is not a key of the section.
    int NextKeyNumber(const QString &section, const QString &name) const;
    // The upper-cased name of the first key containing `name` whose value is
    // `value`; empty when there is none.
    QString FindKeyByValue(const QString &section, const QString &name, const QString &value) const;
    // Writes `value` again under the key that already holds it, or under
    // name + NextKeyNumber. `key` becomes the key written. False when the
    // file could not be written.
    bool WriteNumberedValue(const QString &section, const QString &name, QString &key, const QString &value);
};
