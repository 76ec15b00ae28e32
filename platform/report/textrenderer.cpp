#include "platform/report/renderers.h"
#include "platform/report/richtext.h"

#include <QTextDocument>

namespace report {

namespace {

constexpr double ColumnMm = 25.4 / 10;   // 10 characters an inch
constexpr double LineMm = 25.4 / 6;      // 6 lines an inch

class TextPage {
public:
    void put(double xMm, double yMm, double widthMm, Qt::Alignment align, const QString &text)
    {
        const int row = int(yMm / LineMm);
        int column = qRound(xMm / ColumnMm);
        if (align & Qt::AlignRight)
            column = qRound((xMm + widthMm) / ColumnMm) - int(text.size());
        else if (align & Qt::AlignHCenter)
            column = qRound((xMm + widthMm / 2) / ColumnMm) - int(text.size()) / 2;
        column = qMax(0, column);
        if (row < 0)
            return;
        if (m_lines.size() <= row)
            m_lines.resize(row + 1);
        QString &line = m_lines[row];
        if (line.size() < column + text.size())
            line = line.leftJustified(column + text.size(), u' ');
        line.replace(column, text.size(), text);
    }

    QString text() const
    {
        QStringList lines;
        for (const QString &line : m_lines) {
            QString trimmed = line;
            while (trimmed.endsWith(u' '))
                trimmed.chop(1);
            lines << trimmed;
        }
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines.join(u'\n');
    }

private:
    QStringList m_lines;
};

} // namespace

QString documentText(const Document &document)
{
    QStringList pages;
    for (const PageOut &page : document.pages) {
        TextPage out;
        for (const Primitive &p : page.primitives) {
            if (const auto *run = std::get_if<TextRun>(&p)) {
                out.put(run->rect.x(), run->rect.center().y(), run->rect.width(), run->align,
                        QString(run->text).replace(u'\n', u' '));
            } else if (const auto *slice = std::get_if<RichTextSlice>(&p)) {
                // A memo's lines go on rows of their own, however closely they are set.
                double y = slice->rect.y() + LineMm / 2;
                for (const auto &line : richTextLines(*slice->document, slice->top, slice->rect.height())) {
                    out.put(slice->rect.x(), y, slice->rect.width(), Qt::AlignLeft, line.second);
                    y += LineMm;
                }
            }
        }
        pages << out.text();
    }
    return pages.join(QStringLiteral("\n\f"));
}

} // namespace report
