#include "framework/update/updatetransfer.h"

#include "framework/update/httpreplyreader.h"
#include "framework/update/updateaddress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkProxyFactory>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

namespace {

QList<QSslCertificate> &trustedAuthorities()
{
    static QList<QSslCertificate> authorities;
    return authorities;
}

int &idleLimit()
{
    static int limit = UpdateTransfer::IdleLimitMs;
    return limit;
}

int &fixedDeadline()
{
    static int deadline = 0;
    return deadline;
}

qint64 &packageLimit()
{
    static qint64 limit = UpdateTransfer::PackageLimit;
    return limit;
}

QString tooLarge(qint64 limit)
{
    return QStringLiteral("Palvelimen vastaus on liian suuri (yli %1 tavua), siirto keskeytettiin.").arg(limit);
}

// The reason of a connection that failed; `throughProxy` when the system's
// settings sent it through a proxy, which is then the first suspect of a
// connection that was not made.
QString connectionError(QAbstractSocket::SocketError error, bool throughProxy)
{
    const QString proxyFailed = QStringLiteral("Välityspalvelimen (proxy) kautta ei saatu yhteyttä palvelimeen. "
                                               "Tarkista järjestelmän välityspalvelinasetukset.");
    switch (error) {
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyProtocolError:
        return proxyFailed;
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QStringLiteral("Välityspalvelin (proxy) vaatii tunnistautumisen, jota ohjelma ei tee. Tarkista "
                              "järjestelmän välityspalvelinasetukset.");
    case QAbstractSocket::SslHandshakeFailedError:
        return QStringLiteral("Palvelimen varmenne ei kelpaa, yhteyttä ei muodostettu.");
    case QAbstractSocket::ConnectionRefusedError:
    case QAbstractSocket::HostNotFoundError:
    case QAbstractSocket::NetworkError:
    case QAbstractSocket::SocketTimeoutError:
        return throughProxy ? proxyFailed : QStringLiteral("Palvelimeen ei saatu yhteyttä.");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("Palvelin katkaisi yhteyden kesken siirron.");
    default:
        return QStringLiteral("Tiedonsiirto epäonnistui (virhe %1).").arg(int(error));
    }
}

// The request's head and body as they go on the connection.
QByteArray requestBytes(const QByteArray &method, const QUrl &url, const QByteArray &contentType,
                        const QByteArray &soapAction, const QByteArray &body)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port(443) != 443)
        host += ':' + QByteArray::number(url.port());
    // The program's file name, in printable ASCII.
    QByteArray agent = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLatin1();
    for (char &c : agent)
        if (c < 0x20 || c > 0x7e)
            c = '_';
    QByteArray bytes = method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: " + agent + "\r\n";
    if (!contentType.isEmpty())
        bytes += "Content-Type: " + contentType + "\r\n";
    if (!soapAction.isEmpty())
        bytes += "SOAPAction: \"" + soapAction + "\"\r\n";
    if (method == "POST" || !body.isEmpty())
        bytes += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return bytes + "\r\n" + body;
}

} // namespace

// The event loop a transfer waits in, its idle timer and deadline.
struct UpdateTransfer::Timing {
    QEventLoop loop;
    QTimer idle;
    QTimer whole;
    QString failure;
    // Set when the wait of the current exchange is over.
    bool over = false;

    void end()
    {
        over = true;
        loop.quit();
    }
    void stop(const QString &why)
    {
        if (failure.isEmpty())
            failure = why;
        end();
    }
};

UpdateTransfer::UpdateTransfer() = default;

UpdateTransfer::~UpdateTransfer() = default;

void UpdateTransfer::dropConnection()
{
    if (m_socket) {
        m_socket->disconnect();
        m_socket->abort();
        m_socket.reset();
    }
}

bool UpdateTransfer::connectionFor(const QUrl &url)
{
    const QString host = url.host();
    const int port = url.port(443);
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState && m_socket->isEncrypted()
        && m_socket->bytesAvailable() == 0 && host == m_host && port == m_port)
        return true;
    dropConnection();
    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    const QNetworkProxy proxy = proxies.value(0, QNetworkProxy(QNetworkProxy::NoProxy));
    m_throughProxy = proxy.type() != QNetworkProxy::NoProxy && proxy.type() != QNetworkProxy::DefaultProxy;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!trustedAuthorities().isEmpty())
        tls.setCaCertificates(trustedAuthorities());
    m_socket = std::make_unique<QSslSocket>();
    m_socket->setProxy(m_throughProxy ? proxy : QNetworkProxy(QNetworkProxy::NoProxy));
    m_socket->setSslConfiguration(tls);
    // The connection waits while a piece is handled, instead of piling up
    // what a fast server sends meanwhile.
    m_socket->setReadBufferSize(PieceSize);
    m_host = host;
    m_port = port;
    return false;
}

void UpdateTransfer::exchange(const Request &request, HttpReplyReader &reader, Timing &timing, QString &failure)
{
    const QByteArray bytes = requestBytes(request.method, request.url, request.contentType, request.soapAction, request.body);
    for (int attempt = 1;; ++attempt) {
        const bool reused = connectionFor(request.url);
        QSslSocket *socket = m_socket.get();
        QString tlsFailure;
        QAbstractSocket::SocketError socketError = QAbstractSocket::UnknownSocketError;
        bool cut = false;
        timing.over = false;
        const auto readAvailable = [&] {
            while (!timing.over && socket->bytesAvailable() > 0) {
                timing.idle.start();
                // What waits is taken whole when it fits, without a copy.
                const QByteArray piece = socket->bytesAvailable() <= PieceSize ? socket->readAll() : socket->read(PieceSize);
                if (!reader.feed(piece) || reader.done())
                    timing.end();
            }
        };
        {
            // The handlers hold this call's locals: they go with `handlers`.
            QObject handlers;
            QObject::connect(socket, &QSslSocket::readyRead, &handlers, readAvailable);
            QObject::connect(socket, &QSslSocket::encryptedBytesWritten, &handlers, [&] { timing.idle.start(); });
            QObject::connect(socket, &QSslSocket::sslErrors, &handlers, [&](const QList<QSslError> &errors) {
                // Nothing is ignored: the handshake fails; here only the reason is taken.
                for (const QSslError &e : errors) {
                    if (e.error() == QSslError::HostNameMismatch)
                        tlsFailure = QStringLiteral("Palvelimen varmenne on annettu toiselle nimelle kuin %1, yhteyttä "
                                                    "ei muodostettu.")
                                         .arg(request.url.host());
                    else if (tlsFailure.isEmpty())
                        tlsFailure = QStringLiteral("Palvelimen varmenteeseen ei luoteta (%1), yhteyttä ei muodostettu.")
                                         .arg(e.errorString());
                }
            });
            QObject::connect(socket, &QAbstractSocket::errorOccurred, &handlers, [&](QAbstractSocket::SocketError e) {
                socketError = e;
                cut = true;
                timing.end();
            });
            QObject::connect(socket, &QAbstractSocket::disconnected, &handlers, [&] {
                cut = true;
                timing.end();
            });
            if (!reused)
                socket->connectToHostEncrypted(m_host, quint16(m_port));
            socket->write(bytes);
            if (!timing.over && socket->state() != QAbstractSocket::UnconnectedState)
                timing.loop.exec();
            if (cut && failure.isEmpty()) {
                // What came before the end is still read.
                timing.over = false;
                readAvailable();
            }
        }
        cut = cut || socket->state() == QAbstractSocket::UnconnectedState;
        // Ended by a limit, a handler or the answer's end, or cut meanwhile.
        if (!cut || !failure.isEmpty() || !timing.failure.isEmpty() || reader.done() || !reader.error().isEmpty())
            return;
        const bool closedCleanly = socketError == QAbstractSocket::RemoteHostClosedError
                                   || socketError == QAbstractSocket::UnknownSocketError;
        // A kept connection the server closed meanwhile: once more on a new one.
        if (reused && attempt == 1 && closedCleanly && !reader.receivedAny())
            continue;
        if (closedCleanly && reader.finish())
            return;
        failure = !tlsFailure.isEmpty() ? tlsFailure
                  : closedCleanly       ? reader.error()
                                        : connectionError(socketError, m_throughProxy);
        return;
    }
}

// Runs one request to its end, following its redirects. `check` looks at
// the final answer's head; `sink` takes each piece of its body and returns
// false to end the transfer with the reason it sets.
UpdateTransfer::Result UpdateTransfer::run(Request request, qint64 limit, int deadline, const HeadCheck &check,
                                           const Sink &sink, const std::function<void(qint64, qint64)> &progress)
{
    Result result;
    if (!IsUpdateAddress(request.url)) {
        result.error = QStringLiteral("Osoite %1 ei ole suojattu https-osoite, siihen ei oteta yhteyttä.")
                           .arg(request.url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
        return result;
    }
    Timing timing;
    timing.idle.setSingleShot(true);
    timing.idle.setInterval(idleLimit());
    QObject::connect(&timing.idle, &QTimer::timeout, &timing.loop, [&] {
        timing.stop(QStringLiteral("Palvelimelta ei tullut tietoa %1 sekuntiin, siirto keskeytettiin.").arg((idleLimit() + 999) / 1000));
    });
    timing.whole.setSingleShot(true);
    timing.whole.setInterval(fixedDeadline() > 0 ? fixedDeadline() : deadline);
    QObject::connect(&timing.whole, &QTimer::timeout, &timing.loop, [&] {
        timing.stop(QStringLiteral("Siirto ei valmistunut %1 sekunnissa, se keskeytettiin.").arg((timing.whole.interval() + 999) / 1000));
    });
    timing.idle.start();
    timing.whole.start();

    QString failure;
    for (int redirects = 0;; ++redirects) {
        HttpReplyReader reader;
        QUrl next;
        qint64 discarded = 0;
        reader.onHead = [&] {
            const int status = reader.status();
            const bool redirect = (status >= 301 && status <= 303) || status == 307 || status == 308;
            if (redirect && !reader.location().isEmpty()) {
                if (redirects == RedirectLimit) {
                    failure = QStringLiteral("Palvelin ohjasi siirron uudelleen yli %1 kertaa, siirto keskeytettiin.")
                                  .arg(RedirectLimit);
                    return false;
                }
                const QUrl location = QUrl::fromEncoded(reader.location(), QUrl::StrictMode);
                next = request.url.resolved(location);
                if (!location.isValid() || !next.isValid()) {
                    failure = QStringLiteral("Palvelin ohjasi virheelliseen osoitteeseen, siirto keskeytettiin.");
                    return false;
                }
                if (!IsUpdateAddress(next)) {
                    failure = QStringLiteral("Palvelin ohjasi suojaamattomaan osoitteeseen, siirto keskeytettiin.");
                    return false;
                }
                return true;
            }
            result.status = status;
            if (reader.contentLength() > limit) {
                failure = tooLarge(limit);
                return false;
            }
            QString why;
            if (check && !check(reader, why)) {
                failure = why;
                return false;
            }
            return true;
        };
        reader.onBody = [&](const QByteArray &piece) {
            if (!next.isEmpty()) {
                // A redirect's page is read past, within the limit of an answer.
                discarded += piece.size();
                if (discarded <= AnswerLimit)
                    return true;
                failure = tooLarge(AnswerLimit);
                return false;
            }
            if (piece.size() > limit - result.received) {
                failure = tooLarge(limit);
                return false;
            }
            result.received += piece.size();
            QString why;
            if (!sink(piece, why)) {
                failure = why;
                return false;
            }
            if (progress)
                progress(result.received, qMax(reader.contentLength(), qint64(0)));
            return true;
        };
        exchange(request, reader, timing, failure);
        if (failure.isEmpty())
            failure = timing.failure.isEmpty() ? reader.error() : timing.failure;
        if (!reader.keepAlive() || !failure.isEmpty())
            dropConnection();
        if (!failure.isEmpty() || next.isEmpty())
            break;
        // As browsers do: 301 and 302 after a post, and 303, fetch the new
        // address; 307 and 308 repeat the request as it was.
        if (reader.status() == 303 || (request.method == "POST" && reader.status() <= 302)) {
            request.method = "GET";
            request.body.clear();
            request.contentType.clear();
            request.soapAction.clear();
        }
        request.url = next;
    }
    timing.idle.stop();
    timing.whole.stop();
    result.error = failure;
    result.ok = failure.isEmpty();
    return result;
}

UpdateTransfer::Result UpdateTransfer::post(const QUrl &url, const QByteArray &soapAction, const QByteArray &envelope)
{
    QByteArray answer;
    Result result = run({"POST", url, "text/xml; charset=utf-8", soapAction, envelope}, AnswerLimit, AnswerDeadlineMs, {},
                        [&](const QByteArray &piece, QString &) {
                            answer += piece;
                            return true;
                        });
    result.body = answer;
    if (result.ok && result.status != 200 && result.status != 500) {
        result.ok = false;
        result.error = QStringLiteral("Päivityspalvelu vastasi virheellä %1.").arg(result.status);
    }
    return result;
}

UpdateTransfer::Result UpdateTransfer::get(const QUrl &url, qint64 limit)
{
    QByteArray answer;
    Result result = run({"GET", url, {}, {}, {}}, limit, AnswerDeadlineMs, {}, [&](const QByteArray &piece, QString &) {
        answer += piece;
        return true;
    });
    result.body = answer;
    if (result.ok && (result.status < 200 || result.status > 299)) {
        result.ok = false;
        result.error = QStringLiteral("Palvelin vastasi virheellä %1 osoitteelle %2.")
                           .arg(result.status)
                           .arg(url.toDisplayString(QUrl::RemoveQuery));
    }
    return result;
}

UpdateTransfer::Result UpdateTransfer::download(const QUrl &url, const Sink &sink,
                                                const std::function<void(qint64, qint64)> &progress)
{
    qint64 announced = -1;
    const auto check = [&](const HttpReplyReader &head, QString &) {
        announced = head.chunked() ? -1 : head.contentLength();
        // An error page is not read at all.
        return head.status() >= 200 && head.status() <= 299;
    };
    Result result = run({"GET", url, {}, {}, {}}, packageLimit(), PackageDeadlineMs, check, sink, progress);
    if (!result.ok)
        return result;
    if (result.status < 200 || result.status > 299)
        result.error = QStringLiteral("Palvelin vastasi virheellä %1 osoitteelle %2.")
                           .arg(result.status)
                           .arg(url.toDisplayString(QUrl::RemoveQuery));
    else if (announced < 0)
        result.error = QStringLiteral("Palvelin ei kertonut päivityspaketin kokoa, pakettia ei hyväksytty.");
    else if (result.received != announced)
        result.error = QStringLiteral("Päivityspaketin lataus jäi kesken (%1 / %2 tavua).").arg(result.received).arg(announced);
    result.ok = result.error.isEmpty();
    return result;
}

void UpdateTransfer::setTrustedAuthorities(const QList<QSslCertificate> &authorities)
{
    trustedAuthorities() = authorities;
}

void UpdateTransfer::setIdleLimit(int milliseconds)
{
    idleLimit() = milliseconds > 0 ? milliseconds : IdleLimitMs;
}

void UpdateTransfer::setDeadline(int milliseconds)
{
    fixedDeadline() = std::max(milliseconds, 0);
}

void UpdateTransfer::setPackageLimit(qint64 bytes)
{
    packageLimit() = bytes > 0 ? bytes : PackageLimit;
}
