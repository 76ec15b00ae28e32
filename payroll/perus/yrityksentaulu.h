#pragma once

#include <QString>

// True when the company database holds the table `nimi` (a table of the
// bookkeeping or one that an older company may lack).
bool YrityksenTauluOlemassa(const QString &nimi);
