/*
 * Maps a registry of keys and values onto two QSettings INI files, one per root, matching key and
 * value names without regard to case. Opening a key stores its resolved group in m_group. Every
 * later read, write and delete works relative to that group, while m_settings itself always stays
 * at the file's root. Each write goes through change(), which takes the SettingsLock, syncs, lets
 * QSettings write a copy of the file in a WriteFolder, and dates that copy after the file with
 * DateAfter. It then renames the copy over the file and syncs again, so this object sees its own
 * write.
 */
#include "platform/registry/registry.h"

#include "platform/format/ownerfile.h"
#include "platform/registry/settingslock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace {

// Appended to a folder path, so it begins with a slash; neither writableLocation nor an
// XDG_CONFIG_DIRS entry ends with one.
const QString fileInFolder = QStringLiteral("/Vexaro/registry.ini");

// Either separator splits, and empty parts are dropped, so "\Software\\A\" gives ["Software",
// "A"], and a key made only of separators gives an empty list.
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

// Returns the spelling stored in the file for the first case-insensitive match, or an empty string
// when none matches; callers read empty as not found.
QString findName(const QStringList &names, const QString &name)
{
    for (const QString &candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return QString();
}

} // namespace

// With XDG_CONFIG_DIRS set to "/a:/b" and the file only under /b, the machine file is /b's; with
// the file in neither folder, a first write creates it under /a.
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

// Scopes m_settings to `group` only for this call, so the full paths that the other methods pass
// still resolve from the root.
QStringList Registry::children(const QString &group, bool groups) const
{
    if (!group.isEmpty())
        m_settings->beginGroup(group);
    const QStringList names = groups ? m_settings->childGroups() : m_settings->childKeys();
    if (!group.isEmpty())
        m_settings->endGroup();
    return names;
}

// Replaces each part of the key with the stored spelling of a matching subgroup. From the first
// missing part on, no lookups are made: with mustExist the walk stops there, otherwise the
// remaining parts are kept as typed. For example, with m_group "Software" and key "alpha\New",
// where only "Alpha" exists, the result is "Software/Alpha/New" and exists is false.
QString Registry::resolvedKey(const QString &key, bool mustExist, bool *exists) const
{
    QString group = isAbsolute(key) ? QString() : m_group;
    bool found = true;
    for (const QString &part : keyParts(key)) {
        // Below a missing group nothing can exist, so no lookup is made.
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

// An unmatched name keeps its own spelling, so a value written under it is created exactly as
// given.
QString Registry::resolvedValue(const QString &name) const
{
    const QString actual = findName(children(m_group, false), name);
    return joined(m_group, actual.isEmpty() ? name : actual);
}

bool Registry::openResolved(const QString &key, bool canCreate, bool readOnly)
{
    // Rereads the file first, so that keys other programs have just written can be found.
    m_settings->sync();
    bool exists = false;
    // With canCreate, the missing parts are only remembered in m_group; nothing reaches the file
    // until a value is written under the key.
    const QString group = resolvedKey(key, !canCreate, &exists);
    // On failure m_group, m_open and m_readOnly keep their earlier values.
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

// A value that is absent gives an invalid QVariant, which the readers below turn into their
// defaults.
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
    // " 42 " gives 42; "4.2", "0x10", an empty string or a missing value give defaultValue.
    const int value = rawValue(name).toString().trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool Registry::readBool(const QString &name, bool defaultValue) const
{
    // "yes" gives true and "2" gives true; "0" gives false; an empty or non-numeric text gives
    // defaultValue.
    const QString text = rawValue(name).toString().trimmed().toUpper();
    if (text == u"TRUE" || text == u"YES" || text == u"Y")
        return true;
    if (text == u"FALSE" || text == u"NO" || text == u"N")
        return false;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value != 0 : defaultValue;
}

bool Registry::change(const std::function<void(QSettings &)> &apply)
{
    // Set before the first step, so that every early return leaves a message; it is cleared only
    // after the rename succeeds.
    m_error = QStringLiteral("Rekisteriin %1 ei voi kirjoittaa").arg(m_settings->fileName());
    // A link is written through, as QSettings writes it.
    const QFileInfo info(m_settings->fileName());
    // The lock, the copy and the rename all act on the link's target, so the link itself stays in
    // place.
    const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    // Makes the folder on a first write.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    // Held until this function returns, which covers the rename.
    const SettingsLock lock(target);
    if (!lock.isLocked()) {
        // Only a lock held by another writer gets the wait message; a lock file that cannot be
        // made keeps the general one.
        if (lock.error() == SettingsLock::Error::Held)
            m_error = QStringLiteral("Rekisteri %1 on toisen ohjelman lukitsema. Yritä hetken kuluttua uudelleen.")
                          .arg(m_settings->fileName());
        return false;
    }
    // The change is made on the file as it is now, other programs' writes
    // included.
    m_settings->sync();
    // QSettings writes its copy of the file in a folder of this write's own;
    // the whole copy then replaces the file in one step.
    const WriteFolder folder(target);
    if (folder.path().isEmpty())
        return false;
    const QString copy = folder.path() + u'/' + info.fileName();
    // On a first write there is no file to copy, so the copy starts empty.
    if (QFile::exists(target) && !QFile::copy(target, copy))
        return false;
    {
        // Scoped so that QSettings has written the copy and let go of it before the copy is
        // reopened below.
        QSettings staged(copy, QSettings::IniFormat);
        apply(staged);
        staged.sync();
        if (staged.status() != QSettings::NoError)
            return false;
    }
    // Readers that compare only size and time would otherwise miss a change made within the same
    // clock tick.
    if (QFile staged(copy); !staged.open(QIODevice::ReadWrite) || !DateAfter(staged, target))
        return false;
    // On POSIX, rename replaces an existing target in one step, so a reader sees either the old
    // file or the new one.
    if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    // Makes this object read the file it has just replaced.
    m_settings->sync();
    m_error.clear();
    return true;
}

bool Registry::write(const QString &name, const QVariant &value)
{
    if (m_readOnly) {
        m_error = QStringLiteral("Avain %1 on avattu vain lukemista varten").arg(currentPath());
        return false;
    }
    // A name with a separator would reach QSettings as a path to a subkey, and a blank name as no
    // name at all.
    if (name.trimmed().isEmpty() || name.contains(u'\\') || name.contains(u'/')) {
        m_error = QStringLiteral("Virheellinen arvon nimi \"%1\"").arg(name);
        return false;
    }
    // The path is resolved against the names m_settings read under the lock, so it matches an
    // existing value's stored spelling.
    return change([&](QSettings &file) { file.setValue(resolvedValue(name), value); });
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
    // A refusal here leaves m_error as it was.
    if (m_readOnly || !valueExists(name))
        return false;
    return change([&](QSettings &file) { file.remove(resolvedValue(name)); });
}

bool Registry::deleteKey(const QString &key)
{
    bool exists = false;
    resolvedKey(key, true, &exists);
    // An empty part list, for example from "\" or "", names the root; refusing it keeps the whole
    // file from being cleared.
    if (m_readOnly || !exists || keyParts(key).isEmpty())
        return false;
    // Resolved again, so that the stored spelling of each group is the one removed.
    return change([&](QSettings &file) { file.remove(resolvedKey(key, true)); });
}

Registry openMachineOrUserKey(const QString &key, const QString &valueName)
{
    for (Registry::Root root : {Registry::Root::LocalMachine, Registry::Root::CurrentUser}) {
        Registry registry(root);
        // The registry is returned by move, still open read-only on the key.
        if (registry.openKeyReadOnly(key) && registry.valueExists(valueName))
            return registry;
    }
    // Not open, so isOpen() tells the caller that neither root had the value.
    return Registry(Registry::Root::CurrentUser);
}

bool DateAfter(QFileDevice &file, const QString &replaced)
{
    const QDateTime before = QFileInfo(replaced).lastModified();
    // When `replaced` does not exist, no date has to be beaten.
    if (!before.isValid())
        return true;
    // What waits in the buffer is written first, or its writing would date
    // the file again.
    return file.flush()
        && (file.fileTime(QFileDevice::FileModificationTime) > before
            || file.setFileTime(before.addMSecs(1), QFileDevice::FileModificationTime));
}
