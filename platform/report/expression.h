#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class Field;

// The fields of a template text, each between braces:
//   {page} {pages}              the page of the report and the report's page count
//   {param:Name}                a parameter of the project
//   {conn.Field}                a field of a connection's current row
//   {conn.Field|pattern}        the same with a number or date pattern
//   {sum:conn.Field|pattern}    the sum of the field over the band's scope;
//                               the pattern "[h]:nn" shows a sum of seconds as
//                               hours (beyond 24 too) and minutes
//   {count:conn}                the rows of the connection in the band's scope
// Everything else is printed as it stands. Parameter and connection names are
// found without regard to case.
namespace report {

class Connection;

// Running sums of one scope (a group, a page, the report), by the token
// inside the braces without its pattern ("sum:conn.Field", "count:conn").
using Sums = std::map<QString, double>;

// A field token split into its parts.
struct FieldToken {
    enum class Kind { Page, Pages, Parameter, Data, Sum, Count, Other } kind = Kind::Other;
    QString connection;
    QString field;       // the parameter's name for Parameter
    QString pattern;
    QString sumKey;      // for Sum and Count
};

FieldToken parseToken(const QString &inside);
// The tokens (the text inside the braces) of a template, in order.
QStringList templateTokens(const QString &text);

// The text of a value as the reports show it: the pattern when given, else
// the field's display format, else money with two decimals, dates in the
// short date format.
QString formatField(const Field &field, const QString &pattern);

// The sum pattern of durations in seconds, shown as hours and minutes.
inline const QString DurationPattern = QStringLiteral("[h]:nn");

// Stands for {pages} until the report's page count is known.
inline const QString PagesMarker = QStringLiteral("\uE000");

class Evaluator {
public:
    std::function<Connection *(const QString &name)> connection;
    std::function<QString(const QString &name)> parameter;
    std::function<void(const QString &text)> debug;

    // The template with its fields filled; sums from `sums` (none: 0).
    QString fill(const QString &text, const Sums *sums, int page) const;
    // Conditions: "left op right" with op one of = <> > < >= <=, both sides
    // templates compared as numbers when both are numbers, else as texts;
    // without an operator, true when the filled text is neither empty nor "0".
    bool holds(const QString &condition, const Sums *sums, int page) const;
    // The field's value as a number for sums; 0 for a missing field.
    double number(const QString &connectionName, const QString &fieldName) const;

private:
    Field *findField(const QString &connectionName, const QString &fieldName) const;
    // `raw`: numbers without grouping, as conditions compare them.
    QString fillText(const QString &text, const Sums *sums, int page, bool raw) const;
    QString value(const FieldToken &token, const Sums *sums, int page, bool raw) const;
};

} // namespace report
