#include "pages/label_placement.h"

#include <algorithm>
#include <array>

namespace {

// The sides tried in each round: up right first (where a reader looks for
// a point's label), then the other corners, then straight above, below,
// right and left.
constexpr std::array<std::pair<int, int>, 8> Sides = { { { 1, -1 }, { 1, 1 }, { -1, -1 }, { -1, 1 },
                                                         { 0, -1 }, { 0, 1 }, { 1, 0 }, { -1, 0 } } };

QRectF placeAt(QPointF point, QSizeF size, double away, std::pair<int, int> side)
{
    const auto [dx, dy] = side;
    const double cx = point.x() + dx * (away + size.width() / 2);
    const double cy = point.y() + dy * (away + size.height() / 2);
    return { cx - size.width() / 2, cy - size.height() / 2, size.width(), size.height() };
}

} // namespace

bool meetsAny(const QRectF& box, const std::vector<QRectF>& boxes)
{
    return std::any_of(boxes.begin(), boxes.end(), [&](const QRectF& r) { return r.intersects(box); });
}

std::optional<PlacedLabel> placeLabel(QPointF point, QSizeF size, const LabelSearch& search,
                                      const std::vector<QRectF>& taken, const std::vector<QRectF>& shunned)
{
    for (int round = 0; round < search.rounds; ++round) {
        const double away = search.gap + round * search.step;
        for (const auto& side : Sides) {
            const QRectF box = placeAt(point, size, away, side);
            if (!search.bounds.isNull() && !search.bounds.contains(box))
                continue;
            if (meetsAny(box, taken) || (round < search.shunnedRounds && meetsAny(box, shunned)))
                continue;
            return PlacedLabel { box, round > 0 };
        }
    }
    return std::nullopt;
}

QPointF leaderEnd(const QRectF& box, QPointF point)
{
    return { std::clamp(point.x(), box.left(), box.right()), std::clamp(point.y(), box.top(), box.bottom()) };
}
