#pragma once

class Dataset;

// Whether an employee's row (VN_HENKILOT) holds a tax card: its date, or any
// of its percentages or income limits. An employee without one is withheld
// at the rate for pays without a tax card.
bool VerokorttiAnnettu(const Dataset &henkilo);
