#include "platform/shell/parentprocess.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace Shell {
namespace {

struct ProcessStat {
    char state = 0;
    qint64 parent = 0;
    quint64 startTime = 0; // clock ticks after boot
};

// /proc/<pid>/stat: "pid (name) state ppid ... starttime ..."; the name may
// hold blanks and parentheses, so the fields are counted after the last ")".
std::optional<ProcessStat> readStat(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = file.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(close + 1).simplified().split(' ');
    // fields[0] is the state (field 3 of the file), so field n is fields[n - 3].
    if (fields.size() < 20)
        return std::nullopt;
    bool parentOk = false;
    bool startOk = false;
    ProcessStat stat{fields[0].at(0), fields[1].toLongLong(&parentOk), fields[19].toULongLong(&startOk)};
    if (!parentOk || !startOk)
        return std::nullopt;
    return stat;
}

} // namespace

QString parentProgramNameOf(qint64 pid)
{
    const std::optional<ProcessStat> own = readStat(pid);
    if (!own || own->parent <= 0)
        return QString();
    const std::optional<ProcessStat> parent = readStat(own->parent);
    if (!parent || parent->startTime > own->startTime)
        return QString();
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(own->parent)).symLinkTarget();
}

QString processIdentity(qint64 pid)
{
    const std::optional<ProcessStat> stat = pid > 0 ? readStat(pid) : std::nullopt;
    // A process killed and not yet waited for is a zombie: it runs no more.
    if (!stat || stat->state == 'Z' || stat->state == 'X')
        return QString();
    return QStringLiteral("%1:%2").arg(pid).arg(stat->startTime);
}

QString processIdentity()
{
    return processIdentity(QCoreApplication::applicationPid());
}

QString parentProgramName()
{
    return parentProgramNameOf(QCoreApplication::applicationPid());
}

} // namespace Shell
