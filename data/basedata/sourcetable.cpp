/*
 * Splits the lines of a base-data source file into fields and assembles them into a SourceTable.
 * splitSourceLine walks one line as a small state machine (inside quotes, field begun, field was
 * quoted), and readSourceTable calls it for every non-blank line. readSourceTable keeps each
 * line's number for its messages and checks that every line gives as many fields as the first. It
 * builds rows either from a header line or, for a transposed file, from one column a line.
 */
#include "data/basedata/sourcetable.h"

#include <QFile>

BaseDataError::BaseDataError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

namespace {

// Gives the "file, line" place that every message of this file starts with.
QString where(const QString &filePath, int lineNumber)
{
    return QStringLiteral("%1, rivi %2").arg(filePath).arg(lineNumber);
}

} // namespace

// Example: `a ;" b ";c` gives "a", " b " and "c", because only unquoted fields are trimmed.
QStringList splitSourceLine(const QString &line, const QString &filePath, int lineNumber)
{
    QStringList fields;
    QString current;
    bool quoted = false;       // inside quotes
    bool wasQuoted = false;    // the current field began with a quote
    bool fieldStarted = false; // something other than blanks seen in the field
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"') {
                // Inside quotes a doubled quote adds one quote and skips its second half; any
                // other quote closes the quoted part.
                if (i + 1 < line.size() && line.at(i + 1) == u'"') {
                    current += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                current += c;
            }
            continue;
        }
        if (c == u';') {
            fields << (wasQuoted ? current : current.trimmed());
            current.clear();
            wasQuoted = false;
            fieldStarted = false;
        } else if (c == u'"' && !fieldStarted) {
            quoted = true;
            wasQuoted = true;
            fieldStarted = true;
            // Drops the blanks that came before the opening quote.
            current.clear();
        } else if (c == u'#' && (!fieldStarted || (i > 0 && line.at(i - 1).isSpace()))) {
            // The comment beside the values: the line's data ends here.
            if (fieldStarted)
                fields << (wasQuoted ? current : current.trimmed());
            // A '#' at the very start of a line returns no fields, which readSourceTable treats as
            // a comment line. In "a;b #x" the field "b " is kept trimmed, while "a#b" keeps its
            // '#' as text.
            return fields;
        } else {
            // Once a quoted part has closed, only blanks may follow it before the ';'.
            if (wasQuoted && !c.isSpace())
                throw BaseDataError(QStringLiteral("%1: tekstiä lainausmerkkien jälkeen").arg(where(filePath, lineNumber)));
            if (!c.isSpace())
                fieldStarted = true;
            current += c;
        }
    }
    if (quoted)
        throw BaseDataError(QStringLiteral("%1: lainausmerkki jäi sulkematta").arg(where(filePath, lineNumber)));
    // The last field is always added, so "a;" gives two fields, the second empty.
    fields << (wasQuoted ? current : current.trimmed());
    return fields;
}

SourceTable readSourceTable(const QString &filePath, bool transposed)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw BaseDataError(QStringLiteral("Perustiedon lähdetiedostoa %1 ei voi lukea: %2").arg(filePath, file.errorString()));
    // The whole file is read as UTF-8 and split on '\n'; a trailing '\r' is chopped below, so CRLF
    // files read the same.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');

    QList<SourceRow> dataLines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString text = lines.at(i);
        if (text.endsWith(u'\r'))
            text.chop(1);
        // Numbers count from 1 and include blank lines, so messages point at the file's own lines.
        const int lineNumber = int(i) + 1;
        if (text.trimmed().isEmpty())
            continue;
        const QStringList fields = splitSourceLine(text, filePath, lineNumber);
        // An empty field list comes only from a line that begins with '#'.
        if (!fields.isEmpty())
            dataLines += SourceRow{lineNumber, fields};
    }

    SourceTable table;
    table.filePath = filePath;
    if (dataLines.isEmpty())
        throw BaseDataError(QStringLiteral("Perustiedon lähdetiedosto %1 on tyhjä").arg(filePath));

    if (!transposed) {
        // The header line is taken out of the rows, and each later row must match its field count.
        table.columns = dataLines.takeFirst().values;
        for (const SourceRow &row : std::as_const(dataLines)) {
            if (row.values.size() != table.columns.size())
                throw BaseDataError(QStringLiteral("%1: %2 kenttää, otsikkorivillä %3")
                                        .arg(where(filePath, row.line))
                                        .arg(row.values.size())
                                        .arg(table.columns.size()));
            table.rows += row;
        }
        return table;
    }

    // One column a line: every line gives the same number of records.
    const qsizetype records = dataLines.first().values.size() - 1;
    for (qsizetype r = 0; r < records; ++r)
        table.rows += SourceRow{dataLines.first().line, {}};
    for (const SourceRow &line : std::as_const(dataLines)) {
        // The first line passes this check trivially, and each later line must give the same
        // number of values after its name.
        if (line.values.size() - 1 != records)
            throw BaseDataError(QStringLiteral("%1: %2 arvoa, ensimmäisellä rivillä %3")
                                    .arg(where(filePath, line.line))
                                    .arg(line.values.size() - 1)
                                    .arg(records));
        table.columns << line.values.first();
        for (qsizetype r = 0; r < records; ++r)
            table.rows[r].values << line.values.at(r + 1);
    }
    return table;
}
