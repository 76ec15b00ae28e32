#include "platform/format/parse.h"

ConvertError::ConvertError(const QString &message) : std::runtime_error(message.toStdString()) {}
QString ConvertError::message() const { return QString::fromStdString(what()); }

bool TryStrToFloat(const QString &text, double &value)
{
    bool ok = false;
    const double v = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    if (ok) value = v;
    return ok;
}
double StrToFloat(const QString &text)
{
    double v = 0;
    if (!TryStrToFloat(text, v)) throw ConvertError(QStringLiteral("'%1' ei ole kelvollinen luku").arg(text));
    return v;
}
double StrToFloatDef(const QString &text, double fallback) { double v = fallback; return TryStrToFloat(text, v) ? v : fallback; }
bool TryStrToCurr(const QString &text, Currency &value)
{
    double v = 0;
    if (!TryStrToFloat(text, v)) return false;
    value = Currency::fromDouble(v);
    return true;
}
bool TryStrToDate(const QString &text, QDate &value)
{
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
    if (d.isValid()) value = d;
    return d.isValid();
}
QDate StrToDate(const QString &text)
{
    QDate d;
    if (!TryStrToDate(text, d)) throw ConvertError(QStringLiteral("'%1' ei ole kelvollinen päivämäärä").arg(text));
    return d;
}
bool TryStrToTime(const QString &text, QTime &value)
{
    const QTime t = QTime::fromString(text.trimmed(), QStringLiteral("H:mm:ss"));
    if (t.isValid()) value = t;
    return t.isValid();
}
