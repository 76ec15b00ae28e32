/*
 * Turns the raw bytes of an INI file into text and back. decodeIniBytes drops and records a UTF-8
 * byte order mark, tries UTF-8 and falls back to Windows-1252. The IniText it returns is later
 * passed to encodeIniText, which chooses the encoding again from it.
 */
#include "platform/ini/inicodec.h"

#include "platform/format/windows1252.h"

#include <QStringDecoder>

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

bool isAscii(const QByteArray &bytes)
{
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

IniText decodeIniBytes(const QByteArray &bytes)
{
    IniText result;
    QByteArray body = bytes;
    if (body.startsWith(utf8Bom)) {
        body.remove(0, utf8Bom.size());
        result.byteOrderMark = true;
    }
    // A file with a byte order mark never counts as ASCII, so it is written back as UTF-8 with the
    // mark.
    result.asciiOnly = !result.byteOrderMark && isAscii(body);

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError()) {
        result.text = text;
        // Pure ASCII is also valid UTF-8, but such a file is marked Windows-1252, so added
        // characters that fit that code page are written in it.
        result.encoding = result.asciiOnly ? IniEncoding::Windows1252 : IniEncoding::Utf8;
        return result;
    }
    result.text = fromWindows1252(body);
    result.encoding = IniEncoding::Windows1252;
    return result;
}

QByteArray encodeIniText(const QString &text, const IniText &read)
{
    if (read.encoding == IniEncoding::Windows1252) {
        bool fits = false;
        const QByteArray ansi = toWindows1252(text, &fits);
        if (fits)
            return ansi;
    }
    QByteArray bytes = text.toUtf8();
    return read.byteOrderMark ? utf8Bom + bytes : bytes;
}
