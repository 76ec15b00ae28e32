#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class Database;
class TXIniFile;

// Creation of a company's payroll data: the company tables of the catalogue
// that are missing, their first rows from the shared base data, the
// bookkeeping tables when the folder has none, and the payroll's keys in the
// company's TIEDOT.DAT. The base data is the folder PerusteHakemisto.

// The data version this program writes and reads.
QString OhjelmanDataVersio();

// Creates or completes the payroll data of the company folder `dir` for the
// start pay year `aloitusVuosi` and the chart model `malliNro`. The tables
// and rows are made in one transaction, and TIEDOT.DAT gets the payroll's
// keys, its data version last, only after that succeeded: a failure leaves
// no half-made payroll behind. Throws std::runtime_error (or DatabaseError)
// with the reason; true when the run reached its end.
bool PerustaYrityksenAineisto(const QString &dir, int aloitusVuosi, int malliNro);

// True when some key of `section` holds `name` (case ignored).
bool TiedotDatArvoOlemassa(const TXIniFile &tiedotDat, const QString &section, const QString &name);

// The seeding routines, on the company database `db` with the base data
// attached as "PerusDB". Each reports its failure through the data module's
// report routine and gives false; the run goes on.
bool PerustaLASKENTATIEDOT(Database &db, int vuosi);
bool AsetaOhjausPalkkavuosi(Database &db, int vuosi);
// The chart model's pay types with the start year's unit prices of the
// yearly pay types (AsetaVuodenHinnat).
bool PerustaPalkkalajit(Database &db, int aloitusVuosi, int malliNro);
bool PerustaTLajit(Database &db, int malliNro);
bool PerustaYksikot(Database &db, int malliNro);
bool KopioiKerailyPalkkaLajit(Database &db, int malliNro, bool poista);
// The first rows a newly created table gets (diary work sites, pay models,
// personnel groups); nothing for other tables.
void LisaaAlkurivit(Database &db, const QString &taulu);
// Creates the bookkeeping table "TiliK", "ALV" or "ALVRyhma" and fills it from
// the base data of chart model `malliNro` (311 outside 1 to 510); a failed
// fill is reported and gives false, leaving the table empty.
bool LuoKirjanpitotaulu(Database &db, const QString &taulu, int malliNro);
