#include "framework/files/kqfileutils.h"

#include "framework/company/tiedotdat.h"
#include "framework/files/filedialogs.h"
#include "framework/ini/xinifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

QString IncludeTrailingPathDelimiter(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString GetAineistoDir()
{
    const QString company = IncludeTrailingPathDelimiter(YritysHakemisto);
    const QString folder = company + AineistoHakemistonNimi + QLatin1Char('/');
    if (QFileInfo(folder).isDir())
        return folder;
    if (!LuoOmaHakemisto(folder))
        throw std::runtime_error("Aineistolle ei pystytä tekemään hakemistoa");
    TXIniFile tiedot(company + TiedotDatName());
    QString key;
    tiedot.WriteNumberedValue(QStringLiteral("Fenmora TIEDOSTOT"), QStringLiteral("Hakemisto"), key,
                              AineistoHakemistonNimi);
    return folder;
}

bool LuoOmaHakemisto(const QString &path)
{
    const QString folder = QDir::cleanPath(path);
    if (QFileInfo(folder).isDir())
        return true;
    const QFileInfo info(folder);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QFileInfo(folder).isDir();
}

QString GetModuleName()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

bool SelectFolder(QWidget *parent, const QString &caption, const QString &root, QString &directory)
{
    const QString chosen = ChooseFolder(parent, caption, root);
    if (chosen.isEmpty())
        return false;
    directory = chosen;
    return true;
}

QString ExtractUrlFileName(const QString &url)
{
    return url.section(u'/', -1);
}
