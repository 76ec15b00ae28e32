#include "framework/forms/formstorage.h"

#include "framework/storage/kqdmstorages.h"

#include <QWidget>

FormStorage::FormStorage(const QString &formName)
    : m_formName(formName)
{
}

QString FormStorage::rootPath()
{
    return u'\\' + KQDMAppStorage().storageQuenvik.expandedRoot();
}

QString FormStorage::path() const
{
    return rootPath() + u'\\' + m_formName;
}

QString FormStorage::valuePath(const QString &name) const
{
    return m_formName + u'\\' + name;
}

QString FormStorage::readString(const QString &name, const QString &defaultValue) const
{
    return KQDMAppStorage().storageQuenvik.readString(valuePath(name), defaultValue);
}

int FormStorage::readInteger(const QString &name, int defaultValue) const
{
    return KQDMAppStorage().storageQuenvik.readInteger(valuePath(name), defaultValue);
}

bool FormStorage::readBool(const QString &name, bool defaultValue) const
{
    return KQDMAppStorage().storageQuenvik.readBool(valuePath(name), defaultValue);
}

bool FormStorage::writeString(const QString &name, const QString &value)
{
    return KQDMAppStorage().storageQuenvik.writeString(valuePath(name), value);
}

bool FormStorage::writeInteger(const QString &name, int value)
{
    return KQDMAppStorage().storageQuenvik.writeInteger(valuePath(name), value);
}

bool FormStorage::writeBool(const QString &name, bool value)
{
    return KQDMAppStorage().storageQuenvik.writeBool(valuePath(name), value);
}

void FormStorage::savePlacement(const QWidget &form)
{
    const QRect r = form.geometry();
    writeInteger(QStringLiteral("Left"), r.x());
    writeInteger(QStringLiteral("Top"), r.y());
    writeInteger(QStringLiteral("Width"), r.width());
    writeInteger(QStringLiteral("Height"), r.height());
}

bool FormStorage::restorePlacement(QWidget &form) const
{
    const int width = readInteger(QStringLiteral("Width"));
    const int height = readInteger(QStringLiteral("Height"));
    if (width <= 0 || height <= 0)
        return false;
    form.setGeometry(readInteger(QStringLiteral("Left")), readInteger(QStringLiteral("Top")), width, height);
    return true;
}
