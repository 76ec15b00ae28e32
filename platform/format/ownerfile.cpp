#include "platform/format/ownerfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Writes a note "<pid>-XXXXXX" holding `text` (a temporary file's or a
// write folder's path), synced; its path, or empty when it could not be
// written.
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

// A name "<path>.XXXXXX" beside `path` that nothing has now.
QString unusedTemporaryName(const QString &path)
{
    static const QString characters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString temporary;
    for (int attempt = 0; attempt < 100 && (temporary.isEmpty() || QFileInfo::exists(temporary)); ++attempt) {
        temporary = path + u'.';
        for (int i = 0; i < 6; ++i)
            temporary += characters.at(QRandomGenerator::global()->bounded(int(characters.size())));
    }
    return temporary;
}

// Removes a write's folder with what the library left in it.
void removeWriteFolder(const QString &folder)
{
    QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
    QDir().rmdir(folder);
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
    const QString temporary = unusedTemporaryName(target);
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

WriteFolder::WriteFolder(const QString &path)
{
    const QString folder = unusedTemporaryName(QFileInfo(path).absoluteFilePath());
    m_note = writeNote(folder);
    if (!m_note.isEmpty() && QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        m_folder = folder;
}

WriteFolder::~WriteFolder()
{
    if (!m_folder.isEmpty())
        removeWriteFolder(m_folder);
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
        // Earlier versions noted a settings write by its file's name with
        // the placeholder ".XXXXXX": that names no file of their own.
        if (temporary.endsWith(QStringLiteral(".XXXXXX"))) {
            note.remove();
            continue;
        }
        const QFileInfo left(temporary);
        if (left.isAbsolute() && temporaryName.match(left.fileName()).hasMatch() && !left.isSymLink()
            && left.ownerId() == ::geteuid()) {
            if (left.isFile())
                QFile::remove(temporary);
            else if (left.isDir())
                removeWriteFolder(temporary);
        }
        note.remove();
    }
}
