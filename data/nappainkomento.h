#pragma once

class QKeyEvent;
class QWidget;

// The service key commands of the main window and the pay entry form, pressed
// with Ctrl and Alt held:
//   1, 2, 6, 8, J  the form's size 1024 x 768, 1280 x 1024, 640 x 480,
//                  800 x 600, 960 x 520
//   F              5 pixels in from the screen's left and top edges, 10
//                  narrower and 50 lower than the screen
//   R              a message box with the form's size
//   K              a service mark with the user's name in the logs
//   V              a test error, to check that errors reach the user
// Sizes are of the whole window, frame included. `nappain` is a Qt::Key;
// true when it is one of the commands.
bool KasitteleNappainKomento(int nappain, QWidget *lomake);
// The same for a key event: only a key pressed with both Ctrl and Alt counts.
bool KasitteleNappainKomento(const QKeyEvent &tapahtuma, QWidget *lomake);
