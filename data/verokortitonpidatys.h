#pragma once

#include <optional>

class Database;

// The withholding percentage of a pay to an employee without a tax card
// (VN_Vuosiarvot.VerokortitonPidatys of the base data) for a pay year, and
// the year it is from: the year's own, or the nearest earlier year's when
// the base data has none for the year.
struct VerokortitonPidatysVuodelta {
    int vuosi = 0;
    double prosentti = 0;
};

// Nothing when the base data has no percentage for the year or before it.
std::optional<VerokortitonPidatysVuodelta> HaeVerokortitonPidatys(Database &perus, int vuosi);
