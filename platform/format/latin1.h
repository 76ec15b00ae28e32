#pragma once

#include <QByteArray>
#include <QString>

// ISO 8859-1, the character set of the tax administration's and the pension
// insurers' text files: one byte a character, U+0020 to U+007E and U+00A0 to
// U+00FF. The bytes 0x80 to 0x9F are control codes there (not the letters
// and typographic quotes Windows-1252 puts in them), so no text may use them.

// True when the character can stand in such a file.
bool isLatin1Text(char32_t character);

// The text in ISO 8859-1; `ok` (if given) becomes false when a character
// cannot stand in the file (it is then written as '?').
QByteArray toLatin1Text(const QString &text, bool *ok = nullptr);

// What a user can type in place of a character the file cannot hold: the
// plain quote or dash for the typographic ones, the letter without its
// accent for an accented one ("S" for "Š"); empty when there is none.
QString latin1Replacement(char32_t character);
