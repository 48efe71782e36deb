// Groups of examinations: the mean profile's summary, its bootstrap
// intervals, the contrast of two groups, and the rows of the group table.
#include "cli/group_table.h"
#include "pages/written_numbers.h"
#include "scoring/group_summary.h"

#include <QCollator>
#include <QLocale>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

using Octants = std::array<std::int32_t, OctantCount>;
// Registers the eight-score array with Qt's metatype system, so that QVariant and test data
// columns can hold Octants values.
Q_DECLARE_METATYPE(Octants)

namespace {

// Indices 0 to 7 in the order of the table header's octant columns. Index o sits at 90 + 45·o
// degrees, which puts AP at 90° and LM at 0°.
enum Octant { AP, BC, DE, FG, HI, JK, LM, NO };

// Octant scores around a cosine that peaks at `degrees`, with noise of up
// to ±3 points from a generator whose sequence the standard fixes.
std::vector<GroupedProfile> sample(const QString& key, int count, double degrees, std::minstd_rand& random)
{
    // Each profile draws eight values from `random` in octant order. Successive calls therefore
    // continue one shared sequence, and a later group's scores depend on how many were drawn
    // before it.
    std::vector<GroupedProfile> profiles;
    for (int i = 0; i < count; ++i) {
        GroupedProfile p { key, {} };
        for (int o = 0; o < OctantCount; ++o) {
            // Octant o sits at 90° + 45°·o. For a peak at 60°, AP gets angle 30°, cos ≈ 0.866, and
            // rounds to 8 + 3.46 → 11 before noise.
            const double angle = (90.0 + 45.0 * o - degrees) * std::numbers::pi / 180;
            // random() % 7 yields 0..6; subtracting 3 centres the noise at −3..+3.
            const int noise = int(random() % 7) - 3;
            // The base score runs 4..12 and noise widens that to 1..15. The clamp keeps any score
            // inside the 0..16 range an octant can hold.
            p.octants[o] = std::clamp(int(std::lround(8 + 4 * std::cos(angle))) + noise, 0, 16);
        }
        profiles.push_back(p);
    }
    return profiles;
}

// `a` is taken by value so it can be appended to and returned without touching the caller's
// vector.
std::vector<GroupedProfile> join(std::vector<GroupedProfile> a, const std::vector<GroupedProfile>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The fields of a row without quoted fields, CR LF taken off.
QStringList fields(const QByteArray& row)
{
    QByteArray line = row;
    // Rows end in CR LF as the header does. The two bytes are chopped so the last field compares
    // as plain text.
    if (line.endsWith("\r\n"))
        line.chop(2);
    return QString::fromUtf8(line).split(QLatin1Char(','));
}

QByteArray rowOf(const SummaryRow& row)
{
    QByteArray out;
    // The trailing boots, level and seed columns come from default settings. In
    // undefinedFieldsStayEmpty these are written as 2000,0.95,0.
    appendGroupRow(out, row, BootstrapSettings {});
    return out;
}

bool contains(const std::optional<Interval>& interval, double value)
{
    // An absent interval contains nothing. The 1e-12 slack lets an estimate equal to an end, up to
    // rounding, still count as inside.
    return interval && interval->low <= value + 1e-12 && value <= interval->high + 1e-12;
}

double width(const std::optional<Interval>& interval)
{
    // Requires the interval to be present, since it is dereferenced unchecked.
    return interval->high - interval->low;
}

// Two files whose mean is AP 8 and every other octant 4: elevation 4.5,
// x 0, y 2/8 · 4 = 1, amplitude 1 at 90°, and R² = 1 − 10/14 (the residuals
// of 4.5 + sin θ: 2.5, ±1.207 twice, ±.5 four times, .207 twice).
const Octants UpFirst = { 10, 5, 3, 4, 4, 4, 4, 4 };
const Octants UpSecond = { 6, 3, 5, 4, 4, 4, 4, 4 };
// Their mirror towards LM: x 1, y 0, amplitude 1 at 0°.
const Octants RightFirst = { 4, 4, 4, 4, 4, 3, 10, 5 };
const Octants RightSecond = { 4, 4, 4, 4, 4, 5, 6, 3 };

} // namespace

// QTest runs each private slot as a test function. A slot ending in _data supplies the rows for
// the slot of the same name.
class TestGroupSummary : public QObject {
    Q_OBJECT
private slots:
    void meanProfileAgainstHandValues();
    void percentileRule_data();
    void percentileRule();
    void intervalsHoldTheEstimateAndShrink();
    void displacementIntervalAcrossZero();
    void sameSeedSameBytes();
    void contrastOfKnownProfiles();
    void undefinedFieldsStayEmpty();
    void groupsInHungarianOrder();
    void numbersInNamesByValue();
    void halvesRoundUp_data();
    void halvesRoundUp();
    void displacementOnItsIntervalsTurn_data();
    void displacementOnItsIntervalsTurn();
    void contrastArgument_data();
    void contrastArgument();
    void collectorGroupsByTheStoredLine();
};

void TestGroupSummary::meanProfileAgainstHandValues()
{
    // Empty settings select the defaults. Both profiles share the key "all", so they form one
    // group of two.
    const GroupAnalysis analysis
        = analyseGroups({ { QStringLiteral("all"), UpFirst }, { QStringLiteral("all"), UpSecond } }, {});
    QCOMPARE(analysis.groups.size(), size_t(1));
    const QStringList f = fields(rowOf(analysis.groups[0]));
    // The 29 columns are: name, n, 8 octants, five measures each with low and high (15), fit, and
    // boots, level and seed.
    QCOMPARE(f.size(), 29);
    QCOMPARE(f.mid(0, 10).join(QLatin1Char(',')),
             QStringLiteral("all,2,8.000,4.000,4.000,4.000,4.000,4.000,4.000,4.000"));
    QCOMPARE(f[10], QStringLiteral("4.500"));
    QCOMPARE(f[13], QStringLiteral("0.000"));
    QCOMPARE(f[16], QStringLiteral("1.000"));
    QCOMPARE(f[19], QStringLiteral("1.000"));
    QCOMPARE(f[22], QStringLiteral("90.0"));
    // The fit is 1 − 10/14 = 4/14 ≈ 0.2857, which is written 0.286.
    QCOMPARE(f[25], QStringLiteral("0.286"));
    // The elevations of the two files are 4.75 and 4.25: every resample
    // lies between them.
    QVERIFY(f[11].toDouble() >= 4.25 && f[12].toDouble() <= 4.75);
    // Each resample of two files averages to 4.25, 4.5 or 4.75, with chances ¼, ½ and ¼. The 2.5%
    // and 97.5% quantiles therefore fall on 4.25 and 4.75, strictly around 4.5.
    QVERIFY(f[11].toDouble() < 4.5 && f[12].toDouble() > 4.5);
    QCOMPARE(groupTableHeader(),
             QByteArray("group,n,AP,BC,DE,FG,HI,JK,LM,NO,elevation,elevation_low,elevation_high,x,x_low,x_high,"
                        "y,y_low,y_high,amplitude,amplitude_low,amplitude_high,displacement,displacement_low,"
                        "displacement_high,fit,boots,level,seed\r\n"));
}

void TestGroupSummary::percentileRule_data()
{
    QTest::addColumn<double>("q");
    QTest::addColumn<double>("expected");
    // Of 1, 2, 3, 4, 5 read at h = 4q between neighbours.
    QTest::newRow("lowest") << 0.0 << 1.0;
    // With q = 0.1, h = 0.4, which reads 1 + 0.4·(2 − 1) = 1.4. With q = 0.975, h = 3.9, which
    // gives 4 + 0.9·(5 − 4) = 4.9.
    QTest::newRow("between first two") << 0.1 << 1.4;
    QTest::newRow("on a value") << 0.25 << 2.0;
    QTest::newRow("between last two") << 0.975 << 4.9;
    QTest::newRow("highest") << 1.0 << 5.0;
}

void TestGroupSummary::percentileRule()
{
    QFETCH(double, q);
    QFETCH(double, expected);
    // QCOMPARE compares doubles fuzzily, so 1.4 and 4.9 match despite binary rounding.
    QCOMPARE(sortedQuantile({ 1, 2, 3, 4, 5 }, q), expected);
}

void TestGroupSummary::intervalsHoldTheEstimateAndShrink()
{
    std::minstd_rand random(7);
    std::vector<GroupedProfile> profiles;
    // The names begin with a, b and c so that sorting lists the groups from 20 to 320 files. The
    // width loop below relies on that order.
    for (const auto& [name, count] : { std::pair { "a kicsi", 20 }, { "b közepes", 80 }, { "c nagy", 320 } })
        profiles = join(profiles, sample(QString::fromUtf8(name), count, 60, random));
    // Settings in the order of the table's last columns: 2000 resamples, level 0.95, seed 11.
    const GroupAnalysis analysis = analyseGroups(profiles, { 2000, 0.95, 11 });
    QCOMPARE(analysis.groups.size(), size_t(3));
    for (const SummaryRow& g : analysis.groups) {
        QVERIFY2(contains(g.elevationInterval, g.elevation), qPrintable(g.name));
        QVERIFY2(contains(g.xInterval, g.x), qPrintable(g.name));
        QVERIFY2(contains(g.yInterval, g.y), qPrintable(g.name));
        QVERIFY2(contains(g.amplitudeInterval, g.amplitude), qPrintable(g.name));
        // No interval here crosses 0°: the ends bracket the estimate as numbers.
        QVERIFY2(contains(g.displacementInterval, *g.displacement), qPrintable(g.name));
        // The noise is symmetric around a cosine peaking at 60°, so each mean direction lies
        // within 10° of it.
        QVERIFY(std::abs(*g.displacement - 60) < 10);
    }
    for (int i = 0; i + 1 < 3; ++i) {
        const SummaryRow& smaller = analysis.groups[size_t(i)];
        const SummaryRow& larger = analysis.groups[size_t(i + 1)];
        // Each group has four times the files of the previous one, so its resampled means scatter
        // less and every interval narrows.
        QVERIFY(width(larger.elevationInterval) < width(smaller.elevationInterval));
        QVERIFY(width(larger.amplitudeInterval) < width(smaller.amplitudeInterval));
        QVERIFY(width(larger.displacementInterval) < width(smaller.displacementInterval));
    }
    // A wider level gives a wider interval from the same resamples.
    const GroupAnalysis wider = analyseGroups(profiles, { 2000, 0.99, 11 });
    // The same seed gives the same resamples. Only the quantiles read from them move outward.
    QVERIFY(width(wider.groups[0].amplitudeInterval) > width(analysis.groups[0].amplitudeInterval));
}

void TestGroupSummary::displacementIntervalAcrossZero()
{
    // Half the files lean 15° above LM, half 15° below: the mean points at
    // 0° exactly, and its resamples to either side of it.
    std::vector<GroupedProfile> profiles;
    for (int i = 0; i < 10; ++i) {
        // LM 12 and NO 8 pull this half towards NO. The next profile puts 8 on JK instead, so the
        // two halves cancel and the mean lies on LM at 0°.
        profiles.push_back({ QStringLiteral("all"), { 4, 4, 4, 4, 4, 4, 12, 8 } });
        profiles.push_back({ QStringLiteral("all"), { 4, 4, 4, 4, 4, 8, 12, 4 } });
    }
    const GroupAnalysis analysis = analyseGroups(profiles, { 2000, 0.95, 3 });
    const QStringList f = fields(rowOf(analysis.groups[0]));
    // The estimate on the interval's turn: 360.0 between its ends.
    QCOMPARE(f[22], QStringLiteral("360.0"));
    const double low = f[23].toDouble();
    const double high = f[24].toDouble();
    // Written forward around the circle: the upper end past 360, so that
    // upper minus lower is the interval's width.
    QVERIFY2(low > 340 && low < 360, qPrintable(f[23]));
    QVERIFY2(high > 360 && high < 380, qPrintable(f[24]));
    QVERIFY(high - low > 0 && high - low < 40);
    // Angles are written with exactly one decimal.
    QVERIFY(f[23].contains(QLatin1Char('.')) && f[23].section(QLatin1Char('.'), 1).size() == 1);
    QVERIFY(low <= 360 && 360 <= high);
}

// Numbers round from the value they stand for, halves away from zero,
// where the double nearest an exact half lies below it.
void TestGroupSummary::halvesRoundUp_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("1194/160") << 1194.0 / 160 << 3 << QByteArray("7.463");
    QTest::newRow("-1194/160") << -1194.0 / 160 << 3 << QByteArray("-7.463");
    // 0.0025 rounds half away from zero to 0.003, although its nearest double lies below the half.
    QTest::newRow("0.0025") << 0.0025 << 3 << QByteArray("0.003");
    QTest::newRow("1.0005") << 1.0005 << 3 << QByteArray("1.001");
    QTest::newRow("tenths, 0.35") << 0.35 << 1 << QByteArray("0.4");
    QTest::newRow("tenths, 2.25") << 2.25 << 1 << QByteArray("2.3");
    QTest::newRow("below a half") << 7.46249 << 3 << QByteArray("7.462");
    // A value that rounds to zero is written without a minus sign.
    QTest::newRow("no -0.000") << -0.0004 << 3 << QByteArray("0.000");
}

void TestGroupSummary::halvesRoundUp()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QByteArray, written);
    QByteArray out;
    // appendDecimal appends, so `out` must start empty for the comparison to hold.
    appendDecimal(out, value, decimals);
    QCOMPARE(out, written);
}

// The estimate of a displacement reads between its interval's ends.
void TestGroupSummary::displacementOnItsIntervalsTurn_data()
{
    QTest::addColumn<double>("estimate");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<bool>("difference");
    QTest::addColumn<QString>("written");
    // The interval crosses 0°, so the upper end becomes 14 + 360 = 374.0. The estimate 6.4, lying
    // past 360 on that turn, becomes 366.4.
    QTest::newRow("group across 0") << 6.4 << 359.3 << 14.0 << false << "366.4 359.3 374.0";
    QTest::newRow("group below 0") << 359.0 << 350.0 << 3.0 << false << "359.0 350.0 363.0";
    // For a difference, the signed −171.1 and −143.4 are each moved up by 360, to 188.9 and 216.6,
    // so that they follow 162.0.
    QTest::newRow("contrast across 180") << -171.1 << 162.0 << -143.4 << true << "188.9 162.0 216.6";
    QTest::newRow("inside") << 90.0 << 80.0 << 100.0 << false << "90.0 80.0 100.0";
}

void TestGroupSummary::displacementOnItsIntervalsTurn()
{
    QFETCH(double, estimate);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(bool, difference);
    QFETCH(QString, written);
    const WrittenAngle angle = writtenAngleWithInterval(estimate, Interval { low, high }, difference);
    QByteArray text;
    // Each value is written with one decimal and a trailing space. trimmed() later drops the final
    // space.
    for (const double value : { *angle.estimate, angle.interval->low, angle.interval->high }) {
        appendDecimal(text, value, 1);
        text += ' ';
    }
    QCOMPARE(QString::fromLatin1(text.trimmed()), written);
}

void TestGroupSummary::sameSeedSameBytes()
{
    std::minstd_rand random(5);
    // Both groups come from one generator in turn, so the second group's scores depend on the
    // first group's draws.
    const std::vector<GroupedProfile> first = sample(QStringLiteral("első"), 40, 200, random);
    const std::vector<GroupedProfile> second = sample(QStringLiteral("második"), 60, 300, random);
    const std::vector<GroupedProfile> both = join(first, second);
    const QByteArray table = groupTable(analyseGroups(both, { 500, 0.9, 42 }));
    // Same data and same seed must give byte-identical tables.
    QCOMPARE(groupTable(analyseGroups(both, { 500, 0.9, 42 })), table);
    QVERIFY(groupTable(analyseGroups(both, { 500, 0.9, 43 })) != table);
    // A group's resamples are its own: without the other group its row is
    // the same.
    const QByteArray alone = groupTable(analyseGroups(first, { 500, 0.9, 42 }));
    // Skipping the header leaves the lone group's row with its CR LF. Finding that row unchanged
    // inside the joint table shows that the other group did not change its resamples.
    QVERIFY(table.contains(alone.mid(groupTableHeader().size())));
}

void TestGroupSummary::contrastOfKnownProfiles()
{
    const GroupAnalysis analysis = analyseGroups({ { QStringLiteral("beteg"), UpFirst },
                                                   { QStringLiteral("beteg"), UpSecond },
                                                   { QStringLiteral("kontroll"), RightFirst },
                                                   { QStringLiteral("kontroll"), RightSecond } },
                                                 { 2000, 0.95, 9 });
    // The row is named "kontroll-beteg" and holds group 1 minus group 0. For example, AP is 4 − 8
    // = −4 and LM is 8 − 4 = 4.
    const SummaryRow contrast = contrastRow(analysis, 0, 1);
    const QStringList f = fields(rowOf(contrast));
    QCOMPARE(f.mid(0, 10).join(QLatin1Char(',')),
             QStringLiteral("kontroll-beteg,,-4.000,0.000,0.000,0.000,0.000,0.000,4.000,0.000"));
    QCOMPARE(f[10], QStringLiteral("0.000"));
    QCOMPARE(f[13], QStringLiteral("1.000"));
    QCOMPARE(f[16], QStringLiteral("-1.000"));
    // The amplitude difference is 1 − 1 = 0, although the difference of the (x, y) points, (1,
    // −1), has length √2. The column is the difference of the amplitudes.
    QCOMPARE(f[19], QStringLiteral("0.000"));
    // Displacement is 0° − 90° = −90.0, written signed rather than as 270.
    QCOMPARE(f[22], QStringLiteral("-90.0"));
    QCOMPARE(f[25], QStringLiteral("0.000"));
    QVERIFY(contains(contrast.elevationInterval, contrast.elevation));
    QVERIFY(contains(contrast.xInterval, contrast.x));
    QVERIFY(contains(contrast.yInterval, contrast.y));
    QVERIFY(contains(contrast.displacementInterval, *contrast.displacement));
    // Turned the other way round, the difference turns too.
    const SummaryRow back = contrastRow(analysis, 1, 0);
    QCOMPARE(back.name, QStringLiteral("beteg-kontroll"));
    QCOMPARE(*back.displacement, 90.0);
    // Reversing the groups negates the interval as well: the new lower end is minus the old upper
    // end.
    QCOMPARE(back.displacementInterval->low, -contrast.displacementInterval->high);
}

void TestGroupSummary::undefinedFieldsStayEmpty()
{
    // "egy" has one file and sorts before "lapos", so it is groups[0]. The two flat profiles form
    // groups[1].
    const GroupAnalysis analysis = analyseGroups({ { QStringLiteral("egy"), UpFirst },
                                                   { QStringLiteral("lapos"), { 5, 5, 5, 5, 5, 5, 5, 5 } },
                                                   { QStringLiteral("lapos"), { 7, 7, 7, 7, 7, 7, 7, 7 } } },
                                                 {});
    // One file: its values, no interval.
    QCOMPARE(QString::fromUtf8(rowOf(analysis.groups[0])),
             QStringLiteral("egy,1,10.000,5.000,3.000,4.000,4.000,4.000,4.000,4.000,4.750,,,%1,,,%2,,,%3,,,%4,,,%5,2000,0.95,0\r\n")
                 .arg(QString::number(analysis.groups[0].x, 'f', 3), QString::number(analysis.groups[0].y, 'f', 3),
                      QString::number(analysis.groups[0].amplitude, 'f', 3),
                      QString::number(*analysis.groups[0].displacement, 'f', 1),
                      QString::number(*analysis.groups[0].fit, 'f', 3)));
    // Flat: no direction, no fit; the other intervals are there.
    const QStringList flat = fields(rowOf(analysis.groups[1]));
    // The flat files' elevations are 5 and 7, so their mean is 6 and the resamples reach exactly 5
    // and 7.
    QCOMPARE(flat[10], QStringLiteral("6.000"));
    QCOMPARE(flat[11], QStringLiteral("5.000"));
    QCOMPARE(flat[12], QStringLiteral("7.000"));
    // The displacement, its two ends and the fit (columns 22 to 25) are all empty.
    QCOMPARE(flat.mid(22, 4).join(QLatin1Char(',')), QStringLiteral(",,,"));
    // A contrast with a group of one has no intervals.
    const QStringList contrast = fields(rowOf(contrastRow(analysis, 0, 1)));
    QCOMPARE(contrast[11], QString());
    QCOMPARE(contrast[22], QString());
}

void TestGroupSummary::groupsInHungarianOrder()
{
    // "b" appears twice and must become one group of two files.
    const QStringList given = { "Zoltán", "b", "Éva", "A", "ágnes", "a,1", "Béla", "C", "Ádám", "a", "b", "anna",
                                "Anna", "csak", "cukor", "Ede" };
    std::vector<GroupedProfile> profiles;
    for (const QString& name : given)
        profiles.push_back({ name, UpFirst });
    // Only 10 resamples are needed, since this test checks order alone.
    const GroupAnalysis analysis = analyseGroups(profiles, { 10, 0.95, 1 });
    QStringList names;
    for (const SummaryRow& row : analysis.groups)
        names.append(row.name);
    // The Hungarian collator's order, names it takes as equal by their code units.
    QStringList expected = given;
    expected.removeDuplicates();
    const QCollator collator(QLocale(QLocale::Hungarian, QLocale::Hungary));
    std::sort(expected.begin(), expected.end(), [&](const QString& x, const QString& y) {
        const int order = collator.compare(x, y);
        // Names the collator ranks equal are ordered by their UTF-16 code units, which gives one
        // fixed order.
        return order != 0 ? order < 0 : x < y;
    });
    QCOMPARE(names, expected);
    // Really Hungarian: accented letters beside their plain ones, "cs" a
    // letter of its own after "c".
    const auto at = [&](const char* name) { return names.indexOf(QString::fromUtf8(name)); };
    for (const char* name : { "Ádám", "ágnes", "anna", "Anna" })
        QVERIFY2(at(name) < at("b"), name);
    QVERIFY(at("Ádám") < at("anna") && at("Ede") < at("Éva") && at("Éva") < at("Zoltán"));
    QVERIFY2(at("cukor") < at("csak"), qPrintable(names.join(QLatin1Char(' '))));
    QCOMPARE(analysis.groups[size_t(at("b"))].count, 2);
    // The name holding a comma is quoted in the table. Its row follows the previous row's CR LF.
    QVERIFY(groupTable(analysis).contains("\r\n\"a,1\",1,"));
}

void TestGroupSummary::numbersInNamesByValue()
{
    std::vector<GroupedProfile> profiles;
    for (const char* name : { "csoport 10", "Csoport 9", "csoport 2", "csoport 1", "csoport", "ábra 3" })
        profiles.push_back({ QString::fromUtf8(name), UpFirst });
    QStringList names;
    for (const SummaryRow& row : analyseGroups(profiles, { 10, 0.95, 1 }).groups)
        names.append(row.name);
    // Digit runs compare by value, so 9 comes before 10. Case does not split "Csoport 9" from the
    // lowercase names, and "csoport" without a number comes first.
    QCOMPARE(names, (QStringList { QStringLiteral("ábra 3"), QStringLiteral("csoport"), QStringLiteral("csoport 1"),
                         QStringLiteral("csoport 2"), QStringLiteral("Csoport 9"), QStringLiteral("csoport 10") }));
}

void TestGroupSummary::contrastArgument_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    // Groups: 0 "a", 1 "a,b", 2 "b", 3 "b,c", 4 "c".
    QTest::newRow("plain") << "a,c" << 0 << 4;
    // Splitting at the first comma gives "c" and "a,b". Splitting at the second gives "c,a", which
    // names no group, so only one reading remains.
    QTest::newRow("comma in the second") << "c,a,b" << 4 << 1;
    QTest::newRow("two readings") << "a,b,c" << -1 << -1; // "a" and "b,c", or "a,b" and "c"
    QTest::newRow("no such group") << "a,x" << -1 << -1;
    QTest::newRow("no comma") << "a" << -1 << -1;
    // Naming the same group twice is accepted and returns that group for both sides.
    QTest::newRow("same group") << "b,b" << 2 << 2;
}

void TestGroupSummary::contrastArgument()
{
    QFETCH(QString, argument);
    QFETCH(int, a);
    QFETCH(int, b);
    std::vector<SummaryRow> groups;
    for (const char* name : { "a", "a,b", "b", "b,c", "c" }) {
        groups.emplace_back();
        groups.back().name = QString::fromUtf8(name);
    }
    const std::optional<ContrastPair> pair = findContrastGroups(groups, argument);
    // A pair is expected exactly when the row gives indices, that is, when a is zero or more.
    QCOMPARE(pair.has_value(), a >= 0);
    if (pair) {
        QCOMPARE(int(pair->a), a);
        QCOMPARE(int(pair->b), b);
    }
}

void TestGroupSummary::collectorGroupsByTheStoredLine()
{
    QVERIFY(groupFieldNamed(u"education") == GroupField::Education);
    // Lookup is by exact name: "education" is found, while "Topic" yields an empty result.
    QVERIFY(!groupFieldNamed(u"Topic"));
    ArchiveContent everything;
    everything.storedSexLine = QStringLiteral("1");
    // Every answer true fills each octant to 16.
    everything.answers.fill(AnswerTrue);
    ArchiveContent nothing;
    nothing.storedSexLine = QStringLiteral("0");
    GroupProfileCollector bySex(GroupField::Sex);
    bySex.add(everything);
    bySex.add(nothing);
    QCOMPARE(bySex.profiles().size(), size_t(2));
    // With GroupField::Sex, the key is the stored sex line's text, and profiles keep the order in
    // which they were added.
    QCOMPARE(bySex.profiles()[0].key, QStringLiteral("1"));
    QVERIFY(bySex.profiles()[0].octants == Octants({ 16, 16, 16, 16, 16, 16, 16, 16 }));
    QCOMPARE(bySex.profiles()[1].key, QStringLiteral("0"));
    // Default answers give all-zero octants.
    QVERIFY(bySex.profiles()[1].octants == Octants {});
    GroupProfileCollector all(GroupField::All);
    all.add(nothing);
    // GroupField::All puts every file under the key "all".
    QCOMPARE(all.profiles()[0].key, QStringLiteral("all"));
}

// The test runs on a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestGroupSummary)
#include "test_group_summary.moc"
