#pragma once

#include <QDate>
#include <QString>

class Database;

// The data version upgrade of a company: the stored data version
// ("VEXARO"/"DATA" of TIEDOT.DAT) is brought to the current one through a
// fixed chain of steps. Before the first step the company database is copied
// beside itself; each step runs in one transaction that also marks the
// version it reaches in the database, and TIEDOT.DAT gets the version once
// the step is committed. An interrupted or failed step leaves the company at
// the previous step's version, and the next opening resumes there.

// Byte-wise comparison of version texts: a text that begins a longer one is lower.
bool VersioPienempi(const QString &a, const QString &b);

// The upgrade at a company's opening (directories with a trailing "/"): true
// when the data is now at the current data version or was already at or above
// it and not newer than the program.
bool PaivitaKanta(const QString &yritysHakemisto, const QString &ohjelmanVersio, const QString &perusHakemisto);

// True when the opening must stop after the upgrade: the company's data
// version is missing or newer than the program.
bool KantaEiAvattavissa(const QString &yritysHakemisto, const QString &ohjelmanVersio);

// The name of the copy made before the first step of an upgrade from `versio` on `paiva`.
QString PaivitysKopionNimi(const QString &versio, const QDate &paiva);

// Records that the running step reached `versio`.
void TallennaDataVersio(const QString &versio, QString &muuttuja);

// Adds the missing columns of the bank-account table; run at every opening.
void TarkistaPTilitKentat(Database &db);
// The same on the upgrade's open connection.
void LisaaPTilitKentat();

// Adds to the company's tables every index the catalogue gives them that the
// file lacks, and stores a descending index that has an ascending twin as a
// new company does (its name and order only), in one transaction, so that a
// company made before has the same tables as a new one; run at every opening.
// False when the indexes could not be changed (reported).
bool TarkistaIndeksit(Database &db);
// The same on an open connection; a failure passes to the caller.
void KorjaaIndeksit(Database &db);

// The upgrade's message: a message box at level 0; the company text log and
// the log engine at every level.
void IlmoitaPaivitys(const QString &viesti, int taso);

// Adds `arvo` under the first free key `etuliite`1..50 of `osio` unless some
// of them holds it already (case ignored). `omaTiedosto` opens the company's
// TIEDOT.DAT itself; otherwise the running upgrade's is used.
void LisaaTiedotDatAvain(const QString &osio, const QString &etuliite, const QString &arvo, bool omaTiedosto);
