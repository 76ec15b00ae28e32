#include "filings/payments/aiempitiedosto.h"

#include "platform/format/datetimeformat.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

QString AiemmatTiedostot(const QStringList &polut)
{
    QStringList loydetyt;
    for (const QString &polku : polut) {
        const QFileInfo tiedosto(polku);
        if (!polku.isEmpty() && tiedosto.isFile())
            loydetyt << QStringLiteral("%1 (tallennettu %2)")
                            .arg(QDir::toNativeSeparators(tiedosto.absoluteFilePath()),
                                 FormatDateTime(QStringLiteral("d.m.yyyy 'klo' hh.nn"), tiedosto.lastModified()));
    }
    if (loydetyt.isEmpty())
        return {};
    if (loydetyt.size() == 1)
        return QStringLiteral("\r\rKansiossa on yhä aiemmin tehty tiedosto %1. Se on aiemmasta ajosta eikä sisällä "
                              "tämän ajon lukuja: älä lähetä sitä tämän ajon aineistona.")
            .arg(loydetyt.first());
    return QStringLiteral("\r\rKansioissa on yhä aiemmin tehdyt tiedostot\r%1\rNe ovat aiemmista ajoista eivätkä "
                          "sisällä tämän ajon lukuja: älä lähetä niitä tämän ajon aineistona.")
        .arg(loydetyt.join(u'\r'));
}
