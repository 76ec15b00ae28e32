#include "platform/registry/registry.h"

#include "platform/format/ownerfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

namespace {

const QString fileInFolder = QStringLiteral("/Vexaro/registry.ini");

QStringList keyParts(const QString &key)
{
    QString path = key;
    path.replace(u'\\', u'/');
    return path.split(u'/', Qt::SkipEmptyParts);
}

bool isAbsolute(const QString &key)
{
    return key.startsWith(u'\\') || key.startsWith(u'/');
}

QString joined(const QString &group, const QString &name)
{
    return group.isEmpty() ? name : group + u'/' + name;
}

QString findName(const QStringList &names, const QString &name)
{
    for (const QString &candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return QString();
}

// The settings file's lock names its owner (its process number) as soon as
// it is made; a lock file without one is what a writer killed between
// making the lock and writing into it leaves, and nobody would ever free it
// but the 30 seconds after which a lock counts as stale. Such a lock is
// taken away at once; only for a moment after it was made it may be a live
// writer's, which is waited for. (A lock naming an ended process is taken
// over by the lock itself.)
void clearOwnerlessLock(const QString &settingsFile)
{
    const QString lock = settingsFile + QStringLiteral(".lock");
    constexpr qint64 WriterMomentMs = 100;
    for (;;) {
        const QFileInfo info(lock);
        if (!info.exists() || info.size() > 0)
            return;
        if (info.lastModified().msecsTo(QDateTime::currentDateTime()) >= WriterMomentMs) {
            QFile::remove(lock);
            return;
        }
        QThread::msleep(10);
    }
}

} // namespace

QString Registry::fileOf(Root root)
{
    if (root == Root::CurrentUser)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + fileInFolder;
    const QStringList folders =
        QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS")).split(u':', Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        if (QFile::exists(folder + fileInFolder))
            return folder + fileInFolder;
    }
    return (folders.isEmpty() ? QStringLiteral("/etc/xdg") : folders.first()) + fileInFolder;
}

Registry::Registry(Root root)
    : m_root(root)
    , m_settings(std::make_unique<QSettings>(fileOf(root), QSettings::IniFormat))
{
}

Registry::~Registry() = default;
Registry::Registry(Registry &&) noexcept = default;
Registry &Registry::operator=(Registry &&) noexcept = default;

QStringList Registry::children(const QString &group, bool groups) const
{
    if (!group.isEmpty())
        m_settings->beginGroup(group);
    const QStringList names = groups ? m_settings->childGroups() : m_settings->childKeys();
    if (!group.isEmpty())
        m_settings->endGroup();
    return names;
}

QString Registry::resolvedKey(const QString &key, bool mustExist, bool *exists) const
{
    QString group = isAbsolute(key) ? QString() : m_group;
    bool found = true;
    for (const QString &part : keyParts(key)) {
        QString actual = found ? findName(children(group, true), part) : QString();
        if (actual.isEmpty()) {
            found = false;
            if (mustExist)
                break;
            actual = part;
        }
        group = joined(group, actual);
    }
    if (exists)
        *exists = found;
    return group;
}

QString Registry::resolvedValue(const QString &name) const
{
    const QString actual = findName(children(m_group, false), name);
    return joined(m_group, actual.isEmpty() ? name : actual);
}

bool Registry::openResolved(const QString &key, bool canCreate, bool readOnly)
{
    clearOwnerlessLock(m_settings->fileName());
    m_settings->sync();
    bool exists = false;
    const QString group = resolvedKey(key, !canCreate, &exists);
    if (!exists && !canCreate)
        return false;
    m_group = group;
    m_open = true;
    m_readOnly = readOnly;
    return true;
}

bool Registry::openKey(const QString &key, bool canCreate)
{
    return openResolved(key, canCreate, false);
}

bool Registry::openKeyReadOnly(const QString &key)
{
    return openResolved(key, false, true);
}

void Registry::closeKey()
{
    m_group.clear();
    m_open = false;
    m_readOnly = false;
}

QString Registry::currentPath() const
{
    QString path = m_group;
    return path.replace(u'/', u'\\');
}

bool Registry::keyExists(const QString &key) const
{
    bool exists = false;
    resolvedKey(key, true, &exists);
    return exists;
}

bool Registry::valueExists(const QString &name) const
{
    return !findName(children(m_group, false), name).isEmpty();
}

QStringList Registry::getKeyNames() const
{
    return children(m_group, true);
}

QStringList Registry::getValueNames() const
{
    return children(m_group, false);
}

QVariant Registry::rawValue(const QString &name) const
{
    const QVariant value = m_settings->value(resolvedValue(name));
    // A hand-written value with commas comes back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value;
}

QString Registry::readString(const QString &name, const QString &defaultValue) const
{
    const QVariant value = rawValue(name);
    return value.isValid() ? value.toString() : defaultValue;
}

int Registry::readInteger(const QString &name, int defaultValue) const
{
    bool ok = false;
    const int value = rawValue(name).toString().trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool Registry::readBool(const QString &name, bool defaultValue) const
{
    const QString text = rawValue(name).toString().trimmed().toUpper();
    if (text == u"TRUE" || text == u"YES" || text == u"Y")
        return true;
    if (text == u"FALSE" || text == u"NO" || text == u"N")
        return false;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value != 0 : defaultValue;
}

bool Registry::sync()
{
    clearOwnerlessLock(m_settings->fileName());
    {
        // The settings are written through a temporary file beside the file;
        // the note lets the next start sweep it if the program is killed.
        const SettingsWriteNote note(m_settings->fileName());
        m_settings->sync();
    }
    if (m_settings->status() == QSettings::NoError)
        return true;
    m_error = QStringLiteral("Rekisteriin %1 ei voi kirjoittaa").arg(m_settings->fileName());
    return false;
}

bool Registry::write(const QString &name, const QVariant &value)
{
    if (m_readOnly) {
        m_error = QStringLiteral("Avain %1 on avattu vain lukemista varten").arg(currentPath());
        return false;
    }
    if (name.trimmed().isEmpty() || name.contains(u'\\') || name.contains(u'/')) {
        m_error = QStringLiteral("Virheellinen arvon nimi \"%1\"").arg(name);
        return false;
    }
    m_settings->setValue(resolvedValue(name), value);
    return sync();
}

bool Registry::writeString(const QString &name, const QString &value)
{
    return write(name, value);
}

bool Registry::writeInteger(const QString &name, int value)
{
    return write(name, value);
}

bool Registry::writeBool(const QString &name, bool value)
{
    return write(name, value ? 1 : 0);
}

bool Registry::writeBoolText(const QString &name, bool value)
{
    return write(name, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

bool Registry::deleteValue(const QString &name)
{
    if (m_readOnly || !valueExists(name))
        return false;
    m_settings->remove(resolvedValue(name));
    return sync();
}

bool Registry::deleteKey(const QString &key)
{
    bool exists = false;
    const QString group = resolvedKey(key, true, &exists);
    if (m_readOnly || !exists || keyParts(key).isEmpty())
        return false;
    m_settings->remove(group);
    return sync();
}

Registry openMachineOrUserKey(const QString &key, const QString &valueName)
{
    for (Registry::Root root : {Registry::Root::LocalMachine, Registry::Root::CurrentUser}) {
        Registry registry(root);
        if (registry.openKeyReadOnly(key) && registry.valueExists(valueName))
            return registry;
    }
    return Registry(Registry::Root::CurrentUser);
}
