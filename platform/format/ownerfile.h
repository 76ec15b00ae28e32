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

// While a settings file is written by a library that names its temporary
// file itself ("<path>.XXXXXX", as QSettings does through QSaveFile), a note
// of the write lies with the others. The temporary file a killed write
// leaves is swept with the note: only files of that form made after the
// note, and only while the sweep holds "<path>.lock", the lock QSettings
// holds while it writes, so that a running writer's file is never touched.
class SettingsWriteNote {
public:
    explicit SettingsWriteNote(const QString &path);
    ~SettingsWriteNote();
    SettingsWriteNote(const SettingsWriteNote &) = delete;
    SettingsWriteNote &operator=(const SettingsWriteNote &) = delete;

private:
    QString m_note;
};

// Removes the temporary files that writes of programs no longer running left
// behind (each named by its note, and only when it is still a file of this
// user under such a name), and their notes. Run at the program's start.
void sweepUnfinishedOwnerFiles();

// The folder of the notes.
QString unfinishedOwnerFileNotes();
