/*
 * Paints a group plot on a page: a title, the interpersonal circle with eight octant spokes and
 * amplitude rings, then each group's bootstrap region and mean point, and finally a legend.
 * Everything is laid out in a space 600 units wide, which paintGroupPlot scales to the device, so
 * fonts and pens are given in those units too. plotRings chooses the ring step and the outer ring
 * from the largest amplitude or interval end. polar then maps an angle and an amplitude so that
 * the outer ring lands at Radius. Colour, hatch and marker shape cycle by group index, so a group
 * looks the same in the plot and in its legend.
 */
#include "results/group_plot.h"

#include "results/score_table.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The page is laid out in units, 600 to its width.
constexpr double PageUnits = 600;
// With Radius 190, the circle spans units 88 to 468 from the top, clear of the title above and the
// legend from LegendTop down.
constexpr QPointF Centre(300, 278);
constexpr double Radius = 190;
constexpr double OctantLabelGap = 16;
constexpr double LegendTop = 505;
constexpr double LegendLeft = 40;
constexpr double LegendTextLeft = 72;
constexpr double LegendLine = 11;
constexpr double MarkerSize = 4.5;
constexpr double HatchScale = 0.5; // hatch lines 4 units apart

const char* const OctantNames[OctantCount] = { "AP", "BC", "DE", "FG", "HI", "JK", "LM", "NO" };

// Colours that stay apart for most readers, with hatches and point shapes
// that keep them apart in black and white.
const QColor Colours[] = { QColor(0, 114, 178),   QColor(213, 94, 0),  QColor(0, 158, 115), QColor(204, 121, 167),
                           QColor(230, 159, 0), QColor(86, 180, 233), QColor(0, 0, 0) };
const Qt::BrushStyle Hatches[] = { Qt::BDiagPattern, Qt::FDiagPattern, Qt::HorPattern,
                                   Qt::VerPattern,   Qt::CrossPattern,  Qt::DiagCrossPattern };
enum class Shape { Circle, Square, TriangleUp, Diamond, TriangleDown };
const Shape Shapes[] = { Shape::Circle, Shape::Square, Shape::TriangleUp, Shape::Diamond, Shape::TriangleDown };

// Wraps the index around the list: index 7 takes Colours[0], Hatches[1] and Shapes[2], so the
// lists' differing lengths keep repeats from lining up.
template <typename T, std::size_t N>
const T& cycle(const T (&items)[N], std::size_t index)
{
    return items[index % N];
}

// A font `units` high in the page's units, whatever the device's resolution.
void setFontUnits(QPainter& painter, QFont font, double units, bool bold = false)
{
    // The painter is already scaled into units, so the size is converted from units to points at
    // the device's resolution: 8 units at 96 dpi gives 6 points.
    font.setPointSizeF(units * 72.0 / painter.device()->logicalDpiY());
    font.setBold(bold);
    painter.setFont(font);
}

QPen unitPen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(colour, width, style, Qt::FlatCap, Qt::MiterJoin);
    return pen;
}

// A point of the plot in units.
QPointF polar(const PlotRings& rings, double degrees, double amplitude)
{
    // Amplitude rings.outer lands on Radius. y is subtracted because the page's y grows downward,
    // so 90° points up. For example, an outer ring of 5, amplitude 2.5 at 90° gives (300, 183).
    const double r = Radius * amplitude / rings.outer;
    const double a = degrees * std::numbers::pi / 180;
    return { Centre.x() + r * std::cos(a), Centre.y() - r * std::sin(a) };
}

QRectF ringBox(double r)
{
    return { Centre.x() - r, Centre.y() - r, 2 * r, 2 * r };
}

QString number(std::optional<double> value, int decimals)
{
    QByteArray text;
    appendDecimal(text, value, decimals);
    return QString::fromLatin1(text);
}

QString withInterval(std::optional<double> value, const std::optional<Interval>& interval, int decimals,
                     const QString& unit = QString())
{
    QString text = number(value, decimals) + unit;
    // With an interval the text reads like "12.5° [8.0°, 17.0°]", the unit repeated on each bound.
    if (interval)
        text += QStringLiteral(" [") + number(interval->low, decimals) + unit + QStringLiteral(", ")
            + number(interval->high, decimals) + unit + QLatin1Char(']');
    return text;
}

QString valuesLine(const SummaryRow& row)
{
    const QString degree = QStringLiteral("°");
    // A row without a displacement has no direction to show, so a phrase stands in place of the
    // angle.
    QString angle = row.displacement ? withInterval(row.displacement, row.displacementInterval, 1, degree)
                                     : QStringLiteral("nincs iránya");
    return QStringLiteral("eleváció ") + withInterval(row.elevation, row.elevationInterval, 3)
        + QStringLiteral("   amplitúdó ") + withInterval(row.amplitude, row.amplitudeInterval, 3)
        + QStringLiteral("   szög ") + angle;
}

bool poorFit(const SummaryRow& row)
{
    // A missing fit never counts as poor.
    return row.fit && *row.fit < PoorFit;
}

QPainterPath markerPath(QPointF at, Shape shape)
{
    const double s = MarkerSize;
    QPainterPath path;
    switch (shape) {
    case Shape::Circle:
        path.addEllipse(at, s, s);
        break;
    case Shape::Square:
        path.addRect(QRectF(at.x() - s * 0.85, at.y() - s * 0.85, 1.7 * s, 1.7 * s));
        break;
    case Shape::TriangleUp:
    case Shape::TriangleDown: {
        // d flips the triangle: Up puts the apex above the point, Down below it.
        const double d = shape == Shape::TriangleUp ? 1 : -1;
        path.moveTo(at.x(), at.y() - d * s * 1.2);
        path.lineTo(at.x() + s * 1.1, at.y() + d * s * 0.8);
        path.lineTo(at.x() - s * 1.1, at.y() + d * s * 0.8);
        path.closeSubpath();
        break;
    }
    case Shape::Diamond:
        path.moveTo(at.x(), at.y() - s * 1.25);
        path.lineTo(at.x() + s * 1.25, at.y());
        path.lineTo(at.x(), at.y() + s * 1.25);
        path.lineTo(at.x() - s * 1.25, at.y());
        path.closeSubpath();
        break;
    }
    return path;
}

void paintMarker(QPainter& painter, QPointF at, std::size_t index)
{
    painter.setPen(unitPen(Qt::black, 0.6));
    painter.setBrush(groupColour(index));
    painter.drawPath(markerPath(at, cycle(Shapes, index)));
}

// A region or a legend swatch: a light wash of the colour, its hatch, and
// the outline, dashed for a poor fit.
void paintArea(QPainter& painter, const QPainterPath& area, std::size_t index, bool dashed)
{
    // First the translucent wash, then the hatch over it, then the outline on top, so the outline
    // is never covered.
    const QColor colour = groupColour(index);
    QColor wash = colour;
    wash.setAlpha(40);
    painter.fillPath(area, wash);
    QBrush hatch(colour, cycle(Hatches, index));
    hatch.setTransform(QTransform::fromScale(HatchScale, HatchScale));
    painter.fillPath(area, hatch);
    painter.setPen(unitPen(colour, 1.2, dashed ? Qt::DashLine : Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(area);
}

// The annular wedge between the amplitude interval's ends and the
// displacement interval's ends; empty where either is missing.
QPainterPath regionPath(const PlotRings& rings, const SummaryRow& row)
{
    QPainterPath path;
    if (!row.amplitudeInterval || !row.displacementInterval)
        return path;
    // A lower amplitude bound below zero is clamped to the centre.
    const double inner = Radius * std::max(0.0, row.amplitudeInterval->low) / rings.outer;
    const double outer = Radius * row.amplitudeInterval->high / rings.outer;
    const double from = row.displacementInterval->low;
    // The sweep is brought into 0 to 360: an interval from 350 to 20 gives fmod(-330) = -330, then
    // 30, so the wedge crosses 0° instead of sweeping back round.
    double sweep = std::fmod(row.displacementInterval->high - from, 360.0);
    if (sweep < 0)
        sweep += 360.0;
    // With a positive inner radius, the path is a ring segment: the outer arc forward and the
    // inner arc back. With an inner radius of zero, it is a pie slice from the centre. Arcs count
    // degrees counter-clockwise, the same as polar.
    if (inner > 0) {
        path.arcMoveTo(ringBox(outer), from);
        path.arcTo(ringBox(outer), from, sweep);
        path.arcTo(ringBox(inner), from + sweep, -sweep);
    } else {
        path.moveTo(Centre);
        path.arcTo(ringBox(outer), from, sweep);
    }
    path.closeSubpath();
    return path;
}

QString ringText(double value)
{
    // Up to six significant digits, with no trailing zeros, so labels read 0.2 or 15.
    return QString::number(value, 'g', 6);
}

void paintTitle(QPainter& painter, const GroupPlot& plot)
{
    painter.setPen(Qt::black);
    setFontUnits(painter, plot.font, 14, true);
    painter.drawText(QPointF(LegendLeft, 24), QStringLiteral("Ormix: csoportok az interperszonális körön"));
    setFontUnits(painter, plot.font, 8);
    painter.drawText(QPointF(LegendLeft, 40),
                     QStringLiteral("pont: a csoport átlagprofilja (szög, amplitúdó); sáv: %1%-os bootstrap-tartomány (%2 újramintavétel)")
                         .arg(QString::number(plot.level * 100, 'g', 4))
                         .arg(plot.resamples));
}

void paintCircle(QPainter& painter, const GroupPlot& plot, const PlotRings& rings)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(unitPen(QColor(150, 150, 150), 0.5));
    // Spokes start at 90°, so the first octant points straight up and the rest follow
    // counter-clockwise, 45° apart.
    for (int o = 0; o < OctantCount; ++o)
        painter.drawLine(Centre, polar(rings, 90.0 + 45.0 * o, rings.outer));
    setFontUnits(painter, plot.font, 7.5);
    // An outer ring of 15 with a step of 5 gives 3 rings, at 5, 10 and 15.
    const int count = int(std::lround(rings.outer / rings.step));
    for (int k = 1; k <= count; ++k) {
        // The last ring uses rings.outer itself, so rounding in k * step cannot move the outer
        // circle off Radius.
        const double amplitude = k == count ? rings.outer : k * rings.step;
        const double r = Radius * amplitude / rings.outer;
        painter.setPen(unitPen(k == count ? Qt::black : QColor(150, 150, 150), k == count ? 0.8 : 0.5,
                               k == count ? Qt::SolidLine : Qt::DotLine));
        painter.drawEllipse(ringBox(r));
        painter.setPen(QColor(90, 90, 90));
        painter.drawText(QRectF(Centre.x() + 2, Centre.y() - r - 10, 60, 10), Qt::AlignLeft | Qt::AlignBottom,
                         ringText(amplitude));
    }
    painter.setPen(Qt::black);
    setFontUnits(painter, plot.font, 11, true);
    for (int o = 0; o < OctantCount; ++o) {
        // The amplitude is stretched so that the labels sit OctantLabelGap units outside the outer
        // ring.
        const QPointF at = polar(rings, 90.0 + 45.0 * o, rings.outer * (Radius + OctantLabelGap) / Radius);
        painter.drawText(QRectF(at.x() - 20, at.y() - 8, 40, 16), Qt::AlignCenter, QString::fromLatin1(OctantNames[o]));
    }
}

void paintGroups(QPainter& painter, const GroupPlot& plot, const PlotRings& rings)
{
    // Every region is drawn before any marker, so no region covers another group's point.
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const QPainterPath region = regionPath(rings, plot.groups[g]);
        if (!region.isEmpty())
            paintArea(painter, region, g, poorFit(plot.groups[g]));
    }
    setFontUnits(painter, plot.font, 8, true);
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const SummaryRow& row = plot.groups[g];
        // A group without a displacement is placed at 0°.
        const QPointF at = polar(rings, row.displacement.value_or(0), row.amplitude);
        paintMarker(painter, at, g);
        painter.setPen(Qt::black);
        // The number matches the one the legend gives the group (index + 1).
        painter.drawText(QPointF(at.x() + MarkerSize + 1.5, at.y() - MarkerSize - 1), QString::number(g + 1));
    }
}

// One line of the legend at `y`, `line` units high, within the page's
// width: a line too long for it (a long name, the contrast's values) is set
// smaller, down to three fifths of its size, and cut short beyond that.
void paintLegendLine(QPainter& painter, const QFont& font, double line, double y, bool bold, const QString& text)
{
    constexpr double Width = PageUnits - LegendTextLeft;
    double size = 0.8 * line;
    setFontUnits(painter, font, size, bold);
    const double wide = painter.fontMetrics().horizontalAdvance(text);
    if (wide > Width) {
        // A hair under the share: a font's widths do not shrink exactly.
        size = std::max(0.6 * size, 0.97 * size * Width / wide);
        setFontUnits(painter, font, size, bold);
    }
    // Even at the smallest size the text may still be too wide, so it is cut with an ellipsis.
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, int(Width));
    painter.drawText(QRectF(LegendTextLeft, y, Width, line), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, shown);
}

void paintLegend(QPainter& painter, const GroupPlot& plot, double pageUnitsHigh)
{
    // Each group takes three legend lines (name, values, fit), and a contrast takes two more.
    const int lines = int(3 * plot.groups.size()) + (plot.contrast ? 2 : 0);
    if (lines == 0)
        return;
    const double room = pageUnitsHigh - LegendTop - 8;
    // Lines shrink to fit the space below LegendTop, with each group's gap counted as 0.4 of a
    // line. On a page 800 units high, 10 groups give 287 / 34 ≈ 8.44 per line.
    const double line = std::min(LegendLine, room / (lines + 0.4 * double(plot.groups.size())));
    double y = LegendTop;
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        QPainterPath swatch;
        // The swatch spans about two of the group's lines, and the group's marker is drawn at its
        // centre.
        swatch.addRect(QRectF(LegendLeft, y + 0.15 * line, 24, 1.9 * line));
        paintArea(painter, swatch, g, poorFit(plot.groups[g]));
        paintMarker(painter, swatch.boundingRect().center(), g);
        const QStringList texts = groupLegendLines(g, plot.groups[g]);
        painter.setPen(Qt::black);
        for (int i = 0; i < texts.size(); ++i) {
            paintLegendLine(painter, plot.font, line, y, i == 0, texts[i]);
            y += line;
        }
        y += 0.4 * line;
    }
    if (plot.contrast) {
        painter.setPen(Qt::black);
        paintLegendLine(painter, plot.font, line, y, true, QStringLiteral("különbség ") + plot.contrast->name);
        paintLegendLine(painter, plot.font, line, y + line, false, valuesLine(*plot.contrast));
    }
}

} // namespace

GroupPlot groupPlot(const GroupAnalysis& analysis, const std::optional<SummaryRow>& contrast, const QFont& font)
{
    return { analysis.groups, contrast, analysis.settings.resamples, analysis.settings.level, font };
}

PlotRings plotRings(double largestAmplitude)
{
    // A non-positive, NaN or infinite amplitude gives a default PlotRings.
    if (!(largestAmplitude > 0) || !std::isfinite(largestAmplitude))
        return {};
    // From a step that needs more than five rings upwards, the first one
    // that needs five or fewer. A hair of slack keeps 2.0000000001 at 2.
    const double value = largestAmplitude * (1 - 1e-9);
    // The search starts one decade below the value's order of magnitude. For 37, power 1 gives 37,
    // 19 and 8 rings; then power 10 gives 4 rings with step 1, so the result is an outer ring of
    // 40 with a step of 10.
    double power = std::pow(10.0, std::floor(std::log10(value)) - 1);
    for (;;) {
        for (const double m : { 1.0, 2.0, 5.0 }) {
            const double step = m * power;
            const double rings = std::ceil(value / step);
            if (rings <= 5)
                return { rings * step, step };
        }
        power *= 10;
    }
}

PlotRings plotRings(const std::vector<SummaryRow>& groups)
{
    double largest = 0;
    for (const SummaryRow& row : groups)
        largest = std::max(largest, row.amplitudeInterval ? row.amplitudeInterval->high : row.amplitude);
    return plotRings(largest);
}

QPointF groupPlotPoint(QSizeF page, const PlotRings& rings, double degrees, double amplitude)
{
    // The same point polar gives, scaled the same way paintGroupPlot scales the page, so it is
    // where the point is drawn on a page of that size.
    return polar(rings, degrees, amplitude) * (page.width() / PageUnits);
}

QColor groupColour(std::size_t index)
{
    return cycle(Colours, index);
}

QStringList groupLegendLines(std::size_t index, const SummaryRow& group)
{
    // An empty group name is shown as "(üres)", and a missing count below as 0.
    const QString name = group.name.isEmpty() ? QStringLiteral("(üres)") : group.name;
    QString fit = QStringLiteral("illeszkedés (R²) ") + (group.fit ? number(group.fit, 3) : QStringLiteral("nincs"));
    if (poorFit(group))
        fit += QStringLiteral(": gyenge, .70 alatt (szaggatott körvonal)");
    return { QString::number(index + 1) + QStringLiteral(". ") + name + QStringLiteral(" (n = ")
                 + QString::number(group.count.value_or(0)) + QLatin1Char(')'),
             valuesLine(group), fit };
}

void paintGroupPlot(QPainter& painter, QSizeF page, const GroupPlot& plot)
{
    // A width of zero would give a scale of zero, so nothing is drawn.
    if (page.width() <= 0)
        return;
    const double scale = page.width() / PageUnits;
    const PlotRings rings = plotRings(plot.groups);
    // The caller's painter state is saved here and restored once painting ends.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // This makes the hatch patterns follow the painter's scale, so HatchScale is measured in page
    // units.
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns, true);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.scale(scale, scale);
    paintTitle(painter, plot);
    paintCircle(painter, plot, rings);
    paintGroups(painter, plot, rings);
    // The page's height in units tells the legend how much room it has.
    paintLegend(painter, plot, page.height() / scale);
    painter.restore();
}
