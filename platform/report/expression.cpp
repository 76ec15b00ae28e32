/*
 * Parses and fills the braced tokens of report texts such as "{Orders.Total|#,##0}" and evaluates
 * conditions built from them. parseToken splits a token into kind, connection, field, pattern and
 * sum key. Evaluator::value reads the token through the connection and parameter callbacks or from
 * the sums. fillText replaces each token in a text, and holds compares the two filled sides of a
 * condition.
 */
#include "platform/report/expression.h"
#include "platform/report/connection.h"

#include "platform/db/dataset.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <cmath>

namespace report {

// "sum:Orders.Total|#,##0" gives pattern "#,##0", connection "Orders", field "Total" and sum key
// "sum:orders.total". The pattern after the bar is not trimmed.
FieldToken parseToken(const QString &inside)
{
    FieldToken token;
    QString body = inside.trimmed();
    const qsizetype bar = body.indexOf(u'|');
    if (bar >= 0) {
        token.pattern = body.mid(bar + 1);
        body = body.left(bar).trimmed();
    }
    if (body.compare(u"page", Qt::CaseInsensitive) == 0) {
        token.kind = FieldToken::Kind::Page;
        return token;
    }
    if (body.compare(u"pages", Qt::CaseInsensitive) == 0) {
        token.kind = FieldToken::Kind::Pages;
        return token;
    }
    const qsizetype colon = body.indexOf(u':');
    const QString prefix = colon >= 0 ? body.left(colon).toLower() : QString();
    const QString rest = colon >= 0 ? body.mid(colon + 1).trimmed() : body;
    if (prefix == u"param") {
        token.kind = FieldToken::Kind::Parameter;
        token.field = rest;
        return token;
    }
    if (prefix == u"count") {
        token.kind = FieldToken::Kind::Count;
        token.connection = rest;
        token.sumKey = QStringLiteral("count:") + rest.toLower();
        return token;
    }
    const qsizetype dot = rest.indexOf(u'.');
    // Without a dot after a first character, or with a prefix other than sum, the token returns
    // without a kind set here.
    if (dot <= 0 || (colon >= 0 && prefix != u"sum"))
        return token;
    token.connection = rest.left(dot);
    token.field = rest.mid(dot + 1);
    if (prefix == u"sum") {
        token.kind = FieldToken::Kind::Sum;
        token.sumKey = QStringLiteral("sum:") + rest.toLower();
    } else {
        token.kind = FieldToken::Kind::Data;
    }
    return token;
}

// Braces do not nest: each '{' pairs with the next '}', and an unclosed '{' ends the scan.
QStringList templateTokens(const QString &text)
{
    QStringList result;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u'{', from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(u'}', open);
        if (close < 0)
            break;
        result << text.mid(open + 1, close - open - 1);
        from = close + 1;
    }
    return result;
}

QString formatField(const Field &field, const QString &pattern)
{
    if (field.isNull())
        return {};
    switch (field.type()) {
    case FieldType::Number:
    case FieldType::Money:
        if (!pattern.isEmpty())
            return FormatFloat(pattern, field.asFloat());
        // A number with no pattern of its own and no field format gets two decimals and thousands
        // grouping.
        return field.displayFormat().isEmpty() ? FormatFloat(QStringLiteral("#,##0.00"), field.asFloat())
                                               : field.displayText();
    case FieldType::Date:
        return FormatDateTime(pattern.isEmpty() ? ShortDateFormat() : pattern, field.asDate());
    case FieldType::Timestamp: {
        const QDateTime value = field.asDateTime();
        if (!pattern.isEmpty())
            return FormatDateTime(pattern, value);
        // A timestamp at exactly midnight shows the date alone.
        return value.time() == QTime(0, 0) ? DateToStr(value.date()) : DateTimeToStr(value);
    }
    case FieldType::Time:
        // The fixed date only gives the time a QDateTime to format.
        return FormatDateTime(pattern.isEmpty() ? LongTimeFormat() : pattern, QDateTime(QDate(1899, 12, 30), field.asTime()));
    case FieldType::Short:
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
        return pattern.isEmpty() ? field.asString() : FormatFloat(pattern, field.asInteger());
    default:
        // A text as its dataset reads it (a field's own reading applied).
        return field.text();
    }
}

// Returns null when there is no connection callback or dataset, when the dataset is closed, or
// when the field is missing; only a null result reaches debug.
Field *Evaluator::findField(const QString &connectionName, const QString &fieldName) const
{
    Connection *c = connection ? connection(connectionName) : nullptr;
    Dataset *ds = c ? c->dataset() : nullptr;
    Field *field = ds && ds->isActive() ? ds->findField(fieldName) : nullptr;
    if (!field && debug)
        debug(QStringLiteral("Raportin kenttää %1.%2 ei ole").arg(connectionName, fieldName));
    return field;
}

double Evaluator::number(const QString &connectionName, const QString &fieldName) const
{
    const Field *field = findField(connectionName, fieldName);
    // Gives 0 for a null field or past the last row.
    return field && !field->isNull() && !field->dataset().eof() ? field->asFloat() : 0.0;
}

QString Evaluator::value(const FieldToken &token, const Sums *sums, int page, bool raw) const
{
    switch (token.kind) {
    case FieldToken::Kind::Page:
        return QString::number(page);
    case FieldToken::Kind::Pages:
        return PagesMarker;
    case FieldToken::Kind::Parameter:
        return parameter ? parameter(token.field) : QString();
    case FieldToken::Kind::Data: {
        const Field *field = findField(token.connection, token.field);
        if (!field || field->dataset().isEmpty())
            return QString();
        const bool numeric = field->type() == FieldType::Number || field->type() == FieldType::Money;
        // A raw number comes back as plain float text, so holds() can compare it as a number
        // regardless of the display pattern.
        return raw && numeric && !field->isNull() ? FloatToStr(field->asFloat()) : formatField(*field, token.pattern);
    }
    case FieldToken::Kind::Sum:
    case FieldToken::Kind::Count: {
        double total = 0;
        if (sums) {
            const auto it = sums->find(token.sumKey);
            if (it != sums->end())
                total = it->second;
        }
        if (token.kind == FieldToken::Kind::Count)
            return QString::number(qint64(total));
        if (raw)
            return FloatToStr(total);
        // The total counts seconds, shown as hours:minutes: 5430 rounds to 90 minutes, giving
        // "1:30", and -5430 gives "-1:30".
        if (token.pattern == DurationPattern) {
            const qint64 minutes = qint64(std::llround(std::abs(total))) / 60;
            return (total < 0 ? QStringLiteral("-") : QString()) + QString::number(minutes / 60) + u':'
                   + QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0'));
        }
        return FormatFloat(token.pattern.isEmpty() ? QStringLiteral("#,##0.00") : token.pattern, total);
    }
    case FieldToken::Kind::Other:
        break;
    }
    return QString();
}

QString Evaluator::fill(const QString &text, const Sums *sums, int page) const
{
    return fillText(text, sums, page, false);
}

// "Page {page} of {x}" on page 3 gives "Page 3 of {x}": a token that parses to no known kind keeps
// its braces, and text after an unclosed '{' is copied as it is.
QString Evaluator::fillText(const QString &text, const Sums *sums, int page, bool raw) const
{
    QString result;
    qsizetype from = 0;
    while (true) {
        const qsizetype open = text.indexOf(u'{', from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'}', open);
        if (close < 0) {
            result += QStringView(text).mid(from);
            return result;
        }
        result += QStringView(text).mid(from, open - from);
        const QString inside = text.mid(open + 1, close - open - 1);
        const FieldToken token = parseToken(inside);
        result += token.kind == FieldToken::Kind::Other ? text.mid(open, close - open + 1) : value(token, sums, page, raw);
        from = close + 1;
    }
}

bool Evaluator::holds(const QString &condition, const Sums *sums, int page) const
{
    // Two-character operators come first, so that ">=" is not taken as ">".
    static const QStringList operators = {QStringLiteral("<>"), QStringLiteral(">="), QStringLiteral("<="),
                                          QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<")};
    // The first operator outside the braces splits the condition.
    int depth = 0;
    for (qsizetype i = 0; i < condition.size(); ++i) {
        const QChar c = condition.at(i);
        if (c == u'{')
            ++depth;
        else if (c == u'}')
            --depth;
        // Skips characters inside braces, so an operator in a token's pattern does not split the
        // condition.
        if (depth != 0)
            continue;
        for (const QString &op : operators) {
            if (QStringView(condition).mid(i).startsWith(op)) {
                const QString left = fillText(condition.left(i), sums, page, true).trimmed();
                const QString right = fillText(condition.mid(i + op.size()), sums, page, true).trimmed();
                double a = 0, b = 0;
                int order;
                // With a sum of 150, "{sum:O.Total} >= 100" compares 150 with 100 as numbers and
                // holds; if either side is not a number, the two texts are compared ignoring case.
                if (TryStrToFloat(left, a) && TryStrToFloat(right, b))
                    order = a < b ? -1 : (a > b ? 1 : 0);
                else
                    order = left.compare(right, Qt::CaseInsensitive);
                if (op == u"=")
                    return order == 0;
                if (op == u"<>")
                    return order != 0;
                if (op == u">")
                    return order > 0;
                if (op == u"<")
                    return order < 0;
                if (op == u">=")
                    return order >= 0;
                return order <= 0;
            }
        }
    }
    const QString filled = fillText(condition, sums, page, true).trimmed();
    // With no operator, the condition holds when its filled text is neither empty nor "0".
    return !filled.isEmpty() && filled != u"0";
}

} // namespace report
