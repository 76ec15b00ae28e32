/*
 * Lists the report templates of a folder and copies them from one folder into another. Failures
 * throw std::runtime_error with a Finnish text.
 */
#include "printing/mallipohjat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace {

const QString Rtf = QStringLiteral("*.malli.rtf");
const QString Htm = QStringLiteral("*.malli.htm");

[[noreturn]] void virhe(const QString &teksti)
{
    throw std::runtime_error(teksti.toStdString());
}

} // namespace

Mallipohjat LueMallipohjat(const QString &kansio)
{
    const QDir dir(kansio);
    Mallipohjat pohjat;
    // The RTF names are listed alone first, so that `rtf` records whether any exist. The HTML
    // names are then appended, and all the names are sorted together.
    pohjat.nimet = dir.entryList({Rtf}, QDir::Files);
    pohjat.rtf = !pohjat.nimet.isEmpty();
    pohjat.nimet += dir.entryList({Htm}, QDir::Files);
    pohjat.nimet.sort(Qt::CaseInsensitive);
    return pohjat;
}

void KopioiMallipohjat(const QString &lahde, const QString &kohde, bool korvaa)
{
    const QDir lahdeDir(lahde);
    const QDir kohdeDir(kohde);
    for (const QString &nimi : lahdeDir.entryList({Rtf, Htm}, QDir::Files)) {
        const QString tiedosto = kohdeDir.filePath(nimi);
        // Without `korvaa`, an existing copy is skipped before anything is created or opened.
        if (!korvaa && QFileInfo::exists(tiedosto))
            continue;
        // The folder is made only once some file is to be copied; mkpath also succeeds for a
        // folder that already exists.
        if (!QDir().mkpath(kohde))
            virhe(QStringLiteral("Ei voitu luoda hakemistoa : ") + kohde);
        QFile luku(lahdeDir.filePath(nimi));
        QSaveFile kirjoitus(tiedosto);
        // The write count is compared with the source size, so a short write also fails. Without
        // commit, QSaveFile discards its temporary file and the target stays as it was.
        if (!luku.open(QIODevice::ReadOnly) || !kirjoitus.open(QIODevice::WriteOnly)
            || kirjoitus.write(luku.readAll()) != luku.size() || !kirjoitus.commit())
            virhe(QStringLiteral("Mallipohjaa %1 ei voitu kopioida hakemistoon %2.").arg(nimi, kohde));
    }
}
