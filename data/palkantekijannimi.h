#pragma once

#include <QString>

// The name of a pay's employee as a printout or a message shows it, an SQL
// expression over the pay `palkka` (VN_PALKAT) and its employee `henkilo`
// (VN_HENKILOT, joined on TekijaNro, possibly missing): a pay keeps its
// employee's "Sukunimi Etunimet" in TekijaNimi cut to the field's 50
// characters, so where the employee's whole name begins with that text the
// whole name is shown. A name the employee no longer has, and the pay of an
// employee who is gone, show the text the pay keeps.
QString PalkanTekijanNimi(const QString &palkka, const QString &henkilo);
