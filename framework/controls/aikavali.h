#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class QWidget;

// A period typed into a start box and an end box. A start after its end is
// refused as a typed value is refused: the start box is marked and takes
// the focus, a warning box over its window says what to correct, and both
// boxes keep what was typed; the window's command does not go on. A start
// equal to the end is a period of its own (one day, one moment). A period
// taken clears the start box's mark.
bool AikavaliKelpaa(QWidget *alkuKentta, const QDate &alku, const QDate &loppu);
bool AikavaliKelpaa(QWidget *alkuKentta, const QDateTime &alku, const QDateTime &loppu);

// The message of the refusal.
QString AikavalinHylkays(const QDate &alku, const QDate &loppu);
QString AikavalinHylkays(const QDateTime &alku, const QDateTime &loppu);
