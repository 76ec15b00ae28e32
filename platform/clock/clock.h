#pragma once

#include <QDate>
#include <QDateTime>

// Today and now for the whole program. Tests fix the time with setFixed();
// nothing else may read the system clock for dates the user sees or stores.
namespace Clock {

QDateTime now();
QDate today();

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
