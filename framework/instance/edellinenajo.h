#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <vector>

class QLocalServer;
class QLocalSocket;

// Keeps the program to a given number of running copies per executable path
// and user. A copy counts itself by holding one of the numbered lock files of
// its path (the kernel drops the lock when the process ends, even in a crash).
// The newest counted copy listens on a user-only local socket; a start that
// finds every slot taken sends it the one fixed "bring to front" message and
// ends. The listening copy acts on nothing else it receives.
class EdellinenAjo : public QObject {
    Q_OBJECT
public:
    // `kansio` is where the lock files and the socket lie; empty means the
    // user's runtime folder.
    explicit EdellinenAjo(const QString &kansio = QString(), QObject *parent = nullptr);
    ~EdellinenAjo() override;

    // True when this copy must end: `maxCount` copies started from
    // `ohjelmanPolku` already run (the newest of them has been asked to come to
    // the front). False when this copy counted itself and may go on.
    // Throws std::runtime_error with the system's text when the lock folder
    // or a lock file cannot be made.
    bool TarkistaEdellinenAjo(const QString &ohjelmanPolku, int maxCount);

    // The name the program's path gives: the path without its backslashes,
    // hashed so that it fits a socket or file name. Letter case counts.
    static QString nimiPolusta(const QString &ohjelmanPolku);

    // The one message a later start sends.
    static const QByteArray &nostoViesti();

    bool laskettu() const { return m_laskettu; }

signals:
    // Emitted after a later start asked this copy to come to the front and
    // its window was raised.
    void nostettu();

private:
    void otaYhteys(QLocalSocket *socket);
    void lueViesti(QLocalSocket *socket);
    static void tuoEsiin();
    void vapauta();

    QString m_kansio;
    QString m_nimi;
    int m_lukko = -1; // the held slot file, or -1
    bool m_laskettu = false;
    QLocalServer *m_palvelin = nullptr;
};
