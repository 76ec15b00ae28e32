#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The employee's year-to-date sums that an approved pay adds to and its
// deletion or return to entry takes off, each with the pay field it
// accumulates.
const QList<QPair<QString, QString>> &HenkilonKertymat();
