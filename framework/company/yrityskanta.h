#pragma once

#include <QString>
#include <QStringList>

// The company database file of a company folder, as TIEDOT.DAT's file lists
// see it: the tables they name live in it.

// True for the database file and the journal files beside it.
bool YrityskannanTiedosto(const QString &fileName);
// The tables of the folder's database; empty when there is no database.
QStringList YrityskannanTaulut(const QString &dir);
// Drops those of `names` that are tables of the folder's database (letter
// case ignored), in one transaction. Failures leave the tables in place.
void PudotaYrityskannanTaulut(const QString &dir, const QStringList &names);
// Removes the folder's database files when the database has no tables.
void PoistaTyhjaYrityskanta(const QString &dir);
