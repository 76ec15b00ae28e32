#include "platform/registry/settingslock.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::function<void()> openedForTests;

// The ".rmlock" chain that writers of earlier builds left when killed while
// removing a stale lock: nothing takes those files any more, so the holder
// of the lock clears them (deepest first, each only when no living process
// holds it).
void clearRemoverChain(const QString &lockFile)
{
    const QFileInfo lock(lockFile);
    static const QRegularExpression chain(QStringLiteral("^(\\.rmlock)+$"));
    QStringList names;
    for (const QString &name : lock.dir().entryList({lock.fileName() + QStringLiteral(".rmlock*")},
                                                   QDir::Files | QDir::Hidden | QDir::System)) {
        if (chain.match(name.mid(lock.fileName().size())).hasMatch())
            names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &name : names)
        QLockFile(lock.dir().filePath(name)).removeStaleLockFile();
}

// The lock file `fd` was opened on still lies under `path`: its last holder
// did not remove it between this writer's open and its lock.
bool stillNamed(int fd, const QByteArray &path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

} // namespace

SettingsLock::SettingsLock(const QString &settingsFile)
    : m_file(settingsFile + QStringLiteral(".lock"))
{
    const QByteArray path = QFile::encodeName(m_file);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            m_error = Error::CannotMake;
            return;
        }
        if (openedForTests)
            openedForTests();
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (stillNamed(fd, path)) {
                m_fd = fd;
                clearRemoverChain(m_file);
                return;
            }
            ::close(fd);
            continue;
        }
        const int reason = errno;
        ::close(fd);
        if (reason != EWOULDBLOCK && reason != EINTR) {
            m_error = Error::CannotMake;
            return;
        }
        if (waited.elapsed() >= WaitMs) {
            m_error = Error::Held;
            return;
        }
        QThread::msleep(20);
    }
}

void SettingsLock::setOpenedForTests(std::function<void()> opened)
{
    openedForTests = std::move(opened);
}

SettingsLock::~SettingsLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, so that no writer can lock the file after
    // this one lets go of it and before it is gone.
    ::unlink(QFile::encodeName(m_file).constData());
    ::close(m_fd);
}
