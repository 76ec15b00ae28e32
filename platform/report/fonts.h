#pragma once

#include "platform/report/reportmodel.h"

#include <QFont>

namespace report {

// The font of a style; its size is set in points.
QFont qtFont(const FontStyle &style);

} // namespace report
