#include "data/eheysmerkki.h"

#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <sys/stat.h>

namespace {

const QString Nimi = QStringLiteral("tietokanta.tarkistettu");

QString merkki(const QString &hakemisto)
{
    return QDir(hakemisto).filePath(Nimi);
}

// The database file's identity and state as one line; empty when it is missing.
QByteArray tila(const QString &hakemisto)
{
    struct stat s {};
    if (::stat(QFile::encodeName(QDir(hakemisto).filePath(Database::FileName)).constData(), &s) != 0)
        return {};
    return QByteArray::number(qint64(s.st_size)) + ' ' + QByteArray::number(qint64(s.st_mtim.tv_sec)) + ' '
           + QByteArray::number(qint64(s.st_mtim.tv_nsec)) + ' ' + QByteArray::number(quint64(s.st_ino)) + '\n';
}

bool lokiJai(const QString &hakemisto)
{
    return QFile::exists(QDir(hakemisto).filePath(Database::FileName + QStringLiteral("-wal")));
}

} // namespace

namespace EheysMerkki {

bool voimassa(const QString &yritysHakemisto)
{
    if (lokiJai(yritysHakemisto))
        return false;
    QFile f(merkki(yritysHakemisto));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray nyt = tila(yritysHakemisto);
    return !nyt.isEmpty() && f.readAll() == nyt;
}

void kirjaa(const QString &yritysHakemisto)
{
    const QByteArray nyt = tila(yritysHakemisto);
    if (nyt.isEmpty() || lokiJai(yritysHakemisto)) {
        poista(yritysHakemisto);
        return;
    }
    QSaveFile f(merkki(yritysHakemisto));
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || f.write(nyt) != nyt.size() || !f.commit())
        poista(yritysHakemisto);
}

void poista(const QString &yritysHakemisto)
{
    QFile::remove(merkki(yritysHakemisto));
}

} // namespace EheysMerkki
