#pragma once

#include <QString>

namespace Shell {

// The full program file of the process that started this one, but only when
// that process began before this one; otherwise, or when it cannot be read,
// empty.
QString parentProgramName();
// The same for the process `pid`.
QString parentProgramNameOf(qint64 pid);

} // namespace Shell
