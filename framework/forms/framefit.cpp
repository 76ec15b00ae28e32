#include "framework/forms/framefit.h"

#include "framework/forms/formutils.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

FrameFit::FrameFit(QWidget &form, std::function<void()> fit)
    : QObject(&form)
    , m_form(form)
    , m_fit(std::move(fit))
{
    m_poll.setInterval(FramePollInterval);
    connect(&m_poll, &QTimer::timeout, this, [this] {
        if (++m_polls >= FramePolls)
            m_poll.stop();
        else
            check();
    });
}

void FrameFit::fit()
{
    m_poll.stop();
    m_wanted = m_form.geometry();
    m_fit();
    // The offscreen and minimal platforms draw no frames around the windows.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return;
    // The frame comes with a move of the window, or with no event at all
    // when the window manager leaves the window where it was asked to be:
    // the window system is asked until it tells.
    m_fitted = m_form.geometry();
    m_polls = 0;
    m_poll.start();
}

void FrameFit::check()
{
    // A form hidden meanwhile is fitted again when it is shown again.
    if (!m_form.isVisible()) {
        m_poll.stop();
        return;
    }
    if (!FrameKnown(m_form))
        return;
    m_poll.stop();
    // A form placed meanwhile, by the window manager or by a move of its
    // own, stays where it was put; otherwise the fitting starts again from
    // where the form was meant to be.
    if (m_form.geometry() != m_fitted)
        return;
    if (m_fitted != m_wanted)
        m_form.setGeometry(m_wanted);
    m_fit();
}
