#pragma once
// What the circle plot and the curve plot paint alike: type set in the
// page's units, each group's colour and point shape, a wash with hatching.
//
// Type is set ten times its size under a painter scaled down as much: a
// font engine takes a size in whole pixels, and the legend's 8.6 units
// would be set at 9 in a PDF and at 8.6 in an SVG drawing.
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;
class QPainterPath;

// A font `units` high in the page's units (the painter's), whatever the
// device's resolution.
void setFontUnits(QPainter& painter, QFont font, double units, bool bold = false);
// Metrics of the painter's font, in the page's units.
class UnitMetrics {
public:
    explicit UnitMetrics(const QPainter& painter);
    // Of `font` at `units` as any of the tools' devices (300 dpi) sets it:
    // for laying out before painting.
    UnitMetrics(QFont font, double units, bool bold = false);
    double width(const QString& text) const;
    double height() const;
    QString elided(const QString& text, Qt::TextElideMode mode, double width) const;
    QStringList wrapped(const QString& text, double width) const;

private:
    QFontMetricsF m_metrics;
};
// Draws `text` in `box` (page units) in the painter's font and returns the
// box it takes.
QRectF drawUnitText(QPainter& painter, const QRectF& box, int flags, const QString& text);

QPen unitPen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine);

// The colour of the `index`th group's point and region; hatch, outline
// and point shape set the groups apart where colour does not.
QColor groupColour(std::size_t index);
// The `index`th group's point shape at `at`, `size` units across its middle.
QPainterPath groupMarkerPath(QPointF at, std::size_t index, double size);
void paintGroupMarker(QPainter& painter, QPointF at, std::size_t index, double size);
// A region or a legend swatch: a light wash of the colour, its hatch, and
// the outline, dashed for a poor fit.
void paintGroupArea(QPainter& painter, const QPainterPath& area, std::size_t index, bool dashed);
