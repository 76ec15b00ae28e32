#include "framework/update/httpreplyreader.h"

#include <QList>

#include <cctype>
#include <cstring>
#include <utility>

namespace {

bool isTokenChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The comma-separated elements of a header's value, lower case and trimmed.
QList<QByteArray> elements(const QByteArray &value)
{
    QList<QByteArray> list;
    for (const QByteArray &e : value.split(','))
        if (const QByteArray t = e.trimmed().toLower(); !t.isEmpty())
            list << t;
    return list;
}

const QString stopped = QStringLiteral(", siirto keskeytettiin.");

} // namespace

bool HttpReplyReader::keepAlive() const
{
    return m_state == State::Done && !m_surplus && !m_close && (m_http11 || m_keepAliveToken);
}

bool HttpReplyReader::fail(const QString &reason)
{
    m_state = State::Failed;
    m_error = reason;
    return false;
}

bool HttpReplyReader::feed(const QByteArray &data)
{
    const qsizetype size = data.size();
    m_receivedAny = m_receivedAny || size > 0;
    qsizetype at = 0;
    while (at < size) {
        switch (m_state) {
        case State::Done:
            // Nothing may follow an answer before the next request.
            m_surplus = true;
            return true;
        case State::Failed:
            return false;
        case State::Body:
        case State::ChunkData:
        case State::UntilClose: {
            const qsizetype take = m_state == State::UntilClose ? size - at : qsizetype(qMin<qint64>(m_remaining, size - at));
            if (!body(data, at, take))
                return false;
            at += take;
            break;
        }
        default: {
            const char *start = data.constData() + at;
            const auto *newline = static_cast<const char *>(std::memchr(start, '\n', size_t(size - at)));
            const qsizetype take = newline ? newline - start + 1 : size - at;
            if (inHead()) {
                m_headBytes += take;
                if (m_headBytes > HeadLimit)
                    return fail(QStringLiteral("Palvelimen vastauksen otsakkeet ovat liian suuret (yli %1 tavua)").arg(HeadLimit)
                                + stopped);
            }
            // A line may end in CR LF: one byte more than its limit may wait for the LF.
            if (m_line.size() + take - (newline ? 1 : 0) > LineLimit + 1)
                return fail((m_state == State::ChunkSize ? QStringLiteral("Palvelimen vastauksen palan kokorivi on liian pitkä")
                                                         : QStringLiteral("Palvelimen vastauksen otsakerivi on liian pitkä"))
                            + QStringLiteral(" (yli %1 tavua)").arg(LineLimit) + stopped);
            m_line.append(start, take);
            at += take;
            if (!newline)
                break;
            m_line.chop(1);
            if (m_line.endsWith('\r'))
                m_line.chop(1);
            const QByteArray line = std::exchange(m_line, QByteArray());
            if (line.size() > LineLimit)
                return fail(QStringLiteral("Palvelimen vastauksen otsakerivi on liian pitkä (yli %1 tavua)").arg(LineLimit)
                            + stopped);
            if (!takeLine(line))
                return false;
            break;
        }
        }
    }
    return m_state != State::Failed;
}

bool HttpReplyReader::body(const QByteArray &data, qsizetype at, qsizetype size)
{
    // The piece is the data itself when the data is all body.
    const QByteArray piece = at == 0 && size == data.size() ? data : data.mid(at, size);
    if (m_state != State::UntilClose) {
        m_remaining -= size;
        if (m_remaining == 0)
            m_state = m_state == State::ChunkData ? State::ChunkEnd : State::Done;
    }
    if (onBody && !piece.isEmpty() && !onBody(piece)) {
        m_state = State::Failed;
        return false;
    }
    return true;
}

bool HttpReplyReader::takeLine(const QByteArray &line)
{
    switch (m_state) {
    case State::StatusLine:
        return statusLine(line);
    case State::Headers:
        return line.isEmpty() ? endOfHead() : headerLine(line);
    case State::ChunkSize:
        return chunkSizeLine(line);
    case State::ChunkEnd:
        if (!line.isEmpty())
            return fail(QStringLiteral("Palvelimen vastauksen paloittelu (chunked) on virheellinen") + stopped);
        m_state = State::ChunkSize;
        return true;
    case State::Trailers:
        if (line.isEmpty()) {
            m_state = State::Done;
            return true;
        }
        // The trailer's fields are checked as headers are, and not used.
        return headerLine(line);
    default:
        return true;
    }
}

bool HttpReplyReader::statusLine(const QByteArray &line)
{
    // "HTTP/1.x 200 reason" (the reason may be empty).
    const bool valid = line.size() >= 12 && line.startsWith("HTTP/1.") && isDigit(line[7]) && line[8] == ' '
                       && isDigit(line[9]) && isDigit(line[10]) && isDigit(line[11])
                       && (line.size() == 12 || line[12] == ' ');
    const int status = valid ? line.mid(9, 3).toInt() : 0;
    if (status < 100 || status > 599 || status == 101)
        return fail(QStringLiteral("Palvelimen vastauksen tilarivi on virheellinen") + stopped);
    m_status = status;
    m_http11 = line[7] != '0';
    m_contentLength = -1;
    m_chunked = m_transferCoding = m_close = m_keepAliveToken = m_encoded = false;
    m_location.clear();
    m_state = State::Headers;
    return true;
}

bool HttpReplyReader::headerLine(const QByteArray &line)
{
    if (++m_headerLines > HeaderLineLimit)
        return fail(QStringLiteral("Palvelimen vastauksessa on liian monta otsakeriviä (yli %1)").arg(HeaderLineLimit)
                    + stopped);
    const QString malformed = QStringLiteral("Palvelimen vastauksessa on virheellinen otsakerivi") + stopped;
    // A name of token characters right before its colon; a folded line
    // (one starting with white space) is refused.
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return fail(malformed);
    for (qsizetype i = 0; i < colon; ++i)
        if (!isTokenChar(line[i]))
            return fail(malformed);
    for (qsizetype i = colon + 1; i < line.size(); ++i)
        if ((uchar(line[i]) < 0x20 && line[i] != '\t') || line[i] == 0x7f)
            return fail(malformed);
    if (m_state == State::Trailers)
        return true;
    const QByteArray name = line.left(colon).toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length") {
        bool digits = !value.isEmpty() && value.size() <= 18;
        for (const char c : value)
            digits = digits && isDigit(c);
        if (!digits || (m_contentLength >= 0 && m_contentLength != value.toLongLong()))
            return fail(QStringLiteral("Palvelimen vastauksen pituustieto (Content-Length) on virheellinen") + stopped);
        m_contentLength = value.toLongLong();
    } else if (name == "transfer-encoding") {
        // Only "chunked", once, is taken.
        const QList<QByteArray> codings = elements(value);
        if (m_transferCoding || codings != QList<QByteArray>{"chunked"})
            return fail(QStringLiteral("Palvelimen vastauksen siirtokoodausta (Transfer-Encoding) ei tunneta") + stopped);
        m_transferCoding = m_chunked = true;
    } else if (name == "content-encoding") {
        for (const QByteArray &coding : elements(value))
            m_encoded = m_encoded || coding != "identity";
    } else if (name == "connection") {
        for (const QByteArray &option : elements(value)) {
            m_close = m_close || option == "close";
            m_keepAliveToken = m_keepAliveToken || option == "keep-alive";
        }
    } else if (name == "location") {
        m_location = value;
    }
    return true;
}

bool HttpReplyReader::endOfHead()
{
    // An interim answer (100 Continue and the like) is followed by the real one.
    if (m_status < 200) {
        m_state = State::StatusLine;
        return true;
    }
    if (m_chunked && m_contentLength >= 0)
        return fail(QStringLiteral("Palvelimen vastauksessa on sekä pituustieto että paloittelu, siirto keskeytettiin."));
    if (m_encoded)
        return fail(QStringLiteral("Palvelimen vastaus on pakattu (Content-Encoding), eikä ohjelma ota pakattua vastausta "
                                   "vastaan")
                    + stopped);
    if (m_status == 204 || m_status == 304 || m_contentLength == 0)
        m_state = State::Done;
    else if (m_chunked)
        m_state = State::ChunkSize;
    else if (m_contentLength > 0) {
        m_state = State::Body;
        m_remaining = m_contentLength;
    } else {
        m_state = State::UntilClose;
        m_close = true;
    }
    m_headRead = true;
    if (onHead && !onHead()) {
        m_state = State::Failed;
        return false;
    }
    return true;
}

bool HttpReplyReader::chunkSizeLine(const QByteArray &line)
{
    // Hex digits, then at most white space and extensions after ';'.
    qsizetype i = 0;
    qint64 size = 0;
    while (i < line.size() && i < 16 && std::isxdigit(uchar(line[i]))) {
        const char c = line[i++];
        size = size * 16 + (isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    qsizetype rest = i;
    while (rest < line.size() && (line[rest] == ' ' || line[rest] == '\t'))
        ++rest;
    if (i == 0 || i > 15 || (rest < line.size() && line[rest] != ';'))
        return fail(QStringLiteral("Palvelimen vastauksen paloittelu (chunked) on virheellinen") + stopped);
    if (size == 0) {
        // The trailers are bounded as a head of their own.
        m_state = State::Trailers;
        m_headBytes = 0;
        m_headerLines = 0;
        return true;
    }
    m_remaining = size;
    m_state = State::ChunkData;
    return true;
}

bool HttpReplyReader::finish()
{
    if (m_state == State::UntilClose)
        m_state = State::Done;
    if (m_state == State::Done)
        return true;
    if (m_state != State::Failed)
        fail(QStringLiteral("Palvelin katkaisi yhteyden kesken siirron."));
    return false;
}
