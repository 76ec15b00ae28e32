#pragma once

#include "platform/report/reportmodel.h"

#include <QImage>
#include <QLineF>
#include <QSizeF>
#include <memory>
#include <variant>
#include <vector>

class QTextDocument;

// The laid-out pages of one print job: primitives in millimetres from the top
// left corner of the paper. Every renderer paints the same pages, so the
// preview, the printer and the files agree.
namespace report {

struct TextRun {
    QRectF rect;
    QString text;
    FontStyle font;
    Qt::Alignment align;
};

struct LineShape {
    QLineF line;
    double width;
    QColor color;
};

struct RectShape {
    QRectF rect;
    double width;
    QColor color;
    bool filled;
};

struct ImageShape {
    QRectF rect;
    QImage image;
};

struct BarcodeShape {
    QRectF rect;
    QString data;
    std::vector<QRectF> bars;   // filled bars, in millimetres on the page
};

// A slice of a laid-out rich text: the part of `document` from `top` to
// `top + rect.height()` (millimetres) shown in `rect`; a slice that does not
// continue on the next page is clipped by `rect`.
struct RichTextSlice {
    QRectF rect;
    std::shared_ptr<QTextDocument> document;
    double top;
    bool continues = false;     // the rest follows on the next page
};

using Primitive = std::variant<TextRun, LineShape, RectShape, ImageShape, BarcodeShape, RichTextSlice>;

struct PageOut {
    QSizeF size;                // millimetres, orientation applied
    bool landscape = false;
    QString report;             // the report that began the page; empty for a bare new page
    std::vector<Primitive> primitives;

    // The texts of the page in order, the lines of its memos among them, for
    // tests and the text renderers.
    QStringList texts() const;
};

struct Document {
    std::vector<PageOut> pages;
};

// Units of the rich texts' layout: a hundredth of a millimetre.
inline constexpr double RichUnitsPerMm = 100.0;

} // namespace report
