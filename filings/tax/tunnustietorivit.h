#pragma once

#include <QString>
#include <QStringList>

// The lines "NNN:value" a builder has collected and the number the next
// record end carries. The number only grows: clearing the lines keeps it.
class TunnusTietoRivit {
public:
    // Appends identifier, colon and value, the value composed (composedText)
    // and a line break in it becoming one blank, so that every value stays
    // on its own line. After release()
    // nothing can be added (std::logic_error).
    void add(const QString &identifier, const QString &value);
    void clear();
    // Frees the lines for good; later additions are a programming error.
    void release();

    // Whose data the lines added from now on hold, as the user knows them
    // ("Työntekijä Aalto Aino (nro 1)"); empty for the payer's own lines.
    void setSubject(const QString &subject) { m_subject = subject; }

    const QStringList &lines() const { return m_lines; }
    // The number for the record being ended; the next record gets one more.
    int takeRecordNumber() { return m_recordCounter++; }
    // The next record is number 1 again (a file of several parts numbers each).
    void restartNumbering() { m_recordCounter = 1; }

    // The user's message of the first value holding a character that the
    // files' character set ISO 8859-1 cannot hold: whose value it is, the
    // identifier and its meaning, the value, the character and what to type
    // in its place. Empty when every line can be written.
    QString characterError() const;

    // Writes the lines in ISO 8859-1 with CRLF after every line, through a
    // temporary file. False with a Finnish message in `error` on failure;
    // the target is then left as it was.
    bool save(const QString &fileName, QString *error) const;

private:
    QStringList m_lines;
    // The subject of each line, in step with m_lines.
    QStringList m_subjects;
    QString m_subject;
    int m_recordCounter = 1;
    bool m_released = false;
};
