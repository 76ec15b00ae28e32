#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Reads one HTTP/1.1 answer as it comes off the connection, in pieces split
// anywhere, in time linear in what it reads and holding at most one line of
// it: the status line and headers are bounded (LineLimit a line, HeadLimit
// and HeaderLineLimit for the head, interim 1xx heads included), and so are
// the chunk-size lines and trailers of a chunked body. Past a bound, or on a
// malformed status line, header or chunk, it stops at once with its own
// Finnish reason. The body comes by its length, chunked, or until the
// connection ends; a content coding other than identity is refused.
class HttpReplyReader {
public:
    static constexpr qsizetype LineLimit = 8 << 10;
    static constexpr qsizetype HeadLimit = 64 << 10;
    static constexpr int HeaderLineLimit = 100;

    // Called once the final answer's head is read; false stops the reading.
    std::function<bool()> onHead;
    // Called with each piece of the body, in order; false stops the reading.
    std::function<bool(const QByteArray &piece)> onBody;

    // Reads the next bytes; false once the answer is malformed or a handler
    // stopped it.
    bool feed(const QByteArray &data);
    // The connection ended: true when the answer was whole (a body read
    // until the connection ends is whole now).
    bool finish();

    bool headRead() const { return m_headRead; }
    bool done() const { return m_state == State::Done; }
    // The reason of a malformed or cut answer; empty when a handler stopped it.
    QString error() const { return m_error; }
    bool receivedAny() const { return m_receivedAny; }

    int status() const { return m_status; }
    // The announced length, -1 when none.
    qint64 contentLength() const { return m_contentLength; }
    bool chunked() const { return m_chunked; }
    QByteArray location() const { return m_location; }
    // Whether the connection may carry the next request once this answer is done.
    bool keepAlive() const;

private:
    enum class State { StatusLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd, Trailers, UntilClose, Done, Failed };

    bool takeLine(const QByteArray &line);
    bool statusLine(const QByteArray &line);
    bool headerLine(const QByteArray &line);
    bool chunkSizeLine(const QByteArray &line);
    bool endOfHead();
    bool body(const QByteArray &data, qsizetype at, qsizetype size);
    bool fail(const QString &reason);
    bool inHead() const { return m_state == State::StatusLine || m_state == State::Headers || m_state == State::Trailers; }

    State m_state = State::StatusLine;
    QByteArray m_line;
    qsizetype m_headBytes = 0;
    int m_headerLines = 0;
    qint64 m_remaining = 0;
    bool m_headRead = false;
    bool m_receivedAny = false;
    bool m_surplus = false;
    QString m_error;

    int m_status = 0;
    bool m_http11 = false;
    qint64 m_contentLength = -1;
    bool m_chunked = false;
    bool m_transferCoding = false;
    bool m_close = false;
    bool m_keepAliveToken = false;
    bool m_encoded = false;
    QByteArray m_location;
};
