#pragma once

#include <QLockFile>
#include <QString>

// The lock "<file>.lock" that writers of a settings file hold while they
// write it (the one QSettings takes). Taking it never waits on what a
// killed writer left: a lock file without a living owner, and the chain of
// "<lock>.rmlock" files that writers killed while removing such a lock
// leave, are removed first (deepest first); only a living writer is waited
// for, and at most WaitMs; a lock file that cannot be made is not waited
// for at all.
class SettingsLock {
public:
    static constexpr int WaitMs = 40000;

    explicit SettingsLock(const QString &settingsFile);
    // True when the lock is held; false when a living writer kept it
    // through the whole wait.
    bool isLocked() const { return m_lock.isLocked(); }
    // Why the lock is not held: another writer's (LockFailedError), or the
    // lock file cannot be made.
    QLockFile::LockError error() const { return m_lock.error(); }

private:
    QLockFile m_lock;
};
