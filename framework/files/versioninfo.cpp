#include "framework/files/versioninfo.h"

#include "framework/files/kqfileutils.h"
#include "platform/shell/identity.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The version the build writes beside a program as "<program>.versio": its
// first line, only digits and dots, empty when there is none.
QString versionFile(const QString &program)
{
    QFile file(program + QStringLiteral(".versio"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString line = QString::fromLatin1(file.read(64)).section(u'\n', 0, 0).trimmed();
    static const QRegularExpression version(QStringLiteral("^[0-9]{1,5}(\\.[0-9]{1,5}){0,3}$"));
    return version.match(line).hasMatch() ? line : QString();
}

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
    if (FileVersion.isEmpty())
        FileVersion = versionFile(file.filePath());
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
