/*
 * Lays out the course page's points, arrows and labels. Each place appears once, each step between
 * two places once as an arrow, and labels are placed one by one against a grid of taken places.
 * Points, captions, arrows and arrowheads go into the grid before any label, and each placed label
 * then adds its box and leader, so later labels keep clear of them.
 */
#include "pages/course_layout.h"

#include <algorithm>
#include <cmath>

namespace {

bool pointLess(const QPoint& a, const QPoint& b)
{
    // Ordered by x, then y, so sorting brings equal points together for std::unique.
    return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y();
}

// The area the grid covers: the labels' bounds, widened to every point.
QRectF gridArea(const std::vector<QPoint>& points, const LabelSearch& search)
{
    QRectF area = search.bounds;
    for (const QPoint& p : points)
        area = area.isNull() ? QRectF(p, QSizeF(1, 1)) : area.united(QRectF(p, QSizeF(1, 1)));
    return area;
}

} // namespace

std::optional<QLineF> arrowShaft(QPointF from, QPointF to, double radius, double headLength)
{
    const QPointF along = to - from;
    const double distance = std::hypot(along.x(), along.y());
    // The two discs touch or overlap: there is no shaft.
    if (distance <= 2 * radius)
        return std::nullopt;
    const QPointF unit = along / distance;
    // The head shrinks to the room between the discs: from (0, 0) to (10, 0) with radius 3 and
    // head 9 it becomes 4, leaving a shaft from (3, 0) to (3, 0).
    const double head = std::min(headLength, distance - 2 * radius);
    return QLineF(from + unit * radius, to - unit * (radius + head));
}

CourseLayout layOutCourse(const std::vector<QPoint>& points, std::size_t joined, const CourseLabelTexts& texts,
                          const CourseLabelStyle& style)
{
    CourseLayout layout;
    layout.points = points;
    std::sort(layout.points.begin(), layout.points.end(), pointLess);
    layout.points.erase(std::unique(layout.points.begin(), layout.points.end()), layout.points.end());
    // Arrows follow the course order over the first joined points only, and a step that stays on
    // one place gets none.
    for (std::size_t i = 0; i + 1 < std::min(joined, points.size()); ++i) {
        if (points[i] != points[i + 1])
            layout.arrows.push_back({ points[i], points[i + 1] });
    }
    std::sort(layout.arrows.begin(), layout.arrows.end(), [](const CourseArrow& a, const CourseArrow& b) {
        return a.from != b.from ? pointLess(a.from, b.from) : pointLess(a.to, b.to);
    });
    // A to B and B to A stay two arrows; only repeats of the same direction are merged.
    layout.arrows.erase(std::unique(layout.arrows.begin(), layout.arrows.end(),
                                    [](const CourseArrow& a, const CourseArrow& b) { return a.from == b.from && a.to == b.to; }),
                        layout.arrows.end());

    TakenPlaces taken(gridArea(layout.points, style.search));
    const double r = style.pointRadius;
    for (const QPoint& p : layout.points)
        taken.add(QRectF(p.x() - r, p.y() - r, 2 * r + 1, 2 * r + 1));
    for (const QRectF& caption : style.captions)
        taken.add(caption);
    for (const CourseArrow& arrow : layout.arrows) {
        taken.add(QLineF(arrow.from, arrow.to));
        // The head is wider than the line: its box is taken as well.
        const QLineF line(arrow.from, arrow.to);
        // The tip lies r short of the arrow's end; the max keeps the division defined.
        const QPointF tip = line.pointAt(1 - r / std::max(line.length(), 1e-9));
        const double h = style.arrowLength + style.arrowHalfWidth;
        taken.add(QRectF(tip.x() - h, tip.y() - h, 2 * h, 2 * h));
    }

    std::vector<QRectF> labelBoxes;
    const std::size_t tried = std::min(points.size(), std::size_t(MostCourseLabels));
    // Labels are tried for at most the first 100 examinations in course order, several at one
    // place included: 130 examinations leave 30 untried.
    layout.untried = int(points.size() - tried);
    for (std::size_t i = 0; i < tried; ++i) {
        const QPointF at(points[i]);
        std::optional<PlacedLabel> placed;
        QString label;
        for (const QString& text : texts(i)) {
            // The first round accepts any box clear of the grid; later rounds also need the leader
            // from the point to the box to cross no label placed before.
            placed = placeLabelWhere(at, style.size(text), style.search, [&](const QRectF& box, int round) {
                if (taken.meets(box))
                    return false;
                if (round == 0)
                    return true;
                const QLineF leader(at, leaderEnd(box, at));
                return std::none_of(labelBoxes.begin(), labelBoxes.end(),
                                    [&](const QRectF& other) { return lineMeetsBox(leader, other); });
            });
            label = text;
            if (placed)
                break;
        }
        // When no text finds room, the examination is counted as unlabelled and takes no place in
        // the grid.
        if (!placed) {
            ++layout.unlabelled;
            continue;
        }
        CourseLabel placedLabel { i, label, placed->box, std::nullopt };
        if (placed->leader) {
            placedLabel.leader = QLineF(at, leaderEnd(placed->box, at));
            taken.add(*placedLabel.leader);
        }
        taken.add(placed->box);
        labelBoxes.push_back(placed->box);
        layout.labels.push_back(placedLabel);
    }
    return layout;
}
