#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

// Where the update client finds the maker's service. These are values of the
// installation (the registry key "Software\Quenvik Oy\Paivityspalvelu" of the
// machine, else of the user), all empty unless the installation sets them:
// "Osoite" the service's https address (scheme, host and port), "Tuki" the
// support mail address and "Avain" the maker's Ed25519 public key (its 32
// bytes in Base64) under which every package must be signed.
struct UpdateService {
    QUrl address;
    QString supportMail;
    QByteArray publicKey;

    static UpdateService read();
    // The SOAP endpoint below the service's address.
    QUrl endpoint() const;
};

// The user's update credentials. They are kept in a file of their own in the
// user's configuration folder, readable by the user only, never in the
// registry file.
struct UpdateCredentials {
    int asiakasId = 0;
    int nettiSalasana = 0;

    static QString fileName();
    static UpdateCredentials read();
    // Writes the file (owner read and write only) through a temporary file;
    // false when it could not be written.
    bool write() const;
};
