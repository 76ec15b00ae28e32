#include "platform/db/collation.h"

#include "platform/db/dberror.h"

#include <QChar>
#include <sqlite3.h>

#include <algorithm>

namespace {

// Weight of an ASCII character: case folded.
quint32 asciiWeight(unsigned char c)
{
    if (c >= 'A' && c <= 'Z')
        c += 'a' - 'A';
    return quint32(c) * 4;
}

// Weight of one code point: case folded, å ä ö right after z.
quint32 weight(char32_t c)
{
    if (c < 0x80)
        return asciiWeight(static_cast<unsigned char>(c));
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

// The length of the bytes both texts begin with, up to just after an ASCII
// character (or none): a code point ends there however the bytes before it
// read, so both texts read on from there as from their beginnings.
int commonStart(const unsigned char *a, const unsigned char *b, int length)
{
    int same = 0;
    while (same < length && a[same] == b[same])
        ++same;
    while (same > 0 && a[same - 1] >= 0x80)
        --same;
    return same;
}

// Identifiers (GUIDs) and most names are ASCII, and keys looked up in an
// index share their beginnings with the keys they meet: those bytes weigh
// alike and are passed over, and an ASCII character is weighed without
// being decoded.
int compareUtf8(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    auto pa = static_cast<const unsigned char *>(a);
    auto pb = static_cast<const unsigned char *>(b);
    const auto endA = pa + lengthA;
    const auto endB = pb + lengthB;
    const int same = commonStart(pa, pb, std::min(lengthA, lengthB));
    pa += same;
    pb += same;
    while (pa < endA && pb < endB) {
        quint32 wa, wb;
        if (*pa < 0x80 && *pb < 0x80) {
            wa = asciiWeight(*pa++);
            wb = asciiWeight(*pb++);
        } else {
            wa = weight(nextUtf8(pa, endA));
            wb = weight(nextUtf8(pb, endB));
        }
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
