#include "payroll/perus/yrityksentaulu.h"

#include "data/dmodvn.h"
#include "platform/db/table.h"

bool YrityksenTauluOlemassa(const QString &nimi)
{
    Table taulu;
    taulu.setDatabase(DModVN->DatabaseVN);
    taulu.setTableName(nimi);
    try {
        return taulu.exists();
    } catch (const std::exception &) {
        return false;
    }
}
