#pragma once

#include "platform/db/filtersql.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

// Options of a dataset's filter: text compared without regard to case, and
// a trailing "*" in a quoted text taken literally instead of as a prefix.
struct FilterOptions {
    bool caseInsensitive = false;
    bool noPartialCompare = false;
};

// A filter text that does not parse, or a comparison that cannot be made.
class FilterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FilterNode;

// A dataset's filter text, parsed once and evaluated row by row in memory or
// given to SQL.
// The language: comparisons = <> < > <= >= between fields and constants
// ('quoted text', numbers; dates and times are quoted texts in the Finnish
// format "dd.mm.yyyy hh:nn:ss"), IS NULL, IS NOT NULL, AND, OR, NOT and
// parentheses. Keywords and field names are case-insensitive; a field name
// may be written in brackets ("[Field name]"). A blank field fails every
// comparison except with the empty text ''.
class FilterExpression {
public:
    static FilterExpression parse(const QString &text);   // throws FilterError on a syntax error
    bool isEmpty() const;                                // an empty/blank text matches every row
    // fieldValue(name) gives the current row's value of the named field, a
    // null QVariant for a blank field, and throws FilterError for an unknown
    // field.
    bool matches(const std::function<QVariant(const QString &)> &fieldValue, const FilterOptions &options) const;
    // The SQL condition that selects the rows the filter matches. When only
    // some of the parts joined by AND at the top can be given to SQL,
    // `complete` is false and the condition selects the candidates that the
    // filter must still be evaluated on in memory (an empty text: every row).
    FilterSql toSql(const FilterSqlColumns &columns, const FilterOptions &options, bool &complete) const;

private:
    std::shared_ptr<const FilterNode> m_root;
};

// A date as a filter text's quoted constant, 'dd.mm.yyyy', whatever the
// screen shows.
QString FilterDate(const QDate &date);
