#include "data/asennus/asennus.h"

#include "data/basedata/basedatabuilder.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <fcntl.h>
#include <stdio.h>
#include <stdexcept>

namespace asennus {

namespace {

const QString avain = QStringLiteral("\\Software\\Quenvik Oy");
const QString ohjelmaArvo = QStringLiteral("Ohjelma");

[[noreturn]] void virhe(const QString &teksti)
{
    throw std::runtime_error(teksti.toStdString());
}

void kirjoita(Registry &rekisteri, const QString &nimi, const QString &arvo)
{
    if (!rekisteri.writeString(nimi, arvo))
        virhe(QStringLiteral("Rekisteriarvoa %1 ei voi kirjoittaa: %2").arg(nimi, rekisteri.errorString()));
}

void rakennaKannat(const QString &resurssit, const QString &peruste, const QString &asetus)
{
    try {
        basedata::buildBaseData(resurssit, peruste);
        basedata::buildSettings(resurssit, asetus);
    } catch (const std::exception &e) {
        virhe(QStringLiteral("Perustietojen muodostus epäonnistui: ") + QString::fromUtf8(e.what()));
    }
}

bool kantaPuuttuu(const QString &kansio)
{
    return !QFileInfo(QDir(kansio).filePath(Database::FileName)).isFile();
}

// The files of `lahde` matching `suodatin` copied into a new folder
// `kohde` + ".kesken", to be renamed when whole.
QString valmisteleKopio(const QDir &lahde, const QString &suodatin, const QString &kohde)
{
    const QString kesken = kohde + QStringLiteral(".kesken");
    QDir(kesken).removeRecursively();
    if (!QDir().mkpath(kesken))
        virhe(QStringLiteral("Hakemistoa %1 ei voi luoda").arg(kesken));
    for (const QString &nimi : lahde.entryList({suodatin}, QDir::Files)) {
        if (!QFile::copy(lahde.filePath(nimi), QDir(kesken).filePath(nimi)))
            virhe(QStringLiteral("Tiedostoa %1 ei voi kopioida hakemistoon %2").arg(nimi, kohde));
    }
    return kesken;
}

// The sample print-out templates go into the settings folder's
// "tulostepohjat" when it is missing; a folder that exists is the user's and
// stays as it is. The copy is made under another name and renamed, so an
// interrupted copy is made again on the next start.
void kopioiTulostepohjat(const QString &resurssit, const QString &asetus)
{
    const QString kohde = QDir(asetus).filePath(QStringLiteral("tulostepohjat"));
    if (QFileInfo::exists(kohde))
        return;
    const QString kesken =
        valmisteleKopio(QDir(QDir(resurssit).filePath(QStringLiteral("tulostepohjat"))), QStringLiteral("*.rtf"), kohde);
    if (!QDir().rename(kesken, kohde))
        virhe(QStringLiteral("Hakemistoa %1 ei voi luoda").arg(kohde));
}

// Whether the folder `kohde` holds exactly the files of `lahde`, byte for byte.
bool samatTiedostot(const QDir &lahde, const QString &kohde)
{
    const QStringList nimet = lahde.entryList(QDir::Files, QDir::Name);
    if (QDir(kohde).entryList(QDir::Files, QDir::Name) != nimet)
        return false;
    for (const QString &nimi : nimet) {
        QFile a(lahde.filePath(nimi));
        QFile b(QDir(kohde).filePath(nimi));
        if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.readAll() != b.readAll())
            return false;
    }
    return true;
}

// The shipped templates of the employee template reports go into the
// base-data folder's "mallipohjat", from which the report window copies
// them into the settings folder. The folder is the program's own: when it
// differs from the shipped one it is made anew beside it and exchanged with
// the old one in one step, so a newer program's templates reach the user
// and the folder is always whole, old or new.
void kopioiMallipohjat(const QString &resurssit, const QString &peruste)
{
    const QDir lahde(QDir(resurssit).filePath(QStringLiteral("mallipohjat")));
    const QString kohde = QDir(peruste).filePath(QStringLiteral("mallipohjat"));
    // What an update cut short left beside the folder.
    QDir(kohde + QStringLiteral(".kesken")).removeRecursively();
    if (samatTiedostot(lahde, kohde))
        return;
    const QString kesken = valmisteleKopio(lahde, QStringLiteral("*"), kohde);
    const QByteArray uusi = QFile::encodeName(kesken);
    const QByteArray vanha = QFile::encodeName(kohde);
    const bool vaihdettu = QFileInfo::exists(kohde)
        ? ::renameat2(AT_FDCWD, uusi.constData(), AT_FDCWD, vanha.constData(), RENAME_EXCHANGE) == 0
        : QDir().rename(kesken, kohde);
    if (!vaihdettu)
        virhe(QStringLiteral("Hakemistoa %1 ei voi luoda").arg(kohde));
    // After the exchange the temporary name holds the old templates.
    QDir(kesken).removeRecursively();
}

Tulos uusiAsennus(Registry &kayttaja, const QString &ohjelma, const QString &resurssit, const QString &data)
{
    Tulos tulos;
    tulos.uusi = true;
    const QString yritykset = data + QStringLiteral("/yritykset");
    tulos.perusteHakemisto = data + QStringLiteral("/peruste");
    tulos.asetusHakemisto = data + QStringLiteral("/asetus");
    for (const QString &kansio : {yritykset, tulos.perusteHakemisto, tulos.asetusHakemisto}) {
        if (!QDir().mkpath(kansio))
            virhe(QStringLiteral("Hakemistoa %1 ei voi luoda").arg(kansio));
    }
    const QString tiiviste = LahteidenTiiviste(resurssit);
    rakennaKannat(resurssit, tulos.perusteHakemisto, tulos.asetusHakemisto);
    kopioiTulostepohjat(resurssit, tulos.asetusHakemisto);
    kopioiMallipohjat(resurssit, tulos.perusteHakemisto);
    kirjoita(kayttaja, QStringLiteral("Yritys"), yritykset);
    kirjoita(kayttaja, QStringLiteral("Peruste32"), tulos.perusteHakemisto);
    kirjoita(kayttaja, QStringLiteral("Asetus32"), tulos.asetusHakemisto);
    kirjoita(kayttaja, TiivisteArvo, tiiviste);
    // "Ohjelma" last: it marks the installation complete.
    kirjoita(kayttaja, ohjelmaArvo, ohjelma);
    return tulos;
}

Tulos paivitys(Registry &kayttaja, const QString &ohjelma, const QString &resurssit)
{
    Tulos tulos;
    tulos.perusteHakemisto = kayttaja.readString(QStringLiteral("Peruste32"));
    tulos.asetusHakemisto = kayttaja.readString(QStringLiteral("Asetus32"));
    if (tulos.perusteHakemisto.isEmpty() || tulos.asetusHakemisto.isEmpty())
        virhe(QStringLiteral("Asennuksesta puuttuu perustietojen tai asetusten hakemisto"));

    if (QDir::cleanPath(kayttaja.readString(ohjelmaArvo)) != QDir::cleanPath(ohjelma)) {
        kirjoita(kayttaja, ohjelmaArvo, ohjelma);
        tulos.ohjelmaSiirretty = true;
    }
    const QString tiiviste = LahteidenTiiviste(resurssit);
    if (kayttaja.readString(TiivisteArvo) != tiiviste || kantaPuuttuu(tulos.perusteHakemisto)
        || kantaPuuttuu(tulos.asetusHakemisto)) {
        rakennaKannat(resurssit, tulos.perusteHakemisto, tulos.asetusHakemisto);
        // Written only after both databases are in place: an interrupted
        // rebuild is done again on the next start.
        kirjoita(kayttaja, TiivisteArvo, tiiviste);
        tulos.kannatUusittu = true;
    }
    kopioiTulostepohjat(resurssit, tulos.asetusHakemisto);
    kopioiMallipohjat(resurssit, tulos.perusteHakemisto);
    return tulos;
}

} // namespace

QString LahteidenTiiviste(const QString &resurssit)
{
    const QDir juuri(resurssit);
    QStringList tiedostot;
    for (const QString &lahde : {QStringLiteral("perusdb"), QStringLiteral("asetusdb")}) {
        QDirIterator kaikki(juuri.filePath(lahde), QDir::Files, QDirIterator::Subdirectories);
        while (kaikki.hasNext())
            tiedostot << juuri.relativeFilePath(kaikki.next());
    }
    std::sort(tiedostot.begin(), tiedostot.end());
    QCryptographicHash tiiviste(QCryptographicHash::Sha256);
    for (const QString &nimi : std::as_const(tiedostot)) {
        QFile tiedosto(juuri.filePath(nimi));
        if (!tiedosto.open(QIODevice::ReadOnly))
            virhe(QStringLiteral("Tiedostoa %1 ei voi lukea").arg(tiedosto.fileName()));
        const QByteArray sisalto = tiedosto.readAll();
        tiiviste.addData(nimi.toUtf8());
        tiiviste.addData(QByteArray(1, '\0'));
        tiiviste.addData(QByteArray::number(sisalto.size()));
        tiiviste.addData(QByteArray(1, '\0'));
        tiiviste.addData(sisalto);
    }
    return QString::fromLatin1(tiiviste.result().toHex());
}

Tulos AsennaTaiPaivita(const QString &ohjelma, const QString &resurssit, const QString &data)
{
    Registry kone(Registry::Root::LocalMachine);
    if (kone.openKeyReadOnly(avain) && kone.valueExists(ohjelmaArvo)) {
        Tulos tulos;
        tulos.koneenAsennus = true;
        return tulos;
    }
    Registry kayttaja(Registry::Root::CurrentUser);
    if (!kayttaja.openKey(avain, true))
        virhe(kayttaja.errorString());
    if (kayttaja.valueExists(ohjelmaArvo))
        return paivitys(kayttaja, ohjelma, resurssit);
    return uusiAsennus(kayttaja, ohjelma, resurssit, data);
}

} // namespace asennus
