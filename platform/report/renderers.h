#pragma once

#include "platform/report/document.h"

#include <QList>
#include <functional>

class QPrinter;

namespace report {

enum class FileFormat { Pdf, Html, Text };

struct RenderFormat {
    FileFormat format;
    QString filter;      // the file dialog's text, "Adobe PDF-tiedosto (*.pdf)"
    QString extension;   // without the point
};

// The formats a report can be saved in, in the order the dialogs list them.
const QList<RenderFormat> &renderFormats();

// Writes the document into `fileName`; a file that cannot be written raises ReportError.
void writeDocument(const Document &document, FileFormat format, const QString &fileName, const QString &title);

// The PDF file's bytes: producer "Vexarion", one PDF page a page.
QByteArray pdfBytes(const Document &document, const QString &title);
// The pages as text at 10 characters and 6 lines an inch, pages separated by form feeds.
QString documentText(const Document &document);
// The pages as one HTML page with the texts in place.
QString documentHtml(const Document &document, const QString &title);

// Sends the pages (1-based numbers; empty: all) to the printer `copies` times
// over unless the printer makes the copies itself; `pagePrinted` hears each
// page's number as it goes.
void printDocument(const Document &document, QPrinter &printer, int copies, bool collate, const QList<int> &pages,
                   const std::function<void(int)> &pagePrinted);

} // namespace report
