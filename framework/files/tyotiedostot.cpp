#include "framework/files/tyotiedostot.h"

#include "platform/shell/parentprocess.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>

namespace tyotiedostot {

namespace {

constexpr qint64 MaxKirjaus = 8192;

// The device, inode and birth time of a file: what tells it from a later
// file of the same name (an inode number may be given again).
QString tunniste(const QString &polku)
{
    struct statx tila {};
    if (::statx(AT_FDCWD, QFile::encodeName(polku).constData(), AT_SYMLINK_NOFOLLOW,
                STATX_TYPE | STATX_INO | STATX_BTIME, &tila)
            != 0
        || !S_ISREG(tila.stx_mode))
        return {};
    QString id = QStringLiteral("%1:%2:%3").arg(tila.stx_dev_major).arg(tila.stx_dev_minor).arg(qulonglong(tila.stx_ino));
    if (tila.stx_mask & STATX_BTIME)
        id += QStringLiteral(":%1.%2").arg(qlonglong(tila.stx_btime.tv_sec)).arg(tila.stx_btime.tv_nsec);
    return id;
}

// The record: the work file's path, its identity once made, and the
// identity of the process writing it.
void kirjoita(const QString &kirjaus, const QString &polku, const QString &id)
{
    QDir().mkpath(kansio());
    QSaveFile f(kirjaus);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write((polku + u'\n' + id + u'\n' + Shell::processIdentity() + u'\n').toUtf8());
    f.commit();
}

} // namespace

QString kansio()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/'
           + QCoreApplication::applicationName() + QStringLiteral("/tyotiedostot");
}

Kirjaus::Kirjaus(const QString &polku)
    : m_polku(QFileInfo(polku).absoluteFilePath())
{
    const QByteArray avain = QCryptographicHash::hash(m_polku.toUtf8(), QCryptographicHash::Sha1).toHex();
    m_kirjaus = kansio() + u'/' + QString::fromLatin1(avain) + QStringLiteral(".tyo");
    kirjoita(m_kirjaus, m_polku, {});
}

Kirjaus::~Kirjaus()
{
    QFile::remove(m_kirjaus);
}

void Kirjaus::tehty()
{
    kirjoita(m_kirjaus, m_polku, tunniste(m_polku));
}

int siivoa()
{
    int poistetut = 0;
    const QDir d(kansio());
    for (const QFileInfo &tieto : d.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString kirjaus = tieto.absoluteFilePath();
        if (tieto.suffix() == QLatin1String("tyo") && tieto.size() <= MaxKirjaus) {
            QFile f(kirjaus);
            const QStringList rivit =
                f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n') : QStringList();
            f.close();
            const QString polku = rivit.value(0);
            const QString id = rivit.value(1);
            // A writer still running (another copy of the program, started
            // from another folder) is still writing its file.
            const QString kirjoittaja = rivit.value(2);
            if (!kirjoittaja.isEmpty()
                && Shell::processIdentity(kirjoittaja.section(u':', 0, 0).toLongLong()) == kirjoittaja)
                continue;
            const QFileInfo tyo(polku);
            // Ours: the very file recorded, or an empty one made just before
            // its identity could be recorded.
            const bool oma = !polku.isEmpty() && QDir::isAbsolutePath(polku) && tyo.isFile() && !tyo.isSymLink()
                && (id.isEmpty() ? tyo.size() == 0 : tunniste(polku) == id);
            if (oma && QFile::remove(polku)) {
                ++poistetut;
                for (const char *liite : {"-journal", "-wal", "-shm"})
                    QFile::remove(polku + QLatin1String(liite));
            }
        }
        // The records, and what a kill left of writing one.
        QFile::remove(kirjaus);
    }
    return poistetut;
}

} // namespace tyotiedostot
