#include "framework/files/kqfileutils.h"

#include "platform/shell/identity.h"
#include "platform/shell/parentprocess.h"

namespace {
QString limited(const QString &name, int maxLength)
{
    return name.isEmpty() || name.size() > maxLength ? QStringLiteral("Unknown") : name;
}
} // namespace

QString GetWindowsUserName()
{
    return limited(Shell::loginName(), 20);
}

QString GetWindowsComputerName()
{
    return limited(Shell::computerName(), 15);
}

QString GetOlderParentProcessName()
{
    return Shell::parentProgramName();
}
