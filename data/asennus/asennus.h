#pragma once

#include <QString>

// The per-user installation that the programs read from the registry: the
// program folder, the companies root, the base-data folder and the settings
// folder, and the fingerprint of the shipped sources the two databases were
// built from. An installation of the machine is left as it is.
namespace asennus {

// What AsennaTaiPaivita did.
struct Tulos {
    bool koneenAsennus = false;     // the machine's installation is used; nothing changed
    bool uusi = false;              // the user's installation was made
    bool ohjelmaSiirretty = false;  // "Ohjelma" now names the moved program folder
    bool kannatUusittu = false;     // base data and settings were built again
    QString perusteHakemisto;
    QString asetusHakemisto;
};

// The registry value that keeps the fingerprint of the sources.
inline const QString TiivisteArvo = QStringLiteral("Lahdetiiviste");

// SHA-256 (hex) over every file under <resources>/perusdb and
// <resources>/asetusdb: their paths below the resources folder and contents.
QString LahteidenTiiviste(const QString &resurssit);

// Makes the user's installation with its folders under `data`, or brings an
// existing one up to date: "Ohjelma" follows a moved program folder, and
// when the sources differ from those the databases were built from (or a
// database is missing) the base-data and settings databases are built again
// beside the old ones and swapped in. The sample print-out templates of
// <resources>/tulostepohjat go into the settings folder's "tulostepohjat"
// when that folder is missing; the templates of the employee template
// reports of <resources>/mallipohjat go into the base-data folder's
// "mallipohjat", replacing a folder that differs. Companies are never touched. Throws
// std::runtime_error with a Finnish text on failure.
Tulos AsennaTaiPaivita(const QString &ohjelma, const QString &resurssit, const QString &data);

} // namespace asennus
