/*
 * Keeps an INI file as a list of lines, each classified once by parseLine as a section header, an
 * entry or anything else. All lookups scan that list by index: findSection finds the first header
 * of a name, sectionEnd the next header after it, and findKey searches only between the two. Edits
 * replace, insert or remove whole lines, and toText joins the lines again, so untouched lines come
 * back byte for byte.
 */
#include "platform/ini/inidocument.h"

#include <QSet>

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True the first time a name (case ignored) is met, remembering it in `seen`.
bool firstOf(QSet<QString> &seen, const QString &name)
{
    const qsizetype before = seen.size();
    seen.insert(name.toCaseFolded());
    return seen.size() > before;
}

QString unquoted(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        // Only a matching pair is taken off: "\"x'" and a lone "\"" stay as they are.
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

IniDocument::Line IniDocument::parseLine(const QString &text)
{
    Line line{text, Kind::Other, {}};
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        line.kind = Kind::Section;
        // A header without ']' takes the rest of the line as its name; text after ']' is ignored,
        // e.g. "[Asetukset] ; x" gives "Asetukset".
        line.name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
        return line;
    }
    if (trimmed.startsWith(u';'))
        return line;
    const qsizetype equals = trimmed.indexOf(u'=');
    // A line with no '=' or one that starts with it, such as "=x", is no entry.
    if (equals <= 0)
        return line;
    line.name = trimmed.left(equals).trimmed();
    if (!line.name.isEmpty())
        line.kind = Kind::Entry;
    return line;
}

QString IniDocument::entryValue(const QString &text)
{
    // For an entry line the raw text always holds '=', so the value starts after the first one:
    // "Nimi = \"A B\" " gives "A B".
    return unquoted(text.mid(text.indexOf(u'=') + 1).trimmed());
}

IniDocument IniDocument::parse(const QString &text)
{
    IniDocument document;
    QStringList lines = text.split(u'\n');
    // "a\r\nb\r\n" splits into "a\r", "b\r" and "", so only the empty piece after the last line
    // end is dropped; empty text gives no lines at all.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the line end of the last line
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        document.m_lines.append(parseLine(line));
    }
    return document;
}

QString IniDocument::toText() const
{
    QString text;
    for (const Line &line : m_lines)
        text += line.text + QStringLiteral("\r\n");
    return text;
}

int IniDocument::findSection(const QString &section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].kind == Kind::Section && sameName(m_lines[i].name, section))
            return i;
    }
    return -1;
}

int IniDocument::sectionEnd(int header) const
{
    int i = header + 1;
    // The section runs up to the next header or the end of the file, so comments and blank lines
    // belong to the section above them.
    while (i < m_lines.size() && m_lines[i].kind != Kind::Section)
        ++i;
    return i;
}

int IniDocument::findKey(int header, const QString &key) const
{
    const int end = sectionEnd(header);
    // Only the first section of that name is searched, so keys in a later duplicate section are
    // never found.
    for (int i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Entry && sameName(m_lines[i].name, key))
            return i;
    }
    return -1;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key) const
{
    const int header = findSection(section);
    const int line = header < 0 ? -1 : findKey(header, key);
    if (line < 0)
        return std::nullopt;
    return entryValue(m_lines[line].text);
}

bool IniDocument::hasSection(const QString &section) const
{
    return findSection(section) >= 0;
}

QStringList IniDocument::sections() const
{
    QStringList names;
    QSet<QString> seen;
    for (const Line &line : m_lines) {
        // Case-folded names stop "[Data]" and "[DATA]" being listed twice; the first spelling is
        // kept.
        if (line.kind == Kind::Section && firstOf(seen, line.name))
            names.append(line.name);
    }
    return names;
}

QList<std::pair<QString, QString>> IniDocument::entries(const QString &section) const
{
    QList<std::pair<QString, QString>> found;
    const int header = findSection(section);
    if (header < 0)
        return found;
    QSet<QString> seen;
    const int end = sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Entry && firstOf(seen, m_lines[i].name))
            found.append({m_lines[i].name, entryValue(m_lines[i].text)});
    }
    return found;
}

QStringList IniDocument::keys(const QString &section) const
{
    QStringList names;
    for (const auto &[name, value] : entries(section))
        names.append(name);
    return names;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    int header = findSection(section);
    if (header < 0) {
        // A blank line is added before the new header unless the file is empty or already ends
        // with one.
        if (!m_lines.isEmpty() && !m_lines.back().text.trimmed().isEmpty())
            m_lines.append(parseLine(QString()));
        m_lines.append(parseLine(u'[' + section + u']'));
        header = m_lines.size() - 1;
    }
    const int existing = findKey(header, key);
    if (existing >= 0) {
        // The line is rebuilt as name=value, so spacing around '=' and any quotes of the old value
        // are lost, while the name keeps the file's spelling.
        m_lines[existing] = parseLine(m_lines[existing].name + u'=' + value);
        return;
    }
    int insertAt = sectionEnd(header);
    // Steps back over trailing blank lines so the new entry goes after the last entry and the
    // blank line before the next header stays. With "[S]", "a=1", "", "[T]" the entry is inserted
    // at index 2.
    while (insertAt > header + 1 && m_lines[insertAt - 1].text.trimmed().isEmpty())
        --insertAt;
    m_lines.insert(insertAt, parseLine(key + u'=' + value));
}

bool IniDocument::removeKey(const QString &section, const QString &key)
{
    const int header = findSection(section);
    const int line = header < 0 ? -1 : findKey(header, key);
    if (line < 0)
        return false;
    // Only the first matching line goes; a duplicate key below it then becomes the visible one.
    m_lines.removeAt(line);
    return true;
}

bool IniDocument::removeSection(const QString &section)
{
    const int header = findSection(section);
    if (header < 0)
        return false;
    // Removes the header and every line up to the next header, comments and blank lines included;
    // a later duplicate section stays.
    m_lines.remove(header, sectionEnd(header) - header);
    return true;
}
