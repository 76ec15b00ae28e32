#include "platform/rtf/rtflexer.h"

#include <limits>

namespace rtf {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Token Lexer::next()
{
    const qsizetype size = m_input.size();
    while (m_pos < size) {
        const char c = m_input[m_pos];
        if (c == '\r' || c == '\n') {
            ++m_pos;
            continue;
        }
        if (c == '{') {
            ++m_pos;
            return {Token::Kind::GroupStart};
        }
        if (c == '}') {
            ++m_pos;
            return {Token::Kind::GroupEnd};
        }
        if (c == '\\')
            return controlWord();
        const qsizetype start = m_pos;
        while (m_pos < size) {
            const char t = m_input[m_pos];
            if (t == '\\' || t == '{' || t == '}' || t == '\r' || t == '\n')
                break;
            ++m_pos;
        }
        Token token{Token::Kind::Text};
        token.name = m_input.sliced(start, m_pos - start);
        return token;
    }
    return {};
}

Token Lexer::controlWord()
{
    const qsizetype size = m_input.size();
    ++m_pos;   // the backslash
    if (m_pos >= size)
        return {};
    const char c = m_input[m_pos];
    if (!isLetter(c)) {
        ++m_pos;
        if (c == '\'') {
            const int high = m_pos < size ? hexValue(m_input[m_pos]) : -1;
            const int low = m_pos + 1 < size ? hexValue(m_input[m_pos + 1]) : -1;
            if (high < 0 || low < 0)
                return next();
            m_pos += 2;
            Token token{Token::Kind::Hex};
            token.param = high * 16 + low;
            return token;
        }
        Token token{Token::Kind::Symbol};
        // A backslash before a line break is a paragraph mark.
        token.name = (c == '\r' || c == '\n') ? QByteArrayView("par") : m_input.sliced(m_pos - 1, 1);
        if (c == '\r' || c == '\n')
            token.kind = Token::Kind::Word;
        return token;
    }
    const qsizetype start = m_pos;
    while (m_pos < size && isLetter(m_input[m_pos]))
        ++m_pos;
    Token token{Token::Kind::Word};
    token.name = m_input.sliced(start, m_pos - start);
    bool negative = false;
    if (m_pos + 1 < size && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < size && isDigit(m_input[m_pos])) {
        constexpr qint64 limit = std::numeric_limits<int>::max();
        qint64 value = 0;
        while (m_pos < size && isDigit(m_input[m_pos])) {
            value = std::min(limit, value * 10 + (m_input[m_pos] - '0'));
            ++m_pos;
        }
        token.hasParam = true;
        token.param = int(negative ? -value : value);
    }
    // One blank ends a control word and belongs to it.
    if (m_pos < size && m_input[m_pos] == ' ')
        ++m_pos;
    return token;
}

void Lexer::skipBytes(qint64 count)
{
    m_pos += qsizetype(std::clamp<qint64>(count, 0, m_input.size() - m_pos));
}

} // namespace rtf
