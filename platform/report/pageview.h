#pragma once

#include "platform/report/document.h"

#include <QWidget>

namespace report {

// One page of a document on the screen at a zoom (100 = the paper's size at
// the screen's resolution); the preview puts it into a scrolling area.
class PageView : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget *parent = nullptr);

    void setDocument(const Document *document);
    const Document *document() const { return m_document; }
    int pageCount() const;
    int page() const { return m_page; }          // 1-based; 0 without pages
    void setPage(int page);
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

signals:
    void pageChanged(int page);
    void zoomChanged(double zoom);
    void clicked(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QSizeF pageMm() const;
    void resizeToPage();

    const Document *m_document = nullptr;
    int m_page = 0;
    double m_zoom = 100;
};

} // namespace report
