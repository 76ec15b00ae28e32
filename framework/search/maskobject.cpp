#include "framework/search/maskobject.h"

#include "framework/search/kirjoitushaku.h"

#include "platform/clock/clock.h"
#include "platform/db/collation.h"
#include "platform/db/dataset.h"
#include "platform/db/memdataset.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr QChar DateSeparator = u'.';
constexpr QChar TimeSeparator = u':';
constexpr int TwoDigitYearWindow = 50;

bool isOperatorChar(QChar c)
{
    return c == u'<' || c == u'=' || c == u'>';
}

int firstOperatorChar(const QString &text, int from = 0)
{
    for (int i = from; i < text.size(); ++i) {
        if (isOperatorChar(text[i]))
            return i;
    }
    return -1;
}

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

DateOrder dateOrder()
{
    for (QChar c : ShortDateFormat()) {
        switch (c.toUpper().unicode()) {
        case 'D': return DateOrder::DayMonthYear;
        case 'E':
        case 'Y': return DateOrder::YearMonthDay;
        case 'M': return DateOrder::MonthDayYear;
        default: break;
        }
    }
    return DateOrder::MonthDayYear;
}

// Reads a pattern leniently: what is missing is only not given.
class Scanner {
public:
    explicit Scanner(const QString &text) : m_text(text) {}

    int pos = 0;

    void skipBlanks()
    {
        while (pos < m_text.size() && m_text[pos] == u' ')
            ++pos;
    }
    QChar peek()
    {
        skipBlanks();
        return pos < m_text.size() ? m_text[pos] : QChar();
    }
    // At most four digits; false without a digit.
    bool number(int &value, int &digits)
    {
        skipBlanks();
        value = 0;
        digits = 0;
        while (pos < m_text.size() && m_text[pos].isDigit() && m_text[pos].unicode() < 0x80 && value < 1000) {
            value = value * 10 + (m_text[pos].unicode() - '0');
            ++digits;
            ++pos;
        }
        return digits > 0;
    }
    bool number(int &value)
    {
        int digits;
        return number(value, digits);
    }
    bool expect(QChar c)
    {
        if (peek() != c || c.isNull())
            return false;
        ++pos;
        return true;
    }
    // An "AM" or "PM" marker: its base hour, -1 when there is none.
    int marker()
    {
        skipBlanks();
        const QString two = m_text.mid(pos, 2).toUpper();
        if (two != QLatin1String("AM") && two != QLatin1String("PM"))
            return -1;
        pos += 2;
        skipBlanks();
        return two == QLatin1String("AM") ? 0 : 12;
    }

private:
    const QString &m_text;
};

int sign(double a, double b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

bool byOperator(const QString &op, int c, bool &decided)
{
    decided = true;
    if (op == QLatin1String("<>"))
        return c != 0;
    if (op == QLatin1String(">="))
        return c >= 0;
    if (op == QLatin1String("<="))
        return c <= 0;
    if (op == QLatin1String(">"))
        return c > 0;
    if (op == QLatin1String("<"))
        return c < 0;
    if (op == QLatin1String("="))
        return c == 0;
    decided = false;
    return false;
}

QString badPattern(const QString &pattern, int p)
{
    return QStringLiteral("Virheellinen hakuehto '%1' kohdassa %2").arg(pattern).arg(p + 1);
}

// Every character set of a wildcard pattern is closed; the pattern is
// refused when it is read, before any search uses it.
void checkSets(const QString &pattern)
{
    for (int p = 0; p < pattern.size(); ++p) {
        if (pattern[p] != u'[')
            continue;
        const int close = int(pattern.indexOf(u']', p + 1));
        if (close < 0)
            throw EMaskException(badPattern(pattern, p));
        p = close;
    }
}

// Whether the pattern's element at p (a character, '?' or a [set]) takes
// the character c; `next` is where the pattern goes on after it.
bool elementMatches(const QString &pattern, int p, QChar c, int &next)
{
    const QChar pc = pattern[p];
    if (pc != u'[') {
        next = p + 1;
        return pc == u'?' || pc.toUpper() == c.toUpper();
    }
    const int close = pattern.indexOf(u']', p + 1);
    if (close < 0)
        throw EMaskException(badPattern(pattern, p));
    int k = p + 1;
    const bool negate = k < close && pattern[k] == u'!';
    if (negate)
        ++k;
    bool inSet = false;
    const QChar upper = c.toUpper();
    while (k < close) {
        const QChar low = pattern[k].toUpper();
        if (k + 2 < close && pattern[k + 1] == u'-') {
            inSet = inSet || (upper >= low && upper <= pattern[k + 2].toUpper());
            k += 3;
        } else {
            inSet = inSet || upper == low;
            ++k;
        }
    }
    next = close + 1;
    return inSet != negate;
}

QDateTime dateTimeOf(const Field &field)
{
    const QVariant value = field.value();
    switch (field.type()) {
    case FieldType::Date: return QDateTime(value.toDate(), QTime(0, 0));
    case FieldType::Time: return QDateTime(QDate(1899, 12, 30), value.toTime());
    default: return value.toDateTime();
    }
}

bool isNumeric(FieldType type)
{
    switch (type) {
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Short:
    case FieldType::LongInteger:
    case FieldType::Autoincrement: return true;
    default: return false;
    }
}

bool isBlob(FieldType type)
{
    return type == FieldType::Memo || type == FieldType::Binary || type == FieldType::Graphic;
}

} // namespace

EMaskException::EMaskException(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QStringList SplitMaskWords(const QString &mask)
{
    QStringList words;
    QString rest = mask;
    // A blank of any kind (a no-break space from AltGr+Space) parts words
    // as the space does.
    for (QChar &c : rest) {
        if (c.isSpace())
            c = u' ';
    }
    while (!rest.isEmpty()) {
        const int op = firstOperatorChar(rest);
        int p = int(rest.indexOf(u' ', op >= 0 ? op + 1 : 0));
        // A blank grouping a number's digits ("1 234") is part of the number.
        while (p >= 0 && RyhmaVali(rest, p))
            p = int(rest.indexOf(u' ', p + 1));
        if (p < 0)
            p = int(rest.size());
        if (p > 0)
            words << rest.left(p);
        rest = rest.mid(p + 1);
    }
    return words;
}

// Greedy, going back only to the last star: a star that has to take one
// more character takes it, and every earlier star keeps what it took, so
// the time grows with the pattern times the text, never exponentially.
bool MatchesWildcard(const QString &pattern, const QString &text)
{
    int p = 0;
    int t = 0;
    int afterStar = -1; // where the pattern goes on after the last star
    int starTook = 0;   // the text position the last star's share ends at
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            while (p < pattern.size() && pattern[p] == u'*')
                ++p;
            afterStar = p;
            starTook = t;
            continue;
        }
        int next = p;
        if (p < pattern.size() && elementMatches(pattern, p, text[t], next)) {
            p = next;
            ++t;
            continue;
        }
        if (afterStar < 0)
            return false;
        p = afterStar;
        t = ++starTook;
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

TMaskObject::TMaskObject(const QString &word)
{
    const int i = firstOperatorChar(word);
    if (i >= 0) {
        const int length = i + 1 < word.size() && isOperatorChar(word[i + 1]) ? 2 : 1;
        FieldName = word.left(i);
        Operator = word.mid(i, length);
        Pattern = word.mid(i + length);
    } else {
        Pattern = word;
    }
    TryStrToFloat(Pattern, NumberValue);
    scanDateTime();
    HasWildcards = Pattern.contains(u'*') || Pattern.contains(u'?');
    if (HasWildcards)
        checkSets(Pattern);
    m_upperPattern = Pattern.toUpper();
    bool decided;
    byOperator(Operator, 0, decided);
    m_comparison = decided;
    const QChar lead = m_upperPattern.isEmpty() ? QChar(u'0') : m_upperPattern[0];
    m_mayStartNumber = lead.isDigit() || QStringLiteral("-,NI").contains(lead);
    m_allDigits = !Pattern.isEmpty()
                  && std::all_of(Pattern.begin(), Pattern.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

void TMaskObject::scanDateTime()
{
    Scanner scan(Pattern);
    int n1 = 0;
    scan.number(n1);
    const QChar after = scan.peek();
    if (after == DateSeparator || after != TimeSeparator) {
        int n2 = 0, n3 = 0;
        int yearDigits = 0;
        scan.expect(DateSeparator);
        scan.number(n2);
        scan.expect(DateSeparator);
        int digits3 = 0;
        scan.number(n3, digits3);
        int year = 0;
        switch (dateOrder()) {
        case DateOrder::DayMonthYear:
            Day = quint16(n1), Month = quint16(n2), year = n3, yearDigits = digits3;
            break;
        case DateOrder::MonthDayYear:
            Month = quint16(n1), Day = quint16(n2), year = n3, yearDigits = digits3;
            break;
        case DateOrder::YearMonthDay:
            year = n1, Month = quint16(n2), Day = quint16(n3);
            yearDigits = year > 0 ? int(QString::number(year).size()) : 0;
            break;
        }
        if (yearDigits >= 1 && yearDigits <= 2) {
            const int base = Clock::today().year() - TwoDigitYearWindow;
            year += (base / 100) * 100;
            if (year < base)
                year += 100;
        }
        Year = quint16(year);
        scan.expect(DateSeparator);
        scan.skipBlanks();
    } else {
        scan.pos = 0;
    }

    const int base = scan.marker();
    int hour = 0;
    const bool hasHour = scan.number(hour);
    if (!scan.expect(TimeSeparator))
        return;
    if (hasHour)
        Hour = qint16(hour);
    int part = 0;
    if (scan.number(part))
        Minute = qint16(part);
    if (scan.expect(TimeSeparator) && scan.number(part))
        Second = qint16(part);
    if (scan.expect(DecimalSeparator) && scan.number(part))
        MSec = qint16(part);
    const int late = base < 0 ? scan.marker() : base;
    if (late >= 0 && hasHour)
        Hour = qint16(Hour + late);
}

bool TMaskObject::hasDateOrTime() const
{
    return Year || Month || Day || Hour >= 0 || Minute >= 0 || Second >= 0 || MSec >= 0;
}

bool TMaskObject::MatchString(const QString &text, bool fromStart) const
{
    if (HasWildcards) {
        const bool match = MatchesWildcard(Pattern, text);
        return Operator == QLatin1String("<>") ? !match : match;
    }
    if (!Operator.isEmpty()) {
        bool decided;
        const bool result = byOperator(Operator, Collation::compare(text.toUpper(), m_upperPattern), decided);
        if (decided)
            return result;
    }
    return fromStart ? text.startsWith(m_upperPattern, Qt::CaseInsensitive)
                     : text.contains(m_upperPattern, Qt::CaseInsensitive);
}

bool TMaskObject::MatchNumber(const QString &text, double value) const
{
    bool decided;
    const bool result = byOperator(Operator, sign(value, NumberValue), decided);
    if (decided)
        return result;
    const QString shown = text.isEmpty() ? FormatFloat(QStringLiteral("0.##################"), value) : text;
    return HakuAlkaa(shown, Pattern);
}

int TMaskObject::CompareParts(const QDateTime &value) const
{
    const QDate d = value.date();
    const QTime t = value.time();
    const int dateParts[] = {d.year(), Year, d.month(), Month, d.day(), Day};
    for (int i = 0; i < 6; i += 2) {
        if (dateParts[i + 1] != 0 && dateParts[i] != dateParts[i + 1])
            return dateParts[i] < dateParts[i + 1] ? -1 : 1;
    }
    const int timeParts[] = {t.hour(), Hour, t.minute(), Minute, t.second(), Second, t.msec(), MSec};
    for (int i = 0; i < 8; i += 2) {
        if (timeParts[i + 1] >= 0 && timeParts[i] != timeParts[i + 1])
            return timeParts[i] < timeParts[i + 1] ? -1 : 1;
    }
    return 0;
}

bool TMaskObject::MatchDate(const QDateTime &value) const
{
    if (!hasDateOrTime())
        return false;
    const int c = CompareParts(value);
    if (Operator == QLatin1String("><"))
        return c != 0;
    if (Operator == QLatin1String("=>"))
        return c >= 0;
    bool decided;
    const bool result = byOperator(Operator, c, decided);
    return decided ? result : c == 0;
}

bool TMaskObject::nameMatches(const QString &name) const
{
    return FieldName.isEmpty() || Collation::compare(FieldName, name) == 0;
}

bool TMaskObject::MatchNamedString(const QString &name, const QString &text, bool fromStart) const
{
    if (!nameMatches(name))
        return false;
    return MatchString(text, fromStart || name.compare(QLatin1String("TiliNro"), Qt::CaseInsensitive) == 0);
}

bool TMaskObject::MatchNamedNumber(const QString &name, double value) const
{
    return nameMatches(name) && MatchNumber(QString(), value);
}

bool TMaskObject::MatchNamedDate(const QString &name, const QDateTime &value) const
{
    return nameMatches(name) && MatchDate(value);
}

bool TMaskObject::MatchField(const Field &field, bool fromStart) const
{
    if (!nameMatches(field.displayLabel()) || field.isNull())
        return false;
    const Dataset &dataset = field.dataset();
    if (isBlob(field.type()) && dataset.state() == Dataset::State::Filter
        && !qobject_cast<const MemDataset *>(&dataset))
        return false;
    if (isNumeric(field.type())) {
        // A number written plainly begins with a digit, a sign or a comma,
        // so other patterns need not format the value of every row.
        const double value = field.asFloat();
        const bool plain = field.displayFormat().isEmpty() && !field.onGetText;
        if (m_comparison || (plain && !m_mayStartNumber))
            return m_comparison && MatchNumber(QString(), value);
        // From 1 up, a plain number's text begins with its whole part as long
        // as its 15 significant digits leave decimals that cannot round up.
        if (plain && m_allDigits && value >= 1 && value < 1e12 && value - std::floor(value) < 0.999)
            return QString::number(qint64(value)).startsWith(Pattern);
        return MatchNumber(field.displayText(), value);
    }
    switch (field.type()) {
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::Timestamp: return MatchDate(dateTimeOf(field));
    default: return MatchNamedString(field.name(), field.text(), fromStart);
    }
}
