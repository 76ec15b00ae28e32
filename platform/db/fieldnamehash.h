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
        return a.compare(b, Qt::CaseInsensitive) == 0;
    }
};
