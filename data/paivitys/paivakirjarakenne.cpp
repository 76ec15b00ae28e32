#include "data/paivitys/paivakirjarakenne.h"

#include "data/paivitys/taulunrakenne.h"

void TarkistaPaivakirjanRakenne(Database &db)
{
    TaydennaTaulunRakenne(db, QStringLiteral("VN_PK"));
}
