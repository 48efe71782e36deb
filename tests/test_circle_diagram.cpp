// The circle diagrams painted on an image: dots, wedges, hatch, outline and
// axis colours, dash gaps and captions checked at computed pixels, and the
// geometry they are computed from.
#include "pages/circle_diagram.h"
#include "scoring/scoring.h"
#include "test_files.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <tuple>
#include <numbers>

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Olive = qRgb(128, 128, 0);
const QRgb Black = qRgb(0, 0, 0);
const QRgb White = qRgb(255, 255, 255);
const QRgb Paper = qRgb(240, 240, 240); // what paint() puts under the diagrams

QImage paint(const CircleDiagrams& diagrams, QPoint* pin = nullptr)
{
    QImage image(812, 522, QImage::Format_RGB32);
    image.fill(Paper);
    QPainter painter(&image);
    const QPoint p = paintCircleDiagrams(painter, diagrams);
    painter.end();
    if (pin)
        *pin = p;
    return image;
}

CircleDiagrams diagrams(int ownLove, int ownDominance, int guestLove, int guestDominance)
{
    CircleDiagrams d;
    d.font = QFont(QStringLiteral("Liberation Sans"));
    d.font.setPixelSize(13);
    d.own.love = ownLove;
    d.own.dominance = ownDominance;
    d.guest.love = guestLove;
    d.guest.dominance = guestDominance;
    return d;
}

// Pixels of a colour inside an octant's sector between two radii, keeping
// clear of the spokes and of the axes.
int countInSector(const QImage& image, QPoint centre, int octant, int fromRadius, int toRadius, QRgb colour)
{
    const Sector sector = octantSector(octant);
    int count = 0;
    for (int y = centre.y() - toRadius; y <= centre.y() + toRadius; ++y) {
        for (int x = centre.x() - toRadius; x <= centre.x() + toRadius; ++x) {
            const double dx = x - centre.x();
            const double dy = centre.y() - y;
            const double r = std::hypot(dx, dy);
            if (r < fromRadius || r > toRadius || std::abs(dx) < 3 || std::abs(dy) < 3)
                continue;
            double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;
            if (angle < 0)
                angle += 360.0;
            double into = angle - sector.start;
            if (into < 0)
                into += 360.0;
            if (into < 3 || into > sector.sweep - 3)
                continue;
            if (image.pixel(x, y) == colour)
                ++count;
        }
    }
    return count;
}

// The pixels within 2 px of the point `radius` px from the centre at
// `degrees` (counter-clockwise from the positive x axis, as on the screen).
QList<QPoint> around(QPoint centre, double degrees, int radius)
{
    const double a = degrees * std::numbers::pi / 180.0;
    const QPoint at = centre + QPoint(qRound(radius * std::cos(a)), -qRound(radius * std::sin(a)));
    QList<QPoint> points;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            points << at + QPoint(dx, dy);
    return points;
}

QList<QPoint> row(int y, int fromX, int toX)
{
    QList<QPoint> points;
    for (int x = fromX; x <= toX; ++x)
        points << QPoint(x, y);
    return points;
}

// The wedges and dots the colour tables are painted with: one wedge of
// 130 px in NO (14° to 58°), the dots near the centres.
CircleDiagrams tableDiagrams()
{
    CircleDiagrams d = diagrams(48, 53, 48, 53);
    d.own.wedgeRadii[7] = 130;
    d.guest.wedgeRadii[7] = 130;
    return d;
}

// Rows of a colour table: where to look, the colour that must be there, and
// the colour that must not (0 for none). `c` is the diagram's centre.
void addColourRows(QPoint c, QRgb outline, QRgb wrongOutline, QRgb dashGap)
{
    using Points = QList<QPoint>;
    // Across lines, at 30° (inside NO, clear of spokes and axes).
    QTest::newRow("outer circle") << around(c, 30, 160) << outline << wrongOutline;
    QTest::newRow("wedge arc") << around(c, 30, 130) << outline << wrongOutline;
    QTest::newRow("inner circle") << around(c, 30, 100) << outline << wrongOutline;
    // Spoke S1 runs from the centre towards (160, -40): through (80, -20).
    QTest::newRow("spoke S1") << row(c.y() - 20, c.x() + 76, c.x() + 84) << outline << wrongOutline;
    // The axes are dashed 18 on, 6 off from their start; their ends lie
    // outside the circle, where a gap shows what is painted beneath.
    QTest::newRow("vertical axis, dash below the circle") << Points { c + QPoint(0, 175) } << Olive << QRgb(0);
    QTest::newRow("vertical axis, gap below the circle") << Points { c + QPoint(0, 167) } << dashGap << QRgb(0);
    QTest::newRow("vertical axis, dash above the circle") << Points { QPoint(c.x(), 27) } << Olive << QRgb(0);
    QTest::newRow("horizontal axis, gap right of the circle") << Points { c + QPoint(163, 0) } << dashGap << QRgb(0);
    QTest::newRow("horizontal axis, dash right of the circle") << Points { c + QPoint(168, 0) } << Olive << QRgb(0);
    QTest::newRow("horizontal axis, dash left of the circle") << Points { c + QPoint(-165, 0) } << Olive << QRgb(0);
}

void checkColours(const QImage& image, const QList<QPoint>& points, QRgb expected, QRgb wrong)
{
    QStringList seen;
    bool found = false;
    for (const QPoint& p : points) {
        const QRgb colour = image.pixel(p);
        seen << QStringLiteral("(%1,%2)=%3").arg(p.x()).arg(p.y()).arg(colour & 0xffffff, 6, 16, QLatin1Char('0'));
        found = found || colour == expected;
        QVERIFY2(wrong == 0 || colour != wrong, qPrintable(seen.join(QLatin1Char(' '))));
    }
    QVERIFY2(found, qPrintable(seen.join(QLatin1Char(' '))));
}

// Text is smoothed: its pixels are blends of the text colour with what lies
// beneath (white or paper). Olive blends keep red = green above blue; black
// ones are grey.
bool oliveInk(QRgb p)
{
    return std::abs(qRed(p) - qGreen(p)) <= 2 && qBlue(p) + 20 < qRed(p);
}

bool greyInk(QRgb p)
{
    return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 200;
}

// The bounding box of the ink pixels inside `area`.
QRect inkBox(const QImage& image, const QRect& area, bool (*ink)(QRgb))
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ink(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TestCircleDiagram : public QObject {
    Q_OBJECT
private slots:
    void spokesAndSectors_data();
    void spokesAndSectors();
    void dotsAtTheirIndices_data();
    void dotsAtTheirIndices();
    void wedgesFillToTheirRadius_data();
    void wedgesFillToTheirRadius();
    void hatchDirections();
    void wedgesBySource();
    void manualScoresDrawNoGuestWedges();
    void ownColours_data();
    void ownColours();
    void guestColours_data();
    void guestColours();
    void captions_data();
    void captions();
};

void TestCircleDiagram::spokesAndSectors_data()
{
    QTest::addColumn<int>("octant");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("sweep");
    // AP from S2 to S3 (centred at 81.02°), BC from S3 to S4, ..., NO from S1 to S2.
    QTest::newRow("AP") << 0 << 57.99 << 46.04;
    QTest::newRow("BC") << 1 << 104.04 << 43.96;
    QTest::newRow("DE") << 2 << 147.99 << 46.04;
    QTest::newRow("FG") << 3 << 194.04 << 43.96;
    QTest::newRow("HI") << 4 << 237.99 << 46.04;
    QTest::newRow("JK") << 5 << 284.04 << 43.96;
    QTest::newRow("LM") << 6 << 327.99 << 46.04;
    QTest::newRow("NO") << 7 << 14.04 << 43.96;
}

void TestCircleDiagram::spokesAndSectors()
{
    QFETCH(int, octant);
    QFETCH(double, start);
    QFETCH(double, sweep);
    const Sector sector = octantSector(octant);
    QVERIFY2(std::abs(sector.start - start) < 0.005, qPrintable(QString::number(sector.start)));
    QVERIFY2(std::abs(sector.sweep - sweep) < 0.005, qPrintable(QString::number(sector.sweep)));
    if (octant == 0)
        QVERIFY(std::abs(sector.start + sector.sweep / 2 - 81.02) < 0.005);
}

void TestCircleDiagram::dotsAtTheirIndices_data()
{
    QTest::addColumn<int>("ownLove");
    QTest::addColumn<int>("ownDominance");
    QTest::addColumn<int>("guestLove");
    QTest::addColumn<int>("guestDominance");
    QTest::addColumn<QPoint>("ownDot");
    QTest::addColumn<QPoint>("guestDot");
    QTest::addColumn<QPoint>("pin");
    // x = cx - 160 + n(3.2 love) - 4, y = cy + 160 - n(3.2 dominance) - 4.
    QTest::newRow("centre 48/53, extremes 5/101")
        << 48 << 53 << 5 << 101 << QPoint(200, 176) << QPoint(452, 23) << QPoint(58, 19);
    QTest::newRow("both 0/0 before any scoring")
        << 0 << 0 << 0 << 0 << QPoint(46, 346) << QPoint(436, 346) << QPoint(42, 342);
    // 3.2 x 91 = 291.2 and 3.2 x 102 = 326.4: the dot lies outside the square, unclipped.
    QTest::newRow("manual extremes 91/102")
        << 91 << 102 << 4 << 4 << QPoint(337, 20) << QPoint(449, 333) << QPoint(55, 329);
}

void TestCircleDiagram::dotsAtTheirIndices()
{
    QFETCH(int, ownLove);
    QFETCH(int, ownDominance);
    QFETCH(int, guestLove);
    QFETCH(int, guestDominance);
    QFETCH(QPoint, ownDot);
    QFETCH(QPoint, guestDot);
    QFETCH(QPoint, pin);

    QCOMPARE(dotCentre(OwnCentre, ownLove, ownDominance), ownDot);
    QCOMPARE(dotCentre(GuestCentre, guestLove, guestDominance), guestDot);
    QCOMPARE(guestPinPosition(guestLove, guestDominance), pin);

    QPoint painted;
    const QImage image = paint(diagrams(ownLove, ownDominance, guestLove, guestDominance), &painted);
    QCOMPARE(painted, pin);
    if (image.rect().contains(ownDot))
        QCOMPARE(image.pixel(ownDot), Red);
    QCOMPARE(image.pixel(guestDot), Blue);
    // The dot is 8 px across: 6 px away from its centre there is no dot colour.
    QVERIFY(image.pixel(guestDot + QPoint(6, 0)) != Blue);
    QVERIFY(image.pixel(guestDot - QPoint(6, 0)) != Blue);
}

void TestCircleDiagram::wedgesFillToTheirRadius_data()
{
    QTest::addColumn<int>("octant");
    QTest::addColumn<int>("score");
    for (int octant : { 0, 2, 4, 6, 7 }) {
        for (int score : { 0, 7, 12, 16 })
            QTest::addRow("octant %d score %d", octant, score) << octant << score;
    }
}

void TestCircleDiagram::wedgesFillToTheirRadius()
{
    QFETCH(int, octant);
    QFETCH(int, score);
    CircleDiagrams d = diagrams(48, 53, 48, 53);
    d.own.wedgeRadii[octant] = 10 * score;
    d.guest.wedgeRadii[octant] = 10 * score;
    const QImage image = paint(d);
    const int radius = 10 * score;
    for (auto [centre, colour] : { std::pair { OwnCentre, Red }, std::pair { GuestCentre, Blue } }) {
        // Hatch inside the wedge (away from the dot near the centre) ...
        if (score > 0)
            QVERIFY(countInSector(image, centre, octant, std::max(radius - 40, 25), radius - 3, colour) > 20);
        // ... and none beyond it, up to the rim.
        QCOMPARE(countInSector(image, centre, octant, radius + 3, OuterRadius - 3, colour), 0);
        // The other octants stay empty.
        QCOMPARE(countInSector(image, centre, (octant + 3) % OctantCount, 25, OuterRadius - 3, colour), 0);
    }
}

void TestCircleDiagram::hatchDirections()
{
    CircleDiagrams d = diagrams(48, 53, 48, 53);
    d.own.wedgeRadii.fill(OuterRadius);
    d.guest.wedgeRadii.fill(OuterRadius);
    const QImage image = paint(d);
    // A hatch pixel well inside the wedge of LM (right of the centre).
    int rising = 0, falling = 0;
    for (int x = 300; x < 340; ++x) {
        for (int y = 200; y < 230; ++y) {
            if (image.pixel(x, y) != Red)
                continue;
            // Own lines rise from left to right: the next pixel up-right is red too.
            rising += image.pixel(x + 1, y - 1) == Red;
            falling += image.pixel(x + 1, y + 1) == Red;
        }
    }
    QVERIFY(rising > 20);
    QCOMPARE(falling, 0);
    rising = falling = 0;
    for (int x = 690; x < 730; ++x) {
        for (int y = 200; y < 230; ++y) {
            if (image.pixel(x, y) != Blue)
                continue;
            rising += image.pixel(x + 1, y - 1) == Blue;
            falling += image.pixel(x + 1, y + 1) == Blue;
        }
    }
    QVERIFY(falling > 20);
    QCOMPARE(rising, 0);
}

void TestCircleDiagram::wedgesBySource()
{
    ExamRecord record;
    SlotScores& own = record.scoresOf(ExamSlot::Own);
    SlotScores& guest = record.scoresOf(ExamSlot::Guest);
    own.segmentCounts = { 8, 8, 1, 2, 0, 0, 3, 0, 0, 0, 0, 0, 4, 4, 0, 1 };
    guest.segmentCounts = { 0, 1, 0, 0, 0, 0, 0, 0, 8, 7, 0, 0, 0, 0, 0, 0 };
    // Octant scores that disagree with the counts, as after a manual entry.
    own.octantScores = { 5, 6, 7, 8, -3, 10, 11, 12 };
    guest.octantScores = { 16, 16, 16, 16, 16, 16, 16, 16 };

    record.scoreSource = ScoreSourceAuto;
    CircleDiagrams d = circleDiagrams(record, QFont());
    QCOMPARE(d.own.wedgeRadii, (std::array<int, 8> { 160, 30, 0, 30, 0, 0, 80, 10 }));
    QCOMPARE(d.guest.wedgeRadii, (std::array<int, 8> { 10, 0, 0, 0, 150, 0, 0, 0 }));

    for (const QString& source : { ScoreSourceManual, QString() }) {
        record.scoreSource = source;
        d = circleDiagrams(record, QFont());
        QCOMPARE(d.own.wedgeRadii, (std::array<int, 8> { 50, 60, 70, 80, -30, 100, 110, 120 }));
        QCOMPARE(d.guest.wedgeRadii, (std::array<int, 8> {}));
    }
}

void TestCircleDiagram::manualScoresDrawNoGuestWedges()
{
    ExamRecord record;
    record.scoreSource = ScoreSourceManual;
    record.scoresOf(ExamSlot::Own).octantScores = { 16, 0, 0, 0, 0, 0, 0, 0 };
    SlotScores& guest = record.scoresOf(ExamSlot::Guest);
    guest.segmentCounts.fill(8);
    guest.love = 48;
    guest.dominance = 101;
    const QImage image = paint(circleDiagrams(record, QFont()));
    QVERIFY(countInSector(image, OwnCentre, 0, 110, 157, Red) > 20);
    for (int octant = 0; octant < OctantCount; ++octant)
        QCOMPARE(countInSector(image, GuestCentre, octant, 5, 157, Blue), 0);
    QCOMPARE(image.pixel(dotCentre(GuestCentre, 48, 101)), Blue);
}

// The Own diagram: black outlines, olive dashed axes whose gaps are white.
void TestCircleDiagram::ownColours_data()
{
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QRgb>("expected");
    QTest::addColumn<QRgb>("wrong");
    addColourRows(OwnCentre, Black, Olive, White);
}

void TestCircleDiagram::ownColours()
{
    QFETCH(QList<QPoint>, points);
    QFETCH(QRgb, expected);
    QFETCH(QRgb, wrong);
    checkColours(paint(tableDiagrams()), points, expected, wrong);
}

// The Guest diagram goes on with the pen the Own one left: olive outlines,
// and axes whose gaps let through what lies beneath.
void TestCircleDiagram::guestColours_data()
{
    QTest::addColumn<QList<QPoint>>("points");
    QTest::addColumn<QRgb>("expected");
    QTest::addColumn<QRgb>("wrong");
    addColourRows(GuestCentre, Olive, Black, Paper);
}

void TestCircleDiagram::guestColours()
{
    QFETCH(QList<QPoint>, points);
    QFETCH(QRgb, expected);
    QFETCH(QRgb, wrong);
    checkColours(paint(tableDiagrams()), points, expected, wrong);
}

void TestCircleDiagram::captions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("topLeft");
    QTest::addColumn<QRgb>("box");
    for (const auto& [centre, box, side] : { std::tuple { OwnCentre, White, "Own" },
                                             std::tuple { GuestCentre, Paper, "Guest" } }) {
        // Own captions stand on white boxes, Guest ones on nothing.
        QTest::addRow("%s DOM", side) << "DOM" << centre + QPoint(-35, 10 - centre.y()) << box;
        QTest::addRow("%s LOV", side) << "LOV" << centre + QPoint(170, 170 - centre.y()) << box;
        QTest::addRow("%s 0 of love", side) << "0" << centre + QPoint(-180, 190 - centre.y()) << box;
        QTest::addRow("%s 0 of dominance", side) << "0" << centre + QPoint(5, 360 - centre.y()) << box;
    }
}

// Olive text with its top-left corner where the layout puts it, on a white
// box in the Own diagram and on the paper beneath in the Guest one.
void TestCircleDiagram::captions()
{
    QFETCH(QString, text);
    QFETCH(QPoint, topLeft);
    QFETCH(QRgb, box);
    const CircleDiagrams d = tableDiagrams();
    const QImage image = paint(d);
    const QFontMetrics metrics(d.font);
    const QRect textBox(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
    const QRect expectedInk = metrics.tightBoundingRect(text).translated(topLeft + QPoint(0, metrics.ascent()));

    const QRect ink = inkBox(image, textBox.adjusted(-2, -2, 2, 2), oliveInk);
    QVERIFY2(!ink.isEmpty(), "no olive text");
    const auto near = [](int a, int b) { return std::abs(a - b) <= 1; };
    QVERIFY2(near(ink.left(), expectedInk.left()) && near(ink.right(), expectedInk.right())
                 && near(ink.top(), expectedInk.top()) && near(ink.bottom(), expectedInk.bottom()),
             qPrintable(QStringLiteral("ink %1,%2 %3x%4, expected %5,%6 %7x%8")
                            .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                            .arg(expectedInk.x()).arg(expectedInk.y()).arg(expectedInk.width())
                            .arg(expectedInk.height())));
    QVERIFY(inkBox(image, textBox, greyInk).isEmpty());
    // The box: its corners inside, the paper just outside.
    QCOMPARE(image.pixel(textBox.topLeft()), box);
    QCOMPARE(image.pixel(textBox.bottomRight()), box);
    QCOMPARE(image.pixel(textBox.topLeft() - QPoint(1, 1)), Paper);
    QCOMPARE(image.pixel(textBox.bottomRight() + QPoint(1, 1)), Paper);
}

ORMIX_PAINT_TEST_MAIN(TestCircleDiagram)
#include "test_circle_diagram.moc"
