#include "platform/rtf/rtfescape.h"

#include <QStringEncoder>

namespace rtf {

QString escape(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    QStringEncoder windows1252("windows-1252", QStringConverter::Flag::Stateless);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += u'\\';
            out += c;
        } else if (u == u'\t') {
            out += QLatin1String("\\tab ");
        } else if (u == u'\n' || u == QChar::LineSeparator || u == QChar::ParagraphSeparator) {
            out += QLatin1String("\\line ");
        } else if (u < 0x20 || u == 0x7F) {
            continue;
        } else if (u < 0x80) {
            out += c;
        } else {
            const QByteArray encoded = windows1252.encode(QStringView(&c, 1));
            if (!windows1252.hasError() && encoded.size() == 1 && uchar(encoded.at(0)) >= 0x80)
                out += QStringLiteral("\\'%1").arg(uchar(encoded.at(0)), 2, 16, QLatin1Char('0'));
            else
                out += QStringLiteral("\\u%1?").arg(int(qint16(u)));
            windows1252.resetState();
        }
    }
    return out;
}

} // namespace rtf
