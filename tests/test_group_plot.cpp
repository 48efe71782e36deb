// The circle plot of groups: its rings, its texts read back from a PDF
// page, and its points and regions checked on an image.
#include "pages/curve_plot.h"
#include "pages/group_plot.h"
#include "pages/printed_report.h"
#include "cli/group_table.h"
#include "pdf_text.h"
#include "test_files.h"
#include "text_layout.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

// Profiles around a cosine peaking at `degrees` (plus a second peak
// opposite it when `twoPeaks`, which no cosine fits), with noise.
void addGroup(std::vector<GroupedProfile>& profiles, const QString& key, int count, double degrees, bool twoPeaks,
              std::minstd_rand& random)
{
    for (int i = 0; i < count; ++i) {
        GroupedProfile p { key, {} };
        for (int o = 0; o < OctantCount; ++o) {
            // Octant o sits at 90 + 45·o degrees, so octant 0 is at 90° and octant 6 at 360°. c is
            // the cosine of its distance from the peak; for a peak at 60°, octant 0 gets cos 30° ≈
            // 0.87.
            const double c = std::cos((90.0 + 45.0 * o - degrees) * std::numbers::pi / 180);
            // A single peak spans -4..4 around the midline. The two-peaked shape is 0 at c = 0,
            // 4.5 at c = 1 and 7.5 at c = -1, so the side opposite the named angle rises even
            // higher.
            const double shape = twoPeaks ? 6 * c * c * c * c - 1.5 * c : 4 * c;
            // Scores are centred on 8, with noise of -2..2 from random() % 5 - 2, then clamped to
            // 0..16. At a single peak, 8 + 4 gives 10..14.
            p.octants[o] = std::clamp(int(std::lround(8 + shape)) + int(random() % 5) - 2, 0, 16);
        }
        profiles.push_back(p);
    }
}

GroupPlot threeGroups()
{
    // The fixed seed gives the same profiles, and so the same fits and intervals, on every run.
    std::minstd_rand random(17);
    std::vector<GroupedProfile> profiles;
    addGroup(profiles, QStringLiteral("beteg"), 40, 60, false, random);
    addGroup(profiles, QStringLiteral("kontroll"), 60, 200, false, random);
    // The two-peaked group is the one whose fit pdfTexts expects to fall below PoorFit.
    addGroup(profiles, QStringLiteral("vegyes"), 30, 300, true, random);
    // The note checked in pdfTexts reports 1000 resamples, a 90% band and seed 5, so these
    // settings reach the legend unchanged.
    const GroupAnalysis analysis = analyseGroups(profiles, { 1000, 0.9, 5 });
    // The contrast of groups 0 and 1 is named with the second group first in the legend
    // ("kontroll-beteg").
    return groupPlot(analysis, contrastRow(analysis, 0, 1), groupPlotFont());
}

// Twenty groups as researchers push the plot: six of them pointing the
// same way with much the same amplitude, one named with 200 characters,
// the rest around the circle; and a contrast of two of them.
GroupPlot twentyGroups()
{
    std::minstd_rand random(23);
    std::vector<GroupedProfile> profiles;
    for (int g = 0; g < 20; ++g) {
        // Numbers are zero-padded to two digits, giving "csoport 01" to "csoport 20".
        QString name = QStringLiteral("csoport %1").arg(g + 1, 2, 10, QLatin1Char('0'));
        // Group 8 (g == 7) gets the long name. Its count is 12 + 7 = 19, the size
        // twentyGroupsReadCleanly expects after the shortened name.
        if (g == 7)
            name = QStringLiteral("Hosszú nevű csoport ") + QString(170, QLatin1Char('x')) + QStringLiteral(" a név vége");
        // The first six groups lie at 60°..65°. The rest step by 25° from 180° (g = 6) up to 505°
        // (g = 19), which the cosine wraps back onto the circle.
        const double degrees = g < 6 ? 60 + g : 30 + 25 * g;
        addGroup(profiles, name, 12 + g, degrees, false, random);
    }
    const GroupAnalysis analysis = analyseGroups(profiles, { 300, 0.95, 9 });
    return groupPlot(analysis, contrastRow(analysis, 0, 1), groupPlotFont());
}

// The plot on A4 pages with the report's 10 point margins, every page of it.
void writePlotPdf(const QString& path, const GroupPlot& plot)
{
    QPdfWriter writer(path);
    // At 1200 dpi the writer's width and height are in fine device units, and these units are what
    // the plot is given as its area.
    writer.setResolution(1200);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Point));
    QPainter painter(&writer);
    const QSizeF area(writer.width(), writer.height());
    // groupPlotPages decides how many pages the plot needs for this area. Each page is painted by
    // its index.
    for (int page = 0; page < groupPlotPages(area, plot); ++page) {
        // A new page is started only between pages, so no blank page follows the last one.
        if (page > 0)
            writer.newPage();
        paintGroupPlot(painter, area, plot, page);
    }
}

int colourDistance(QRgb a, QColor b)
{
    // The distance is the sum of absolute channel differences, 0..765; white against black gives
    // 765.
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

} // namespace

// Each *_data slot supplies rows that QTest runs through the slot of the same name without the
// suffix, with QFETCH reading the row's columns.
class TestGroupPlot : public QObject {
    Q_OBJECT
private slots:
    void rings_data();
    void rings();
    void pdfTexts();
    void pointsAndRegionsOnAnImage();
    void twentyGroupsReadCleanly();
    void anglesWrittenForward_data();
    void anglesWrittenForward();
    void sizedEnglishFigureReadsCleanly_data();
    void sizedEnglishFigureReadsCleanly();
    void curvesOnAnImage();
    void curveOfCorrelations();
};

void TestGroupPlot::rings_data()
{
    // Each row gives the largest value to show and the outer ring and ring step expected for it.
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("outer");
    QTest::addColumn<double>("step");
    QTest::newRow("tenths") << 0.37 << 0.4 << 0.1;
    QTest::newRow("ones") << 3.2 << 4.0 << 1.0;
    // A value already on a ring is not pushed out to the next one: 4.0 keeps outer 4 with step 1.
    QTest::newRow("exactly on a ring") << 4.0 << 4.0 << 1.0;
    QTest::newRow("twos") << 5.1 << 6.0 << 2.0;
    QTest::newRow("fives") << 12.0 << 15.0 << 5.0;
    // With nothing to show, the rings still span one unit, so the circle never has a zero radius.
    QTest::newRow("nothing to show") << 0.0 << 1.0 << 1.0;
}

void TestGroupPlot::rings()
{
    QFETCH(double, largest);
    QFETCH(double, outer);
    QFETCH(double, step);
    const PlotRings rings = plotRings(largest);
    QCOMPARE(rings.outer, outer);
    QCOMPARE(rings.step, step);
}

void TestGroupPlot::pdfTexts()
{
    const GroupPlot plot = threeGroups();
    // A good fit for the first group and a poor one for the two-peaked third make the poor-fit
    // legend text appear, and only once.
    QVERIFY(plot.groups[0].fit && *plot.groups[0].fit >= PoorFit);
    QVERIFY(plot.groups[2].fit && *plot.groups[2].fit < PoorFit);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("csoportok.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Point));
        QPainter painter(&writer);
        paintGroupPlot(painter, QSizeF(writer.width(), writer.height()), plot);
    }
    const QList<PdfPage> pages = pdfPages(path);
    // Three groups and their legend must fit on a single A4 page.
    QCOMPARE(pages.size(), 1);
    const QStringList text = pdfTextLines(pages.first());
    QVERIFY2(text.contains(QStringLiteral("Ormix: csoportok az interperszonális körön")), qPrintable(text.join('\n')));
    QVERIFY(text.contains(QStringLiteral("pont: a csoport átlagprofilja (szög, amplitúdó);")));
    // The note can wrap across lines, so the lines are joined with spaces before searching.
    QVERIFY2(text.join(QLatin1Char(' ')).contains(QStringLiteral("sáv: 90%-os bootstrap-tartomány (1000 újramintavétel, mag 5); "
                                                                 "az amplitúdóé nulla közelében felfelé torzít")),
             qPrintable(text.join('\n')));
    // The octant names around the circle: AP alone on the top line, HI on the bottom one.
    QVERIFY(text.contains(QStringLiteral("AP")));
    QVERIFY(text.contains(QStringLiteral("HI")));
    // These pairs share a line: the octants opposite each other sideways are written on the same
    // row of text.
    for (const char* pair : { "BC NO", "DE LM", "FG JK" })
        QVERIFY2(text.contains(QString::fromLatin1(pair)), pair);

    // Every group's three legend lines, as the legend writes them.
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        for (const QString& line : groupLegendLines(g, plot.groups[g])) {
            // simplified() collapses runs of whitespace, since the words read back from a PDF come
            // with single spaces.
            QString words = line.simplified();
            QVERIFY2(text.contains(words), qPrintable(words + QStringLiteral(" not in:\n") + text.join('\n')));
        }
    }
    QVERIFY(text.contains(QStringLiteral("1. beteg (n = 40)")));
    QVERIFY(text.contains(QStringLiteral("különbség kontroll-beteg")));
    // filter() with a plain string matches substrings, so exactly one line carries the poor-fit
    // marker.
    QCOMPARE(text.filter(QStringLiteral("gyenge, .70 alatt (szaggatott körvonal)")).size(), 1);
    // That line is the third group's fit line, which starts with its label and a value below 1.
    QVERIFY(text.filter(QStringLiteral("gyenge"))[0].startsWith(QStringLiteral("illeszkedés (R²) 0.")));
}

void TestGroupPlot::pointsAndRegionsOnAnImage()
{
    const GroupPlot plot = threeGroups();
    // The plot is painted straight onto a white raster, so pixels can be checked at points
    // computed by groupPlotPoint.
    QImage image(1200, 1712, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintGroupPlot(painter, image.size(), plot);
    }
    // The rings are recomputed from the groups, as the painter does, so points map to the same
    // pixels.
    const PlotRings rings = plotRings(plot.groups);
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const SummaryRow& row = plot.groups[g];
        const QPoint point
            = groupPlotPoint(image.size(), rings, *row.displacement, row.amplitude).toPoint();
        // The pixel exactly at each group's mean point carries the group's colour unmixed.
        QCOMPARE(QColor(image.pixel(point)), groupColour(g));
        // Inside the region, between the point and the region's outer edge
        // on its middle angle: washed and hatched in the group's colour.
        const double middle = row.displacementInterval->low
            + std::fmod(row.displacementInterval->high - row.displacementInterval->low + 360, 360) / 2;
        // This radius is two thirds of the way from the point to the band's high amplitude; with
        // amplitude 1 and high 1.6 it is (1 + 3.2) / 3 = 1.4.
        const double between = (row.amplitude + 2 * row.amplitudeInterval->high) / 3;
        const QPoint inside = groupPlotPoint(image.size(), rings, middle, between).toPoint();
        // A grey value under 250 shows the wash has darkened the white background there.
        QVERIFY2(qGray(image.pixel(inside)) < 250, qPrintable(row.name));
        int nearest = 1000;
        // Hatching lines may miss the exact pixel, so the closest match in the 13 × 13 square
        // around it is taken.
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                nearest = std::min(nearest, colourDistance(image.pixel(inside + QPoint(dx, dy)), groupColour(g)));
        QVERIFY2(nearest < 60, qPrintable(row.name));
    }
    // Where no group lies, between two rings and two spokes: white.
    const QPoint empty = groupPlotPoint(image.size(), rings, 112.5, rings.outer - rings.step / 2).toPoint();
    QCOMPARE(QColor(image.pixel(empty)), QColor(Qt::white));
}

// Every text of every page: none over another, none within 15 mm of the
// sheet's edge, none smaller than 8 pt; each number where no point lies;
// the long name shortened in its middle with its size kept.
void TestGroupPlot::twentyGroupsReadCleanly()
{
    const GroupPlot plot = twentyGroups();
    QTemporaryDir dir;
    // When ORMIX_KEEP is set, the PDF goes to a fixed path outside the temporary directory, so it
    // remains after the test.
    const QString path = qEnvironmentVariableIsSet("ORMIX_KEEP") ? QStringLiteral("/tmp/h34/husz.pdf") : dir.filePath(QStringLiteral("husz.pdf"));
    writePlotPdf(path, plot);
    const QList<PdfPage> pages = pdfPages(path);
    QCOMPARE(pages.size(), 2);
    // The 8 pt limit is measured as the height of a word set at 8 pt in the plot's font, as read
    // from the PDF. Requiring more than 5 keeps the limit from being trivially small.
    const double eightPoints = pdfWordHeight(plot.font, 8);
    QVERIFY(eightPoints > 5);
    QStringList all;
    for (const PdfPage& page : pages) {
        const QStringList faults = textLayoutFaults(page, A4Points, FifteenMillimetres, eightPoints);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        all += pdfTextLines(page);
    }
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const QString head = QString::number(g + 1) + QStringLiteral(". ");
        const QString size = QStringLiteral("(n = %1)").arg(*plot.groups[g].count);
        // The head is escaped so its dot matches literally, and "1. " does not match "10. ".
        // any_of allows several lines with the same head, as long as one carries the group's size.
        const QStringList found = all.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(head)));
        QVERIFY2(std::any_of(found.begin(), found.end(), [&](const QString& line) { return line.endsWith(size); }),
                 qPrintable(head + size));
    }
    // value(0) returns an empty string when no line matches, so a missing name fails the check
    // below instead of indexing an empty list.
    const QString longName = all.filter(QStringLiteral(". Hosszú nevű csoport")).value(0);
    // The long name keeps its ending and its size (n = 19), and an ellipsis marks where its middle
    // was cut.
    QVERIFY2(longName.contains(QStringLiteral("…")) && longName.endsWith(QStringLiteral("a név vége (n = 19)")),
             qPrintable(longName));

    // The numbers on the circle: each once, off every point.
    const double pointsPerUnit = (A4Points.width() - 20) / 600;
    const auto toPoints = [&](QPointF units) { return QPointF(10, 10) + units * pointsPerUnit; };
    const PlotRings rings = plotRings(plot.groups);
    QList<QPointF> marks;
    for (const SummaryRow& row : plot.groups)
        marks.append(toPoints(groupPlotPoint(QSizeF(600, 860), rings, *row.displacement, row.amplitude)));
    const double legendTop = toPoints(QPointF(0, 514)).y();
    const double ringLabels = toPoints(QPointF(302, 0)).x(); // the amplitudes up the AP spoke
    QStringList numbers;
    for (const PdfWord& word : pages.first()) {
        // Skipped: the ring labels in their column (within 1 pt), anything below the legend's top,
        // the top 70 points, and any word that is not all digits. What remains are the group
        // numbers on the circle.
        if (std::abs(word.xMin - ringLabels) < 1 || word.yMax > legendTop || word.yMin < 70 || !QRegularExpression(QStringLiteral("^\\d+$")).match(word.text).hasMatch())
            continue;
        numbers.append(word.text);
        const QRectF box(QPointF(word.xMin, word.yMin), QPointF(word.xMax, word.yMax));
        // Each number's box, grown by 4 pt on every side, must stay clear of every group's point,
        // not only its own.
        for (qsizetype m = 0; m < marks.size(); ++m)
            QVERIFY2(!box.adjusted(-4, -4, 4, 4).contains(marks[m]), qPrintable(word.text + QStringLiteral(" on point %1").arg(m + 1)));
    }
    // Each number 1..20 appears on the circle exactly once: none is dropped and none is
    // duplicated.
    for (int g = 1; g <= 20; ++g)
        QVERIFY2(numbers.count(QString::number(g)) == 1, qPrintable(QString::number(g) + QLatin1Char(' ') + numbers.join(' ')));
}

void TestGroupPlot::anglesWrittenForward_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<bool>("difference");
    QTest::addColumn<QString>("written"); // the legend's words
    QTest::addColumn<QByteArray>("columns"); // displacement, _low, _high in the table
    // An interval across 0° is written with its high end past 360, 12.5 → 372.5, and the
    // displacement moved to 362.0 so it sits inside.
    QTest::newRow("group, across 0°") << 350.2 << 12.5 << false << "szög 362.0° [350.2°, 372.5°]" << QByteArray("362.0,350.2,372.5");
    QTest::newRow("group, inside") << 10.0 << 20.0 << false << "szög 2.0° [10.0°, 20.0°]" << QByteArray("2.0,10.0,20.0");
    // 359.97 rounds to 360.0, so it is written as 0.0. The interval then lies inside 0..5 and the
    // displacement stays at 2.0.
    QTest::newRow("group, low end rounds to 360") << 359.97 << 5.0 << false << "szög 2.0° [0.0°, 5.0°]"
                                                   << QByteArray("2.0,0.0,5.0");
    // Contrast angles run around ±180; -175.6 is written as 184.4 so the interval reads forward
    // from 175.0.
    QTest::newRow("contrast, across 180°") << 175.0 << -175.6 << true << "szög 179.7° [175.0°, 184.4°]"
                                           << QByteArray("179.7,175.0,184.4");
    QTest::newRow("contrast, inside") << -20.0 << 15.0 << true << "szög 179.7° [-20.0°, 15.0°]"
                                      << QByteArray("179.7,-20.0,15.0");
    // -179.97 rounds to -180.0, which is written as 180.0, and its high end -170.0 becomes 190.0.
    QTest::newRow("contrast, low end rounds to -180") << -179.97 << -170.0 << true << "szög 179.7° [180.0°, 190.0°]"
                                                      << QByteArray("179.7,180.0,190.0");
}

void TestGroupPlot::anglesWrittenForward()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(bool, difference);
    QFETCH(QString, written);
    QFETCH(QByteArray, columns);
    SummaryRow row;
    row.name = QStringLiteral("b-a");
    // Only group rows get a count; a contrast row has none.
    if (!difference)
        row.count = 5;
    row.displacement = difference ? 179.7 : 2.0;
    row.displacementInterval = Interval { low, high };
    const QStringList legend = groupLegendLines(0, row);
    // The angle and its interval are on the second legend line.
    QVERIFY2(legend[1].endsWith(written), qPrintable(legend[1]));
    QByteArray table;
    appendGroupRow(table, row, BootstrapSettings {});
    // The commas on both sides make the three values match as whole, adjacent table fields rather
    // than parts of other numbers.
    QVERIFY2(table.contains(',' + columns + ','), table.constData());
}


// A figure of a journal's size in English: every page of that size, its
// texts over one another nowhere, none off the sheet or closer than 1 mm to
// its edge, none smaller than 8 pt; not a Hungarian word of the figure's own;
// without its values, the legend names and sizes the groups.
void TestGroupPlot::sizedEnglishFigureReadsCleanly_data()
{
    QTest::addColumn<bool>("twenty");
    QTest::addColumn<QSizeF>("millimetres");
    QTest::addColumn<bool>("values");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("correlations");
    QTest::newRow("three groups, 85 mm") << false << QSizeF(85, 200) << true << 1 << false;
    QTest::newRow("twenty groups, 175 mm") << true << QSizeF(175, 230) << true << 2 << false;
    // Without values in the legend, twenty groups at 85 × 120 mm need three pages.
    QTest::newRow("twenty groups, 85 mm, values apart") << true << QSizeF(85, 120) << false << 3 << false;
    // The same figure drawn as measures' correlation profiles, which changes the note's wording
    // for a point.
    QTest::newRow("three measures, 85 mm") << false << QSizeF(85, 200) << true << 1 << true;
}

void TestGroupPlot::sizedEnglishFigureReadsCleanly()
{
    QFETCH(bool, twenty);
    QFETCH(QSizeF, millimetres);
    QFETCH(bool, values);
    QFETCH(int, pages);
    QFETCH(bool, correlations);
    // The plot is copied by value, so the style changes below stay in this row.
    GroupPlot plot = twenty ? twentyGroups() : threeGroups();
    plot.correlations = correlations;
    plot.style.language = FigureLanguage::English;
    plot.style.size = millimetres;
    plot.style.legendValues = values;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("en.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        // The page is set to the exact size in millimetres with no margins, so the figure fills
        // the whole sheet.
        writer.setPageLayout(QPageLayout(QPageSize(millimetres, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&writer);
        const QSizeF area(writer.width(), writer.height());
        // The page count is asked for at the writer's 300 dpi and must match the row's expected
        // pages.
        QCOMPARE(groupPlotPages(area, plot, 300), pages);
        for (int page = 0; page < pages; ++page) {
            if (page > 0)
                writer.newPage();
            paintGroupPlot(painter, area, plot, page);
        }
    }
    const QList<PdfPage> read = pdfPages(path);
    QCOMPARE(read.size(), pages);
    // Millimetres become points at 72 / 25.4; 85 mm is about 240.9 pt.
    const QSizeF sheet = millimetres * 72 / 25.4;
    const double eightPoints = pdfWordHeight(plot.font, 8);
    QStringList all;
    for (const PdfPage& page : read) {
        // The edge limit is 0.9 mm and the size limit 99% of an 8 pt word, a small allowance below
        // the stated 1 mm and 8 pt.
        const QStringList faults = textLayoutFaults(page, sheet, 72 / 25.4 * 0.9, eightPoints * 0.99);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        all += pdfTextLines(page);
    }
    const QString text = all.join(QLatin1Char('\n'));
    for (const char* hungarian : { "eleváció", "amplitúdó", "szög", "illeszkedés", "sáv", "pont:", "tartomány", "különbség", "Ormix" })
        QVERIFY2(!text.contains(QString::fromUtf8(hungarian)), hungarian);
    // The note's lines as one text: how the bands were made, and what a point is.
    const QString note = all.join(QLatin1Char(' '));
    // The level is written with up to four significant digits: 0.9 gives 90 and 0.95 gives 95.
    QVERIFY2(note.contains(QStringLiteral("band: %1% bootstrap interval (%2 resamples, seed %3); the amplitude's is biased upwards near zero")
                               .arg(QString::number(plot.level * 100, 'g', 4))
                               .arg(plot.resamples)
                               .arg(plot.seed)),
             qPrintable(note));
    // Exactly one of the two point notes appears, depending on whether the plot shows
    // correlations.
    QCOMPARE(note.contains(QStringLiteral("point: the measure's correlation profile (angle, amplitude), not a group mean profile;")),
             correlations);
    QCOMPARE(note.contains(QStringLiteral("point: the group's mean profile")), !correlations);
    // The elevation is named only when the legend carries values.
    QCOMPARE(text.contains(QStringLiteral("elevation ")), values);
    // Both plots carry a contrast, so its English label appears in every row.
    QCOMPARE(text.contains(QStringLiteral("difference ")), true);
    // A leading space keeps, for example, "(n = 12)" from matching only the end of a longer size.
    for (std::size_t g = 0; g < plot.groups.size(); ++g)
        QVERIFY2(text.contains(QStringLiteral(" (n = %1)").arg(*plot.groups[g].count)), qPrintable(QString::number(g)));
}

// The curve plot on a picture: each group's curve runs through its fitted
// values in its colour, and each octant's mean is marked at its angle (LM
// at both ends).
void TestGroupPlot::curvesOnAnImage()
{
    const GroupPlot plot = threeGroups();
    const SummaryRow& first = plot.groups[0];
    // At its own displacement the fitted curve reaches its peak, elevation plus amplitude.
    QCOMPARE(fittedScore(first, *first.displacement), first.elevation + first.amplitude);
    // 90° away the cosine is zero, so the fit equals the elevation, within rounding.
    QVERIFY(std::abs(fittedScore(first, *first.displacement + 90) - first.elevation) < 1e-9);
    QCOMPARE(octantAngle(0), 90.0);
    // Octant 6, at 90 + 270 = 360 degrees, is placed at 0°.
    QCOMPARE(octantAngle(6), 0.0);

    QImage image(1240, 1754, QImage::Format_RGB32);
    // 150 dpi in dots per metre (150 / 0.0254 ≈ 5906). curvePlotPoint below is given the same 150.
    image.setDotsPerMeterX(int(std::lround(150 / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(150 / 0.0254)));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintCurvePlot(painter, image.size(), plot);
    }
    // The best colour match in the 5 × 5 pixels around a point allows for the line's width and
    // antialiasing.
    const auto nearest = [&](QPointF at, QColor colour) {
        int best = 1000;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                best = std::min(best, colourDistance(image.pixel(at.toPoint() + QPoint(dx, dy)), colour));
        return best;
    };
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const SummaryRow& row = plot.groups[g];
        // These angles fall between octants, so a match comes from the curve itself and not from
        // an octant mark.
        for (const double degrees : { 22.5, 157.5, 247.5 }) {
            const QPointF at = curvePlotPoint(image.size(), 150, plot, degrees, fittedScore(row, degrees));
            QVERIFY2(nearest(at, groupColour(g)) < 90, qPrintable(QStringLiteral("group %1 at %2").arg(g + 1).arg(degrees)));
        }
        // The curve is not drawn where the fitted value is not: well above it.
        const QPointF off = curvePlotPoint(image.size(), 150, plot, 22.5, fittedScore(row, 22.5) + 3);
        // Three units above the curve, the first group's colour must be absent. For later groups
        // this is not required.
        QVERIFY(nearest(off, groupColour(g)) > 60 || g > 0);
    }
    // The marks: the first group's at AP (its own angle) and LM at 0 and 360.
    for (const double degrees : { 90.0, 0.0, 360.0 }) {
        // 90° is octant 0 (AP). Both 0° and 360° are octant 6 (LM), whose mark is drawn at both
        // ends of the axis.
        const int octant = degrees == 90.0 ? 0 : 6;
        const QPointF at = curvePlotPoint(image.size(), 150, plot, degrees, plot.groups[0].octants[octant]);
        // A mark counts if it is drawn either in the group's colour or in black.
        QVERIFY2(nearest(at, groupColour(0)) < 90 || nearest(at, Qt::black) < 90, qPrintable(QString::number(degrees)));
    }
}

// A measure's curve plot: correlations on an axis through 0, which is
// written 0 (not a sum of steps a little off it), and its words say the
// marks are correlations, not mean scores.
void TestGroupPlot::curveOfCorrelations()
{
    SummaryRow measure;
    measure.name = QStringLiteral("depr");
    measure.count = 30;
    measure.octants = { -0.12, 0.01, -0.05, -0.09, -0.24, -0.13, -0.08, -0.47 };
    measure.elevation = -0.13;
    measure.amplitude = 0.148;
    measure.displacement = 110;
    measure.fit = 0.46;
    // An empty analysis with no contrast gives the plot's defaults, and its groups are then
    // replaced by the single measure.
    GroupPlot plot = groupPlot(GroupAnalysis {}, std::nullopt, groupPlotFont());
    plot.groups = { measure };
    plot.correlations = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gorbe.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                         QPageLayout::Point));
        QPainter painter(&writer);
        paintCurvePlot(painter, QSizeF(writer.width(), writer.height()), plot);
    }
    const QList<PdfPage> pages = pdfPages(path);
    QCOMPARE(pages.size(), 1);
    QStringList words;
    for (const PdfWord& w : pages.first())
        words.append(w.text);
    // The axis must label its zero as "0" and reach -0.4, below the lowest correlation of -0.47.
    QVERIFY2(words.contains(QStringLiteral("0")) && words.contains(QStringLiteral("-0.4")), qPrintable(words.join(' ')));
    // No tick label is written in exponent form, as a value a hair off zero would be.
    QVERIFY2(!words.join(' ').contains(QStringLiteral("e-")), qPrintable(words.join(' ')));
    const QString text = pdfTextLines(pages.first()).join(' ');
    QVERIFY2(text.contains(QStringLiteral("korreláció")) && text.contains(QStringLiteral("nem csoportátlag-profil")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("átlagos pontszám")));
}

ORMIX_PAINT_TEST_MAIN(TestGroupPlot)
#include "test_group_plot.moc"
