#pragma once

#include "platform/ini/inicodec.h"
#include "platform/ini/inidocument.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// An INI file, read and written by the rules below and shared with other
// programs of the installation (TIEDOT.DAT, VXOhjaus.ini).
//
// Every call reads the file afresh, so changes other programs make are seen
// at once, and every write replaces the file through a temporary file and a
// rename, so a crash never leaves half a file (the temporary file of a killed
// write is swept at the next start, see ownerfile.h). A write holds the
// file's lock ("<file>.lock", see settingslock.h) and makes its change on
// the file as it is then, so writers of other processes at the same moment
// lose none of each other's values. A missing file reads as
// empty and the first write creates it (its folder must exist). Line ends may
// be CR LF or LF; the file is written with CR LF. Encodings: see inicodec.h.
//
// Integers and Booleans are text: a Boolean is written "1" or "0" and read as
// any integer other than 0 for true; text that is not an integer reads as the
// default. A write returns false and sets errorString() when the file cannot
// be written or the name or value would break the file's lines. A new file
// is made readable and writable by its owner only.
class IniFile {
public:
    explicit IniFile(const QString &fileName);

    const QString &fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);

    // Key names of a section, in file order, as the file spells them.
    QStringList readSection(const QString &section) const;
    // Section names, in file order, as the file spells them.
    QStringList readSections() const;
    // "key=value" for each key of the section, in file order.
    QStringList readSectionValues(const QString &section) const;

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    bool eraseSection(const QString &section);
    bool deleteKey(const QString &section, const QString &key);

    // The reason of the last failed write, in Finnish.
    const QString &errorString() const { return m_error; }

    // From here on the writes of this object change a copy in memory, which
    // its reads see, until commitChanges() makes them all on the file in one
    // replacement: a file written by many calls is then never seen
    // half-made.
    // False (and errorString()) when the existing file cannot be read.
    bool holdChanges();
    // Makes the held changes on the file as it is now, when anything
    // changed, and stops holding. False with errorString() when the file
    // could not be written; the file is then as it was.
    bool commitChanges();

private:
    struct Loaded {
        IniText text;
        IniDocument document;
        QString error; // set when an existing file cannot be read
    };
    // A change of the document; false when it had nothing to change.
    using Edit = std::function<bool(IniDocument &)>;

    Loaded load() const;
    bool checkNames(const QString &section, const QString &key);
    bool edit(const Edit &change);
    // Under the file's lock: the edits made on the file as it is now, other
    // programs' writes included, and the file replaced when they changed it.
    bool writeLocked(const QList<Edit> &edits);
    bool write(const Loaded &loaded);

    QString m_fileName;
    QString m_error;
    std::optional<Loaded> m_held;
    QList<Edit> m_heldEdits;
};
