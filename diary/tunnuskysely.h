#pragma once

#include <QString>

class QWidget;

// The identifier of a new event type or work site, asked before adding: the
// suggestion is the largest identifier + 1 (also when the box is cancelled
// or left empty); a number that is taken is refused with a message and the
// question asked again. False when the answer is no whole number, or one
// below 0: the adding stops with a message.
bool KysyUusiTunnus(QWidget *omistaja, const QString &taulu, const QString &otsikko, const QString &kehote, int &tunnus);
