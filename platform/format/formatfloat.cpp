/*
 * Formats doubles and Currency values as text with Finnish or full-stop separators, always through
 * DecimalDigits so that rounding works on decimal digits. A picture pattern is split into ';'
 * sections. The section for the value's sign is parsed into a Picture of placeholder counts, and
 * the value is rounded to that section's decimals or significant digits. render then walks the
 * same section again, writing digits, separators, quoted text and the exponent. NaN and infinities
 * get fixed texts first; an empty pattern, or more than 18 integer digits after rounding, uses the
 * general format.
 */
#include "platform/format/formatfloat.h"

#include "platform/format/decimaldigits.h"

#include <QStringList>

#include <cmath>

namespace {

struct Separators {
    QChar decimal;
    QChar group;
};

// Finnish takes the decimal comma and no-break space from the header; Point, for FormatFloatPoint,
// writes a full stop and puts ',' between thousands when a picture asks for grouping.
const Separators Finnish{DecimalSeparator, ThousandSeparator};
const Separators Point{u'.', u','};

// The significant digits of the general format, and the bound that FloatToStrF and FormatMoney
// clamp their precision to.
constexpr int GeneralPrecision = 15;
// Beyond this many integer digits a picture falls back to the general format.
constexpr int MaxPictureDigits = 18;

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// Index just past the quoted text that starts at `i`.
qsizetype skipQuoted(const QString &text, qsizetype i)
{
    // An unclosed quote runs to the end of the text, so everything after it counts as quoted.
    const qsizetype close = text.indexOf(text.at(i), i + 1);
    return close < 0 ? text.size() : close + 1;
}

bool isExponentAt(const QString &text, qsizetype i)
{
    // An E or e is an exponent only when a sign follows it, so the E of a plain label such as
    // "EUR" stays text.
    return (text.at(i) == u'E' || text.at(i) == u'e') && i + 1 < text.size()
        && (text.at(i + 1) == u'+' || text.at(i + 1) == u'-');
}

// Splits only at a ';' outside quotes and always returns at least one section; "0;;" gives three,
// and formatPicture treats the empty ones as missing.
QStringList splitSections(const QString &pattern)
{
    QStringList sections;
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < pattern.size()) {
        if (isQuote(pattern.at(i))) {
            i = skipQuoted(pattern, i);
            continue;
        }
        if (pattern.at(i) == u';') {
            sections.append(pattern.mid(start, i - start));
            start = i + 1;
        }
        ++i;
    }
    sections.append(pattern.mid(start));
    return sections;
}

// What one section of a picture asks for.
struct Picture {
    int intPlaces = 0;     // digit placeholders before the point
    int minIntDigits = 0;  // digits always shown before the point (from the first '0')
    int decPlaces = 0;     // digit placeholders after the point
    int minDecimals = 0;   // decimals always shown (up to the last '0')
    bool grouping = false;
    bool scientific = false;
    bool exponentSign = false;  // "E+": sign also for positive exponents
    int exponentDigits = 0;

    // Counts placeholders in one pass. For example, "#,##0.0#" gives intPlaces 4, minIntDigits 1
    // (the first '0' is at integer place 3), decPlaces 2, minDecimals 1 and grouping on. A ','
    // anywhere, even after the point, turns grouping on. Only the first signed exponent is taken,
    // with up to four '0's after it as its digits.
    explicit Picture(const QString &section)
    {
        bool afterPoint = false;
        int firstIntZero = -1;
        qsizetype i = 0;
        while (i < section.size()) {
            const QChar c = section.at(i);
            if (isQuote(c)) {
                i = skipQuoted(section, i);
                continue;
            }
            if (!scientific && isExponentAt(section, i)) {
                scientific = true;
                exponentSign = section.at(i + 1) == u'+';
                i += 2;
                while (i < section.size() && section.at(i) == u'0' && exponentDigits < 4) {
                    ++exponentDigits;
                    ++i;
                }
                continue;
            }
            if (c == u'0' || c == u'#') {
                if (afterPoint) {
                    ++decPlaces;
                    if (c == u'0')
                        minDecimals = decPlaces;
                } else {
                    if (c == u'0' && firstIntZero < 0)
                        firstIntZero = intPlaces;
                    ++intPlaces;
                }
            } else if (c == u'.') {
                afterPoint = true;
            } else if (c == u',') {
                grouping = true;
            }
            ++i;
        }
        // Every place from the first '0' up to the point is always shown: "#0#" gives 2, so 5
        // prints as "05".
        minIntDigits = firstIntZero < 0 ? 0 : intPlaces - firstIntZero;
    }
};

// The minus is always written and the plus only for "E+"; the digits are padded to the count of
// '0's, so 4 under "E+00" gives "E+04" and -12 under "E-0" gives "E-12".
QString exponentText(QChar letter, int exponent, const Picture &picture)
{
    QString text(letter);
    if (exponent < 0)
        text += u'-';
    else if (picture.exponentSign)
        text += u'+';
    return text + QString::number(std::abs(exponent)).rightJustified(picture.exponentDigits, u'0');
}

// Writes `number`, already rounded for `picture`, through the section's text.
QString render(const QString &section, const Picture &picture, const DecimalDigits &number,
               bool writeMinus, const Separators &separators)
{
    QString integer;
    QString fraction;
    int exponent = 0;
    // Scientific form fills the integer placeholders with the leading digits and moves the rest
    // into the exponent. For example, 12345 rounded for "0.00E+00" keeps digits "123" with
    // exponent 5. That gives integer "1", fraction "23" and exponent 4, so the output is
    // "1,23E+04". Zero keeps exponent 0 and only zero decimals.
    if (picture.scientific) {
        if (!number.isZero()) {
            exponent = number.exponent - picture.intPlaces;
            const QByteArray &d = number.digits;
            integer = QString::fromLatin1(d.left(picture.intPlaces)).leftJustified(picture.intPlaces, u'0');
            fraction = QString::fromLatin1(d.mid(picture.intPlaces)).leftJustified(picture.decPlaces, u'0');
        } else {
            fraction = QString(picture.decPlaces, u'0');
        }
    } else {
        integer = number.integerDigits();
        fraction = number.fractionDigits(picture.decPlaces);
    }
    // A value below one has no integer digits, so under "0.0" the value 0.5 gets its leading "0"
    // here.
    if (integer.size() < picture.minIntDigits)
        integer = integer.rightJustified(picture.minIntDigits, u'0');
    // Zeros beyond the last '0' placeholder are dropped, so "0.##" writes 1.5 as "1,5" and 2 as
    // "2".
    while (fraction.size() > picture.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);

    QString out;
    // Only the first section writes a minus, ahead of any literal text; a negative or zero section
    // supplies its own text, such as brackets.
    if (writeMinus)
        out += u'-';
    const qsizetype length = integer.size();
    qsizetype nextInt = 0;
    const bool grouping = picture.grouping && !picture.scientific;
    // After each digit, a group separator follows when a positive multiple of three digits
    // remains, so "1234567" gives "1 234 567". Scientific form is never grouped.
    auto writeIntegerUpTo = [&](qsizetype end) {
        while (nextInt < end) {
            out += integer.at(nextInt++);
            const qsizetype remaining = length - nextInt;
            if (grouping && remaining > 0 && remaining % 3 == 0)
                out += separators.group;
        }
    };

    bool afterPoint = false;
    bool pointWritten = false;
    int intPlace = 0;
    int decPlace = 0;
    bool exponentWritten = false;
    qsizetype i = 0;
    while (i < section.size()) {
        const QChar c = section.at(i);
        // The quote characters are dropped and the text between them is copied; an unclosed quote
        // copies the rest of the section.
        if (isQuote(c)) {
            const qsizetype end = skipQuoted(section, i);
            const bool closed = section.indexOf(c, i + 1) >= 0;
            out += section.mid(i + 1, end - i - (closed ? 2 : 1));
            i = end;
            continue;
        }
        // Integer digits not yet written go out before the exponent, and the letter, its sign and
        // its '0's are skipped together.
        if (!exponentWritten && isExponentAt(section, i)) {
            writeIntegerUpTo(length);
            out += exponentText(c, exponent, picture);
            exponentWritten = true;
            i += 2 + picture.exponentDigits;
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (afterPoint) {
                // The decimal point is written just before the first decimal that survived
                // trimming, so a value with no decimals left gets no point.
                if (decPlace < fraction.size()) {
                    if (!pointWritten) {
                        out += separators.decimal;
                        pointWritten = true;
                    }
                    out += fraction.at(decPlace);
                }
                ++decPlace;
            } else {
                // The placeholder stands for the integer place counted from the right;
                // the first one also takes every digit the picture has no room for.
                const int placesAfter = picture.intPlaces - 1 - intPlace;
                // For example, integer "12345" under "#0" writes "1234" at the first placeholder,
                // since one place follows it, and "5" at the second. Under "#,##0", "7" writes
                // nothing until the last placeholder.
                writeIntegerUpTo(qMax<qsizetype>(0, length - placesAfter));
                ++intPlace;
            }
        } else if (c == u'.') {
            // A point with no integer placeholder before it, as in ".00", writes the whole integer
            // part there.
            if (!afterPoint)
                writeIntegerUpTo(length);
            afterPoint = true;
        } else if (c != u',') {
            out += c;
        }
        ++i;
    }
    return out;
}

QString specialValue(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// Rounds to `precision` significant digits, then writes plain digits or one digit, the rest after
// the comma, and E with a power of ten. Exponent form is chosen beyond `precision` integer digits
// or below exponent -3. So 1e20 (exponent 21) gives "1E20" and 0,00001 (exponent -4) gives "1E-5",
// while 0,0001 (exponent -3) stays "0,0001".
QString general(DecimalDigits number, int precision, QChar decimal)
{
    number.roundToSignificant(precision);
    if (number.isZero())
        return QStringLiteral("0");
    QString out = number.negative ? QStringLiteral("-") : QString();
    const QString all = QString::fromLatin1(number.digits);
    if (number.exponent > precision || number.exponent < -3) {
        out += all.left(1);
        if (all.size() > 1)
            out += decimal + all.mid(1);
        // The digits mean 0.d1d2... times 10^exponent, so moving one digit before the comma lowers
        // the power by one.
        return out + u'E' + QString::number(number.exponent - 1);
    }
    const QString integer = number.integerDigits();
    // The decimals are the digits left after the integer places: digits "15" with exponent 1 give
    // one decimal, "1,5", while 1500 (exponent 4) has none.
    const int decimals = qMax(0, int(all.size()) - number.exponent);
    out += integer.isEmpty() ? QStringLiteral("0") : integer;
    if (decimals > 0)
        out += decimal + number.fractionDigits(decimals);
    return out;
}

QString formatPicture(const QString &pattern, const DecimalDigits &number, const Separators &separators)
{
    const QStringList sections = splitSections(pattern);
    // A scientific section rounds to its total count of placeholders (at least one); any other
    // section rounds to its decimal places.
    auto rounded = [&](int index) {
        DecimalDigits r = number;
        const Picture picture(sections.at(index));
        if (picture.scientific)
            r.roundToSignificant(qMax(1, picture.intPlaces + picture.decPlaces));
        else
            r.roundToDecimals(picture.decPlaces);
        return r;
    };
    int index = 0;
    // A negative value uses the second section when it is present and not empty.
    if (number.negative && sections.size() > 1 && !sections.at(1).isEmpty())
        index = 1;
    DecimalDigits value = rounded(index);
    // The zero section is chosen after rounding, so -0,004 under "0.00;(0.00);zero" lands there
    // rather than in the negative section.
    if (value.isZero() && sections.size() > 2 && !sections.at(2).isEmpty()) {
        index = 2;
        value = rounded(index);
    }
    // Past 18 integer digits the unrounded number is written in the general format instead.
    if (value.exponent > MaxPictureDigits)
        return general(number, GeneralPrecision, separators.decimal);
    const Picture picture(sections.at(index));
    return render(sections.at(index), picture, value, index == 0 && value.negative, separators);
}

QString formatDoublePicture(const QString &pattern, double value, const Separators &separators)
{
    if (!std::isfinite(value))
        return specialValue(value);
    // An empty pattern asks for the general format.
    if (pattern.isEmpty())
        return general(DecimalDigits::fromDouble(value), GeneralPrecision, separators.decimal);
    return formatPicture(pattern, DecimalDigits::fromDouble(value), separators);
}

// Fixed decimals with an optional group separator; the number is rounded to
// `precision` significant digits first.
QString fixed(DecimalDigits number, int decimals, int precision, bool grouping)
{
    // Rounding to significant digits comes before the decimals are fixed. The picture is "#,##0"
    // or "0", with `decimals` zeros after the point, so FormatNumber(1234.5, 2) writes "1 234,50".
    number.roundToSignificant(precision);
    number.roundToDecimals(decimals);
    QString pattern = grouping ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (decimals > 0)
        pattern += u'.' + QString(decimals, u'0');
    return formatPicture(pattern, number, Finnish);
}

} // namespace

QString FormatFloat(const QString &pattern, double value)
{
    return formatDoublePicture(pattern, value, Finnish);
}

QString FormatFloatPoint(const QString &pattern, double value)
{
    return formatDoublePicture(pattern, value, Point);
}

QString FloatToStr(double value)
{
    return FloatToStrF(value, GeneralPrecision);
}

QString FloatToStrF(double value, int precision)
{
    if (!std::isfinite(value))
        return specialValue(value);
    // A precision outside 1..15 is clamped, so 0 acts as 1 and 20 as 15.
    return general(DecimalDigits::fromDouble(value), qBound(1, precision, GeneralPrecision), DecimalSeparator);
}

QString FormatCurr(const QString &pattern, const Currency &value)
{
    if (pattern.isEmpty())
        return CurrToStr(value);
    return formatPicture(pattern, DecimalDigits::fromCurrency(value), Finnish);
}

QString CurrToStr(const Currency &value)
{
    // Up to four decimals, with trailing zeros dropped and a "0" kept before the comma.
    return formatPicture(QStringLiteral("0.####"), DecimalDigits::fromCurrency(value), Finnish);
}

QString FormatMoney(double value, int decimals, int precision)
{
    if (!std::isfinite(value))
        return specialValue(value);
    return fixed(DecimalDigits::fromDouble(value), decimals, qBound(1, precision, GeneralPrecision), true)
        + QStringLiteral(" €");
}

QString FormatMoney(const Currency &value, int decimals)
{
    // The Currency path keeps 19 significant digits, more than the 15 of the double paths.
    return fixed(DecimalDigits::fromCurrency(value), decimals, 19, true) + QStringLiteral(" €");
}

QString FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return specialValue(value);
    return fixed(DecimalDigits::fromDouble(value), decimals, GeneralPrecision, false);
}

QString FormatNumber(double value, int decimals)
{
    if (!std::isfinite(value))
        return specialValue(value);
    return fixed(DecimalDigits::fromDouble(value), decimals, GeneralPrecision, true);
}
