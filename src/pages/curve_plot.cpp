/*
 * Lays out and paints the curve plot in its own units. curveLayout turns the page size, resolution
 * and type size into a Layout whose width is the page's width in those units. paintCurvePlot
 * scales the painter by page width over layout width, so all later drawing is in units. curveAxis
 * picks one vertical range for the grid, the curves and the markers, and toChart maps an angle and
 * a score into the chart box. Title, notes, axes, curves and legend are painted top to bottom;
 * curvePlotPoint repeats the same layout and scale so its points land where the painting puts
 * them.
 */
#include "pages/curve_plot.h"

#include "pages/figure_words.h"
#include "pages/written_numbers.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Type size in layout units: curveLayout picks the unit so that this many units are the chosen
// point size, so every other constant here scales with the type.
constexpr double LegendType = 8.6; // as the circle plot's
constexpr double LegendLine = 11;
constexpr double TitleType = 14;
constexpr double MarkerSize = 3.5;
constexpr double TickLength = 3;
constexpr double SwatchWidth = 28;
// 72 points to 25.4 mm.
constexpr double PointsPerMm = 72 / 25.4;
// The report's A4 page: 600 units across in 8.2 pt type, 15 mm from the
// paper's edge; a sized figure in 8 pt type, 1 mm from its edges.
constexpr double A4Type = LegendType * (595.276 - 20) / 600;
constexpr double SizedType = 8;
// Caps the chart's height on the A4 report only; a sized figure gives the chart all the height
// that is left.
constexpr double A4ChartHeight = 330;

// Indexed by octant number; paintAxes takes entry (k + 6) % 8 for the k-th 45° gridline, so LM
// (index 6) sits at 0 and 360 and AP at 90, as octantAngle places them.
const char* const OctantNames[OctantCount] = { "AP", "BC", "DE", "FG", "HI", "JK", "LM", "NO" };

// Everything in layout units, not device units; curveLayout replaces the defaults.
struct Layout {
    double width = 600, height = 0, margin = 35;
    double top = 35;         // the title's top, else the notes'
    double notesTop = 35;
    QRectF chart;            // the axes' box
    double legendTop = 0;
};

QString number(std::optional<double> value, int decimals)
{
    QByteArray text;
    appendDecimal(text, value, decimals);
    return QString::fromLatin1(text);
}

// The explanation under the title, wrapped between the margins; curveLayout counts these lines to
// place the chart and paintCurvePlot draws them, so both get the same wrapping.
QStringList notes(const GroupPlot& plot, const Layout& layout)
{
    const FigureWords& words = figureWords(plot.style.language);
    return UnitMetrics(plot.font, LegendType).wrapped(plot.correlations ? words.curveMeasureMeaning : words.curveMeaning,
                                                      layout.width - 2 * layout.margin);
}

// Group g's entry, numbered from 1, with a missing count shown as 0; with legendValues it adds
// elevation, amplitude, angle and R², and a missing displacement or fit gives the words for no
// direction or none instead of a number.
QString legendLine(std::size_t g, const SummaryRow& row, const FigureStyle& style)
{
    const FigureWords& words = figureWords(style.language);
    QString line = QString::number(g + 1) + QStringLiteral(". ") + shownGroupName(row.name, style.language)
        + QStringLiteral(" (n = ") + QString::number(row.count.value_or(0)) + QLatin1Char(')');
    if (!style.legendValues)
        return line;
    line += QStringLiteral(": ") + words.elevation + QLatin1Char(' ') + number(row.elevation, 3) + QStringLiteral(", ")
        + words.amplitude + QLatin1Char(' ') + number(row.amplitude, 3) + QStringLiteral(", ") + words.angle + QLatin1Char(' ')
        + (row.displacement ? number(writtenAngle(row.displacement, false), 1) + QStringLiteral("°") : words.noDirection)
        + QStringLiteral(", R² ") + (row.fit ? number(row.fit, 3) : words.none);
    return line;
}

// Each group's legend lines, wrapped to the width beside the swatch.
std::vector<QStringList> legendLines(const GroupPlot& plot, const Layout& layout)
{
    const UnitMetrics metrics(plot.font, LegendType);
    std::vector<QStringList> lines;
    for (std::size_t g = 0; g < plot.groups.size(); ++g)
        lines.push_back(metrics.wrapped(legendLine(g, plot.groups[g], plot.style), layout.width - 2 * layout.margin - SwatchWidth - 4));
    return lines;
}

// LegendLine per wrapped line plus a 2-unit gap per group, the same steps paintLegend advances by,
// so the room reserved matches what is drawn.
double legendHeight(const std::vector<QStringList>& lines)
{
    double height = 0;
    for (const QStringList& group : lines)
        height += double(group.size()) * LegendLine + 2;
    return height;
}

// Example: the A4 area is 575.276 pt wide and A4Type makes pointsPerUnit 575.276 / 600, so width
// is 600 units and the margin (15 mm less the page's 10 pt margin) about 33.9 units; height keeps
// the page's aspect ratio.
Layout curveLayout(QSizeF page, double dpi, const GroupPlot& plot)
{
    Layout layout;
    // An explicit font size wins; otherwise 8 pt for a sized figure and A4Type for the report
    // page.
    const double type = plot.style.fontSize.value_or(plot.style.size ? SizedType : A4Type);
    const double pointsPerUnit = type / LegendType;
    layout.width = page.width() / dpi * 72 / pointsPerUnit;
    layout.height = page.height() * layout.width / page.width();
    layout.margin = plot.style.size ? PointsPerMm / pointsPerUnit : (15 * PointsPerMm - 10) / pointsPerUnit;
    layout.top = layout.margin;
    layout.notesTop = layout.top + (plot.style.hasTitle() ? 20 : 0);
    // After the notes, one line and 6 units more for the axis's name, which paintAxes draws just
    // above the chart.
    const double chartTop = layout.notesTop + double(notes(plot, layout).size()) * LegendLine + LegendLine + 6;
    // Room for the scores' numbers at the left, the angles, octant names
    // and the axis's name below.
    const double left = layout.margin + 24;
    const double right = layout.width - layout.margin - 8;
    const double below = 3 * LegendLine + TickLength + 4;
    const double legend = legendHeight(legendLines(plot, layout));
    double height = plot.style.size ? layout.height - layout.margin - chartTop - below - legend - 6
                                    : std::min(A4ChartHeight, layout.height - layout.margin - chartTop - below - legend - 6);
    // Never below 40 units, so the chart cannot collapse or turn negative when notes and legend
    // take the page; the legend is then shortened by paintLegend.
    height = std::max(height, 40.0);
    layout.chart = QRectF(left, chartTop, right - left, height);
    layout.legendTop = layout.chart.bottom() + below + 6;
    return layout;
}

// Maps 0–360 degrees across the chart and axis.low to axis.high bottom to top; curveAxis keeps
// high above low, so the division is never by zero.
QPointF toChart(const Layout& layout, const CurveAxis& axis, double degrees, double score)
{
    return { layout.chart.left() + layout.chart.width() * degrees / 360,
             layout.chart.bottom() - layout.chart.height() * (score - axis.low) / (axis.high - axis.low) };
}

void paintAxes(QPainter& painter, const GroupPlot& plot, const Layout& layout, const CurveAxis& axis)
{
    const FigureWords& words = figureWords(plot.style.language);
    const QRectF& c = layout.chart;
    painter.setBrush(Qt::NoBrush);
    setFontUnits(painter, plot.font, LegendType);
    // Rounded because the span is a whole number of steps only up to floating-point error.
    const int ticks = int(std::lround((axis.high - axis.low) / axis.step));
    for (int k = 0; k <= ticks; ++k) {
        // On the step's grid, so that a sum of steps writes 0 as 0 (+ 0.0: not -0).
        const double v = std::round(axis.low / axis.step + k) * axis.step + 0.0;
        // Example: low −0.6 and step 0.2 give the fourth tick round(−3 + 3) · 0.2, an exact 0
        // rather than the tiny remainder that adding 0.2 three times to −0.6 leaves.
        const QPointF at = toChart(layout, axis, 0, v);
        painter.setPen(unitPen(QColor(200, 200, 200), 0.4, Qt::DotLine));
        painter.drawLine(at, QPointF(c.right(), at.y()));
        painter.setPen(unitPen(Qt::black, 0.6));
        painter.drawLine(at, at - QPointF(TickLength, 0));
        drawUnitText(painter, QRectF(layout.margin, at.y() - LegendLine / 2, c.left() - TickLength - 2 - layout.margin, LegendLine),
                     Qt::AlignRight | Qt::AlignVCenter, QString::number(v, 'g', 6));
    }
    // Nine gridlines every 45 degrees, 0 and 360 included, each labelled with its angle and one
    // line lower with its octant's name in bold.
    for (int k = 0; k <= 8; ++k) {
        const double degrees = 45.0 * k;
        const QPointF at = toChart(layout, axis, degrees, axis.low);
        painter.setPen(unitPen(QColor(200, 200, 200), 0.4, Qt::DotLine));
        painter.drawLine(at, QPointF(at.x(), c.top()));
        painter.setPen(unitPen(Qt::black, 0.6));
        painter.drawLine(at, at + QPointF(0, TickLength));
        setFontUnits(painter, plot.font, LegendType);
        drawUnitText(painter, QRectF(at.x() - 20, c.bottom() + TickLength + 1, 40, LegendLine), Qt::AlignCenter,
                     QString::number(int(degrees)));
        // k = 0 gives 6, LM, at 0°; k = 2 gives 0, AP, at 90°; k = 8 gives LM again at 360°.
        const int octant = ((k + 6) % 8);
        setFontUnits(painter, plot.font, LegendType, true);
        drawUnitText(painter, QRectF(at.x() - 20, c.bottom() + TickLength + 1 + LegendLine, 40, LegendLine), Qt::AlignCenter,
                     QString::fromLatin1(OctantNames[octant]));
    }
    painter.setPen(unitPen(Qt::black, 0.8));
    painter.drawRect(c);
    setFontUnits(painter, plot.font, LegendType);
    drawUnitText(painter, QRectF(c.left(), c.bottom() + TickLength + 1 + 2 * LegendLine, c.width(), LegendLine), Qt::AlignCenter,
                 words.curveAxis);
    // The axis's name sits above the chart's top-left corner, in the room curveLayout left for it.
    drawUnitText(painter, QRectF(layout.margin, c.top() - LegendLine - 4, c.width(), LegendLine), Qt::AlignLeft | Qt::AlignVCenter,
                 plot.correlations ? words.curveCorrelation : words.curveScore);
}

// Samples the fitted cosine every 2 degrees, 181 points from 0 to 360, joined by straight
// segments.
QPainterPath curvePath(const Layout& layout, const CurveAxis& axis, const SummaryRow& row)
{
    QPainterPath path;
    for (int d = 0; d <= 360; d += 2) {
        const QPointF at = toChart(layout, axis, d, fittedScore(row, d));
        if (d == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    return path;
}

// A missing fit counts as not poor; a poor one is dashed both in the plot and in the legend.
bool poorFit(const SummaryRow& row)
{
    return row.fit && *row.fit < PoorFit;
}

void paintCurves(QPainter& painter, const GroupPlot& plot, const Layout& layout, const CurveAxis& axis)
{
    painter.save();
    // Curves are clipped to the axes' box; the markers painted after restore are not, but
    // curveAxis's range includes every octant score.
    painter.setClipRect(layout.chart);
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        painter.setPen(unitPen(groupColour(g), 1.4, poorFit(plot.groups[g]) ? Qt::DashLine : Qt::SolidLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(curvePath(layout, axis, plot.groups[g]));
    }
    painter.restore();
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        for (int o = 0; o < OctantCount; ++o) {
            const double score = plot.groups[g].octants[std::size_t(o)];
            paintGroupMarker(painter, toChart(layout, axis, octantAngle(o), score), g, MarkerSize);
            if (octantAngle(o) == 0) // LM again at the right end
                paintGroupMarker(painter, toChart(layout, axis, 360, score), g, MarkerSize);
        }
    }
}

void paintLegend(QPainter& painter, const GroupPlot& plot, const Layout& layout)
{
    const std::vector<QStringList> lines = legendLines(plot, layout);
    double y = layout.legendTop;
    // The legend must end above the bottom margin; the plot is one page, so nothing flows on.
    const double bottom = layout.height - layout.margin;
    for (std::size_t g = 0; g < lines.size(); ++g) {
        const double height = double(lines[g].size()) * LegendLine;
        // Room for this group and, unless it is the last, for the line
        // after it that may have to say what is left out.
        if (y + height + (g + 1 < lines.size() ? LegendLine + 2 : 0) > bottom) {
            // What does not fit is said, not cut.
            setFontUnits(painter, plot.font, LegendType);
            painter.setPen(Qt::black);
            // Counts the groups from g on, this one included; only an English figure gets the
            // English note, any other language the Hungarian one.
            const QString left = plot.style.language == FigureLanguage::English
                ? QStringLiteral("%1 more groups are not in the legend").arg(lines.size() - g)
                : QStringLiteral("további %1 csoport nem fért a jelmagyarázatba").arg(lines.size() - g);
            drawUnitText(painter, QRectF(layout.margin, y, layout.width - 2 * layout.margin, LegendLine),
                         Qt::AlignLeft | Qt::AlignVCenter, left);
            return;
        }
        const double mid = y + LegendLine / 2;
        painter.setPen(unitPen(groupColour(g), 1.4, poorFit(plot.groups[g]) ? Qt::DashLine : Qt::SolidLine));
        painter.drawLine(QPointF(layout.margin, mid), QPointF(layout.margin + SwatchWidth, mid));
        paintGroupMarker(painter, QPointF(layout.margin + SwatchWidth / 2, mid), g, MarkerSize);
        painter.setPen(Qt::black);
        for (qsizetype i = 0; i < lines[g].size(); ++i) {
            setFontUnits(painter, plot.font, LegendType);
            drawUnitText(painter, QRectF(layout.margin + SwatchWidth + 4, y + double(i) * LegendLine,
                                         layout.width - 2 * layout.margin - SwatchWidth - 4, LegendLine),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[g][i]);
        }
        // Same line height and 2-unit gap as legendHeight counted.
        y += height + 2;
    }
}

} // namespace

// Example: elevation 1, amplitude 0.5, displacement 90 give 1.5 at 90°, 1 at 0° and 0.5 at 270°; a
// missing displacement counts as 0.
double fittedScore(const SummaryRow& row, double degrees)
{
    const double d = row.displacement.value_or(0);
    return row.elevation + row.amplitude * std::cos((degrees - d) * std::numbers::pi / 180);
}

// AP (0) at 90 and each next octant 45 degrees on, wrapped at 360: octant 6, LM, gives 0 and
// octant 7, NO, gives 45.
double octantAngle(int octant)
{
    return std::fmod(90.0 + 45.0 * octant, 360.0);
}

// Spans every octant score and each curve's extremes, elevation ± amplitude, because the cosine
// runs from −1 to 1.
CurveAxis curveAxis(const std::vector<SummaryRow>& groups)
{
    double low = 0, high = 0;
    bool any = false;
    // The first value sets both ends; later values only widen them.
    const auto take = [&](double v) {
        low = any ? std::min(low, v) : v;
        high = any ? std::max(high, v) : v;
        any = true;
    };
    for (const SummaryRow& row : groups) {
        for (const double score : row.octants)
            take(score);
        take(row.elevation - row.amplitude);
        take(row.elevation + row.amplitude);
    }
    // A span of 0 is passed as 1e-9 so plotRings still yields a step.
    const PlotRings steps = plotRings(std::max(high - low, 1e-9));
    const double step = steps.step;
    // Both ends round outward to whole steps: scores from −0.55 to 1.3 with step 0.5 give −1 to
    // 1.5.
    CurveAxis axis { std::floor(low / step) * step, std::ceil(high / step) * step, step };
    // With no groups, or all values on one grid line, low equals high; one step is added so
    // toChart never divides by zero.
    if (axis.high - axis.low < step)
        axis.high = axis.low + step;
    return axis;
}

// Repeats paintCurvePlot's layout and scale; `dpi` must match the painting device's logical dpi
// for the point to fall on the plot as painted.
QPointF curvePlotPoint(QSizeF page, double dpi, const GroupPlot& plot, double degrees, double score)
{
    const Layout layout = curveLayout(page, dpi, plot);
    return toChart(layout, curveAxis(plot.groups), degrees, score) * (page.width() / layout.width);
}

void paintCurvePlot(QPainter& painter, QSizeF page, const GroupPlot& plot)
{
    // A zero or negative width would make curveLayout divide by zero.
    if (page.width() <= 0)
        return;
    const Layout layout = curveLayout(page, painter.device()->logicalDpiX(), plot);
    const CurveAxis axis = curveAxis(plot.groups);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBackgroundMode(Qt::TransparentMode);
    // Same scale on both axes; layout.height keeps the page's aspect ratio, so the units fill the
    // page exactly.
    painter.scale(page.width() / layout.width, page.width() / layout.width);
    painter.setPen(Qt::black);
    const double width = layout.width - 2 * layout.margin;
    if (plot.style.hasTitle()) {
        setFontUnits(painter, plot.font, TitleType, true);
        drawUnitText(painter, QRectF(layout.margin, layout.top, width, 18), Qt::AlignLeft | Qt::AlignTop,
                     UnitMetrics(painter).elided(plot.correlations ? figureWords(plot.style.language).curveMeasureTitle
                                                                   : figureWords(plot.style.language).curveTitle,
                                                 Qt::ElideRight, width));
    }
    setFontUnits(painter, plot.font, LegendType);
    double y = layout.notesTop;
    for (const QString& line : notes(plot, layout)) {
        drawUnitText(painter, QRectF(layout.margin, y, width, LegendLine), Qt::AlignLeft | Qt::AlignTop, line);
        y += LegendLine;
    }
    // Grid and ticks first, so the curves and markers paint over them.
    paintAxes(painter, plot, layout, axis);
    paintCurves(painter, plot, layout, axis);
    paintLegend(painter, plot, layout);
    painter.restore();
}
