#pragma once

#include <QString>
#include <memory>
#include <vector>

class QTextDocument;

namespace report {

struct FontStyle;

// A memo's text laid out to `widthMm` in the units of RichUnitsPerMm: HTML
// when `html`, else plain text.
std::shared_ptr<QTextDocument> layoutRichText(const QString &text, bool html, const FontStyle &font, double widthMm);
// The document's height in millimetres.
double richTextHeight(const QTextDocument &document);
// The bottoms of the document's lines in millimetres, in order.
std::vector<double> richTextLineBottoms(const QTextDocument &document);
// The lines of plain text of the slice [top, top + height) (millimetres),
// each with its top in millimetres from the slice's top.
std::vector<std::pair<double, QString>> richTextLines(const QTextDocument &document, double top, double height);

} // namespace report
