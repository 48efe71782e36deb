#pragma once
// Groups of examinations: each group's mean octant profile, the structural
// summary of that mean, and bootstrap intervals around it; and the contrast
// of two groups.
//
// The intervals are percentile intervals of `resamples` bootstrap resamples:
// each resample draws the group's n files n times with replacement and
// takes the summary of their mean profile. The interval of a central share
// P is the (1 − P)/2 and (1 + P)/2 quantiles of the resampled values, each
// quantile q of B sorted values v[0] ≤ … ≤ v[B−1] read at h = (B − 1)·q
// with linear interpolation between v[⌊h⌋] and v[⌊h⌋ + 1].
//
// Displacement is an angle, so its interval is taken on the circle: each
// resampled angle becomes its signed difference from the estimate in
// (−180, 180], the quantiles of those differences are added back to the
// estimate, and the ends are written in [0, 360). The low end may then be
// the larger number (350 to 10 is the 20° around 0°). Resamples whose mean
// profile has no direction are left out of it.
//
// The draws are repeatable on every system and on any number of threads:
// each resample has a stream of its own (resample_draw.h), so that a group's
// intervals depend only on its own files, the seed and the options, not on
// the other groups or the cores that drew them.
#include "record/exam_record.h"
#include "scoring/structural_summary.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// One examination: its octant scores (AP, BC, ..., NO) and the text it is
// grouped by.
struct GroupedProfile {
    QString key;
    std::array<std::int32_t, OctantCount> octants{};
};

struct BootstrapSettings {
    int resamples = 2000;
    double level = 0.95; // the central share the interval holds, 0 < level < 1
    std::uint64_t seed = 0;
    int threads = 0; // the threads the resamples are shared over; 0: every core
};

struct Interval {
    double low = 0;
    double high = 0;
};

// One row of the group table: a group, or the contrast of two groups.
struct SummaryRow {
    QString name;
    std::optional<int> count; // none for a contrast
    std::array<double, OctantCount> octants{};
    double elevation = 0;
    double x = 0;
    double y = 0;
    double amplitude = 0;
    // A group's in [0, 360), a contrast's in (−180, 180]; none without a direction.
    std::optional<double> displacement;
    std::optional<double> fit;
    // None where undefined: a group of one file, a displacement without direction.
    std::optional<Interval> elevationInterval;
    std::optional<Interval> xInterval;
    std::optional<Interval> yInterval;
    std::optional<Interval> amplitudeInterval;
    std::optional<Interval> displacementInterval;
};

// The row's profile and its structural summary, worked out from it.
void setProfile(SummaryRow& row, const std::array<double, OctantCount>& profile);

// The summaries of every resample of one group, in the order drawn; NaN for
// a displacement without direction.
struct GroupResamples {
    std::vector<double> elevation, x, y, amplitude, displacement;
};

struct GroupAnalysis {
    BootstrapSettings settings;
    std::vector<SummaryRow> groups;          // in the order of their names (groupOrderLess)
    std::vector<GroupResamples> resamples;   // one per group, in the same order
};

// Groups the profiles by their keys and summarises each group.
GroupAnalysis analyseGroups(const std::vector<GroupedProfile>& profiles, const BootstrapSettings& settings);

// The row "B-A": each value of group b minus that of group a (displacement
// in (−180, 180], fit without interval), intervals from the paired resamples
// (resample i of b against resample i of a).
SummaryRow contrastRow(const GroupAnalysis& analysis, std::size_t a, std::size_t b);

// The two groups an argument "A,B" names. Group names may hold commas: the
// argument must split at exactly one comma into two names that exist.
struct ContrastPair {
    std::size_t a = 0;
    std::size_t b = 0;
};
std::optional<ContrastPair> findContrastGroups(const std::vector<SummaryRow>& groups, QStringView argument);

// A seed for a run that was given none.
std::uint64_t freshBootstrapSeed();

// A difference of angles brought into (−180, 180].
double signedAngle(double degrees);
// The percentile interval of the values by the rule above; none when there
// are none.
std::optional<Interval> percentileInterval(std::vector<double> values, double level);
// The interval of angles (NaN: left out) around an estimate, taken on the
// circle as above; its ends in [0, 360), or in (−180, 180] for a `difference`.
std::optional<Interval> angleInterval(const std::vector<double>& angles, double estimate, double level, bool difference);
// The q-quantile of sorted values, by the rule above.
double sortedQuantile(const std::vector<double>& sorted, double q);
