#include "framework/files/kotikansio.h"

#include "framework/files/kqfileutils.h"

#include <QDir>
#include <QFileInfo>

QString KotikansionPolku(const QString &polku)
{
    if (polku == QLatin1String("~") || polku.startsWith(QLatin1String("~/")))
        return QDir::homePath() + polku.mid(1);
    return polku;
}

bool LuoKotikansioon(const QString &polku)
{
    if (QFileInfo(polku).isDir())
        return true;
    const QString koti = QDir::homePath() + u'/';
    const QString kansio = QDir::cleanPath(QFileInfo(polku).absoluteFilePath());
    return kansio.startsWith(koti) && LuoOmaHakemisto(kansio);
}
