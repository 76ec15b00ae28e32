#pragma once

#include <QString>

#include <stdexcept>

// A value or a file of the identifier-value format that cannot be written.
// The message is Finnish and is shown to the user as it is.
class TunnusTietoVirhe : public std::runtime_error {
public:
    explicit TunnusTietoVirhe(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};
