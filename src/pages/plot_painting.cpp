/*
 * Gives each group index a colour, a hatch and a marker shape by cycling three tables of different
 * lengths, and paints markers and regions from them. sizedFont makes a font ten times the
 * requested size on a device of a given resolution. UnitMetrics and drawUnitText then divide that
 * size back out by TextFine. Layout done before painting measures on one static image at the
 * report's resolution.
 */
#include "pages/plot_painting.h"

#include "pages/printed_report.h"
#include "pages/text_wrap.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <optional>

namespace {

constexpr double TextFine = 10;
constexpr double HatchGap = 4; // hatch lines 4 units apart
constexpr double HatchWidth = 0.5;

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
    // Colours repeat every 7 groups, hatches every 6 and shapes every 5, so group 7 gets the first
    // colour, the -45 hatch and the upward triangle, and no two of the first 210 groups share all
    // three.
    return items[index % N];
}

QFont sizedFont(QFont font, double units, bool bold, double dpi)
{
    // This gives the point size that comes to 10 * units pixels at `dpi`: 8.6 units at 300 dpi is
    // 20.64 pt, which is 86 pixels.
    font.setPointSizeF(units * TextFine * 72.0 / dpi);
    font.setBold(bold);
    return font;
}

// A device of the tools' resolution to measure on before painting.
const QPaintDevice* measuringDevice()
{
    // The image is built once, on first use; QImage keeps its resolution in dots per metre, hence
    // the division by 0.0254 metres per inch.
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = int(std::lround(ReportResolution / 0.0254));
        i.setDotsPerMeterX(dotsPerMeter);
        i.setDotsPerMeterY(dotsPerMeter);
        return i;
    }();
    return &image;
}

// The hatch lines at `degrees` within `area`, as thin strips cut to it: an
// outline of its own, the same in a PDF, a picture and an SVG drawing
// (which not every SVG reader fills with a pattern).
QPainterPath hatchPath(const QPainterPath& area, double degrees)
{
    const QRectF box = area.boundingRect();
    // The reach is half the box's diagonal plus one gap, so strips across a square of side 2 *
    // reach cover the box at any angle; a 100 by 60 box gives a reach of about 62.3 and 32 strips.
    const double reach = std::hypot(box.width(), box.height()) / 2 + HatchGap;
    QPainterPath strips;
    for (double offset = -reach; offset <= reach; offset += HatchGap)
        strips.addRect(QRectF(-reach, offset - HatchWidth / 2, 2 * reach, HatchWidth));
    QTransform place;
    place.translate(box.center().x(), box.center().y());
    // The turn is by -degrees because y grows downward, so a positive angle rises to the right on
    // the page.
    place.rotate(-degrees);
    return place.map(strips).intersected(area);
}

} // namespace

void setFontUnits(QPainter& painter, QFont font, double units, bool bold)
{
    // The device's logical dpi is used, so the font is ten times `units` in that device's pixels;
    // drawUnitText's scaling brings it back to `units`.
    painter.setFont(sizedFont(font, units, bold, painter.device()->logicalDpiY()));
}

UnitMetrics::UnitMetrics(const QPainter& painter)
    : m_metrics(painter.font(), painter.device())
{
}

UnitMetrics::UnitMetrics(QFont font, double units, bool bold)
    : m_metrics(sizedFont(font, units, bold, ReportResolution), measuringDevice())
{
}

double UnitMetrics::width(const QString& text) const
{
    // Measures of a font from setFontUnits or sizedFont come out ten times page units, so results
    // are divided by TextFine and widths passed in are multiplied by it.
    return m_metrics.horizontalAdvance(text) / TextFine;
}

double UnitMetrics::height() const
{
    return m_metrics.height() / TextFine;
}

QString UnitMetrics::elided(const QString& text, Qt::TextElideMode mode, double width) const
{
    return m_metrics.elidedText(text, mode, width * TextFine);
}

QStringList UnitMetrics::wrapped(const QString& text, double width) const
{
    return wrappedLines(m_metrics, text, width * TextFine);
}

QRectF drawUnitText(QPainter& painter, const QRectF& box, int flags, const QString& text)
{
    painter.save();
    // The box is scaled up by TextFine under a painter scaled down by the same amount, so the text
    // lands where `box` says; save and restore keep the scale from outlasting the call.
    painter.scale(1 / TextFine, 1 / TextFine);
    QRectF used;
    painter.drawText(QRectF(box.topLeft() * TextFine, box.size() * TextFine), flags, text, &used);
    painter.restore();
    return { used.topLeft() / TextFine, used.size() / TextFine };
}

QPen unitPen(const QColor& colour, double width, Qt::PenStyle style)
{
    // Flat caps and miter joins keep a line's ends at its end points rather than half a pen width
    // past them.
    return QPen(colour, width, style, Qt::FlatCap, Qt::MiterJoin);
}

QColor groupColour(std::size_t index)
{
    return cycle(Colours, index);
}

QPainterPath groupMarkerPath(QPointF at, std::size_t index, double s)
{
    QPainterPath path;
    switch (cycle(Shapes, index)) {
    case Shape::Circle:
        path.addEllipse(at, s, s);
        break;
    case Shape::Square:
        path.addRect(QRectF(at.x() - s * 0.85, at.y() - s * 0.85, 1.7 * s, 1.7 * s));
        break;
    case Shape::TriangleUp:
    case Shape::TriangleDown: {
        // d flips the triangle: with y growing downward, 1 puts the apex 1.2 * s above the centre
        // and the base 0.8 * s below it.
        const double d = cycle(Shapes, index) == Shape::TriangleUp ? 1 : -1;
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

void paintGroupMarker(QPainter& painter, QPointF at, std::size_t index, double size)
{
    painter.setPen(unitPen(Qt::black, 0.6));
    painter.setBrush(groupColour(index));
    painter.drawPath(groupMarkerPath(at, index, size));
}

void paintGroupArea(QPainter& painter, const QPainterPath& area, std::size_t index, bool dashed)
{
    const QColor colour = groupColour(index);
    QColor wash = colour;
    wash.setAlpha(40);
    painter.fillPath(area, wash);
    const Hatch& hatch = cycle(Hatches, index);
    // The wash goes first, then the hatch lines, then the outline, so the outline is drawn over
    // both.
    painter.fillPath(hatchPath(area, hatch.first), colour);
    if (hatch.second)
        painter.fillPath(hatchPath(area, *hatch.second), colour);
    painter.setPen(unitPen(colour, 1.2, dashed ? Qt::DashLine : Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(area);
}
