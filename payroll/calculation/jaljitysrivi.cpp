#include "payroll/calculation/jaljitysrivi.h"

#include "platform/format/formatfloat.h"

QString JaljitysRivi(const QString &otsikko, double arvo, const QString &loppu)
{
    return otsikko + FloatToStr(arvo) + loppu;
}
