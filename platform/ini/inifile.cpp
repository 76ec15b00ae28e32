#include "platform/ini/inifile.h"

#include "platform/ini/inicodec.h"
#include "platform/ini/inidocument.h"

#include <QFile>
#include <QSaveFile>

namespace {

struct LoadedFile {
    IniText text;
    IniDocument document;
    QString error; // set when an existing file cannot be read
};

LoadedFile load(const QString &fileName)
{
    LoadedFile loaded;
    QFile file(fileName);
    if (!file.exists())
        return loaded;
    if (!file.open(QIODevice::ReadOnly)) {
        loaded.error = QStringLiteral("Tiedostoa %1 ei voi lukea: %2").arg(fileName, file.errorString());
        return loaded;
    }
    loaded.text = decodeIniBytes(file.readAll());
    loaded.document = IniDocument::parse(loaded.text.text);
    return loaded;
}

bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

} // namespace

IniFile::IniFile(const QString &fileName)
    : m_fileName(fileName)
{
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    return load(m_fileName).document.value(section, key).value_or(defaultValue);
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const std::optional<QString> text = load(m_fileName).document.value(section, key);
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
    return load(m_fileName).document.keys(section);
}

QStringList IniFile::readSections() const
{
    return load(m_fileName).document.sections();
}

QStringList IniFile::readSectionValues(const QString &section) const
{
    const IniDocument document = load(m_fileName).document;
    QStringList lines;
    for (const QString &key : document.keys(section))
        lines.append(key + u'=' + document.value(section, key).value_or(QString()));
    return lines;
}

bool IniFile::sectionExists(const QString &section) const
{
    return load(m_fileName).document.hasSection(section);
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return load(m_fileName).document.value(section, key).has_value();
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
    LoadedFile loaded = load(m_fileName);
    if (!loaded.error.isEmpty()) {
        m_error = loaded.error;
        return false;
    }
    if (!change(loaded.document))
        return true; // nothing to change

    QSaveFile file(m_fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("Tiedostoon %1 ei voi kirjoittaa: %2").arg(m_fileName, file.errorString());
        return false;
    }
    file.write(encodeIniText(loaded.document.toText(), loaded.text));
    if (!file.commit()) {
        m_error = QStringLiteral("Tiedostoon %1 ei voi kirjoittaa: %2").arg(m_fileName, file.errorString());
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
