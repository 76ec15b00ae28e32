#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QProgressBar;
class QWidget;

// The one borderless wait window: a line of text, or a text above a
// progress bar. It has no message loop of its own; the caller's work shows,
// changes and closes it.

// Shows a 300 x 21 window with "   " + text on `color` in `fontColor`;
// false (and nothing changes) while a wait window is shown.
bool ShowWaitMsg(QWidget *owner, const QString &text, const QColor &color, const QColor &fontColor);
// Shows a 300 x 56 window with the text above a 24-pixel progress bar;
// false while a wait window is shown.
bool ShowProgressMsg(QWidget *owner, const QString &text);
void SetWaitMsgText(const QString &text);
// Only with a progress window.
void SetProgressMax(int max);
void StepProgress();
// False when no window was shown.
bool CloseWaitMsg();

// The shown window and its parts, nullptr when none.
QWidget *WaitMsgWindow();
QLabel *WaitMsgPanel();
QLabel *WaitMsgLabel();
QProgressBar *WaitMsgProgressBar();
