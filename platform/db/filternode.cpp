#include "platform/db/filternode.h"

namespace {

class AndNode : public FilterNode {
public:
    AndNode(FilterNodePtr l, FilterNodePtr r) : m_left(std::move(l)), m_right(std::move(r)) {}
    bool matches(const FilterFieldLookup &field, const FilterOptions &options) const override
    {
        return m_left->matches(field, options) && m_right->matches(field, options);
    }

private:
    FilterNodePtr m_left, m_right;
};

class OrNode : public FilterNode {
public:
    OrNode(FilterNodePtr l, FilterNodePtr r) : m_left(std::move(l)), m_right(std::move(r)) {}
    bool matches(const FilterFieldLookup &field, const FilterOptions &options) const override
    {
        return m_left->matches(field, options) || m_right->matches(field, options);
    }

private:
    FilterNodePtr m_left, m_right;
};

class NotNode : public FilterNode {
public:
    explicit NotNode(FilterNodePtr operand) : m_operand(std::move(operand)) {}
    bool matches(const FilterFieldLookup &field, const FilterOptions &options) const override
    {
        return !m_operand->matches(field, options);
    }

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

FilterNodePtr makeFilterAnd(FilterNodePtr left, FilterNodePtr right)
{
    return std::make_shared<AndNode>(std::move(left), std::move(right));
}

FilterNodePtr makeFilterOr(FilterNodePtr left, FilterNodePtr right)
{
    return std::make_shared<OrNode>(std::move(left), std::move(right));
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
