// A subject's course: reading examination dates, the order of the course,
// the page's texts read back from a PDF and its points and arrows on an image.
#include "questionnaire/item_bank.h"
#include "common/name_order.h"
#include "record/archive_folder.h"
#include "record/archive_format.h"
#include "pages/course_layout.h"
#include "pages/course_page.h"
#include "pages/printed_report.h"
#include "subject/date_texts.h"
#include "pdf_text.h"
#include "test_files.h"
#include "text_layout.h"

#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>

namespace {

// Builds one fixture examination from the file, date, dominance, love and topic given. The name
// and birth date are always the same, and the octant scores are always 7 12 3 0 12 5 16 9, which
// is why the table checks below expect every row to end with those eight numbers.
CourseExam exam(const char* file, const char* date, int dominance, int love, const char* topic = "felvétel")
{
    CourseExam e;
    e.file = QString::fromUtf8(file);
    e.personal.name = QStringLiteral("Kovács Éva");
    e.personal.birthDate = QStringLiteral("1980.02.29.");
    e.personal.examDate = QString::fromUtf8(date);
    e.personal.topic = QString::fromUtf8(topic);
    e.scores.dominance = dominance;
    e.scores.love = love;
    e.scores.octantScores = { 7, 12, 3, 0, 12, 5, 16, 9 };
    return e;
}

// Lists the file paths in vector order, so an order produced by orderCourse can be compared with
// QCOMPARE against a plain QStringList.
QStringList filesOf(const std::vector<CourseExam>& exams)
{
    QStringList files;
    for (const CourseExam& e : exams)
        files.append(e.file);
    return files;
}

// Three examinations far apart on the diagram, given out of order.
CoursePage threeExams()
{
    // The dates are out of order on purpose. After orderCourse the expected order is .orx (2020),
    // .or2 (2021), .or1 (2022), and pdfTexts builds its date and topic lists on that order.
    std::vector<CourseExam> exams = { exam("arch/KOVACS.or1", "2022.06.30.", 80, 30, "kontroll vizsgálat"),
                                      exam("arch/KOVACS.orx", "2020.11.15.", 30, 25),
                                      exam("arch/KOVACS.or2", "2021.03.02.", 50, 85) };
    orderCourse(exams);
    return { exams, initialReportFont() };
}

// The program's PDF printer page: 16 device units to the unit.
constexpr double MarginPoints = 10;
constexpr double PointsPerUnit = 16 * 72.0 / 1200;

// Turns a layout unit into PDF points measured from the sheet's corner by adding the 10 pt page
// margin. For example, pt(70) = 10 + 70 * 0.96 = 77.2 and pt(57) = 64.72.
double pt(int units)
{
    return MarginPoints + units * PointsPerUnit;
}

// Prints the page as a single A4 portrait PDF. The 10 pt margins set here must stay equal to
// MarginPoints, or pt() stops matching the printed positions.
void printCourse(const QString& path, const CoursePage& page)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Point));
    // Checks that the printer's width gives scale 16 before anything is painted, because every
    // pt() position assumes that scale. If it fails, QCOMPARE returns from this helper only and
    // marks the test as failed.
    QCOMPARE(reportScale(printer.width()), std::uint8_t(16));
    // The painter is destroyed when the function returns, which ends painting and closes the PDF,
    // so callers can read the file right after the call.
    QPainter painter(&printer);
    paintCoursePage(painter, printer.width(), page);
}

// Looks at the 3x3 pixels around `at` and counts a pixel as ink when its gray level is below 128.
// The extra pixel on each side absorbs the rounding of toPoint(). Points passed in must lie at
// least one pixel inside the image.
bool inkNear(const QImage& image, QPoint at)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (qGray(image.pixel(at + QPoint(dx, dy))) < 128)
                return true;
    return false;
}

} // namespace

// QTest runs each private slot as a test function, and each `_data` slot supplies the rows for the
// test with the same name.
class TestCoursePage : public QObject {
    Q_OBJECT
private slots:
    void examDates_data();
    void examDates();
    void orderByDateThenName();
    void namesInTheListingsOrder();
    void scoredAsTheReportScores();
    void pdfTexts();
    void pointsAndArrowsOnAnImage();
    void thirtyExamsReadCleanly();
    void labelsCrossedByNoLine_data();
    void labelsCrossedByNoLine();
    void manyExamsSaidWhole();
    void unreadableDatesMarked();
};

// Exams of the same date come in the order of the folder's listing: one rule
// for both, beyond the BMP and for full-width and accented letters too.
void TestCoursePage::namesInTheListingsOrder()
{
    QTemporaryDir dir;
    // The names cover a character outside the BMP, a full-width letter, case and accent variants
    // of one word, and ß, so that every ordering rule has something to decide.
    const QStringList names = { QStringLiteral("😀.orx"), QStringLiteral("ｚ.orx"), QStringLiteral("Zoli.orx"),
                                QStringLiteral("édes.orx"), QStringLiteral("Edes.orx"), QStringLiteral("abel.orx"),
                                QStringLiteral("Ábel.orx"), QStringLiteral("ABEL.orx"), QStringLiteral("ß.orx") };
    std::vector<CourseExam> exams;
    for (const QString& name : names) {
        // The files must exist for archiveFolderListing to see them. They are left empty because
        // only their names are compared.
        writeTestFile(dir.filePath(name), QByteArray());
        CourseExam exam;
        exam.file = dir.filePath(name);
        // Every examination gets the same date, so orderCourse can only tell them apart by name.
        exam.personal.examDate = QStringLiteral("2024.01.02");
        exams.push_back(exam);
    }
    const QStringList listing = archiveFolderListing(dir.path());
    QCOMPARE(listing.size(), names.size());
    // Code points, not UTF-16 units: U+FF5A before U+1F600.
    QVERIFY(listing.indexOf(QStringLiteral("ｚ.orx")) < listing.indexOf(QStringLiteral("😀.orx")));
    orderCourse(exams);
    QStringList course;
    for (const CourseExam& exam : exams)
        course.append(exam.file.section(u'/', -1));
    QCOMPARE(course, listing);
    QStringList sorted = names;
    // Sorting the raw names with listingOrderLess must give the folder listing too, so the
    // comparator and the listing cannot drift apart unnoticed.
    std::sort(sorted.begin(), sorted.end(), listingOrderLess);
    QCOMPARE(sorted, listing);
}

void TestCoursePage::examDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // The accepted forms are year, month and day in that order, separated by dots or dashes, with
    // an optional last dot, one-digit parts and blanks. Everything after that row must yield no
    // date, including 29 February in 2001, which was not a leap year.
    QTest::newRow("as the picker writes it") << "2001.03.05." << QDate(2001, 3, 5);
    QTest::newRow("without the last dot") << "2001.03.05" << QDate(2001, 3, 5);
    QTest::newRow("one-digit parts, blanks") << " 2001. 3. 5. " << QDate(2001, 3, 5);
    QTest::newRow("dashes") << "2001-03-05" << QDate(2001, 3, 5);
    QTest::newRow("no such day") << "2001.02.29." << QDate();
    QTest::newRow("day first") << "05.03.2001" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("words") << "tavasszal" << QDate();
}

void TestCoursePage::examDates()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // value_or(QDate()) turns a missing result into an invalid QDate, so the rejected rows compare
    // equal to their expected QDate().
    QCOMPARE(readExamDate(text).value_or(QDate()), date);
}

void TestCoursePage::orderByDateThenName()
{
    // "2001.05.05." and "2001.5.5" are the same day. The empty date and "tavasz" cannot be read.
    std::vector<CourseExam> exams = { exam("a/KOVACS.or2", "2003.01.01.", 50, 50),
                                      exam("a/KOVACS.orx", "2001.05.05.", 50, 50),
                                      exam("a/KOVACS.or1", "", 50, 50),
                                      exam("b/kovacs.or3", "2001.5.5", 50, 50),
                                      exam("a/KOVACS.or0", "tavasz", 50, 50) };
    orderCourse(exams);
    // Equal dates and the unreadable ones (last) in the order of the names.
    QCOMPARE(filesOf(exams), QStringList({ "b/kovacs.or3", "a/KOVACS.orx", "a/KOVACS.or2", "a/KOVACS.or0",
                                           "a/KOVACS.or1" }));
}

void TestCoursePage::scoredAsTheReportScores()
{
    ExamRecord record;
    FillItemBank(record);
    ArchiveContent content;
    content.personal.name = QStringLiteral("Kiss Ábel");
    content.personal.examDate = QStringLiteral("2024.03.12.");
    content.personal.topic = QStringLiteral("pályaválasztás");
    // Answers true every third item (0, 3, 6, …) so that the scores come out non-zero.
    for (int i = 0; i < ItemCount; i += 3)
        content.answers[size_t(i)] = AnswerTrue;
    const CourseExam e = courseExam(record, QStringLiteral("KISS.orx"), content);
    // The course and the single report are computed separately from the same record and content,
    // and must agree on dominance, love and all octant scores.
    const ReportData report = archiveReportData(record, content, QFont());
    QCOMPARE(e.personal.examDate, content.personal.examDate);
    QCOMPARE(e.personal.topic, content.personal.topic);
    QCOMPARE(e.scores.dominance, report.own.dominance);
    QCOMPARE(e.scores.love, report.own.love);
    QVERIFY(e.scores.octantScores == report.own.octantScores);
    // Guards against both sides being all zero, which would make the equality above prove nothing.
    QVERIFY(e.scores.octantScores != decltype(e.scores.octantScores) {});
}

void TestCoursePage::pdfTexts()
{
    const CoursePage page = threeExams();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("menet.pdf"));
    printCourse(path, page);
    const QList<PdfPage> pages = pdfPages(path);
    QCOMPARE(pages.size(), 1);
    const PdfPage& p = pages.first();
    // pdfRowText reads the words at that position on the page. pt(70), pt(57) is where the
    // subject's name is printed, and pt(87) is where the number of examinations appears.
    QCOMPARE(pdfRowText(p, pt(70), pt(57)), QStringLiteral("Vsz. neve  : Kovács Éva"));
    QCOMPARE(pdfRowText(p, pt(70), pt(87)), QStringLiteral("   vizsgálatok száma  : 3"));
    // The report's frame: its captions where the report has them.
    QCOMPARE(pdfRowText(p, pt(340), pt(140)), QStringLiteral("AP-vez.-autokr."));
    // The table, one row per examination in date order.
    const QStringList text = pdfTextLines(p);
    // The table rows follow directly after this header line, so row i is at head + 1 + i.
    const qsizetype head = text.indexOf(QStringLiteral("időpont a vizsgálat tárgya D L AP BC DE FG HI JK LM NO"));
    QVERIFY2(head >= 0, qPrintable(text.join(QLatin1Char('\n'))));
    const QStringList dates = { "2020.11.15.", "2021.03.02.", "2022.06.30." };
    const QStringList topics = { "felvétel", "felvétel", "kontroll vizsgálat" };
    for (int i = 0; i < 3; ++i) {
        const CourseExam& e = page.exams[size_t(i)];
        // The row reads "n. date topic D L" followed by the octant scores. arg(dates[i],
        // topics[i]) fills %2 and %3 in one call. text.value() returns an empty string past the
        // end, so a missing row fails the comparison instead of crashing.
        QCOMPARE(text.value(head + 1 + i), QStringLiteral("%1. %2 %3 %4 %5 7 12 3 0 12 5 16 9")
                                               .arg(i + 1)
                                               .arg(dates[i], topics[i])
                                               .arg(e.scores.dominance)
                                               .arg(e.scores.love));
    }
    // Every point's label: its number and date.
    QStringList words;
    // A label may be split into several PDF words. Joining all word texts with spaces lets the
    // whole label be found as one substring.
    for (const PdfWord& w : p)
        words.append(w.text);
    const QString all = words.join(QLatin1Char(' '));
    for (int i = 0; i < 3; ++i)
        QVERIFY2(all.contains(coursePointLabel(i, page.exams[size_t(i)])), qPrintable(dates[i]));
}

void TestCoursePage::pointsAndArrowsOnAnImage()
{
    const CoursePage page = threeExams();
    QImage image(1200, 1712, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The painter lives in its own block so that painting has ended before any pixel is read.
        paintCoursePage(painter, image.width(), page);
    }
    std::vector<QPoint> points;
    for (const CourseExam& e : page.exams) {
        points.push_back(coursePoint(e, image.width()));
        // The centre pixel of each point must be pure black, that is gray level 0.
        QCOMPARE(qGray(image.pixel(points.back())), 0);
    }
    // Each arrow runs from one point to the next: ink on its way, none off
    // it on the far side of the next point.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const QPointF from = points[i];
        const QPointF to = points[i + 1];
        QVERIFY(inkNear(image, ((from + to) / 2).toPoint()));
        // Checks the point 80% of the way along the segment, which tests the arrow's run close to
        // its head, not only its middle.
        QVERIFY(inkNear(image, (from + (to - from) * 0.8).toPoint()));
    }
    // A position 30% of the last segment's length past the last point, on the same line. No arrow
    // may continue beyond the final examination.
    const QPointF beyond = QPointF(points[2]) + (QPointF(points[2]) - QPointF(points[1])) * 0.3;
    QVERIFY(!inkNear(image, beyond.toPoint()));
}

// Thirty examinations with dates of every kind, long topics, several at one
// place: no text over another, none within 15 mm of the sheet's edge,
// none below 8 pt; every row in the table, every point labelled (or the
// page says which are not).
void TestCoursePage::thirtyExamsReadCleanly()
{
    // Only the dates at i % 6 equal to 0, 2 or 4 can be read, so half of the thirty examinations
    // are undated. For example, i = 2 turns "2019-3-7" into "2002-3-7".
    const char* const dates[] = { "2019.01.05.", "tavaly ősszel", "2019-3-7", "", "2020. 2. 1.", "nem tudni pontosan mikor" };
    std::vector<CourseExam> exams;
    for (int i = 0; i < 30; ++i) {
        QByteArray date = dates[i % 6];
        if (i % 6 == 0 || i % 6 == 2 || i % 6 == 4)
            date.replace("19", QByteArray::number(2000 + i).right(2)); // a different year each
        const QByteArray file = "arch/SZABO.o" + QByteArray::number(i);
        // Every fifth examination (i = 0, 5, 10, …) gets a long topic, which must fit its column.
        const QByteArray topic = i % 5 == 0 ? "utánkövetés a terápia második szakaszának lezárása után, a család kérésére"
                                            : "kontroll";
        // A few at one place, the rest along a spiral.
        const int dominance = i % 7 == 0 ? 60 : 50 + int(30 * std::sin(i * 0.7) * i / 30);
        const int love = i % 7 == 0 ? 60 : 50 + int(30 * std::cos(i * 0.7) * i / 30);
        exams.push_back(exam(file.constData(), date.constData(), dominance, love, topic.constData()));
    }
    orderCourse(exams);
    const CoursePage page { exams, initialReportFont() };
    QTemporaryDir dir;
    // When ORMIX_KEEP is set, the PDF goes to a fixed path so it can be looked at after the run.
    // Otherwise it goes to the temporary directory.
    const QString path = qEnvironmentVariableIsSet("ORMIX_KEEP") ? QStringLiteral("/tmp/h34/menet30.pdf")
                                                                 : dir.filePath(QStringLiteral("menet.pdf"));
    printCourse(path, page);
    const QList<PdfPage> pages = pdfPages(path);
    QCOMPARE(pages.size(), 1);
    // The frame is the printed report's, drawn as the report draws it: its
    // "DE-agr.-szad." and the love scale's "0" beside it touch there too.
    PdfPage read = pages.first();
    // Only the copy used for the layout check loses the caption. The table and label checks
    // further down read pages.first() unchanged.
    read.removeIf([](const PdfWord& w) { return w.text == QStringLiteral("DE-agr.-szad."); });
    // Checks the text against an A4 sheet with a 15 mm margin. The smallest allowed height is that
    // of an 8 pt word in the page's font.
    const QStringList faults = textLayoutFaults(read, A4Points, FifteenMillimetres, pdfWordHeight(page.font, 8));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    const QStringList text = pdfTextLines(pages.first());
    const qsizetype head = text.indexOf(QStringLiteral("időpont a vizsgálat tárgya D L AP BC DE FG HI JK LM NO"));
    QVERIFY2(head >= 0, qPrintable(text.join(QLatin1Char('\n'))));
    for (int i = 0; i < 30; ++i) {
        const QString row = text.value(head + 1 + i);
        // Every one of the thirty rows must carry its own number and the fixed octant scores, so
        // no row is dropped or merged with another.
        QVERIFY2(row.startsWith(QString::number(i + 1) + QStringLiteral(". ")), qPrintable(row));
        QVERIFY2(row.endsWith(QStringLiteral(" 7 12 3 0 12 5 16 9")), qPrintable(row));
    }
    // A long date shortened in its column, not run into the topic.
    QVERIFY(std::any_of(text.begin(), text.end(), [](const QString& row) { return row.contains(QStringLiteral("nem tudni") ) && row.contains(QStringLiteral("…")); }));
    // Each point's label is its number and date, its number alone, or
    // counted in the note under the table.
    // A number alone may share a line of text with other labels: it is
    // looked for among the words above the table.
    QStringList words;
    QStringList aboveTable;
    // Gives the top of the "időpont" header word, or 0.0 if there is none, in which case no word
    // counts as above the table. Words whose yMax lies below this value sit wholly above the
    // header, with y growing down the page as in pt().
    const double tableTop = [&] {
        for (const PdfWord& w : pages.first()) {
            if (w.text == QStringLiteral("időpont"))
                return w.yMin;
        }
        return 0.0;
    }();
    for (const PdfWord& w : pages.first()) {
        words.append(w.text);
        if (w.yMax < tableTop)
            aboveTable.append(w.text);
    }
    const QString all = words.join(QLatin1Char(' '));
    const QString above = aboveTable.join(QLatin1Char(' '));
    int unlabelled = 0;
    for (int i = 0; i < 30; ++i) {
        // A label counts as placed if its whole text, with whitespace collapsed by simplified(),
        // appears above the table, or if its number alone, such as "7.", is a word there.
        if (!above.contains(coursePointLabel(i, page.exams[size_t(i)]).simplified())
            && !aboveTable.contains(QString::number(i + 1) + QLatin1Char('.')))
            ++unlabelled;
    }
    // The note must give the exact count. For example, 12 missing labels must read "12 pont
    // felirata nem fért el".
    if (unlabelled > 0)
        QVERIFY2(all.contains(QStringLiteral("%1 pont felirata nem fért el").arg(unlabelled)), qPrintable(all));
}

// Where `line` runs, every quarter of a device unit of it.
bool lineRunsThrough(const QLineF& line, const QRectF& box)
{
    // Takes length × 4 steps, at least one. A 10-unit line is tested at 41 points, both ends
    // included.
    const int steps = std::max(1, int(line.length() * 4));
    for (int k = 0; k <= steps; ++k) {
        if (box.contains(line.pointAt(double(k) / steps)))
            return true;
    }
    return false;
}

void TestCoursePage::labelsCrossedByNoLine_data()
{
    QTest::addColumn<int>("exams");
    QTest::newRow("thirty along a spiral") << 30;
    // 300 is more than MostCourseLabels, so some examinations are never tried.
    QTest::newRow("three hundred, most left unlabelled") << 300;
}

// The layout of the page's points at the printer's scale: no label meets
// an arrow, an arrowhead, another label or another label's leader, each
// lies within its bounds, and no more than the first hundred are tried.
void TestCoursePage::labelsCrossedByNoLine()
{
    QFETCH(int, exams);
    std::vector<QPoint> points;
    for (int i = 0; i < exams; ++i) {
        const double turn = i * 0.7;
        // (i % 30) makes the spiral start again every thirty examinations, so 300 points crowd
        // onto the same thirty places.
        const int dominance = i % 7 == 0 ? 60 : 50 + int(30 * std::sin(turn) * (i % 30) / 30);
        const int love = i % 7 == 0 ? 60 : 50 + int(30 * std::cos(turn) * (i % 30) / 30);
        // reportPoint takes love first, then dominance, at the printer's scale of 16.
        points.push_back(reportPoint(love, dominance, 16));
    }
    CourseLabelStyle style;
    style.pointRadius = 48;
    style.arrowLength = 144;
    style.arrowHalfWidth = 48;
    style.search.gap = 64;
    style.search.step = 176;
    style.search.rounds = 12;
    // The bounds are the layout units 35 to 565 across and 100 to 496 down, times 16.
    style.search.bounds = QRectF(QPointF(35 * 16, 100 * 16), QPointF(565 * 16, 496 * 16));
    // Every character is taken as 77 units wide and every label as 130 tall, so the layout does
    // not depend on the fonts installed.
    style.size = [](const QString& text) { return QSizeF(text.size() * 77.0, 130); };
    const CourseLayout layout = layOutCourse(
        points, points.size(), [](std::size_t i) { return QStringList { QStringLiteral("%1. 2020.01.05.").arg(i + 1), QStringLiteral("%1.").arg(i + 1) }; },
        style);
    // Every examination is exactly one of labelled, unlabelled or untried.
    QCOMPARE(int(layout.labels.size()) + layout.unlabelled + layout.untried, exams);
    // For 30 examinations none are untried. For 300, exactly 300 - MostCourseLabels are.
    QCOMPARE(layout.untried, std::max(0, exams - MostCourseLabels));
    QVERIFY(layout.labels.size() >= 15);
    // At least one label was moved away from its point and joined to it by a leader line.
    QVERIFY(std::any_of(layout.labels.begin(), layout.labels.end(), [](const CourseLabel& l) { return l.leader.has_value(); }));
    for (const CourseLabel& label : layout.labels) {
        const QString which = QStringLiteral("label %1").arg(label.exam + 1);
        QVERIFY2(style.search.bounds.contains(label.box), qPrintable(which));
        for (const CourseArrow& arrow : layout.arrows) {
            QVERIFY2(!lineRunsThrough(QLineF(arrow.from, arrow.to), label.box), qPrintable(which));
            // The point pointRadius back from the arrow's end toward its start, which is where the
            // arrowhead meets the target's disc.
            const QPointF tip = QLineF(arrow.to, arrow.from).pointAt(style.pointRadius / QLineF(arrow.from, arrow.to).length());
            QVERIFY2(!label.box.contains(tip), qPrintable(which + QStringLiteral(": an arrowhead")));
        }
        for (const QPoint& p : layout.points)
            QVERIFY2(!label.box.intersects(QRectF(p.x() - 48, p.y() - 48, 96, 96)), qPrintable(which + QStringLiteral(": a point")));
        for (const CourseLabel& other : layout.labels) {
            if (other.exam == label.exam)
                continue;
            QVERIFY2(!label.box.intersects(other.box), qPrintable(which));
            if (other.leader)
                QVERIFY2(!lineRunsThrough(*other.leader, label.box),
                         qPrintable(which + QStringLiteral(" under the leader of %1").arg(other.exam + 1)));
        }
    }
}

// A thousand examinations: the page is laid out in a moment, and the note
// under the table says in full lines what it leaves out, none cut short or
// past the margins.
void TestCoursePage::manyExamsSaidWhole()
{
    std::vector<CourseExam> exams;
    // Years cycle from 2000 to 2024, and the scores fall between 20 and 89. For example, i = 3
    // gives dominance 20 + 111 % 70 = 61 and love 20 + 159 % 70 = 39.
    for (int i = 0; i < 1000; ++i)
        exams.push_back(exam(QByteArray("arch/K" + QByteArray::number(i) + ".orx").constData(),
                             QByteArray::number(2000 + i % 25).append(".03.04.").constData(), 20 + (i * 37) % 70,
                             20 + (i * 53) % 70, "kontroll"));
    orderCourse(exams);
    const CoursePage page { exams, initialReportFont() };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ezer.pdf"));
    QElapsedTimer timer;
    timer.start();
    printCourse(path, page);
    // The whole layout and printing of the thousand examinations must finish within 20 seconds.
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
    const QList<PdfPage> pages = pdfPages(path);
    QCOMPARE(pages.size(), 1);
    PdfPage read = pages.first();
    read.removeIf([](const PdfWord& w) { return w.text == QStringLiteral("DE-agr.-szad."); });
    const QStringList faults = textLayoutFaults(read, A4Points, FifteenMillimetres, pdfWordHeight(page.font, 8));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    const QStringList lines = pdfTextLines(pages.first());
    // If no line starts with "Megjegyzés:", note equals lines.size() and the next check fails.
    const qsizetype note = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith(QStringLiteral("Megjegyzés:")); }) - lines.begin();
    QVERIFY2(note < lines.size(), qPrintable(lines.join(QLatin1Char('\n'))));
    // The lines from the note onward are joined with spaces, so a sentence wrapped across lines
    // still matches as one.
    const QString said = lines.mid(note).join(QLatin1Char(' '));
    const QRegularExpressionMatch table
        = QRegularExpression(QStringLiteral("a táblázat az első (\\d+) vizsgálatot mutatja, a további (\\d+) nem fér a lapra;")).match(said);
    QVERIFY2(table.hasMatch(), qPrintable(said));
    const int rows = table.captured(1).toInt();
    // The table rows shown and the ones left out must together make all 1000.
    QCOMPARE(rows + table.captured(2).toInt(), 1000);
    const qsizetype head = lines.indexOf(QStringLiteral("időpont a vizsgálat tárgya D L AP BC DE FG HI JK LM NO"));
    // The lines between the header and the note must be exactly the rows the note says are shown.
    QCOMPARE(note - head - 1, qsizetype(rows));
    QVERIFY2(said.endsWith(QStringLiteral("pont felirata nem fért el a körön; a körön csak az első 100 vizsgálat pontja kap feliratot, a további 900 felirat nélkül áll.")),
             qPrintable(said));
    // No ellipsis anywhere in the note, which means no part of it was cut short.
    QVERIFY(!said.contains(QStringLiteral("…")));
    // The note takes at least two lines, so it wraps instead of running past the margin.
    QVERIFY(lines.size() - note >= 2);
}

// Examinations whose date cannot be read come last, say so in their labels
// and are not joined by arrows as if in order.
void TestCoursePage::unreadableDatesMarked()
{
    std::vector<CourseExam> exams = { exam("arch/K.o3", "tavasszal", 80, 30), exam("arch/K.o1", "2020.11.15.", 30, 25),
                                      exam("arch/K.o4", "", 70, 75), exam("arch/K.o2", "2021.03.02.", 50, 85) };
    orderCourse(exams);
    // The dated examinations o1 and o2 come first. The undated o3 ("tavasszal") and o4 (empty)
    // follow in name order.
    QCOMPARE(filesOf(exams), QStringList({ "arch/K.o1", "arch/K.o2", "arch/K.o3", "arch/K.o4" }));
    for (std::size_t i = 0; i < exams.size(); ++i)
        QCOMPARE(exams[i].dateUnreadable, i >= 2);
    // The index passed in is zero-based, and the printed number is one more than it.
    QCOMPARE(coursePointLabel(1, exams[1]), QStringLiteral("2. 2021.03.02."));
    QCOMPARE(coursePointLabel(2, exams[2]), QStringLiteral("3. dátum olvashatatlan"));
    const CoursePage page { exams, initialReportFont() };

    QImage image(1200, 1712, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintCoursePage(painter, image.width(), page);
    }
    std::vector<QPointF> points;
    for (const CourseExam& e : page.exams)
        points.push_back(coursePoint(e, image.width()));
    // Gives the pixel at fraction t of the way from point i to point i + 1.
    const auto along = [&](std::size_t i, double t) { return (points[i] + (points[i + 1] - points[i]) * t).toPoint(); };
    // The arrow between the two dated examinations must be drawn.
    QVERIFY(inkNear(image, along(0, 0.5)) && inkNear(image, along(0, 0.7)));
    for (const double t : { 0.35, 0.65 }) {
        QVERIFY2(!inkNear(image, along(1, t)), "no arrow from the last dated examination on");
        QVERIFY2(!inkNear(image, along(2, t)), "no arrow between undated examinations");
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("menet.pdf"));
    printCourse(path, page);
    const QList<PdfPage> pages = pdfPages(path);
    QCOMPARE(pages.size(), 1);
    // All lines are joined so both labels are found wherever they sit on the page.
    const QString all = pdfTextLines(pages.first()).join(QLatin1Char(' '));
    QVERIFY2(all.contains(QStringLiteral("3. dátum olvashatatlan")) && all.contains(QStringLiteral("4. dátum olvashatatlan")),
             qPrintable(all));
}

ORMIX_PAINT_TEST_MAIN(TestCoursePage)
#include "test_course_page.moc"
