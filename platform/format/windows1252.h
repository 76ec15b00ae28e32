#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text in Windows-1252, the code page of the files other programs read.
// `ok` (if given) becomes false when a character has no Windows-1252 form.
QByteArray toWindows1252(const QString &text, bool *ok = nullptr);
QString fromWindows1252(const QByteArray &bytes);

// Collects lines and writes them as a Windows-1252 file with CRLF after every
// line (the last one too). The file is written to a temporary file and
// renamed over the target, so a failure never leaves half a file. A new file
// is readable and writable by its owner only.
class Windows1252Writer {
public:
    void addLine(const QString &line);
    void addLines(const QStringList &lines);
    const QStringList &lines() const { return m_lines; }

    // The whole content as bytes; false (and a Finnish message in `error`)
    // when a line holds a character Windows-1252 cannot.
    bool encode(QByteArray *bytes, QString *error = nullptr) const;
    // Writes the file; false with a Finnish message in `error` on failure,
    // the target then left as it was.
    bool save(const QString &path, QString *error = nullptr) const;

private:
    QStringList m_lines;
};
