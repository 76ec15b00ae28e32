#include "framework/files/filedialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

QString &lastFolder()
{
    static QString folder;
    return folder;
}

QString fallbackFolder()
{
    const QString last = lastFolder();
    return !last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath();
}

// The chosen folder, or the folder of the chosen file, for the next dialog.
QString remember(const QString &chosen, bool isFolder)
{
    if (!chosen.isEmpty())
        lastFolder() = isFolder ? chosen : QFileInfo(chosen).absolutePath();
    return chosen;
}

} // namespace

QString FileDialogStart(const QString &start)
{
    if (start.isEmpty())
        return fallbackFolder();
    const QFileInfo given(start);
    if (given.isDir())
        return given.absoluteFilePath();
    if (given.isAbsolute() && given.dir().exists())
        return start;
    return QDir(fallbackFolder()).filePath(given.fileName());
}

QString ChooseFolder(QWidget *parent, const QString &caption, const QString &start)
{
    return remember(QFileDialog::getExistingDirectory(parent, caption, FileDialogStart(start)), true);
}

QString ChooseOpenFile(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    return remember(QFileDialog::getOpenFileName(parent, caption, FileDialogStart(start), filter), false);
}

QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                       QString *selectedFilter)
{
    return remember(QFileDialog::getSaveFileName(parent, caption, FileDialogStart(start), filter, selectedFilter),
                    false);
}
