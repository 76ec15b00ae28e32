#pragma once

// The paragraph a run that wrote no file ends its message with, naming the
// files earlier runs left under this run's names, written out as the user
// reads it.

#include "platform/format/datetimeformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

inline QString aiemmatTiedostotKappale(const QStringList &polut)
{
    QStringList nimetyt;
    for (const QString &polku : polut)
        nimetyt << QStringLiteral("%1 (tallennettu %2)")
                       .arg(QDir::toNativeSeparators(QFileInfo(polku).absoluteFilePath()),
                            FormatDateTime(QStringLiteral("d.m.yyyy 'klo' hh.nn"), QFileInfo(polku).lastModified()));
    if (nimetyt.size() == 1)
        return QStringLiteral("\r\rKansiossa on yhä aiemmin tehty tiedosto %1. Se on aiemmasta ajosta eikä sisällä "
                              "tämän ajon lukuja: älä lähetä sitä tämän ajon aineistona.")
            .arg(nimetyt.first());
    return QStringLiteral("\r\rKansioissa on yhä aiemmin tehdyt tiedostot\r%1\rNe ovat aiemmista ajoista eivätkä "
                          "sisällä tämän ajon lukuja: älä lähetä niitä tämän ajon aineistona.")
        .arg(nimetyt.join(u'\r'));
}

// Writes `sisalto` into a file at `polku`, its folder made, as an earlier run left it.
inline bool aiempiTiedosto(const QString &polku, const QByteArray &sisalto = "aiempi\r\n")
{
    QFile f(polku);
    return QDir().mkpath(QFileInfo(polku).absolutePath()) && f.open(QIODevice::WriteOnly) && f.write(sisalto) == sisalto.size();
}

// The bytes of the file at `polku`; empty when it cannot be read.
inline QByteArray tiedostonTavut(const QString &polku)
{
    QFile f(polku);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
