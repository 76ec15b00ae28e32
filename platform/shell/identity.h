#pragma once

#include <QString>

// Who and where the program runs.
namespace Shell {

// The login name of the user the program runs as; empty when unknown.
QString loginName();
// The computer's host name; empty when unknown.
QString computerName();
// Whether the program runs with the administrator's rights (as root).
bool isAdministrator();

} // namespace Shell
