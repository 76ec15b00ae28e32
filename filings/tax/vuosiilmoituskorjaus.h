#pragma once

#include <QString>

class Dataset;
class Field;

// Which cells of the collected annual notification a person may correct
// (TFormVuosiIlmKorjaus), so that every corrected cell is what the files
// and the printouts carry. Identity codes, names and amounts are corrected;
// the columns that tell whose, which payment kind's and which year's pays a
// row gathers, the row number and the figures neither filed nor printed are
// not, and neither are the amounts of work compensation to a business ID,
// which the file reports month by month from the pays themselves.

// Why the cell of `kentta` on its table's current row cannot be corrected
// to `teksti`; empty when it can.
QString VuosiIlmoituksenKorjauseste(const Field &kentta, const QString &teksti);

// A row of the payee itemisation written as monthly records: work
// compensation (income type H) to a business ID from the pay year 2016.
bool KuukausittainIlmoitettavaRivi(const Dataset &saajaRivi);
