#include "valityspalvelin.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

Valityspalvelin::Valityspalvelin(QObject *parent)
    : QObject(parent)
{
}

Valityspalvelin::~Valityspalvelin() = default;

bool Valityspalvelin::kaynnista()
{
    m_palvelin = new QTcpServer(this);
    connect(m_palvelin, &QTcpServer::newConnection, this, &Valityspalvelin::uusiYhteys);
    return m_palvelin->listen(QHostAddress::LocalHost, 0);
}

QString Valityspalvelin::osoite() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_palvelin->serverPort());
}

void Valityspalvelin::uusiYhteys()
{
    while (QTcpSocket *asiakas = m_palvelin->nextPendingConnection()) {
        auto puskuri = std::make_shared<QByteArray>();
        connect(asiakas, &QTcpSocket::readyRead, this, [this, asiakas, puskuri] { luePyynto(asiakas, puskuri.get()); });
        connect(asiakas, &QTcpSocket::disconnected, asiakas, &QObject::deleteLater);
    }
}

void Valityspalvelin::luePyynto(QTcpSocket *asiakas, QByteArray *puskuri)
{
    *puskuri += asiakas->readAll();
    const qsizetype loppu = puskuri->indexOf("\r\n\r\n");
    if (loppu < 0) {
        if (puskuri->size() > 8192)
            asiakas->disconnectFromHost();
        return;
    }
    const QList<QByteArray> rivi = puskuri->left(puskuri->indexOf("\r\n")).split(' ');
    const QByteArray loput = puskuri->mid(loppu + 4);
    // The request is read: from here on the client's bytes go to the target.
    disconnect(asiakas, &QTcpSocket::readyRead, this, nullptr);
    const QByteArray kohde = rivi.value(1);
    const qsizetype kaksoispiste = kohde.lastIndexOf(':');
    if (rivi.value(0) != "CONNECT" || kohde.left(kaksoispiste) != "127.0.0.1") {
        asiakas->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        asiakas->disconnectFromHost();
        return;
    }
    m_kohteet << QString::fromLatin1(kohde);
    auto *palvelin = new QTcpSocket(asiakas);
    connect(palvelin, &QTcpSocket::connected, asiakas, [asiakas, palvelin, loput] {
        asiakas->write("HTTP/1.1 200 Connection established\r\n\r\n");
        palvelin->write(loput);
        palvelin->write(asiakas->readAll());
        connect(asiakas, &QTcpSocket::readyRead, palvelin, [asiakas, palvelin] { palvelin->write(asiakas->readAll()); });
    });
    connect(palvelin, &QTcpSocket::readyRead, asiakas, [asiakas, palvelin] { asiakas->write(palvelin->readAll()); });
    connect(palvelin, &QTcpSocket::disconnected, asiakas, [asiakas] { asiakas->disconnectFromHost(); });
    connect(palvelin, &QTcpSocket::errorOccurred, asiakas, [asiakas] { asiakas->disconnectFromHost(); });
    connect(asiakas, &QTcpSocket::disconnected, palvelin, [palvelin] { palvelin->disconnectFromHost(); });
    palvelin->connectToHost(QHostAddress::LocalHost, kohde.mid(kaksoispiste + 1).toUShort());
}
