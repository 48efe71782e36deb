#pragma once
// Where a small text beside a point goes so that it covers no other text,
// no point and nothing else marked as taken: the places around the point
// first, then the same places further off, the text then joined to its
// point by a leader line. Shared by the course page and the group plot.
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <functional>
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

// Boxes and lines kept in cells of a grid over an area, so that whether a
// place meets any of them is found from the few in its cells, however many
// there are: a course of thousands of examinations is laid out in time.
class TakenPlaces {
public:
    explicit TakenPlaces(const QRectF& area, int cellsAcross = 64);
    void add(const QRectF& box);
    void add(const QLineF& line);
    bool meets(const QRectF& box) const;

private:
    struct Cells {
        int left, top, right, bottom;
    };
    Cells cellsOf(const QRectF& box) const;
    void put(const Cells& cells, int item);

    QRectF m_area;
    int m_across;
    double m_cellWidth, m_cellHeight;
    std::vector<QRectF> m_boxes;
    std::vector<QLineF> m_lines;
    // Per cell the items in it: a box as its index, a line as -1 - index.
    std::vector<std::vector<int>> m_cells;
};

// The first place, in placeLabel's order and within the bounds, that
// `free` takes (given the place and its round, from 0).
std::optional<PlacedLabel> placeLabelWhere(QPointF point, QSizeF size, const LabelSearch& search,
                                           const std::function<bool(const QRectF& box, int round)>& free);

// The point of `box` nearest to `point`: where a leader line ends.
QPointF leaderEnd(const QRectF& box, QPointF point);

// Whether `box` meets any of `boxes`.
bool meetsAny(const QRectF& box, const std::vector<QRectF>& boxes);

// Whether the line runs through or into `box`.
bool lineMeetsBox(const QLineF& line, const QRectF& box);
