#include "platform/format/formatfloat.h"

QString FormatFloat(const QString &, double value) { return QString::number(value, 'f', 2).replace(u'.', DecimalSeparator); }
QString FloatToStr(double value) { return FloatToStrF(value, 15); }
QString FloatToStrF(double value, int precision) { return QString::number(value, 'g', precision).replace(u'.', DecimalSeparator); }
QString FormatCurr(const QString &pattern, const Currency &value) { return FormatFloat(pattern, value.toDouble()); }
QString CurrToStr(const Currency &value) { return FloatToStr(value.toDouble()); }
QString FormatMoney(double value, int decimals) { return FormatNumber(value, decimals) + QStringLiteral(" €"); }
QString FormatMoney(const Currency &value, int decimals) { return FormatMoney(value.toDouble(), decimals); }
QString FormatFixed(double value, int decimals) { return QString::number(value, 'f', decimals).replace(u'.', DecimalSeparator); }
QString FormatNumber(double value, int decimals) { return FormatFixed(value, decimals); }
