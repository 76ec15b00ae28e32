#pragma once

#include <QString>

namespace tunnustieto {

// What the value of an identifier holds, in the user's words ("sukunimi" for
// 307), for the identifiers whose value the user has typed; empty for the
// others (amounts, codes and dates the program makes itself).
QString meaning(const QString &identifier);

} // namespace tunnustieto
