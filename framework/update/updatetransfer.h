#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class CurlLoop;

// The update client's transfers, made with libcurl: each runs to its end
// before the call returns (the event loop runs meanwhile), and transfers of
// one object to one server share its connection while the server keeps it
// open. Only https is spoken; the server's certificate and name are checked
// against the system's trust store and no TLS error is ignored. Redirects
// are followed here, at most five times and only to https: 301, 302 and 303
// after a post fetch the new address; 307 and 308 post again, but only to
// the same server, since the post carries the user's credentials. A
// transfer ends when its answer outgrows its limit, no data has come for the
// idle limit or its deadline has passed. libcurl bounds an answer's head and
// a proxy's answer to CONNECT; the body comes in pieces of at most
// PieceSize bytes, each handed on before the next is read, so a transfer
// holds a bounded amount in memory however fast a server sends. Only
// identity bodies are taken (no compression is asked for).
// The transfers go through the proxy the system's settings name for the
// address (the environment's https_proxy and no_proxy, or the desktop's).
class UpdateTransfer {
public:
    // A service's answer is a few hundred bytes; a longer text of an offer
    // fits many times over.
    static constexpr qint64 AnswerLimit = 64 << 10;
    static constexpr qint64 PackageLimit = qint64(1) << 30;
    static constexpr qint64 PieceSize = 64 << 10;
    // The head of an answer and of its trailers together.
    static constexpr qint64 HeadLimit = 64 << 10;
    static constexpr int IdleLimitMs = 30000;
    // The whole of a call or a small file, and of a package.
    static constexpr int AnswerDeadlineMs = 2 * 60000;
    static constexpr int PackageDeadlineMs = 60 * 60000;
    static constexpr int RedirectLimit = 5;

    struct Result {
        bool ok = false;
        // The Finnish reason when not ok.
        QString error;
        int status = 0;
        QByteArray body;
        qint64 received = 0;
        // The length the answer announced, -1 when none.
        qint64 announced = -1;
    };

    UpdateTransfer();
    ~UpdateTransfer();

    // A SOAP 1.1 call: the envelope posted with its action; the answer kept
    // in memory up to AnswerLimit. A SOAP fault answered with status 500 is
    // ok with that status, so that its text can be read.
    Result post(const QUrl &url, const QByteArray &soapAction, const QByteArray &envelope);
    // A small file kept in memory, up to `limit` bytes.
    Result get(const QUrl &url, qint64 limit);
    // A package given to `sink` piece by piece as it comes (an error page
    // is not), at most PieceSize bytes a piece; ok only with status 2xx and
    // exactly the announced length, at most the package limit (PackageLimit
    // unless set otherwise): the sink never gets a byte past it. The sink
    // returns false with its reason to end the transfer. `progress` is
    // called with the bytes received and the announced length.
    using Sink = std::function<bool(const QByteArray &piece, QString &why)>;
    using Progress = std::function<void(qint64, qint64)>;
    Result download(const QUrl &url, const Sink &sink, const Progress &progress = {});

    // The authorities trusted instead of the system's (tests run their own);
    // an empty list means the system's trust store.
    static void setTrustedAuthorities(const QList<QSslCertificate> &authorities);
    // The idle limit in milliseconds, kept in whole seconds upwards; 0
    // restores IdleLimitMs.
    static void setIdleLimit(int milliseconds);
    // One deadline in milliseconds for every transfer; 0 restores
    // AnswerDeadlineMs and PackageDeadlineMs.
    static void setDeadline(int milliseconds);
    // The largest package in bytes; 0 restores PackageLimit.
    static void setPackageLimit(qint64 bytes);

private:
    struct Request {
        QByteArray method;
        QUrl url;
        QByteArray soapAction;
        QByteArray body;
    };
    struct Exchange;

    // Runs one request to its end, following its redirects. `packageOnly`
    // reads no body but a 2xx one; `sink` takes each piece of the final
    // answer's body and returns false to end the transfer with its reason.
    Result run(Request request, qint64 limit, int deadline, bool packageOnly, const Sink &sink,
               const Progress &progress = {});
    // One request and its answer, without following a redirect.
    void exchange(const Request &request, Exchange &x);

    std::unique_ptr<CurlLoop> m_loop;
};
