#include "framework/storage/registrystorage.h"

#include "platform/registry/registry.h"

#include <QCoreApplication>

namespace {

QString &defaultCompany()
{
    static QString name = QStringLiteral("Quenvik Oy");
    return name;
}

QString trimSeparators(QString text)
{
    while (text.startsWith(u'\\'))
        text.remove(0, 1);
    while (text.endsWith(u'\\'))
        text.chop(1);
    return text;
}

} // namespace

RegistryStorage::RegistryStorage(const QString &root)
    : m_root(root)
{
}

QString RegistryStorage::defaultCompanyName()
{
    return defaultCompany();
}

void RegistryStorage::setDefaultCompanyName(const QString &name)
{
    defaultCompany() = name;
}

QString RegistryStorage::expandedRoot() const
{
    const QString maker = QCoreApplication::organizationName();
    QString root = m_root;
    root.replace(QStringLiteral("%COMPANY_NAME%"), maker.isEmpty() ? defaultCompanyName() : maker, Qt::CaseInsensitive);
    root.replace(QStringLiteral("%APPL_NAME%"), QCoreApplication::applicationName(), Qt::CaseInsensitive);
    return trimSeparators(root);
}

RegistryStorage::Location RegistryStorage::locate(const QString &path) const
{
    QString relative = path;
    while (relative.startsWith(u'\\'))
        relative.remove(0, 1);
    const QString full = expandedRoot() + u'\\' + relative;
    const qsizetype cut = full.lastIndexOf(u'\\');
    return {u'\\' + full.left(qMax<qsizetype>(cut, 0)), full.mid(cut + 1)};
}

bool RegistryStorage::valueExists(const QString &path) const
{
    const Location at = locate(path);
    Registry registry(Registry::Root::CurrentUser);
    return registry.openKeyReadOnly(at.key) && registry.valueExists(at.name);
}

QString RegistryStorage::readString(const QString &path, const QString &defaultValue) const
{
    const Location at = locate(path);
    Registry registry(Registry::Root::CurrentUser);
    return registry.openKeyReadOnly(at.key) ? registry.readString(at.name, defaultValue) : defaultValue;
}

int RegistryStorage::readInteger(const QString &path, int defaultValue) const
{
    const Location at = locate(path);
    Registry registry(Registry::Root::CurrentUser);
    return registry.openKeyReadOnly(at.key) ? registry.readInteger(at.name, defaultValue) : defaultValue;
}

bool RegistryStorage::readBool(const QString &path, bool defaultValue) const
{
    const Location at = locate(path);
    Registry registry(Registry::Root::CurrentUser);
    return registry.openKeyReadOnly(at.key) ? registry.readBool(at.name, defaultValue) : defaultValue;
}

template <typename Write>
bool RegistryStorage::write(const QString &path, Write write)
{
    const Location at = locate(path);
    Registry registry(Registry::Root::CurrentUser);
    if (at.name.isEmpty()) {
        m_error = QStringLiteral("Arvon nimi puuttuu polusta \"%1\"").arg(path);
        return false;
    }
    if (!registry.openKey(at.key, true) || !write(registry, at.name)) {
        m_error = registry.errorString();
        return false;
    }
    m_error.clear();
    return true;
}

bool RegistryStorage::writeString(const QString &path, const QString &value)
{
    return write(path, [&value](Registry &registry, const QString &name) { return registry.writeString(name, value); });
}

bool RegistryStorage::writeInteger(const QString &path, int value)
{
    return write(path, [value](Registry &registry, const QString &name) { return registry.writeInteger(name, value); });
}

bool RegistryStorage::writeBool(const QString &path, bool value)
{
    return write(path, [value](Registry &registry, const QString &name) { return registry.writeBoolText(name, value); });
}

bool RegistryStorage::deleteValue(const QString &path)
{
    const Location at = locate(path);
    Registry registry(Registry::Root::CurrentUser);
    if (!registry.openKeyReadOnly(at.key) || !registry.valueExists(at.name))
        return true;
    return write(path, [](Registry &writable, const QString &name) { return writable.deleteValue(name); });
}
