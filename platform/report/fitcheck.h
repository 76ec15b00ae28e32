#pragma once

#include "platform/report/document.h"

#include <vector>

// The texts of laid-out pages that do not show whole: a text wider or higher
// than its box is clipped by the box when painted, and a text whose printed
// part overlaps another's, or comes closer to it on a line than a blank,
// runs into it. Memos are checked the same way: a
// word wider than the memo (cut in two at the line's end), or a memo taller
// than its box that does not flow on.
namespace report {

// The least room between two texts on a line, about a blank of a small font.
inline constexpr double MinTextGap = 1.0;

struct FitProblem {
    enum class Kind { Clipped, Overlap };
    Kind kind = Kind::Clipped;
    int page = 0;          // from 1, in the document
    QString text;
    QRectF box;            // millimetres on the page
    QString other;         // Overlap: the text run into

    // "sivu 2: "Palkka" leikkautuu laatikossa 0,0 80x5 mm" and the like, for test output.
    QString toString() const;
};

std::vector<FitProblem> fitProblems(const Document &document);

} // namespace report
