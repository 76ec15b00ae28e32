/*
 * Checks and converts text for ISO 8859-1 files. isLatin1Text accepts the printable ranges,
 * toLatin1Text writes one byte per code point with '?' for the rest, and latin1Replacement
 * suggests a typeable substitute.
 */
#include "platform/format/latin1.h"

#include <QList>
#include <QStringView>

bool isLatin1Text(char32_t character)
{
    // Tab, line breaks, 0x7F and 0x80 to 0x9F are all refused.
    return (character >= 0x20 && character <= 0x7E) || (character >= 0xA0 && character <= 0xFF);
}

QByteArray toLatin1Text(const QString &text, bool *ok)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool kaikki = true;
    // Because code points are read, a character outside the basic plane gives one '?', not two.
    for (const char32_t c : text.toUcs4()) {
        const bool sopii = isLatin1Text(c);
        kaikki = kaikki && sopii;
        bytes += sopii ? char(uchar(c)) : '?';
    }
    if (ok)
        *ok = kaikki;
    return bytes;
}

QString latin1Replacement(char32_t character)
{
    switch (character) {
    case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032:
        return QStringLiteral("'");
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033:
        return QStringLiteral("\"");
    case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2212:
        return QStringLiteral("-");
    case 0x2026:
        return QStringLiteral("...");
    case 0x20AC:
        return QStringLiteral("EUR");
    default:
        break;
    }
    // An accented letter: its base letter when that fits (Š -> S, ž -> z).
    const QString hajotettu = QString::fromUcs4(&character, 1).normalized(QString::NormalizationForm_KD);
    QString korvaava;
    for (const char32_t c : hajotettu.toUcs4()) {
        if (isLatin1Text(c))
            korvaava += QChar(c);
    }
    return korvaava;
}
