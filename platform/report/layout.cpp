#include "platform/report/layout.h"
#include "platform/report/barcode.h"
#include "platform/report/connection.h"
#include "platform/report/fitcheck.h"
#include "platform/report/pagepainter.h"
#include "platform/report/reporterror.h"
#include "platform/report/richtext.h"

#include "platform/db/dataset.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageSize>
#include <QRegularExpression>
#include <QTextDocument>

namespace report {

namespace {

QStringList itemTexts(const Band &band)
{
    QStringList texts;
    texts << band.condition;
    for (const Item &item : band.items)
        texts << item.text << item.condition;
    for (const Group &group : band.groups) {
        texts << group.key;
        if (group.header)
            texts << itemTexts(*group.header);
        if (group.footer)
            texts << itemTexts(*group.footer);
    }
    for (const Band &child : band.children)
        texts << itemTexts(child);
    return texts;
}

// The font of a shrinking text: smaller by half a point at a time until the
// text fits `room` millimetres, but no smaller than can be read.
FontStyle shrunk(FontStyle font, const QString &text, double room)
{
    constexpr double Smallest = 5;
    while (font.size > Smallest && QFontMetricsF(unitFont(font)).horizontalAdvance(text) / RichUnitsPerMm > room)
        font.size -= 0.5;
    return font;
}

// A shrinking text keeps a blank's room to spare for the next text.
FontStyle shrunkText(const FontStyle &font, const QString &text, double width)
{
    return shrunk(font, text, width - MinTextGap);
}

// A shrinking memo of plain text gets smaller until its widest word fits a
// line, so that its lines break between words and never inside one. A word
// may break after its hyphen.
FontStyle shrunkMemo(const FontStyle &font, const Item &item, const QString &text, double width)
{
    if (!item.shrink || item.rich)
        return font;
    static const QRegularExpression sana(QStringLiteral("[^\\s-]+-?"));
    const QFontMetricsF mitat(unitFont(font));
    QString levein;
    double leveys = 0;
    for (const QRegularExpressionMatch &m : sana.globalMatch(text)) {
        const double w = mitat.horizontalAdvance(m.captured());
        if (w > leveys) {
            leveys = w;
            levein = m.captured();
        }
    }
    return shrunk(font, levein, width);
}

} // namespace

QSizeF pageSize(const Page &page, bool landscape)
{
    QSizeF size;
    const QStringList parts = page.paper.split(u'x');
    if (parts.size() == 2) {
        size = QSizeF(parts[0].toDouble(), parts[1].toDouble());
    } else {
        static const QList<QPair<QString, QPageSize::PageSizeId>> known = {
            {QStringLiteral("A3"), QPageSize::A3}, {QStringLiteral("A4"), QPageSize::A4},
            {QStringLiteral("A5"), QPageSize::A5}, {QStringLiteral("Letter"), QPageSize::Letter}};
        QPageSize::PageSizeId id = QPageSize::A4;
        for (const auto &k : known)
            if (k.first.compare(page.paper, Qt::CaseInsensitive) == 0)
                id = k.second;
        size = QPageSize(id).size(QPageSize::Millimeter);
    }
    if (landscape != (size.width() > size.height()))
        size.transpose();
    return size;
}

Layout::Layout(Document &document, const Evaluator &evaluator, Options options)
    : m_document(document), m_evaluator(evaluator), m_options(std::move(options))
{
}

void Layout::collectSums(const Page &page)
{
    QStringList texts;
    for (const Band *band : {page.pageHeader.get(), page.pageFooter.get(), page.reportHeader.get(),
                             page.reportFooter.get()})
        if (band)
            texts << itemTexts(*band);
    for (const Band &band : page.body)
        texts << itemTexts(band);
    m_sumTokens.clear();
    for (const QString &text : texts) {
        for (const QString &inside : templateTokens(text)) {
            const FieldToken token = parseToken(inside);
            if (token.kind != FieldToken::Kind::Sum && token.kind != FieldToken::Kind::Count)
                continue;
            const bool seen = std::any_of(m_sumTokens.begin(), m_sumTokens.end(),
                                          [&](const SumToken &s) { return s.key == token.sumKey; });
            if (!seen)
                m_sumTokens.push_back({token.sumKey, token.connection, token.field,
                                       token.kind == FieldToken::Kind::Count});
        }
    }
}

void Layout::run(const Report &report)
{
    const size_t firstPage = m_document.pages.size() - (m_options.continueBlank ? 1 : 0);
    m_reuseBlank = m_options.continueBlank && !m_document.pages.empty();
    m_reportPage = 0;
    m_reportSums.clear();
    for (const auto &page : report.pages) {
        m_page = page.get();
        m_landscape = page->orientation == Page::Orientation::Default
                          ? m_options.landscape
                          : page->orientation == Page::Orientation::Landscape;
        m_size = pageSize(*page, m_landscape);
        collectSums(*page);
        startPage();
        if (page.get() == report.pages.front().get())
            out().report = report.name;
        if (page->reportHeader)
            emitBand(*page->reportHeader, &m_reportSums);
        for (const Band &band : page->body) {
            if (band.kind == BandKind::Detail)
                emitDetail(band, nullptr);
            else
                emitBand(band, &m_reportSums);
        }
        if (page->reportFooter)
            emitBand(*page->reportFooter, &m_reportSums);
        finishPage();
    }
    const QString count = QString::number(m_reportPage);
    for (size_t i = firstPage; i < m_document.pages.size(); ++i)
        for (Primitive &p : m_document.pages[i].primitives)
            if (auto *run = std::get_if<TextRun>(&p))
                run->text.replace(PagesMarker, count);
}

void Layout::startPage()
{
    if (m_reuseBlank) {
        m_reuseBlank = false;
    } else {
        m_document.pages.emplace_back();
    }
    out().size = m_size;
    out().landscape = m_landscape;
    ++m_reportPage;
    if (m_options.pageStarted)
        m_options.pageStarted(int(m_document.pages.size()));
    m_pageSums.clear();
    m_y = m_page->margin;
    m_bottom = m_size.height() - m_page->margin - (m_page->pageFooter ? m_page->pageFooter->height : 0);
    if (m_page->pageHeader)
        emitBand(*m_page->pageHeader, &m_pageSums);
    m_bodyTop = m_y;
    for (std::vector<OpenGroup> *groups : m_groupStack)
        for (OpenGroup &g : *groups)
            if (g.open && g.group->reprint && g.group->header)
                emitBand(*g.group->header, &g.sums);
    m_bodyTop = m_y;
}

void Layout::finishPage()
{
    if (m_page->pageFooter) {
        m_y = m_bottom;
        const double keep = m_bottom;
        m_bottom = m_size.height();
        emitBand(*m_page->pageFooter, &m_pageSums);
        m_bottom = keep;
    }
}

void Layout::newPage()
{
    finishPage();
    startPage();
}

void Layout::emitBand(const Band &band, const Sums *sums, double x)
{
    if (!band.condition.isEmpty() && !m_evaluator.holds(band.condition, sums, m_reportPage))
        return;
    if (m_y + band.height > m_bottom + 1e-9 && !bodyEmpty())
        newPage();
    const Item *flowing = nullptr;
    for (const Item &item : band.items)
        if (item.kind == ItemKind::Memo && item.flow)
            flowing = &item;
    const double top = m_y;
    placeItems(band, sums, x, top, flowing);
    m_y = top + band.height;
    if (flowing)
        flowMemo(*flowing, sums, x, top);
}

void Layout::placeItems(const Band &band, const Sums *sums, double x, double y, const Item *except)
{
    for (const Item &item : band.items) {
        if (&item == except)
            continue;
        if (!item.condition.isEmpty() && !m_evaluator.holds(item.condition, sums, m_reportPage))
            continue;
        place(item, sums, x + m_page->margin, y);
    }
}

const FontStyle &Layout::fontOf(const Item &item) const
{
    if (!item.fontMaster.isEmpty() && m_options.fontMaster)
        if (const FontStyle *master = m_options.fontMaster(item.fontMaster))
            return *master;
    return item.font;
}

void Layout::place(const Item &item, const Sums *sums, double x, double y)
{
    const QRectF rect = item.rect.translated(x, y);
    const QString text = item.literal ? item.text : m_evaluator.fill(item.text, sums, m_reportPage);
    const FontStyle &font = fontOf(item);
    switch (item.kind) {
    case ItemKind::Text:
        out().primitives.push_back(TextRun {rect, text, item.shrink ? shrunkText(font, text, rect.width()) : font, item.align});
        break;
    case ItemKind::Memo: {
        auto document = layoutRichText(text, item.rich, shrunkMemo(font, item, text, rect.width()), rect.width());
        out().primitives.push_back(RichTextSlice {rect, document, 0});
        break;
    }
    case ItemKind::Line:
        out().primitives.push_back(LineShape {QLineF(rect.topLeft(), rect.bottomRight()), item.penWidth, font.color});
        break;
    case ItemKind::Rect:
        out().primitives.push_back(RectShape {rect, item.penWidth, font.color, item.filled});
        break;
    case ItemKind::Barcode:
        out().primitives.push_back(BarcodeShape {rect, text, code128Bars(text, rect)});
        break;
    case ItemKind::Image:
        out().primitives.push_back(ImageShape {rect, QImage(QDir(m_options.baseDir).filePath(text))});
        break;
    }
}

void Layout::flowMemo(const Item &item, const Sums *sums, double x, double bandTop)
{
    const QString text = item.literal ? item.text : m_evaluator.fill(item.text, sums, m_reportPage);
    const auto document =
        layoutRichText(text, item.rich, shrunkMemo(fontOf(item), item, text, item.rect.width()), item.rect.width());
    const double height = richTextHeight(*document);
    const std::vector<double> bottoms = richTextLineBottoms(*document);
    double offset = 0;
    double top = bandTop + item.rect.y();
    while (true) {
        const double room = m_bottom - top;
        double cut = offset;
        for (double b : bottoms)
            if (b <= offset + room + 1e-9)
                cut = qMax(cut, b);
        if (cut <= offset + 1e-9) {
            if (top > m_bodyTop + 1e-9) {
                newPage();
                top = m_y;
                continue;
            }
            cut = qMin(height, offset + room);   // a line taller than a page is cut
        }
        if (cut >= height - 1e-6)
            cut = height;
        const QRectF rect(item.rect.x() + x + m_page->margin, top, item.rect.width(), cut - offset);
        out().primitives.push_back(RichTextSlice {rect, document, offset, cut < height});
        m_y = qMax(m_y, top + (cut - offset));
        offset = cut;
        if (offset >= height)
            break;
        newPage();
        top = m_y;
    }
}

void Layout::accumulate(const QString &connection)
{
    for (const SumToken &s : m_sumTokens) {
        if (s.connection.compare(connection, Qt::CaseInsensitive) != 0)
            continue;
        const double value = s.count ? 1.0 : m_evaluator.number(s.connection, s.field);
        m_pageSums[s.key] += value;
        m_reportSums[s.key] += value;
        for (std::vector<OpenGroup> *level : m_groupStack)
            for (OpenGroup &g : *level)
                if (g.open)
                    g.sums[s.key] += value;
    }
}

void Layout::closeGroups(std::vector<OpenGroup> &groups, size_t from)
{
    for (size_t i = groups.size(); i-- > from;) {
        if (!groups[i].open)
            continue;
        if (groups[i].group->footer)
            emitBand(*groups[i].group->footer, &groups[i].sums);
        groups[i].open = false;
    }
}

void Layout::emitDetail(const Band &band, const QVariant *masterValue)
{
    Connection *connection = m_evaluator.connection ? m_evaluator.connection(band.connection) : nullptr;
    Dataset *dataset = connection ? connection->dataset() : nullptr;
    if (!dataset || !dataset->isActive()) {
        if (m_evaluator.debug)
            m_evaluator.debug(QStringLiteral("Raportin yhteyttä %1 ei ole").arg(band.connection));
        return;
    }
    std::vector<OpenGroup> groups(band.groups.size());
    for (size_t i = 0; i < groups.size(); ++i)
        groups[i].group = &band.groups[i];
    m_groupStack.push_back(&groups);
    const bool grid = band.columns > 1 || band.rows > 0;
    int cell = 0, gridRow = 0;
    bool any = false;
    auto printRow = [&] {
        if (!grid) {
            emitBand(band, &m_reportSums);
        } else {
            const int column = cell % band.columns;
            if (column == 0) {
                const bool full = band.rows > 0 && gridRow >= band.rows;
                if (full || (m_y + band.height > m_bottom + 1e-9 && !bodyEmpty())) {
                    newPage();
                    gridRow = 0;
                }
            }
            if (band.condition.isEmpty() || m_evaluator.holds(band.condition, &m_reportSums, m_reportPage))
                placeItems(band, &m_reportSums, column * band.cellWidth, m_y, nullptr);
            if (column == band.columns - 1) {
                m_y += band.height;
                ++gridRow;
            }
            ++cell;
        }
        for (const Band &child : band.children) {
            if (child.kind == BandKind::Detail) {
                const Field *master = dataset->findField(child.masterField);
                const QVariant value = master ? master->value() : QVariant();
                emitDetail(child, master ? &value : nullptr);
            } else {
                emitBand(child, &m_reportSums);
            }
        }
    };
    if (band.currentRow) {
        if (!dataset->isEmpty()) {
            accumulate(band.connection);
            printRow();
        }
    } else {
        const Field *link = band.detailField.isEmpty() ? nullptr : dataset->findField(band.detailField);
        // Group footers are printed on the last row of their group.
        Bookmark last;
        auto closeOnLast = [&](size_t from) {
            if (!any || from >= groups.size())
                return;
            const Bookmark here = dataset->eof() ? Bookmark() : dataset->bookmark();
            dataset->gotoBookmark(last);
            closeGroups(groups, from);
            if (dataset->bookmarkValid(here))
                dataset->gotoBookmark(here);
        };
        for (dataset->first(); !dataset->eof(); dataset->next()) {
            if (masterValue && link && link->value().toString() != masterValue->toString())
                continue;
            size_t changed = groups.size();
            std::vector<QString> keys(groups.size());
            for (size_t i = 0; i < groups.size(); ++i) {
                keys[i] = m_evaluator.fill(groups[i].group->key, &m_reportSums, m_reportPage);
                if (changed == groups.size() && (!groups[i].open || keys[i] != groups[i].key))
                    changed = i;
            }
            closeOnLast(changed);
            for (size_t i = changed; i < groups.size(); ++i) {
                if (groups[i].group->newPage && any && !bodyEmpty())
                    newPage();
                groups[i].key = keys[i];
                groups[i].sums.clear();
                if (groups[i].group->header)
                    emitBand(*groups[i].group->header, &groups[i].sums);
                groups[i].open = true;
            }
            accumulate(band.connection);
            printRow();
            any = true;
            last = dataset->bookmark();
        }
        closeOnLast(0);
    }
    if (grid && cell % band.columns != 0)
        m_y += band.height;
    closeGroups(groups, 0);
    m_groupStack.pop_back();
}

} // namespace report
