#pragma once

#include "platform/report/reporterror.h"

#include <QRectF>
#include <vector>

namespace report {

// The bars of a Code 128 symbol of `data` fitted into `rect` (millimetres),
// quiet zones included; digit runs use subset C. Data that Code 128 cannot
// carry raises ReportError.
std::vector<QRectF> code128Bars(const QString &data, const QRectF &rect);

} // namespace report
