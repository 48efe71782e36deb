// The printed report's painter: its scale factor, its texts read back from a
// PDF page at their places, and its diagram checked pixel by pixel.
#include "pages/printed_report.h"
#include "pdf_text.h"
#include "test_files.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <numbers>

namespace {

// Octant indices 0 to 7, in the order the score arrays and the "expected" strings of wedges use.
enum Octant { AP, BC, DE, FG, HI, JK, LM, NO };

// A known examination typed in by hand: the octant scores include a
// one-digit 7 and a two-digit 12.
ReportData knownExamination()
{
    ReportData data;
    data.personal.name = QStringLiteral("Kovács Éva");
    data.personal.birthDate = QStringLiteral("1980.02.29");
    data.personal.topic = QStringLiteral("pályaválasztás");
    data.personal.examiner = QStringLiteral("Dr. Tőzsér Júlia");
    data.personal.examDate = QStringLiteral("2024.03.12");
    data.personal.sex = Sex::Female;
    data.scoreSource = ScoreSourceManual;
    // The formula lines print these scores, but after "=" they show the stored dominance and love
    // set below, not a value worked from the scores (7-12+0.7*16 would give 6.2).
    data.own.octantScores = { 7, 12, 3, 0, 12, 5, 16, 9 };
    data.own.dominance = 61;
    data.own.love = 44;
    data.dominanceLabel = QStringLiteral("D - I.= 61");
    data.loveLabel = QStringLiteral("L - I.= 44");
    // Fields: pinned, dominance, love, label, as the printed "(D=55 L=40)" shows; the markers are
    // printed only when pinned.
    data.markers[0] = { false, 55, 40, QStringLiteral("Nagy Péter/kontroll") };
    data.markers[1] = { false, 70, 62, QStringLiteral("Kis Anna/felvétel") };
    data.font = initialReportFont();
    return data;
}

// The page of the program's PDF printer: A4, 10 point margins, at the
// report's 300 dpi, so 4 device units to the unit.
constexpr double MarginPoints = 10;
// A unit is 4 device dots at ReportResolution dots per inch, and an inch is 72 points; at 300 dpi
// a unit is 0.96 points.
constexpr double PointsPerUnit = 4 * 72.0 / ReportResolution;

double pt(int units)
{
    // Points from the page edge: pt(70) = 10 + 70 × 0.96 = 77.2.
    return MarginPoints + units * PointsPerUnit;
}

PdfPage printToPdf(const QString& path, const ReportData& data)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Point));
    // Overrides the resolution that HighResolution chose, so the page is 2395 dots wide and
    // reportScale gives 4.
    printer.setResolution(ReportResolution);
    // Every expected place in pdfPage assumes scale 4, so any other width stops the whole run.
    if (reportScale(printer.width()) != 4)
        qFatal("unexpected page width %d", printer.width());
    QPainter painter(&printer);
    paintReport(painter, printer.width(), data);
    // Ending the painter finishes the PDF file before pdfPages reads it back.
    painter.end();
    const QList<PdfPage> pages = pdfPages(path);
    // Anything other than exactly one page gives an empty page, which pdfPage rejects.
    return pages.size() == 1 ? pages.first() : PdfPage();
}

// The report on an image two device units to the unit.
constexpr int ImageScale = 2;

QImage paintToImage(const ReportData& data)
{
    // 600 units wide at two dots each, so reportScale(1200) gives 2; the fill is needed because a
    // new QImage's pixels are not initialised.
    QImage image(600 * ImageScale, 850 * ImageScale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paintReport(painter, image.width(), data);
    painter.end();
    return image;
}

bool isInk(const QImage& image, int x, int y)
{
    // Dark and strongly antialiased pixels count as ink; light antialias fringes do not.
    return qGray(image.pixel(x, y)) < 160;
}

// Ink pixels inside an octant's sector between two radii (units), away from
// the sector's spokes, the axes and the inner circle's outline.
int inkInSector(const QImage& image, int octant, int fromRadius, int toRadius)
{
    const double toDegrees = 180.0 / std::numbers::pi;
    // Spokes S1..S8 as offsets; octant o runs from spoke o + 1 to spoke o + 2.
    const QPoint spokes[] = { { 160, -40 }, { 100, -160 }, { -40, -160 }, { -160, -100 },
                              { -160, 40 }, { -100, 160 }, { 40, 160 },   { 160, 100 } };
    auto angleOf = [&](QPoint o) {
        // The y value is negated because image y grows downward, so angles run anticlockwise from
        // the positive x axis.
        const double a = std::atan2(-double(o.y()), double(o.x())) * toDegrees;
        return a < 0 ? a + 360 : a;
    };
    // For octant 0 (AP) the sector runs from spokes[1] (100,-160) at about 58° to spokes[2]
    // (-40,-160) at about 104°, a sweep of 46°.
    const double from = angleOf(spokes[(octant + 1) % 8]);
    double sweep = angleOf(spokes[(octant + 2) % 8]) - from;
    // The wrap at 0° is covered here: octant 6 starts at about 328° and ends at about 14°, so -314
    // + 360 = 46.
    if (sweep < 0)
        sweep += 360;
    // The diagram's centre, at (300, 310) units.
    const int cx = 300 * ImageScale;
    const int cy = 310 * ImageScale;
    int ink = 0;
    for (int y = cy - 160 * ImageScale; y <= cy + 160 * ImageScale; ++y) {
        for (int x = cx - 160 * ImageScale; x <= cx + 160 * ImageScale; ++x) {
            const double dx = x - cx;
            const double dy = cy - y;
            const double r = std::hypot(dx, dy) / ImageScale;
            // Skips pixels outside the radius range, within 3 dots of either axis, and within 2
            // units of the circle of radius 100.
            if (r < fromRadius || r > toRadius || std::abs(dx) <= 3 || std::abs(dy) <= 3 || std::abs(r - 100) <= 2)
                continue;
            double a = std::atan2(dy, dx) * toDegrees - from;
            if (a < 0)
                a += 360;
            // Keeps 5° away from both spokes, so their lines are not counted.
            if (a < 5 || a > sweep - 5)
                continue;
            if (isInk(image, x, y))
                ++ink;
        }
    }
    return ink;
}

} // namespace

class TestPrintedReport : public QObject {
    Q_OBJECT
private slots:
    void scaleFactor_data();
    void scaleFactor();
    void textLines();
    void pdfPage_data();
    void pdfPage();
    void wedges_data();
    void wedges();
    void pointMarks();
    void headerInTheFontColour();
};

void TestPrintedReport::scaleFactor_data()
{
    QTest::addColumn<int>("pageWidth");
    QTest::addColumn<int>("scale");
    // reportScale(w) is w / 600 rounded with halves to even: 4962 / 600 = 8.27 gives 8, 3300 gives
    // 5.5 and so 6, 1500 gives 2.5 and so 2.
    QTest::newRow("8.27") << 4962 << 8;
    QTest::newRow("5.5 to the even 6") << 3300 << 6;
    QTest::newRow("7.5 to the even 8") << 4500 << 8;
    QTest::newRow("2.5 to the even 2") << 1500 << 2;
    QTest::newRow("A4 at 300 dpi") << 2395 << 4;
    QTest::newRow("A4 at 1200 dpi") << 9583 << 16;
    QTest::newRow("just over half") << 301 << 1;
    // Exactly half a unit rounds to the even 0, so a page 300 wide or narrower gets scale 0.
    QTest::newRow("half a unit: 0") << 300 << 0;
    QTest::newRow("narrower") << 299 << 0;
    QTest::newRow("no page") << 0 << 0;
    // 600 × 300 would give 300, which is capped at 255.
    QTest::newRow("8 bits at most") << 600 * 300 << 255;
}

void TestPrintedReport::scaleFactor()
{
    QFETCH(int, pageWidth);
    QFETCH(int, scale);
    // Converted to int so that both sides of the comparison are ints.
    QCOMPARE(int(reportScale(pageWidth)), scale);
}

void TestPrintedReport::textLines()
{
    // The formulas' exact spacing and the two-character fields of the list.
    const ReportData data = knownExamination();
    QCOMPARE(reportFormulaLines(data),
             QStringList({ "D = AP - HI + 0.7 * ( NO + BC - FG - JK )", "D = 7-12+0.7*(9+12-0-5) = 61",
                           "L = LM - DE + 0.7 * ( NO - BC - FG + JK )", "L = 16-3+ 0.7*(9-12-0+5) = 44" }));
    QCOMPARE(reportOctantLines(data.own),
             QStringList({ "AP= 7;   HI=12", "BC=12;   JK= 5", "DE= 3;   LM=16", "FG= 0;   NO= 9" }));
    SlotScores wide;
    wide.octantScores = { 123, -4, 0, 0, 0, 0, 0, 0 };
    QCOMPARE(reportOctantLines(wide).first(), QStringLiteral("AP=123;   HI= 0"));
    QCOMPARE(reportOctantLines(wide).at(1), QStringLiteral("BC=-4;   JK= 0"));
}

void TestPrintedReport::pdfPage_data()
{
    QTest::addColumn<bool>("pin1");
    QTest::addColumn<bool>("pin2");
    QTest::newRow("no marker") << false << false;
    QTest::newRow("marker 1") << true << false;
    QTest::newRow("marker 2") << false << true;
    QTest::newRow("both") << true << true;
}

void TestPrintedReport::pdfPage()
{
    QFETCH(bool, pin1);
    QFETCH(bool, pin2);
    ReportData data = knownExamination();
    data.markers[0].pinned = pin1;
    data.markers[1].pinned = pin2;
    QTemporaryDir dir;
    const PdfPage page = printToPdf(dir.filePath(QStringLiteral("report.pdf")), data);
    QVERIFY(!page.isEmpty());

    // Positions are in units; right marks where reading of a row stops, so that a later text on
    // the same line is left out.
    struct Row {
        int x, y;
        QString text;
        int right = 100000; // where the next text of the same row begins
    };
    const QList<Row> rows = {
        { 70, 20, "Ormix eredmények" },
        { 70, 50, "Vsz. neve  : Kovács Éva" },
        { 70, 70, "         szül. ideje  : 1980.02.29" },
        { 70, 80, "                neme  : nő" },
        { 70, 90, "  A vizsgálat tárgya  : \"pályaválasztás\"" },
        { 70, 100, "A vizsgálat vezetője  : Dr. Tőzsér Júlia" },
        { 70, 110, "A vizsgálat időpontja : 2024.03.12" },
        { 120, 300, "0", 470 },
        { 470, 315, "LOV" },
        { 470, 300, "100" },
        { 305, 480, "0" },
        { 305, 130, "100" },
        { 275, 130, "DOM", 305 },
        { 340, 140, "AP-vez.-autokr." },
        { 444, 220, "NO-fel.-hypern." },
        { 460, 354, "LM-koop.-konv." },
        { 400, 445, "JK-doc.-dep." },
        { 240, 475, "HI-mazoh." },
        { 140, 420, "FG-láz.-biz." },
        { 100, 290, "DE-agr.-szad." },
        { 170, 165, "BC-vers.-narc." },
        { 150, 510, "D - I.= 61  L - I.= 44" },
        { 150, 660, pin1 ? "Nagy Péter/kontroll (D=55 L=40)" : "" },
        { 150, 695, pin2 ? "Kis Anna/felvétel (D=70 L=62)" : "" },
        { 200, 550, "D = AP - HI + 0.7 * ( NO + BC - FG - JK )" },
        { 200, 565, "D = 7-12+0.7*(9+12-0-5) = 61" },
        { 200, 590, "L = LM - DE + 0.7 * ( NO - BC - FG + JK )" },
        { 200, 605, "L = 16-3+ 0.7*(9-12-0+5) = 44" },
        { 50, 550, "AP= 7;   HI=12", 200 },
        { 50, 565, "BC=12;   JK= 5", 200 },
        { 50, 580, "DE= 3;   LM=16" },
        { 50, 595, "FG= 0;   NO= 9" },
    };
    int words = 0;
    for (const Row& row : rows) {
        const QString text = pdfRowText(page, pt(row.x), pt(row.y), pt(row.right));
        QVERIFY2(text == row.text, qPrintable(QStringLiteral("at (%1, %2): \"%3\"").arg(row.x).arg(row.y).arg(text)));
        // Counts the words this table expects on the page; the empty marker rows add none.
        words += int(row.text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
    }
    // Nothing else is written on the page.
    QCOMPARE(page.size(), words);
}

void TestPrintedReport::wedges_data()
{
    using Counts = std::array<std::uint8_t, SegmentCount>;
    using Scores = std::array<std::int32_t, OctantCount>;
    QTest::addColumn<QString>("source");
    QTest::addColumn<Counts>("counts");
    QTest::addColumn<Scores>("scores");
    // Per octant AP, BC, ..., NO: '/' hatched, 'o' outline only, '-' nothing;
    QTest::addColumn<QString>("expected");
    QTest::addColumn<Scores>("radii"); // in units

    // Segment counts in circle order A, P, B, C, D, E, F, G, H, I, J, K, L, M, N, O.
    QTest::newRow("auto: the segment counts") << QString(ScoreSourceAuto)
                                              << Counts { 8, 8, 4, 4, 8, 0, 0, 0, 7, 6, 0, 0, 6, 6, 0, 0 }
                                              << Scores {} << QStringLiteral("o//-o-o-")
                                              << Scores { 160, 80, 80, 0, 130, 0, 120, 0 };
    // In manual mode the typed scores decide and the segment counts are ignored.
    QTest::newRow("kez: the typed octant scores")
        << QString(ScoreSourceManual) << Counts { 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8 }
        << Scores { 0, 12, 0, 9, 16, 0, 14, 6 } << QStringLiteral("-/-oo-oo")
        << Scores { 0, 120, 0, 90, 160, 0, 140, 60 };
    // Even at full score BC and DE are hatched and the rest outlined; across all three rows a
    // score of 0 draws nothing.
    QTest::newRow("all full") << QString(ScoreSourceManual) << Counts {}
                              << Scores { 16, 16, 16, 16, 16, 16, 16, 16 } << QStringLiteral("o//ooooo")
                              << Scores { 160, 160, 160, 160, 160, 160, 160, 160 };
}

void TestPrintedReport::wedges()
{
    using Counts = std::array<std::uint8_t, SegmentCount>;
    using Scores = std::array<std::int32_t, OctantCount>;
    QFETCH(QString, source);
    QFETCH(Counts, counts);
    QFETCH(Scores, scores);
    QFETCH(QString, expected);
    QFETCH(Scores, radii);

    ReportData data = knownExamination();
    data.scoreSource = source;
    data.own.segmentCounts = counts;
    data.own.octantScores = scores;
    // The Own point lies outside the circle, its guide line too.
    data.own.love = 10;
    data.own.dominance = 10;
    QCOMPARE(reportWedgeRadii(data), radii);
    const QImage image = paintToImage(data);

    for (int o = 0; o < OctantCount; ++o) {
        const QByteArray where = QByteArray("octant ") + QByteArray::number(o);
        const int r = radii[o];
        switch (expected.at(o).toLatin1()) {
        case '/':
            // Hatched: the inside of the wedge, from radius 20 to 4 units short of its edge, holds
            // clear ink.
            QVERIFY2(inkInSector(image, o, 20, r - 4) > 100, where);
            break;
        case 'o':
            QVERIFY2(inkInSector(image, o, 20, r - 4) == 0, where);
            // Outline only: no ink inside, but ink in the band 2 units either side of the radius.
            QVERIFY2(inkInSector(image, o, r - 2, r + 2) > 20, where);
            break;
        default:
            // No wedge: nothing out to radius 150.
            QVERIFY2(inkInSector(image, o, 20, 150) == 0, where);
            break;
        }
    }
}

void TestPrintedReport::pointMarks()
{
    ReportData data = knownExamination();
    // Zero scores draw no wedges, so the only ink near the marks comes from the marks themselves
    // and their guide lines.
    data.own.octantScores = {};
    // Own point: x = (136 + 64) × 2, y = (466 - 256) × 2.
    data.own.love = 20;
    data.own.dominance = 80;
    // Marker 2 at x = (136 + 256) × 2, y = (466 - 64) × 2; marker 1 parked
    // where a pinned one would show at x = (136 + 112) × 2, y = (466 - 224) × 2.
    data.markers[1] = { true, 20, 80, QStringLiteral("Kis Anna/felvétel") };
    data.markers[0] = { false, 70, 35, QStringLiteral("Nagy Péter/kontroll") };
    const QImage image = paintToImage(data);

    // The Own point: a disc 28 device units across about (400, 420).
    QCOMPARE(reportPoint(20, 80, ImageScale), QPoint(400, 420));
    for (const QPoint at : { QPoint(400, 420), QPoint(412, 420), QPoint(388, 420), QPoint(400, 408), QPoint(400, 432) })
        QVERIFY2(isInk(image, at.x(), at.y()), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));
    // 17 dots off the centre, and (383,410) at about 19.7, lie outside the 14-dot radius.
    for (const QPoint at : { QPoint(417, 420), QPoint(400, 403), QPoint(383, 410) })
        QVERIFY2(!isInk(image, at.x(), at.y()), qPrintable(QStringLiteral("%1,%2").arg(at.x()).arg(at.y())));

    // A pinned marker: a ring of the same size, empty inside (but for its
    // guide line, which starts at its centre and runs down to the left).
    QCOMPARE(reportPoint(80, 20, ImageScale), QPoint(784, 804));
    // Points up and to the right of the centre, 8.5 and 11.3 dots away, miss the guide line that
    // runs down to the left.
    QVERIFY(!isInk(image, 784 + 6, 804 - 6));
    QVERIFY(!isInk(image, 784 + 8, 804 - 8));
    auto inkNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (isInk(image, x + dx, y + dy))
                    return true;
        return false;
    };
    // The ring lies at the 14-dot radius; a 3 × 3 search allows for antialiasing.
    QVERIFY(inkNear(784 + 14, 804));
    QVERIFY(inkNear(784, 804 - 14));
    QVERIFY(!inkNear(784 + 18, 804));
    // A parked marker leaves nothing.
    QVERIFY(!inkNear(496 + 14, 484));
    QVERIFY(!inkNear(496, 484 - 14));
}

void TestPrintedReport::headerInTheFontColour()
{
    ReportData data = knownExamination();
    data.fontColour = QColor(255, 0, 0);
    const QImage image = paintToImage(data);
    auto isRed = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qRed(p) > 200 && qGreen(p) < 90 && qBlue(p) < 90;
    };
    int headerRed = 0;
    int otherRed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(x, y))
                ++(y < 125 * ImageScale ? headerRed : otherRed);
    QVERIFY(headerRed > 200);
    QCOMPARE(otherRed, 0);
}

ORMIX_PAINT_TEST_MAIN(TestPrintedReport)
#include "test_printed_report.moc"
