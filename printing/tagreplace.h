#pragma once

#include "platform/db/dataset.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

class MemDataset;

// A failure of the tag engine with a Finnish message for the user.
class TagVirhe : public std::runtime_error {
public:
    explicit TagVirhe(const QString &viesti) : std::runtime_error(viesti.toStdString()), m_viesti(viesti) {}
    const QString &viesti() const { return m_viesti; }

private:
    QString m_viesti;
};

// One tag of a print-out template: "<Name/>" or "<Name oletus="default"/>".
// Positions are 1-based in the template text.
struct TReplaceTag {
    QString TagText;        // from "<" through ">" as it stands in the template
    int StartPos = 0;       // the "<"
    int EndPos = 0;         // the ">" of the closing "/>"
    int TagLength = 0;
    bool Found = false;     // false for the end of a scan
    QString TagName;
    QString DefaultValue;   // empty when the tag has none
    int ID = 0;             // running number in the template, from 0

    TReplaceTag() = default;
    // Decodes the RTF hex escapes of the tag (the typographic closing quote
    // as a plain double quote, line breaks of the file left out) and takes
    // the name and the default. A "\'" without two hexadecimal digits after
    // it is a TagVirhe.
    TReplaceTag(const QString &tagText, int startPos, int endPos, int id);
};

// The next tag at or after `From` (1-based): a "/>" and the last "<" before
// it. A "/>" without a "<" after the previous tag is text; no "/>" ends the scan.
TReplaceTag FindNextTag(const QString &Text, int From, int ID = 0);

// The tag engine of the employee print-out: finds the tags of an RTF
// template, keeps them in a memory table that a grid shows and edits
// (columns "ID" and "Tag" read-only, "Value" and "ReplacedValue", the texts
// 50 characters each) and
// builds from the template the preview, where every tag is a numbered,
// coloured marker with its value, and the final text, where every tag is
// its value. Every occurrence of a name takes the "Value" of the first row of
// that name. Values go into the RTF escaped, so no value can alter the
// document around it.
//
// The template is held as text of bytes (one character a byte), its lines
// joined with CR LF; the builds never change it.
class TTagReplace : public QObject {
    Q_OBJECT
public:
    explicit TTagReplace(QObject *owner = nullptr);
    ~TTagReplace() override;

    // Empties the lines and the tag table; not loaded.
    void Clear();
    // False when the file does not exist; otherwise loads and parses it. A
    // malformed escape in a tag is a TagVirhe naming the file (the engine
    // is then not loaded).
    bool LoadFromFile(const QString &FileName);
    // Takes the lines as the template and parses them; a malformed escape
    // in a tag is a TagVirhe.
    void SetOriginalLines(const QStringList &lines);
    bool Loaded() const { return m_loaded; }

    QStringList PreviewLines();
    QStringList ReplacedLines();
    // Build and write the file whole (a temporary file renamed over it,
    // readable by its owner only). Before a template is loaded, or when
    // the file cannot be written, a TagVirhe.
    void SavePreview(const QString &FileName);
    void SaveReplaced(const QString &FileName);

    Dataset *TagDataSet() const;
    void SetTagDataSetAfterScroll(const Dataset::Event &handler);
    const std::vector<TReplaceTag> &Tags() const { return m_tags; }

private:
    void Parse();
    QString build(bool preview);
    static QStringList linesOf(const QString &text);
    void save(const QString &fileName, bool preview);

    QStringList m_templateLines;
    QString m_template;
    MemDataset *m_table;
    std::vector<TReplaceTag> m_tags;
    bool m_loaded = false;
};
