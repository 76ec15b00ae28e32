#include "filings/pension/ilmoituskuukausi.h"

QDate EhdotettuIlmoituskuukausi(const QDate &tanaan)
{
    const QDate kuukausi(tanaan.year(), tanaan.month(), 1);
    return tanaan.day() >= 21 ? kuukausi : kuukausi.addMonths(-1);
}
