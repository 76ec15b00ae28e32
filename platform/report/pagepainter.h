#pragma once

#include "platform/report/document.h"

#include <QPageLayout>

class QFont;
class QPainter;

namespace report {

// The font of a style in painting units (RichUnitsPerMm a millimetre), so
// that the painter's scale sizes it and not the device; also what the texts
// are measured with.
const QFont &unitFont(const FontStyle &style);
// Paints a laid-out page onto a painter whose device has `dotsPerMm` dots a
// millimetre, with the paper's top left corner at the painter's origin.
void paintPage(QPainter &painter, const PageOut &page, double dotsPerMm);
// The paper of a page for a PDF writer or a printer: its size, no margins.
QPageLayout paperLayout(const PageOut &page);

} // namespace report
