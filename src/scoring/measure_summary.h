#pragma once
// Profiles against outside measures: for each measure, the correlation of
// each of the eight octant scores with it over the subjects, the
// structural summary of those eight correlations, and bootstrap intervals
// that resample subjects; by group, and the contrast of two measures.
//
// A correlation is Pearson's r over the group's n subjects:
//   r = Σ(s − s̄)(v − v̄) / √(Σ(s − s̄)² · Σ(v − v̄)²)
// with s a subject's octant score and v its measure. It is undefined when
// either sum of squares is zero (every subject alike); such a row's values
// are then empty, and a resample in which it is undefined is left out of
// that measure's intervals (and of a contrast's with it).
//
// Each resample draws the group's n subjects n times with replacement from
// the stream of the group's name (resample_draw.h), the same draws for
// every measure, so that a contrast of two measures pairs resample i of
// one with resample i of the other. The intervals are those of
// group_summary.h.
#include "scoring/group_summary.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// One subject of a group: its octant profile and its value of each measure.
struct MeasuredSubject {
    QString group;
    std::array<double, OctantCount> octants{};
    std::vector<double> measures; // one per measure, in the table's order
};

// One group's measures: a GroupAnalysis whose rows are the measures (named
// by them, in the order of the table's columns, n the group's subjects,
// octants the correlations), so that contrastRow and findContrastGroups
// take two measures as they take two groups.
struct MeasureGroup {
    QString name;
    GroupAnalysis measures;
};

// The subjects grouped by their group names (groupOrderLess order) and each
// group's correlations with every measure summarised.
std::vector<MeasureGroup> analyseMeasures(const std::vector<MeasuredSubject>& subjects, const QStringList& measureNames,
                                          const BootstrapSettings& settings);

// Pearson's r of each octant with one measure over the subjects `taken`
// (a subject drawn twice counted twice); NaN where undefined.
std::array<double, OctantCount> octantCorrelations(const std::vector<const MeasuredSubject*>& taken, std::size_t measure);
