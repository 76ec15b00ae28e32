#include "framework/ini/xinifile.h"

#include <limits>

void TXIniFile::ReadKeyNames(const QString &section, const QString &filter, QStringList &strings) const
{
    const QString wanted = filter.toUpper();
    const QStringList keys = readSection(section);
    for (const QString &key : keys) {
        const QString upper = key.toUpper();
        if (wanted.isEmpty() || upper.contains(wanted))
            strings.append(upper);
    }
}

void TXIniFile::ReadKeyValues(const QString &section, const QString &filter, QStringList &strings) const
{
    const QString wanted = filter.toUpper();
    const QStringList keys = readSection(section);
    for (const QString &key : keys) {
        const QString value = readString(section, key, QString()).toUpper();
        if (!wanted.isEmpty() && !value.contains(wanted))
            continue;
        const qsizetype eq = value.indexOf(QLatin1Char('='));
        strings.append(eq < 0 ? value : value.mid(eq + 1));
    }
}

int TXIniFile::NextKeyNumber(const QString &section, const QString &name) const
{
    QStringList keys;
    ReadKeyNames(section, name, keys);
    const QString base = name.toUpper();
    int n = 1;
    while (n < std::numeric_limits<int>::max() && keys.contains(base + QString::number(n)))
        ++n;
    return n;
}

QString TXIniFile::FindKeyByValue(const QString &section, const QString &name, const QString &value) const
{
    QStringList keys;
    ReadKeyNames(section, name, keys);
    const QString wanted = value.toUpper();
    for (const QString &key : keys) {
        if (readString(section, key, QString()).toUpper() == wanted)
            return key;
    }
    return {};
}

bool TXIniFile::WriteNumberedValue(const QString &section, const QString &name, QString &key, const QString &value)
{
    key = FindKeyByValue(section, name, value);
    if (key.isEmpty())
        key = name + QString::number(NextKeyNumber(section, name));
    return writeString(section, key, value);
}
