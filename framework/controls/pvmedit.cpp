#include "framework/controls/pvmedit.h"

#include "framework/controls/datetext.h"
#include "framework/controls/popupcal.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/parse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int ButtonWidth = 22;

// A small calendar picture: a page with a red top band and a grid of days.
QIcon calendarIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 12);
    p.fillRect(2, 3, 12, 3, QColor(200, 0, 0));
    for (int y = 8; y <= 12; y += 2)
        for (int x = 3; x <= 12; x += 3)
            p.fillRect(x, y, 2, 1, Qt::black);
    return QIcon(pixmap);
}

} // namespace

TPvmEdit::TPvmEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_button(new QToolButton(this))
{
    setMaxLength(DateText::maxLength());
    m_button->setIcon(calendarIcon());
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setToolTip(QStringLiteral("Kalenteri"));
    m_button->setStatusTip(QStringLiteral("Avaa kalenterin päiväyksen valintaa varten"));
    m_button->hide();
    connect(m_button, &QToolButton::clicked, this, &TPvmEdit::showCalendar);
    connect(this, &QLineEdit::textChanged, this, [this] {
        PoistaHylkays(this);
        repairText();
        textChangedHook();
    });
}

void TPvmEdit::setEditStyle(EdStyle style)
{
    m_style = style;
    if (style == EdStyle::edTime)
        setShowPopupCal(false);
    setValue(Clock::now());
}

QDateTime TPvmEdit::value() const
{
    const QString t = text();
    if (t.isEmpty())
        return QDateTime();
    if (m_style == EdStyle::edTime) {
        QTime time;
        if (!DateText::toTime(t, time))
            throw ConvertError(QStringLiteral("'%1' ei ole kelvollinen aika").arg(t));
        return QDateTime(QDate(1899, 12, 30), time);
    }
    return QDateTime(StrToDate(t), QTime(0, 0));
}

void TPvmEdit::setValue(const QDateTime &value)
{
    if (!value.isValid()) {
        setText(QString());
        return;
    }
    setText(m_style == EdStyle::edTime ? FormatDateTime(LongTimeFormat(), value)
                                       : FormatDateTime(ShortDateFormat(), value.date()));
}

void TPvmEdit::setShowPopupCal(bool show)
{
    m_showPopupCal = show && m_style == EdStyle::edDate;
    m_button->setVisible(m_showPopupCal);
    setTextMargins(0, 0, m_showPopupCal ? ButtonWidth : 0, 0);
    placeButton();
}

void TPvmEdit::completeText()
{
    const QDate from = m_defaultValueUsed ? m_defaultValue.date() : Clock::today();
    setText(DateText::complete(text(), m_style == EdStyle::edTime, from));
}

bool TPvmEdit::isValidText() const
{
    return isValidText(text());
}

bool TPvmEdit::isValidText(const QString &text) const
{
    return DateText::isValidText(text, m_style == EdStyle::edTime);
}

QString TPvmEdit::otaKirjoitettu()
{
    if (text().trimmed().isEmpty() && m_pakollinen && !isReadOnly())
        return m_style == EdStyle::edTime ? QStringLiteral("Anna kellonaika, esimerkiksi 12:15.")
                                          : QStringLiteral("Anna päivämäärä, esimerkiksi 15.1.2027.");
    if (!text().isEmpty())
        completeText();
    try {
        value();
    } catch (const ConvertError &e) {
        return e.message();
    }
    PoistaHylkays(this);
    return {};
}

void TPvmEdit::showCalendar()
{
    setFocus(Qt::OtherFocusReason);
    if (canModify())
        TPopUpCal::instance()->showFor(this);
}

bool TPvmEdit::canModify() const
{
    return !isReadOnly() && isEnabled();
}

void TPvmEdit::acceptCalendarDate(const QDate &date)
{
    setDate(date);
}

bool TPvmEdit::isDateCharacter(QChar c)
{
    return c.isDigit() || QStringView(u" ,./:").contains(c);
}

void TPvmEdit::rejectKey()
{
    if (m_errorBeep)
        QApplication::beep();
}

void TPvmEdit::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && mods == Qt::NoModifier) {
        if (canModify())
            step(event->key() == Qt::Key_Up ? -1 : 1);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Down && mods == Qt::AltModifier) {
        if (m_showPopupCal)
            showCalendar();
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && typed[0].isPrint() && !(mods & Qt::ControlModifier)
        && !isDateCharacter(typed[0])) {
        rejectKey();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TPvmEdit::step(int direction)
{
    completeText();
    QDateTime current;
    try {
        current = value();
    } catch (const ConvertError &) {
        rejectKey();
        return;
    }
    if (!current.isValid())
        return;
    setValue(m_style == EdStyle::edTime ? current.addSecs(direction) : current.addDays(direction));
}

void TPvmEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    // The press that brought the focus moves the cursor and drops the
    // selection; its release selects again unless the user dragged a part.
    m_clickedIn = event->reason() == Qt::MouseFocusReason;
}

void TPvmEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_clickedIn && event->button() == Qt::LeftButton && !hasSelectedText())
        selectAll();
    m_clickedIn = false;
}

void TPvmEdit::focusOutEvent(QFocusEvent *event)
{
    if (!text().isEmpty() && !TPopUpCal::isShownFor(this))
        completeText();
    QLineEdit::focusOutEvent(event);
}

bool TPvmEdit::focusNextPrevChild(bool next)
{
    // Tab does not leave a box whose text is no date yet.
    if (const QString viesti = otaKirjoitettu(); !viesti.isEmpty()) {
        selectAll();
        NaytaHylkays(this, viesti);
        return true;
    }
    return QLineEdit::focusNextPrevChild(next);
}

void TPvmEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeButton();
}

void TPvmEdit::placeButton()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    m_button->setGeometry(width() - ButtonWidth - frame, frame, ButtonWidth, height() - 2 * frame);
}

void TPvmEdit::repairText()
{
    if (m_repairing || !parentWidget())
        return;
    const QString old = text();
    const QString fixed = m_style == EdStyle::edTime ? DateText::fixTimeText(old) : DateText::fixDateText(old);
    if (fixed == old)
        return;
    const int pos = cursorPosition();
    const bool atEnd = pos == old.size();
    m_repairing = true;
    setText(fixed);
    setCursorPosition(atEnd && fixed.size() > old.size() ? int(text().size()) : qMin(pos, int(text().size())));
    m_repairing = false;
}
