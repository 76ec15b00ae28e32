#pragma once

// Program-wide switches of the pay entry form. The main window and the form
// share them; one pay is open at a time.

class TPalkkaKForm;

// The open pay entry form, set while a pay command runs.
inline TPalkkaKForm *PalkkaKForm = nullptr;

// Typing switch: set by a key press in a row grid (and after the first
// calculation); while set, the next change of the page's rows recomputes the
// current row. Cleared when a row is recomputed and while a pay is loaded.
inline bool PalkkaLomakeLadattu = false;

// Recalculation switch: set after a calculation; while set, a changed row
// total or the "Ei TYEL:ä" box starts a new calculation.
inline bool LaskeRiviMuutoksesta = false;

// Trace switch: the calculation shows its trace window (Ctrl+Alt+L).
inline bool LaskennanJaljitys = false;
