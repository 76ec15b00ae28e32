/*
 * Converts amount texts between an editing form without blanks and a display form grouped by
 * no-break spaces; only a text TryStrToFloat reads is changed.
 */
#include "platform/format/numbertext.h"

#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

namespace {

bool isNumber(const QString &text)
{
    double value = 0;
    return TryStrToFloat(text, value);
}

} // namespace

QString EditedNumberText(const QString &text)
{
    if (!isNumber(text))
        return text;
    // A number that reads holds blanks only between its thousands.
    QString edited = text.trimmed();
    // Every blank is removed, including the narrow no-break space, so "3 640,00" becomes
    // "3640,00".
    edited.removeIf([](QChar c) { return c.isSpace() || c == QChar(0x202F); });
    return edited;
}

QString ShownNumberText(const QString &text)
{
    if (!isNumber(text))
        return text;
    const QString edited = EditedNumberText(text);
    qsizetype start = 0;
    if (start < edited.size() && (edited.at(start) == u'-' || edited.at(start) == u'+'))
        ++start;
    qsizetype end = start;
    while (end < edited.size() && edited.at(end).isDigit())
        ++end;
    QString shown = edited.left(start);
    for (qsizetype i = start; i < end; ++i) {
        // A separator goes before each digit that starts a group of three counted from the right:
        // with "3640" it goes before the "6".
        if (i > start && (end - i) % 3 == 0)
            shown += ThousandSeparator;
        shown += edited.at(i);
    }
    return shown + edited.mid(end);
}
