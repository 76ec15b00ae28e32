#pragma once

class QWidget;

// The monthly report without its window: the month is asked with the month
// picker captioned "Kuukausiraportti", and after OK the report hub prints
// that month in the earlier layout ("Kuukausiraportti") with the month's
// stored deductions. Cancel prints nothing.
void TulostaKuukausiraporttiKuukaudelta(QWidget *omistaja);
