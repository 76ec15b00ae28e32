#include "platform/shell/programs.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <utility>

namespace Shell {
namespace {

OpenHandler &currentHandler()
{
    static OpenHandler handler = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return handler;
}

QUrl documentUrl(const QString &fileOrUrl)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    if (scheme.match(fileOrUrl).hasMatch())
        return QUrl(fileOrUrl);
    return QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath());
}

} // namespace

bool startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

bool openDocument(const QString &fileOrUrl)
{
    return currentHandler()(documentUrl(fileOrUrl));
}

OpenHandlerScope::OpenHandlerScope(OpenHandler handler)
    : m_previous(std::exchange(currentHandler(), std::move(handler)))
{
}

OpenHandlerScope::~OpenHandlerScope()
{
    currentHandler() = std::move(m_previous);
}

} // namespace Shell
