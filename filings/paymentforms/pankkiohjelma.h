#pragma once

#include <QString>

// Starts a bank program: an "http:" or "https:" address opens through the
// desktop, an existing program file starts with no shell and no arguments.
// Anything else is refused with a message. True when something was started.
bool KaynnistaPankkiohjelma(const QString &ohjelma);
