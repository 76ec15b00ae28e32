#include "data/poistotaulu.h"

void TransaktioPoistoTaulu::writeDelete(const Record &record)
{
    try {
        Transaction transaktio(database());
        if (oheistoimet)
            oheistoimet(*this);
        Table::writeDelete(record);
        transaktio.commit();
    } catch (...) {
        if (peruttu)
            peruttu(*this);
        throw;
    }
}
