#pragma once

#include <QString>

// A line of the calculation trace: the label directly followed by the value
// in the general number format ("Rahapalkka ................=1234,5").
QString JaljitysRivi(const QString &otsikko, double arvo, const QString &loppu = {});
