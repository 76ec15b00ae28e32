#include "platform/registry/settingslock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace {

bool runs(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// A lock file nobody holds: its owner on this machine has ended, or it
// names no owner at all (its writer was killed before writing one).
// Removing goes through the lock file's own removal, which takes the
// file's system lock first: a writer that still has the file open, even
// before it wrote its owner into it, keeps it.
bool ownerGone(const QString &file)
{
    qint64 pid = 0;
    QString host;
    QString application;
    if (!QLockFile(file).getLockInfo(&pid, &host, &application))
        return true;
    return (host.isEmpty() || host == QSysInfo::machineHostName()) && !runs(pid);
}

// Removes the stale lock files of `lockFile` and of its ".rmlock" chain.
void clearStale(const QString &lockFile)
{
    const QFileInfo lock(lockFile);
    static const QRegularExpression chain(QStringLiteral("^(\\.rmlock)+$"));
    QStringList names{lock.fileName()};
    for (const QString &name : lock.dir().entryList({lock.fileName() + QStringLiteral(".rmlock*")},
                                                   QDir::Files | QDir::Hidden | QDir::System)) {
        if (chain.match(name.mid(lock.fileName().size())).hasMatch())
            names << name;
    }
    // The deepest first, the order in which a writer would clear them.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : names) {
        const QString path = lock.dir().filePath(name);
        if (QFileInfo(path).isFile() && ownerGone(path))
            QLockFile(path).removeStaleLockFile();
    }
}

} // namespace

SettingsLock::SettingsLock(const QString &settingsFile)
    : m_lock(settingsFile + QStringLiteral(".lock"))
{
    const QString file = settingsFile + QStringLiteral(".lock");
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        clearStale(file);
        // A lock that cannot be made at all (no folder, no permission) is
        // not waited for.
        if (m_lock.tryLock(0) || m_lock.error() != QLockFile::LockFailedError || waited.elapsed() >= WaitMs)
            return;
        QThread::msleep(20);
    }
}
