#pragma once

#include <QString>

namespace Shell {

// The full program file of the process that started this one, but only when
// that process began before this one; otherwise, or when it cannot be read,
// empty.
QString parentProgramName();
// The same for the process `pid`.
QString parentProgramNameOf(qint64 pid);

// What tells a running process from any other: its number and the moment it
// started ("<pid>:<clock ticks after boot>"), so that a number given again
// to a later process gives another identity. Empty when the process does
// not run.
QString processIdentity(qint64 pid);
// This process's.
QString processIdentity();

} // namespace Shell
