#pragma once

#include <QString>

#include <functional>

// The lock "<file>.lock" that writers of a settings file hold while they
// write it: a kernel lock (flock) on the lock file, taken atomically, so two
// writers never hold it at once. A writer that ends, however it ends, lets
// go of it with its process, so what a killed writer left never makes
// anyone wait: a lock file nobody holds is taken over at once, and the
// ".rmlock" files that earlier builds' writers killed while clearing a lock
// left are removed. The holder removes the lock file when it lets go, while
// it still holds it; a writer that finds the file it locked no longer under
// the name opens the name again. Only a living writer is waited for, and at
// most WaitMs; a lock file that cannot be made is not waited for at all.
class SettingsLock {
public:
    static constexpr int WaitMs = 40000;

    enum class Error { None, Held, CannotMake };

    explicit SettingsLock(const QString &settingsFile);
    ~SettingsLock();
    SettingsLock(const SettingsLock &) = delete;
    SettingsLock &operator=(const SettingsLock &) = delete;

    // True when the lock is held; false when a living writer kept it
    // through the whole wait, or when it cannot be made.
    bool isLocked() const { return m_fd >= 0; }
    // Why the lock is not held.
    Error error() const { return m_error; }

    // For the tests of the lock: `opened` is called each time a writer has
    // opened the lock file and before it locks it, so that a test can stop
    // it there. Unset, nothing is called.
    static void setOpenedForTests(std::function<void()> opened);

private:
    QString m_file;
    int m_fd = -1;
    Error m_error = Error::None;
};
