#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The lines of one INI file with the lookups and edits of the profile API.
//
// Every line is kept as it was read, so sections, keys and comments that this
// program does not know stay where they are. Section and key names are
// compared without regard to case and may hold blanks; surrounding blanks of
// names and values are ignored. A value is raw text after the first "=";
// only a pair of matching quotes around the whole value is taken off on
// reading, as the profile functions do. The first of duplicate sections or
// keys is the one that counts. Lines starting with ";" are comments.
class IniDocument {
public:
    static IniDocument parse(const QString &text);
    // The lines joined with CR LF, the last one ended too.
    QString toText() const;

    std::optional<QString> value(const QString &section, const QString &key) const;
    bool hasSection(const QString &section) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;
    // Each key of the section with its value, in file order (the first of
    // duplicates).
    QList<std::pair<QString, QString>> entries(const QString &section) const;

    // Changes the first matching key in place (keeping the spelling of its
    // name) or adds it after the last entry of the section; a missing section
    // is added at the end of the file.
    void setValue(const QString &section, const QString &key, const QString &value);
    // Whether something was removed.
    bool removeKey(const QString &section, const QString &key);
    bool removeSection(const QString &section);

private:
    enum class Kind { Section, Entry, Other };
    struct Line {
        QString text;
        Kind kind = Kind::Other;
        QString name; // section or key name, trimmed
    };

    static Line parseLine(const QString &text);
    static QString entryValue(const QString &text);
    int findSection(const QString &section) const;
    int sectionEnd(int header) const;
    int findKey(int header, const QString &key) const;

    QList<Line> m_lines;
};
