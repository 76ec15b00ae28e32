#include "platform/report/fitcheck.h"
#include "platform/report/pagepainter.h"
#include "platform/report/richtext.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace report {

namespace {

// Rounding of the layout and of the font's pixel size.
constexpr double Tolerance = 0.05;

// The printed part of a text in its box: as wide and as high as the text,
// no more than the box, placed by the alignment.
QRectF inkRect(const TextRun &run, double width, double height)
{
    const double w = qMin(width, run.rect.width());
    const double h = qMin(height, run.rect.height());
    double x = run.rect.left();
    if (run.align & Qt::AlignRight)
        x = run.rect.right() - w;
    else if (run.align & Qt::AlignHCenter)
        x = run.rect.center().x() - w / 2;
    double y = run.rect.center().y() - h / 2;
    if (run.align & Qt::AlignTop)
        y = run.rect.top();
    else if (run.align & Qt::AlignBottom)
        y = run.rect.bottom() - h;
    return QRectF(x, y, w, h);
}

// A memo whose line ends inside a word: the word was wider than the memo
// and is cut in two.
bool breaksAWord(const QTextDocument &memo)
{
    for (QTextBlock block = memo.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QString text = block.text();
        for (int i = 0; layout && i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int end = line.textStart() + line.textLength();
            if (end <= 0 || end >= text.size())
                continue;
            const QChar last = text.at(end - 1), next = text.at(end);
            if (!last.isSpace() && last != u'-' && last != QChar(0x00AD) && !next.isSpace())
                return true;
        }
    }
    return false;
}

struct Placed {
    QString text;
    QRectF ink;
};

QString millimetres(double value)
{
    return QString::number(value, 'f', 1).replace(u'.', u',');
}

} // namespace

QString FitProblem::toString() const
{
    const QString where = QStringLiteral("sivu %1: \"%2\" (%3, %4 %5x%6 mm)")
                              .arg(page)
                              .arg(text, millimetres(box.x()), millimetres(box.y()), millimetres(box.width()),
                                   millimetres(box.height()));
    return kind == Kind::Clipped ? where + QStringLiteral(" ei mahdu laatikkoonsa")
                                 : where + QStringLiteral(" menee tekstin \"%1\" päälle").arg(other);
}

std::vector<FitProblem> fitProblems(const Document &document)
{
    std::vector<FitProblem> problems;
    for (size_t i = 0; i < document.pages.size(); ++i) {
        const int page = int(i) + 1;
        std::vector<Placed> placed;
        for (const Primitive &primitive : document.pages[i].primitives) {
            if (const auto *run = std::get_if<TextRun>(&primitive)) {
                if (run->text.trimmed().isEmpty())
                    continue;
                const QFontMetricsF metrics(unitFont(run->font));
                const double width = metrics.horizontalAdvance(run->text) / RichUnitsPerMm;
                const double height = metrics.height() / RichUnitsPerMm;
                if (width > run->rect.width() + Tolerance || height > run->rect.height() + Tolerance)
                    problems.push_back({FitProblem::Kind::Clipped, page, run->text, run->rect, {}});
                placed.push_back({run->text, inkRect(*run, width, height)});
            } else if (const auto *slice = std::get_if<RichTextSlice>(&primitive)) {
                const QTextDocument &memo = *slice->document;
                const double wide = memo.documentLayout()->documentSize().width() / RichUnitsPerMm;
                const double shown = slice->top + slice->rect.height();
                const bool cut = !slice->continues && shown + Tolerance < richTextHeight(memo);
                if (wide > slice->rect.width() + Tolerance || cut || breaksAWord(memo))
                    problems.push_back({FitProblem::Kind::Clipped, page, memo.toPlainText(), slice->rect, {}});
                placed.push_back({memo.toPlainText(), slice->rect});
            }
        }
        for (size_t a = 0; a < placed.size(); ++a)
            for (size_t b = a + 1; b < placed.size(); ++b) {
                // Texts side by side closer than a blank read as one word.
                const QRectF both = placed[a].ink.adjusted(-MinTextGap / 2, 0, MinTextGap / 2, 0)
                                        .intersected(placed[b].ink.adjusted(-MinTextGap / 2, 0, MinTextGap / 2, 0));
                if (both.width() > Tolerance && both.height() > Tolerance)
                    problems.push_back({FitProblem::Kind::Overlap, page, placed[a].text, placed[a].ink, placed[b].text});
            }
    }
    return problems;
}

} // namespace report
