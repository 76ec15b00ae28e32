/*
 * Copies the service's text character by character, passing through only bare allowed tags and
 * well-formed entities, and escaping every other "<", ">" and "&".
 */
#include "framework/update/updatehtml.h"

#include <QRegularExpression>

QString SafeUpdateHtml(const QString &html)
{
    static const QRegularExpression allowedTag(QStringLiteral("^<\\s*(/?)\\s*(b|i|u|br|p|ul|li)\\s*/?\\s*>"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression entity(QStringLiteral("^&(#[0-9]{1,7}|#x[0-9a-fA-F]{1,6}|[A-Za-z]{1,10});"));
    QString safe;
    safe.reserve(html.size());
    for (qsizetype i = 0; i < html.size();) {
        const QChar c = html.at(i);
        if (c == u'<') {
            // Only the next 16 characters are tried, so a tag padded beyond that is escaped; a
            // match such as "< B />" is rewritten as "<b>", dropping the spaces and the
            // self-closing slash.
            const QRegularExpressionMatch tag = allowedTag.match(html.mid(i, 16));
            if (tag.hasMatch()) {
                safe += u'<' + tag.captured(1) + tag.captured(2).toLower() + u'>';
                i += tag.capturedLength();
                continue;
            }
            safe += QStringLiteral("&lt;");
        } else if (c == u'>') {
            safe += QStringLiteral("&gt;");
        } else if (c == u'&') {
            // A correctly shaped entity such as "&#228;" or "&amp;" passes whole; "&x" or a lone
            // "&" becomes "&amp;", and the scan then moves on by one character.
            const QRegularExpressionMatch name = entity.match(html.mid(i, 16));
            safe += name.hasMatch() ? name.captured(0) : QStringLiteral("&amp;");
            i += name.hasMatch() ? name.capturedLength() : 1;
            continue;
        } else {
            safe += c;
        }
        ++i;
    }
    return safe;
}
