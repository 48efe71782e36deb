/*
 * Paints the course page: a header from the first exam, the report's circles and captions, one
 * point per exam joined in page order by arrows, and a table of each exam's date, topic, D and L
 * indices and eight octant scores. Each point gets a number-and-date label, placed by
 * courseLabelBox so that it covers no point, no earlier label and, near its point, no arrow. Sizes
 * are in report units, which ReportPage turns into pixels at the page's scale. orderCourse puts
 * exams in order by file name and then by exam date.
 */
#include "results/course_page.h"

#include "common/name_order.h"
#include "record/archive_format.h"
#include "results/printed_report.h"
#include "results/report_page.h"
#include "subject/date_texts.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Sizes in the report's units (600 to the page's width).
constexpr int PointRadius = 3;
constexpr int ArrowLength = 9;
constexpr int ArrowHalfWidth = 3;
constexpr int LabelGap = 4;
// The step by which a label moves further off its point for each move in courseLabelBox.
constexpr int LabelLine = 11;
// How many lines a label moves off at the most before it stays where it covers something.
constexpr int MostLabelMoves = 12;
// How many of those moves also keep it off the arrows.
constexpr int ArrowFreeMoves = 3;

// The table below the diagram.
constexpr int TableTop = 525;
// Rows shrink below RowHeight so that the heading and every row fit: 30 exams give (845 − 525) /
// 31 = 10.
constexpr int TableBottom = 845;
constexpr int RowHeight = 13;
constexpr int NumberRight = 60;
constexpr int DateLeft = 66;
constexpr int TopicLeft = 140;
constexpr int TopicRight = 385;
constexpr int DominanceRight = 410;
constexpr int LoveRight = 436;
constexpr int FirstOctantRight = 460;
// The octant columns are right-aligned at 460, 478, … 586.
constexpr int OctantStep = 18;

const char* const OctantNames[OctantCount] = { "AP", "BC", "DE", "FG", "HI", "JK", "LM", "NO" };

// Name and birth date come from the first exam only; it needs a non-empty page, which
// paintCoursePage checks.
void paintHeader(ReportPage& report, const CoursePage& page)
{
    const CourseExam& first = page.exams.front();
    report.fontSize(16);
    report.text(70, 20, QStringLiteral("Ormix: a vizsgálatok menete"));
    report.fontSize(12);
    report.text(70, 50, QStringLiteral("Vsz. neve  : ") + first.name);
    report.fontSize(10);
    report.text(70, 70, QStringLiteral("         szül. ideje  : ") + first.birthDate);
    report.text(70, 80, QStringLiteral("   vizsgálatok száma  : ") + QString::number(page.exams.size()));
}

// A line from one point's disc to the next one's, with its head at the next.
void paintArrow(QPainter& painter, QPointF from, QPointF to, double radius, double length, double halfWidth)
{
    const QPointF along = to - from;
    const double distance = std::hypot(along.x(), along.y());
    if (distance <= 2 * radius)
        return; // the discs touch: nothing between them to show
    const QPointF unit = along / distance;
    const QPointF across(-unit.y(), unit.x());
    const QPointF start = from + unit * radius;
    const QPointF tip = to - unit * radius;
    // The head shrinks when the gap between the discs is shorter than it: with radius 3, length 9
    // and points 10 apart, the head is 4, so it never reaches into the first disc.
    const double head = std::min(length, distance - 2 * radius);
    // The shaft ends here, and the head's back corners lie halfWidth to either side of this point
    // along `across`.
    const QPointF base = tip - unit * head;
    painter.drawLine(start, base);
    QPainterPath arrowHead;
    arrowHead.moveTo(tip);
    arrowHead.lineTo(base + across * halfWidth);
    arrowHead.lineTo(base - across * halfWidth);
    arrowHead.closeSubpath();
    painter.fillPath(arrowHead, Qt::black);
}

void paintCourse(QPainter& painter, ReportPage& report, const CoursePage& page, int pageWidth)
{
    std::vector<QPoint> points;
    for (const CourseExam& exam : page.exams)
        points.push_back(coursePoint(exam, pageWidth));

    // Half a report unit wide but never under one pixel; flat caps keep the shaft from running
    // past its ends.
    QPen pen(Qt::black, std::max(1, report.units(1) / 2), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        paintArrow(painter, points[i], points[i + 1], report.units(PointRadius), report.units(ArrowLength), report.units(ArrowHalfWidth));

    // The brush fills the discs and is reset afterwards, so later shapes are not filled.
    painter.setBrush(Qt::black);
    for (const QPoint& p : points)
        painter.drawEllipse(QPointF(p), report.units(PointRadius), report.units(PointRadius));
    painter.setBrush(Qt::NoBrush);

    // Labels on white, so that the frame's lines do not cross them; each
    // where it covers no earlier label, no point and, near its point, no
    // arrow (courseLabelBox).
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    const int radius = report.units(PointRadius);
    std::vector<QRect> taken;
    // Each point's disc counts as taken, so no label is placed over a point.
    for (const QPoint& p : points)
        taken.emplace_back(p.x() - radius, p.y() - radius, 2 * radius + 1, 2 * radius + 1);
    // The arrows as a row of small boxes along each.
    std::vector<QRect> arrows;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF along = points[i + 1] - points[i];
        // One box per report unit along the line: points 30 units apart give 31 boxes, each 2
        // units square and centred on the line.
        const int steps = int(std::hypot(along.x(), along.y()) / report.units(1));
        for (int k = 0; k <= steps; ++k) {
            // When two points coincide, steps is 0; the one box then sits at the first point and
            // no division by zero happens.
            const QPointF at = points[i] + along * (steps > 0 ? double(k) / steps : 0.0);
            arrows.emplace_back(QPoint(int(at.x()) - report.units(1), int(at.y()) - report.units(1)), QSize(report.units(2), report.units(2)));
        }
    }
    const QFontMetrics metrics = painter.fontMetrics();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QString label = coursePointLabel(int(i), page.exams[i]);
        // The label's size is measured in the painter's current font before a place is chosen for
        // it.
        const QSize size(metrics.horizontalAdvance(label), metrics.height());
        const QRect box = courseLabelBox(points[i], size, report.scale(), taken, arrows);
        // Each placed label is taken from then on, so earlier labels keep their places and later
        // ones move around them.
        taken.push_back(box);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, label);
    }
    painter.setBackgroundMode(Qt::TransparentMode);
}

void paintTable(QPainter& painter, ReportPage& report, const CoursePage& page)
{
    const int rows = int(page.exams.size());
    const int rowHeight = std::min(RowHeight, (TableBottom - TableTop) / (rows + 1));
    const auto row = [&](int y, const QString& number, const QString& date, const QString& topic,
                         const QString& dominance, const QString& love, const std::array<QString, OctantCount>& octants) {
        report.text(NumberRight, y, number, Qt::AlignRight);
        report.text(DateLeft, y, date);
        // A long topic is cut with an ellipsis to fit its column, 245 units wide.
        report.text(TopicLeft, y, painter.fontMetrics().elidedText(topic, Qt::ElideRight, report.units(TopicRight - TopicLeft)));
        report.text(DominanceRight, y, dominance, Qt::AlignRight);
        report.text(LoveRight, y, love, Qt::AlignRight);
        for (int o = 0; o < OctantCount; ++o)
            report.text(FirstOctantRight + OctantStep * o, y, octants[o], Qt::AlignRight);
    };
    std::array<QString, OctantCount> names;
    for (int o = 0; o < OctantCount; ++o)
        names[o] = QString::fromLatin1(OctantNames[o]);
    row(TableTop, QString(), QStringLiteral("időpont"), QStringLiteral("a vizsgálat tárgya"), QStringLiteral("D"),
        QStringLiteral("L"), names);
    const int ruleY = TableTop + rowHeight;
    // The rule runs from 40 units to the last octant column, one unit above the first exam's row.
    painter.drawLine(report.units(DateLeft - 26), report.units(ruleY) - report.units(1), report.units(FirstOctantRight + OctantStep * (OctantCount - 1)),
                     report.units(ruleY) - report.units(1));
    for (int i = 0; i < rows; ++i) {
        const CourseExam& exam = page.exams[size_t(i)];
        std::array<QString, OctantCount> octants;
        for (int o = 0; o < OctantCount; ++o)
            octants[o] = QString::number(exam.scores.octantScores[o]);
        row(ruleY + rowHeight * i, QString::number(i + 1) + QLatin1Char('.'), exam.examDate, exam.topic,
            QString::number(exam.scores.dominance), QString::number(exam.scores.love), octants);
    }
}

} // namespace

// The indices are worked out through archiveReportData, and only its Own scores are kept, beside
// the personal texts.
CourseExam courseExam(ExamRecord& record, const QString& file, const ArchiveContent& content)
{
    const ReportData data = archiveReportData(record, content, QFont());
    return { file, content.personal.name, content.personal.birthDate, content.personal.examDate, content.personal.topic, data.own };
}

void orderCourse(std::vector<CourseExam>& exams)
{
    // File names without their folder are compared first in listing order; the full path only
    // breaks ties between equal names.
    std::stable_sort(exams.begin(), exams.end(), [](const CourseExam& a, const CourseExam& b) {
        const QString nameA = QFileInfo(a.file).fileName();
        const QString nameB = QFileInfo(b.file).fileName();
        if (nameA != nameB)
            return listingOrderLess(nameA, nameB);
        return listingOrderLess(a.file, b.file);
    });
    std::vector<std::optional<QDate>> dates;
    // Indices are sorted instead of exams, so that `dates` stays lined up with them until the
    // moves below.
    std::vector<std::size_t> order(exams.size());
    for (std::size_t i = 0; i < exams.size(); ++i) {
        dates.push_back(readExamDate(exams[i].examDate));
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Dated exams go before undated ones; two undated exams, like two with equal dates, keep
        // their name order. For example, x.or2 dated earlier, x.orx dated later and x.or1 undated
        // come out as x.or2, x.orx, x.or1.
        if (!dates[a] || !dates[b])
            return dates[a].has_value() && !dates[b].has_value();
        return *dates[a] < *dates[b];
    });
    std::vector<CourseExam> ordered;
    ordered.reserve(exams.size());
    for (const std::size_t i : order)
        ordered.push_back(std::move(exams[i]));
    exams = std::move(ordered);
}

// Tries places ring by ring, nearest first; in each ring it tries above-right, below-right,
// above-left and below-left, and takes the first free one.
QRect courseLabelBox(QPoint point, QSize size, int scale, const std::vector<QRect>& taken, const std::vector<QRect>& shunned)
{
    const int gap = LabelGap * scale;
    const int line = LabelLine * scale;
    const auto box = [&](int away, int place) {
        const bool below = place % 2 == 1;
        const bool left = place >= 2;
        const int x = left ? point.x() - gap - size.width() : point.x() + gap;
        const int y = below ? point.y() + gap + away * line : point.y() - gap - size.height() - away * line;
        return QRect(QPoint(x, y), size);
    };
    const auto covers = [](const std::vector<QRect>& boxes, const QRect& candidate) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const QRect& r) { return r.intersects(candidate); });
    };
    // Near the point, clear of the arrows as well; further off, clear of
    // the labels and points only, so that a label stays by its point.
    for (int away = 0; away < MostLabelMoves; ++away) {
        for (int place = 0; place < 4; ++place) {
            const QRect candidate = box(away, place);
            if (!covers(taken, candidate) && (away >= ArrowFreeMoves || !covers(shunned, candidate)))
                return candidate;
        }
    }
    // When no ring up to the twelfth has a free place, the label goes above-right of its point
    // even though it covers something.
    return box(0, 0);
}

QString coursePointLabel(int index, const CourseExam& exam)
{
    // Index 2 gives "3. " followed by the exam date text as stored.
    return QString::number(index + 1) + QStringLiteral(". ") + exam.examDate;
}

QPoint coursePoint(const CourseExam& exam, int pageWidth)
{
    return reportPoint(exam.scores.love, exam.scores.dominance, reportScale(pageWidth));
}

void paintCoursePage(QPainter& painter, int pageWidth, const CoursePage& page)
{
    const int scale = reportScale(pageWidth);
    // A zero scale or an empty page paints nothing, which also keeps paintHeader from reading the
    // first exam of an empty list.
    if (scale == 0 || page.exams.empty())
        return;
    // The painter's state is saved here and restored at the end, so the caller's pen, font, brush
    // and hints come back unchanged.
    painter.save();
    // The header, circles and captions are drawn without antialiasing; the course's arrows and
    // discs are drawn with it.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(page.font);
    painter.setPen(Qt::black);
    ReportPage report(painter, scale);
    paintHeader(report, page);
    paintReportCircles(painter, scale);
    paintReportCaptions(painter, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintCourse(painter, report, page, pageWidth);
    // The table's rule is one pixel wide, whatever the scale.
    painter.setPen(QPen(Qt::black, 1));
    paintTable(painter, report, page);
    painter.restore();
}
