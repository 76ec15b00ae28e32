#pragma once

#include <QDateTime>
#include <QString>

#include <stdexcept>

class Field;

// A wildcard pattern whose character set is not closed ("[a-").
class EMaskException : public std::runtime_error {
public:
    explicit EMaskException(const QString &message);
};

// One word of a search mask: an optional field name, an optional comparison
// operator of the characters <, = and >, and the pattern after it, read
// once as text, as a number and as date and time parts.
class TMaskObject {
public:
    // Parses one word («Sukunimi=Virtanen», «>=1000», «12.3.», «*nen»).
    explicit TMaskObject(const QString &word);

    QString FieldName;
    QString Operator;
    QString Pattern;
    double NumberValue = 0;
    quint16 Year = 0, Month = 0, Day = 0;       // 0 = not given
    qint16 Hour = -1, Minute = -1, Second = -1, MSec = -1;   // -1 = not given
    bool HasWildcards = false;
    bool Matched = false;

    bool hasDateOrTime() const;

    // Text: wildcards, an operator compared in the Finnish order, or a part of the text.
    bool MatchString(const QString &text, bool fromStart) const;
    // Number: an operator compares with NumberValue, otherwise the text
    // shown (or the value written plainly) must begin with the pattern.
    bool MatchNumber(const QString &text, double value) const;
    // Date and time: the given parts compared in order year .. millisecond.
    bool MatchDate(const QDateTime &value) const;
    bool MatchNamedString(const QString &name, const QString &text, bool fromStart) const;
    bool MatchNamedNumber(const QString &name, double value) const;
    bool MatchNamedDate(const QString &name, const QDateTime &value) const;
    bool MatchField(const Field &field, bool fromStart) const;

    // -1, 0 or 1 as `value` is before, on or after the given parts.
    int CompareParts(const QDateTime &value) const;

private:
    bool nameMatches(const QString &name) const;
    void scanDateTime();

    QString m_upperPattern;
    bool m_comparison = false;       // Operator is one of <>, >=, <=, >, <, =
    bool m_mayStartNumber = true;    // the pattern can begin a number written plainly
    bool m_allDigits = false;
};

// Splits a mask text into its words at blanks of any kind (a blank before an
// operator character, or one grouping a number's digits as in "1 234", does
// not end a word).
QStringList SplitMaskWords(const QString &mask);

// Whether all of `text` matches a file-name style pattern ("*" any run,
// "?" one character, "[a-c]" or "[!x]" a set), case ignored.
bool MatchesWildcard(const QString &pattern, const QString &text);
