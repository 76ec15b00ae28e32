#include "platform/db/filternode.h"

#include <QStringList>

#include <algorithm>

namespace {

// Terms joined by AND or by OR, flat however many there are: a long chain
// is neither a deep tree to walk nor a deep parenthesis nest for SQL.
class ListNode : public FilterNode {
public:
    ListNode(std::vector<FilterNodePtr> parts, bool isAnd) : m_parts(std::move(parts)), m_and(isAnd)
    {
        int deepest = 0;
        for (const FilterNodePtr &part : m_parts)
            deepest = std::max(deepest, part->sqlDepth());
        m_depth = int(m_parts.size()) + deepest;
    }
    bool matches(const FilterFieldLookup &field, const FilterOptions &options) const override
    {
        for (const FilterNodePtr &part : m_parts) {
            if (part->matches(field, options) != m_and)
                return !m_and;
        }
        return m_and;
    }
    // Nothing when a term cannot be given to SQL or the whole would nest
    // deeper than SQLite takes: the filter is then evaluated in memory.
    std::optional<FilterSql> toSql(const FilterSqlColumns &columns, const FilterOptions &options) const override
    {
        if (m_depth >= FilterSqlMaxDepth)
            return std::nullopt;
        FilterSql sql;
        QStringList texts;
        for (const FilterNodePtr &part : m_parts) {
            std::optional<FilterSql> translated = part->toSql(columns, options);
            if (!translated)
                return std::nullopt;
            texts << translated->text;
            sql.values += translated->values;
        }
        sql.text = u'(' + texts.join(m_and ? QStringLiteral(" AND ") : QStringLiteral(" OR ")) + u')';
        return sql;
    }
    void conjuncts(std::vector<const FilterNode *> &parts) const override
    {
        if (!m_and) {
            parts.push_back(this);
            return;
        }
        for (const FilterNodePtr &part : m_parts)
            part->conjuncts(parts);
    }
    int sqlDepth() const override { return m_depth; }

private:
    std::vector<FilterNodePtr> m_parts;
    bool m_and;
    int m_depth = 0;
};

class NotNode : public FilterNode {
public:
    explicit NotNode(FilterNodePtr operand) : m_operand(std::move(operand)) {}
    bool matches(const FilterFieldLookup &field, const FilterOptions &options) const override
    {
        return !m_operand->matches(field, options);
    }
    std::optional<FilterSql> toSql(const FilterSqlColumns &columns, const FilterOptions &options) const override
    {
        if (sqlDepth() >= FilterSqlMaxDepth)
            return std::nullopt;
        std::optional<FilterSql> operand = m_operand->toSql(columns, options);
        if (operand)
            operand->text = QStringLiteral("(NOT %1)").arg(operand->text);
        return operand;
    }
    int sqlDepth() const override { return m_operand->sqlDepth() + 1; }

private:
    FilterNodePtr m_operand;
};

class IsNullNode : public FilterNode {
public:
    IsNullNode(QString field, bool negated) : m_field(std::move(field)), m_negated(negated) {}
    bool matches(const FilterFieldLookup &field, const FilterOptions &) const override
    {
        const bool blank = FilterValue::fromVariant(field(m_field)).kind == FilterValue::Kind::Null;
        return blank != m_negated;
    }
    std::optional<FilterSql> toSql(const FilterSqlColumns &columns, const FilterOptions &) const override
    {
        const std::optional<FilterSqlColumn> column = columns(m_field);
        if (!column)
            return std::nullopt;
        return FilterSql{m_negated ? FilterSqlText::notBlank(*column) : FilterSqlText::blank(*column), {}};
    }

private:
    QString m_field;
    bool m_negated;
};

class ComparisonNode : public FilterNode {
public:
    ComparisonNode(FilterOperand l, FilterOperator op, FilterOperand r)
        : m_left(std::move(l)), m_op(op), m_right(std::move(r)) {}

    bool matches(const FilterFieldLookup &field, const FilterOptions &options) const override
    {
        std::optional<bool> result;
        if (!m_right.isField)
            result = m_right.constant.compare(m_left.value(field), m_op, options);
        else if (!m_left.isField)
            result = m_left.constant.compare(m_right.value(field), mirrored(m_op), options);
        else
            result = FilterConstant::fromValue(m_right.value(field)).compare(m_left.value(field), m_op, options);
        if (!result)
            throw FilterError(QStringLiteral("Suodattimessa %1 ja %2 ovat eri tyyppiä, niitä ei voi verrata")
                                  .arg(m_left.written, m_right.written).toStdString());
        return *result;
    }
    std::optional<FilterSql> toSql(const FilterSqlColumns &columns, const FilterOptions &options) const override
    {
        // A field against a constant; two fields are compared in memory.
        if (m_left.isField == m_right.isField)
            return std::nullopt;
        const FilterOperand &field = m_left.isField ? m_left : m_right;
        const FilterOperand &constant = m_left.isField ? m_right : m_left;
        const std::optional<FilterSqlColumn> column = columns(field.name);
        if (!column)
            return std::nullopt;
        return constant.constant.toSql(*column, m_left.isField ? m_op : mirrored(m_op), options);
    }

private:
    FilterOperand m_left;
    FilterOperator m_op;
    FilterOperand m_right;
};

} // namespace

FilterValue FilterOperand::value(const FilterFieldLookup &field) const
{
    return isField ? FilterValue::fromVariant(field(name)) : constant.value();
}

FilterNodePtr makeFilterAnd(std::vector<FilterNodePtr> parts)
{
    if (parts.size() == 1)
        return parts.front();
    return std::make_shared<ListNode>(std::move(parts), true);
}

FilterNodePtr makeFilterOr(std::vector<FilterNodePtr> parts)
{
    if (parts.size() == 1)
        return parts.front();
    return std::make_shared<ListNode>(std::move(parts), false);
}

FilterNodePtr makeFilterNot(FilterNodePtr operand)
{
    return std::make_shared<NotNode>(std::move(operand));
}

FilterNodePtr makeFilterIsNull(const QString &field, bool negated)
{
    return std::make_shared<IsNullNode>(field, negated);
}

FilterNodePtr makeFilterComparison(FilterOperand left, FilterOperator op, FilterOperand right)
{
    return std::make_shared<ComparisonNode>(std::move(left), op, std::move(right));
}
