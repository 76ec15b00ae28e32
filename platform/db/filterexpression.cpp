#include "platform/db/filterexpression.h"

#include "platform/db/filterlexer.h"
#include "platform/db/filternode.h"
#include "platform/format/datetimeformat.h"

#include <algorithm>

namespace {

// Parentheses and NOTs nested deeper than this are refused: each level is a
// call of the parser and of the evaluation.
constexpr int MaxNesting = 100;

// Recursive descent over the tokens; OR binds loosest, then AND, then NOT.
class FilterParser {
public:
    explicit FilterParser(const QString &text) : m_text(text), m_tokens(tokenizeFilter(text)) {}

    FilterNodePtr parse()
    {
        FilterNodePtr root = parseOr();
        if (current().kind != FilterTokenKind::End) fail(QStringLiteral("odotettiin AND, OR tai lausekkeen loppua"));
        return root;
    }

private:
    const FilterToken &current() const { return m_tokens[m_index]; }
    const FilterToken &take() { return m_tokens[m_index++]; }
    bool accept(FilterTokenKind kind)
    {
        if (current().kind != kind) return false;
        ++m_index;
        return true;
    }

    [[noreturn]] void fail(const QString &problem) const
    {
        const FilterToken &token = current();
        const QString found = token.kind == FilterTokenKind::End
                                  ? QStringLiteral("teksti päättyi")
                                  : QStringLiteral("löytyi \"%1\"").arg(token.text);
        throw FilterError(filterSyntaxMessage(m_text, token.position, problem + QStringLiteral(", ") + found).toStdString());
    }

    FilterNodePtr parseOr()
    {
        std::vector<FilterNodePtr> parts{parseAnd()};
        while (accept(FilterTokenKind::Or)) parts.push_back(parseAnd());
        return makeFilterOr(std::move(parts));
    }

    FilterNodePtr parseAnd()
    {
        std::vector<FilterNodePtr> parts{parseNot()};
        while (accept(FilterTokenKind::And)) parts.push_back(parseNot());
        return makeFilterAnd(std::move(parts));
    }

    // One level deeper for the nested part that follows.
    class Nesting {
    public:
        explicit Nesting(FilterParser &parser) : m_parser(parser)
        {
            if (++m_parser.m_depth > MaxNesting)
                m_parser.fail(QStringLiteral("sulkeita ja NOT-sanoja saa olla sisäkkäin enintään %1").arg(MaxNesting));
        }
        ~Nesting() { --m_parser.m_depth; }

    private:
        FilterParser &m_parser;
    };

    FilterNodePtr parseNot()
    {
        if (current().kind == FilterTokenKind::Not) {
            const Nesting nesting(*this);
            ++m_index;
            return makeFilterNot(parseNot());
        }
        return parseCondition();
    }

    FilterNodePtr parseCondition()
    {
        if (current().kind == FilterTokenKind::OpenParen) {
            const Nesting nesting(*this);
            ++m_index;
            FilterNodePtr inner = parseOr();
            if (!accept(FilterTokenKind::CloseParen)) fail(QStringLiteral("odotettiin sulkevaa sulkua )"));
            return inner;
        }
        FilterOperand left = parseOperand();
        if (accept(FilterTokenKind::Is)) {
            if (!left.isField) fail(QStringLiteral("IS NULL vaatii kentän nimen"));
            const bool negated = accept(FilterTokenKind::Not);
            if (!accept(FilterTokenKind::Null)) fail(QStringLiteral("odotettiin NULL"));
            return makeFilterIsNull(left.name, negated);
        }
        if (current().kind != FilterTokenKind::Compare) fail(QStringLiteral("odotettiin vertailua = <> < > <= >= tai IS NULL"));
        const FilterOperator op = comparison(take().text);
        return makeFilterComparison(std::move(left), op, parseOperand());
    }

    FilterOperand parseOperand()
    {
        FilterOperand operand;
        const FilterToken &token = current();
        switch (token.kind) {
        case FilterTokenKind::Name:
            operand.isField = true;
            operand.name = token.text;
            operand.written = token.text;
            break;
        case FilterTokenKind::Text:
            operand.constant = FilterConstant::fromText(token.text);
            operand.written = QStringLiteral("'%1'").arg(token.text);
            break;
        case FilterTokenKind::Number:
            operand.constant = FilterConstant::fromNumber(token.text, token.text.toDouble());
            operand.written = token.text;
            break;
        case FilterTokenKind::Minus: {
            ++m_index;
            if (current().kind != FilterTokenKind::Number) fail(QStringLiteral("miinusmerkin jälkeen odotettiin lukua"));
            const QString written = QStringLiteral("-") + current().text;
            operand.constant = FilterConstant::fromNumber(written, written.toDouble());
            operand.written = written;
            break;
        }
        default:
            fail(QStringLiteral("odotettiin kentän nimeä, lukua tai tekstiä"));
        }
        ++m_index;
        return operand;
    }

    static FilterOperator comparison(const QString &symbol)
    {
        if (symbol == u"=") return FilterOperator::Equal;
        if (symbol == u"<>") return FilterOperator::NotEqual;
        if (symbol == u"<") return FilterOperator::Less;
        if (symbol == u">") return FilterOperator::Greater;
        if (symbol == u"<=") return FilterOperator::LessEqual;
        return FilterOperator::GreaterEqual;
    }

    QString m_text;
    std::vector<FilterToken> m_tokens;
    std::size_t m_index = 0;
    int m_depth = 0;
};

} // namespace

FilterExpression FilterExpression::parse(const QString &text)
{
    FilterExpression expression;
    if (!text.trimmed().isEmpty()) expression.m_root = FilterParser(text).parse();
    return expression;
}

bool FilterExpression::isEmpty() const
{
    return !m_root;
}

bool FilterExpression::matches(const std::function<QVariant(const QString &)> &fieldValue, const FilterOptions &options) const
{
    return !m_root || m_root->matches(fieldValue, options);
}

FilterSql FilterExpression::toSql(const FilterSqlColumns &columns, const FilterOptions &options, bool &complete) const
{
    complete = true;
    if (!m_root)
        return {};
    if (std::optional<FilterSql> whole = m_root->toSql(columns, options))
        return *whole;
    complete = false;
    std::vector<const FilterNode *> parts;
    m_root->conjuncts(parts);
    // The parts SQL can make select the candidates, as many as SQLite's
    // nesting takes; fewer parts only select more rows to evaluate.
    FilterSql sql;
    int terms = 0;
    int deepest = 0;
    for (const FilterNode *part : parts) {
        if (terms + std::max(deepest, part->sqlDepth()) >= FilterSqlMaxDepth)
            continue;
        const std::optional<FilterSql> translated = part->toSql(columns, options);
        if (!translated)
            continue;
        sql.text += (sql.text.isEmpty() ? QString() : QStringLiteral(" AND ")) + translated->text;
        sql.values += translated->values;
        deepest = std::max(deepest, part->sqlDepth());
        ++terms;
    }
    return sql;
}

QString FilterDate(const QDate &date)
{
    return u'\'' + FormatDateTime(QStringLiteral("dd.mm.yyyy"), date) + u'\'';
}
