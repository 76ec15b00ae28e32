#pragma once

#include <QString>

#include <vector>

enum class FilterTokenKind {
    End,
    Name,       // a field name, bare or in brackets
    Text,       // a quoted text, quotes removed and doubled quotes undone
    Number,
    Compare,    // = <> < > <= >=
    OpenParen,
    CloseParen,
    Minus,
    And,
    Or,
    Not,
    Is,
    Null,
};

struct FilterToken {
    FilterTokenKind kind = FilterTokenKind::End;
    QString text;       // the token as the parser needs it
    int position = 0;   // 1-based character position in the filter text
};

// Splits a filter text into tokens, the last one End. A number may run
// straight into a keyword ("2017AND"). Throws FilterError on an unclosed
// quote or bracket and on a character the language does not know.
std::vector<FilterToken> tokenizeFilter(const QString &text);

// The message of a syntax error at a 1-based position of the filter text.
QString filterSyntaxMessage(const QString &text, int position, const QString &problem);
