#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// The RTF a word processor writes for a letter, read into a QTextDocument:
// fonts, sizes, bold, italic, underline, colours, sub- and superscript,
// paragraphs with their alignment, line breaks and tabs, characters as
// "\'hh" in the document's code page (\ansicpgN, Windows-1252 by default) and
// as "\uN". Tables of fonts and colours are read; pictures, objects, headers,
// footers, style sheets, document information and every "{\*...}" group are
// left out. Paragraph indents and spacing, table layout and pages are not
// kept: a table cell ends with a tab, a row or a page with a paragraph.
//
// The input is untrusted: any bytes, however cut short, unbalanced or deeply
// nested, give a document and never fail.
namespace rtf {

// Replaces the content of `document` with the RTF's text and formatting.
void readInto(QTextDocument &document, const QByteArray &rtf);

// The RTF as HTML, as QTextDocument writes it (font sizes in points).
QString toHtml(const QByteArray &rtf);

} // namespace rtf
