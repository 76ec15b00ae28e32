#include "platform/report/renderers.h"

#include "platform/format/ownerfile.h"
#include "platform/report/pagepainter.h"
#include "platform/report/reporterror.h"

#include <QPainter>
#include <QPrinter>

namespace report {

const QList<RenderFormat> &renderFormats()
{
    static const QList<RenderFormat> formats = {
        {FileFormat::Pdf, QStringLiteral("Adobe PDF-tiedosto (*.pdf)"), QStringLiteral("pdf")},
        {FileFormat::Html, QStringLiteral("Web-sivu (*.html; *.htm)"), QStringLiteral("html")},
        {FileFormat::Text, QStringLiteral("Tekstitiedosto (*.txt)"), QStringLiteral("txt")},
    };
    return formats;
}

void writeDocument(const Document &document, FileFormat format, const QString &fileName, const QString &title)
{
    QByteArray bytes;
    switch (format) {
    case FileFormat::Pdf:
        bytes = pdfBytes(document, title);
        break;
    case FileFormat::Html:
        bytes = documentHtml(document, title).toUtf8();
        break;
    case FileFormat::Text:
        bytes = documentText(document).toUtf8();
        break;
    }
    QString error;
    if (!writeOwnerOnlyFile(fileName, bytes, &error))
        throw ReportError(error);
}

void printDocument(const Document &document, QPrinter &printer, int copies, bool collate, const QList<int> &pages,
                   const std::function<void(int)> &pagePrinted)
{
    QList<int> numbers;
    for (int n = 1; n <= int(document.pages.size()); ++n)
        if (pages.isEmpty() || pages.contains(n))
            numbers << n;
    if (numbers.isEmpty())
        return;
    copies = qMax(1, copies);
    int rounds = copies;
    printer.setCollateCopies(collate);
    if (printer.supportsMultipleCopies()) {
        printer.setCopyCount(copies);
        rounds = 1;
    } else {
        printer.setCopyCount(1);
    }
    printer.setFullPage(true);
    printer.setPageLayout(paperLayout(document.pages[size_t(numbers.first() - 1)]));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Tulostinta %1 ei voi käyttää.").arg(printer.printerName()));
    const double dotsPerMm = printer.resolution() / 25.4;
    bool first = true;
    for (int round = 0; round < rounds; ++round) {
        for (int n : numbers) {
            const PageOut &page = document.pages[size_t(n - 1)];
            if (!first) {
                printer.setPageLayout(paperLayout(page));
                printer.newPage();
            }
            first = false;
            if (pagePrinted)
                pagePrinted(n);
            paintPage(painter, page, dotsPerMm);
        }
    }
    painter.end();
}

} // namespace report
