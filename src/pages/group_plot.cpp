#include "pages/group_plot.h"

#include "pages/figure_words.h"
#include "pages/label_placement.h"
#include "pages/written_numbers.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The report's A4 page is laid out in units, 600 to its width; every text
// keeps GroupPlotMargin units from each side.
constexpr double PageUnits = 600;
constexpr double OctantLabelGap = 16;
// The room an octant name takes beyond its gap, across and down.
constexpr double OctantLabelReach = 14;
// The legend's lines: 8.6 units is 8.2 pt on the report's A4 page, the
// smallest type a journal prints is 8 pt.
constexpr double LegendLine = 11;
constexpr double LegendType = 8.6;
constexpr double LegendIndent = 32;
constexpr double GroupGap = 4;
constexpr double MarkerSize = 4.5;
constexpr double NumberType = 8.6;
// A sized figure's type when none is asked, and its texts' distance from
// its edges.
constexpr double SizedFigureType = 8;
constexpr double SizedFigureMarginMm = 1;
constexpr double PointsPerMm = 72 / 25.4;

const char* const OctantNames[OctantCount] = { "AP", "BC", "DE", "FG", "HI", "JK", "LM", "NO" };

// Where the parts of the plot go, in the page's units.
struct Layout {
    double width = PageUnits;
    double height = 0;
    double margin = GroupPlotMargin;
    QPointF centre { 300, 300 };
    double radius = 180;
    double headerTop = GroupPlotMargin;
    double notesTop = GroupPlotMargin + 20; // the point's and the band's meaning
    double circleTop = GroupPlotMargin + 20 + 2 * LegendLine;
    double legendTop = 514;
    double continuedTop = GroupPlotMargin + 26; // a further page's legend, below its heading
    double textRight() const { return width - margin; }
    double legendTextLeft() const { return margin + LegendIndent; }
};

// A point of the plot in units.
QPointF polar(const Layout& layout, const PlotRings& rings, double degrees, double amplitude)
{
    const double r = layout.radius * amplitude / rings.outer;
    const double a = degrees * std::numbers::pi / 180;
    return { layout.centre.x() + r * std::cos(a), layout.centre.y() - r * std::sin(a) };
}

QRectF ringBox(const Layout& layout, double r)
{
    return { layout.centre.x() - r, layout.centre.y() - r, 2 * r, 2 * r };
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
    if (interval)
        text += QStringLiteral(" [") + number(interval->low, decimals) + unit + QStringLiteral(", ")
            + number(interval->high, decimals) + unit + QLatin1Char(']');
    return text;
}

// Elevation, amplitude and angle, each with its interval.
QStringList valueParts(const SummaryRow& row, const FigureWords& words)
{
    const QString degree = QStringLiteral("°");
    const bool difference = !row.count;
    const WrittenAngle written = writtenAngleWithInterval(row.displacement, row.displacementInterval, difference);
    const QString angle = row.displacement ? withInterval(written.estimate, written.interval, 1, degree)
                                           : words.noDirection;
    return { words.elevation + QLatin1Char(' ') + withInterval(row.elevation, row.elevationInterval, 3),
             words.amplitude + QLatin1Char(' ') + withInterval(row.amplitude, row.amplitudeInterval, 3),
             words.angle + QLatin1Char(' ') + angle };
}

const QString ValueGap = QStringLiteral("   ");

bool poorFit(const SummaryRow& row)
{
    return row.fit && *row.fit < PoorFit;
}

QString fitLine(const SummaryRow& group, const FigureWords& words)
{
    QString fit = words.fit + QLatin1Char(' ') + (group.fit ? number(group.fit, 3) : words.none);
    if (poorFit(group))
        fit += words.poorFit;
    return fit;
}

// The annular wedge between the amplitude interval's ends and the
// displacement interval's ends; empty where either is missing.
QPainterPath regionPath(const Layout& layout, const PlotRings& rings, const SummaryRow& row)
{
    QPainterPath path;
    if (!row.amplitudeInterval || !row.displacementInterval)
        return path;
    const double inner = layout.radius * std::max(0.0, row.amplitudeInterval->low) / rings.outer;
    const double outer = layout.radius * row.amplitudeInterval->high / rings.outer;
    const double from = row.displacementInterval->low;
    double sweep = std::fmod(row.displacementInterval->high - from, 360.0);
    if (sweep < 0)
        sweep += 360.0;
    if (inner > 0) {
        path.arcMoveTo(ringBox(layout, outer), from);
        path.arcTo(ringBox(layout, outer), from, sweep);
        path.arcTo(ringBox(layout, inner), from + sweep, -sweep);
    } else {
        path.moveTo(layout.centre);
        path.arcTo(ringBox(layout, outer), from, sweep);
    }
    path.closeSubpath();
    return path;
}

QString ringText(double value)
{
    return QString::number(value, 'g', 6);
}

// The lines under the title: what a point is and what a band is.
QStringList headerNotes(const GroupPlot& plot, const Layout& layout)
{
    const FigureWords& words = figureWords(plot.style.language);
    const QStringList notes = { plot.correlations ? words.measurePoint : words.pointMeaning,
                                words.bandMeaning.arg(QString::number(plot.level * 100, 'g', 4))
                                    .arg(plot.resamples)
                                    .arg(plot.seed) };
    if (plot.style.classic())
        return notes;
    const UnitMetrics metrics(plot.font, LegendType);
    QStringList lines;
    for (const QString& note : notes)
        lines += metrics.wrapped(note, layout.textRight() - layout.margin);
    return lines;
}

void paintHeader(QPainter& painter, const GroupPlot& plot, const Layout& layout, int pageIndex)
{
    const FigureWords& words = figureWords(plot.style.language);
    painter.setPen(Qt::black);
    const double width = layout.textRight() - layout.margin;
    if (plot.style.hasTitle()) {
        setFontUnits(painter, plot.font, 14, true);
        const QString& plotTitle = plot.correlations ? words.measureTitle : words.plotTitle;
        const QString title = pageIndex == 0 ? plotTitle : plotTitle + words.continued;
        drawUnitText(painter, QRectF(layout.margin, layout.headerTop, width, 18), Qt::AlignLeft | Qt::AlignTop,
                     UnitMetrics(painter).elided(title, Qt::ElideRight, width));
    }
    if (pageIndex > 0)
        return;
    setFontUnits(painter, plot.font, LegendType);
    double y = layout.notesTop;
    for (const QString& line : headerNotes(plot, layout)) {
        drawUnitText(painter, QRectF(layout.margin, y, width, LegendLine), Qt::AlignLeft | Qt::AlignTop, line);
        y += LegendLine;
    }
}

// A text drawn in `box` and the box it takes kept in `taken`.
void drawTaken(QPainter& painter, const QRectF& box, int flags, const QString& text, std::vector<QRectF>& taken)
{
    taken.push_back(drawUnitText(painter, box, flags, text));
}

// The rings, spokes and octant names; the boxes of their texts go into `taken`.
void paintCircle(QPainter& painter, const GroupPlot& plot, const Layout& layout, const PlotRings& rings,
                 std::vector<QRectF>& taken)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(unitPen(QColor(150, 150, 150), 0.5));
    for (int o = 0; o < OctantCount; ++o)
        painter.drawLine(layout.centre, polar(layout, rings, 90.0 + 45.0 * o, rings.outer));
    setFontUnits(painter, plot.font, LegendType);
    const int count = int(std::lround(rings.outer / rings.step));
    // On a small circle only every so many rings is numbered (the outer
    // one always), so that the numbers stay clear of one another.
    const int every = std::max(1, int(std::ceil(12 / (layout.radius * rings.step / rings.outer))));
    for (int k = 1; k <= count; ++k) {
        const double amplitude = k == count ? rings.outer : k * rings.step;
        const double r = layout.radius * amplitude / rings.outer;
        painter.setPen(unitPen(k == count ? Qt::black : QColor(150, 150, 150), k == count ? 0.8 : 0.5,
                               k == count ? Qt::SolidLine : Qt::DotLine));
        painter.drawEllipse(ringBox(layout, r));
        painter.setPen(QColor(90, 90, 90));
        // Just inside the ring, clear of the octant name above the outer one.
        if ((count - k) % every == 0)
            drawTaken(painter, QRectF(layout.centre.x() + 2, layout.centre.y() - r + 1, 60, 11), Qt::AlignLeft | Qt::AlignTop,
                  ringText(amplitude), taken);
    }
    painter.setPen(Qt::black);
    setFontUnits(painter, plot.font, 11, true);
    for (int o = 0; o < OctantCount; ++o) {
        const QPointF at = polar(layout, rings, 90.0 + 45.0 * o, rings.outer * (layout.radius + OctantLabelGap) / layout.radius);
        drawTaken(painter, QRectF(at.x() - 20, at.y() - 8, 40, 16), Qt::AlignCenter, QString::fromLatin1(OctantNames[o]),
                  taken);
    }
}

// The regions, the points and each point's number, the number where it
// covers no other number, point, ring label or octant name: beside its
// point if there is room, else further off with a thin line to it.
void paintGroups(QPainter& painter, const GroupPlot& plot, const Layout& layout, const PlotRings& rings,
                 std::vector<QRectF> taken)
{
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const QPainterPath region = regionPath(layout, rings, plot.groups[g]);
        if (!region.isEmpty())
            paintGroupArea(painter, region, g, poorFit(plot.groups[g]));
    }
    std::vector<QPointF> points;
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const SummaryRow& row = plot.groups[g];
        points.push_back(polar(layout, rings, row.displacement.value_or(0), row.amplitude));
        paintGroupMarker(painter, points.back(), g, MarkerSize);
        taken.push_back(groupMarkerPath(points.back(), g, MarkerSize).boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5));
    }
    setFontUnits(painter, plot.font, NumberType, true);
    const UnitMetrics metrics(painter);
    LabelSearch search;
    search.gap = MarkerSize + 1;
    search.step = 6;
    search.rounds = 40;
    search.shunnedRounds = 0;
    search.bounds = QRectF(QPointF(layout.margin, layout.circleTop), QPointF(layout.textRight(), layout.legendTop - 2));
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const QString number = QString::number(g + 1);
        const QSizeF size(metrics.width(number) + 1, metrics.height());
        const std::optional<PlacedLabel> placed = placeLabel(points[g], size, search, taken);
        const QRectF box = placed ? placed->box : QRectF(points[g] + QPointF(search.gap, -search.gap - size.height()), size);
        if (placed && placed->leader) {
            painter.setPen(unitPen(QColor(110, 110, 110), 0.4));
            painter.drawLine(points[g], leaderEnd(box, points[g]));
        }
        painter.fillRect(box, QColor(255, 255, 255, 210));
        painter.setPen(Qt::black);
        drawTaken(painter, box, Qt::AlignCenter, number, taken);
    }
}

// One part of the legend: the note, a group, or the contrast, as the lines
// it is written in (each fitting the legend's width).
struct LegendEntry {
    int group = -1; // -1: the note, size(): the contrast
    QStringList lines;
    int page = 0;
    double y = 0;
};

// `before` + name + `after` in the legend's width: the name shortened in
// its middle where the whole does not fit, the rest always kept.
QString fittedName(const UnitMetrics& bold, double room, const QString& before, const QString& name, const QString& after)
{
    return before + bold.elided(name, Qt::ElideMiddle, std::max(room - bold.width(before + after) - 2, 0.0)) + after;
}

// The values in as few lines as the width takes them, each whole.
QStringList valueLines(const UnitMetrics& metrics, const QStringList& parts, double width)
{
    QStringList lines;
    for (const QString& part : parts) {
        if (!lines.isEmpty() && metrics.width(lines.back() + ValueGap + part) <= width)
            lines.back() += ValueGap + part;
        else
            lines.append(part);
    }
    return lines;
}

std::vector<LegendEntry> legendEntries(const GroupPlot& plot, const Layout& layout)
{
    const FigureWords& words = figureWords(plot.style.language);
    const UnitMetrics metrics(plot.font, LegendType);
    const UnitMetrics bold(plot.font, LegendType, true);
    const double noteWidth = layout.textRight() - layout.margin;
    const double width = layout.textRight() - layout.legendTextLeft();
    std::vector<LegendEntry> entries;
    QStringList note = { words.intervalNote1, words.intervalNote2 };
    if (plot.contrast)
        note.append(words.contrastNote);
    if (!plot.style.legendValues)
        note.clear();
    LegendEntry first { -1, {} };
    for (const QString& line : note)
        first.lines += plot.style.classic() ? QStringList { line } : metrics.wrapped(line, noteWidth);
    if (!first.lines.isEmpty())
        entries.push_back(first);
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const SummaryRow& row = plot.groups[g];
        const QString size = QStringLiteral(" (n = ") + QString::number(row.count.value_or(0)) + QLatin1Char(')');
        LegendEntry entry { int(g), { fittedName(bold, width, QString::number(g + 1) + QStringLiteral(". "),
                                                  shownGroupName(row.name, plot.style.language), size) } };
        if (plot.style.legendValues)
            entry.lines += valueLines(metrics, valueParts(row, words), width);
        if (plot.style.legendValues || poorFit(row))
            entry.lines += metrics.wrapped(fitLine(row, words), width);
        entries.push_back(entry);
    }
    if (plot.contrast) {
        LegendEntry entry { int(plot.groups.size()), { fittedName(bold, width, words.difference, plot.contrast->name, QString()) } };
        if (plot.style.legendValues)
            entry.lines += valueLines(metrics, valueParts(*plot.contrast, words), width);
        entries.push_back(entry);
    }
    return entries;
}

// Where each part of the legend goes; a part that does not fit above the
// bottom margin goes to the top of the next page.
std::vector<LegendEntry> legendLayout(const GroupPlot& plot, const Layout& layout)
{
    std::vector<LegendEntry> entries = legendEntries(plot, layout);
    const double bottom = layout.height - layout.margin;
    int page = 0;
    double y = layout.legendTop;
    for (LegendEntry& entry : entries) {
        // A group's swatch is two lines high.
        const int lines = entry.group >= 0 && std::size_t(entry.group) < plot.groups.size() ? std::max<int>(2, int(entry.lines.size()))
                                                                                             : int(entry.lines.size());
        const double height = lines * LegendLine;
        if (y + height > bottom && !(page > 0 && y == layout.continuedTop)) {
            ++page;
            y = layout.continuedTop;
        }
        entry.page = page;
        entry.y = y;
        y += height + GroupGap;
    }
    return entries;
}

double legendHeight(const GroupPlot& plot, const Layout& layout)
{
    double height = 0;
    for (const LegendEntry& entry : legendEntries(plot, layout)) {
        const int lines = entry.group >= 0 && std::size_t(entry.group) < plot.groups.size() ? std::max<int>(2, int(entry.lines.size()))
                                                                                             : int(entry.lines.size());
        height += lines * LegendLine + GroupGap;
    }
    return height;
}

// One line of the legend at `y`.
void paintLegendLine(QPainter& painter, const QFont& font, const Layout& layout, double y, bool bold, const QString& text,
                     double left)
{
    setFontUnits(painter, font, LegendType, bold);
    const double width = layout.textRight() - left;
    drawUnitText(painter, QRectF(left, y, width, LegendLine), Qt::AlignLeft | Qt::AlignVCenter,
                 UnitMetrics(painter).elided(text, Qt::ElideRight, width));
}

void paintLegend(QPainter& painter, const GroupPlot& plot, const Layout& layout, int pageIndex)
{
    for (const LegendEntry& entry : legendLayout(plot, layout)) {
        if (entry.page != pageIndex)
            continue;
        const bool group = entry.group >= 0 && std::size_t(entry.group) < plot.groups.size();
        if (group) {
            const std::size_t g = std::size_t(entry.group);
            QPainterPath swatch;
            swatch.addRect(QRectF(layout.margin, entry.y + 0.15 * LegendLine, 24, 1.9 * LegendLine));
            paintGroupArea(painter, swatch, g, poorFit(plot.groups[g]));
            paintGroupMarker(painter, swatch.boundingRect().center(), g, MarkerSize);
        }
        painter.setPen(Qt::black);
        const double left = entry.group < 0 ? layout.margin : layout.legendTextLeft();
        for (qsizetype i = 0; i < entry.lines.size(); ++i)
            paintLegendLine(painter, plot.font, layout, entry.y + double(i) * LegendLine, entry.group >= 0 && i == 0,
                            entry.lines[i], left);
    }
}

// The report's A4 page as it always was; a sized figure, or one in another
// type size, in units of its type, the circle as large as the page leaves it.
Layout plotLayout(QSizeF page, const GroupPlot& plot, double dpi)
{
    Layout layout;
    if (plot.style.classic()) {
        layout.height = page.height() * PageUnits / page.width();
        return layout;
    }
    const double typePoints = plot.style.fontSize.value_or(SizedFigureType);
    const double pointsPerUnit = typePoints / LegendType;
    layout.width = page.width() / dpi * 72 / pointsPerUnit;
    layout.height = page.height() * layout.width / page.width();
    // On the A4 page 15 mm from the paper's edge, its 10 pt margins inside it.
    layout.margin = plot.style.size ? SizedFigureMarginMm * PointsPerMm / pointsPerUnit
                                    : (15 * PointsPerMm - 10) / pointsPerUnit;
    layout.headerTop = layout.margin;
    layout.notesTop = layout.margin + (plot.style.hasTitle() ? 20 : 0);
    layout.continuedTop = layout.margin + (plot.style.hasTitle() ? 26 : 0);
    layout.circleTop = layout.notesTop + double(headerNotes(plot, layout).size()) * LegendLine + 2;
    const double around = OctantLabelGap + OctantLabelReach;
    const double byWidth = (layout.textRight() - layout.margin) / 2 - around;
    const double byHeight = (layout.height - layout.margin - layout.circleTop - 2 * around - 4 - legendHeight(plot, layout)) / 2;
    // Never smaller than half of what the width allows: a legend too
    // long for the page goes on over further pages instead.
    layout.radius = std::max(1.0, std::min(byWidth, std::max(byHeight, byWidth / 2)));
    layout.centre = QPointF(layout.width / 2, layout.circleTop + around + layout.radius);
    layout.legendTop = layout.centre.y() + layout.radius + around + 4;
    return layout;
}

} // namespace

GroupPlot groupPlot(const GroupAnalysis& analysis, const std::optional<SummaryRow>& contrast, const QFont& font)
{
    return { analysis.groups, contrast, analysis.settings.resamples, analysis.settings.level, font, {},
             analysis.settings.seed };
}

QFont groupPlotFont()
{
    return QFont(QStringLiteral("Liberation Sans"), 10);
}

PlotRings plotRings(double largestAmplitude)
{
    if (!(largestAmplitude > 0) || !std::isfinite(largestAmplitude))
        return {};
    // From a step that needs more than five rings upwards, the first one
    // that needs five or fewer. A hair of slack keeps 2.0000000001 at 2.
    const double value = largestAmplitude * (1 - 1e-9);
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
    return polar(Layout(), rings, degrees, amplitude) * (page.width() / PageUnits);
}

QStringList groupLegendLines(std::size_t index, const SummaryRow& group, FigureLanguage language)
{
    const FigureWords& words = figureWords(language);
    return { QString::number(index + 1) + QStringLiteral(". ") + shownGroupName(group.name, language) + QStringLiteral(" (n = ")
                 + QString::number(group.count.value_or(0)) + QLatin1Char(')'),
             valueParts(group, words).join(ValueGap), fitLine(group, words) };
}

int groupPlotPages(QSizeF page, const GroupPlot& plot, double dpi)
{
    if (page.width() <= 0)
        return 1;
    const std::vector<LegendEntry> entries = legendLayout(plot, plotLayout(page, plot, dpi));
    return entries.empty() ? 1 : entries.back().page + 1;
}

void paintGroupPlot(QPainter& painter, QSizeF page, const GroupPlot& plot, int pageIndex)
{
    if (page.width() <= 0)
        return;
    const Layout layout = plotLayout(page, plot, painter.device()->logicalDpiX());
    const double scale = page.width() / layout.width;
    const PlotRings rings = plotRings(plot.groups);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns, true);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.scale(scale, scale);
    paintHeader(painter, plot, layout, pageIndex);
    if (pageIndex == 0) {
        std::vector<QRectF> taken;
        paintCircle(painter, plot, layout, rings, taken);
        paintGroups(painter, plot, layout, rings, std::move(taken));
    }
    paintLegend(painter, plot, layout, pageIndex);
    painter.restore();
}
