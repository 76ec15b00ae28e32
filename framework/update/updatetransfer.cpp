#include "framework/update/updatetransfer.h"

#include "framework/update/updateaddress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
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

// The proxies the system's settings give for each address.
class SystemProxies : public QNetworkProxyFactory {
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        return systemProxyForQuery(query);
    }
};

// The reason of a failed transfer; `throughProxy` when the system's
// settings sent it through a proxy, which is then the first suspect of a
// connection that was not made.
QString networkError(const QNetworkReply &reply, bool throughProxy)
{
    const QString proxyFailed = QStringLiteral("Välityspalvelimen (proxy) kautta ei saatu yhteyttä palvelimeen. "
                                               "Tarkista järjestelmän välityspalvelinasetukset.");
    switch (reply.error()) {
    case QNetworkReply::TooManyRedirectsError:
        return QStringLiteral("Palvelin ohjasi siirron uudelleen yli %1 kertaa, siirto keskeytettiin.")
            .arg(reply.request().maximumRedirectsAllowed());
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::UnknownProxyError:
        return proxyFailed;
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("Välityspalvelin (proxy) vaatii tunnistautumisen, jota ohjelma ei tee. Tarkista "
                              "järjestelmän välityspalvelinasetukset.");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Palvelimen varmenne ei kelpaa, yhteyttä ei muodostettu.");
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::UnknownNetworkError:
        return throughProxy ? proxyFailed : QStringLiteral("Palvelimeen ei saatu yhteyttä.");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("Palvelin katkaisi yhteyden kesken siirron.");
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("Palvelin ohjasi suojaamattomaan osoitteeseen, siirto keskeytettiin.");
    case QNetworkReply::OperationCanceledError:
        return QString();
    default:
        return QStringLiteral("Tiedonsiirto epäonnistui (virhe %1).").arg(int(reply.error()));
    }
}

} // namespace

UpdateTransfer::UpdateTransfer()
    : m_manager(std::make_unique<QNetworkAccessManager>())
{
    m_manager->setStrictTransportSecurityEnabled(true);
    m_manager->setProxyFactory(new SystemProxies);
}

UpdateTransfer::~UpdateTransfer() = default;

// Runs one request to its end. `sink` takes each piece of the answer and
// returns false to end the transfer with the error it sets.
UpdateTransfer::Result UpdateTransfer::run(const QUrl &url,
                                           const std::function<QNetworkReply *(QNetworkAccessManager &, QNetworkRequest &)> &send,
                                           qint64 limit, int deadline, const Sink &sink, const std::function<void(qint64, qint64)> &progress)
{
    UpdateTransfer::Result result;
    if (!IsUpdateAddress(url)) {
        result.error = QStringLiteral("Osoite %1 ei ole suojattu https-osoite, siihen ei oteta yhteyttä.")
                           .arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
        return result;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setHeader(QNetworkRequest::UserAgentHeader, QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!trustedAuthorities().isEmpty())
        tls.setCaCertificates(trustedAuthorities());
    request.setSslConfiguration(tls);

    const QList<QNetworkProxy> proxies = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    const bool throughProxy = !proxies.isEmpty() && proxies.first().type() != QNetworkProxy::NoProxy;
    QNetworkReply *reply = send(*m_manager, request);
    // The network waits while a piece is handled, instead of piling up
    // what a fast server sends meanwhile.
    reply->setReadBufferSize(PieceSize);
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(idleLimit());
    QString failure;
    const auto stop = [&](const QString &why) {
        if (failure.isEmpty())
            failure = why;
        reply->abort();
    };
    QObject::connect(&idle, &QTimer::timeout, reply, [&] {
        stop(QStringLiteral("Palvelimelta ei tullut tietoa %1 sekuntiin, siirto keskeytettiin.").arg((idleLimit() + 999) / 1000));
    });
    QTimer whole;
    whole.setSingleShot(true);
    whole.setInterval(fixedDeadline() > 0 ? fixedDeadline() : deadline);
    QObject::connect(&whole, &QTimer::timeout, reply, [&] {
        stop(QStringLiteral("Siirto ei valmistunut %1 sekunnissa, se keskeytettiin.").arg((whole.interval() + 999) / 1000));
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&](const QList<QSslError> &errors) {
        // Nothing is ignored: the handshake fails; here only the reason is taken.
        for (const QSslError &e : errors) {
            if (e.error() == QSslError::HostNameMismatch)
                failure = QStringLiteral("Palvelimen varmenne on annettu toiselle nimelle kuin %1, yhteyttä ei muodostettu.")
                              .arg(url.host());
            else if (failure.isEmpty())
                failure = QStringLiteral("Palvelimen varmenteeseen ei luoteta (%1), yhteyttä ei muodostettu.")
                              .arg(e.errorString());
        }
    });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&](const QUrl &to) {
        if (!IsUpdateAddress(to))
            stop(QStringLiteral("Palvelin ohjasi suojaamattomaan osoitteeseen, siirto keskeytettiin."));
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit)
            stop(QStringLiteral("Palvelimen vastaus on liian suuri (yli %1 tavua), siirto keskeytettiin.").arg(limit));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        idle.start();
        while (failure.isEmpty() && reply->bytesAvailable() > 0) {
            // One byte past the limit is enough to know the answer outgrows it.
            const qint64 room = limit - result.received;
            const qint64 most = qMin(PieceSize, room + 1);
            // What waits is taken whole when it fits, without a copy.
            const QByteArray piece = reply->bytesAvailable() <= most ? reply->readAll() : reply->read(most);
            if (piece.isEmpty())
                return;
            if (piece.size() > room) {
                stop(QStringLiteral("Palvelimen vastaus on liian suuri (yli %1 tavua), siirto keskeytettiin.").arg(limit));
                return;
            }
            result.received += piece.size();
            QString why;
            if (!sink(piece, why)) {
                stop(why);
                return;
            }
            if (progress)
                progress(result.received, reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
        }
    });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [&] { idle.start(); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    idle.start();
    whole.start();
    if (!reply->isFinished())
        loop.exec();
    idle.stop();
    whole.stop();

    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!failure.isEmpty())
        result.error = failure;
    else if (reply->error() != QNetworkReply::NoError && !(result.status >= 400 && result.status < 600))
        result.error = networkError(*reply, throughProxy);
    else if (!IsUpdateAddress(reply->url()))
        result.error = QStringLiteral("Palvelin ohjasi suojaamattomaan osoitteeseen, siirto keskeytettiin.");
    result.ok = result.error.isEmpty();
    // The handlers hold this call's locals.
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    reply->deleteLater();
    return result;
}

UpdateTransfer::Result UpdateTransfer::post(const QUrl &url, const QByteArray &soapAction, const QByteArray &envelope)
{
    QByteArray answer;
    Result result = run(
        url,
        [&](QNetworkAccessManager &manager, QNetworkRequest &request) {
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/xml; charset=utf-8"));
            request.setRawHeader("SOAPAction", '"' + soapAction + '"');
            return manager.post(request, envelope);
        },
        AnswerLimit, AnswerDeadlineMs,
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
    Result result = run(
        url, [](QNetworkAccessManager &manager, QNetworkRequest &request) { return manager.get(request); }, limit,
        AnswerDeadlineMs,
        [&](const QByteArray &piece, QString &) {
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
    int status = 0;
    Result result = run(
        url,
        [&](QNetworkAccessManager &manager, QNetworkRequest &request) {
            QNetworkReply *reply = manager.get(request);
            QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&announced, &status, reply] {
                const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
                announced = length.isValid() ? length.toLongLong() : -1;
                status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            });
            return reply;
        },
        packageLimit(), PackageDeadlineMs,
        [&](const QByteArray &piece, QString &why) {
            // An error page is not written to the package.
            return status < 200 || status > 299 || sink(piece, why);
        },
        progress);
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
