/*
 * Walks a dataset deleting each row the callback accepts, and reads named fields of the current
 * row as float or integer.
 */
#include "payroll/calculation/rivikierros.h"

#include "platform/db/dataset.h"

void KayRivit(Dataset &rivit, const std::function<bool(Dataset &)> &kasittele)
{
    rivit.first();
    while (!rivit.eof()) {
        if (!kasittele(rivit)) {
            rivit.next();
            continue;
        }
        // Taken before deleting, as afterwards the cursor sits on another row; deleting the last
        // row ends the walk.
        const bool viimeinen = rivit.recNo() == rivit.recordCount();
        rivit.deleteRecord();
        if (viimeinen || rivit.isEmpty())
            break;
    }
}

double Luku(const Dataset &rivit, const char *kentta)
{
    return rivit.fieldByName(QLatin1String(kentta)).asFloat();
}

int Kokonaisluku(const Dataset &rivit, const char *kentta)
{
    return rivit.fieldByName(QLatin1String(kentta)).asInteger();
}
