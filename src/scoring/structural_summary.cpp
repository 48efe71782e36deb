#include "scoring/structural_summary.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

enum Octant { AP, BC, DE, FG, HI, JK, LM, NO };

} // namespace

StructuralSummary structuralSummary(const std::array<double, OctantCount>& s)
{
    StructuralSummary summary;
    double sum = 0;
    for (const double score : s)
        sum += score;
    summary.elevation = sum / OctantCount;
    if (std::all_of(s.begin(), s.end(), [&](double score) { return score == s[0]; })) {
        summary.elevation = s[0]; // exact, where the mean may round
        return summary;
    }

    // Opposite octants taken as differences first, so that a profile without
    // a direction gives exactly zero rather than rounding noise with an
    // arbitrary angle.
    const double r = std::numbers::sqrt2 / 2;
    const double diagonalNE = s[NO] - s[FG];
    const double diagonalNW = s[BC] - s[JK];
    summary.x = ((s[LM] - s[DE]) + r * (diagonalNE - diagonalNW)) / 4;
    summary.y = ((s[AP] - s[HI]) + r * (diagonalNE + diagonalNW)) / 4;
    summary.amplitude = std::hypot(summary.x, summary.y);

    if (summary.amplitude > 0) {
        double degrees = std::atan2(summary.y, summary.x) * 180 / std::numbers::pi;
        if (degrees < 0)
            degrees += 360;
        if (degrees >= 360 || degrees == 0) // a tiny negative angle, or -0
            degrees = 0;
        summary.displacement = degrees;
    }

    // The fitted curve e + a·cos(θ − d) is e + x·cos θ + y·sin θ.
    static const double Cos[OctantCount] = { 0, -r, -1, -r, 0, r, 1, r };
    static const double Sin[OctantCount] = { 1, r, 0, -r, -1, -r, 0, r };
    double residual = 0;
    double total = 0;
    for (int i = 0; i < OctantCount; ++i) {
        const double fitted = summary.elevation + summary.x * Cos[i] + summary.y * Sin[i];
        residual += (s[i] - fitted) * (s[i] - fitted);
        total += (s[i] - summary.elevation) * (s[i] - summary.elevation);
    }
    if (total > 0)
        summary.fit = 1 - residual / total;
    return summary;
}
