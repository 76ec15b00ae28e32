#pragma once

#include <QByteArray>
#include <QString>

// Writes a file whole or not at all (a temporary name renamed over the old
// file on success) and readable by its owner only: the files the programs
// write for the user (payment files, PDFs, lists) carry identity codes and
// wages. False with a Finnish message in *error when it cannot be written;
// the old file then stays as it was.
bool writeOwnerOnlyFile(const QString &path, const QByteArray &bytes, QString *error);
