/*
 * Reads the service settings from the registry, derives the SOAP address from them, and keeps the
 * user's credentials in an INI file beside the user's registry file.
 */
#include "framework/update/updatesettings.h"

#include "platform/ini/inifile.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
const QString serviceKey = QStringLiteral("\\Software\\Quenvik Oy\\Paivityspalvelu");
const QString endpointPath = QStringLiteral("/KQUpdate/KQpvSRV.dll/soap/IKQ_Get_KQpvSRV_200812");
} // namespace

UpdateService UpdateService::read()
{
    UpdateService service;
    const Registry key = openMachineOrUserKey(serviceKey, QStringLiteral("Osoite"));
    if (!key.isOpen())
        return service;
    service.address = QUrl(key.readString(QStringLiteral("Osoite")).trimmed());
    service.supportMail = key.readString(QStringLiteral("Tuki")).trimmed();
    // A key that does not decode to exactly 32 bytes is dropped, which leaves publicKey empty, and
    // VerifyUpdateSignature refuses an empty key.
    const QByteArray publicKey = QByteArray::fromBase64(key.readString(QStringLiteral("Avain")).trimmed().toLatin1());
    if (publicKey.size() == 32)
        service.publicKey = publicKey;
    return service;
}

QUrl UpdateService::endpoint() const
{
    QUrl url = address;
    QString path = url.path();
    // Trailing slashes are stripped so the join has exactly one: an address path "/base//" gives
    // "/base/KQUpdate/...", and an empty path gives the endpoint path alone.
    while (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + endpointPath);
    return url;
}

QString UpdateCredentials::fileName()
{
    // The file sits in the same folder as the current user's registry file.
    return QFileInfo(Registry::fileOf(Registry::Root::CurrentUser)).absolutePath()
           + QStringLiteral("/paivitystunnukset.ini");
}

UpdateCredentials UpdateCredentials::read()
{
    // Read afresh each time: a file written again with figures of the same
    // length, even within the file system's clock tick, is never read stale.
    const IniFile file(fileName());
    const QString osio = QStringLiteral("General");
    UpdateCredentials credentials;
    // A missing file or key reads as 0, which the dialog shows as an empty box.
    credentials.asiakasId = file.readInteger(osio, QStringLiteral("AsiakasID"), 0);
    credentials.nettiSalasana = file.readInteger(osio, QStringLiteral("NettiSalasana"), 0);
    return credentials;
}

bool UpdateCredentials::write() const
{
    const QString name = fileName();
    if (!QDir().mkpath(QFileInfo(name).absolutePath()))
        return false;
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Owner-only before a byte is written; the rename keeps the mode.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    // The section and key names must match the ones read() looks up.
    const QByteArray text = "[General]\nAsiakasID=" + QByteArray::number(asiakasId) + "\nNettiSalasana="
                            + QByteArray::number(nettiSalasana) + "\n";
    // A short write returns false before commit, and the uncommitted QSaveFile then discards its
    // temporary file, so any earlier credentials file stays as it was.
    return file.write(text) == text.size() && file.commit();
}
