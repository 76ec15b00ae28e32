#pragma once

#include <QString>

class QWidget;

// The program-wide folders, each ending with "/" once the start-up has set
// them (empty before).
inline QString OhjelmaHakemisto;   // program folder
inline QString PerusteHakemisto;   // shared base data
inline QString AsetusHakemisto;    // settings
inline QString YrityksetHakemisto; // root of the company folders
inline QString YritysHakemisto;    // the open company's folder

// `path` with a trailing "/" (empty stays empty).
QString IncludeTrailingPathDelimiter(const QString &path);

// The company's folder for files sent to the authorities, YritysHakemisto +
// "aineisto/". A missing folder is created and then registered once in the
// company's TIEDOT.DAT; throws std::runtime_error "Aineistolle ei pystytä
// tekemään hakemistoa" when it cannot be created.
QString GetAineistoDir();
// Makes the folder `path` with any missing parents; the folder itself, when
// new, is readable by its owner only (0700): company folders hold identity
// codes, bank accounts and wages. True when the folder exists afterwards.
bool LuoOmaHakemisto(const QString &path);
// The name of the company's archive folder, as every routine spells it.
inline const QString AineistoHakemistonNimi = QStringLiteral("aineisto");

// The user's login name, "Unknown" when it cannot be read or is longer than
// 20 characters.
QString GetWindowsUserName();
// The computer's name, "Unknown" when it cannot be read or is longer than 15
// characters.
QString GetWindowsComputerName();

// The program's file as a full path.
QString GetModuleName();

// The text after the last "/" of an address, the whole text when it has none.
QString ExtractUrlFileName(const QString &url);

// The program file of the process that started this one, when that process
// is older than this one; empty otherwise.
QString GetOlderParentProcessName();

// The folder chooser starting at `root`; true and the folder in `directory`
// when the user accepts.
bool SelectFolder(QWidget *parent, const QString &caption, const QString &root, QString &directory);
