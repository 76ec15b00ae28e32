#pragma once

#include <QChar>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QVariant>

class Dataset;
class QKeyEvent;
class QWidget;

// The first name that does not exist yet: the name itself, then with "A" ..
// "Z" before the extension, then "A2", "A3", ... (raportti.pdf,
// raporttiA.pdf, ..., raporttiZ.pdf, raporttiA2.pdf).
QString UniqueFileName(const QString &fileName);
// The existing file, of the name itself and the names UniqueFileName gives
// for it, modified last; empty when none exists.
QString LatestUniqueFileName(const QString &fileName);

// The one character a key press produces, a null character when it
// produces none or several.
QChar VirtualKeyToChar(const QKeyEvent &event);

// Reads the current record: with `fieldNames` given (names joined by ";")
// `values` becomes a list with one element per name (an unknown name is a
// DatabaseError); only stored fields of other types than memo, binary and
// graphic give their value, the others stay null. With `fieldNames` empty it
// is filled with the names of all such fields and `values` with their
// values. `values` stays null for an empty dataset.
void GetFieldValues(Dataset &dataset, QString &fieldNames, QVariant &values);

// What the desktop draws around a top-level window, title bar and borders:
// as the window system reports it once the window is framed, else as it
// framed another window of the program, else room for a common title bar and
// borders. A window is framed only after it is first shown, so a form placed
// before then is placed with the frame it is going to get.
QMargins WindowFrameMargins(const QWidget &form);

// Whether the window system has told the frame of `form`: only once the
// window is on the screen.
bool FrameKnown(const QWidget &form);

// Whether the platform draws frames around the windows: the offscreen and
// minimal platforms draw none.
bool FramesDrawn();

// Whether `form` with its frame lies wholly in the work area of a screen.
bool FrameOnScreen(const QWidget &form);

// Moves a form in its normal state, with its frame, into the work area of its
// screen, 3 pixels inside, shrinking a sizeable form that does not fit.
void KeepOnScreen(QWidget &form);

// Sizes `form` to `size`, smaller where the form and its frame would not fit
// the work area of its screen (3 pixels inside each edge), but never below
// its minimum size.
void ResizeWithinScreen(QWidget &form, const QSize &size);

// The title of `form` as the desktop's title bar shows it: with the
// program's display name after it, where the program has one.
QString ShownTitle(const QWidget &form);

// The width `form` needs for its title to show whole in the desktop's title
// bar, beside the window's icon and buttons.
int TitleWidth(const QWidget &form);

// Keeps `form` at least as wide as its title needs (TitleWidth) and its
// layout asks, also after its title or layout changes, when it is shown and
// once the frame it got is known.
void FitTitle(QWidget &form);
