#include "pages/group_plot.h"

#include "pages/label_placement.h"
#include "pages/written_numbers.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The page is laid out in units, 600 to its width; every text keeps
// GroupPlotMargin units from each side.
constexpr double PageUnits = 600;
constexpr double Margin = GroupPlotMargin;
constexpr double TextRight = PageUnits - Margin;
constexpr QPointF Centre(300, 300);
constexpr double Radius = 180;
constexpr double OctantLabelGap = 16;
constexpr double LegendTop = 514;
constexpr double LegendLeft = Margin;
constexpr double LegendTextLeft = Margin + 32;
// The legend's lines: 8.6 units is 8.2 pt on the report's A4 page, the
// smallest type a journal prints is 8 pt.
constexpr double LegendLine = 11;
constexpr double LegendType = 8.6;
constexpr double GroupGap = 4;
// The top of a continued legend's page, below its heading.
constexpr double ContinuedTop = Margin + 26;
constexpr double MarkerSize = 4.5;
constexpr double NumberType = 8.6;
constexpr double HatchGap = 4;    // hatch lines 4 units apart
constexpr double HatchWidth = 0.5;

const char* const OctantNames[OctantCount] = { "AP", "BC", "DE", "FG", "HI", "JK", "LM", "NO" };

// Colours that stay apart for most readers, with hatches and point shapes
// that keep them apart in black and white.
const QColor Colours[] = { QColor(0, 114, 178),   QColor(213, 94, 0),  QColor(0, 158, 115), QColor(204, 121, 167),
                           QColor(230, 159, 0), QColor(86, 180, 233), QColor(0, 0, 0) };
// Each hatch as the angles of its lines.
struct Hatch {
    double first;
    std::optional<double> second;
};
const Hatch Hatches[] = { { 45, {} }, { -45, {} }, { 0, {} }, { 90, {} }, { 0, 90.0 }, { 45, -45.0 } };
enum class Shape { Circle, Square, TriangleUp, Diamond, TriangleDown };
const Shape Shapes[] = { Shape::Circle, Shape::Square, Shape::TriangleUp, Shape::Diamond, Shape::TriangleDown };

template <typename T, std::size_t N>
const T& cycle(const T (&items)[N], std::size_t index)
{
    return items[index % N];
}

// A font `units` high in the page's units, whatever the device's resolution.
void setFontUnits(QPainter& painter, QFont font, double units, bool bold = false)
{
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
    if (interval)
        text += QStringLiteral(" [") + number(interval->low, decimals) + unit + QStringLiteral(", ")
            + number(interval->high, decimals) + unit + QLatin1Char(']');
    return text;
}

QString valuesLine(const SummaryRow& row)
{
    const QString degree = QStringLiteral("°");
    const bool difference = !row.count;
    const WrittenAngle written = writtenAngleWithInterval(row.displacement, row.displacementInterval, difference);
    QString angle = row.displacement ? withInterval(written.estimate, written.interval, 1, degree)
                                     : QStringLiteral("nincs iránya");
    return QStringLiteral("eleváció ") + withInterval(row.elevation, row.elevationInterval, 3)
        + QStringLiteral("   amplitúdó ") + withInterval(row.amplitude, row.amplitudeInterval, 3)
        + QStringLiteral("   szög ") + angle;
}

bool poorFit(const SummaryRow& row)
{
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

// The hatch lines at `degrees` within `area`, as thin strips cut to it: an
// outline of its own, the same in a PDF, a picture and an SVG drawing
// (which not every SVG reader fills with a pattern).
QPainterPath hatchPath(const QPainterPath& area, double degrees)
{
    const QRectF box = area.boundingRect();
    const double reach = std::hypot(box.width(), box.height()) / 2 + HatchGap;
    QPainterPath strips;
    for (double offset = -reach; offset <= reach; offset += HatchGap)
        strips.addRect(QRectF(-reach, offset - HatchWidth / 2, 2 * reach, HatchWidth));
    QTransform place;
    place.translate(box.center().x(), box.center().y());
    place.rotate(-degrees);
    return place.map(strips).intersected(area);
}

// A region or a legend swatch: a light wash of the colour, its hatch, and
// the outline, dashed for a poor fit.
void paintArea(QPainter& painter, const QPainterPath& area, std::size_t index, bool dashed)
{
    const QColor colour = groupColour(index);
    QColor wash = colour;
    wash.setAlpha(40);
    painter.fillPath(area, wash);
    const Hatch& hatch = cycle(Hatches, index);
    painter.fillPath(hatchPath(area, hatch.first), colour);
    if (hatch.second)
        painter.fillPath(hatchPath(area, *hatch.second), colour);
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
    const double inner = Radius * std::max(0.0, row.amplitudeInterval->low) / rings.outer;
    const double outer = Radius * row.amplitudeInterval->high / rings.outer;
    const double from = row.displacementInterval->low;
    double sweep = std::fmod(row.displacementInterval->high - from, 360.0);
    if (sweep < 0)
        sweep += 360.0;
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
    return QString::number(value, 'g', 6);
}

const QString Title = QStringLiteral("Ormix: csoportok az interperszonális körön");

void paintTitle(QPainter& painter, const GroupPlot& plot, int pageIndex)
{
    painter.setPen(Qt::black);
    setFontUnits(painter, plot.font, 14, true);
    const QString title = pageIndex == 0 ? Title : Title + QStringLiteral(" (jelmagyarázat, folytatás)");
    painter.drawText(QRectF(Margin, Margin, TextRight - Margin, 18), Qt::AlignLeft | Qt::AlignTop, title);
    if (pageIndex > 0)
        return;
    setFontUnits(painter, plot.font, LegendType);
    painter.drawText(QRectF(Margin, Margin + 20, TextRight - Margin, LegendLine), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("pont: a csoport átlagprofilja (szög, amplitúdó);"));
    painter.drawText(QRectF(Margin, Margin + 20 + LegendLine, TextRight - Margin, LegendLine), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("sáv: %1%-os bootstrap-tartomány (%2 újramintavétel, mag %3); "
                                    "az amplitúdóé nulla közelében felfelé torzít")
                         .arg(QString::number(plot.level * 100, 'g', 4))
                         .arg(plot.resamples)
                         .arg(plot.seed));
}

// A text drawn in `box` and the box it takes kept in `taken`.
void drawTaken(QPainter& painter, const QRectF& box, int flags, const QString& text, std::vector<QRectF>& taken)
{
    QRectF used;
    painter.drawText(box, flags, text, &used);
    taken.push_back(used);
}

// The rings, spokes and octant names; the boxes of their texts go into `taken`.
void paintCircle(QPainter& painter, const GroupPlot& plot, const PlotRings& rings, std::vector<QRectF>& taken)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(unitPen(QColor(150, 150, 150), 0.5));
    for (int o = 0; o < OctantCount; ++o)
        painter.drawLine(Centre, polar(rings, 90.0 + 45.0 * o, rings.outer));
    setFontUnits(painter, plot.font, LegendType);
    const int count = int(std::lround(rings.outer / rings.step));
    for (int k = 1; k <= count; ++k) {
        const double amplitude = k == count ? rings.outer : k * rings.step;
        const double r = Radius * amplitude / rings.outer;
        painter.setPen(unitPen(k == count ? Qt::black : QColor(150, 150, 150), k == count ? 0.8 : 0.5,
                               k == count ? Qt::SolidLine : Qt::DotLine));
        painter.drawEllipse(ringBox(r));
        painter.setPen(QColor(90, 90, 90));
        // Just inside the ring, clear of the octant name above the outer one.
        drawTaken(painter, QRectF(Centre.x() + 2, Centre.y() - r + 1, 60, 11), Qt::AlignLeft | Qt::AlignTop,
                  ringText(amplitude), taken);
    }
    painter.setPen(Qt::black);
    setFontUnits(painter, plot.font, 11, true);
    for (int o = 0; o < OctantCount; ++o) {
        const QPointF at = polar(rings, 90.0 + 45.0 * o, rings.outer * (Radius + OctantLabelGap) / Radius);
        drawTaken(painter, QRectF(at.x() - 20, at.y() - 8, 40, 16), Qt::AlignCenter, QString::fromLatin1(OctantNames[o]),
                  taken);
    }
}

// The regions, the points and each point's number, the number where it
// covers no other number, point, ring label or octant name: beside its
// point if there is room, else further off with a thin line to it.
void paintGroups(QPainter& painter, const GroupPlot& plot, const PlotRings& rings, std::vector<QRectF> taken)
{
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const QPainterPath region = regionPath(rings, plot.groups[g]);
        if (!region.isEmpty())
            paintArea(painter, region, g, poorFit(plot.groups[g]));
    }
    std::vector<QPointF> points;
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const SummaryRow& row = plot.groups[g];
        points.push_back(polar(rings, row.displacement.value_or(0), row.amplitude));
        paintMarker(painter, points.back(), g);
        taken.push_back(markerPath(points.back(), cycle(Shapes, g)).boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5));
    }
    setFontUnits(painter, plot.font, NumberType, true);
    const QFontMetricsF metrics(painter.font(), painter.device());
    LabelSearch search;
    search.gap = MarkerSize + 1;
    search.step = 6;
    search.rounds = 40;
    search.shunnedRounds = 0;
    search.bounds = QRectF(QPointF(Margin, Margin + 20 + 2 * LegendLine), QPointF(TextRight, LegendTop - 2));
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const QString number = QString::number(g + 1);
        const QSizeF size(metrics.horizontalAdvance(number) + 1, metrics.height());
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

// One line of the legend at `y` in the legend's type, within the page's
// width; a line that does not fit is cut short at its end.
void paintLegendLine(QPainter& painter, const QFont& font, double y, bool bold, const QString& text, double left = LegendTextLeft)
{
    const double width = TextRight - left;
    setFontUnits(painter, font, LegendType, bold);
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, int(width));
    painter.drawText(QRectF(left, y, width, LegendLine), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

// `before` + name + `after` in the legend's width: the name shortened in
// its middle where the whole does not fit, the rest always kept.
QString fittedName(QPainter& painter, const QFont& font, const QString& before, const QString& name, const QString& after)
{
    setFontUnits(painter, font, LegendType, true);
    const QFontMetrics metrics = painter.fontMetrics();
    const int room = int(TextRight - LegendTextLeft) - metrics.horizontalAdvance(before + after) - 2;
    return before + metrics.elidedText(name, Qt::ElideMiddle, std::max(room, 0)) + after;
}

QStringList legendNote(bool contrast)
{
    QStringList note = {
        QStringLiteral("A tartomány [alsó, felső]: a szögé a kör mentén, a szög növekedésének irányában olvasandó alsó végétől a felsőig;"),
        QStringLiteral("ha átlépi a 0°-ot, a felső vége 360° fölötti: [350.2°, 372.5°] 350.2°-tól 12.5°-ig tart."),
    };
    if (contrast)
        note.append(QStringLiteral("A különbség szöge −180°-tól 180°-ig; ha a tartománya átlépi a 180°-ot, a felső vége 180° fölötti: [175.0°, 184.4°]."));
    return note;
}

// Where each part of the legend goes: the note, each group's three lines,
// the contrast's two; a part that does not fit above the bottom margin
// goes to the top of the next page.
struct LegendPart {
    int group = -1; // -1: the note, size(): the contrast
    int page = 0;
    double y = 0;
};

std::vector<LegendPart> legendLayout(const GroupPlot& plot, double pageUnitsHigh)
{
    std::vector<LegendPart> parts;
    const double bottom = pageUnitsHigh - Margin;
    int page = 0;
    double y = LegendTop;
    const auto place = [&](int group, int lines) {
        const double height = lines * LegendLine;
        if (y + height > bottom && !(page > 0 && y == ContinuedTop)) {
            ++page;
            y = ContinuedTop;
        }
        parts.push_back({ group, page, y });
        y += height + GroupGap;
    };
    place(-1, int(legendNote(plot.contrast.has_value()).size()));
    for (std::size_t g = 0; g < plot.groups.size(); ++g)
        place(int(g), 3);
    if (plot.contrast)
        place(int(plot.groups.size()), 2);
    return parts;
}

void paintLegend(QPainter& painter, const GroupPlot& plot, double pageUnitsHigh, int pageIndex)
{
    for (const LegendPart& part : legendLayout(plot, pageUnitsHigh)) {
        if (part.page != pageIndex)
            continue;
        painter.setPen(Qt::black);
        double y = part.y;
        if (part.group < 0) {
            for (const QString& line : legendNote(plot.contrast.has_value())) {
                paintLegendLine(painter, plot.font, y, false, line, LegendLeft);
                y += LegendLine;
            }
        } else if (std::size_t(part.group) < plot.groups.size()) {
            const std::size_t g = std::size_t(part.group);
            QPainterPath swatch;
            swatch.addRect(QRectF(LegendLeft, y + 0.15 * LegendLine, 24, 1.9 * LegendLine));
            paintArea(painter, swatch, g, poorFit(plot.groups[g]));
            paintMarker(painter, swatch.boundingRect().center(), g);
            const QStringList texts = groupLegendLines(g, plot.groups[g]);
            painter.setPen(Qt::black);
            const QString name = plot.groups[g].name.isEmpty() ? QStringLiteral("(üres)") : plot.groups[g].name;
            paintLegendLine(painter, plot.font, y, true,
                            fittedName(painter, plot.font, QString::number(g + 1) + QStringLiteral(". "), name,
                                       texts[0].mid(texts[0].lastIndexOf(QStringLiteral(" (n = ")))));
            for (int i = 1; i < texts.size(); ++i)
                paintLegendLine(painter, plot.font, y + i * LegendLine, false, texts[i]);
        } else {
            paintLegendLine(painter, plot.font, y, true,
                            fittedName(painter, plot.font, QStringLiteral("különbség "), plot.contrast->name, QString()));
            paintLegendLine(painter, plot.font, y + LegendLine, false, valuesLine(*plot.contrast));
        }
    }
}

} // namespace

GroupPlot groupPlot(const GroupAnalysis& analysis, const std::optional<SummaryRow>& contrast, const QFont& font)
{
    return { analysis.groups, contrast, analysis.settings.resamples, analysis.settings.level, font, analysis.settings.seed };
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
    return polar(rings, degrees, amplitude) * (page.width() / PageUnits);
}

QColor groupColour(std::size_t index)
{
    return cycle(Colours, index);
}

QStringList groupLegendLines(std::size_t index, const SummaryRow& group)
{
    const QString name = group.name.isEmpty() ? QStringLiteral("(üres)") : group.name;
    QString fit = QStringLiteral("illeszkedés (R²) ") + (group.fit ? number(group.fit, 3) : QStringLiteral("nincs"));
    if (poorFit(group))
        fit += QStringLiteral(": gyenge, .70 alatt (szaggatott körvonal)");
    return { QString::number(index + 1) + QStringLiteral(". ") + name + QStringLiteral(" (n = ")
                 + QString::number(group.count.value_or(0)) + QLatin1Char(')'),
             valuesLine(group), fit };
}

int groupPlotPages(QSizeF page, const GroupPlot& plot)
{
    if (page.width() <= 0)
        return 1;
    return legendLayout(plot, page.height() * PageUnits / page.width()).back().page + 1;
}

void paintGroupPlot(QPainter& painter, QSizeF page, const GroupPlot& plot, int pageIndex)
{
    if (page.width() <= 0)
        return;
    const double scale = page.width() / PageUnits;
    const PlotRings rings = plotRings(plot.groups);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns, true);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.scale(scale, scale);
    paintTitle(painter, plot, pageIndex);
    if (pageIndex == 0) {
        std::vector<QRectF> taken;
        paintCircle(painter, plot, rings, taken);
        paintGroups(painter, plot, rings, std::move(taken));
    }
    paintLegend(painter, plot, page.height() / scale, pageIndex);
    painter.restore();
}
