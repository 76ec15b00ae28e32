#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>

class UpdateTransfer;

#include <stdexcept>

// The maker's update service, SOAP 1.1 (rpc, encoded) over https.

// A package the service offers.
struct TUpdatePacket {
    QString AppName;
    QString AppVersion;
    QString URL;
    QString HTML;
};

// A call that could not be made or answered: the Finnish reason.
class EKQSoapError : public std::runtime_error {
public:
    explicit EKQSoapError(const QString &message);
    QString text() const { return QString::fromUtf8(what()); }
};

class IKQ_Get_KQpvSRV_200812 {
public:
    static const QString Namespace;
    // The deepest answer read: the envelope, its body, the response, an
    // output and a structure's field.
    static constexpr int MaxDepth = 5;

    explicit IKQ_Get_KQpvSRV_200812(const QUrl &endpoint);
    ~IKQ_Get_KQpvSRV_200812();

    // True when the service handled the call; the outcome is in ACode and AMessage.
    bool CheckUpdateUser(int AAsiakasID, int ANettiSalasana, const QString &AComputer, const QString &AOperatingSystem,
                         const QString &AAppName, const QString &AAppVersion, int &ACode, QString &AMessage,
                         TUpdatePacket &AUpdatePacket);
    bool UpdateFinished(const QString &AComputer, const QString &AOperatingSystem, const QString &AAppName,
                        const QString &AAppVersion, const QString &APvPaketti, int AResult, int AvirheKoodi,
                        const QString &AException, int &ACode, QString &AMessage);

    // The SOAP action of an operation.
    static QByteArray soapAction(const QString &operation);
    // The request of an operation with its parameters in order: name, XML
    // type ("int" or "string") and value.
    struct Parameter {
        QString name;
        QString type;
        QString value;
    };
    static QByteArray envelope(const QString &operation, const QList<Parameter> &parameters);

private:
    // Posts the call; returns the response element's children by name
    // (nested ones as "Parent/Child"), raises on a failure or SOAP fault.
    QList<QPair<QString, QString>> call(const QString &operation, const QList<Parameter> &parameters);

    QUrl m_endpoint;
    std::unique_ptr<UpdateTransfer> m_transfer;
};
