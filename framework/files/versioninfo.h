#pragma once

#include <QDateTime>
#include <QString>

// Version facts of a program file: its times (local, to the two-second grain
// of a DOS date) and its version texts. This program's texts come from the
// application object; another program's version from the file
// "<program>.versio" the build writes beside it; other files give empty texts.
class TKQVersionInfo {
public:
    // `fileName` empty means this program.
    explicit TKQVersionInfo(const QString &fileName = QString());

    QString FileName;
    QDateTime LastWriteTime;
    QDateTime CreationTime;
    QDateTime LastAccessTime;
    QString CompanyName;
    QString FileDescription;
    QString FileVersion;
    QString InternalName;
    QString LegalCopyright;
    QString LegalTradeMarks;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    QString Comments;
};

QString GetFileVersionText(const QString &fileName);
QString GetOwnFileVersion();
QDateTime GetFileWriteDate(const QString &fileName);

// Whether the program runs with the administrator's rights.
bool IsUserAdmin();
