#pragma once

#include <QString>

// True for a text of the digits 0-9 only; false for an empty one.
bool IsDigits(const QString &text);
