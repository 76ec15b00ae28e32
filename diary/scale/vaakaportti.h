#pragma once

#include <QObject>
#include <QString>

class QSerialPort;

// The scale's serial port: 9600 baud, 8 data bits, no parity, one stop bit,
// no flow control, DTR and RTS held off (a device without those lines, such
// as a pseudo-terminal, refuses them, which is no error). Read on the GUI
// thread; only a resource error (the device gone) closes an open port.
class TVaakaPortti : public QObject {
    Q_OBJECT
public:
    explicit TVaakaPortti(QObject *parent = nullptr);

    // The device of the setting [Vaaka] Vaakaportti: "COMn" is /dev/ttyS(n-1),
    // anything else a device path.
    static QString laitepolku(const QString &asetus);

    // Opens the port of the setting; false with a Finnish message naming the
    // device in *virhe.
    bool avaa(const QString &asetus, QString *virhe);
    void sulje();
    bool isOpen() const;
    // The modem lines DSR and RLSD (carrier), as far as the device tells them.
    bool dsr() const;
    bool rlsd() const;

signals:
    void luettu(const QByteArray &tavut);
    // The device went away; the port is closed.
    void katkesi(const QString &viesti);

private:
    QSerialPort *m_portti;
};
