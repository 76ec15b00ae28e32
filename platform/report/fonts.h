#pragma once

#include "platform/report/reportmodel.h"

#include <QFont>

namespace report {

// The font of a spec; its size is set in points.
QFont qtFont(const FontSpec &spec);

} // namespace report
