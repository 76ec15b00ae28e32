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

double RivinOsuus(double summa, int etumerkki, int koodi)
{
    const bool etu = koodi == 2000 || koodi == 3000 || koodi == 3500
                     || (koodi >= 4200 && koodi <= 4600 && koodi % 100 == 0);
    const bool verovapaa = (koodi >= 5100 && koodi <= 5400 && koodi % 100 == 0) || koodi == 5600;
    if (koodi == 1400 || etu || verovapaa)
        return summa;
    if (koodi == 2100 || koodi == 4100)
        return -summa;
    return etumerkki > 0 ? summa : -summa;
}
