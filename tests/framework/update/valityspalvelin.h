#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// A small HTTP proxy of the tests on 127.0.0.1: it takes only CONNECT to
// 127.0.0.1, notes each target ("127.0.0.1:<port>") and then passes the
// bytes both ways untouched, so the TLS inside is the client's and server's own.
class Valityspalvelin : public QObject {
public:
    explicit Valityspalvelin(QObject *parent = nullptr);
    ~Valityspalvelin() override;

    bool kaynnista();
    // "http://127.0.0.1:<port>".
    QString osoite() const;
    QStringList kohteet() const { return m_kohteet; }

private:
    void uusiYhteys();
    void luePyynto(QTcpSocket *asiakas, QByteArray *puskuri);

    QTcpServer *m_palvelin = nullptr;
    QStringList m_kohteet;
};
