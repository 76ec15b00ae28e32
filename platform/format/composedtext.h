#pragma once

#include <QString>

// A text as the program's files carry it: every letter typed as a base
// letter followed by combining marks ("a" + U+0308, "A" + U+030A) made the
// one character Unicode has for it ("ä", "Å"), the canonical composition
// (NFC). Every statutory and payment file writer takes its texts through
// this before it checks their characters, counts their lengths or writes
// them, so a letter is the same letter in the file however it was typed;
// what the boxes store stays as typed. A mark with no composed form stays
// a character of its own, which a file's check then names.
QString composedText(const QString &text);
