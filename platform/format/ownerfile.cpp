#include "platform/format/ownerfile.h"

#include <QSaveFile>

bool writeOwnerOnlyFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    // Unbuffered, so that a write the disk refuses fails here and not unseen
    // inside the commit's flush.
    const bool opened = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (opened && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Tiedostoa %1 ei voitu kirjoittaa: %2").arg(path, file.errorString());
    return false;
}
