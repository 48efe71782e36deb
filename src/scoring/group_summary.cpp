/*
 * Profiles are grouped by key, each group is summarised with bootstrap resamples, and contrast
 * rows are built from those resamples. analyseGroups collects files per key in first-seen order
 * and sorts the groups with groupOrderLess. It then runs summariseGroup on each group, which fills
 * the GroupResamples at the same position. contrastRow pairs resample i of one group with resample
 * i of another, so it needs an analysis from analyseGroups. Both groups must have been drawn under
 * the same settings.
 */
#include "scoring/group_summary.h"

#include "scoring/group_order.h"
#include "scoring/resample_draw.h"
#include "scoring/resample_threads.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

using Octants = std::array<std::int32_t, OctantCount>;
using Sums = std::array<std::int64_t, OctantCount>;

std::array<double, OctantCount> meanOf(const Sums& sums, std::size_t n)
{
    std::array<double, OctantCount> mean;
    for (int o = 0; o < OctantCount; ++o)
        mean[o] = double(sums[o]) / double(n);
    return mean;
}

// percentileInterval drops NaN, so a resample without direction simply drops out of the
// displacement interval.
constexpr double NoDirection = std::numeric_limits<double>::quiet_NaN();

double normalisedDegrees(double degrees)
{
    // fmod keeps the sign of its input, so −10 stays −10 and becomes 350 below.
    double d = std::fmod(degrees, 360.0);
    if (d < 0)
        d += 360.0;
    // A tiny negative such as −1e−17 plus 360 rounds to exactly 360.0, which is mapped to 0.
    return d >= 360.0 ? 0.0 : d;
}

} // namespace

// The values are taken by value so that they can be filtered and sorted in place.
std::optional<Interval> percentileInterval(std::vector<double> values, double level)
{
    // Undefined values (NaN) are left out.
    values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }), values.end());
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    // For level 0.95 the tail is 0.025, so the ends are the 0.025 and 0.975 quantiles.
    const double tail = (1 - level) / 2;
    return Interval { sortedQuantile(values, tail), sortedQuantile(values, 1 - tail) };
}

// The interval of angles around `estimate`, from their signed differences.
// `wrap` brings the ends back: into [0, 360) for a displacement, into
// (−180, 180] for a difference of displacements.
template <typename Wrap>
std::optional<Interval> angleIntervalWrapped(const std::vector<double>& angles, double estimate, double level, Wrap wrap)
{
    std::vector<double> differences;
    differences.reserve(angles.size());
    for (const double angle : angles) {
        if (!std::isnan(angle))
            differences.push_back(signedAngle(angle - estimate));
    }
    const std::optional<Interval> around = percentileInterval(std::move(differences), level);
    if (!around)
        return std::nullopt;
    // With normalisedDegrees, 5 + (−10) = −5 becomes 355.
    return Interval { wrap(estimate + around->low), wrap(estimate + around->high) };
}

std::optional<Interval> angleInterval(const std::vector<double>& angles, double estimate, double level, bool difference)
{
    return difference ? angleIntervalWrapped(angles, estimate, level, signedAngle)
                      : angleIntervalWrapped(angles, estimate, level, normalisedDegrees);
}

namespace {

SummaryRow summariseGroup(const QString& name, const std::vector<Octants>& files, const BootstrapSettings& settings,
                          GroupResamples& resamples)
{
    SummaryRow row;
    row.name = name;
    const std::size_t n = files.size();
    row.count = int(n);
    Sums sums {};
    for (const Octants& file : files) {
        for (int o = 0; o < OctantCount; ++o)
            sums[o] += file[o];
    }
    // The point estimate is always the summary of the group's mean, even when no resamples follow.
    setProfile(row, meanOf(sums, n));

    // One file resamples to itself: no interval.
    if (n < 2 || settings.resamples < 1)
        return row;
    const std::size_t count = std::size_t(settings.resamples);
    // The vectors are sized before the blocks start, and each resample writes only its own index
    // r.
    for (auto* values : { &resamples.elevation, &resamples.x, &resamples.y, &resamples.amplitude,
                          &resamples.displacement })
        values->resize(count);
    // The base depends on the seed and the group's name only, so adding or removing other groups
    // leaves this group's draws unchanged.
    const std::uint64_t base = resampleBase(settings.seed, name);
    forEachResampleBlock(int(count), settings.threads, [&](int begin, int end) {
        for (std::size_t r = std::size_t(begin); r < std::size_t(end); ++r) {
            // Each resample's draw comes from the base and r alone, so the result does not depend
            // on which thread ran it.
            IndexDraw draw(base, r);
            Sums resampled {};
            for (std::size_t i = 0; i < n; ++i) {
                const Octants& file = files[draw.below(std::uint32_t(n))];
                for (int o = 0; o < OctantCount; ++o)
                    resampled[o] += file[o];
            }
            const StructuralSummary s = structuralSummary(meanOf(resampled, n));
            resamples.elevation[r] = s.elevation;
            resamples.x[r] = s.x;
            resamples.y[r] = s.y;
            resamples.amplitude[r] = s.amplitude;
            resamples.displacement[r] = s.displacement.value_or(NoDirection);
        }
    });
    row.elevationInterval = percentileInterval(resamples.elevation, settings.level);
    row.xInterval = percentileInterval(resamples.x, settings.level);
    row.yInterval = percentileInterval(resamples.y, settings.level);
    row.amplitudeInterval = percentileInterval(resamples.amplitude, settings.level);
    // A displacement interval is taken only when the group's mean profile has a direction.
    if (row.displacement)
        row.displacementInterval
            = angleInterval(resamples.displacement, *row.displacement, settings.level, false);
    return row;
}

// Pairs resample i of b with resample i of a.
std::vector<double> differences(const std::vector<double>& b, const std::vector<double>& a)
{
    std::vector<double> d(b.size());
    for (std::size_t i = 0; i < b.size(); ++i)
        d[i] = b[i] - a[i];
    return d;
}

} // namespace

double signedAngle(double degrees)
{
    // For example, 190 becomes −170, −180 becomes 180, and −540 gives fmod −180, then 180.
    double d = std::fmod(degrees, 360.0);
    if (d <= -180.0)
        d += 360.0;
    else if (d > 180.0)
        d -= 360.0;
    return d;
}

double sortedQuantile(const std::vector<double>& sorted, double q)
{
    // sorted must not be empty; percentileInterval returns before calling this on an empty vector.
    const double h = double(sorted.size() - 1) * std::clamp(q, 0.0, 1.0);
    const std::size_t below = std::size_t(std::floor(h));
    // With q = 1, or a single value, ⌊h⌋ is the last index and there is no neighbour to
    // interpolate with.
    if (below + 1 >= sorted.size())
        return sorted.back();
    // For example, 2000 values at q = 0.975 give h = 1949.025, so the result is v[1949] plus 0.025
    // of the step to v[1950].
    return sorted[below] + (h - double(below)) * (sorted[below + 1] - sorted[below]);
}

GroupAnalysis analyseGroups(const std::vector<GroupedProfile>& profiles, const BootstrapSettings& settings)
{
    QHash<QString, std::size_t> index;
    std::vector<QString> names;
    std::vector<std::vector<Octants>> files;
    for (const GroupedProfile& profile : profiles) {
        // Each distinct key gets the next index in first-seen order; duplicate keys add their
        // files to the existing group.
        auto found = index.constFind(profile.key);
        if (found == index.cend()) {
            found = index.insert(profile.key, names.size());
            names.push_back(profile.key);
            files.emplace_back();
        }
        files[*found].push_back(profile.octants);
    }
    // Indices are sorted instead of the groups themselves, so the file lists are not moved.
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return groupOrderLess(names[a], names[b]); });

    GroupAnalysis analysis;
    analysis.settings = settings;
    // resamples is sized first, so that group g fills resamples[g] in sorted order.
    analysis.resamples.resize(order.size());
    for (std::size_t g = 0; g < order.size(); ++g)
        analysis.groups.push_back(summariseGroup(names[order[g]], files[order[g]], settings, analysis.resamples[g]));
    return analysis;
}

SummaryRow contrastRow(const GroupAnalysis& analysis, std::size_t a, std::size_t b)
{
    const SummaryRow& ra = analysis.groups[a];
    const SummaryRow& rb = analysis.groups[b];
    // count stays empty, which marks the row as a contrast.
    SummaryRow row;
    row.name = rb.name + QLatin1Char('-') + ra.name;
    for (int o = 0; o < OctantCount; ++o)
        row.octants[o] = rb.octants[o] - ra.octants[o];
    row.elevation = rb.elevation - ra.elevation;
    row.x = rb.x - ra.x;
    row.y = rb.y - ra.y;
    row.amplitude = rb.amplitude - ra.amplitude;
    // A contrast has a displacement only when both groups have a direction.
    if (ra.displacement && rb.displacement)
        row.displacement = signedAngle(*rb.displacement - *ra.displacement);
    if (ra.fit && rb.fit)
        row.fit = *rb.fit - *ra.fit;

    const GroupResamples& sa = analysis.resamples[a];
    const GroupResamples& sb = analysis.resamples[b];
    // A group that skipped resampling, whether it had one file or resamples below 1, has empty
    // vectors.
    if (sa.elevation.empty() || sb.elevation.empty())
        return row; // a group of one file: no interval
    const double level = analysis.settings.level;
    row.elevationInterval = percentileInterval(differences(sb.elevation, sa.elevation), level);
    row.xInterval = percentileInterval(differences(sb.x, sa.x), level);
    row.yInterval = percentileInterval(differences(sb.y, sa.y), level);
    row.amplitudeInterval = percentileInterval(differences(sb.amplitude, sa.amplitude), level);
    if (row.displacement) {
        std::vector<double> turns(sb.displacement.size());
        for (std::size_t i = 0; i < turns.size(); ++i) {
            // NaN stays NaN: a resample without direction is left out.
            turns[i] = signedAngle(sb.displacement[i] - sa.displacement[i]);
        }
        // true keeps the interval's ends in (−180, 180].
        row.displacementInterval = angleInterval(turns, *row.displacement, level, true);
    }
    return row;
}

std::optional<ContrastPair> findContrastGroups(const std::vector<SummaryRow>& groups, QStringView argument)
{
    const auto find = [&](QStringView name) -> std::optional<std::size_t> {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (groups[g].name == name)
                return g;
        }
        return std::nullopt;
    };
    std::optional<ContrastPair> pair;
    // Every comma is tried as the split. For example, "a,b,c" with groups "a,b", "c", "a" and
    // "b,c" reads two ways and gives none.
    for (qsizetype comma = argument.indexOf(u','); comma >= 0; comma = argument.indexOf(u',', comma + 1)) {
        const std::optional<std::size_t> a = find(argument.left(comma));
        const std::optional<std::size_t> b = find(argument.mid(comma + 1));
        if (!a || !b)
            continue;
        if (pair)
            return std::nullopt; // two readings: which was meant is unknown
        pair = ContrastPair { *a, *b };
    }
    return pair;
}

std::uint64_t freshBootstrapSeed()
{
    std::random_device device;
    // Two 32-bit draws are combined, the first shifted into the high half.
    return (std::uint64_t(device()) << 32) ^ device();
}

// The profile and its structural summary are set together, so the row's values always agree with
// its octants.
void setProfile(SummaryRow& row, const std::array<double, OctantCount>& profile)
{
    row.octants = profile;
    const StructuralSummary summary = structuralSummary(profile);
    row.elevation = summary.elevation;
    row.x = summary.x;
    row.y = summary.y;
    row.amplitude = summary.amplitude;
    row.displacement = summary.displacement;
    row.fit = summary.fit;
}
