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

// Removes the temporary files that writes of programs no longer running left
// behind (each named by its note, and only when it is still a file of this
// user under such a name), and their notes. Run at the program's start.
void sweepUnfinishedOwnerFiles();

// The folder of the notes.
QString unfinishedOwnerFileNotes();
