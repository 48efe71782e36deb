#pragma once
// The two interpersonal circle diagrams of the results window: the Own one
// on the left in red, the Guest one on the right in blue. Pure painting on
// any QPainter, and the geometry behind it as plain functions, which the
// printed report's octants share.
#include "record/exam_record.h"

#include <QFont>
#include <QPoint>
#include <array>

class QPainter;
class QPainterPath;
class QPointF;

// What one diagram draws: the wedge radius of each octant in pixels (order
// AP, BC, DE, FG, HI, JK, LM, NO) and the converted indices of the dot.
struct DiagramScores {
    std::array<int, OctantCount> wedgeRadii{};
    int dominance = 0;
    int love = 0;
};

struct CircleDiagrams {
    DiagramScores own;
    DiagramScores guest;
    QFont font; // the axis texts
};

constexpr QPoint OwnCentre(210, 190);
constexpr QPoint GuestCentre(600, 190);
constexpr int OuterRadius = 160; // octant score 16
constexpr int InnerRadius = 100; // octant score 10
constexpr int PixelsPerPoint = 10;

// Wedges from the segment counts of each slot when the scores come from
// answers ("auto"); otherwise the Own wedges from the Own octant scores and
// no Guest wedges.
CircleDiagrams circleDiagrams(const ExamRecord& record, const QFont& font);

// Spoke 0..7 (S1..S8): its angle in degrees, counter-clockwise from the
// positive x axis as seen on screen.
double spokeAngle(int spoke);

// An octant's sector, swept counter-clockwise from `start` by `sweep` degrees.
struct Sector {
    double start = 0;
    double sweep = 0;
};
Sector octantSector(int octant);
// Octants in the order every set of eight sectors is drawn, clockwise on the
// screen from the top: AP, NO, LM, JK, HI, FG, DE, BC.
inline constexpr std::array<int, OctantCount> OctantDrawingOrder = { 0, 7, 6, 5, 4, 3, 2, 1 };
// The closed pie of an octant: its arc about `centre` and the two radii to
// the arc's ends. Empty for a radius of 0 or less.
QPainterPath octantPie(QPointF centre, double radius, int octant);

// n(3.2 × index): the index on the 320 px scale, halves to even.
int scaleOffset(int index);
// The centre of a diagram's dot: 4 px left of and above the scale point.
QPoint dotCentre(QPoint diagramCentre, int love, int dominance);
// Where a marker pinned now frames the Guest dot, moved onto the Own diagram.
QPoint guestPinPosition(int guestLove, int guestDominance);

// Draws both diagrams in their fixed order; returns guestPinPosition.
QPoint paintCircleDiagrams(QPainter& painter, const CircleDiagrams& diagrams);
