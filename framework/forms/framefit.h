#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>

#include <functional>

class QWidget;

// Fits a top-level form on its screen with the frame the desktop draws
// around it. A window is framed only after it is shown, so a form fitted as
// it is shown is fitted with the frame it is going to get; once the window
// system reports the frame it really got (a taller title bar, other
// borders), the form is fitted once more from where it was before the first
// fitting, so that a place that fits with the real frame is kept as it is.
// A form moved before its frame is known stays where it was moved.
class FrameFit : public QObject {
public:
    // `fit` fits `form` with the frame it has or is going to get; the
    // watcher lives as long as the form.
    FrameFit(QWidget &form, std::function<void()> fit);

    // Fits the form being shown, and again once its frame is known.
    void fit();

private:
    // Fits the form once more when its frame has become known.
    void check();

    QWidget &m_form;
    std::function<void()> m_fit;
    QTimer m_poll;
    int m_polls = 0;
    // The form's place before the first fitting, and after it.
    QRect m_wanted;
    QRect m_fitted;
};
