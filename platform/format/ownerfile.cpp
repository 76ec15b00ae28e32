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
#include <unistd.h>

namespace {

// A note "<pid>-XXXXXX" holding the temporary file's path; removed with it.
class Note {
public:
    explicit Note(const QString &temporary)
    {
        if (temporary.isEmpty() || !QDir().mkpath(unfinishedOwnerFileNotes()))
            return;
        QTemporaryFile note(unfinishedOwnerFileNotes() + u'/' + QString::number(QCoreApplication::applicationPid())
                            + QStringLiteral("-XXXXXX"));
        note.setAutoRemove(false);
        if (note.open() && note.write(QFile::encodeName(temporary)) > 0 && note.flush() && ::fsync(note.handle()) == 0)
            m_path = note.fileName();
        else if (note.isOpen())
            note.remove();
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

bool processRuns(qint64 pid)
{
    return pid == QCoreApplication::applicationPid() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

} // namespace

QString unfinishedOwnerFileNotes()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Vexaro/keskeneraiset");
}

bool writeOwnerOnlyFile(const QString &path, const QByteArray &bytes, QString *error)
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
    ok = ok && file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    QString reason = file.error() != QFileDevice::NoError ? file.errorString() : QString();
    file.close();
    // A rename replaces the old file in one step; the temporary name is gone with it.
    if (ok && std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0)
        return true;
    if (reason.isEmpty())
        reason = QString::fromLocal8Bit(std::strerror(errno));
    if (made)
        QFile::remove(temporary);
    if (error)
        *error = QStringLiteral("Tiedostoa %1 ei voitu kirjoittaa: %2").arg(path, reason);
    return false;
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
        const QFileInfo left(temporary);
        if (left.isAbsolute() && temporaryName.match(left.fileName()).hasMatch() && left.isFile() && !left.isSymLink()
            && left.ownerId() == ::geteuid())
            QFile::remove(temporary);
        note.remove();
    }
}
