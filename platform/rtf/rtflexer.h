#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace rtf {

// One token of an RTF byte stream.
struct Token {
    enum class Kind {
        GroupStart,   // "{"
        GroupEnd,     // "}"
        Word,         // a control word: "\b", "\fs24", "\u-3988"
        Symbol,       // a control symbol: "\~", "\*", "\-"; the symbol in `name`
        Hex,          // "\'hh": the byte in `param`
        Text,         // a run of plain bytes in `name`
        End,          // the input is used up (also in the middle of a token)
    };
    Kind kind = Kind::End;
    QByteArrayView name;
    bool hasParam = false;
    int param = 0;
};

// Splits RTF into tokens. Line breaks between tokens are dropped, as RTF
// has them mean nothing; a parameter beyond the range of int is held at its
// limit; a malformed "\'" escape is dropped. Any input, however cut short,
// ends with Kind::End.
class Lexer {
public:
    explicit Lexer(QByteArrayView input)
        : m_input(input)
    {
    }

    Token next();
    // Steps over `count` bytes of binary data ("\binN"), at most to the end.
    void skipBytes(qint64 count);

private:
    Token controlWord();

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};

} // namespace rtf
