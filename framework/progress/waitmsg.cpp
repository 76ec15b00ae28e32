/*
 * Manages at most one borderless wait window through a static record of guarded pointers.
 * ShowWaitMsg builds a one-line panel, ShowProgressMsg a panel holding a label and a progress bar;
 * both refuse while a window exists. The setters act on whichever parts exist, and CloseWaitMsg
 * deletes the window and resets the record so a new one can be shown.
 */
#include "framework/progress/waitmsg.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

// Guarded pointers become null when their widgets are deleted, so a set window pointer alone tells
// whether a wait window is shown.
struct WaitWindow {
    QPointer<QWidget> window;
    QPointer<QLabel> panel;
    QPointer<QLabel> label;
    QPointer<QProgressBar> bar;
};

WaitWindow &current()
{
    static WaitWindow w;
    return w;
}

QWidget *newWindow(QWidget *owner, int height)
{
    // A frameless tool window that stays on top, 300 pixels wide; with an owner it is centered on
    // the owner's top-level window by subtracting half its width and height from that center.
    auto *window = new QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window->setObjectName(QStringLiteral("WaitMsg"));
    window->setFixedSize(300, height);
    if (owner)
        window->move(owner->window()->geometry().center() - QPoint(150, height / 2));
    return window;
}

// The sunken panel fills the whole window with zero margins and paints its own background in the
// given color.
QLabel *newPanel(QWidget *window, const QColor &color, const QColor &fontColor, int bevel)
{
    auto *panel = new QLabel(window);
    panel->setObjectName(QStringLiteral("Panel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(bevel);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::WindowText, fontColor);
    panel->setPalette(pal);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    panel->setFont(font);
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    return panel;
}

void present(QWidget *window)
{
    window->show();
    window->repaint();
}

} // namespace

bool ShowWaitMsg(QWidget *owner, const QString &text, const QColor &color, const QColor &fontColor)
{
    WaitWindow &w = current();
    if (w.window)
        return false;
    w.window = newWindow(owner, 21);
    w.panel = newPanel(w.window, color, fontColor, 1);
    w.panel->setText(QStringLiteral("   ") + text);
    present(w.window);
    return true;
}

bool ShowProgressMsg(QWidget *owner, const QString &text)
{
    WaitWindow &w = current();
    if (w.window)
        return false;
    w.window = newWindow(owner, 56);
    const QPalette system = w.window->palette();
    w.panel = newPanel(w.window, system.color(QPalette::Window), system.color(QPalette::Base), 1);
    w.label = new QLabel(text, w.panel);
    w.label->setObjectName(QStringLiteral("Label1"));
    QPalette pal = w.label->palette();
    pal.setColor(QPalette::WindowText, system.color(QPalette::WindowText));
    w.label->setPalette(pal);
    w.label->move(8, 8);
    w.label->adjustSize();
    w.bar = new QProgressBar(w.panel);
    w.bar->setObjectName(QStringLiteral("ProgressBar1"));
    w.bar->setTextVisible(false);
    // The bar sits one pixel in from the sides and the bottom: y = 56 - 24 - 1 = 31, width 300 - 2
    // = 298.
    w.bar->setGeometry(1, 56 - 24 - 1, 298, 24);
    w.bar->setValue(0);
    present(w.window);
    return true;
}

void SetWaitMsgText(const QString &text)
{
    WaitWindow &w = current();
    // A progress window changes its label; a one-line window puts the text back on the panel
    // behind three spaces, as ShowWaitMsg does.
    if (w.label) {
        w.label->setText(text);
        w.label->adjustSize();
        w.label->repaint();
    } else if (w.panel) {
        w.panel->setText(QStringLiteral("   ") + text);
        w.window->repaint();
    }
}

void SetProgressMax(int max)
{
    if (QProgressBar *bar = current().bar)
        bar->setMaximum(max);
}

void StepProgress()
{
    WaitWindow &w = current();
    if (!w.bar)
        return;
    w.bar->setValue(w.bar->value() + 1);
    w.panel->repaint();
    w.label->repaint();
}

bool CloseWaitMsg()
{
    WaitWindow &w = current();
    if (!w.window)
        return false;
    w.window->hide();
    delete w.window;
    // Deleting the window also deletes its panel, label and bar; resetting the record then clears
    // all four pointers.
    w = WaitWindow();
    return true;
}

QWidget *WaitMsgWindow()
{
    return current().window;
}

QLabel *WaitMsgPanel()
{
    return current().panel;
}

QLabel *WaitMsgLabel()
{
    return current().label;
}

QProgressBar *WaitMsgProgressBar()
{
    return current().bar;
}
