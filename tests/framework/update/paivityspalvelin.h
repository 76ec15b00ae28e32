#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>

class QSslServer;
class QSslSocket;

// Keys and certificates the update tests make with OpenSSL at their start.
namespace paivitystesti {

struct Varmenne {
    QSslCertificate certificate;
    QSslKey key;
};

// A self-signed certificate (its own authority) for `alternativeName`, as
// OpenSSL writes it: "IP:127.0.0.1" or "DNS:muu.example".
Varmenne teeVarmenne(const QString &alternativeName);

// An Ed25519 key pair of the maker.
class Allekirjoittaja {
public:
    Allekirjoittaja();
    ~Allekirjoittaja();
    Allekirjoittaja(const Allekirjoittaja &) = delete;
    Allekirjoittaja &operator=(const Allekirjoittaja &) = delete;

    // The 32 bytes of the public key.
    QByteArray julkinen() const;
    // The package's signature file: the 64-byte signature of its SHA-256 digest.
    QByteArray allekirjoita(const QByteArray &package) const;

private:
    void *m_key;
};

} // namespace paivitystesti

// The maker's update service and package server of the tests: https on
// 127.0.0.1 with a certificate of the test's own. It checks every SOAP call
// (its path, SOAP action and the order of its parameters) and answers calls
// and files from tables the test fills.
class PaivitysPalvelin : public QObject {
    Q_OBJECT
public:
    static const QString Polku;

    struct Vastaus {
        int status = 200;
        QByteArray body;
        // The length announced; -1 announces the body's own, -2 none.
        qint64 announced = -1;
        // Closes the connection after this many bytes of the body; -1 sends it whole.
        qint64 cutAfter = -1;
        // Sends the headers and then nothing more.
        bool stall = false;
        // A redirect's target ("Location").
        QByteArray location;
        // Sends the body one byte at a time, one every this many milliseconds.
        int trickleMs = 0;
        // Sends the body again and again without end, as fast as the
        // connection takes it, with no length announced.
        bool endless = false;
        // Header lines added as they stand, each with its line end.
        QByteArray headers;
        // Sent as they stand instead of the status line and headers above
        // (and before an endless body: an endless head).
        QByteArray raw;
        // With raw and trickleMs: raw goes in pieces of this many bytes,
        // one every trickleMs milliseconds, and nothing else is sent.
        int pieceBytes = 0;
    };

    struct Kutsu {
        QString operation;
        QStringList parameters;
        QHash<QString, QString> values;
    };

    explicit PaivitysPalvelin(QObject *parent = nullptr);
    ~PaivitysPalvelin() override;

    // Listens on 127.0.0.1 with `certificate`; false when it cannot.
    bool kaynnista(const paivitystesti::Varmenne &certificate);
    // "https://127.0.0.1:<port>".
    QString osoite() const;

    // The answer to a file's path ("/paketit/a.zip").
    void asetaTiedosto(const QString &path, const Vastaus &answer);
    // The answers of an operation, taken in turn; the last one stays.
    void lisaaSoapVastaus(const QString &operation, const QByteArray &envelope);
    void lisaaSoapVastaus(const QString &operation, const Vastaus &answer);

    // A CheckUpdateUser answer (the packet when `url` is not empty).
    static QByteArray tarkistusVastaus(bool handled, int code, const QString &message, const QString &url = {},
                                       const QString &html = {}, const QString &version = QStringLiteral("2.0"));
    static QByteArray valmisVastaus();

    QList<Kutsu> kutsut() const;
    QStringList haetut() const;
    // What the service found wrong in a request.
    QStringList virheet() const;
    int yhteydet() const;
    // The bytes of endless answers that left for the network.
    qint64 lahetetty() const;

private:
    void uusiYhteys();
    void luePyynto(QSslSocket *socket);
    void vastaa(QSslSocket *socket, const QByteArray &method, const QByteArray &path,
                const QHash<QByteArray, QByteArray> &headers, const QByteArray &body);
    void laheta(QSslSocket *socket, const Vastaus &answer);
    void soapKutsu(QSslSocket *socket, const QHash<QByteArray, QByteArray> &headers, const QByteArray &body);

    QSslServer *m_server = nullptr;
    QHash<QString, Vastaus> m_files;
    QHash<QString, QList<Vastaus>> m_soap;
    QHash<QSslSocket *, QByteArray> m_buffers;
    mutable QMutex m_mutex;
    QList<Kutsu> m_calls;
    QStringList m_fetched;
    QStringList m_errors;
    int m_connections = 0;
    qint64 m_sent = 0;
};
