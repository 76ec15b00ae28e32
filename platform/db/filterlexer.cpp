#include "platform/db/filterlexer.h"

#include "platform/db/filterexpression.h"

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

FilterTokenKind keywordKind(const QString &word)
{
    const QString upper = word.toUpper();
    if (upper == u"AND") return FilterTokenKind::And;
    if (upper == u"OR") return FilterTokenKind::Or;
    if (upper == u"NOT") return FilterTokenKind::Not;
    if (upper == u"IS") return FilterTokenKind::Is;
    if (upper == u"NULL") return FilterTokenKind::Null;
    return FilterTokenKind::Name;
}

[[noreturn]] void fail(const QString &text, qsizetype at, const QString &problem)
{
    throw FilterError(filterSyntaxMessage(text, int(at) + 1, problem).toStdString());
}

} // namespace

QString filterSyntaxMessage(const QString &text, int position, const QString &problem)
{
    // A very long text is shown by its beginning; the position tells the place.
    constexpr qsizetype shown = 200;
    const QString quoted = text.size() > shown ? text.left(shown) + QStringLiteral("…") : text;
    return QStringLiteral("Virhe suodattimessa \"%1\" kohdassa %2: %3").arg(quoted).arg(position).arg(problem);
}

std::vector<FilterToken> tokenizeFilter(const QString &text)
{
    std::vector<FilterToken> tokens;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        FilterToken token;
        token.position = int(start) + 1;
        if (c.isDigit()) {
            while (i < n && text.at(i).isDigit()) ++i;
            if (i + 1 < n && text.at(i) == u'.' && text.at(i + 1).isDigit()) {
                ++i;
                while (i < n && text.at(i).isDigit()) ++i;
            }
            token.kind = FilterTokenKind::Number;
            token.text = text.mid(start, i - start);
        } else if (isNameStart(c)) {
            while (i < n && isNamePart(text.at(i))) ++i;
            token.text = text.mid(start, i - start);
            token.kind = keywordKind(token.text);
        } else if (c == u'[') {
            const qsizetype close = text.indexOf(u']', i + 1);
            if (close < 0) fail(text, start, QStringLiteral("kentän nimen sulkeva hakasulje ] puuttuu"));
            token.text = text.mid(i + 1, close - i - 1).trimmed();
            if (token.text.isEmpty()) fail(text, start, QStringLiteral("hakasulkeissa ei ole kentän nimeä"));
            token.kind = FilterTokenKind::Name;
            i = close + 1;
        } else if (c == u'\'') {
            ++i;
            for (;;) {
                if (i >= n) fail(text, start, QStringLiteral("tekstin sulkeva lainausmerkki ' puuttuu"));
                if (text.at(i) == u'\'') {
                    if (i + 1 < n && text.at(i + 1) == u'\'') {
                        token.text += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                token.text += text.at(i++);
            }
            token.kind = FilterTokenKind::Text;
        } else if (c == u'=' || c == u'<' || c == u'>') {
            ++i;
            if (i < n && c != u'=' && (text.at(i) == u'=' || (c == u'<' && text.at(i) == u'>'))) ++i;
            token.kind = FilterTokenKind::Compare;
            token.text = text.mid(start, i - start);
        } else if (c == u'(' || c == u')' || c == u'-') {
            ++i;
            token.kind = c == u'(' ? FilterTokenKind::OpenParen
                       : c == u')' ? FilterTokenKind::CloseParen
                                   : FilterTokenKind::Minus;
            token.text = c;
        } else {
            fail(text, start, QStringLiteral("tuntematon merkki '%1'").arg(c));
        }
        tokens.push_back(token);
    }
    tokens.push_back(FilterToken{FilterTokenKind::End, QString(), int(n) + 1});
    return tokens;
}
