#include "pages/course_page.h"

#include "common/name_order.h"
#include "record/archive_format.h"
#include "pages/label_placement.h"
#include "pages/printed_report.h"
#include "pages/report_page.h"
#include "subject/date_texts.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Sizes in the report's units (600 to the page's width).
constexpr int PointRadius = 3;
constexpr int ArrowLength = 9;
constexpr int ArrowHalfWidth = 3;
constexpr int LabelGap = 4;
constexpr int LabelLine = 11;
// How many rounds a label moves off at the most before it is left out.
constexpr int MostLabelMoves = 12;
// How many of those rounds also keep it off the arrows.
constexpr int ArrowFreeMoves = 3;

// Every text keeps this far from the sides of the page: on the report's
// A4 page with its 10 pt margins, 15 mm from the paper's edge.
constexpr int Margin = 35;
constexpr int TextRight = 600 - Margin;
constexpr int HeaderTop = 35;
// The labels stay between the header and the table.
constexpr int LabelsTop = 100;

// The table below the diagram, down to 15 mm above the bottom of the A4
// page: rows in 10 pt while they fit, else in 8 pt.
constexpr int TableTop = 500;
constexpr int TableBottom = 822;
constexpr int RowHeight = 13;
constexpr int SmallRowHeight = 10;
constexpr int ColumnGap = 6;
constexpr int WidestDate = 110;

const char* const OctantNames[OctantCount] = { "AP", "BC", "DE", "FG", "HI", "JK", "LM", "NO" };

void paintHeader(ReportPage& report, const CoursePage& page)
{
    const CourseExam& first = page.exams.front();
    // As the report's header, a little lower: 15 mm from the sheet's top.
    report.fontSize(16);
    report.text(70, HeaderTop, QStringLiteral("Ormix: a vizsgálatok menete"));
    report.fontSize(12);
    report.text(70, HeaderTop + 22, QStringLiteral("Vsz. neve  : ") + first.personal.name);
    report.fontSize(10);
    report.text(70, HeaderTop + 40, QStringLiteral("         szül. ideje  : ") + first.personal.birthDate);
    report.text(70, HeaderTop + 52, QStringLiteral("   vizsgálatok száma  : ") + QString::number(page.exams.size()));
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
    const double head = std::min(length, distance - 2 * radius);
    const QPointF base = tip - unit * head;
    painter.drawLine(start, base);
    QPainterPath arrowHead;
    arrowHead.moveTo(tip);
    arrowHead.lineTo(base + across * halfWidth);
    arrowHead.lineTo(base - across * halfWidth);
    arrowHead.closeSubpath();
    painter.fillPath(arrowHead, Qt::black);
}

void paintCourse(QPainter& painter, ReportPage& report, const CoursePage& page, int pageWidth, int& unlabelled)
{
    std::vector<QPoint> points;
    for (const CourseExam& exam : page.exams)
        points.push_back(coursePoint(exam, pageWidth));

    QPen pen(Qt::black, std::max(1, report.units(1) / 2), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        paintArrow(painter, points[i], points[i + 1], report.units(PointRadius), report.units(ArrowLength), report.units(ArrowHalfWidth));

    painter.setBrush(Qt::black);
    for (const QPoint& p : points)
        painter.drawEllipse(QPointF(p), report.units(PointRadius), report.units(PointRadius));
    painter.setBrush(Qt::NoBrush);

    // Labels on white, so that the frame's lines do not cross them; each
    // where it covers no earlier label, no point, no caption of the frame
    // and, near its point, no arrow; further off with a leader line; a
    // label with no room anywhere is the number alone, or left out.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    const int radius = report.units(PointRadius);
    std::vector<QRectF> taken;
    for (const QPoint& p : points)
        taken.emplace_back(p.x() - radius, p.y() - radius, 2 * radius + 1, 2 * radius + 1);
    for (const QRect& caption : reportCaptionBoxes(painter, report.scale()))
        taken.emplace_back(caption);
    // The arrows as a row of small boxes along each.
    std::vector<QRectF> arrows;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF along = points[i + 1] - points[i];
        const int steps = int(std::hypot(along.x(), along.y()) / report.units(1));
        for (int k = 0; k <= steps; ++k) {
            const QPointF at = points[i] + along * (steps > 0 ? double(k) / steps : 0.0);
            arrows.emplace_back(at - QPointF(report.units(1), report.units(1)), QSizeF(report.units(2), report.units(2)));
        }
    }
    LabelSearch search;
    search.gap = report.units(LabelGap);
    search.step = report.units(LabelLine);
    search.rounds = MostLabelMoves;
    search.shunnedRounds = ArrowFreeMoves;
    search.bounds = QRectF(report.at(Margin, LabelsTop), report.at(TextRight, TableTop - 4));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QPen leader(QColor(128, 128, 128), std::max(1, report.units(1) / 3), Qt::DashLine);
    for (std::size_t i = 0; i < points.size(); ++i) {
        std::optional<PlacedLabel> placed;
        QString label;
        for (const QString& text : { coursePointLabel(int(i), page.exams[i]), QString::number(i + 1) + QLatin1Char('.') }) {
            placed = placeLabel(points[i], QSizeF(metrics.horizontalAdvance(text) + 1, metrics.height()), search, taken, arrows);
            label = text;
            if (placed)
                break;
        }
        if (!placed) {
            ++unlabelled;
            continue;
        }
        taken.push_back(placed->box);
        if (placed->leader) {
            painter.setPen(leader);
            painter.drawLine(QPointF(points[i]), leaderEnd(placed->box, points[i]));
            painter.setPen(Qt::black);
        }
        painter.drawText(placed->box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, label);
    }
    painter.setBackgroundMode(Qt::TransparentMode);
}

// A text in the table's row at `y` units, left or right aligned at `x`
// device units.
void cell(QPainter& painter, ReportPage& report, double x, int y, const QString& text, Qt::Alignment side = Qt::AlignLeft)
{
    painter.drawText(QRectF(QPointF(x, report.units(y)), QSizeF(0, 0)),
                     int(side) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, text);
}

// The table: each column as wide as its widest text (a date at most
// WidestDate units, the topic what is left), longer texts shortened with
// "…"; the rows that do not fit above the bottom margin are left out and
// the last line says so. Returns the line below the table.
int paintTable(QPainter& painter, ReportPage& report, const CoursePage& page, int unlabelled)
{
    const int exams = int(page.exams.size());
    const int roomy = (TableBottom - TableTop) / RowHeight - 2; // the header and a note
    const bool small = exams > roomy;
    const int rowHeight = small ? SmallRowHeight : RowHeight;
    report.fontSize(small ? 8 : 10);
    const int lines = (TableBottom - TableTop) / rowHeight - 1;
    const bool note = unlabelled > 0 || exams > lines;
    const int rows = std::min(exams, note ? lines - 1 : lines);

    const QFontMetricsF metrics(painter.font(), painter.device());
    const auto widest = [&](const QString& header, const std::function<QString(int)>& text) {
        double wide = metrics.horizontalAdvance(header);
        for (int i = 0; i < rows; ++i)
            wide = std::max(wide, metrics.horizontalAdvance(text(i)));
        return wide;
    };
    const double gap = report.units(ColumnGap);
    const double numberRight = report.units(Margin) + metrics.horizontalAdvance(QString::number(exams) + QLatin1Char('.'));
    const double dateLeft = numberRight + gap;
    const double dateWidth = std::min<double>(report.units(WidestDate),
                                              widest(QStringLiteral("időpont"), [&](int i) { return page.exams[size_t(i)].personal.examDate; }));
    const double octantStep = std::max(metrics.horizontalAdvance(QStringLiteral("16")), metrics.horizontalAdvance(QStringLiteral("NO"))) + gap;
    const double firstOctantRight = report.units(TextRight) - octantStep * (OctantCount - 1);
    const double scoreStep = metrics.horizontalAdvance(QStringLiteral("100")) + gap;
    const double loveRight = firstOctantRight - octantStep;
    const double dominanceRight = loveRight - scoreStep;
    const double topicLeft = dateLeft + dateWidth + gap;
    const double topicWidth = dominanceRight - scoreStep - topicLeft;

    const auto row = [&](int y, const QString& number, const QString& date, const QString& topic,
                         const QString& dominance, const QString& love, const std::array<QString, OctantCount>& octants) {
        cell(painter, report, numberRight, y, number, Qt::AlignRight);
        cell(painter, report, dateLeft, y, metrics.elidedText(date, Qt::ElideRight, dateWidth));
        cell(painter, report, topicLeft, y, metrics.elidedText(topic, Qt::ElideRight, topicWidth));
        cell(painter, report, dominanceRight, y, dominance, Qt::AlignRight);
        cell(painter, report, loveRight, y, love, Qt::AlignRight);
        for (int o = 0; o < OctantCount; ++o)
            cell(painter, report, firstOctantRight + octantStep * o, y, octants[o], Qt::AlignRight);
    };
    std::array<QString, OctantCount> names;
    for (int o = 0; o < OctantCount; ++o)
        names[o] = QString::fromLatin1(OctantNames[o]);
    row(TableTop, QString(), QStringLiteral("időpont"), QStringLiteral("a vizsgálat tárgya"), QStringLiteral("D"),
        QStringLiteral("L"), names);
    const int ruleY = TableTop + rowHeight;
    painter.drawLine(QPointF(report.units(Margin), report.units(ruleY) - report.units(1)),
                     QPointF(report.units(TextRight), report.units(ruleY) - report.units(1)));
    for (int i = 0; i < rows; ++i) {
        const CourseExam& exam = page.exams[size_t(i)];
        std::array<QString, OctantCount> octants;
        for (int o = 0; o < OctantCount; ++o)
            octants[o] = QString::number(exam.scores.octantScores[o]);
        row(ruleY + rowHeight * i, QString::number(i + 1) + QLatin1Char('.'), exam.personal.examDate, exam.personal.topic,
            QString::number(exam.scores.dominance), QString::number(exam.scores.love), octants);
    }
    if (note) {
        QStringList said;
        if (rows < exams)
            said.append(QStringLiteral("a táblázat az első %1 vizsgálatot mutatja, a további %2 nem fér a lapra").arg(rows).arg(exams - rows));
        if (unlabelled > 0)
            said.append(QStringLiteral("%1 pont felirata nem fért el a körön").arg(unlabelled));
        const QString text = QStringLiteral("Megjegyzés: ") + said.join(QStringLiteral("; ")) + QLatin1Char('.');
        cell(painter, report, report.units(Margin), ruleY + rowHeight * rows,
             metrics.elidedText(text, Qt::ElideRight, report.units(TextRight - Margin)));
    }
    return ruleY + rowHeight * (rows + (note ? 1 : 0));
}

} // namespace

CourseExam courseExam(ExamRecord& record, const QString& file, const ArchiveContent& content)
{
    const ReportData data = archiveReportData(record, content, QFont());
    return { file, content.personal, data.own };
}

void orderCourse(std::vector<CourseExam>& exams)
{
    std::stable_sort(exams.begin(), exams.end(), [](const CourseExam& a, const CourseExam& b) {
        const QString nameA = QFileInfo(a.file).fileName();
        const QString nameB = QFileInfo(b.file).fileName();
        if (nameA != nameB)
            return listingOrderLess(nameA, nameB);
        return listingOrderLess(a.file, b.file);
    });
    std::vector<std::optional<QDate>> dates;
    std::vector<std::size_t> order(exams.size());
    for (std::size_t i = 0; i < exams.size(); ++i) {
        dates.push_back(readExamDate(exams[i].personal.examDate));
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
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

QString coursePointLabel(int index, const CourseExam& exam)
{
    return QString::number(index + 1) + QStringLiteral(". ") + exam.personal.examDate;
}

QPoint coursePoint(const CourseExam& exam, int pageWidth)
{
    return reportPoint(exam.scores.love, exam.scores.dominance, reportScale(pageWidth));
}

void paintCoursePage(QPainter& painter, int pageWidth, const CoursePage& page)
{
    const int scale = reportScale(pageWidth);
    if (scale == 0 || page.exams.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(page.font);
    painter.setPen(Qt::black);
    ReportPage report(painter, scale);
    paintHeader(report, page);
    paintReportCircles(painter, scale);
    paintReportCaptions(painter, scale);
    painter.setRenderHint(QPainter::Antialiasing, true);
    int unlabelled = 0;
    paintCourse(painter, report, page, pageWidth, unlabelled);
    painter.setPen(QPen(Qt::black, 1));
    paintTable(painter, report, page, unlabelled);
    painter.restore();
}
