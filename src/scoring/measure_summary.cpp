/*
 * Groups subjects by their group name, then for each group computes every measure's octant
 * correlations, once over all members and once for each bootstrap resample of the members.
 * summariseGroup first builds one row per measure from the full sample. It then fills per-measure
 * resample arrays in parallel blocks and finally derives intervals from those arrays.
 * octantCorrelations is the statistic run on every sample, and analyseMeasures owns the grouping
 * and the order of the groups it returns.
 */
#include "scoring/measure_summary.h"

#include "scoring/group_order.h"
#include "scoring/resample_draw.h"
#include "scoring/resample_threads.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Undefined = std::numeric_limits<double>::quiet_NaN();

MeasureGroup summariseGroup(const QString& name, const std::vector<const MeasuredSubject*>& subjects,
                            const QStringList& measureNames, const BootstrapSettings& settings)
{
    MeasureGroup group;
    group.name = name;
    group.measures.settings = settings;
    const std::size_t measures = std::size_t(measureNames.size());
    const std::size_t n = subjects.size();
    group.measures.resamples.resize(measures);
    for (std::size_t m = 0; m < measures; ++m) {
        SummaryRow row;
        row.name = measureNames[qsizetype(m)];
        row.count = int(n);
        setProfile(row, octantCorrelations(subjects, m));
        group.measures.groups.push_back(row);
    }
    // With fewer than two subjects or no resamples, the rows keep their point values and get no
    // intervals, and the resample arrays stay empty.
    if (n < 2 || settings.resamples < 1)
        return group;

    const std::size_t count = std::size_t(settings.resamples);
    // Sized before the threads start: each thread then writes only the slots of its own resample
    // numbers, so nothing is resized or locked while they run.
    for (GroupResamples& r : group.measures.resamples) {
        for (auto* values : { &r.elevation, &r.x, &r.y, &r.amplitude, &r.displacement })
            values->resize(count);
    }
    const std::uint64_t base = resampleBase(settings.seed, name);
    forEachResampleBlock(int(count), settings.threads, [&](int begin, int end) {
        std::vector<const MeasuredSubject*> taken(n);
        for (std::size_t r = std::size_t(begin); r < std::size_t(end); ++r) {
            // The subjects are drawn once per resample and reused for every measure below, which
            // is what pairs the measures resample by resample.
            IndexDraw draw(base, r);
            for (std::size_t i = 0; i < n; ++i)
                taken[i] = subjects[draw.below(std::uint32_t(n))];
            for (std::size_t m = 0; m < measures; ++m) {
                const StructuralSummary s = structuralSummary(octantCorrelations(taken, m));
                GroupResamples& out = group.measures.resamples[m];
                out.elevation[r] = s.elevation;
                out.x[r] = s.x;
                out.y[r] = s.y;
                out.amplitude[r] = s.amplitude;
                // A resample without a direction leaves NaN in its displacement slot.
                out.displacement[r] = s.displacement.value_or(Undefined);
            }
        }
    });
    for (std::size_t m = 0; m < measures; ++m) {
        SummaryRow& row = group.measures.groups[m];
        if (std::isnan(row.elevation))
            continue; // no estimate, no interval around it
        const GroupResamples& r = group.measures.resamples[m];
        row.elevationInterval = percentileInterval(r.elevation, settings.level);
        row.xInterval = percentileInterval(r.x, settings.level);
        row.yInterval = percentileInterval(r.y, settings.level);
        row.amplitudeInterval = percentileInterval(r.amplitude, settings.level);
        if (row.displacement)
            row.displacementInterval = angleInterval(r.displacement, *row.displacement, settings.level, false);
    }
    return group;
}

} // namespace

std::array<double, OctantCount> octantCorrelations(const std::vector<const MeasuredSubject*>& taken, std::size_t measure)
{
    std::array<double, OctantCount> r;
    r.fill(Undefined);
    const double n = double(taken.size());
    // Fewer than two subjects leave all eight correlations NaN.
    if (taken.size() < 2)
        return r;
    // Two passes: the means first, then the centred sums, so that large
    // measures lose no digits to cancellation.
    std::array<double, OctantCount> meanS {};
    double meanV = 0;
    for (const MeasuredSubject* subject : taken) {
        for (int o = 0; o < OctantCount; ++o)
            meanS[o] += subject->octants[o];
        meanV += subject->measures[measure];
    }
    for (double& m : meanS)
        m /= n;
    meanV /= n;
    std::array<double, OctantCount> sss {}, ssv {};
    double svv = 0;
    for (const MeasuredSubject* subject : taken) {
        const double dv = subject->measures[measure] - meanV;
        svv += dv * dv;
        for (int o = 0; o < OctantCount; ++o) {
            const double ds = subject->octants[o] - meanS[o];
            sss[o] += ds * ds;
            ssv[o] += ds * dv;
        }
    }
    // Written as a negation so that a NaN sum also returns all NaN.
    if (!(svv > 0))
        return r;
    for (int o = 0; o < OctantCount; ++o) {
        // One octant without spread voids the whole profile, not just its own correlation, so no
        // summary is ever taken of a partial profile.
        if (!(sss[o] > 0)) {
            r.fill(Undefined);
            return r;
        }
        // Example: two subjects with octant scores 2 and 4 and measures 1 and 3 have deviations of
        // −1 and +1 in both. That gives ssv = 2, sss = 2, svv = 2 and r = 2/√4 = 1.
        r[o] = ssv[o] / std::sqrt(sss[o] * svv);
    }
    return r;
}

std::vector<MeasureGroup> analyseMeasures(const std::vector<MeasuredSubject>& subjects, const QStringList& measureNames,
                                          const BootstrapSettings& settings)
{
    QHash<QString, std::size_t> index;
    std::vector<QString> names;
    std::vector<std::vector<const MeasuredSubject*>> members;
    for (const MeasuredSubject& subject : subjects) {
        auto found = index.constFind(subject.group);
        // Groups are numbered in the order they first appear; each member list keeps the subjects'
        // input order.
        if (found == index.cend()) {
            found = index.insert(subject.group, names.size());
            names.push_back(subject.group);
            members.emplace_back();
        }
        members[*found].push_back(&subject);
    }
    std::vector<std::size_t> order(names.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The indices are sorted rather than the names, so that names and members stay aligned. The
    // names are unique, so the unstable sort still gives one order.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return groupOrderLess(names[a], names[b]); });
    std::vector<MeasureGroup> groups;
    for (const std::size_t g : order)
        groups.push_back(summariseGroup(names[g], members[g], measureNames, settings));
    return groups;
}
