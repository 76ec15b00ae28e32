#pragma once

#include <QByteArray>
#include <QString>

// The four lines of a new XML log, without a line end after "</log>".
QByteArray LogXmlHeader();

// Adds one line to the log file `fileName` under an exclusive lock. A
// missing (or empty) file is created, an XML one with the header; an
// existing file is never replaced. In XML the line goes before the closing
// "</log>"; when the file's tail is cut (no "</log>" at the end) the line and
// a new "</log>" are added after everything that is there. A text log gets
// CR LF and the line at its end. Failures are silent.
void AppendLogLine(const QString &fileName, const QString &line, bool xml);
