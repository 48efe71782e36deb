/*
 * Paints the one-page printed report on a page 600 units wide, where each unit is a whole number
 * of device pixels as reportScale sets it. paintReport draws the header first, then the circles
 * with their octant pies and axes, and then a wedge for each octant, its radius taken from the
 * scores. After that come the captions, the own point and any pinned markers with guide lines, and
 * last the formula and octant-score lines. Page adds to ReportPage the pens and shapes only this
 * report uses. archiveReportData rescores a record read from an archive and gathers what
 * paintReport needs.
 */
#include "pages/printed_report.h"

#include "record/archive_check.h"
#include "record/archive_format.h"
#include "pages/circle_diagram.h"
#include "pages/report_page.h"
#include "pages/score_labels.h"
#include "scoring/scoring.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The report's page in units: 600 wide, the diagram's centre at (300, 310).
constexpr int PageUnits = 600;
// Octant wedges take 10 units per score point, so a score of 10 reaches the inner circle and 16
// reaches the outer one.
constexpr QPoint Centre(300, 310);
constexpr int OuterUnits = 160;
constexpr int InnerUnits = 100;
constexpr int UnitsPerPoint = 10;

// Pens and point marks are in device units, whatever the scale.
constexpr int ThinPen = 1;
constexpr int WedgePen = 5;
constexpr int PointBox = 28;

// Guide lines and texts of the Own point and the two markers.
struct GuideRow {
    int lineY;
    int textY;
};
constexpr GuideRow OwnRow { 525, 510 };
constexpr std::array<GuideRow, 2> MarkerRows = { { { 675, 660 }, { 710, 695 } } };

struct Caption {
    QPoint at;
    const char* text;
};
const std::array<Caption, 14> Captions = { {
    { { 120, 300 }, "0" },
    { { 470, 315 }, "LOV" },
    { { 470, 300 }, "100" },
    { { 305, 480 }, "0" },
    { { 305, 130 }, "100" },
    { { 275, 130 }, "DOM" },
    { { 340, 140 }, "AP-vez.-autokr." },
    { { 444, 220 }, "NO-fel.-hypern." },
    { { 460, 354 }, "LM-koop.-konv." },
    { { 400, 445 }, "JK-doc.-dep." },
    { { 240, 475 }, "HI-mazoh." },
    { { 140, 420 }, "FG-láz.-biz." },
    { { 100, 290 }, "DE-agr.-szad." },
    { { 170, 165 }, "BC-vers.-narc." },
} };

// Octant indices in the order AP, BC, DE, FG, HI, JK, LM, NO.
enum Octant { AP, BC, DE, FG, HI, JK, LM, NO };

// The report's page with what only the report draws.
class Page : public ReportPage {
public:
    using ReportPage::ReportPage;

    void pen(int width, const QColor& colour = Qt::black)
    {
        painter().setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    }

    void circle(int radius)
    {
        const QPoint c = at(Centre);
        const int r = units(radius);
        painter().drawEllipse(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r));
    }

    void pie(int radius, int octant)
    {
        // A radius of zero or less draws nothing, so an octant that scores 0 has no wedge.
        if (radius > 0)
            painter().drawPath(octantPie(at(Centre), double(units(radius)), octant));
    }

    void line(QPoint from, QPoint to) { painter().drawLine(from, to); }
};

void paintHeader(Page& page, const ReportData& data)
{
    // The header text uses data.fontColour as its pen; the detail lines stand 10 units apart from
    // 70 down, and the answers line appears only when there is one.
    page.pen(ThinPen, data.fontColour);
    page.fontSize(16);
    page.text(70, 20, QStringLiteral("Ormix eredmények"));
    page.fontSize(12);
    page.text(70, 50, QStringLiteral("Vsz. neve  : ") + data.personal.name);
    page.fontSize(10);
    page.text(70, 70, QStringLiteral("         szül. ideje  : ") + data.personal.birthDate);
    page.text(70, 80, QStringLiteral("                neme  : ")
                          + (data.personal.sex == Sex::Male ? QStringLiteral("férfi") : QStringLiteral("nő")));
    page.text(70, 90, QStringLiteral("  A vizsgálat tárgya  : \"") + data.personal.topic + QLatin1Char('"'));
    page.text(70, 100, QStringLiteral("A vizsgálat vezetője  : ") + data.personal.examiner);
    page.text(70, 110, QStringLiteral("A vizsgálat időpontja : ") + data.personal.examDate);
    if (!data.answersLine.isEmpty())
        page.text(70, 120, data.answersLine);
}

void paintCircles(Page& page)
{
    page.pen(ThinPen);
    page.painter().setBrush(Qt::NoBrush);
    page.circle(OuterUnits);
    page.circle(InnerUnits);
    for (const int octant : OctantDrawingOrder)
        page.pie(OuterUnits, octant);
    for (const int octant : OctantDrawingOrder)
        page.pie(InnerUnits, octant);
    // Each axis runs 170 units either way from the centre (300, 310), 10 units past the outer
    // circle's radius of 160.
    page.line(page.at(300, 140), page.at(300, 480));
    page.line(page.at(130, 310), page.at(470, 310));
}

void paintWedges(Page& page, const std::array<int, OctantCount>& radii)
{
    // The hatch repeats every 8 units, as the screen diagram's every 8 px.
    QBrush hatch(Qt::black, Qt::BDiagPattern);
    // The pattern's 8-pixel cell is scaled by the page scale so that it spans 8 units, together
    // with paintReport's NonCosmeticBrushPatterns hint.
    hatch.setTransform(QTransform::fromScale(page.scale(), page.scale()));
    page.pen(WedgePen);
    for (const int octant : OctantDrawingOrder) {
        // Only the DE and BC octants are hatched; the others get an outline alone.
        page.painter().setBrush(octant == DE || octant == BC ? hatch : QBrush(Qt::NoBrush));
        page.pie(radii[octant], octant);
    }
}

void paintCaptions(Page& page)
{
    page.pen(ThinPen);
    page.painter().setBrush(Qt::NoBrush);
    for (const Caption& caption : Captions)
        page.text(caption.at.x(), caption.at.y(), QString::fromUtf8(caption.text));
}

// A point mark, its guide line to the left margin and on to the text's
// column, and the text above the line.
void paintPoint(Page& page, int love, int dominance, bool filled, GuideRow row, const QString& text)
{
    // reportPoint already returns device coordinates, so the mark is placed without going through
    // at().
    const QPoint p = reportPoint(love, dominance, page.scale());
    page.pen(ThinPen);
    page.painter().setBrush(filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    page.painter().drawEllipse(QRect(p.x() - PointBox / 2, p.y() - PointBox / 2, PointBox, PointBox));
    page.painter().setBrush(Qt::NoBrush);
    // The guide runs from the mark to x 130 on its row, then right to 250; the text sits 15 units
    // above the line, starting at x 150.
    page.line(p, page.at(130, row.lineY));
    page.line(page.at(130, row.lineY), page.at(250, row.lineY));
    page.text(150, row.textY, text);
}

QString number(int value)
{
    return QString::number(value);
}

// A number right-aligned in two characters; wider numbers take their room.
QString field2(int value)
{
    // The number is padded to two characters with leading spaces: 5 gives " 5", 12 gives "12" and
    // 123 gives "123".
    return QStringLiteral("%1").arg(value, 2);
}

} // namespace

std::uint8_t reportScale(int pageWidth)
{
    if (pageWidth <= 0)
        return 0;
    // Rounds pageWidth / 600 to the nearest whole number, with ties going to the even one: 2480
    // gives 4 (rest 80), 900 gives 2 (rest 300, odd 1) and 1500 gives 2 (rest 300, even 2). A
    // width of 300 or less gives 0, and the result is capped at 255 to fit the byte.
    int quotient = pageWidth / PageUnits;
    const int twiceRest = 2 * (pageWidth % PageUnits);
    if (twiceRest > PageUnits || (twiceRest == PageUnits && quotient % 2 == 1))
        ++quotient;
    return std::uint8_t(std::min(quotient, 255));
}

QString pageTooNarrowMessage()
{
    return QStringLiteral("A nyomtató lapja túl keskeny a jelentéshez.");
}

std::array<int, OctantCount> reportWedgeRadii(const ReportData& data)
{
    std::array<int, OctantCount> radii{};
    for (int o = 0; o < OctantCount; ++o) {
        // With scores from answers, octant o adds up segment counts 2o and 2o + 1 (octant 1 takes
        // counts 2 and 3); otherwise the stored octant score is used.
        const int score = data.scoreSource == ScoreSourceAuto
            ? data.own.segmentCounts[2 * o] + data.own.segmentCounts[2 * o + 1]
            : data.own.octantScores[o];
        radii[o] = UnitsPerPoint * score;
    }
    return radii;
}

QPoint reportPoint(int love, int dominance, int scale)
{
    // 4 units left of and above the exact scale position, as on the screen.
    return { (Centre.x() - OuterUnits - 4 + scaleOffset(love)) * scale,
             (Centre.y() + OuterUnits - 4 - scaleOffset(dominance)) * scale };
}

QStringList reportFormulaLines(const ReportData& data)
{
    const auto& s = data.own.octantScores;
    // The second and fourth lines show the scores entered into each formula next to the dominance
    // and love stored with them; nothing is computed here.
    return {
        QStringLiteral("D = AP - HI + 0.7 * ( NO + BC - FG - JK )"),
        QStringLiteral("D = ") + number(s[AP]) + QStringLiteral("-") + number(s[HI]) + QStringLiteral("+0.7*(")
            + number(s[NO]) + QStringLiteral("+") + number(s[BC]) + QStringLiteral("-") + number(s[FG])
            + QStringLiteral("-") + number(s[JK]) + QStringLiteral(") = ") + number(data.own.dominance),
        QStringLiteral("L = LM - DE + 0.7 * ( NO - BC - FG + JK )"),
        QStringLiteral("L = ") + number(s[LM]) + QStringLiteral("-") + number(s[DE]) + QStringLiteral("+ 0.7*(")
            + number(s[NO]) + QStringLiteral("-") + number(s[BC]) + QStringLiteral("-") + number(s[FG])
            + QStringLiteral("+") + number(s[JK]) + QStringLiteral(") = ") + number(data.own.love),
    };
}

QStringList reportOctantLines(const SlotScores& own)
{
    const auto& s = own.octantScores;
    return {
        QStringLiteral("AP=") + field2(s[AP]) + QStringLiteral(";   HI=") + field2(s[HI]),
        QStringLiteral("BC=") + field2(s[BC]) + QStringLiteral(";   JK=") + field2(s[JK]),
        QStringLiteral("DE=") + field2(s[DE]) + QStringLiteral(";   LM=") + field2(s[LM]),
        QStringLiteral("FG=") + field2(s[FG]) + QStringLiteral(";   NO=") + field2(s[NO]),
    };
}

QString reportMarkerLine(const ReportMarker& marker)
{
    return marker.label + QStringLiteral(" (D=") + number(marker.dominance) + QStringLiteral(" L=")
        + number(marker.love) + QLatin1Char(')');
}

void paintReportCircles(QPainter& painter, int scale)
{
    // This paints with the painter's current settings and leaves its pen and brush changed,
    // whereas paintReport saves and restores them.
    Page page(painter, scale);
    paintCircles(page);
}

std::vector<QRect> reportCaptionBoxes(QPainter& painter, int scale)
{
    std::vector<QRect> boxes;
    // The boxes are measured with whatever font the painter has at that moment; a zero-size
    // rectangle with TextDontClip lets each box grow from the caption's top-left corner to fit its
    // text.
    for (const Caption& caption : Captions)
        boxes.push_back(painter.boundingRect(QRect(caption.at * scale, QSize(0, 0)),
                                             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                                             QString::fromUtf8(caption.text)));
    return boxes;
}

void paintReportCaptions(QPainter& painter, int scale)
{
    Page page(painter, scale);
    paintCaptions(page);
}

void paintReport(QPainter& painter, int pageWidth, const ReportData& data)
{
    const int scale = reportScale(pageWidth);
    // A page too narrow for a scale of 1 gets nothing painted.
    if (scale == 0)
        return;
    painter.save();
    // With antialiasing off, lines are drawn aliased; the transparent background mode keeps text
    // from filling a box behind itself.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The hatch is laid out in units like everything else, not in device pixels.
    painter.setRenderHint(QPainter::NonCosmeticBrushPatterns, true);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(data.font);
    Page page(painter, scale);

    paintHeader(page, data);
    paintCircles(page);
    paintWedges(page, reportWedgeRadii(data));
    paintCaptions(page);

    paintPoint(page, data.own.love, data.own.dominance, true, OwnRow,
               data.dominanceLabel + QStringLiteral("  ") + data.loveLabel);
    // A marker's row follows its position in data.markers, so an unpinned first marker leaves the
    // first row empty instead of moving the second one up.
    for (std::size_t m = 0; m < data.markers.size(); ++m) {
        const ReportMarker& marker = data.markers[m];
        if (marker.pinned)
            paintPoint(page, marker.love, marker.dominance, false, MarkerRows[m], reportMarkerLine(marker));
    }

    const QStringList formulas = reportFormulaLines(data);
    // The formulas stand in two pairs, 15 units apart within a pair and 25 between the pairs; the
    // octant lines run 15 apart in a column at x 50 beside them.
    const std::array<int, 4> formulaRows = { 550, 565, 590, 605 };
    for (int i = 0; i < 4; ++i)
        page.text(200, formulaRows[i], formulas[i]);
    const QStringList octants = reportOctantLines(data.own);
    for (int i = 0; i < 4; ++i)
        page.text(50, 550 + 15 * i, octants[i]);
    painter.restore();
}

ReportData archiveReportData(ExamRecord& record, const ArchiveContent& content, const QFont& font)
{
    // Opening the file: the Own slot from its answers, both slots rescored;
    // then printing with scores from answers runs scoreSlot for both again.
    resetSlot(record, ExamSlot::Own);
    // The record is taken by reference and left rescored: the Own slot's earlier contents are
    // reset and replaced by the archive's answers.
    storeArchiveAnswers(record, content, ExamSlot::Own);
    record.scoreSource = ScoreSourceAuto;
    scoreBothSlots(record);
    scoreSlot(record, ExamSlot::Own);
    scoreSlot(record, ExamSlot::Guest);

    ReportData data;
    data.personal = content.personal;
    data.scoreSource = record.scoreSource;
    data.own = record.scoresOf(ExamSlot::Own);
    // The labels are chosen from the Own slot's newly computed dominance and love.
    data.dominanceLabel = indexLabelText(ExamSlot::Own, IndexKind::Dominance, data.own.dominance);
    data.loveLabel = indexLabelText(ExamSlot::Own, IndexKind::Love, data.own.love);
    // paintHeader prints this line only when it is not empty.
    data.answersLine = slotIncompleteLine(record, ExamSlot::Own, true);
    data.font = font;
    return data;
}
