/*
 * Converts text to and from Windows-1252 with Qt's string converters, and builds a file from
 * collected lines: each line is encoded on its own and ended with CR LF, and save encodes
 * everything before handing the bytes to writeOwnerOnlyFile, so a line that cannot be encoded
 * stops the save before any file is touched.
 */
#include "platform/format/windows1252.h"

#include "platform/format/ownerfile.h"

#include <QStringDecoder>
#include <QStringEncoder>

QByteArray toWindows1252(const QString &text, bool *ok)
{
    QStringEncoder encoder("windows-1252", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    if (ok)
        *ok = encoder.isValid() && !encoder.hasError();
    return bytes;
}

QString fromWindows1252(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1252", QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

void Windows1252Writer::addLine(const QString &line)
{
    m_lines.append(line);
}

void Windows1252Writer::addLines(const QStringList &lines)
{
    m_lines.append(lines);
}

bool Windows1252Writer::encode(QByteArray *bytes, QString *error) const
{
    QByteArray out;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        bool ok = false;
        out += toWindows1252(m_lines.at(i), &ok);
        // Stops at the first bad line, numbered from 1 in the message, and leaves `bytes` as it
        // was.
        if (!ok) {
            if (error)
                *error = QStringLiteral("Rivillä %1 on merkki, jota ei voi tallentaa Windows-1252-merkistöllä: %2")
                             .arg(i + 1).arg(m_lines.at(i));
            return false;
        }
        out += "\r\n";
    }
    *bytes = out;
    return true;
}

bool Windows1252Writer::save(const QString &path, QString *error) const
{
    QByteArray bytes;
    if (!encode(&bytes, error))
        return false;
    return writeOwnerOnlyFile(path, bytes, error);
}
