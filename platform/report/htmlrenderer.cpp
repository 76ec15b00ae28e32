#include "platform/report/renderers.h"
#include "platform/report/richtext.h"

#include <QTextDocument>

namespace report {

namespace {

QString mm(double value)
{
    return QString::number(value, 'f', 2) + QStringLiteral("mm");
}

QString box(const QRectF &r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4;").arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()));
}

QString textStyle(const FontStyle &font, Qt::Alignment align)
{
    const QString side = align & Qt::AlignRight ? QStringLiteral("right")
                         : align & Qt::AlignHCenter ? QStringLiteral("center")
                                                    : QStringLiteral("left");
    return QStringLiteral("font-family:'%1';font-size:%2pt;font-weight:%3;font-style:%4;color:%5;text-align:%6;")
        .arg(font.family)
        .arg(font.size)
        .arg(font.bold ? QStringLiteral("bold") : QStringLiteral("normal"))
        .arg(font.italic ? QStringLiteral("italic") : QStringLiteral("normal"))
        .arg(font.color.name(), side);
}

struct HtmlPrimitive {
    QString &out;

    void div(const QString &style, const QString &body = {})
    {
        out += QStringLiteral("<div style=\"position:absolute;%1\">%2</div>\n").arg(style, body);
    }
    void operator()(const TextRun &run)
    {
        div(box(run.rect) + textStyle(run.font, run.align) + QStringLiteral("white-space:pre;"),
            run.text.toHtmlEscaped());
    }
    void operator()(const LineShape &line)
    {
        const QRectF r = QRectF(line.line.p1(), line.line.p2()).normalized();
        div(box(r) + QStringLiteral("border-top:%1 solid %2;").arg(mm(line.width), line.color.name()));
    }
    void operator()(const RectShape &rect)
    {
        div(box(rect.rect) + (rect.filled ? QStringLiteral("background:%1;").arg(rect.color.name())
                                          : QStringLiteral("border:%1 solid %2;").arg(mm(rect.width), rect.color.name())));
    }
    void operator()(const ImageShape &image) { div(box(image.rect)); }
    void operator()(const BarcodeShape &barcode)
    {
        for (const QRectF &bar : barcode.bars)
            div(box(bar) + QStringLiteral("background:#000;"));
    }
    void operator()(const RichTextSlice &slice)
    {
        QStringList lines;
        for (const auto &line : richTextLines(*slice.document, slice.top, slice.rect.height()))
            lines << line.second.toHtmlEscaped();
        div(box(slice.rect) + QStringLiteral("white-space:pre-wrap;"), lines.join(QStringLiteral("<br>")));
    }
};

} // namespace

QString documentHtml(const Document &document, const QString &title)
{
    QString out = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head><body>\n")
                      .arg(title.toHtmlEscaped());
    for (const PageOut &page : document.pages) {
        out += QStringLiteral("<div class=\"sivu\" style=\"position:relative;width:%1;height:%2;"
                              "page-break-after:always;\">\n")
                   .arg(mm(page.size.width()), mm(page.size.height()));
        HtmlPrimitive visitor {out};
        for (const Primitive &p : page.primitives)
            std::visit(visitor, p);
        out += QStringLiteral("</div>\n");
    }
    out += QStringLiteral("</body></html>\n");
    return out;
}

} // namespace report
