#include "framework/instance/edellinenajo.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace {

[[noreturn]] void jarjestelmanVirhe(const QString &mita)
{
    throw std::runtime_error(QStringLiteral("%1: %2").arg(mita, QString::fromLocal8Bit(std::strerror(errno))).toStdString());
}

int avaaLukkotiedosto(const QString &polku)
{
    const int fd = ::open(QFile::encodeName(polku).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        jarjestelmanVirhe(polku);
    return fd;
}

// Holds the path's check lock while the slots are looked at, so that two
// starts at the same moment do not both take the last slot.
class TarkistusLukko {
public:
    explicit TarkistusLukko(const QString &polku) : m_fd(avaaLukkotiedosto(polku))
    {
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(m_fd);
                jarjestelmanVirhe(polku);
            }
        }
    }
    ~TarkistusLukko() { ::close(m_fd); }
    TarkistusLukko(const TarkistusLukko &) = delete;
    TarkistusLukko &operator=(const TarkistusLukko &) = delete;

private:
    int m_fd;
};

} // namespace

EdellinenAjo::EdellinenAjo(const QString &kansio, QObject *parent)
    : QObject(parent)
    , m_kansio(kansio.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : kansio)
{
}

EdellinenAjo::~EdellinenAjo()
{
    vapauta();
}

QString EdellinenAjo::nimiPolusta(const QString &ohjelmanPolku)
{
    QString nimi = ohjelmanPolku;
    nimi.remove(QLatin1Char('\\'));
    return QString::fromLatin1(QCryptographicHash::hash(nimi.toUtf8(), QCryptographicHash::Sha1).toHex());
}

const QByteArray &EdellinenAjo::nostoViesti()
{
    static const QByteArray viesti("VEXARO-NOSTA-ESIIN\n");
    return viesti;
}

bool EdellinenAjo::TarkistaEdellinenAjo(const QString &ohjelmanPolku, int maxCount)
{
    vapauta();
    m_nimi = nimiPolusta(ohjelmanPolku);
    if (!QDir().mkpath(m_kansio))
        jarjestelmanVirhe(m_kansio);
    const QString pohja = QDir(m_kansio).filePath(QStringLiteral("vexaro-") + m_nimi);
    const QString socketPolku = pohja + QStringLiteral(".sock");

    TarkistusLukko tarkistus(pohja + QStringLiteral(".lock"));
    for (int n = 1; n <= maxCount; ++n) {
        const int fd = avaaLukkotiedosto(pohja + QStringLiteral(".%1").arg(n));
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_lukko = fd;
            m_laskettu = true;
            // The newest counted copy is the one a later start brings forward.
            m_palvelin = new QLocalServer(this);
            m_palvelin->setSocketOptions(QLocalServer::UserAccessOption);
            QLocalServer::removeServer(socketPolku);
            connect(m_palvelin, &QLocalServer::newConnection, this, [this] {
                while (QLocalSocket *socket = m_palvelin->nextPendingConnection())
                    otaYhteys(socket);
            });
            m_palvelin->listen(socketPolku);
            return false;
        }
        ::close(fd);
    }

    QLocalSocket socket;
    socket.connectToServer(socketPolku);
    if (socket.waitForConnected(2000)) {
        socket.write(nostoViesti());
        socket.waitForBytesWritten(2000);
        socket.disconnectFromServer();
    }
    return true;
}

void EdellinenAjo::otaYhteys(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { lueViesti(socket); });
    lueViesti(socket);
}

void EdellinenAjo::lueViesti(QLocalSocket *socket)
{
    const QByteArray &viesti = nostoViesti();
    QByteArray saatu = socket->property("saatu").toByteArray();
    saatu += socket->read(viesti.size() + 1 - saatu.size());
    if (!viesti.startsWith(saatu)) {
        socket->abort();
        return;
    }
    socket->setProperty("saatu", saatu);
    if (saatu.size() < viesti.size())
        return;
    socket->disconnectFromServer();
    tuoEsiin();
    emit nostettu();
}

void EdellinenAjo::tuoEsiin()
{
    QWidget *ikkuna = QApplication::activeModalWidget();
    if (!ikkuna) {
        const QWidgetList ikkunat = QApplication::topLevelWidgets();
        for (QWidget *w : ikkunat) {
            if (w->isVisible() || w->isMinimized()) {
                ikkuna = w;
                break;
            }
        }
    }
    if (!ikkuna)
        return;
    if (ikkuna->isMinimized())
        ikkuna->setWindowState((ikkuna->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    ikkuna->show();
    ikkuna->raise();
    ikkuna->activateWindow();
}

void EdellinenAjo::vapauta()
{
    delete m_palvelin;
    m_palvelin = nullptr;
    if (m_lukko >= 0)
        ::close(m_lukko);
    m_lukko = -1;
    m_laskettu = false;
}
