/*
 * Finds a spot for a small box beside a point by trying eight sides at distances that grow each
 * round, and keeps the first box that fits the bounds and passes a caller's test; placeLabel
 * builds that test from lists of taken and shunned boxes. TakenPlaces runs the same kind of test
 * against many items by filing boxes and lines in a grid of cells, so meets checks only what
 * shares a cell with the candidate.
 */
#include "pages/label_placement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The sides tried in each round: up right first (where a reader looks for
// a point's label), then the other corners, then straight above, below,
// right and left.
constexpr std::array<std::pair<int, int>, 8> Sides = { { { 1, -1 }, { 1, 1 }, { -1, -1 }, { -1, 1 },
                                                         { 0, -1 }, { 0, 1 }, { 1, 0 }, { -1, 0 } } };

QRectF placeAt(QPointF point, QSizeF size, double away, std::pair<int, int> side)
{
    const auto [dx, dy] = side;
    // The centre moves half the box plus `away` along each nonzero side component, so the nearest
    // edge is exactly `away` from the point: point (100, 100), size 40 by 10, away 4 and side (1,
    // -1) give the box from (104, 86) to (144, 96).
    const double cx = point.x() + dx * (away + size.width() / 2);
    const double cy = point.y() + dy * (away + size.height() / 2);
    return { cx - size.width() / 2, cy - size.height() / 2, size.width(), size.height() };
}

} // namespace

std::optional<PlacedLabel> placeLabelWhere(QPointF point, QSizeF size, const LabelSearch& search,
                                           const std::function<bool(const QRectF&, int round)>& free)
{
    // Round r tries the distance gap + r * step, which is 4, 14, ... 114 with the defaults; zero
    // or fewer rounds try nothing and give none.
    for (int round = 0; round < search.rounds; ++round) {
        const double away = search.gap + round * search.step;
        for (const auto& side : Sides) {
            const QRectF box = placeAt(point, size, away, side);
            if (!search.bounds.isNull() && !search.bounds.contains(box))
                continue;
            // Only a place found after the first round stands off from its point, so only such a
            // place asks for a leader line.
            if (free(box, round))
                return PlacedLabel { box, round > 0 };
        }
    }
    return std::nullopt;
}

bool meetsAny(const QRectF& box, const std::vector<QRectF>& boxes)
{
    return std::any_of(boxes.begin(), boxes.end(), [&](const QRectF& r) { return r.intersects(box); });
}

bool lineMeetsBox(const QLineF& line, const QRectF& box)
{
    // Cut the line to the box's sides one axis after the other (Liang and
    // Barsky); what is left of it lies in the box.
    double from = 0, to = 1;
    // The line is start + t * d for t from 0 to 1; each axis narrows [from, to] to the t for which
    // the line lies between the box's two sides on that axis, and an empty interval means a miss;
    // touching an edge counts as meeting.
    const double d[2] = { line.dx(), line.dy() };
    const double start[2] = { line.p1().x(), line.p1().y() };
    const double low[2] = { box.left(), box.top() };
    const double high[2] = { box.right(), box.bottom() };
    for (int axis = 0; axis < 2; ++axis) {
        // A line parallel to this axis lies between its two sides either for every t or for none.
        if (d[axis] == 0) {
            if (start[axis] < low[axis] || start[axis] > high[axis])
                return false;
            continue;
        }
        double t1 = (low[axis] - start[axis]) / d[axis];
        double t2 = (high[axis] - start[axis]) / d[axis];
        if (t1 > t2)
            std::swap(t1, t2);
        from = std::max(from, t1);
        to = std::min(to, t2);
        if (from > to)
            return false;
    }
    return true;
}

std::optional<PlacedLabel> placeLabel(QPointF point, QSizeF size, const LabelSearch& search,
                                      const std::vector<QRectF>& taken, const std::vector<QRectF>& shunned)
{
    return placeLabelWhere(point, size, search, [&](const QRectF& box, int round) {
        // Taken boxes are avoided in every round, but shunned ones only in rounds below
        // shunnedRounds (0 to 2 with the defaults); later rounds may cover them rather than leave
        // the label unplaced.
        return !meetsAny(box, taken) && !(round < search.shunnedRounds && meetsAny(box, shunned));
    });
}

QPointF leaderEnd(const QRectF& box, QPointF point)
{
    return { std::clamp(point.x(), box.left(), box.right()), std::clamp(point.y(), box.top(), box.bottom()) };
}

// The grid is at least one cell across, and width and height are floored at 1 so that cellsOf
// never divides by zero; it has as many rows as columns.
TakenPlaces::TakenPlaces(const QRectF& area, int cellsAcross)
    : m_area(area)
    , m_across(std::max(1, cellsAcross))
    , m_cellWidth(std::max(area.width(), 1.0) / m_across)
    , m_cellHeight(std::max(area.height(), 1.0) / m_across)
    , m_cells(std::size_t(m_across) * std::size_t(m_across))
{
}

TakenPlaces::Cells TakenPlaces::cellsOf(const QRectF& box) const
{
    // Whatever lies outside the area counts to its outermost cells.
    const auto cell = [&](double at, double origin, double size) {
        // With an area starting at x 0, 640 wide and 64 cells across (10 each), a left edge at 25
        // falls in cell 2 and one at -30 is clamped to cell 0.
        return std::clamp(int(std::floor((at - origin) / size)), 0, m_across - 1);
    };
    return { cell(box.left(), m_area.left(), m_cellWidth), cell(box.top(), m_area.top(), m_cellHeight),
             cell(box.right(), m_area.left(), m_cellWidth), cell(box.bottom(), m_area.top(), m_cellHeight) };
}

void TakenPlaces::put(const Cells& cells, int item)
{
    for (int y = cells.top; y <= cells.bottom; ++y) {
        for (int x = cells.left; x <= cells.right; ++x) {
            std::vector<int>& in = m_cells[std::size_t(y) * std::size_t(m_across) + std::size_t(x)];
            // Consecutive pieces of one line often share cells, so an item already last in this
            // cell is not listed twice.
            if (in.empty() || in.back() != item)
                in.push_back(item);
        }
    }
}

void TakenPlaces::add(const QRectF& box)
{
    m_boxes.push_back(box.normalized());
    put(cellsOf(m_boxes.back()), int(m_boxes.size()) - 1);
}

void TakenPlaces::add(const QLineF& line)
{
    m_lines.push_back(line);
    // The first line becomes item -1, and meets finds it again at m_lines[0] through -1 - item.
    const int item = -int(m_lines.size());
    // In pieces no longer than a cell, each in the few cells its own box
    // meets: a long slanting line is not put into every cell of its box.
    const int pieces = std::max(1, int(std::ceil(std::max(std::abs(line.dx()) / m_cellWidth, std::abs(line.dy()) / m_cellHeight))));
    for (int k = 0; k < pieces; ++k) {
        const QLineF piece(line.pointAt(double(k) / pieces), line.pointAt(double(k + 1) / pieces));
        put(cellsOf(QRectF(piece.p1(), piece.p2()).normalized()), item);
    }
}

bool TakenPlaces::meets(const QRectF& box) const
{
    const Cells cells = cellsOf(box);
    for (int y = cells.top; y <= cells.bottom; ++y) {
        for (int x = cells.left; x <= cells.right; ++x) {
            for (const int item : m_cells[std::size_t(y) * std::size_t(m_across) + std::size_t(x)]) {
                // A cell lists only candidates, so the stored box or the whole line is still
                // tested against `box`; the first one that meets it ends the search.
                if (item >= 0 ? m_boxes[std::size_t(item)].intersects(box)
                              : lineMeetsBox(m_lines[std::size_t(-1 - item)], box))
                    return true;
            }
        }
    }
    return false;
}
