#pragma once

#include <QByteArray>
#include <QString>

// Writes a file whole or not at all (a temporary name "<path>.XXXXXX" beside
// it, synced and renamed over the old file on success) and readable by its
// owner only: the files the programs write for the user (payment files,
// PDFs, lists) carry identity codes and wages. False with a Finnish message
// in *error when it cannot be written; the old file then stays as it was.
// While the temporary file exists a note of it lies in the user's data
// folder, so that the copy a killed program leaves behind can be found.
bool writeOwnerOnlyFile(const QString &path, const QByteArray &bytes, QString *error);

// As writeOwnerOnlyFile, for a settings file shared with the user's other
// programs: a file that exists keeps its permissions (a new one is its
// owner's only), and a file without write permission is not replaced. False
// with the reason in *reason.
bool writeFileKeepingPermissions(const QString &path, const QByteArray &bytes, QString *reason);

// A folder of one write's own beside `path` ("<path>.XXXXXX", made by this
// object and named in a note before it exists), for a library that names
// its temporary and lock files itself (QSettings writes "<file>.XXXXXX"
// through QSaveFile and holds "<file>.lock"): it writes its copy of the file
// in the folder, and only the copy is renamed over the file. What a killed
// write leaves is then the noted folder alone, swept with its files at the
// next start; no file beside `path` is ever guessed at. The folder goes with
// the object.
class WriteFolder {
public:
    explicit WriteFolder(const QString &path);
    ~WriteFolder();
    WriteFolder(const WriteFolder &) = delete;
    WriteFolder &operator=(const WriteFolder &) = delete;

    // Empty when the folder could not be made.
    const QString &path() const { return m_folder; }

private:
    QString m_note;
    QString m_folder;
};

// Removes the temporary files that writes of programs no longer running left
// behind (each named exactly by its note, and only when it is still a file
// of this user under such a name, or a write's folder of this user), and
// their notes. Run at the program's start.
void sweepUnfinishedOwnerFiles();

// The folder of the notes.
QString unfinishedOwnerFileNotes();
