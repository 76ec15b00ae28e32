/*
 * Assigns each program-wide pay and form constant its fixed value in one call; SvMaksuPalkkalaji
 * starts at 0 until the form finds it.
 */
#include "data/oletukset.h"

void AsetaOhjelmanOletukset()
{
    LomaketilanYritysnimi = QStringLiteral("Quenvik Oy");
    ElakePalkkalajit = {8210, 8220, 8230, 8240, 8250};
    PalkkalajiTVM = 8300;
    PalkkalajiENN = 8110;
    PalkkalajiLAH = 8120;
    TuntipalkkaPalkkalaji = 1111;
    SotutonSuorituslaji = 1320;
    SvMaksuPalkkalaji = 0;
    SvMaksuSuorituslaji = 1310;
}
