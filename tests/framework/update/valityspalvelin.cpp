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

bool Valityspalvelin::kaynnista(Tapa tapa, int status)
{
    m_tapa = tapa;
    m_status = status;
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
    if (rivi.value(0) != "CONNECT" || kohde.left(kohde.lastIndexOf(':')) != "127.0.0.1") {
        asiakas->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        asiakas->disconnectFromHost();
        return;
    }
    m_kohteet << QString::fromLatin1(kohde);
    if (m_tapa == Tapa::Valita)
        valita(asiakas, kohde, loput);
    else
        loputon(asiakas);
}

void Valityspalvelin::valita(QTcpSocket *asiakas, const QByteArray &kohde, const QByteArray &loput)
{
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
    palvelin->connectToHost(QHostAddress::LocalHost, kohde.mid(kohde.lastIndexOf(':') + 1).toUShort());
}

void Valityspalvelin::loputon(QTcpSocket *asiakas)
{
    // Little waits on this side, so that what is counted is near what the client took.
    asiakas->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 16 << 10);
    const bool otsake = m_tapa == Tapa::LoputonOtsake;
    const QByteArray alku = otsake ? QByteArray("HTTP/1.1 200 Connection established\r\n")
                                   : "HTTP/1.1 " + QByteArray::number(m_status)
                                         + " Ei\r\nContent-Length: 1000000000000000\r\n\r\n";
    const QByteArray toisto = otsake ? "X-Tayte: " + QByteArray(1000, 'a') + "\r\n" : QByteArray(1024, 'a');
    asiakas->write(alku);
    const auto jatka = [asiakas, toisto] {
        while (asiakas->state() == QAbstractSocket::ConnectedState && asiakas->bytesToWrite() < (16 << 10))
            if (asiakas->write(toisto) <= 0)
                return;
    };
    connect(asiakas, &QTcpSocket::bytesWritten, this, [this](qint64 bytes) { m_lahetetty += bytes; });
    connect(asiakas, &QTcpSocket::bytesWritten, asiakas, jatka);
    jatka();
}
