#include "platform/db/collation.h"

#include "platform/db/dberror.h"

#include <QChar>
#include <sqlite3.h>

namespace {

// Weight of one code point: case folded, å ä ö right after z.
quint32 weight(char32_t c)
{
    if (c < 0x80) {
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
        return quint32(c) * 4;
    }
    c = QChar::toLower(c);
    switch (c) {
    case 0xE5: return 'z' * 4 + 1;   // å
    case 0xE4: return 'z' * 4 + 2;   // ä
    case 0xF6: return 'z' * 4 + 3;   // ö
    }
    return quint32(c) * 4;
}

// Reads one UTF-8 code point at p (p < end), advancing p.
char32_t nextUtf8(const unsigned char *&p, const unsigned char *end)
{
    const unsigned char b = *p++;
    if (b < 0x80)
        return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = b & (0x3F >> extra);
    while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80)
        c = (c << 6) | (*p++ & 0x3F);
    return c;
}

int compareUtf8(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    auto pa = static_cast<const unsigned char *>(a);
    auto pb = static_cast<const unsigned char *>(b);
    const auto endA = pa + lengthA;
    const auto endB = pb + lengthB;
    while (pa < endA && pb < endB) {
        const quint32 wa = weight(nextUtf8(pa, endA));
        const quint32 wb = weight(nextUtf8(pb, endB));
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (pa < endA)
        return 1;
    return pb < endB ? -1 : 0;
}

} // namespace

int Collation::compare(const QString &a, const QString &b)
{
    // Names and codes stay in the basic plane; a surrogate half weighs as itself.
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const quint32 wa = weight(a.at(i).unicode());
        const quint32 wb = weight(b.at(i).unicode());
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void Collation::registerOn(sqlite3 *db)
{
    const int rc = sqlite3_create_collation_v2(db, Name, SQLITE_UTF8, nullptr, compareUtf8, nullptr);
    if (rc != SQLITE_OK)
        throwSqliteError(db, rc, QStringLiteral("Lajittelujärjestys"));
}
