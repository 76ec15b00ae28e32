#pragma once

#include "platform/report/document.h"

class QPainter;

namespace report {

// Paints a laid-out page onto a painter whose device has `dotsPerMm` dots a
// millimetre, with the paper's top left corner at the painter's origin.
void paintPage(QPainter &painter, const PageOut &page, double dotsPerMm);

} // namespace report
