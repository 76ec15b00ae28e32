#pragma once

class QAction;
class QWidget;
class TDBEdit;

// The ledger-account picker of an account edit bound to its field, which
// takes only an account the chart the bookkeeping transfer posts on holds
// (KirjanpitotilinVirhe), read without its surrounding blanks: the action,
// and "+" typed in the edit, open the picker on the edit's account, a
// refused one too; a different choice is written into the field (the row
// put in edit first) and the focus returns to the edit. Without the picker service the action
// stays disabled and "+" is typed as it is. Returns the edit with the
// action's button beside it, as one row of a form.
QWidget *TilinValintaRivi(TDBEdit *edit, QAction *toiminto);
void ValitseTiliKenttaan(TDBEdit *edit);
