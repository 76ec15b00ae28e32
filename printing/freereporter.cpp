#include "printing/freereporter.h"

#include "platform/format/ownerfile.h"
#include "platform/format/windows1252.h"
#include "platform/rtf/rtfescape.h"

#include <QFile>
#include <QFileInfo>
#include <utility>
#include <vector>

namespace {

const QByteArray Open = QByteArrayLiteral("\\{");
const QByteArray Close = QByteArrayLiteral("\\}");

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QString cycleOf(const QString &tag)
{
    QString cycle = tag.mid(4);
    qsizetype a = 0, b = cycle.size();
    while (a < b && cycle.at(a) == u' ')
        ++a;
    while (b > a && cycle.at(b - 1) == u' ')
        --b;
    return cycle.mid(a, b - a);
}

QByteArray htmlEscaped(const QString &value)
{
    QByteArray out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: {
            bool ok = true;
            const QByteArray b = toWindows1252(QString(c), &ok);
            out += ok ? b : "&#" + QByteArray::number(c.unicode()) + ';';
        }
        }
    }
    return out;
}

bool isForTag(const QString &tag)
{
    return tag.left(4).toLower() == u"for ";
}

bool isEndTag(const QString &tag)
{
    return tag.toLower() == u"end";
}

} // namespace

TFreeReporter::Markup TFreeReporter::markupOf(const QString &templateFile)
{
    const QString suffix = QFileInfo(templateFile).suffix().toLower();
    if (suffix == u"rtf")
        return Markup::Rtf;
    if (suffix == u"htm" || suffix == u"html")
        return Markup::Html;
    return Markup::Plain;
}

QString TFreeReporter::cleanTag(const QByteArray &raw)
{
    QByteArray out;
    qsizetype i = 0;
    const qsizetype n = raw.size();
    while (i < n) {
        const char c = raw.at(i);
        if (uchar(c) < 32 || c == '{' || c == '}') {
            ++i;
        } else if (c != '\\') {
            out += c;
            ++i;
        } else if (i + 3 < n && raw.at(i + 1) == '\'' && hexDigit(raw.at(i + 2)) >= 0 && hexDigit(raw.at(i + 3)) >= 0) {
            out += char(hexDigit(raw.at(i + 2)) * 16 + hexDigit(raw.at(i + 3)));
            i += 4;
        } else {
            // A control word: dropped with the blank or brace that ends it;
            // a backslash ending it starts the next one.
            ++i;
            while (i < n && raw.at(i) != ' ' && raw.at(i) != '\\' && raw.at(i) != '{' && raw.at(i) != '}')
                ++i;
            if (i < n && raw.at(i) != '\\')
                ++i;
        }
    }
    return fromWindows1252(out);
}

TFreeReporter::Tag TFreeReporter::findTag(int from, int end)
{
    Tag tag;
    const int s = int(m_text.indexOf(Open, from));
    if (s < 0 || s + 2 > end)
        return tag;
    const auto known = m_tags.constFind(s);
    if (known != m_tags.constEnd() && known->after <= end)
        return *known;
    const int e = int(m_text.indexOf(Close, s + 2));
    if (e < 0 || e + 2 > end)
        throw TReporterException(QStringLiteral("Can't find a closing bracket \"}\". Check template!"));
    tag.start = s;
    tag.after = e + 2;
    tag.text = cleanTag(m_text.mid(s + 2, e - s - 2));
    tag.kind = isForTag(tag.text) ? Kind::For : isEndTag(tag.text) ? Kind::End : Kind::Value;
    m_tags.insert(s, tag);
    return tag;
}

void TFreeReporter::pairCycles()
{
    // One walk over the tags pairs every "for" with its "end", so that a
    // cycle is skipped or repeated without reading its text again.
    std::vector<int> open;
    for (int p = 0;;) {
        const Tag tag = findTag(p, int(m_text.size()));
        if (tag.start < 0)
            break;
        if (tag.kind == Kind::For) {
            open.push_back(tag.start);
        } else if (tag.kind == Kind::End && !open.empty()) {
            m_ends.insert(open.back(), tag.start);
            open.pop_back();
        }
        p = tag.after;
    }
}

TFreeReporter::Tag TFreeReporter::matchingEnd(const Tag &cycle, int end)
{
    const Tag last = m_tags.value(m_ends.value(cycle.start, -1));
    if (last.start < 0 || last.after > end)
        throw TReporterException(QStringLiteral("Can't find a closing \"end\" for a \"for\" cycle. Check template!"));
    return last;
}

void TFreeReporter::processRange(int from, int end)
{
    // The cycles being run, innermost last: a template's nesting costs heap,
    // never the stack, however deep it goes.
    struct Run {
        int from;   // where the cycle's text starts, to repeat it
        int end;
        int cur;
    };
    std::vector<Run> runs{{from, end, from}};
    while (!runs.empty()) {
        Run &run = runs.back();
        if (run.cur >= run.end) {
            runs.pop_back();
            continue;
        }
        const Tag tag = findTag(run.cur, run.end);
        m_out.append(m_text.constData() + run.cur, (tag.start < 0 ? run.end : tag.start) - run.cur);
        if (tag.start < 0) {
            runs.pop_back();
            continue;
        }
        run.cur = tag.after;
        if (tag.kind == Kind::For) {
            bool doContinue = false;
            if (OnBeginCycle)
                OnBeginCycle(*this, cycleOf(tag.text), doContinue);
            const Tag last = matchingEnd(tag, run.end);
            // The text goes on after the cycle once it is done.
            run.cur = last.after;
            if (doContinue)
                runs.push_back({tag.after, last.after, tag.after});
        } else if (tag.kind == Kind::End) {
            bool finished = true;
            if (OnEndCycle)
                OnEndCycle(*this, finished);
            if (finished)
                runs.pop_back();
            else
                run.cur = run.from;
        } else {
            QString value;
            GetTagValue(tag.text, value);
            if (!value.isEmpty())
                m_out += encoded(value);
        }
    }
}

QByteArray TFreeReporter::encoded(const QString &value) const
{
    switch (m_markup) {
    case Markup::Rtf:
        return rtf::escape(value).toLatin1();
    case Markup::Html:
        return htmlEscaped(value);
    case Markup::Plain:
        break;
    }
    return toWindows1252(value);
}

QByteArray TFreeReporter::Process(const QByteArray &templ, Markup markup)
{
    m_text = templ;
    m_markup = markup;
    m_out.clear();
    m_tags.clear();
    m_ends.clear();
    m_out.reserve(templ.size());
    pairCycles();
    processRange(0, int(m_text.size()));
    m_text.clear();
    m_tags.clear();
    m_ends.clear();
    return std::exchange(m_out, {});
}

void TFreeReporter::Execute(const QString &templateFile, const QString &outputFile)
{
    QFile in(templateFile);
    if (!in.open(QIODevice::ReadOnly))
        throw TReporterException(QStringLiteral("Mallipohjaa %1 ei voi lukea: %2").arg(templateFile, in.errorString()));
    const QByteArray templ = in.readAll();
    in.close();
    const QByteArray report = Process(templ, markupOf(templateFile));
    QString error;
    if (!writeOwnerOnlyFile(outputFile, report, &error))
        throw TReporterException(error);
}
