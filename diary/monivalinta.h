#pragma once

#include <QList>
#include <QString>

class QStatusBar;
class TKQDBGrid;

// A grid of the diary's report dialogs whose whole rows are chosen, several
// with Ctrl or Shift and a click; the hint tells how in the status bar.
void AsetaMonivalinta(TKQDBGrid &ruudukko, QStatusBar *tilarivi);
void ValitseKaikki(TKQDBGrid &ruudukko);
// The integer values of `kentta` on the chosen rows, in the order they were chosen.
QList<int> ValitutArvot(TKQDBGrid &ruudukko, const QString &kentta);
