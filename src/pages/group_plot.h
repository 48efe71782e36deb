#pragma once
// The circle plot of groups: each group's mean profile as a point at
// (displacement, amplitude) with its confidence region, the annular wedge
// between the amplitude interval's ends and the displacement interval's
// ends, on rings of amplitude with the octant names around them, and a
// legend with every group's name, size and values. Pure painting on any
// QPainter (a PDF writer, an image).
#include "pages/figure_style.h"
#include "pages/plot_painting.h"
#include "scoring/group_summary.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

struct GroupPlot {
    std::vector<SummaryRow> groups;
    std::optional<SummaryRow> contrast; // written under the legend
    int resamples = 2000;
    double level = 0.95;
    QFont font;
    FigureStyle style;
    std::uint64_t seed = 0; // told in the note with the resamples and the level
    bool correlations = false; // the points are measures' correlation profiles
};

// The plot's face: a proportional one (the report's fixed-pitch face would
// not hold a group's values on one line of the legend in 8 pt type).
QFont groupPlotFont();

GroupPlot groupPlot(const GroupAnalysis& analysis, const std::optional<SummaryRow>& contrast, const QFont& font);

// A profile whose fit is below this is drawn with a dashed outline.
constexpr double PoorFit = 0.70;

// The amplitude at the outer ring and the step between rings: the largest
// amplitude's upper end (the amplitude itself where it has no interval)
// rounded up to a whole number of steps, the step the smallest of
// 1, 2 or 5 times a power of ten that needs at most five rings.
struct PlotRings {
    double outer = 1;
    double step = 1;
};
PlotRings plotRings(double largestAmplitude);
PlotRings plotRings(const std::vector<SummaryRow>& groups);

// Where a profile at `degrees` with `amplitude` lies on a page of `page`
// device units.
QPointF groupPlotPoint(QSizeF page, const PlotRings& rings, double degrees, double amplitude);

// The group's legend lines: name and size, its values (a displacement's
// interval as writtenAngleInterval writes it), and its fit (with the note
// when it is poor). The legend shortens a long name in its middle.
QStringList groupLegendLines(std::size_t index, const SummaryRow& group,
                             FigureLanguage language = FigureLanguage::Hungarian);

// How far every text keeps from each side of the page, in the page's units
// (600 to its width): on the report's A4 page with its 10 pt margins,
// 15 mm from the paper's edge. A figure of a given size or type size is
// laid out in units of its type (its legend's type 8.6 units), the circle
// as large as width and height leave it, the texts 1 mm from its edges.
constexpr double GroupPlotMargin = 35;

// How many pages the plot takes on pages of `page` device units at `dpi`
// dots per inch (a sized figure's layout is set in points): the
// circle and the legend's start on the first, what of the legend does not
// fit there on the next ones, each with the title.
int groupPlotPages(QSizeF page, const GroupPlot& plot, double dpi = 300);

// Paints page `pageIndex` (from 0) of the plot onto a page of `page`
// device units, its top-left corner at the painter's origin.
void paintGroupPlot(QPainter& painter, QSizeF page, const GroupPlot& plot, int pageIndex = 0);
