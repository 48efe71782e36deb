/*
 * Paints the two interpersonal circle diagrams and works out the geometry behind them.
 * circleDiagrams turns an exam record's scores into wedge radii and dot indices.
 * paintCircleDiagrams saves the painter, draws the Own diagram and then the Guest one, which goes
 * on with the pen the Own one leaves, and restores the painter. Octant sectors run between the
 * spokes given by SpokeOffsets, pies are cut from those sectors, and each dot sits on a 320 px
 * index scale.
 */
#include "pages/circle_diagram.h"

#include "scoring/scoring.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

namespace {

const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Olive(128, 128, 0);

// S1..S8 as points of the outer circle's bounding square.
constexpr std::array<QPoint, OctantCount> SpokeOffsets = {
    QPoint(160, -40), QPoint(100, -160), QPoint(-40, -160), QPoint(-160, -100),
    QPoint(-160, 40), QPoint(-100, 160), QPoint(40, 160),   QPoint(160, 100),
};

QPen solidPen(const QColor& colour)
{
    // Being cosmetic, the pen stays one device pixel wide whatever transform the painter holds.
    QPen pen(colour, 1, Qt::SolidLine);
    pen.setCosmetic(true);
    return pen;
}

QPen dashedPen(const QColor& colour)
{
    QPen pen = solidPen(colour);
    // The classic canvas dash: 18 px on, 6 px off.
    pen.setDashPattern({ 18.0, 6.0 });
    return pen;
}

// A solid brush paints the gaps of dashed lines and the boxes behind texts
// with its colour; any other brush leaves them transparent.
void setBrush(QPainter& painter, const QBrush& brush)
{
    painter.setBrush(brush);
    if (brush.style() == Qt::SolidPattern) {
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(brush);
    } else {
        painter.setBackgroundMode(Qt::TransparentMode);
    }
}

void drawPie(QPainter& painter, QPoint centre, int radius, int octant)
{
    if (radius <= 0)
        return;
    painter.drawPath(octantPie(centre, radius, octant));
}

void drawSectors(QPainter& painter, QPoint centre, const std::array<int, OctantCount>& radii)
{
    // Pies go in the fixed drawing order, each later one painting over the edge it shares with the
    // one before.
    for (int octant : OctantDrawingOrder)
        drawPie(painter, centre, radii[octant], octant);
}

void drawSectors(QPainter& painter, QPoint centre, int radius)
{
    std::array<int, OctantCount> radii;
    radii.fill(radius);
    drawSectors(painter, centre, radii);
}

void drawCircle(QPainter& painter, QPoint centre, int radius)
{
    painter.drawEllipse(QRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius));
}

// Text with its top-left corner at (x, y).
void drawTextAt(QPainter& painter, int x, int y, const QString& text)
{
    // drawText at a point puts the baseline there, so adding the ascent moves the text's top to y.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

void drawAxes(QPainter& painter, QPoint centre)
{
    // The vertical axis runs from y 25 to 370 whatever the centre's y, the horizontal one 170 px
    // to either side of the centre, 10 px beyond the outer circle.
    const int cx = centre.x();
    const int cy = centre.y();
    painter.drawLine(cx, 25, cx, 370);
    painter.drawLine(cx - 170, cy, cx + 170, cy);
}

// The index scale's texts at the ends of the axes.
void drawScaleTexts(QPainter& painter, QPoint centre)
{
    const int cx = centre.x();
    drawTextAt(painter, cx - 180, 190, QStringLiteral("0"));
    drawTextAt(painter, cx + 170, 170, QStringLiteral("LOV"));
    drawTextAt(painter, cx + 170, 190, QStringLiteral("100"));
    drawTextAt(painter, cx + 5, 360, QStringLiteral("0"));
    drawTextAt(painter, cx + 5, 10, QStringLiteral("100"));
    drawTextAt(painter, cx - 35, 10, QStringLiteral("DOM"));
}

// The dot, 8 px across, outlined with the pen in force.
void drawDot(QPainter& painter, QPoint centre, const DiagramScores& scores)
{
    const QPoint dot = dotCentre(centre, scores.love, scores.dominance);
    // For love 50 and dominance 50 on the Own diagram, dotCentre gives (206, 186) and the box
    // (202, 182, 8, 8) is drawn.
    painter.drawEllipse(QRect(dot.x() - 4, dot.y() - 4, 8, 8));
}

void paintOwn(QPainter& painter, const DiagramScores& own)
{
    const QPoint c = OwnCentre;
    // The outer circle is outlined with no fill, then white pies clear the outer and the inner
    // disc and draw their spokes.
    painter.setPen(solidPen(Qt::black));
    setBrush(painter, Qt::NoBrush);
    drawCircle(painter, c, OuterRadius);

    setBrush(painter, QBrush(Qt::white));
    drawSectors(painter, c, OuterRadius);
    drawSectors(painter, c, InnerRadius);

    setBrush(painter, QBrush(Red, Qt::BDiagPattern));
    drawSectors(painter, c, own.wedgeRadii);

    painter.setPen(dashedPen(Qt::black));
    setBrush(painter, Qt::NoBrush);
    drawCircle(painter, c, InnerRadius);

    // With a white brush set before the olive axes, their dash gaps and the boxes behind the scale
    // texts are painted white over the wedges.
    setBrush(painter, QBrush(Qt::white));
    painter.setPen(dashedPen(Olive));
    drawAxes(painter, c);

    painter.setPen(solidPen(Olive));
    drawScaleTexts(painter, c);

    // The dot is filled red and outlined by the solid olive pen left from the scale texts.
    setBrush(painter, QBrush(Red));
    drawDot(painter, c, own);
}

// The Guest diagram goes on with the pen the Own one left: olive outlines.
void paintGuest(QPainter& painter, const DiagramScores& guest)
{
    const QPoint c = GuestCentre;
    setBrush(painter, QBrush(Qt::white));
    drawSectors(painter, c, OuterRadius);
    drawSectors(painter, c, InnerRadius);

    setBrush(painter, QBrush(Blue, Qt::FDiagPattern));
    drawSectors(painter, c, guest.wedgeRadii);

    // The brush is cleared before the axes here, so unlike on the Own diagram their dash gaps stay
    // transparent.
    painter.setPen(dashedPen(Olive));
    setBrush(painter, Qt::NoBrush);
    drawCircle(painter, c, InnerRadius);
    drawAxes(painter, c);

    painter.setPen(solidPen(Olive));
    drawScaleTexts(painter, c);

    setBrush(painter, QBrush(Blue));
    drawDot(painter, c, guest);
}

// The wedge of a score, in 64 bits: a manual score may be any 32-bit value.
// A radius beyond an int's range lies far off the picture either way.
int wedgeRadius(long long score)
{
    // An octant score of 16 gives 160 px, the outer circle's radius.
    return int(std::clamp<long long>(PixelsPerPoint * score, INT_MIN, INT_MAX));
}

DiagramScores segmentWedges(const SlotScores& scores)
{
    DiagramScores d;
    for (int o = 0; o < OctantCount; ++o)
        d.wedgeRadii[o] = wedgeRadius(scores.segmentCounts[2 * o] + scores.segmentCounts[2 * o + 1]);
    d.dominance = scores.dominance;
    d.love = scores.love;
    return d;
}

} // namespace

CircleDiagrams circleDiagrams(const ExamRecord& record, const QFont& font)
{
    const SlotScores& own = record.scoresOf(ExamSlot::Own);
    const SlotScores& guest = record.scoresOf(ExamSlot::Guest);
    CircleDiagrams d;
    d.font = font;
    d.own = segmentWedges(own);
    d.guest = segmentWedges(guest);
    // When the scores do not come from answers, the Own wedges follow its octant scores and the
    // Guest shows none, while both dots keep their slot's indices.
    if (record.scoreSource != ScoreSourceAuto) {
        for (int o = 0; o < OctantCount; ++o) {
            d.own.wedgeRadii[o] = wedgeRadius(own.octantScores[o]);
            d.guest.wedgeRadii[o] = 0;
        }
    }
    return d;
}

double spokeAngle(int spoke)
{
    const QPoint o = SpokeOffsets[spoke];
    // y is negated because screen y grows downward: S1 at (160, -40) lies at about 14.04 degrees.
    const double degrees = std::atan2(double(-o.y()), double(o.x())) * 180.0 / std::numbers::pi;
    // atan2 gives -180 to 180; a negative angle is moved up by 360, so S8 at (160, 100) is about
    // 327.99 rather than -32.01.
    return degrees < 0 ? degrees + 360.0 : degrees;
}

Sector octantSector(int octant)
{
    // AP runs from S2 to S3, BC from S3 to S4, ..., NO from S1 to S2.
    const double from = spokeAngle((octant + 1) % OctantCount);
    const double to = spokeAngle((octant + 2) % OctantCount);
    // For LM the sweep crosses 0 degrees: from S8 at about 327.99 to S1 at about 14.04 is -313.95,
    // and adding 360 makes 46.04.
    double sweep = to - from;
    if (sweep < 0)
        sweep += 360.0;
    return { from, sweep };
}

QPainterPath octantPie(QPointF centre, double radius, int octant)
{
    QPainterPath path;
    if (radius <= 0)
        return path;
    const Sector sector = octantSector(octant);
    path.moveTo(centre);
    path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2.0 * radius, 2.0 * radius), sector.start,
               sector.sweep);
    path.closeSubpath();
    return path;
}

int scaleOffset(int index)
{
    // 32 times the index, in tenths, rounded: index 100 gives 320 px, the full scale, and index 1
    // gives 3.
    return int(roundTenthsHalfEven(32LL * index));
}

QPoint dotCentre(QPoint diagramCentre, int love, int dominance)
{
    // x grows with love from the outer circle's left edge and y shrinks with dominance from its
    // bottom edge; love 0 and dominance 0 on the Guest diagram give (436, 346).
    return { diagramCentre.x() - OuterRadius + scaleOffset(love) - 4,
             diagramCentre.y() + OuterRadius - scaleOffset(dominance) - 4 };
}

QPoint guestPinPosition(int guestLove, int guestDominance)
{
    const QPoint dot = dotCentre(GuestCentre, guestLove, guestDominance);
    // The corner is 4 px further left and up, shifted left by the 390 px between the two centres:
    // the example above gives (42, 342).
    return { dot.x() - 4 - (GuestCentre.x() - OwnCentre.x()), dot.y() - 4 };
}

QPoint paintCircleDiagrams(QPainter& painter, const CircleDiagrams& diagrams)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(diagrams.font);
    paintOwn(painter, diagrams.own);
    paintGuest(painter, diagrams.guest);
    painter.restore();
    return guestPinPosition(diagrams.guest.love, diagrams.guest.dominance);
}
