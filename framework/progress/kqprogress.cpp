/*
 * Keeps one shared progress window for all live TKQProgress handles. Each handle appends itself to
 * the window's list when constructed, creating and showing the window under the main form when
 * none exists, and removes itself when destroyed, deleting the window with the last one. Any
 * change to a handle redraws the window from all handles in list order.
 */
#include "framework/progress/kqprogress.h"

#include "framework/forms/kqform.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

QPointer<TKQProgressFRM> &shared()
{
    // The QPointer nulls itself when the window is deleted, so a null value means no handle is
    // alive.
    static QPointer<TKQProgressFRM> window;
    return window;
}

} // namespace

TKQProgressFRM::TKQProgressFRM(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , LabelMsg(new QLabel(this))
    , ProgressBar1(new QProgressBar(this))
    , ButtonCancel(new QPushButton(QStringLiteral("Peruuta"), this))
{
    setObjectName(QStringLiteral("KQProgressFRM"));
    LabelMsg->setObjectName(QStringLiteral("LabelMsg"));
    LabelMsg->setAlignment(Qt::AlignCenter);
    LabelMsg->setWordWrap(true);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, BarMaximum);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ButtonCancel->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LabelMsg);
    layout->addWidget(ProgressBar1);
    layout->addWidget(ButtonCancel, 0, Qt::AlignCenter);
    resize(360, 110);
}

TKQProgressFRM *TKQProgressFRM::instance()
{
    return shared();
}

void TKQProgressFRM::redrawProgress()
{
    QString message;
    double fraction = 1;
    // The text comes from the last handle in the list, the innermost, and the bar is the product
    // of all fractions: handles at 0.5 and 0.4 give 0.2, position 2000 of 10000.
    for (const TKQProgress *h : std::as_const(m_handles)) {
        message = h->text();
        fraction *= h->fraction();
    }
    const int position = int(std::lround(fraction * BarMaximum));
    // Returning on unchanged values avoids a synchronous repaint for each timer tick or update
    // that moves nothing visible.
    if (message == LabelMsg->text() && position == ProgressBar1->value())
        return;
    LabelMsg->setText(message);
    ProgressBar1->setValue(position);
    ++m_repaints;
    repaint();
}

TKQProgress::TKQProgress(QObject *owner, int min, int max, const QString &text, const QString &caption)
    : QObject(owner)
    , m_text(text)
    , m_min(min)
    , m_max(max)
    , m_position(min)
    , m_timer(new QTimer(this))
{
    TKQProgressFRM *window = shared();
    if (!window) {
        window = new TKQProgressFRM(TCustomKQForm::mainForm());
        shared() = window;
        window->setWindowTitle(caption);
        window->show();
    } else {
        // The caption is set again for every new handle, so the window shows the newest handle's
        // caption.
        window->setWindowTitle(caption);
        window->repaint();
    }
    connect(m_timer, &QTimer::timeout, this, &TKQProgress::tick);
    // Until setProgress stops it, the timer moves the position forward by one each second so the
    // bar moves even without reports.
    m_timer->start(1000);
    window->m_handles.append(this);
    window->redrawProgress();
}

TKQProgress::TKQProgress(QObject *owner, int min, int max, const QString &text)
    : TKQProgress(owner, min, max, text, QApplication::applicationDisplayName())
{
}

TKQProgress::~TKQProgress()
{
    m_timer->stop();
    TKQProgressFRM *window = shared();
    if (!window)
        return;
    window->m_handles.removeOne(this);
    // With the last handle gone the window is deleted, which also nulls the shared pointer;
    // otherwise the remaining handles redraw it.
    if (window->m_handles.isEmpty()) {
        window->hide();
        delete window;
    } else {
        window->redrawProgress();
    }
}

double TKQProgress::fraction() const
{
    return m_max == m_min ? 0.0 : double(m_position - m_min) / double(m_max - m_min);
}

void TKQProgress::tick()
{
    ++m_position;
    // Past Max the creeping position wraps to Min: with 0..3 it runs 1, 2, 3, 0.
    if (m_position > m_max)
        m_position = m_min;
    if (TKQProgressFRM *window = shared())
        window->redrawProgress();
}

void TKQProgress::setProgress(const QString &text, int position, int min, int max)
{
    m_timer->stop();
    if (!text.isEmpty())
        m_text = text;
    if (min != KeepMin)
        m_min = min;
    if (max != KeepMax)
        m_max = max;
    m_position = position;
    if (TKQProgressFRM *window = shared())
        window->redrawProgress();
}
