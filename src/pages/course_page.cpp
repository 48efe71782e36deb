#include "pages/course_page.h"

#include "common/name_order.h"
#include "record/archive_format.h"
#include "pages/course_layout.h"
#include "pages/printed_report.h"
#include "pages/report_page.h"
#include "pages/text_wrap.h"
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

void paintArrow(QPainter& painter, QPointF from, QPointF to, double radius, double length, double halfWidth)
{
    const std::optional<QLineF> shaft = arrowShaft(from, to, radius, length);
    if (!shaft)
        return; // the discs touch: nothing between them to show
    const QPointF along = to - from;
    const QPointF unit = along / std::hypot(along.x(), along.y());
    const QPointF across(-unit.y(), unit.x());
    const QPointF tip = to - unit * radius;
    const QPointF base = shaft->p2();
    painter.drawLine(*shaft);
    QPainterPath arrowHead;
    arrowHead.moveTo(tip);
    arrowHead.lineTo(base + across * halfWidth);
    arrowHead.lineTo(base - across * halfWidth);
    arrowHead.closeSubpath();
    painter.fillPath(arrowHead, Qt::black);
}

// How many of the course's first examinations have a date that can be
// read: they are in order, the rest after them are not.
std::size_t datedExams(const std::vector<CourseExam>& exams)
{
    return std::size_t(std::find_if(exams.begin(), exams.end(), [](const CourseExam& e) { return e.dateUnreadable; })
                       - exams.begin());
}

CourseLayout courseLayout(QPainter& painter, ReportPage& report, const CoursePage& page, int pageWidth)
{
    std::vector<QPoint> points;
    points.reserve(page.exams.size());
    for (const CourseExam& exam : page.exams)
        points.push_back(coursePoint(exam, pageWidth));
    CourseLabelStyle style;
    style.pointRadius = report.units(PointRadius);
    style.arrowLength = report.units(ArrowLength);
    style.arrowHalfWidth = report.units(ArrowHalfWidth);
    style.search.gap = report.units(LabelGap);
    style.search.step = report.units(LabelLine);
    style.search.rounds = MostLabelMoves;
    style.search.bounds = QRectF(report.at(Margin, LabelsTop), report.at(TextRight, TableTop - 4));
    for (const QRect& caption : reportCaptionBoxes(painter, report.scale()))
        style.captions.emplace_back(caption);
    const QFontMetricsF metrics(painter.font(), painter.device());
    style.size = [metrics](const QString& text) { return QSizeF(metrics.horizontalAdvance(text) + 1, metrics.height()); };
    return layOutCourse(
        points, datedExams(page.exams),
        [&](std::size_t i) {
            return QStringList { coursePointLabel(int(i), page.exams[i]), QString::number(i + 1) + QLatin1Char('.') };
        },
        style);
}

// The arrows, the points, and the labels, each on white: a line of the
// frame under a label is hidden by it, no arrow or leader runs under one.
void paintCourse(QPainter& painter, ReportPage& report, const CourseLayout& layout)
{
    QPen pen(Qt::black, std::max(1, report.units(1) / 2), Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    for (const CourseArrow& arrow : layout.arrows)
        paintArrow(painter, arrow.from, arrow.to, report.units(PointRadius), report.units(ArrowLength), report.units(ArrowHalfWidth));

    painter.setBrush(Qt::black);
    for (const QPoint& p : layout.points)
        painter.drawEllipse(QPointF(p), report.units(PointRadius), report.units(PointRadius));
    painter.setBrush(Qt::NoBrush);

    painter.setPen(QPen(QColor(128, 128, 128), std::max(1, report.units(1) / 3), Qt::DashLine));
    for (const CourseLabel& label : layout.labels) {
        if (label.leader)
            painter.drawLine(*label.leader);
    }
    painter.setPen(Qt::black);
    for (const CourseLabel& label : layout.labels) {
        painter.fillRect(label.box, Qt::white);
        painter.drawText(label.box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, label.text);
    }
}

// A text in the table's row at `y` units, left or right aligned at `x`
// device units.
void cell(QPainter& painter, ReportPage& report, double x, int y, const QString& text, Qt::Alignment side = Qt::AlignLeft)
{
    painter.drawText(QRectF(QPointF(x, report.units(y)), QSizeF(0, 0)),
                     int(side) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, text);
}

// What the page leaves out, each said plainly.
QStringList courseNote(int exams, int rows, const CourseLayout& layout)
{
    QStringList said;
    if (rows < exams)
        said.append(QStringLiteral("a táblázat az első %1 vizsgálatot mutatja, a további %2 nem fér a lapra").arg(rows).arg(exams - rows));
    if (layout.unlabelled > 0)
        said.append(QStringLiteral("%1 pont felirata nem fért el a körön").arg(layout.unlabelled));
    if (layout.untried > 0)
        said.append(QStringLiteral("a körön csak az első %1 vizsgálat pontja kap feliratot, a további %2 felirat nélkül áll")
                        .arg(MostCourseLabels)
                        .arg(layout.untried));
    return said;
}

// The table: each column as wide as its widest text (a date at most
// WidestDate units, the topic what is left), longer texts shortened with
// "…"; the rows that do not fit above the bottom margin are left out and
// the note under it says so, on as many lines as it takes. Returns the
// line below the table.
int paintTable(QPainter& painter, ReportPage& report, const CoursePage& page, const CourseLayout& layout)
{
    const int exams = int(page.exams.size());
    const int roomy = (TableBottom - TableTop) / RowHeight - 2; // the header and a note
    const bool small = exams > roomy;
    const int rowHeight = small ? SmallRowHeight : RowHeight;
    report.fontSize(small ? 8 : 10);
    const int lines = (TableBottom - TableTop) / rowHeight - 1;
    const QFontMetricsF metrics(painter.font(), painter.device());

    // The note takes its lines from the rows; the rows it leaves change
    // what it says, so it is worded until its length holds.
    QStringList note;
    int rows = std::min(exams, lines);
    for (int noteLines = 0;;) {
        rows = std::min(exams, lines - noteLines);
        const QStringList said = courseNote(exams, rows, layout);
        note = said.isEmpty() ? QStringList()
                              : wrappedLines(metrics, QStringLiteral("Megjegyzés: ") + said.join(QStringLiteral("; ")) + QLatin1Char('.'),
                                             report.units(TextRight - Margin));
        if (int(note.size()) <= noteLines)
            break;
        noteLines = int(note.size());
    }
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
    for (qsizetype k = 0; k < note.size(); ++k)
        cell(painter, report, report.units(Margin), ruleY + rowHeight * (rows + int(k)), note[k]);
    return ruleY + rowHeight * (rows + int(note.size()));
}

} // namespace

CourseExam courseExam(ExamRecord& record, const QString& file, const ArchiveContent& content)
{
    const ReportData data = archiveReportData(record, content, QFont());
    return { file, content.personal, data.own };
}

void orderCourse(std::vector<CourseExam>& exams)
{
    // Each file's name and date read once, not at every comparison.
    std::vector<QString> names;
    std::vector<std::optional<QDate>> dates;
    std::vector<std::size_t> order(exams.size());
    names.reserve(exams.size());
    dates.reserve(exams.size());
    for (std::size_t i = 0; i < exams.size(); ++i) {
        names.push_back(QFileInfo(exams[i].file).fileName());
        dates.push_back(readExamDate(exams[i].personal.examDate));
        exams[i].dateUnreadable = !dates.back();
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (dates[a].has_value() != dates[b].has_value())
            return dates[a].has_value();
        if (dates[a] && *dates[a] != *dates[b])
            return *dates[a] < *dates[b];
        if (names[a] != names[b])
            return listingOrderLess(names[a], names[b]);
        return listingOrderLess(exams[a].file, exams[b].file);
    });
    std::vector<CourseExam> ordered;
    ordered.reserve(exams.size());
    for (const std::size_t i : order)
        ordered.push_back(std::move(exams[i]));
    exams = std::move(ordered);
}

QString coursePointLabel(int index, const CourseExam& exam)
{
    return QString::number(index + 1) + QStringLiteral(". ")
        + (exam.dateUnreadable ? QStringLiteral("dátum olvashatatlan") : exam.personal.examDate);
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
    const CourseLayout layout = courseLayout(painter, report, page, pageWidth);
    paintCourse(painter, report, layout);
    painter.setPen(QPen(Qt::black, 1));
    paintTable(painter, report, page, layout);
    painter.restore();
}
