#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The update client's transfers over https, each run to its end before the
// call returns (the event loop runs meanwhile); transfers of one object to
// one server share its connection. Certificates are checked
// against the system's trust store, no TLS error is ignored, redirects are
// followed only to https, and a transfer ends when its answer outgrows its
// limit, no data has come for the idle limit or its deadline has passed.
// An answer is read at most PieceSize bytes at a time, and the network
// keeps no more than that waiting to be read: however fast a server sends,
// a transfer holds a bounded amount of it in memory.
// The transfers go through the proxy the system's settings name for the
// address (the environment's https_proxy and no_proxy, or the desktop's).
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
    Result run(const QUrl &url, const std::function<QNetworkReply *(QNetworkAccessManager &, QNetworkRequest &)> &send,
               qint64 limit, int deadline, const Sink &sink, const std::function<void(qint64, qint64)> &progress = {});

    std::unique_ptr<QNetworkAccessManager> m_manager;
};
