#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtflexer.h"

#include <QColor>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <vector>

namespace rtf {

namespace {

enum class Destination { Text, FontTable, ColorTable, Skip };

struct CharState {
    int font = -1;                 // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int color = 0;                 // index into the colour table; 0 is automatic
    QTextCharFormat::VerticalAlignment valign = QTextCharFormat::AlignNormal;
    bool operator==(const CharState &) const = default;
};

struct GroupState {
    CharState chars;
    Qt::Alignment align = Qt::AlignLeft;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;           // \ucN: characters that stand in for a \uN
};

// Deeper groups than this share the innermost state, so that no input can
// make the state stack grow without bound.
constexpr int MaxDepth = 4096;
// The most stand-in characters a \ucN may ask to skip.
constexpr int MaxUnicodeSkip = 16;

// Groups whose content is no part of the printed text.
bool isSkippedDestination(QByteArrayView word)
{
    static const QByteArrayView skipped[] = {
        "annotation", "atnauthor", "atnid", "author", "bkmkend", "bkmkstart", "colorschememapping",
        "datastore", "docvar", "fldinst", "filetbl", "footer", "footerf", "footerl", "footerr",
        "footnote", "generator", "header", "headerf", "headerl", "headerr", "info", "latentstyles",
        "listoverridetable", "listtable", "mmathPr", "nonshppict", "object", "objdata", "operator",
        "pgdsctbl", "pict", "pn", "private", "revtbl", "rsidtbl", "shpinst", "stylesheet", "subject",
        "tc", "template", "themedata", "title", "txe", "userprops", "xe", "xmlnstbl",
    };
    for (QByteArrayView s : skipped) {
        if (s == word)
            return true;
    }
    return false;
}

class Reader {
public:
    explicit Reader(QTextDocument &document)
        : m_cursor(&document)
    {
        setCodePage(1252);
        m_stack.push_back(GroupState());
    }

    void read(QByteArrayView input);

private:
    GroupState &state() { return m_stack.back(); }
    void groupStart();
    void groupEnd();
    void word(const Token &token, Lexer &lexer);
    void symbol(char c);
    void text(QByteArrayView bytes);
    void byte(int value);
    void unicode(int value);
    void appendText(const QString &text);
    void appendChar(QChar c) { appendText(QString(c)); }
    void endParagraph();
    void flush();
    void applyBlockFormat();
    QTextCharFormat formatOf(const CharState &chars) const;
    void setCodePage(int codePage);
    void tableText(QByteArrayView bytes);

    QTextCursor m_cursor;
    std::vector<GroupState> m_stack;
    int m_overflow = 0;             // groups opened beyond MaxDepth
    bool m_groupStart = false;      // the last token opened a group
    std::array<QChar, 256> m_codePage{};
    QString m_pending;
    CharState m_pendingChars;
    // The paragraph's alignment and font, as in force at its last text: the
    // group that set them may close before the paragraph ends.
    Qt::Alignment m_paraAlign = Qt::AlignLeft;
    CharState m_paraChars;
    int m_skip = 0;                 // stand-in characters still to skip after a \uN
    char16_t m_highSurrogate = 0;

    // The font table.
    QHash<int, QString> m_fonts;
    int m_defaultFont = -1;
    int m_fontNumber = 0;
    QString m_fontName;
    // The colour table.
    std::vector<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;
};

void Reader::read(QByteArrayView input)
{
    // One edit of the document: a run or paragraph added is not laid out
    // (its whole paragraph again) before the next one comes.
    m_cursor.beginEditBlock();
    Lexer lexer(input);
    for (Token token = lexer.next(); token.kind != Token::Kind::End; token = lexer.next()) {
        const bool first = m_groupStart;
        m_groupStart = false;
        switch (token.kind) {
        case Token::Kind::GroupStart:
            m_skip = 0;
            groupStart();
            break;
        case Token::Kind::GroupEnd:
            m_skip = 0;
            groupEnd();
            break;
        case Token::Kind::Word:
            m_skip = 0;
            word(token, lexer);
            break;
        case Token::Kind::Symbol:
            if (token.name == "*" && first)
                state().destination = Destination::Skip;
            else
                symbol(token.name.at(0));
            break;
        case Token::Kind::Hex:
            byte(token.param);
            break;
        case Token::Kind::Text:
            text(token.name);
            break;
        case Token::Kind::End:
            break;
        }
    }
    flush();
    applyBlockFormat();
    m_cursor.endEditBlock();
}

void Reader::groupStart()
{
    if (int(m_stack.size()) >= MaxDepth) {
        ++m_overflow;
        return;
    }
    m_stack.push_back(m_stack.back());
    m_groupStart = true;
}

void Reader::groupEnd()
{
    if (m_overflow > 0) {
        --m_overflow;
        return;
    }
    // The outermost state stays: text after a stray "}" is still read.
    if (m_stack.size() > 1)
        m_stack.pop_back();
}

void Reader::word(const Token &token, Lexer &lexer)
{
    const QByteArrayView w = token.name;
    const int p = token.param;
    const bool on = !token.hasParam || p != 0;
    GroupState &s = state();

    if (w == "bin") {
        lexer.skipBytes(token.hasParam ? p : 0);
        return;
    }
    if (s.destination == Destination::Skip)
        return;
    if (w == "fonttbl") {
        s.destination = Destination::FontTable;
        return;
    }
    if (w == "colortbl") {
        s.destination = Destination::ColorTable;
        return;
    }
    if (isSkippedDestination(w)) {
        s.destination = Destination::Skip;
        return;
    }
    if (s.destination == Destination::FontTable) {
        if (w == "f" && token.hasParam)
            m_fontNumber = p;
        return;
    }
    if (s.destination == Destination::ColorTable) {
        const int component = std::clamp(p, 0, 255);
        if (w == "red")
            m_red = component;
        else if (w == "green")
            m_green = component;
        else if (w == "blue")
            m_blue = component;
        else
            return;
        m_colorGiven = true;
        return;
    }

    CharState &c = s.chars;
    if (w == "par" || w == "sect" || w == "page" || w == "row")
        endParagraph();
    else if (w == "line")
        appendChar(QChar::LineSeparator);
    else if (w == "tab" || w == "cell")
        appendChar(u'\t');
    else if (w == "u" && token.hasParam)
        unicode(p);
    else if (w == "uc" && token.hasParam)
        s.unicodeSkip = std::clamp(p, 0, MaxUnicodeSkip);
    else if (w == "b")
        c.bold = on;
    else if (w == "i")
        c.italic = on;
    else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "uldash" || w == "ulth")
        c.underline = on;
    else if (w == "ulnone")
        c.underline = false;
    else if (w == "cf")
        c.color = std::max(p, 0);
    else if (w == "fs" && token.hasParam)
        c.halfPoints = p > 0 ? std::min(p, 3276) : 24;
    else if (w == "f" && token.hasParam)
        c.font = p;
    else if (w == "sub")
        c.valign = QTextCharFormat::AlignSubScript;
    else if (w == "super")
        c.valign = QTextCharFormat::AlignSuperScript;
    else if (w == "nosupersub")
        c.valign = QTextCharFormat::AlignNormal;
    else if (w == "plain")
        c = CharState();
    else if (w == "pard" || w == "ql")
        m_paraAlign = s.align = Qt::AlignLeft;
    else if (w == "qc")
        m_paraAlign = s.align = Qt::AlignHCenter;
    else if (w == "qr")
        m_paraAlign = s.align = Qt::AlignRight;
    else if (w == "qj")
        m_paraAlign = s.align = Qt::AlignJustify;
    else if (w == "deff" && token.hasParam)
        m_defaultFont = p;
    else if (w == "ansicpg" && token.hasParam)
        setCodePage(p);
    else if (w == "emdash")
        appendChar(QChar(0x2014));
    else if (w == "endash")
        appendChar(QChar(0x2013));
    else if (w == "bullet")
        appendChar(QChar(0x2022));
    else if (w == "lquote")
        appendChar(QChar(0x2018));
    else if (w == "rquote")
        appendChar(QChar(0x2019));
    else if (w == "ldblquote")
        appendChar(QChar(0x201C));
    else if (w == "rdblquote")
        appendChar(QChar(0x201D));
}

void Reader::symbol(char c)
{
    if (state().destination != Destination::Text) {
        if (c == '\\' || c == '{' || c == '}')
            tableText(QByteArrayView(&c, 1));
        return;
    }
    switch (c) {
    case '\\':
    case '{':
    case '}':
        appendChar(QLatin1Char(c));
        break;
    case '~':
        appendChar(QChar(0x00A0));
        break;
    case '-':
        appendChar(QChar(0x00AD));
        break;
    case '_':
        appendChar(QChar(0x2011));
        break;
    default:
        break;
    }
}

void Reader::text(QByteArrayView bytes)
{
    if (m_skip > 0) {
        const qsizetype skipped = std::min<qsizetype>(m_skip, bytes.size());
        m_skip -= int(skipped);
        bytes = bytes.sliced(skipped);
    }
    if (bytes.isEmpty())
        return;
    if (state().destination != Destination::Text) {
        tableText(bytes);
        return;
    }
    QString decoded;
    decoded.reserve(bytes.size());
    for (char b : bytes) {
        // Control characters other than the tab are no text.
        if (uchar(b) >= 0x20 || b == '\t')
            decoded += m_codePage[uchar(b)];
    }
    if (!decoded.isEmpty())
        appendText(decoded);
}

void Reader::byte(int value)
{
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    const char b = char(value);
    if (state().destination == Destination::Text)
        appendChar(m_codePage[uchar(b)]);
    else
        tableText(QByteArrayView(&b, 1));
}

void Reader::unicode(int value)
{
    m_skip = state().unicodeSkip;
    const int code = value < 0 ? value + 0x10000 : value;
    if (code <= 0 || code > 0xFFFF) {
        appendChar(QChar::ReplacementCharacter);
        return;
    }
    const char16_t unit = char16_t(code);
    if (QChar::isHighSurrogate(unit)) {
        m_highSurrogate = unit;
        return;
    }
    if (QChar::isLowSurrogate(unit)) {
        if (m_highSurrogate) {
            const QChar pair[] = {QChar(m_highSurrogate), QChar(unit)};
            m_highSurrogate = 0;
            appendText(QString(pair, 2));
        } else {
            appendChar(QChar::ReplacementCharacter);
        }
        return;
    }
    appendChar(QChar(unit));
}

// Text of the font or colour table.
void Reader::tableText(QByteArrayView bytes)
{
    for (char b : bytes) {
        if (state().destination == Destination::FontTable) {
            if (b == ';') {
                m_fonts.insert(m_fontNumber, m_fontName.trimmed());
                m_fontName.clear();
            } else if (m_fontName.size() < 256) {
                m_fontName += m_codePage[uchar(b)];
            }
        } else if (state().destination == Destination::ColorTable && b == ';') {
            m_colors.push_back(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
            m_red = m_green = m_blue = 0;
            m_colorGiven = false;
        }
    }
}

void Reader::appendText(const QString &text)
{
    if (m_highSurrogate) {
        // A high surrogate without its pair.
        m_highSurrogate = 0;
        appendChar(QChar::ReplacementCharacter);
    }
    if (!m_pending.isEmpty() && !(m_pendingChars == state().chars))
        flush();
    if (m_pending.isEmpty())
        m_pendingChars = state().chars;
    m_pending += text;
    m_paraAlign = state().align;
    m_paraChars = state().chars;
}

void Reader::flush()
{
    if (m_pending.isEmpty())
        return;
    m_cursor.insertText(m_pending, formatOf(m_pendingChars));
    m_pending.clear();
}

void Reader::endParagraph()
{
    flush();
    applyBlockFormat();
    m_cursor.insertBlock();
    m_paraAlign = state().align;
    m_paraChars = state().chars;
}

void Reader::applyBlockFormat()
{
    QTextBlockFormat block = m_cursor.blockFormat();
    block.setAlignment(m_paraAlign);
    m_cursor.setBlockFormat(block);
    m_cursor.setBlockCharFormat(formatOf(m_paraChars));
}

QTextCharFormat Reader::formatOf(const CharState &chars) const
{
    QTextCharFormat format;
    const QString family = m_fonts.value(chars.font >= 0 ? chars.font : m_defaultFont);
    if (!family.isEmpty())
        format.setFontFamilies({family});
    format.setFontPointSize(chars.halfPoints / 2.0);
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontUnderline(chars.underline);
    if (chars.color > 0 && chars.color < int(m_colors.size()) && m_colors[size_t(chars.color)].isValid())
        format.setForeground(m_colors[size_t(chars.color)]);
    format.setVerticalAlignment(chars.valign);
    return format;
}

// The characters of the code page's bytes; a code page Qt does not know
// keeps the one before it.
void Reader::setCodePage(int codePage)
{
    QStringDecoder decoder(QByteArray("windows-" + QByteArray::number(codePage)).constData());
    if (!decoder.isValid())
        return;
    for (int b = 0; b < 256; ++b) {
        const char c = char(b);
        decoder.resetState();
        const QString s = decoder.decode(QByteArrayView(&c, 1));
        m_codePage[size_t(b)] = s.size() == 1 ? s.at(0) : QChar(QChar::ReplacementCharacter);
    }
}

} // namespace

void readInto(QTextDocument &document, const QByteArray &rtf)
{
    document.clear();
    Reader(document).read(rtf);
}

QString toHtml(const QByteArray &rtf)
{
    QTextDocument document;
    readInto(document, rtf);
    return document.toHtml();
}

} // namespace rtf
