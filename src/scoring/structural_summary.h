#pragma once
// The structural summary of a profile of eight octant scores: the cosine
// curve that fits them best around the circle.
#include "record/exam_record.h"

#include <array>
#include <optional>

struct StructuralSummary {
    double elevation = 0; // the mean of the eight scores
    double x = 0;         // the profile's pull towards LM
    double y = 0;         // the profile's pull towards AP
    double amplitude = 0; // the length of (x, y)
    // Where the profile points, degrees counter-clockwise from LM, in
    // [0, 360); none when the amplitude is zero.
    std::optional<double> displacement;
    // R² of the fitted cosine; none for a flat profile.
    std::optional<double> fit;
};

// Scores in the program's octant order AP, BC, DE, FG, HI, JK, LM, NO, which
// stand at 90°, 135°, ..., 45° on the circle (AP at the top, LM to the right).
StructuralSummary structuralSummary(const std::array<double, OctantCount>& octants);
