#pragma once

#include <QString>
#include <cstddef>

// Hash and equality of field names without regard to case, for maps that
// find a field by name as Dataset::findField does.
struct FieldNameHash {
    size_t operator()(const QString &name) const noexcept
    {
        size_t hash = 14695981039346656037ull;
        for (const QChar c : name) {
            const char16_t unit = c.unicode();
            // A character outside the basic plane folds as a whole; equal names
            // still have such characters at the same places, so they are left out.
            if (QChar::isSurrogate(unit))
                continue;
            const char16_t folded = unit < 0x80 ? ((unit >= u'A' && unit <= u'Z') ? char16_t(unit + 32) : unit)
                                                : QChar::toCaseFolded(unit);
            hash = (hash ^ folded) * 1099511628211ull;
        }
        return hash;
    }
};

struct FieldNameEqual {
    bool operator()(const QString &a, const QString &b) const noexcept
    {
        // Case folding keeps the length; plain ASCII letters are compared here,
        // anything else by Qt's own comparison.
        if (a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < a.size(); ++i) {
            const char16_t x = a[i].unicode();
            const char16_t y = b[i].unicode();
            if (x == y)
                continue;
            if (x >= 0x80 || y >= 0x80) {
                if (i > 0 && a[i - 1].isHighSurrogate())
                    --i;   // a pair folds as one character
                return QStringView(a).sliced(i).compare(QStringView(b).sliced(i), Qt::CaseInsensitive) == 0;
            }
            if ((x | 0x20) != (y | 0x20) || (x | 0x20) < u'a' || (x | 0x20) > u'z')
                return false;
        }
        return true;
    }
};
