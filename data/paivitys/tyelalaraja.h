#pragma once

#include <QString>

class Database;

// The calculation data's TyEL monthly earnings limit (VN_LASKENTATIEDOT
// field TyELAlaraja) came after the company tables of the current data
// version. When a company is opened, a table without the column gets it, and
// every year of the table without a limit gets the base data's limit of that
// year, in one transaction. A base data without the field fills nothing;
// nothing is written when everything is there.
void TarkistaTyELAlaraja(Database &db, const QString &perusHakemisto);
