#include "platform/report/pagepainter.h"
#include "platform/report/renderers.h"
#include "platform/report/reporterror.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace report {

namespace {

constexpr int PdfResolution = 600;
const QString Producer = QStringLiteral("Vexarion");

// The writer names itself as the producer; the name is replaced in place by
// one of the same length, so no offset of the file moves.
void setProducer(QByteArray &pdf)
{
    const qsizetype at = pdf.indexOf("/Producer ");
    if (at < 0)
        return;
    const qsizetype open = pdf.indexOf('(', at);
    const qsizetype close = open < 0 ? -1 : pdf.indexOf(')', open);
    if (close < 0)
        return;
    const QByteArray old = pdf.mid(open + 1, close - open - 1);
    // The string is UTF-16 with a byte order mark, or plain bytes.
    const bool utf16 = old.startsWith("\xFE\xFF");
    QByteArray wanted;
    if (utf16) {
        wanted = "\xFE\xFF";
        for (QChar c : Producer) {
            wanted += char(c.unicode() >> 8);
            wanted += char(c.unicode() & 0xFF);
        }
    } else {
        wanted = Producer.toLatin1();
    }
    const bool clean = !wanted.contains('(') && !wanted.contains(')') && !wanted.contains('\\');
    if (clean && wanted.size() <= old.size()) {
        // A shorter name is padded with blanks, which keeps the offsets.
        while (wanted.size() < old.size())
            wanted += utf16 ? QByteArray("\0 ", 2) : QByteArray(" ");
        if (wanted.size() == old.size())
            pdf.replace(open + 1, old.size(), wanted);
    }
}

} // namespace

QByteArray pdfBytes(const Document &document, const QString &title)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfResolution);
        writer.setTitle(title);
        writer.setCreator(Producer);
        if (!document.pages.empty())
            writer.setPageLayout(paperLayout(document.pages.front()));
        QPainter painter(&writer);
        const double dotsPerMm = PdfResolution / 25.4;
        for (size_t i = 0; i < document.pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(paperLayout(document.pages[i]));
                writer.newPage();
            }
            paintPage(painter, document.pages[i], dotsPerMm);
        }
        painter.end();
    }
    setProducer(bytes);
    return bytes;
}

} // namespace report
