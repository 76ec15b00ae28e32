#include "platform/report/pageview.h"
#include "platform/report/pagepainter.h"

#include <QMouseEvent>
#include <QPainter>

namespace report {

namespace {
constexpr int Shadow = 2;
}

PageView::PageView(QWidget *parent) : QWidget(parent) {}

void PageView::setDocument(const Document *document)
{
    m_document = document;
    m_page = pageCount() > 0 ? 1 : 0;
    resizeToPage();
    update();
    emit pageChanged(m_page);
}

int PageView::pageCount() const
{
    return m_document ? int(m_document->pages.size()) : 0;
}

void PageView::setPage(int page)
{
    page = qBound(pageCount() > 0 ? 1 : 0, page, pageCount());
    if (page == m_page)
        return;
    m_page = page;
    resizeToPage();
    update();
    emit pageChanged(m_page);
}

void PageView::setZoom(double zoom)
{
    zoom = qBound(10.0, zoom, 800.0);
    if (qFuzzyCompare(zoom, m_zoom))
        return;
    m_zoom = zoom;
    resizeToPage();
    update();
    emit zoomChanged(m_zoom);
}

QSizeF PageView::pageMm() const
{
    return m_page > 0 ? m_document->pages[size_t(m_page - 1)].size : QSizeF(210, 297);
}

void PageView::resizeToPage()
{
    const double dotsPerMm = logicalDpiX() / 25.4 * m_zoom / 100.0;
    const QSizeF mm = pageMm();
    setFixedSize(int(mm.width() * dotsPerMm) + Shadow, int(mm.height() * dotsPerMm) + Shadow);
}

void PageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect paper = rect().adjusted(0, 0, -Shadow, -Shadow);
    painter.fillRect(paper.translated(Shadow, Shadow), Qt::darkGray);
    painter.fillRect(paper, Qt::white);
    if (m_page > 0)
        paintPage(painter, m_document->pages[size_t(m_page - 1)], logicalDpiX() / 25.4 * m_zoom / 100.0);
}

void PageView::mousePressEvent(QMouseEvent *event)
{
    emit clicked(event->button());
}

} // namespace report
