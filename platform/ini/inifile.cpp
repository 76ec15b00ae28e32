#include "platform/ini/inifile.h"

#include "platform/format/ownerfile.h"

#include <QFile>

namespace {

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

IniFile::Loaded IniFile::load() const
{
    if (m_held)
        return *m_held;
    Loaded loaded;
    QFile file(m_fileName);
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
    const int value = text->toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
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
    const IniDocument document = load().document;
    QStringList lines;
    for (const QString &key : document.keys(section))
        lines.append(key + u'=' + document.value(section, key).value_or(QString()));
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
    if (name.isEmpty() || hasLineBreak(section) || name.contains(u']')) {
        m_error = QStringLiteral("Virheellinen osion nimi \"%1\"").arg(section);
        return false;
    }
    const QString keyName = key.trimmed();
    if (keyName.isEmpty() || hasLineBreak(key) || key.contains(u'=') || keyName.startsWith(u'[')
        || keyName.startsWith(u';')) {
        m_error = QStringLiteral("Virheellinen avaimen nimi \"%1\"").arg(key);
        return false;
    }
    return true;
}

template <typename Edit>
bool IniFile::edit(Edit change)
{
    Loaded loaded = load();
    if (!loaded.error.isEmpty()) {
        m_error = loaded.error;
        return false;
    }
    if (!change(loaded.document))
        return true; // nothing to change
    if (m_held) {
        m_held = loaded;
        m_heldChanged = true;
        m_error.clear();
        return true;
    }
    return write(loaded);
}

bool IniFile::holdChanges()
{
    m_held.reset();
    Loaded loaded = load();
    if (!loaded.error.isEmpty()) {
        m_error = loaded.error;
        return false;
    }
    m_held = loaded;
    m_heldChanged = false;
    return true;
}

bool IniFile::commitChanges()
{
    if (!m_held)
        return true;
    const Loaded held = *m_held;
    const bool changed = m_heldChanged;
    m_held.reset();
    m_heldChanged = false;
    return !changed || write(held);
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
    return edit([&](IniDocument &document) {
        document.setValue(section.trimmed(), key.trimmed(), value);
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
    return edit([&](IniDocument &document) { return document.removeSection(section.trimmed()); });
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    return edit([&](IniDocument &document) { return document.removeKey(section.trimmed(), key.trimmed()); });
}
