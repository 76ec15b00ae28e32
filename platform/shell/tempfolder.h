#pragma once

#include <QString>

namespace Shell {

// This run's private temporary folder, readable by the user only, with a
// trailing "/". Made on first use below the system's temporary folder and
// removed with everything in it when the program ends; empty when it cannot
// be made.
QString temporaryFolder();

} // namespace Shell
