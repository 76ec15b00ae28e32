#include "framework/log/logfile.h"

#include <QFile>

#include <sys/file.h>

namespace {

const QByteArray closing("</log>");
const QByteArray crlf("\r\n");

// Where the new line goes in an XML log: at the line end before a final
// "</log>" (only blanks or line ends may follow it), or at the end.
qint64 xmlInsertPosition(QFile &file)
{
    const qint64 size = file.size();
    const qint64 start = qMax<qint64>(0, size - 256);
    file.seek(start);
    const QByteArray tail = file.read(size - start);
    const qsizetype at = tail.lastIndexOf(closing);
    if (at < 0 || !tail.mid(at + closing.size()).trimmed().isEmpty())
        return size;
    qsizetype pos = at;
    if (tail.left(pos).endsWith(crlf))
        pos -= 2;
    else if (tail.left(pos).endsWith('\n'))
        pos -= 1;
    return start + pos;
}

} // namespace

QByteArray LogXmlHeader()
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                      "<!--     LogMessage     -->\r\n"
                      "<log>\r\n"
                      "</log>");
}

void AppendLogLine(const QString &fileName, const QString &line, bool xml)
{
    QFile file(fileName);
    // A new log is its owner's only: the messages name companies and employees.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    if (::flock(file.handle(), LOCK_EX) != 0)
        return;
    const QByteArray bytes = line.toLatin1();
    if (!xml) {
        file.seek(file.size());
        file.write(crlf + bytes);
        return;
    }
    if (file.size() == 0)
        file.write(LogXmlHeader());
    const qint64 pos = xmlInsertPosition(file);
    const QByteArray added = crlf + bytes + crlf + closing;
    file.seek(pos);
    if (file.write(added) == added.size())
        file.resize(pos + added.size());
}
