#include "framework/files/versioninfo.h"

#include "framework/files/kqfileutils.h"
#include "platform/shell/identity.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
QDateTime dosGrain(const QDateTime &moment)
{
    if (!moment.isValid())
        return {};
    const QTime t = moment.time();
    return QDateTime(moment.date(), QTime(t.hour(), t.minute(), t.second() - t.second() % 2));
}
} // namespace

TKQVersionInfo::TKQVersionInfo(const QString &fileName)
    : FileName(fileName.isEmpty() ? GetModuleName() : fileName)
{
    const QFileInfo file(FileName);
    if (!file.isFile())
        return;
    LastWriteTime = dosGrain(file.lastModified());
    CreationTime = dosGrain(file.birthTime().isValid() ? file.birthTime() : file.metadataChangeTime());
    LastAccessTime = dosGrain(file.lastRead());
    if (QCoreApplication::instance() && file.canonicalFilePath() == QFileInfo(GetModuleName()).canonicalFilePath()) {
        CompanyName = QCoreApplication::organizationName();
        ProductName = QCoreApplication::applicationName();
        InternalName = ProductName;
        FileVersion = QCoreApplication::applicationVersion();
        ProductVersion = FileVersion;
        OriginalFilename = file.fileName();
    }
}

QString GetFileVersionText(const QString &fileName)
{
    return TKQVersionInfo(fileName).FileVersion;
}

QString GetOwnFileVersion()
{
    return TKQVersionInfo().FileVersion;
}

QDateTime GetFileWriteDate(const QString &fileName)
{
    return TKQVersionInfo(fileName).LastWriteTime;
}

bool IsUserAdmin()
{
    return Shell::isAdministrator();
}
