#pragma once

#include <QString>

namespace rtf {

// `text` as RTF text that reads back as `text` whatever it holds: "\", "{"
// and "}" escaped, a tab as \tab and a line break as \line, a character of
// Windows-1252 outside ASCII as \'hh and any other as \uN? (UTF-16 units);
// other control characters are left out. The result is plain ASCII, so it
// can neither end a group nor start a control word of the document it is
// put into.
QString escape(const QString &text);

} // namespace rtf
