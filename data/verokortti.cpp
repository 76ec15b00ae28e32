#include "data/verokortti.h"

#include "platform/db/dataset.h"

bool VerokorttiAnnettu(const Dataset &henkilo)
{
    if (!henkilo.fieldByName(QStringLiteral("voimassa")).isNull())
        return true;
    for (const char *kentta : {"EnnakonPpros", "EnnakonPLisaPros", "EnnakonPLisaPros2", "Pvraja_e", "VuosiRaja_e",
                               "VuosiRaja2_e"}) {
        if (henkilo.fieldByName(QLatin1String(kentta)).asFloat() != 0)
            return true;
    }
    return false;
}
