#include "platform/format/ownerfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// What a library's temporary file is named after the file it replaces.
const QString LibraryTemporary = QStringLiteral(".XXXXXX");

// Writes a note "<pid>-XXXXXX" holding `text` (a temporary file's path, or
// a file's path with LibraryTemporary after it), synced; its path, or empty
// when it could not be written.
QString writeNote(const QString &text)
{
    if (text.isEmpty() || !QDir().mkpath(unfinishedOwnerFileNotes()))
        return {};
    QTemporaryFile note(unfinishedOwnerFileNotes() + u'/' + QString::number(QCoreApplication::applicationPid())
                        + QStringLiteral("-XXXXXX"));
    note.setAutoRemove(false);
    if (note.open() && note.write(QFile::encodeName(text)) > 0 && note.flush() && ::fsync(note.handle()) == 0)
        return note.fileName();
    if (note.isOpen())
        note.remove();
    return {};
}

// A note of a temporary file's path; removed with it.
class Note {
public:
    explicit Note(const QString &temporary)
        : m_path(writeNote(temporary))
    {
    }
    ~Note()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }
    Note(const Note &) = delete;
    Note &operator=(const Note &) = delete;

private:
    QString m_path;
};

// Removes the temporary files of the library's form "<path>.XXXXXX" made
// by a write noted at `since` (within minutes after it), holding the
// writers' lock meanwhile; false when a writer holds it now.
bool sweepLibraryTemporaries(const QString &path, const QDateTime &since)
{
    constexpr int WriteSeconds = 600;
    static const QRegularExpression suffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(0))
        return false;
    const QFileInfo file(path);
    const QString prefix = file.fileName();
    for (const QFileInfo &left : file.dir().entryInfoList({prefix + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (left.fileName().startsWith(prefix) && suffix.match(left.fileName().mid(prefix.size())).hasMatch()
            && left.isFile() && !left.isSymLink() && left.ownerId() == ::geteuid()
            && left.metadataChangeTime() >= since && left.metadataChangeTime() <= since.addSecs(WriteSeconds))
            QFile::remove(left.absoluteFilePath());
    }
    return true;
}

bool processRuns(qint64 pid)
{
    return pid == QCoreApplication::applicationPid() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString unfinishedOwnerFileNotes()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Vexaro/keskeneraiset");
}

namespace {

// Writes the file under a temporary name beside it, named in a note first,
// and renames it over the old file when whole; with keepPermissions a file
// that exists keeps its permissions. The reason of a failure in *reason.
bool writeWhole(const QString &path, const QByteArray &bytes, bool keepPermissions, QString *reason)
{
    // A link is written through, as an editor writes it.
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    // The note names the temporary file before the file exists, so that no
    // moment leaves a file without its note.
    static const QString characters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString temporary;
    for (int attempt = 0; attempt < 100 && (temporary.isEmpty() || QFileInfo::exists(temporary)); ++attempt) {
        temporary = target + u'.';
        for (int i = 0; i < 6; ++i)
            temporary += characters.at(QRandomGenerator::global()->bounded(int(characters.size())));
    }
    const Note note(temporary);
    QFile file(temporary);
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool made = ok;
    if (ok && keepPermissions && QFileInfo::exists(target))
        ok = file.setPermissions(QFile::permissions(target));
    ok = ok && file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    QString why = file.error() != QFileDevice::NoError ? file.errorString() : QString();
    file.close();
    // A rename replaces the old file in one step; the temporary name is gone with it.
    if (ok && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    if (why.isEmpty())
        why = QString::fromLocal8Bit(std::strerror(errno));
    if (made)
        QFile::remove(temporary);
    if (reason)
        *reason = why;
    return false;
}

} // namespace

bool writeOwnerOnlyFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QString reason;
    if (writeWhole(path, bytes, false, &reason))
        return true;
    if (error)
        *error = QStringLiteral("Tiedostoa %1 ei voitu kirjoittaa: %2").arg(path, reason);
    return false;
}

bool writeFileKeepingPermissions(const QString &path, const QByteArray &bytes, QString *reason)
{
    // A file made read-only is left as it is, though its folder would let
    // it be replaced.
    if (QFileInfo::exists(path) && ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) != 0) {
        if (reason)
            *reason = QStringLiteral("tiedosto on kirjoitussuojattu");
        return false;
    }
    return writeWhole(path, bytes, true, reason);
}

SettingsWriteNote::SettingsWriteNote(const QString &path)
    : m_note(writeNote(QFileInfo(path).absoluteFilePath() + LibraryTemporary))
{
}

SettingsWriteNote::~SettingsWriteNote()
{
    if (!m_note.isEmpty())
        QFile::remove(m_note);
}

void sweepUnfinishedOwnerFiles()
{
    static const QRegularExpression noteName(QStringLiteral("^([0-9]{1,10})-[A-Za-z0-9]{6}$"));
    static const QRegularExpression temporaryName(QStringLiteral("^.+\\.[A-Za-z0-9]{6}$"));
    const QDir notes(unfinishedOwnerFileNotes());
    for (const QString &name : notes.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = noteName.match(name);
        if (!match.hasMatch() || processRuns(match.captured(1).toLongLong()))
            continue;
        QFile note(notes.filePath(name));
        QString temporary;
        if (note.open(QIODevice::ReadOnly))
            temporary = QFile::decodeName(note.read(4096));
        note.close();
        if (temporary.endsWith(LibraryTemporary)) {
            const QString path = temporary.chopped(LibraryTemporary.size());
            if (!QFileInfo(path).isAbsolute() || sweepLibraryTemporaries(path, QFileInfo(note).lastModified()))
                note.remove();
            continue;
        }
        const QFileInfo left(temporary);
        if (left.isAbsolute() && temporaryName.match(left.fileName()).hasMatch() && left.isFile() && !left.isSymLink()
            && left.ownerId() == ::geteuid())
            QFile::remove(temporary);
        note.remove();
    }
}
