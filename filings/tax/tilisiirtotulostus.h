#pragma once

#include <QStringList>

#include <functional>

// The print step of the employer's payment slip. The report hub prints the
// slip ("KausiveroTilisiirto") from the data module's slip table
// RxMDKausiverotilisiirto, its barcode from the record's Viivakoodi and its
// memo from the summary lines; the program puts the hub's print method in
// place at start-up.
using KausiveroTilisiirronTulostin = std::function<void(const QStringList &erittely)>;

// Puts the printer in place; an empty one removes it.
void AsetaKausiveroTilisiirronTulostin(KausiveroTilisiirronTulostin tulostin);

// Prints the slip with the summary lines. Throws std::runtime_error when no
// printer is in place; the printer's own failures reach the caller.
void TulostaKausiveroTilisiirto(const QStringList &erittely);
