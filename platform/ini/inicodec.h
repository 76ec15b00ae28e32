#pragma once

#include <QByteArray>
#include <QString>

// Bytes of an INI file to text and back.
//
// Reading: a file that is valid UTF-8 is UTF-8 (a leading byte order mark is
// dropped and remembered); any other file is Windows-1252, the code page in
// which the installation's older programs write their profile files.
//
// Writing keeps the encoding the file was read in. A new file, or one that
// holds nothing but ASCII, is written in Windows-1252 like the other programs
// of the installation that share TIEDOT.DAT and the control data expect. When
// the text holds a character Windows-1252 cannot store, the file is written
// in UTF-8 instead so that nothing is lost.
enum class IniEncoding { Windows1252, Utf8 };

struct IniText {
    QString text;
    IniEncoding encoding = IniEncoding::Windows1252;
    bool byteOrderMark = false;
    bool asciiOnly = true; // the encoding was not decided by the bytes
};

IniText decodeIniBytes(const QByteArray &bytes);

// The bytes of `text` in the encoding `read` calls for (see above).
QByteArray encodeIniText(const QString &text, const IniText &read);
