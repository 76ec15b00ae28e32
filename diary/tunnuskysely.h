#pragma once

#include <QString>

class QWidget;

// The identifier of a new event type or work site, asked before adding: the
// suggestion is the largest identifier + 1, or a free one below it once the
// largest stands at the top of the range (also when the box is left empty);
// a number that is taken is refused with a message and the question asked
// again. False, and nothing is to be added, when the question is cancelled,
// when the answer is no whole number from 0 to 2 147 483 647 (with a
// message), or when no identifier is free (with a message).
bool KysyUusiTunnus(QWidget *omistaja, const QString &taulu, const QString &otsikko, const QString &kehote, int &tunnus);
