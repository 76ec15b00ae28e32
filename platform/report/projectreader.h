#pragma once

#include "platform/report/reportmodel.h"

namespace report {

// Reads a report project file. A file that is missing, not well-formed or
// holds an unknown element or value raises ReportError naming the file and
// the line.
Project readProject(const QString &fileName);

} // namespace report
