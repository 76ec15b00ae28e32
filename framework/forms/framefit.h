#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>

class QWidget;

// Waits for the window system to tell the frame of a shown form and then
// calls `known`. The frame comes with a move of the window, or with no event
// at all when the window manager leaves the window where it was asked to be,
// so the window system is asked every 50 ms; the wait ends when the form is
// hidden, or after two minutes (a window manager on a loaded machine may take
// tens of seconds, and without one no frame comes). It belongs to the watcher
// that holds it, not to the form.
class FrameWait : public QObject {
public:
    FrameWait(QWidget &form, std::function<void()> known);

    // Starts the wait anew.
    void start();
    void stop() { m_poll.stop(); }

private:
    QWidget &m_form;
    std::function<void()> m_known;
    QTimer m_poll;
    int m_polls = 0;
};

// Fits a top-level form on its screen with the frame the desktop draws
// around it. A window is framed only after it is shown, so a form fitted as
// it is shown is fitted with the frame it is going to get; once the window
// system reports the frame it really got (a taller title bar, other
// borders), the form is fitted once more from where it was before the first
// fitting, so that a place that fits with the real frame is kept as it is.
// A form moved before its frame is known stays where it was moved, if it
// lies wholly on the screen there.
class FrameFit : public QObject {
public:
    // `fit` fits `form` with the frame it has or is going to get; the
    // watcher lives as long as the form.
    FrameFit(QWidget &form, std::function<void()> fit);

    // Fits the form being shown, and again once its frame is known.
    void fit();

private:
    // Fits the form once more now that its frame is known.
    void refit();

    QWidget &m_form;
    std::function<void()> m_fit;
    FrameWait m_wait;
    // The form's place before the first fitting, and after it.
    QRect m_wanted;
    QRect m_fitted;
};
