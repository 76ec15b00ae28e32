#include "filings/tax/ohjelmaversio.h"

#include <QCoreApplication>
#include <QVersionNumber>

namespace {

QString fourPartVersion(const QVersionNumber &version)
{
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << QString::number(version.segmentAt(i));
    return parts.join(u'.');
}

} // namespace

OhjelmaVersio OhjelmaVersio::current()
{
    const QString version = QCoreApplication::applicationVersion();
    return {QCoreApplication::applicationName(),
            version.isEmpty() ? fourPartVersion(QVersionNumber()) : version};
}
