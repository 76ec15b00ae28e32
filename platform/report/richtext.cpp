#include "platform/report/richtext.h"
#include "platform/report/document.h"
#include "platform/report/fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace report {

namespace {
// The device the memos are laid out on: one pixel a hundredth of a millimetre.
QPaintDevice *layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(int(RichUnitsPerMm * 1000));
        image.setDotsPerMeterY(int(RichUnitsPerMm * 1000));
        return image;
    }();
    return &device;
}

template<typename F>
void forEachLine(const QTextDocument &document, F f)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout)
            continue;
        const QPointF origin = layout->position();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            f(block, line, (origin.y() + line.y()) / RichUnitsPerMm, line.height() / RichUnitsPerMm);
        }
    }
}
} // namespace

std::shared_ptr<QTextDocument> layoutRichText(const QString &text, bool html, const FontStyle &font, double widthMm)
{
    auto document = std::make_shared<QTextDocument>();
    document->documentLayout()->setPaintDevice(layoutDevice());
    document->setDocumentMargin(0);
    document->setDefaultFont(qtFont(font));
    if (html)
        document->setHtml(text);
    else
        document->setPlainText(text);
    document->setTextWidth(widthMm * RichUnitsPerMm);
    return document;
}

double richTextHeight(const QTextDocument &document)
{
    return document.size().height() / RichUnitsPerMm;
}

std::vector<double> richTextLineBottoms(const QTextDocument &document)
{
    std::vector<double> bottoms;
    forEachLine(document, [&](const QTextBlock &, const QTextLine &, double top, double height) {
        bottoms.push_back(top + height);
    });
    return bottoms;
}

std::vector<std::pair<double, QString>> richTextLines(const QTextDocument &document, double top, double height)
{
    std::vector<std::pair<double, QString>> lines;
    forEachLine(document, [&](const QTextBlock &block, const QTextLine &line, double lineTop, double) {
        if (lineTop + 1e-6 >= top && lineTop < top + height - 1e-6)
            lines.emplace_back(lineTop - top, block.text().mid(line.textStart(), line.textLength()));
    });
    return lines;
}

} // namespace report
