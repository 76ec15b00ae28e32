#pragma once

// An Esc typed while a drop-down list or another pop-up (a calendar, a menu)
// is open is the pop-up's: it closes the pop-up only. No Esc shortcut of the
// window under it runs then, and the key's release, which comes to the box
// the closed pop-up leaves the focus in, reaches no window either.
// Installed once for the program, by the command gate (AsennaKomentoportti),
// whose take of a leaving command it comes before.
void AsennaAvoimenListanEsc();
