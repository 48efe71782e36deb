// The structural summary: elevation, amplitude, angle and fit of a profile of
// eight octant scores.
#include "scoring/structural_summary.h"
#include "test_files.h"

#include <cmath>
#include <numbers>

using Profile = std::array<double, OctantCount>;
// Registers the eight-score array with Qt's meta-type system so that it can be a QTest data column
// in peaks_data and noDirection_data.
Q_DECLARE_METATYPE(Profile)

namespace {

// Degrees of the octants in the program's order AP, BC, ..., NO.
double octantAngle(int i)
{
    // Starts at 90 and steps 45 degrees per octant, wrapping at a full turn. For example, i = 1
    // gives 135 (BC), i = 5 gives 315 (JK), and i = 6 gives 450 - 90 = 360, which fmod turns into
    // 0 (LM).
    return std::fmod(90.0 + 45.0 * i, 360.0);
}

// Results are compared as rounded decimal text, so a check holds only to the stated number of
// decimals rather than to exact doubles.
QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

class TestStructuralSummary : public QObject {
    Q_OBJECT
private slots:
    void referenceProfile();
    void pureCosine_data();
    void pureCosine();
    void peaks_data();
    void peaks();
    void noDirection_data();
    void noDirection();
};

void TestStructuralSummary::referenceProfile()
{
    // A published profile of standardised octant scores.
    const StructuralSummary s = structuralSummary({ .374, -.572, -.520, .016, .688, 1.142, 1.578, .678 });
    // The reference values are given to three decimals, so each result is compared as
    // three-decimal text.
    QCOMPARE(fixed(s.elevation, 3), "0.423");
    QCOMPARE(fixed(s.x, 3), "0.945");
    QCOMPARE(fixed(s.y, 3), "-0.264");
    QCOMPARE(fixed(s.amplitude, 3), "0.981");
    QVERIFY(s.displacement && s.fit);
    QCOMPARE(fixed(*s.displacement, 1), "344.4");
    QCOMPARE(fixed(*s.fit, 3), "0.954");
}

void TestStructuralSummary::pureCosine_data()
{
    QTest::addColumn<double>("elevation");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<double>("angle");
    QTest::newRow("first quadrant") << 3.0 << 2.0 << 30.0;
    QTest::newRow("second quadrant") << -1.0 << 0.5 << 101.5;
    QTest::newRow("third quadrant") << 8.0 << 5.0 << 200.0;
    QTest::newRow("fourth quadrant") << 0.0 << 1.0 << 344.0;
    QTest::newRow("on octant BC") << 4.0 << 3.0 << 135.0;
    QTest::newRow("on octant LM") << 4.0 << 3.0 << 0.0;
    QTest::newRow("just below a full turn") << 1.0 << 1.0 << 359.9;
}

// Builds an exact cosine over the octant angles, so the summary must return elevation, amplitude
// and angle unchanged with a fit of 1. In the first-quadrant row, AP gets 3 + 2·cos(90 - 30) = 4.
void TestStructuralSummary::pureCosine()
{
    QFETCH(double, elevation);
    QFETCH(double, amplitude);
    QFETCH(double, angle);
    Profile profile;
    for (int i = 0; i < OctantCount; ++i)
        profile[i] = elevation + amplitude * std::cos((octantAngle(i) - angle) * std::numbers::pi / 180);

    const StructuralSummary s = structuralSummary(profile);
    QVERIFY(std::abs(s.elevation - elevation) < 1e-9);
    QVERIFY(std::abs(s.amplitude - amplitude) < 1e-9);
    QVERIFY(std::abs(s.x - amplitude * std::cos(angle * std::numbers::pi / 180)) < 1e-9);
    QVERIFY(std::abs(s.y - amplitude * std::sin(angle * std::numbers::pi / 180)) < 1e-9);
    QVERIFY(s.displacement && s.fit);
    QVERIFY2(std::abs(*s.displacement - angle) < 1e-9, qPrintable(fixed(*s.displacement, 12)));
    // The 359.9 row checks that the angle stays below a full turn. The LM row checks that zero is
    // reported as 0, not 360.
    QVERIFY(*s.displacement >= 0 && *s.displacement < 360);
    QVERIFY(std::abs(*s.fit - 1) < 1e-9);
}

void TestStructuralSummary::peaks_data()
{
    // Octant scores as the program computes them, in order AP .. NO.
    QTest::addColumn<Profile>("profile");
    QTest::addColumn<double>("displacement");
    QTest::addColumn<QString>("fit");
    // e = 2, ŝ = 2 + 4 sin θ; the residuals sum to 160 of a total 224.
    QTest::newRow("peak at AP") << Profile { 16, 0, 0, 0, 0, 0, 0, 0 } << 90.0 << "0.286";
    QTest::newRow("peak at LM, not 360") << Profile { 0, 0, 0, 0, 0, 0, 16, 0 } << 0.0 << "0.286";
    QTest::newRow("peak at JK") << Profile { 0, 0, 0, 0, 0, 16, 0, 0 } << 315.0 << "0.286";
    // Here the elevation is 6 and x = 0 because BC and NO cancel. y = 4·16·(1 + 2·0.707) ≈ 9.66,
    // and the fitted part's sum of squares is 9.66²·4 ≈ 373 of a total 480, which gives 0.777.
    QTest::newRow("AP, BC and NO full") << Profile { 16, 16, 0, 0, 0, 0, 0, 16 } << 90.0 << "0.777";
}

void TestStructuralSummary::peaks()
{
    QFETCH(Profile, profile);
    QFETCH(double, displacement);
    QFETCH(QString, fit);
    const StructuralSummary s = structuralSummary(profile);
    QVERIFY(s.displacement && s.fit);
    QVERIFY2(std::abs(*s.displacement - displacement) < 1e-9, qPrintable(fixed(*s.displacement, 12)));
    QCOMPARE(fixed(*s.fit, 3), fit);
}

void TestStructuralSummary::noDirection_data()
{
    QTest::addColumn<Profile>("profile");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<bool>("flat");
    QTest::newRow("all zero") << Profile { 0, 0, 0, 0, 0, 0, 0, 0 } << 0.0 << true;
    QTest::newRow("all sixteen") << Profile { 16, 16, 16, 16, 16, 16, 16, 16 } << 16.0 << true;
    // Eight times 0.1 sums to just under 0.8.
    QTest::newRow("all a tenth") << Profile { .1, .1, .1, .1, .1, .1, .1, .1 } << .1 << true;
    // Not flat, but no cosine in it: no angle, and the fit is zero.
    QTest::newRow("alternating") << Profile { 9, 1, 9, 1, 9, 1, 9, 1 } << 5.0 << false;
    // Octants four apart lie 180 degrees apart and hold equal scores, so every cosine term
    // cancels. The elevation is 2·(3 + 7 + 0 + 0.5)/8 = 2.625.
    QTest::newRow("opposites balance") << Profile { 3, 7, 0, 0.5, 3, 7, 0, 0.5 } << 2.625 << false;
}

void TestStructuralSummary::noDirection()
{
    QFETCH(Profile, profile);
    QFETCH(double, elevation);
    QFETCH(bool, flat);
    const StructuralSummary s = structuralSummary(profile);
    QCOMPARE(s.elevation, elevation);
    QCOMPARE(s.x, 0.0);
    QCOMPARE(s.y, 0.0);
    QCOMPARE(s.amplitude, 0.0);
    QVERIFY(!s.displacement);
    // A flat profile has no spread around its elevation, so no fit is given at all. A profile with
    // spread but no cosine part gets a fit of exactly zero instead.
    if (flat) {
        QVERIFY(!s.fit);
    } else {
        QVERIFY(s.fit);
        QCOMPARE(*s.fit, 0.0);
    }
}

QTEST_GUILESS_MAIN(TestStructuralSummary)
#include "test_structural_summary.moc"
