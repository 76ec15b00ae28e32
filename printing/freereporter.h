#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <stdexcept>

// An error of the template report engine; what() is the text shown to the user.
class TReporterException : public std::runtime_error {
public:
    explicit TReporterException(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Fills a template file into a report file. The template is copied byte for
// byte (Windows-1252) and every tag between the brackets "\{" and "\}" is
// replaced: "for <dataset>" or "for <dataset.field>" ... "end" repeats the
// text between them as the cycle events decide, any other tag is a value
// asked from GetTagValue().
// RTF markup inside a tag is dropped before the tag is read. A value is put
// into an RTF template RTF-escaped, into an HTML template HTML-escaped and
// into any other template as it stands. The report appears only when the
// whole run succeeded; an error leaves no report behind.
class TFreeReporter {
public:
    // Called at a "for" tag; `doContinue` true runs the cycle's text.
    using BeginCycleEvent = std::function<void(TFreeReporter &sender, const QString &cycle, bool &doContinue)>;
    // Called at an "end" tag; `finished` true leaves the cycle, false repeats its text.
    using EndCycleEvent = std::function<void(TFreeReporter &sender, bool &finished)>;

    enum class Markup { Plain, Rtf, Html };

    virtual ~TFreeReporter() = default;

    BeginCycleEvent OnBeginCycle;
    EndCycleEvent OnEndCycle;

    // Fills `templateFile` into `outputFile`; a TReporterException on any error.
    void Execute(const QString &templateFile, const QString &outputFile);
    // The filled text of `templ` (bytes of a template of the kind `markup`).
    QByteArray Process(const QByteArray &templ, Markup markup);

    // The markup of a template by its file name: ".rtf" or ".htm"/".html".
    static Markup markupOf(const QString &templateFile);
    // Cleans the raw text between a tag's brackets: RTF control words and
    // braces and control characters dropped, hex escapes decoded.
    static QString cleanTag(const QByteArray &raw);

protected:
    // The value of a value tag; empty writes nothing.
    virtual void GetTagValue(const QString &tag, QString &value) = 0;

private:
    enum class Kind { Value, For, End };
    struct Tag {
        int start = -1;   // where "\{" stands; -1 when there is none
        int after = 0;    // the position after "\}"
        QString text;     // cleaned
        Kind kind = Kind::Value;
    };
    Tag findTag(int from, int end);
    // Pairs every "for" of the text with its "end" (m_ends).
    void pairCycles();
    // The "end" of the cycle begun by the "for" tag `cycle`, within `end`.
    Tag matchingEnd(const Tag &cycle, int end);
    void processRange(int from, int end);
    QByteArray encoded(const QString &value) const;

    QByteArray m_text;
    QByteArray m_out;
    // The tags met so far by where they start: a cycle's text is read once.
    QHash<int, Tag> m_tags;
    // Where each "for" tag starts: where its "end" tag starts.
    QHash<int, int> m_ends;
    Markup m_markup = Markup::Plain;
};
