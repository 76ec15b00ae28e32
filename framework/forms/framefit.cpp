#include "framework/forms/framefit.h"

#include "framework/forms/formutils.h"

#include <QWidget>
#include <QWindow>

namespace {

constexpr int PollInterval = 50;
constexpr int MaxPolls = 2400;

} // namespace

FrameWait::FrameWait(QWidget &form, std::function<void()> known)
    : m_form(form)
    , m_known(std::move(known))
{
    m_poll.setInterval(PollInterval);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (!m_form.isVisible() || ++m_polls >= MaxPolls) {
            m_poll.stop();
        } else if (FrameKnown(m_form)) {
            m_poll.stop();
            m_known();
        }
    });
}

void FrameWait::start()
{
    m_polls = 0;
    m_poll.start();
}

FrameFit::FrameFit(QWidget &form, std::function<void()> fit)
    : QObject(&form)
    , m_form(form)
    , m_fit(std::move(fit))
    , m_wait(form, [this] { refit(); })
{
}

void FrameFit::fit()
{
    m_wait.stop();
    m_wanted = m_form.geometry();
    m_fit();
    if (!FramesDrawn())
        return;
    m_fitted = m_form.geometry();
    m_wait.start();
}

void FrameFit::refit()
{
    // A window the window system mapped where it stood before the program
    // placed it comes with no move of the form: the form takes the window
    // system's place first.
    if (const QRect placed = m_form.windowHandle()->geometry(); m_form.geometry() != placed)
        m_form.setGeometry(placed);
    // A form placed meanwhile, by the window manager or by a move of its
    // own, stays where it was put when it can be seen whole there. Otherwise
    // (the window system may map a window where it stood before the program
    // placed it, its title bar above the screen) the fitting starts again
    // from where the form was meant to be.
    if (m_form.geometry() != m_fitted && FrameOnScreen(m_form))
        return;
    if (m_form.geometry() != m_wanted)
        m_form.setGeometry(m_wanted);
    m_fit();
}
