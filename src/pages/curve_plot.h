#pragma once
// The curve plot, drawn beside the circle: each group's eight mean octant
// scores against their angles (0 to 360 degrees, LM at 0 and again at 360)
// and the cosine curve of its structural summary, elevation + amplitude ·
// cos(angle − displacement), in the group's colour and point shape as the
// circle plot has them; a legend of names, sizes and values. Pure painting
// on any QPainter.
#include "pages/group_plot.h"

#include <QSizeF>

class QPainter;

// The fitted curve's value at `degrees`.
double fittedScore(const SummaryRow& row, double degrees);

// The angle of octant `octant` (AP 90, BC 135, … LM 0, NO 45).
double octantAngle(int octant);

// The vertical axis: from `low` to `high` in steps of `step`, wide enough
// for every score and every curve of the groups.
struct CurveAxis {
    double low = 0;
    double high = 1;
    double step = 1;
};
CurveAxis curveAxis(const std::vector<SummaryRow>& groups);

// Where `score` at `degrees` lies on a page of `page` device units at
// `dpi`, for the plot as painted.
QPointF curvePlotPoint(QSizeF page, double dpi, const GroupPlot& plot, double degrees, double score);

// Paints the plot onto a page of `page` device units (one page: a legend
// that does not fit is shortened, with a line saying how many groups it
// leaves out).
void paintCurvePlot(QPainter& painter, QSizeF page, const GroupPlot& plot);
