#pragma once
// Where a small text beside a point goes so that it covers no other text,
// no point and nothing else marked as taken: the places around the point
// first, then the same places further off, the text then joined to its
// point by a leader line. Shared by the course page and the group plot.
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

struct LabelSearch {
    double gap = 4;          // from the point to the nearest place
    double step = 10;        // how much further off each round goes
    int rounds = 12;         // rounds of places at the most
    int shunnedRounds = 3;   // the first rounds also keep off `shunned`
    QRectF bounds;           // every place lies inside it (none: anywhere)
};

struct PlacedLabel {
    QRectF box;
    bool leader = false; // off its point: a leader line shows whose it is
};

// The first place of `size` about `point` that meets none of `taken`,
// stays within the bounds and, for the first rounds, meets none of
// `shunned`; none when every place is covered.
std::optional<PlacedLabel> placeLabel(QPointF point, QSizeF size, const LabelSearch& search,
                                      const std::vector<QRectF>& taken, const std::vector<QRectF>& shunned = {});

// The point of `box` nearest to `point`: where a leader line ends.
QPointF leaderEnd(const QRectF& box, QPointF point);

// Whether `box` meets any of `boxes`.
bool meetsAny(const QRectF& box, const std::vector<QRectF>& boxes);
