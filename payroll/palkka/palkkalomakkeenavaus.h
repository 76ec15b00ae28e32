#pragma once

#include <functional>

class KayttajaViestit;
class QWidget;
class TDModVN;
class TPalkkaKForm;

// How the main window's pay commands show the pay entry form. By default the
// form is shown modally with the program's message boxes; a caller that
// drives the form itself (tests) gives a presenter that returns when the
// form has been closed, and message boxes of its own.
struct PalkkalomakkeenNaytto {
    std::function<void(TPalkkaKForm &)> nayta;
    KayttajaViestit *viestit = nullptr;
};
inline PalkkalomakkeenNaytto PalkkalomakkeenNayttotapa;

// A new pay whose header the add-pay dialog has appended to the pay table
// (the current row): the rows of the employee's pay model or the default
// rows are loaded, recomputed and calculated, and the form is shown with the
// pay list filtered to the pay. False when the form could not be shown.
bool avaaUusiPalkka(QWidget *omistaja, TDModVN &dm, int palkkaNro, int tekijaNro);

// The current pay of the pay table: its rows are loaded and calculated and
// the form is shown with the pay list filtered to the pay. False when the
// list is empty, the year has no calculation data or the form failed.
bool muokkaaPalkkaa(QWidget *omistaja, TDModVN &dm);
