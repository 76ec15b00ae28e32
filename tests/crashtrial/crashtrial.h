#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

// Crash trials: an operation is run in a child process that is killed
// (SIGKILL) just before one of its write-type system calls (write, pwrite,
// writev, fsync, fdatasync, ftruncate, rename, renameat, unlink, unlinkat,
// link, linkat, symlink, and an open for writing, creating or truncating), at
// many points over the whole operation; after each kill what the operation
// may change must be wholly as before it or wholly as after it.
namespace crashtrial {

// arrange() builds the fixture in the parent, afresh every time (copy the
// files; leave no connection open to them). operation() runs in a forked
// child and opens what it writes itself; it reports a failure by throwing.
// state() describes, in the parent, everything the operation may change,
// e.g. dump(file, {"VN_PALKAT"}) + fileState(path).
struct Trial
{
    std::function<void()> arrange;
    std::function<void()> operation;
    std::function<QString()> state;
};

// Runs the operation once whole to learn its count of write-type calls and
// the state after it, then killed before the n-th call for `points` evenly
// spaced n (every n when the calls are fewer). Returns "" when every killed
// run left the state wholly as before or wholly as after, else what went
// wrong first.
QString run(const Trial &trial, int points = 50);

// The rows of the tables (each row's values in column order, rows sorted)
// and the database's integrity check; "<puuttuu>" for a missing file. The
// database is opened for writing, as the program would open it next, so
// an interrupted transaction is rolled back first. Files seen before (the
// same contents and access) give the text they gave then without being
// opened again.
QString dump(const QString &databaseFile, const QStringList &tables);

// A file's size and SHA-256, or "<puuttuu>".
QString fileState(const QString &path);

// The files below a folder as they were when it was made, to be put back by
// an arrange: what a killed child leaves half-written beside the state a
// trial compares (settings files, their lock files) is no part of the next
// run's fixture.
class FolderCopy
{
public:
    explicit FolderCopy(const QString &folder);
    // The folder holds again exactly the files it held, and nothing else.
    void restore() const;

private:
    QString m_folder;
    QMap<QString, QByteArray> m_files; // path below the folder -> contents
};

// The points of a trial: 1..total when total <= count, else `count` points
// evenly spread from 1 to total.
QList<long> killPoints(long total, int count);

struct ChildRun
{
    bool killed = false;   // the child was killed at its kill point
    bool finished = false; // the child ran the operation through without throwing
    long calls = 0;        // write-type calls made (when not killed)
};

// Runs operation in a forked child, killed before its killAt-th write-type
// call (0: never killed, the calls only counted).
ChildRun runInChild(const std::function<void()> &operation, long killAt);

} // namespace crashtrial
