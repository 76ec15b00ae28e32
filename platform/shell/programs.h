#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Starting other programs and opening files with the desktop's handler.
namespace Shell {

// Starts `program` detached with `arguments` as they are (no shell, no
// splitting or quoting) in `workingFolder`; an empty folder keeps ours.
// Returns whether the program started.
bool startProgram(const QString &program, const QStringList &arguments, const QString &workingFolder);

// Opens a file (a path, relative to the working folder or absolute) or a URL
// with a scheme ("https:", "mailto:", "file:") with the desktop's handler.
// Returns whether the handler accepted it.
bool openDocument(const QString &fileOrUrl);

using OpenHandler = std::function<bool(const QUrl &)>;

// Replaces the desktop handler of openDocument() for the lifetime of the
// guard, so tests never open anything.
class OpenHandlerScope {
public:
    explicit OpenHandlerScope(OpenHandler handler);
    ~OpenHandlerScope();
    OpenHandlerScope(const OpenHandlerScope &) = delete;
    OpenHandlerScope &operator=(const OpenHandlerScope &) = delete;

private:
    OpenHandler m_previous;
};

} // namespace Shell
