#pragma once

#include "platform/db/filterexpression.h"
#include "platform/db/filtervalue.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

using FilterFieldLookup = std::function<QVariant(const QString &)>;

// One node of a parsed filter text.
class FilterNode {
public:
    virtual ~FilterNode() = default;
    virtual bool matches(const FilterFieldLookup &field, const FilterOptions &options) const = 0;
    // The same test in SQL; nullopt when SQL cannot make it exactly.
    virtual std::optional<FilterSql> toSql(const FilterSqlColumns &columns, const FilterOptions &options) const = 0;
    // The parts joined by AND at the top (this node itself when it is no AND).
    virtual void conjuncts(std::vector<const FilterNode *> &parts) const { parts.push_back(this); }
    // How deep SQLite's parse of toSql's text nests at most: a condition on
    // one column a few levels, each further term of an AND or OR one more.
    virtual int sqlDepth() const { return 4; }
};

// SQLite refuses a condition nested deeper than 1000 levels; the rest of the
// statement and the conditions joined to a filter keep some room.
constexpr int FilterSqlMaxDepth = 800;

using FilterNodePtr = std::shared_ptr<const FilterNode>;

// A field or a constant on one side of a comparison.
struct FilterOperand {
    bool isField = false;
    QString name;               // the field's name
    FilterConstant constant;    // the constant's value
    QString written;            // as the filter text wrote it, for messages

    FilterValue value(const FilterFieldLookup &field) const;
};

// The terms of one AND (OR) chain, in order; one term is itself.
FilterNodePtr makeFilterAnd(std::vector<FilterNodePtr> parts);
FilterNodePtr makeFilterOr(std::vector<FilterNodePtr> parts);
FilterNodePtr makeFilterNot(FilterNodePtr operand);
FilterNodePtr makeFilterIsNull(const QString &field, bool negated);
FilterNodePtr makeFilterComparison(FilterOperand left, FilterOperator op, FilterOperand right);
