/*
 * Wraps a QSerialPort for the scale. The readyRead handler passes on every byte available at that
 * moment through luettu, and a resource error on an open port closes the port and emits katkesi
 * with a message naming it. avaa first closes any earlier port, maps the setting to a device with
 * laitepolku, opens it for reading and writing, and only then sets the line parameters. dsr and
 * rlsd report a modem line only while the port is open.
 */
#include "diary/scale/vaakaportti.h"

#include <QRegularExpression>
#include <QSerialPort>

TVaakaPortti::TVaakaPortti(QObject *parent)
    : QObject(parent)
    , m_portti(new QSerialPort(this))
{
    // readAll empties the port's buffer, so each emission carries only new bytes, split wherever
    // they arrived; receivers must join them into lines themselves.
    connect(m_portti, &QSerialPort::readyRead, this, [this] { emit luettu(m_portti->readAll()); });
    connect(m_portti, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError virhe) {
        // Any other error, and any error once the port is closed, is ignored. Because the port is
        // closed here, a second resource error cannot emit katkesi again.
        if (virhe != QSerialPort::ResourceError || !m_portti->isOpen())
            return;
        const QString nimi = m_portti->portName();
        m_portti->close();
        emit katkesi(QStringLiteral("Yhteys vaakaan katkesi (%1). Tarkista vaa'an kaapeli ja avaa ikkuna uudelleen.")
                         .arg(nimi));
    });
}

QString TVaakaPortti::laitepolku(const QString &asetus)
{
    static const QRegularExpression com(QStringLiteral("^COM(\\d+)$"), QRegularExpression::CaseInsensitiveOption);
    const QString nimi = asetus.trimmed();
    const QRegularExpressionMatch m = com.match(nimi);
    // Example: "com3" gives /dev/ttyS2. "COM0" fails the test above zero and is returned unchanged
    // as a path.
    if (m.hasMatch() && m.captured(1).toInt() > 0)
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    return nimi;
}

bool TVaakaPortti::avaa(const QString &asetus, QString *virhe)
{
    sulje();
    const QString laite = laitepolku(asetus);
    m_portti->setPortName(laite);
    // An empty setting is refused before open, so the message says the port is missing instead of
    // giving the open error.
    if (laite.isEmpty() || !m_portti->open(QIODevice::ReadWrite)) {
        if (virhe)
            *virhe = QStringLiteral("Vaa'an porttia %1 ei saatu auki (%2). Tarkista asetus \"Vaakaportti\" ja "
                                    "käyttöoikeus porttiin; määrät voi sillä välin syöttää käsin.")
                         .arg(laite.isEmpty() ? QStringLiteral("(tyhjä)") : laite,
                              laite.isEmpty() ? QStringLiteral("portti puuttuu") : m_portti->errorString());
        return false;
    }
    m_portti->setBaudRate(QSerialPort::Baud9600);
    m_portti->setDataBits(QSerialPort::Data8);
    m_portti->setParity(QSerialPort::NoParity);
    m_portti->setStopBits(QSerialPort::OneStop);
    m_portti->setFlowControl(QSerialPort::NoFlowControl);
    // A device without modem lines refuses these; that is no error.
    m_portti->setDataTerminalReady(false);
    m_portti->setRequestToSend(false);
    // Errors left by the refused modem-line calls are cleared so they do not remain as the port's
    // error.
    m_portti->clearError();
    return true;
}

void TVaakaPortti::sulje()
{
    if (m_portti->isOpen())
        m_portti->close();
}

bool TVaakaPortti::isOpen() const
{
    return m_portti->isOpen();
}

bool TVaakaPortti::dsr() const
{
    return m_portti->isOpen() && (m_portti->pinoutSignals() & QSerialPort::DataSetReadySignal);
}

bool TVaakaPortti::rlsd() const
{
    return m_portti->isOpen() && (m_portti->pinoutSignals() & QSerialPort::DataCarrierDetectSignal);
}
