/*
 * Runs HTTPS requests with libcurl and follows their redirects itself. run checks the address,
 * then makes one Exchange per hop, giving it the time left of the whole deadline, and calls
 * exchange. exchange sets up a fresh easy handle, runs it on the object's CurlLoop, and turns
 * libcurl's code and any callback's reason into one failure text. onHeader, onBody, onProgress and
 * onConnected fill the Exchange as the answer arrives. post, get and download choose the limit,
 * deadline and sink, then judge the final status. The test settings are function-local statics
 * shared by every object.
 */
#include "framework/update/updatetransfer.h"

#include "framework/update/curlfailure.h"
#include "framework/update/curlloop.h"
#include "framework/update/updateaddress.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkProxyFactory>

#include <memory>

namespace {

// Empty means libcurl's own trust store, since exchange replaces the store only when this list has
// certificates.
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

// Zero means no fixed deadline, so run keeps the deadline its caller gives.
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

// Rounds up to whole seconds, because CURLOPT_LOW_SPEED_TIME takes seconds: 30000 gives 30, 1500
// gives 2, 1 gives 1, 0 gives 0.
int seconds(qint64 milliseconds)
{
    return int((milliseconds + 999) / 1000);
}

// 300 and 304 are not redirects here, so their answers are final.
bool isRedirect(long status)
{
    return (status >= 301 && status <= 303) || status == 307 || status == 308;
}

// The proxy the system's settings name for `url`, as libcurl takes it;
// empty for none.
QByteArray proxyFor(const QUrl &url)
{
    // Takes the first proxy the system names, and no proxy when the list is empty.
    const QNetworkProxy proxy =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url)).value(0, QNetworkProxy(QNetworkProxy::NoProxy));
    QUrl address;
    // With socks5h the proxy resolves the host name. Any other type, including NoProxy, gives an
    // empty result and so a direct connection.
    if (proxy.type() == QNetworkProxy::HttpProxy)
        address.setScheme(QStringLiteral("http"));
    else if (proxy.type() == QNetworkProxy::Socks5Proxy)
        address.setScheme(QStringLiteral("socks5h"));
    else
        return {};
    // Only the host and port are carried, not the proxy's user or password.
    address.setHost(proxy.hostName());
    address.setPort(proxy.port());
    return address.toEncoded();
}

// The program's file name, in printable ASCII.
QByteArray userAgent()
{
    QByteArray agent = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLatin1();
    // toLatin1 turns characters outside Latin-1 into '?'. A byte at or above 0x80 fails one of the
    // two tests whether char is signed or not, so it becomes '_'.
    for (char &c : agent)
        if (c < 0x20 || c > 0x7e)
            c = '_';
    return agent;
}

// The deleters let unique_ptr free the handle and the header list on every return path of
// exchange.
struct EasyDeleter {
    void operator()(CURL *easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

} // namespace

// One request's answer as it comes, and the limits it is read within.
struct UpdateTransfer::Exchange {
    // The most body bytes the sink may get. It is checked before each piece is handed on.
    qint64 limit = 0;
    bool packageOnly = false;
    const Sink *sink = nullptr;
    const Progress *progress = nullptr;
    // The whole transfer's deadline, and the time left of it.
    int deadline = 0;
    qint64 timeLeft = 0;
    bool throughProxy = false;

    CURL *easy = nullptr;
    // The reason a callback ended the transfer with.
    QString failure;
    // The connection to the server was made (or a kept one taken) and the request sent.
    bool connected = false;
    // Counted over every head of the answer, including interim answers and trailers, against
    // HeadLimit.
    qint64 headBytes = 0;
    // Set by the blank line that ends a head and cleared by each status line, so it tells whether
    // the last head was complete.
    bool headEnded = false;
    bool encoded = false;
    // Comes from the latest head only, because each status line clears it.
    QByteArray location;
    bool bodyStarted = false;
    // The answer is a redirect: its page is read past.
    bool redirect = false;
    // An error page was left unread.
    bool leftUnread = false;
    long status = 0;
    // -1 when the answer gave no length.
    qint64 announced = -1;
    qint64 received = 0;
    // Bytes of a redirect's page, which are read past without reaching the sink.
    qint64 discarded = 0;

    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    // libcurl calls this once the connection is ready, just before it sends the request. It only
    // records that fact.
    static int onConnected(void *self, char *, char *, int, int)
    {
        static_cast<Exchange *>(self)->connected = true;
        return CURL_PREREQFUNC_OK;
    }
    bool body(const char *data, qint64 size);
};

// Each line of the answer's heads (interim answers' and trailers' too).
size_t UpdateTransfer::Exchange::onHeader(char *data, size_t size, size_t count, void *self)
{
    Exchange &x = *static_cast<Exchange *>(self);
    const size_t bytes = size * count;
    x.headBytes += qint64(bytes);
    // Returning fewer bytes than given makes libcurl abort. failure is set first, so exchange
    // reports this reason instead of libcurl's code.
    if (x.headBytes > HeadLimit) {
        x.failure =
            QStringLiteral("Palvelimen vastauksen otsakkeet ovat liian suuret (yli %1 tavua), siirto keskeytettiin.")
                .arg(HeadLimit);
        return 0;
    }
    const QByteArray line = QByteArray(data, qsizetype(bytes)).trimmed();
    const qsizetype colon = line.indexOf(':');
    // A status line starts a new head. After "HTTP/1.1 100 Continue", a blank line and "HTTP/1.1
    // 200 OK", headEnded is false again until the second head's blank line.
    if (line.startsWith("HTTP/")) {
        x.headEnded = false;
        x.encoded = false;
        x.location.clear();
    } else if (line.isEmpty()) {
        x.headEnded = true;
    } else if (colon > 0) {
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "location")
            x.location = value;
        else if (name == "content-encoding")
            for (const QByteArray &coding : value.split(','))
                x.encoded = x.encoded || !QList<QByteArray>{"", "identity"}.contains(coding.trimmed().toLower());
    }
    return bytes;
}

size_t UpdateTransfer::Exchange::onBody(char *data, size_t size, size_t count, void *self)
{
    Exchange &x = *static_cast<Exchange *>(self);
    const size_t bytes = size * count;
    // Returning 0 makes libcurl end the transfer with CURLE_WRITE_ERROR.
    return x.body(data, qint64(bytes)) ? bytes : 0;
}

bool UpdateTransfer::Exchange::body(const char *data, qint64 size)
{
    // The first piece comes after the final head, so the status and announced length are known by
    // now.
    if (!bodyStarted) {
        bodyStarted = true;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        announced = length;
        // A redirect status without Location counts as a final answer, and its body is read
        // normally.
        redirect = isRedirect(status) && !location.isEmpty();
        // A compressed redirect page is allowed, since its bytes are thrown away.
        if (!redirect && encoded) {
            failure = QStringLiteral("Palvelimen vastaus on pakattu (Content-Encoding), eikä ohjelma ota pakattua "
                                     "vastausta vastaan, siirto keskeytettiin.");
            return false;
        }
        // An error page is not read at all.
        if (!redirect && packageOnly && (status < 200 || status > 299)) {
            leftUnread = true;
            return false;
        }
    }
    if (redirect) {
        // Redirect pages are bounded by AnswerLimit: a piece that brings the count to 65537 ends
        // the transfer.
        discarded += size;
        if (discarded <= AnswerLimit)
            return true;
        failure = AnswerTooLargeText(AnswerLimit);
        return false;
    }
    // Written as a subtraction so the sum cannot overflow. With limit 100, received 90 and size
    // 20, the test 20 > 10 fails the transfer, and none of that piece reaches the sink.
    if (size > limit - received) {
        failure = AnswerTooLargeText(limit);
        return false;
    }
    received += size;
    QString why;
    if (!(*sink)(QByteArray(data, qsizetype(size)), why)) {
        failure = why;
        return false;
    }
    // progress may be an empty function. An unknown length (-1) is reported as 0.
    if (*progress)
        (*progress)(received, qMax(announced, qint64(0)));
    return true;
}

// Called as a transfer through a proxy goes on: a refusal of CONNECT is
// final (the program does not authenticate), so its page is not read.
int UpdateTransfer::Exchange::onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    Exchange &x = *static_cast<Exchange *>(self);
    long status = 0;
    // CONNECTCODE is the proxy's answer to CONNECT, and it is 0 until that answer comes. Returning
    // nonzero aborts the transfer with the reason already stored.
    curl_easy_getinfo(x.easy, CURLINFO_HTTP_CONNECTCODE, &status);
    if (status < 300)
        return 0;
    x.failure = ProxyRefusedText(status);
    return 1;
}

UpdateTransfer::UpdateTransfer()
    : m_loop(std::make_unique<CurlLoop>())
{
}

UpdateTransfer::~UpdateTransfer() = default;

void UpdateTransfer::exchange(const Request &request, Exchange &x)
{
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    // The callbacks read libcurl's info through x.easy, which is valid only during this call.
    x.easy = easy.get();
    CURL *e = easy.get();
    curl_easy_setopt(e, CURLOPT_URL, request.url.toEncoded().constData());
    // Only https, both at first and on redirects. libcurl follows no redirect, so run can apply
    // its own rules to each one.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_UNRESTRICTED_AUTH, 0L);
    curl_easy_setopt(e, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // When test authorities are set, libcurl gets its own copy of their PEM text. CAINFO and
    // CAPATH are cleared so that only these authorities are trusted.
    QByteArray authorities;
    for (const QSslCertificate &c : trustedAuthorities())
        authorities += c.toPem();
    if (!authorities.isEmpty()) {
        curl_blob blob{authorities.data(), size_t(authorities.size()), CURL_BLOB_COPY};
        curl_easy_setopt(e, CURLOPT_CAINFO_BLOB, &blob);
        curl_easy_setopt(e, CURLOPT_CAINFO, nullptr);
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    const QByteArray proxy = proxyFor(request.url);
    x.throughProxy = !proxy.isEmpty();
    // An empty string makes libcurl use no proxy at all, not even one from the environment.
    curl_easy_setopt(e, CURLOPT_PROXY, proxy.constData());
    curl_easy_setopt(e, CURLOPT_HTTPPROXYTUNNEL, 1L);
    // Tunnelling uses CONNECT. The proxy's own head is kept out of onHeader, so it neither counts
    // toward HeadLimit nor resets the head state.
    curl_easy_setopt(e, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (x.throughProxy) {
        // The progress callback runs only through a proxy, to catch a refused CONNECT early.
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Exchange::onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &x);
    }
    const QByteArray agent = userAgent();
    curl_easy_setopt(e, CURLOPT_USERAGENT, agent.constData());
    std::unique_ptr<curl_slist, ListDeleter> headers;
    if (request.method == "POST") {
        const QByteArray action = "SOAPAction: \"" + request.soapAction + '"';
        // An empty "Expect:" stops libcurl from waiting for 100 Continue. The header list and
        // request.body must outlive the run, since libcurl keeps pointers to them.
        for (const char *line : {"Content-Type: text/xml; charset=utf-8", action.constData(), "Expect:"})
            headers.reset(curl_slist_append(headers.release(), line));
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body.constData());
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Exchange::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &x);
    curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, &Exchange::onConnected);
    curl_easy_setopt(e, CURLOPT_PREREQDATA, &x);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Exchange::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &x);
    // This bounds each piece onBody gets to PieceSize bytes.
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, long(PieceSize));
    // The larger of the two limits, so that a redirect page of up to AnswerLimit is not refused
    // under a small limit, such as get with 1000 bytes.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(qMax(x.limit, AnswerLimit)));
    // No data for the idle limit, on the connection or in the answer, ends the transfer.
    const int idle = seconds(idleLimit());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, long(idle) * 1000);
    // The transfer ends when fewer than 1 byte a second arrives over the idle seconds.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(idle));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(x.timeLeft));

    QElapsedTimer clock;
    clock.start();
    const CURLcode code = m_loop->run(e);
    // Read again because an answer without a body never reaches onBody.
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &x.status);
    curl_off_t length = -1;
    curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    x.announced = length;
    // A callback's reason wins, since libcurl's code is then only the abort it caused.
    if (!x.failure.isEmpty())
        return;
    // A head cut short is not an answer, whatever libcurl made of it.
    if (code == CURLE_OK && !x.headEnded) {
        x.failure = QStringLiteral("Palvelin katkaisi yhteyden kesken siirron.");
        return;
    }
    // Success, or an error page that was left unread on purpose.
    if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && x.leftUnread))
        return;
    CurlFailure f;
    f.code = code;
    f.throughProxy = x.throughProxy;
    f.connected = x.connected;
    f.headEnded = x.headEnded;
    // Elapsed time against timeLeft tells a passed deadline from an idle timeout. The message
    // shows the whole deadline, not what was left of it.
    f.pastDeadline = clock.elapsed() >= x.timeLeft;
    f.deadlineSeconds = seconds(x.deadline);
    curl_easy_getinfo(e, CURLINFO_SSL_VERIFYRESULT, &f.verifyResult);
    f.host = request.url.host();
    f.idleSeconds = idle;
    f.limit = x.limit;
    x.failure = CurlFailureText(f);
}

UpdateTransfer::Result UpdateTransfer::run(Request request, qint64 limit, int deadline, bool packageOnly,
                                           const Sink &sink, const Progress &progress)
{
    Result result;
    // Checked before any connection is made.
    if (!IsUpdateAddress(request.url)) {
        result.error = QStringLiteral("Osoite %1 ei ole suojattu https-osoite, siihen ei oteta yhteyttä.")
                           .arg(request.url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery));
        return result;
    }
    if (fixedDeadline() > 0)
        deadline = fixedDeadline();
    QElapsedTimer clock;
    clock.start();
    // The check comes after an answer: redirects 0 to 5 means up to six exchanges, so five
    // redirects are followed and a sixth redirect answer is an error.
    for (int redirects = 0;; ++redirects) {
        Exchange x;
        x.limit = limit;
        x.packageOnly = packageOnly;
        x.sink = &sink;
        x.progress = &progress;
        x.deadline = deadline;
        // The deadline covers every hop together. It is at least 1 ms, because a timeout of 0
        // means none to libcurl. With a 120000 ms deadline and 119500 ms elapsed, 500 are left;
        // past the deadline, 1.
        x.timeLeft = qMax(deadline - clock.elapsed(), qint64(1));
        exchange(request, x);
        // Bytes received are reported even on failure.
        result.received = x.received;
        if (!x.failure.isEmpty()) {
            result.error = x.failure;
            return result;
        }
        result.status = int(x.status);
        result.announced = x.announced;
        if (!isRedirect(x.status) || x.location.isEmpty())
            break;
        if (redirects == RedirectLimit) {
            result.error = QStringLiteral("Palvelin ohjasi siirron uudelleen yli %1 kertaa, siirto keskeytettiin.")
                               .arg(RedirectLimit);
            return result;
        }
        // StrictMode refuses malformed text; resolved handles a relative Location.
        const QUrl location = QUrl::fromEncoded(x.location, QUrl::StrictMode);
        const QUrl next = request.url.resolved(location);
        if (!location.isValid() || !next.isValid()) {
            result.error = QStringLiteral("Palvelin ohjasi virheelliseen osoitteeseen, siirto keskeytettiin.");
            return result;
        }
        if (!IsUpdateAddress(next)) {
            result.error = QStringLiteral("Palvelin ohjasi suojaamattomaan osoitteeseen, siirto keskeytettiin.");
            return result;
        }
        // As browsers do: 301 and 302 after a post, and 303, fetch the new
        // address; 307 and 308 repeat the request as it was, but a post,
        // which carries the credentials, only to the same server.
        if (x.status == 303 || (request.method == "POST" && x.status <= 302)) {
            request.method = "GET";
            request.body.clear();
            request.soapAction.clear();
        } else if (request.method == "POST"
                   && (next.host() != request.url.host() || next.port(443) != request.url.port(443))) {
            result.error = QStringLiteral("Palvelin ohjasi päivityspalvelun kutsun toiselle palvelimelle (%1). "
                                          "Tunnuksia ei lähetetty sinne, ja siirto keskeytettiin.")
                               .arg(next.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery));
            return result;
        }
        request.url = next;
    }
    result.ok = true;
    return result;
}

UpdateTransfer::Result UpdateTransfer::post(const QUrl &url, const QByteArray &soapAction, const QByteArray &envelope)
{
    QByteArray answer;
    // The answer is kept in memory. The sink never refuses, and onBody keeps it within
    // AnswerLimit.
    Result result = run({"POST", url, soapAction, envelope}, AnswerLimit, AnswerDeadlineMs, false,
                        [&](const QByteArray &piece, QString &) {
                            answer += piece;
                            return true;
                        });
    result.body = answer;
    // 500 stays ok, so the SOAP fault's text in the body can be read.
    if (result.ok && result.status != 200 && result.status != 500) {
        result.ok = false;
        result.error = QStringLiteral("Päivityspalvelu vastasi virheellä %1.").arg(result.status);
    }
    return result;
}

UpdateTransfer::Result UpdateTransfer::get(const QUrl &url, qint64 limit)
{
    QByteArray answer;
    Result result = run({"GET", url, {}, {}}, limit, AnswerDeadlineMs, false, [&](const QByteArray &piece, QString &) {
        answer += piece;
        return true;
    });
    result.body = answer;
    // Only 2xx is ok. The body of an error answer is still returned.
    if (result.ok && (result.status < 200 || result.status > 299)) {
        result.ok = false;
        result.error = QStringLiteral("Palvelin vastasi virheellä %1 osoitteelle %2.")
                           .arg(result.status)
                           .arg(url.toDisplayString(QUrl::RemoveQuery));
    }
    return result;
}

UpdateTransfer::Result UpdateTransfer::download(const QUrl &url, const Sink &sink, const Progress &progress)
{
    // packageOnly keeps the sink from ever getting an error page. An answer with no announced
    // length is refused after the transfer.
    Result result = run({"GET", url, {}, {}}, packageLimit(), PackageDeadlineMs, true, sink, progress);
    if (!result.ok)
        return result;
    if (result.status < 200 || result.status > 299)
        result.error = QStringLiteral("Palvelin vastasi virheellä %1 osoitteelle %2.")
                           .arg(result.status)
                           .arg(url.toDisplayString(QUrl::RemoveQuery));
    else if (result.announced < 0)
        result.error = QStringLiteral("Palvelin ei kertonut päivityspaketin kokoa, pakettia ei hyväksytty.");
    // ok only when neither check found an error.
    result.ok = result.error.isEmpty();
    return result;
}

void UpdateTransfer::setTrustedAuthorities(const QList<QSslCertificate> &authorities)
{
    // Static, so it applies to every object's later transfers.
    trustedAuthorities() = authorities;
}

void UpdateTransfer::setIdleLimit(int milliseconds)
{
    idleLimit() = milliseconds > 0 ? milliseconds : IdleLimitMs;
}

void UpdateTransfer::setDeadline(int milliseconds)
{
    // Negative values count as 0, which means no fixed deadline.
    fixedDeadline() = std::max(milliseconds, 0);
}

void UpdateTransfer::setPackageLimit(qint64 bytes)
{
    packageLimit() = bytes > 0 ? bytes : PackageLimit;
}
