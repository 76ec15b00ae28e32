/*
 * Runs a local HTTPS server that plays the update service for client tests, plus helpers that make
 * a self-signed certificate and an Ed25519 signer. After kaynnista, each connection's bytes are
 * collected per socket in luePyynto, split into HTTP requests and handed to vastaa. POSTs go to
 * soapKutsu, which checks the SOAP call and answers from a queue per operation; other requests are
 * answered from the file table or with 404. laheta writes the answer in one of several delivery
 * modes. Calls, fetched paths, errors, connection count and sent bytes are kept under m_mutex and
 * read through the accessor methods.
 */
#include "paivityspalvelin.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QMutexLocker>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>
#include <QXmlStreamReader>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace paivitystesti {

namespace {

// Builds the extension from OpenSSL config text with the certificate as both issuer and subject,
// and throws if the text cannot be parsed.
void lisaaLaajennus(X509 *cert, int nid, const char *value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext)
        throw std::runtime_error("laajennus");
    // X509_add_ext stores its own copy, so the extension built here is freed right after.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// The data pointer belongs to the BIO, so the bytes are copied before the BIO is freed.
QByteArray bioText(BIO *bio)
{
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    return QByteArray(data, int(size));
}

} // namespace

Varmenne teeVarmenne(const QString &alternativeName)
{
    // Incremented on each call, so certificates made in one process never share a serial number.
    static long serial = 1;
    EVP_PKEY *key = EVP_EC_gen("P-256");
    X509 *cert = X509_new();
    // The version field is zero-based, so 2 makes an X.509 v3 certificate, which the extensions
    // below require.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    // Valid from one hour before now to one day after, so small clock differences do not make it
    // not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME *name = X509_get_subject_name(cert);
    const QByteArray cn = "Paivitystesti " + alternativeName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>(cn.constData()), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    // Marked as a CA with keyCertSign, so the same certificate can serve the connection and also
    // be the issuer the client checks against.
    lisaaLaajennus(cert, NID_basic_constraints, "critical,CA:TRUE");
    lisaaLaajennus(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
    // The argument is subjectAltName config text, in OpenSSL's type:value form.
    lisaaLaajennus(cert, NID_subject_alt_name, alternativeName.toUtf8().constData());
    X509_sign(cert, key, EVP_sha256());

    BIO *certBio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(certBio, cert);
    BIO *keyBio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(keyBio, key, nullptr, nullptr, 0, nullptr, nullptr);
    // Key and certificate pass to Qt through PEM text; the key type is EC because it came from
    // EVP_EC_gen.
    Varmenne v{QSslCertificate(bioText(certBio), QSsl::Pem), QSslKey(bioText(keyBio), QSsl::Ec, QSsl::Pem)};
    BIO_free(certBio);
    BIO_free(keyBio);
    X509_free(cert);
    EVP_PKEY_free(key);
    return v;
}

// The key is kept as an opaque pointer and freed in the destructor.
Allekirjoittaja::Allekirjoittaja()
    : m_key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"))
{
}

Allekirjoittaja::~Allekirjoittaja()
{
    EVP_PKEY_free(static_cast<EVP_PKEY *>(m_key));
}

QByteArray Allekirjoittaja::julkinen() const
{
    // An Ed25519 public key is exactly 32 raw bytes.
    QByteArray key(32, '\0');
    size_t size = 32;
    EVP_PKEY_get_raw_public_key(static_cast<EVP_PKEY *>(m_key), reinterpret_cast<unsigned char *>(key.data()), &size);
    return key;
}

QByteArray Allekirjoittaja::allekirjoita(const QByteArray &package) const
{
    // The signature covers the SHA-256 hash of the package, not the package itself, so a verifier
    // must hash the same way first.
    const QByteArray data = QCryptographicHash::hash(package, QCryptographicHash::Sha256);
    QByteArray signature(64, '\0');
    size_t size = 64;
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    // No digest is given because Ed25519 signs in one pass; the signature is always 64 bytes.
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, static_cast<EVP_PKEY *>(m_key));
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(signature.data()), &size,
                   reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
    EVP_MD_CTX_free(ctx);
    return signature;
}

} // namespace paivitystesti

// A POST to any other path is logged as an error but is still handled as a SOAP call.
const QString PaivitysPalvelin::Polku = QStringLiteral("/KQUpdate/KQpvSRV.dll/soap/IKQ_Get_KQpvSRV_200812");

namespace {

// Both the operation element and the SOAPAction header must carry this namespace.
const QString nimiavaruus = QStringLiteral("urn:KQ_Get_KQpvSRVIntf-IKQ_Get_KQpvSRV_200812");

// Expected parameter names in order per operation. For any other operation value() gives an empty
// list, which matches only a call with no parameters.
const QHash<QString, QStringList> &parametrit()
{
    static const QHash<QString, QStringList> p = {
        {QStringLiteral("CheckUpdateUser"),
         {"AAsiakasID", "ANettiSalasana", "AComputer", "AOperatingSystem", "AAppName", "AAppVersion"}},
        {QStringLiteral("UpdateFinished"),
         {"AComputer", "AOperatingSystem", "AAppName", "AAppVersion", "APvPaketti", "AResult", "AvirheKoodi",
          "AException"}},
    };
    return p;
}

// The operation element is named the operation plus Response, inside this namespace.
QByteArray kuori(const QString &operation, const QString &content)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>"
                           "<NS1:%1Response xmlns:NS1=\"%2\">%3</NS1:%1Response></SOAP-ENV:Body></SOAP-ENV:Envelope>")
                .arg(operation, nimiavaruus, content))
        .toUtf8();
}

QString xml(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

PaivitysPalvelin::PaivitysPalvelin(QObject *parent)
    : QObject(parent)
{
}

PaivitysPalvelin::~PaivitysPalvelin() = default;

// Port 0 lets the system pick a free port, read back by osoite, which must not be called before
// this. The client is not asked for a certificate. Returns false if listening fails.
bool PaivitysPalvelin::kaynnista(const paivitystesti::Varmenne &certificate)
{
    m_server = new QSslServer(this);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate.certificate);
    tls.setPrivateKey(certificate.key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server->setSslConfiguration(tls);
    connect(m_server, &QTcpServer::pendingConnectionAvailable, this, &PaivitysPalvelin::uusiYhteys);
    return m_server->listen(QHostAddress::LocalHost, 0);
}

QString PaivitysPalvelin::osoite() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_server->serverPort());
}

// Looked up by the exact request path, query included.
void PaivitysPalvelin::asetaTiedosto(const QString &path, const Vastaus &answer)
{
    m_files.insert(path, answer);
}

// Wraps the envelope as the body of an answer with its other fields left at their defaults.
void PaivitysPalvelin::lisaaSoapVastaus(const QString &operation, const QByteArray &envelope)
{
    Vastaus answer;
    answer.body = envelope;
    lisaaSoapVastaus(operation, answer);
}

void PaivitysPalvelin::lisaaSoapVastaus(const QString &operation, const Vastaus &answer)
{
    // Answers queue per operation; see soapKutsu for how they are taken.
    m_soap[operation].append(answer);
}

QByteArray PaivitysPalvelin::tarkistusVastaus(bool handled, int code, const QString &message, const QString &url,
                                              const QString &html, const QString &version)
{
    QString content = QStringLiteral("<return>%1</return><ACode>%2</ACode><AMessage>%3</AMessage>")
                          .arg(handled ? "true" : "false")
                          .arg(code)
                          .arg(xml(message));
    // The update packet is added only when a URL is given; otherwise the answer carries no update.
    if (!url.isEmpty())
        content += QStringLiteral("<AUpdatePacket><AppName>Vexaro</AppName><AppVersion>%1</AppVersion><URL>%2</URL>"
                                  "<HTML>%3</HTML></AUpdatePacket>")
                       .arg(xml(version), xml(url), xml(html));
    return kuori(QStringLiteral("CheckUpdateUser"), content);
}

QByteArray PaivitysPalvelin::valmisVastaus()
{
    return kuori(QStringLiteral("UpdateFinished"),
                 QStringLiteral("<return>true</return><ACode>1000</ACode><AMessage>Kiitos</AMessage>"));
}

QList<PaivitysPalvelin::Kutsu> PaivitysPalvelin::kutsut() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QStringList PaivitysPalvelin::haetut() const
{
    QMutexLocker lock(&m_mutex);
    return m_fetched;
}

QStringList PaivitysPalvelin::virheet() const
{
    QMutexLocker lock(&m_mutex);
    return m_errors;
}

int PaivitysPalvelin::yhteydet() const
{
    QMutexLocker lock(&m_mutex);
    return m_connections;
}

qint64 PaivitysPalvelin::lahetetty() const
{
    QMutexLocker lock(&m_mutex);
    return m_sent;
}

void PaivitysPalvelin::uusiYhteys()
{
    // Drains every pending connection, since one signal can stand for several.
    while (auto *socket = qobject_cast<QSslSocket *>(m_server->nextPendingConnection())) {
        {
            QMutexLocker lock(&m_mutex);
            ++m_connections;
        }
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { luePyynto(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            // The request buffer goes with the socket, and the socket is deleted once its signal
            // handling is done.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Bytes may have arrived before readyRead was connected, so they are read now instead of
        // waiting for another signal.
        if (socket->bytesAvailable() > 0)
            luePyynto(socket);
    }
}

void PaivitysPalvelin::luePyynto(QSslSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    // Bytes gather per socket, and the loop handles every complete request in the buffer, so
    // pipelined requests each get their answer.
    buffer += socket->readAll();
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        QHash<QByteArray, QByteArray> headers;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
        }
        // Header names are lower-cased above, so lookups are case-free; without Content-Length the
        // body is empty.
        const qsizetype length = headers.value("content-length", "0").toLongLong();
        // Example: a head ending at offset 120 with Content-Length 30 needs 120 + 4 + 30 = 154
        // bytes before it is answered.
        if (buffer.size() < end + 4 + length)
            return;
        const QByteArray body = buffer.mid(end + 4, length);
        buffer.remove(0, end + 4 + length);
        vastaa(socket, first.value(0), first.value(1), headers, body);
        // An answer that cut the connection leaves the rest of the buffer unanswered.
        if (socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void PaivitysPalvelin::vastaa(QSslSocket *socket, const QByteArray &method, const QByteArray &path,
                             const QHash<QByteArray, QByteArray> &headers, const QByteArray &body)
{
    if (method == "POST") {
        if (QString::fromUtf8(path) != Polku) {
            QMutexLocker lock(&m_mutex);
            m_errors.append(QStringLiteral("polku ") + QString::fromUtf8(path));
        }
        soapKutsu(socket, headers, body);
        return;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_fetched.append(QString::fromUtf8(path));
    }
    Vastaus answer;
    answer.status = 404;
    answer.body = "<html>Ei löydy</html>";
    laheta(socket, m_files.value(QString::fromUtf8(path), answer));
}

void PaivitysPalvelin::soapKutsu(QSslSocket *socket, const QHash<QByteArray, QByteArray> &headers, const QByteArray &body)
{
    Kutsu kutsu;
    QXmlStreamReader r(body);
    int depth = 0;
    int operationDepth = -1;
    QString current;
    // Depth counts open elements. Body's child is the operation and that element's children are
    // parameters; with Envelope at 1 and Body at 2, the operation is at 3 and parameters at 4.
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++depth;
            // Body is matched by local name only, whatever its namespace.
            if (r.name() == QLatin1String("Body"))
                operationDepth = depth + 1;
            else if (depth == operationDepth) {
                kutsu.operation = r.name().toString();
                if (r.namespaceUri() != nimiavaruus) {
                    QMutexLocker lock(&m_mutex);
                    m_errors.append(QStringLiteral("nimiavaruus ") + r.namespaceUri().toString());
                }
            } else if (depth == operationDepth + 1) {
                current = r.name().toString();
                kutsu.parameters.append(current);
                kutsu.values.insert(current, r.readElementText());
                // readElementText consumes the parameter's end element, so the end branch never
                // sees it and depth is lowered here.
                --depth;
            }
        } else if (r.isEndElement()) {
            --depth;
        }
    }
    QStringList errors;
    if (r.hasError())
        errors.append(QStringLiteral("XML ") + r.errorString());
    // The header must be the quoted namespace, a '#', then the operation name.
    const QByteArray action = '"' + (nimiavaruus + u'#' + kutsu.operation).toUtf8() + '"';
    if (headers.value("soapaction") != action)
        errors.append(QStringLiteral("SOAPAction ") + QString::fromUtf8(headers.value("soapaction")));
    if (!headers.value("content-type").startsWith("text/xml"))
        errors.append(QStringLiteral("Content-Type ") + QString::fromUtf8(headers.value("content-type")));
    // Names and order must match the list exactly.
    if (kutsu.parameters != parametrit().value(kutsu.operation))
        errors.append(QStringLiteral("parametrit ") + kutsu.operation + u' ' + kutsu.parameters.join(u','));
    {
        // The call is recorded even when it has errors, so tests can see what was sent.
        QMutexLocker lock(&m_mutex);
        m_calls.append(kutsu);
        m_errors += errors;
    }
    QList<Vastaus> &answers = m_soap[kutsu.operation];
    // Any error, or no answer queued for the operation, gets a 500 SOAP fault.
    if (!errors.isEmpty() || answers.isEmpty()) {
        Vastaus fault;
        fault.status = 500;
        fault.body = "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                     "<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode>"
                     "<faultstring>Virheellinen kutsu</faultstring></SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>";
        laheta(socket, fault);
        return;
    }
    // Answers are taken from the front while more than one remains; the last one is repeated for
    // every later call.
    laheta(socket, answers.size() > 1 ? answers.takeFirst() : answers.first());
}

void PaivitysPalvelin::laheta(QSslSocket *socket, const Vastaus &answer)
{
    // With raw bytes and a piece size, only the raw bytes go out, pieceBytes per timer tick: 10
    // bytes in pieces of 4 go as 4, 4 and 2, and then the timer is deleted.
    if (!answer.raw.isEmpty() && answer.pieceBytes > 0) {
        auto *tahti = new QTimer(socket);
        auto lahetetty = std::make_shared<qsizetype>(0);
        connect(tahti, &QTimer::timeout, socket, [socket, tahti, raw = answer.raw, pala = answer.pieceBytes, lahetetty] {
            socket->write(raw.mid(*lahetetty, pala));
            *lahetetty += pala;
            if (*lahetetty >= raw.size())
                tahti->deleteLater();
        });
        tahti->start(answer.trickleMs);
        return;
    }
    // Any status below 400 is labelled OK, any other Virhe.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + (answer.status < 400 ? " OK" : " Virhe") + "\r\n";
    head += "Content-Type: " + QByteArray(answer.body.startsWith("<?xml") ? "text/xml; charset=utf-8" : "application/octet-stream") + "\r\n";
    if (!answer.location.isEmpty())
        head += "Location: " + answer.location + "\r\n";
    // announced -2 or an endless answer gives no Content-Length and a Connection: close; a
    // non-negative announced value is sent in place of the real body size.
    if (answer.announced != -2 && !answer.endless)
        head += "Content-Length: " + QByteArray::number(answer.announced >= 0 ? answer.announced : answer.body.size()) + "\r\n";
    else
        head += "Connection: close\r\n";
    // Extra headers are added as given, so they must carry their own line ends; the empty line
    // ends the head.
    head += answer.headers + "\r\n";
    // Non-empty raw bytes are written in place of the built head.
    socket->write(answer.raw.isEmpty() ? head : answer.raw);
    // A stalled answer sends only the head and never the body.
    if (answer.stall)
        return;
    // Trickling sends one body byte per tick; the timer only stops, and goes with the socket, its
    // parent.
    if (answer.trickleMs > 0) {
        auto *tahti = new QTimer(socket);
        auto lahetetty = std::make_shared<qsizetype>(0);
        connect(tahti, &QTimer::timeout, socket, [socket, tahti, body = answer.body, lahetetty] {
            if (*lahetetty >= body.size()) {
                tahti->stop();
                return;
            }
            socket->write(body.constData() + (*lahetetty)++, 1);
        });
        tahti->start(answer.trickleMs);
        return;
    }
    if (answer.endless) {
        const QByteArray body = answer.body;
        // An endless head goes with little waiting on this side, so that
        // what it counts is near what the client took.
        const qint64 jono = answer.raw.isEmpty() ? 1 << 20 : 16 << 10;
        if (!answer.raw.isEmpty())
            socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 16 << 10);
        // Writes whole copies of the body until the queued bytes reach the limit; it runs again
        // after each encrypted write, so the body repeats until the connection ends.
        const auto jatka = [socket, body, jono] {
            while (socket->state() == QAbstractSocket::ConnectedState
                   && socket->encryptedBytesToWrite() + socket->bytesToWrite() < jono)
                if (socket->write(body) <= 0)
                    return;
        };
        // Every encrypted byte written counts toward lahetetty().
        connect(socket, &QSslSocket::encryptedBytesWritten, this, [this](qint64 bytes) {
            QMutexLocker lock(&m_mutex);
            m_sent += bytes;
        });
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, jatka);
        jatka();
        return;
    }
    if (answer.cutAfter >= 0) {
        // Only the first cutAfter bytes go out and the connection closes, so the client gets a
        // body shorter than the Content-Length sent.
        socket->write(answer.body.left(answer.cutAfter));
        socket->disconnectFromHost();
        return;
    }
    // A large body goes a piece at a time, as the socket takes it.
    static constexpr qsizetype pala = 1 << 20;
    auto lahetetty = std::make_shared<qsizetype>(0);
    const QByteArray body = answer.body;
    const bool sulje = answer.announced == -2;
    const auto jatka = [socket, body, lahetetty, sulje] {
        // Refills while less than one piece is queued: a 2.5 MiB body goes as 1 MiB now and the
        // rest as the socket drains.
        while (*lahetetty < body.size() && socket->encryptedBytesToWrite() + socket->bytesToWrite() < pala) {
            const qsizetype n = qMin(pala, body.size() - *lahetetty);
            socket->write(body.constData() + *lahetetty, n);
            *lahetetty += n;
        }
        if (*lahetetty >= body.size()) {
            // Once the whole body is queued, every slot on this signal of the socket is
            // disconnected, and with announced -2 the connection closes.
            QObject::disconnect(socket, &QSslSocket::encryptedBytesWritten, nullptr, nullptr);
            if (sulje)
                socket->disconnectFromHost();
        }
    };
    // Bodies of at most one piece are written in full by the single call below, so the refill
    // handler is connected only for larger ones.
    if (body.size() > pala)
        connect(socket, &QSslSocket::encryptedBytesWritten, socket, jatka);
    jatka();
}
