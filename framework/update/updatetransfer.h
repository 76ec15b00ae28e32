#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class HttpReplyReader;
class QSslSocket;

// The update client's transfers: HTTP/1.1 over TLS, each run to its end
// before the call returns (the event loop runs meanwhile); transfers of one
// object to one server share its connection while the last answer lets it
// stay open. Certificates are checked against the system's trust store, no
// TLS error is ignored, redirects are followed at most five times and only
// to https (301, 302 and 303 after a post fetch the new address, 307 and 308
// post again), and a transfer ends when its answer outgrows its limit, no
// data has come for the idle limit or its deadline has passed.
// An answer's head is bounded by HttpReplyReader and read as it comes; its
// body is read at most PieceSize bytes at a time, and the connection keeps
// no more than that waiting to be read: however fast a server sends, a
// transfer holds a bounded amount of it in memory. Only identity bodies are
// taken (no compression is asked for).
// The transfers go through the proxy the system's settings name for the
// address (the environment's https_proxy and no_proxy, or the desktop's),
// tunnelled with CONNECT.
class UpdateTransfer {
public:
    // A service's answer is a few hundred bytes; a longer text of an offer
    // fits many times over.
    static constexpr qint64 AnswerLimit = 64 << 10;
    static constexpr qint64 PackageLimit = qint64(1) << 30;
    static constexpr qint64 PieceSize = 64 << 10;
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
    };

    // A SOAP 1.1 call: the envelope posted with its action; the answer kept
    // in memory up to AnswerLimit. A SOAP fault answered with status 500 is
    // ok with that status, so that its text can be read.
    UpdateTransfer();
    ~UpdateTransfer();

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
    Result download(const QUrl &url, const Sink &sink, const std::function<void(qint64, qint64)> &progress = {});

    // The authorities trusted instead of the system's (tests run their own);
    // an empty list means the system's trust store.
    static void setTrustedAuthorities(const QList<QSslCertificate> &authorities);
    // The idle limit in milliseconds; 0 restores IdleLimitMs.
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
        QByteArray contentType;
        QByteArray soapAction;
        QByteArray body;
    };
    // Looks at the final answer's head: false ends the transfer, with the
    // reason it sets or, without one, as it stands.
    using HeadCheck = std::function<bool(const HttpReplyReader &head, QString &why)>;
    struct Timing;

    Result run(Request request, qint64 limit, int deadline, const HeadCheck &check, const Sink &sink,
               const std::function<void(qint64, qint64)> &progress = {});
    // Sends `request` and reads its answer into `reader` until it is done,
    // stopped or cut; the reason of a failure of the connection goes to `failure`.
    void exchange(const Request &request, HttpReplyReader &reader, Timing &timing, QString &failure);
    // True when the kept connection may carry a request to `url`; else a
    // new one is made ready for it, not yet connected.
    bool connectionFor(const QUrl &url);
    void dropConnection();

    std::unique_ptr<QSslSocket> m_socket;
    QString m_host;
    int m_port = 0;
    bool m_throughProxy = false;
};
