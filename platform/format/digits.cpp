/*
 * Checks that a text is a nonempty run of the ASCII digits 0-9.
 */
#include "platform/format/digits.h"

#include <algorithm>

bool IsDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
