/*
 * Reads the installation's folders and support number from its registry key, which is opened where
 * it holds "Ohjelma", and makes each folder end in "/".
 */
#include "repair/asennuspolut.h"

#include "platform/registry/registry.h"

namespace {

const QString Avain = QStringLiteral("\\Software\\Quenvik Oy");

// An empty path stays empty so that taydet() sees it as missing; "/data/x" becomes "/data/x/", and
// "/data/x/" is kept as it is.
QString kansioksi(const QString &polku)
{
    return polku.isEmpty() || polku.endsWith(u'/') ? polku : polku + u'/';
}

} // namespace

AsennusPolut ReadInstallPaths()
{
    AsennusPolut polut;
    const Registry avain = openMachineOrUserKey(Avain, QStringLiteral("Ohjelma"));
    if (!avain.isOpen())
        return polut;
    polut.ohjelma = kansioksi(avain.readString(QStringLiteral("Ohjelma")));
    polut.yritys = kansioksi(avain.readString(QStringLiteral("Yritys")));
    polut.peruste = kansioksi(avain.readString(QStringLiteral("Peruste32")));
    polut.asetus = kansioksi(avain.readString(QStringLiteral("Asetus32")));
    return polut;
}

QString asennusPolkuVirhe()
{
    return QStringLiteral("Asennuksen hakemistopolkuja ei löytynyt.\nOhjelmien asennus ei ole täysin kunnossa.");
}

QString neuvontapuhelin()
{
    const Registry avain = openMachineOrUserKey(Avain, QStringLiteral("Ohjelma"));
    return avain.isOpen() ? avain.readString(QStringLiteral("Neuvontapuhelin")) : QString();
}
