/*
 * Starts a bank program from its stored start entry, or shows a memo error when the entry is
 * neither a web address nor a runnable file.
 */
#include "filings/paymentforms/pankkiohjelma.h"

#include "filings/payments/muistio.h"
#include "platform/shell/programs.h"

#include <QFileInfo>

bool KaynnistaPankkiohjelma(const QString &ohjelma)
{
    // Surrounding spaces are trimmed before the scheme test, so " https:..." still opens as an
    // address.
    const QString kohde = ohjelma.trimmed();
    if (kohde.startsWith(QLatin1String("http:"), Qt::CaseInsensitive)
        || kohde.startsWith(QLatin1String("https:"), Qt::CaseInsensitive))
        return Shell::openDocument(kohde);
    const QFileInfo tiedosto(kohde);
    // A program starts with its own folder as the working directory. An empty entry, a folder or a
    // non-executable file falls through to the message.
    if (!kohde.isEmpty() && tiedosto.isFile() && tiedosto.isExecutable())
        return Shell::startProgram(tiedosto.absoluteFilePath(), {}, tiedosto.absolutePath());
    MuistioVirhe(QStringLiteral("Pankkiohjelmaa ei voi käynnistää:\r") + ohjelma
                 + QStringLiteral("\rAnna käynnistystiedostoksi ohjelma tai http- tai https-alkuinen osoite."));
    return false;
}
