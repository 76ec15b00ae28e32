#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A failure to read or build the shipped base data; the message is Finnish
// and names the file and line.
class BaseDataError : public std::runtime_error {
public:
    explicit BaseDataError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One table of the shipped base data as written in its source file: column
// names and rows of texts, each row with the line it came from.
struct SourceRow {
    int line = 0;
    QStringList values;
};

struct SourceTable {
    QString filePath;
    QStringList columns;
    QList<SourceRow> rows;
};

// Reads a source file of the base data (UTF-8). Fields are separated by ';'
// and may be quoted with '"' (a doubled quote inside stands for one). A line
// whose first field starts with '#' is a comment, and an unquoted '#' at the
// start of a field or after a blank ends its line: the rest is the comment
// beside the values. Empty lines are skipped. The first data line names the columns; every later line
// must give exactly as many fields.
//
// `transposed` reads a file written one column a line: the first field of a
// line is the column's name and the fields after it are that column's values,
// one record each (for a table of few, wide records such as the yearly rates).
SourceTable readSourceTable(const QString &filePath, bool transposed);

// The fields of one line as the reader splits them (exposed for the tests):
// the comment beside the values is dropped.
QStringList splitSourceLine(const QString &line, const QString &filePath, int lineNumber);
