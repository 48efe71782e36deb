#pragma once
// Where the course page's arrows and point labels go, worked out apart
// from painting: each label where it covers no other label, no point, no
// caption of the frame and no line (an arrow, an arrowhead or another
// label's leader), its own leader crossing no label. A course of many
// examinations is laid out in time: every point and arrow is drawn once per
// place, what is taken is kept in a grid, and only the first examinations
// get labels.
#include "pages/label_placement.h"

#include <QLineF>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// How many of the course's first examinations are given labels at the
// most: beyond them a reader could not tell one from another.
constexpr int MostCourseLabels = 100;

struct CourseArrow {
    QPoint from, to;
};

struct CourseLabel {
    std::size_t exam = 0; // its index in the course
    QString text;
    QRectF box;
    std::optional<QLineF> leader; // from the point to the box
};

struct CourseLayout {
    std::vector<QPoint> points;     // each place once, whatever the examinations there
    std::vector<CourseArrow> arrows; // each step from one place to another once
    std::vector<CourseLabel> labels;
    int unlabelled = 0; // labels tried that found no room
    int untried = 0;    // examinations after the first MostCourseLabels
};

struct CourseLabelStyle {
    double pointRadius = 0;
    double arrowLength = 0; // the arrowhead's length and half width
    double arrowHalfWidth = 0;
    LabelSearch search;
    std::vector<QRectF> captions;            // the frame's texts
    std::function<QSizeF(const QString&)> size; // a text's box
};

// The texts a label may take, first choice first: "number. date", then
// "number." alone.
using CourseLabelTexts = std::function<QStringList(std::size_t exam)>;

// The layout of the examinations at `points` (in the course's order), the
// first `joined` of them joined by arrows (those after them have no date
// to be placed in order by).
CourseLayout layOutCourse(const std::vector<QPoint>& points, std::size_t joined, const CourseLabelTexts& texts,
                          const CourseLabelStyle& style);

// Where a drawn arrow's line starts and where its head's base is, between
// the two discs; none where the discs touch.
std::optional<QLineF> arrowShaft(QPointF from, QPointF to, double radius, double headLength);
