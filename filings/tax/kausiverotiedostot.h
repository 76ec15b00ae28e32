#pragma once

#include <QString>

// Where the files of a periodic employer's return go. Folders end with "/".
// The names are the plain ones; the form makes them unique where a file may
// already exist.

// The electronic filing: "VEROOAVV_1234567-8_TAS_2_2016.txt".
QString SahkoisenAineistonNimi(const QString &kansio, const QString &ytunnus, const QString &kausi,
                               const QString &vuosi);
// Its copy in the periodic-tax folder: "VEROOAVV_1234567-8_TAS_2_2016_kopio.txt".
QString SahkoisenKopionNimi(const QString &kansio, const QString &ytunnus, const QString &kausi,
                            const QString &vuosi);
// The filled PDF form, the year before the period: "VXkausiveroilmoitus_1234567-8_2016_2.pdf".
QString KausiveroPdfNimi(const QString &kansio, const QString &ytunnus, const QString &vuosi,
                         const QString &kausi);

// The year of the form template a return is printed on: 2010 for 2010; for
// 2011 the 2011 form from the second quarter or April on, else 2010; the
// return's own year from 2012 on; 0 before 2010 (no template).
int KausiveroPohjanVuosi(int vuosi, bool neljannesvuosi, int kausi);
// The template of a year in the base-data folder: "2016_Kausiveroilmoitus.pdf".
QString KausiveroPohjanNimi(const QString &perusHakemisto, int pohjanVuosi);
