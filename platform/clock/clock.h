#pragma once

#include <QDate>
#include <QDateTime>

// Today and now for the whole program. Tests fix the time with setFixed();
// nothing else may read the system clock for dates the user sees or stores.
namespace Clock {

QDateTime now();
QDate today();

// Milliseconds on a steady clock, for how far apart two moments of the
// program are (never for a date). While the clock is fixed it follows the
// fixed moment, so a test moves it on by fixing a later one.
qint64 elapsedMs();

// Makes now() return `moment` until reset() is called.
void setFixed(const QDateTime &moment);
void reset();

// Fixes the clock for the lifetime of the guard (for tests).
class FixedScope {
public:
    explicit FixedScope(const QDateTime &moment) { setFixed(moment); }
    ~FixedScope() { reset(); }
    FixedScope(const FixedScope &) = delete;
    FixedScope &operator=(const FixedScope &) = delete;
};

} // namespace Clock
