// The circle plot of groups: its rings, its texts read back from a PDF
// page, and its points and regions checked on an image.
#include "results/group_plot.h"
#include "results/printed_report.h"
#include "pdf_text.h"
#include "test_files.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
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
            const double c = std::cos((90.0 + 45.0 * o - degrees) * std::numbers::pi / 180);
            const double shape = twoPeaks ? 6 * c * c * c * c - 1.5 * c : 4 * c;
            p.octants[o] = std::clamp(int(std::lround(8 + shape)) + int(random() % 5) - 2, 0, 16);
        }
        profiles.push_back(p);
    }
}

GroupPlot threeGroups()
{
    std::minstd_rand random(17);
    std::vector<GroupedProfile> profiles;
    addGroup(profiles, QStringLiteral("beteg"), 40, 60, false, random);
    addGroup(profiles, QStringLiteral("kontroll"), 60, 200, false, random);
    addGroup(profiles, QStringLiteral("vegyes"), 30, 300, true, random);
    const GroupAnalysis analysis = analyseGroups(profiles, { 1000, 0.9, 5 });
    return groupPlot(analysis, contrastRow(analysis, 0, 1), initialReportFont());
}

// The page's words gathered into lines: words whose tops lie within a
// point of each other, left to right, one blank between them.
QStringList lines(const PdfPage& page)
{
    PdfPage words = page;
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::abs(a.yMin - b.yMin) < 1 ? a.xMin < b.xMin : a.yMin < b.yMin;
    });
    QStringList result;
    double top = -100;
    for (const PdfWord& word : words) {
        if (std::abs(word.yMin - top) < 1) {
            result.last() += QLatin1Char(' ') + word.text;
        } else {
            result.append(word.text);
            top = word.yMin;
        }
    }
    return result;
}

int colourDistance(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

} // namespace

class TestGroupPlot : public QObject {
    Q_OBJECT
private slots:
    void rings_data();
    void rings();
    void pdfTexts();
    void pointsAndRegionsOnAnImage();
};

void TestGroupPlot::rings_data()
{
    QTest::addColumn<double>("largest");
    QTest::addColumn<double>("outer");
    QTest::addColumn<double>("step");
    QTest::newRow("tenths") << 0.37 << 0.4 << 0.1;
    QTest::newRow("ones") << 3.2 << 4.0 << 1.0;
    QTest::newRow("exactly on a ring") << 4.0 << 4.0 << 1.0;
    QTest::newRow("twos") << 5.1 << 6.0 << 2.0;
    QTest::newRow("fives") << 12.0 << 15.0 << 5.0;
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
    QCOMPARE(pages.size(), 1);
    const QStringList text = lines(pages.first());
    QVERIFY2(text.contains(QStringLiteral("Ormix: csoportok az interperszonális körön")), qPrintable(text.join('\n')));
    QVERIFY(text.contains(
        QStringLiteral("pont: a csoport átlagprofilja (szög, amplitúdó); sáv: 90%-os bootstrap-tartomány (1000 újramintavétel)")));
    // The octant names around the circle: AP alone on the top line, HI on the bottom one.
    QVERIFY(text.contains(QStringLiteral("AP")));
    QVERIFY(text.contains(QStringLiteral("HI")));
    for (const char* pair : { "BC NO", "DE LM", "FG JK" })
        QVERIFY2(text.contains(QString::fromLatin1(pair)), pair);

    // Every group's three legend lines, as the legend writes them.
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        for (const QString& line : groupLegendLines(g, plot.groups[g])) {
            QString words = line.simplified();
            QVERIFY2(text.contains(words), qPrintable(words));
        }
    }
    QVERIFY(text.contains(QStringLiteral("1. beteg (n = 40)")));
    QVERIFY(text.contains(QStringLiteral("különbség kontroll-beteg")));
    QCOMPARE(text.filter(QStringLiteral("gyenge, .70 alatt (szaggatott körvonal)")).size(), 1);
    QVERIFY(text.filter(QStringLiteral("gyenge"))[0].startsWith(QStringLiteral("illeszkedés (R²) 0.")));
}

void TestGroupPlot::pointsAndRegionsOnAnImage()
{
    const GroupPlot plot = threeGroups();
    QImage image(1200, 1712, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paintGroupPlot(painter, image.size(), plot);
    }
    const PlotRings rings = plotRings(plot.groups);
    for (std::size_t g = 0; g < plot.groups.size(); ++g) {
        const SummaryRow& row = plot.groups[g];
        const QPoint point
            = groupPlotPoint(image.size(), rings, *row.displacement, row.amplitude).toPoint();
        QCOMPARE(QColor(image.pixel(point)), groupColour(g));
        // Inside the region, between the point and the region's outer edge
        // on its middle angle: washed and hatched in the group's colour.
        const double middle = row.displacementInterval->low
            + std::fmod(row.displacementInterval->high - row.displacementInterval->low + 360, 360) / 2;
        const double between = (row.amplitude + 2 * row.amplitudeInterval->high) / 3;
        const QPoint inside = groupPlotPoint(image.size(), rings, middle, between).toPoint();
        QVERIFY2(qGray(image.pixel(inside)) < 250, qPrintable(row.name));
        int nearest = 1000;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -6; dx <= 6; ++dx)
                nearest = std::min(nearest, colourDistance(image.pixel(inside + QPoint(dx, dy)), groupColour(g)));
        QVERIFY2(nearest < 60, qPrintable(row.name));
    }
    // Where no group lies, between two rings and two spokes: white.
    const QPoint empty = groupPlotPoint(image.size(), rings, 112.5, rings.outer - rings.step / 2).toPoint();
    QCOMPARE(QColor(image.pixel(empty)), QColor(Qt::white));
}

ORMIX_PAINT_TEST_MAIN(TestGroupPlot)
#include "test_group_plot.moc"
