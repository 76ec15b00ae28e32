#pragma once

#include <QDate>

// The month a pension notice is proposed for: the current month from its
// 21st day on, before that the previous month (in January the previous
// year's December). The first day of that month.
QDate EhdotettuIlmoituskuukausi(const QDate &tanaan);
