#include "platform/report/pagepainter.h"
#include "platform/report/fonts.h"

#include <QPainter>
#include <QTextDocument>

namespace report {

namespace {

constexpr double U = RichUnitsPerMm;   // painting units a millimetre

QRectF units(const QRectF &mm)
{
    return QRectF(mm.x() * U, mm.y() * U, mm.width() * U, mm.height() * U);
}

} // namespace

const QFont &unitFont(const FontStyle &style)
{
    static QHash<QString, QFont> cache;
    const QString key = QStringLiteral("%1|%2|%3|%4").arg(style.family).arg(style.size).arg(style.bold).arg(style.italic);
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont font = qtFont(style);
        font.setPixelSize(qMax(1, qRound(style.size * 25.4 / 72.0 * U)));
        it = cache.insert(key, font);
    }
    return *it;
}

namespace {

struct Painter {
    QPainter &p;

    void operator()(const TextRun &run)
    {
        p.setFont(unitFont(run.font));
        p.setPen(run.font.color);
        p.drawText(units(run.rect), int(run.align) | Qt::TextSingleLine, run.text);
    }
    void operator()(const LineShape &line)
    {
        p.setPen(QPen(line.color, line.width * U));
        p.drawLine(QLineF(line.line.p1() * U, line.line.p2() * U));
    }
    void operator()(const RectShape &rect)
    {
        if (rect.filled)
            p.fillRect(units(rect.rect), rect.color);
        else {
            p.setPen(QPen(rect.color, rect.width * U));
            p.setBrush(Qt::NoBrush);
            p.drawRect(units(rect.rect));
        }
    }
    void operator()(const ImageShape &image) { p.drawImage(units(image.rect), image.image); }
    void operator()(const BarcodeShape &barcode)
    {
        for (const QRectF &bar : barcode.bars)
            p.fillRect(units(bar), Qt::black);
    }
    void operator()(const RichTextSlice &slice)
    {
        p.save();
        p.translate(slice.rect.x() * U, (slice.rect.y() - slice.top) * U);
        const QRectF clip(0, slice.top * U, slice.rect.width() * U, slice.rect.height() * U);
        p.setClipRect(clip);
        slice.document->drawContents(&p, clip);
        p.restore();
    }
};

} // namespace

void paintPage(QPainter &painter, const PageOut &page, double dotsPerMm)
{
    painter.save();
    painter.scale(dotsPerMm / U, dotsPerMm / U);
    Painter visitor {painter};
    for (const Primitive &primitive : page.primitives)
        std::visit(visitor, primitive);
    painter.restore();
}

QPageLayout paperLayout(const PageOut &page)
{
    return QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF());
}

} // namespace report
