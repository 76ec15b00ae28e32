#include "platform/ini/inicodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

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

std::optional<QByteArray> toWindows1252(const QString &text)
{
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(text);
    if (!encoder.isValid() || encoder.hasError())
        return std::nullopt;
    return bytes;
}

IniText decodeIniBytes(const QByteArray &bytes)
{
    IniText result;
    QByteArray body = bytes;
    if (body.startsWith(utf8Bom)) {
        body.remove(0, utf8Bom.size());
        result.byteOrderMark = true;
    }
    result.asciiOnly = !result.byteOrderMark && isAscii(body);

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError()) {
        result.text = text;
        result.encoding = result.asciiOnly ? IniEncoding::Windows1252 : IniEncoding::Utf8;
        return result;
    }
    QStringDecoder ansi("windows-1252");
    result.text = ansi.decode(body);
    result.encoding = IniEncoding::Windows1252;
    return result;
}

QByteArray encodeIniText(const QString &text, const IniText &read)
{
    if (read.encoding == IniEncoding::Windows1252) {
        if (std::optional<QByteArray> ansi = toWindows1252(text))
            return *ansi;
    }
    QByteArray bytes = text.toUtf8();
    return read.byteOrderMark ? utf8Bom + bytes : bytes;
}
