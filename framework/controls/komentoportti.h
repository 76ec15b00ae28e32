#pragma once

// Every command of a window takes the box being typed in first, however the
// command is started: a click on a button, a tool button, a tab or a list of
// the window, a menu item, a shortcut or an accelerator, Enter, Esc, PageUp,
// PageDown, a function key or a Ctrl or Alt key that the box leaves to its
// window, and closing the window. The box takes its text as leaving it would
// (OtaKirjoitettava); a text it refuses stops the command and stays, marked
// and selected, while the refusal is shown.
// Installed once for the program; the first refusing box or library window
// made installs it.
void AsennaKomentoportti();
