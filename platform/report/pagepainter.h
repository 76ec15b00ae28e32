#pragma once

#include "platform/report/document.h"

#include <QPageLayout>

class QPainter;

namespace report {

// Paints a laid-out page onto a painter whose device has `dotsPerMm` dots a
// millimetre, with the paper's top left corner at the painter's origin.
void paintPage(QPainter &painter, const PageOut &page, double dotsPerMm);
// The paper of a page for a PDF writer or a printer: its size, no margins.
QPageLayout paperLayout(const PageOut &page);

} // namespace report
