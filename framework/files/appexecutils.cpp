#include "framework/files/appexecutils.h"

#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"
#include "platform/shell/programs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString GetSwitchValue(const QString &name, const QString &chars, const QStringList &parameters)
{
    for (const QString &p : parameters) {
        if (!chars.isEmpty() && (p.size() <= 1 || !chars.contains(p.at(0))))
            continue;
        if (!p.mid(1).contains(name, Qt::CaseInsensitive))
            continue;
        const qsizetype eq = p.indexOf(QLatin1Char('='));
        return eq < 0 ? p : p.mid(eq + 1);
    }
    return {};
}

QString GetSwitchValue(const QString &name, const QString &chars)
{
    return GetSwitchValue(name, chars, QCoreApplication::arguments().mid(1));
}

QString GetPathSwitch(const QStringList &parameters)
{
    const QString value = GetSwitchValue(QStringLiteral("PATH="), QStringLiteral("\\"), parameters);
    if (value.isEmpty())
        return {};
    const QFileInfo folder(value);
    const QString canonical = folder.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(folder.absoluteFilePath()) : canonical;
}

bool RunProgram(const QString &file, const QStringList &parameters, const QString &dir, bool terminate,
                QString *error)
{
    const bool plain = !file.isEmpty() && !file.contains(QLatin1Char('/')) && file != QLatin1String("..")
                       && file != QLatin1String(".");
    const QFileInfo program(IncludeTrailingPathDelimiter(OhjelmaHakemisto) + file);
    QString reason;
    if (!plain || OhjelmaHakemisto.isEmpty() || !program.isFile() || !program.isExecutable())
        reason = QStringLiteral("Ohjelmaa %1 ei löydy ohjelmahakemistosta %2").arg(file, OhjelmaHakemisto);
    else if (!Shell::startProgram(program.filePath(), parameters, dir))
        reason = QStringLiteral("Ohjelman %1 käynnistys epäonnistui").arg(program.filePath());
    if (!reason.isEmpty()) {
        LogText(reason, llError);
        if (error)
            *error = reason;
        return false;
    }
    if (terminate)
        QCoreApplication::quit();
    return true;
}

bool RunSiblingProgram(const QString &file, const QString &dir, bool addStart, bool terminate, QString *error)
{
    QStringList parameters;
    if (!dir.isEmpty())
        parameters << QStringLiteral("\\PATH=") + dir;
    if (addStart)
        parameters << QStringLiteral("\\START=") + GetModuleName();
    return RunProgram(file, parameters, dir, terminate, error);
}
