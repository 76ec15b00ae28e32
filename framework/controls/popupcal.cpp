#include "framework/controls/popupcal.h"

#include "framework/controls/datetext.h"
#include "framework/controls/pvmedit.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/parse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <qdrawutil.h>

namespace {

constexpr int Margin = 4;
constexpr int ArrowSize = 16;

QPointer<TPopUpCal> shared;

} // namespace

TPopUpCal *TPopUpCal::instance()
{
    if (!shared)
        shared = new TPopUpCal();
    return shared;
}

bool TPopUpCal::isShownFor(const TPvmEdit *edit)
{
    return shared && shared->isVisible() && shared->m_edit == edit;
}

TPopUpCal::TPopUpCal(QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(QStringLiteral("PopUpCal"));
    QFont f = font();
    f.setPointSizeF(7);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    setAutoFillBackground(true);
    const QFontMetrics fm(f);
    m_cellWidth = 3 * qRound(fm.averageCharWidth() * 1.6);
    m_rowHeight = qRound(fm.height() * 4.0 / 3.0);
    setFixedSize(8 * m_cellWidth + 8, 8 * m_rowHeight + 2);
    m_date = Clock::today();
}

void TPopUpCal::showFor(TPvmEdit *edit)
{
    m_edit = edit;
    m_dragging = false;
    QDate date;
    try {
        date = edit->value().date();
    } catch (const ConvertError &) {
        date = QDate();
    }
    setSelectedDate(date.isValid() ? date : Clock::today());

    const QPoint topLeft = edit->mapToGlobal(QPoint(0, 0));
    const QRect screen = (edit->screen() ? edit->screen() : QApplication::primaryScreen())->geometry();
    int left = topLeft.x() + 1;
    if (left + width() > screen.right())
        left = screen.right() - width() - 1;
    int top = topLeft.y() + edit->height() + 1;
    if (top + height() > screen.bottom())
        top = topLeft.y() - height();
    move(left, top);
    show();
    setFocus(Qt::PopupFocusReason);
}

void TPopUpCal::setSelectedDate(const QDate &date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    update();
}

int TPopUpCal::firstCellOffset() const
{
    return QDate(m_date.year(), m_date.month(), 1).dayOfWeek() - 1;
}

int TPopUpCal::cellOf(const QDate &date) const
{
    if (date.year() != m_date.year() || date.month() != m_date.month())
        return 0;
    return firstCellOffset() + date.day();
}

QDate TPopUpCal::dateAt(int cell) const
{
    const int day = cell - firstCellOffset();
    if (cell < 1 || cell > 42 || day < 1 || day > m_date.daysInMonth())
        return QDate();
    return QDate(m_date.year(), m_date.month(), day);
}

int TPopUpCal::weekNumberOfRow(int row) const
{
    return DateText::isoWeekNumber(QDate(m_date.year(), m_date.month(), 1).addDays(7 * row));
}

QRect TPopUpCal::previousButtonRect() const
{
    return QRect(2, 2, ArrowSize, ArrowSize);
}

QRect TPopUpCal::nextButtonRect() const
{
    return QRect(width() - 20, 2, ArrowSize, ArrowSize);
}

QRect TPopUpCal::cellRect(int cell) const
{
    const int row = (cell - 1) / 7;
    const int col = (cell - 1) % 7;
    return QRect(Margin + (col + 1) * m_cellWidth, 1 + (row + 2) * m_rowHeight, m_cellWidth, m_rowHeight);
}

int TPopUpCal::cellAt(const QPoint &pos) const
{
    for (int cell = 1; cell <= 42; ++cell) {
        if (cellRect(cell).contains(pos))
            return cell;
    }
    return 0;
}

void TPopUpCal::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    qDrawShadePanel(&p, rect(), palette(), false, 1);

    // Title: the month between two arrow buttons.
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    const QRect title(0, 1, width(), m_rowHeight);
    p.drawText(title, Qt::AlignCenter, FormatDateTime(QStringLiteral("mmmm yyyy"), m_date));
    for (const QRect &r : {previousButtonRect(), nextButtonRect()}) {
        qDrawShadePanel(&p, r, palette(), false, 1, &palette().brush(QPalette::Button));
        const bool left = r == previousButtonRect();
        const QPoint c = r.center();
        const QPolygon arrow = left ? QPolygon({c + QPoint(2, -4), c + QPoint(2, 4), c + QPoint(-2, 0)})
                                    : QPolygon({c + QPoint(-2, -4), c + QPoint(-2, 4), c + QPoint(2, 0)});
        p.setBrush(Qt::black);
        p.drawPolygon(arrow);
    }
    p.setFont(font());

    // Header with Monday first, then a sunken line under it and after the week column.
    for (int day = 1; day <= 7; ++day) {
        const QRect r(Margin + day * m_cellWidth, 1 + m_rowHeight, m_cellWidth, m_rowHeight);
        p.drawText(r, Qt::AlignCenter, ShortDayName(day).left(2));
    }
    const int lineY = 1 + 2 * m_rowHeight - 1;
    qDrawShadeLine(&p, Margin, lineY, width() - Margin, lineY, palette(), true, 1);
    const int lineX = Margin + m_cellWidth - 1;
    qDrawShadeLine(&p, lineX, lineY, lineX, height() - 2, palette(), true, 1);

    for (int row = 0; row < 6; ++row) {
        const QRect r(Margin, 1 + (row + 2) * m_rowHeight, m_cellWidth, m_rowHeight);
        p.drawText(r, Qt::AlignCenter, QString::number(weekNumberOfRow(row)));
    }
    const int selected = cellOf(m_date);
    for (int cell = 1; cell <= 42; ++cell) {
        const QDate d = dateAt(cell);
        if (!d.isValid())
            continue;
        const QRect r = cellRect(cell);
        if (cell == selected) {
            qDrawShadePanel(&p, r.adjusted(1, 0, -1, 0), palette(), true, 1);
            p.setFont(bold);
        }
        p.drawText(r, Qt::AlignCenter, QString::number(d.day()));
        p.setFont(font());
    }
}

void TPopUpCal::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        break;
    case Qt::Key_Escape:
        hide();
        break;
    case Qt::Key_Left:
        setSelectedDate(m_date.addDays(-1));
        break;
    case Qt::Key_Right:
        setSelectedDate(m_date.addDays(1));
        break;
    case Qt::Key_Up:
        setSelectedDate(m_date.addDays(-7));
        break;
    case Qt::Key_Down:
        setSelectedDate(m_date.addDays(7));
        break;
    case Qt::Key_PageUp:
        previousMonth();
        break;
    case Qt::Key_PageDown:
        nextMonth();
        break;
    case Qt::Key_Home:
        setSelectedDate(m_date.addYears(1));
        break;
    case Qt::Key_End:
        setSelectedDate(m_date.addYears(-1));
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TPopUpCal::previousMonth()
{
    setSelectedDate(m_date.addDays(-m_date.addMonths(-1).daysInMonth()));
}

void TPopUpCal::nextMonth()
{
    setSelectedDate(m_date.addDays(m_date.daysInMonth()));
}

void TPopUpCal::accept()
{
    const QDate date = m_date;
    QPointer<TPvmEdit> edit = m_edit;
    hide();
    if (edit)
        edit->acceptCalendarDate(date);
}

void TPopUpCal::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    if (!rect().contains(pos)) {
        QWidget::mousePressEvent(event);   // a press outside closes the popup
        return;
    }
    if (previousButtonRect().contains(pos)) {
        previousMonth();
        return;
    }
    if (nextButtonRect().contains(pos)) {
        nextMonth();
        return;
    }
    const QDate d = dateAt(cellAt(pos));
    if (d.isValid()) {
        setSelectedDate(d);
        m_dragging = true;
    }
}

void TPopUpCal::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QDate d = dateAt(cellAt(event->position().toPoint()));
    if (d.isValid())
        setSelectedDate(d);
}

void TPopUpCal::mouseReleaseEvent(QMouseEvent *)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    accept();
}
