#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// A small HTTP proxy of the tests on 127.0.0.1: it takes only CONNECT to
// 127.0.0.1, notes each target ("127.0.0.1:<port>") and then passes the
// bytes both ways untouched, so the TLS inside is the client's and server's
// own. A hostile one answers CONNECT with a head that never ends, or with a
// refusal whose page never ends.
class Valityspalvelin : public QObject {
public:
    enum class Tapa {
        Valita,
        // "HTTP/1.1 200" and header lines without end.
        LoputonOtsake,
        // The status given, a length of a petabyte and its page without end.
        LoputonSivu,
    };

    explicit Valityspalvelin(QObject *parent = nullptr);
    ~Valityspalvelin() override;

    // `status` is the refusal's with Tapa::LoputonSivu.
    bool kaynnista(Tapa tapa = Tapa::Valita, int status = 0);
    // "http://127.0.0.1:<port>".
    QString osoite() const;
    QStringList kohteet() const { return m_kohteet; }
    // The bytes of endless answers that left for the network.
    qint64 lahetetty() const { return m_lahetetty; }

private:
    void uusiYhteys();
    void luePyynto(QTcpSocket *asiakas, QByteArray *puskuri);
    void valita(QTcpSocket *asiakas, const QByteArray &kohde, const QByteArray &loput);
    void loputon(QTcpSocket *asiakas);

    QTcpServer *m_palvelin = nullptr;
    Tapa m_tapa = Tapa::Valita;
    int m_status = 0;
    QStringList m_kohteet;
    qint64 m_lahetetty = 0;
};
