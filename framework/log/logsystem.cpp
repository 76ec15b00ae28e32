#include "framework/log/logsystem.h"

#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"
#include "platform/registry/registry.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

QString GetExeFileName()
{
    return GetModuleName();
}

QString GetIniFileName()
{
    return QFileInfo(GetExeFileName()).completeBaseName() + QStringLiteral(".ini");
}

QString LogFileNameSetting()
{
    const QString key = QStringLiteral("Software\\Quenvik Oy\\%1\\LogFile").arg(QFileInfo(GetExeFileName()).completeBaseName());
    const Registry settings = openMachineOrUserKey(key, QStringLiteral("FileName"));
    const QString value = settings.isOpen() ? settings.readString(QStringLiteral("FileName")) : QString();
    return value.isEmpty() ? DefaultLogFileName() : value;
}

QString GetOSVersionText()
{
    const QRegularExpressionMatch m
        = QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?")).match(QSysInfo::kernelVersion());
    if (!m.hasMatch())
        return QStringLiteral("Unknown");
    const QString build = m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3);
    return QStringLiteral("Unknown;%1.%2.%3;").arg(m.captured(1), m.captured(2), build);
}
