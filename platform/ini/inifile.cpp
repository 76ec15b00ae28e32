/*
 * Reads and writes one INI file through IniDocument. Each read loads and parses the file again,
 * unless changes are held, in which case the held copy in m_held answers. Each change is an Edit
 * closure: it is applied at once under SettingsLock by writeLocked, or applied to the held copy
 * and recorded in m_heldEdits. commitChanges replays those recorded edits on the file as it is
 * then. m_error keeps the reason of the last failed write.
 */
#include "platform/ini/inifile.h"

#include "platform/format/ownerfile.h"
#include "platform/registry/settingslock.h"

#include <QFile>

#include <utility>

namespace {

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

IniFile::Loaded IniFile::load() const
{
    // While holding, reads and edits work on this copy and the file is not read.
    if (m_held)
        return *m_held;
    Loaded loaded;
    QFile file(m_fileName);
    // A missing file gives an empty document with the default Windows-1252 encoding, so the first
    // write creates a Windows-1252 file.
    if (!file.exists())
        return loaded;
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.error = QStringLiteral("Tiedostoa %1 ei voi lukea: %2").arg(m_fileName, file.errorString());
        return loaded;
    }
    loaded.text = decodeIniBytes(file.readAll());
    loaded.document = IniDocument::parse(loaded.text.text);
    return loaded;
}

IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName)
{
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return load().document.value(section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const std::optional<QString> text = load().document.value(section, key);
    if (!text)
        return defaultValue;
    bool ok = false;
    // Base 10 only, so "0x10" or "1,5" read as the default.
    const int value = text->toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // The default travels as 1 or 0, so "2" reads true, "0" false and "abc" the default.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

QStringList IniFile::readSection(const QString &section) const
{
    return load().document.keys(section);
}

QStringList IniFile::readSections() const
{
    return load().document.sections();
}

QStringList IniFile::readSectionValues(const QString &section) const
{
    QStringList lines;
    for (const auto &[key, value] : load().document.entries(section))
        lines.append(key + u'=' + value);
    return lines;
}

bool IniFile::sectionExists(const QString &section) const
{
    return load().document.hasSection(section);
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return load().document.value(section, key).has_value();
}

bool IniFile::checkNames(const QString &section, const QString &key)
{
    const QString name = section.trimmed();
    // A ']' in a section name would end the header early, and a line break would split the line in
    // two.
    if (name.isEmpty() || hasLineBreak(section) || name.contains(u']')) {
        m_error = QStringLiteral("Virheellinen osion nimi \"%1\"").arg(section);
        return false;
    }
    const QString keyName = key.trimmed();
    // A key with '=' would split at the wrong place, and one starting with '[' or ';' would read
    // back as a header or a comment.
    if (keyName.isEmpty() || hasLineBreak(key) || key.contains(u'=') || keyName.startsWith(u'[')
        || keyName.startsWith(u';')) {
        m_error = QStringLiteral("Virheellinen avaimen nimi \"%1\"").arg(key);
        return false;
    }
    return true;
}

bool IniFile::edit(const Edit &change)
{
    if (!m_held)
        return writeLocked({change});
    // Edits that changed nothing are not recorded, so commitChanges can skip the write when none
    // did.
    if (change(m_held->document))
        m_heldEdits.append(change);
    m_error.clear();
    return true;
}

bool IniFile::writeLocked(const QList<Edit> &edits)
{
    // The lock is taken before loading, so the edits apply to the file including writes other
    // programs made up to that moment.
    const SettingsLock lock(m_fileName);
    if (!lock.isLocked()) {
        m_error = lock.error() == SettingsLock::Error::Held
            ? QStringLiteral("Tiedosto %1 on toisen ohjelman lukitsema. Yritä hetken kuluttua uudelleen.").arg(m_fileName)
            : QStringLiteral("Tiedostoon %1 ei voi kirjoittaa: sen lukitustiedostoa ei voi tehdä.").arg(m_fileName);
        return false;
    }
    Loaded loaded = load();
    if (!loaded.error.isEmpty()) {
        m_error = loaded.error;
        return false;
    }
    bool changed = false;
    for (const Edit &change : edits)
        changed = change(loaded.document) || changed;
    if (!changed) {
        m_error.clear();
        return true; // nothing to change
    }
    return write(loaded);
}

bool IniFile::holdChanges()
{
    // Dropping the previous copy first makes load read the file; held edits not yet committed are
    // discarded.
    m_held.reset();
    m_heldEdits.clear();
    Loaded loaded = load();
    if (!loaded.error.isEmpty()) {
        m_error = loaded.error;
        return false;
    }
    m_held = loaded;
    return true;
}

bool IniFile::commitChanges()
{
    if (!m_held)
        return true;
    const QList<Edit> edits = std::exchange(m_heldEdits, {});
    // Held state is dropped before the write, so writeLocked loads the current file and the edits
    // are replayed on it; on failure they are not kept.
    m_held.reset();
    return edits.isEmpty() || writeLocked(edits);
}

bool IniFile::write(const Loaded &loaded)
{
    // The files hold personal data (the control data its password hash): a
    // new one is its owner's only. A replaced file keeps its permissions.
    QString reason;
    if (!writeFileKeepingPermissions(m_fileName, encodeIniText(loaded.document.toText(), loaded.text), &reason)) {
        m_error = QStringLiteral("Tiedostoon %1 ei voi kirjoittaa: %2").arg(m_fileName, reason);
        return false;
    }
    m_error.clear();
    return true;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!checkNames(section, key))
        return false;
    if (hasLineBreak(value)) {
        m_error = QStringLiteral("Avaimen \"%1\" arvossa ei voi olla rivinvaihtoa").arg(key);
        return false;
    }
    return edit([section = section.trimmed(), key = key.trimmed(), value](IniDocument &document) {
        document.setValue(section, key, value);
        // Always reports a change, so writing an unchanged value still replaces the file.
        return true;
    });
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::eraseSection(const QString &section)
{
    // No name check here, and the result only tells whether writing succeeded: a missing section
    // still gives true.
    return edit([section = section.trimmed()](IniDocument &document) { return document.removeSection(section); });
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    return edit([section = section.trimmed(), key = key.trimmed()](IniDocument &document) {
        return document.removeKey(section, key);
    });
}
