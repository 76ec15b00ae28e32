#pragma once

#include "platform/db/catalogue.h"

// One function a table: each returns the table's description, for company
// tables as a new company's table is created, for base-data and settings
// tables with the fields the payroll uses. Everyone else goes through the
// catalogue (tablecatalogue.h).
namespace schema::tables {

// Pays and pay models.
TableDef vnPalkat();
TableDef vnPalkkaRivit();
TableDef vnPmMallit();
TableDef vnPmRivit();

// Employees, pay types, calculation data and the control row.
TableDef vnHenkilot();
TableDef vnPalkkalajit();
TableDef vnLaskentatiedot();
TableDef vnOhjaustiedot();
TableDef vnHenkiloPiiri();
TableDef vnKerailyPalkkaLajit();
TableDef vnKkIlmoitus();

// Payments, bank accounts, company details, archive and bookkeeping.
TableDef vnLMPMaksut();
TableDef vnSEPAMaksut();
TableDef vnLMPRek();
TableDef ptilit();
TableDef mrYritystiedot();
TableDef vnAineisto();
TableDef tiliK();
TableDef alv();
TableDef alvRyhma();
TableDef vien();
TableDef toslaji();

// Work diary and working time.
TableDef vnPk();
TableDef vnPkSiirtotila();
TableDef vnPkVersiot();
TableDef vnPkHinnasto();
TableDef vnPkTLajit();
TableDef vnPkTyokohteet();
TableDef vnPkYksikot();
TableDef vnTyoaika();
TableDef vxKeratyt();
TableDef vxKeratytTL();
TableDef vxKplTja();

// Base data (PerusDB) and settings (AsetusDB).
TableDef vnPalkkalajiKartat();
TableDef vnPkTLajitP();
TableDef vnPkYksikotP();
TableDef perusLaskentatiedot();
TableDef vnVuosiarvot();
TableDef perusKerailyPalkkaLajit();
TableDef ptilik();
TableDef perusAlv();
TableDef perusAlvRyhma();
TableDef vnSuorituslajit();
TableDef pVeroTilinro();
TableDef kunta();
TableDef vnViseKoodit();
TableDef maat();
TableDef vnKerailylaji();
TableDef yritystyypit();
TableDef vnTagReplace();
TableDef orPohj();

} // namespace schema::tables
