// Profiles against outside measures (ormix-score --measures), run as the
// program it is, against an independent computation: long double sums,
// the summary in closed form (x and y as weighted sums, the fit as the
// cosine's share of the variation) and the bootstrap's draws made again
// from their published rule. Also how every group output says how it was
// made, and that it does not depend on the threads.
#include "test_files.h"
#include "tool_run.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>

namespace {

// The tool's path comes from a build-time macro, so the test runs the built binary as a separate
// process.
const QString Score = QStringLiteral(ORMIX_SCORE_BIN);

using Profile = std::array<long double, 8>;
struct Row {
    QStringList f;
};

QList<QStringList> csvRows(const QByteArray& out)
{
    QList<QStringList> rows;
    // Each line is trimmed, which also drops the carriage return of CRLF output, and blank lines
    // are skipped; fields are split on every comma with no quoting.
    for (const QByteArray& line : out.split('\n')) {
        if (!line.trimmed().isEmpty())
            rows.append(QString::fromUtf8(line.trimmed()).split(QLatin1Char(',')));
    }
    return rows;
}

// The octants stand at AP 90, BC 135, DE 180, FG 225, HI 270, JK 315,
// LM 0, NO 45 degrees.
constexpr long double Pi = 3.141592653589793238462643383279L;
long double angleOf(int octant)
{
    // Index order follows the field order AP, BC, DE, FG, HI, JK, LM, NO; for example octant 3,
    // FG, gives 225 degrees.
    static const int Degrees[8] = { 90, 135, 180, 225, 270, 315, 0, 45 };
    return Degrees[octant] * Pi / 180;
}

struct Summary {
    // d and fit start as NaN so that a profile with no direction leaves d undefined instead of 0.
    long double e = 0, x = 0, y = 0, a = 0, d = NAN, fit = NAN;
    bool defined = true;
};

Summary summaryOf(const Profile& r)
{
    Summary s;
    // e is the mean of the eight values; x and y are the cosine and sine weighted sums divided by
    // 4, the size of each half of the circle.
    for (int o = 0; o < 8; ++o) {
        s.e += r[o] / 8;
        s.x += r[o] * std::cos(angleOf(o)) / 4;
        s.y += r[o] * std::sin(angleOf(o)) / 4;
    }
    s.a = std::sqrt(s.x * s.x + s.y * s.y);
    // Below the threshold the vector has no usable direction, so d stays NaN and later intervals
    // skip it.
    if (s.a > 1e-15L) {
        s.d = std::atan2(s.y, s.x) * 180 / Pi;
        // atan2 returns (-180, 180]; adding 360 to a negative angle puts d in [0, 360), so -90
        // becomes 270.
        if (s.d < 0)
            s.d += 360;
    }
    long double spread = 0;
    for (int o = 0; o < 8; ++o)
        spread += (r[o] - s.e) * (r[o] - s.e);
    // fit is the share of the spread around the mean that the cosine accounts for: 4(x²+y²) over
    // the sum of squared deviations.
    s.fit = 4 * (s.x * s.x + s.y * s.y) / spread;
    return s;
}

// Pearson's r in one pass of long double sums.
bool correlations(const std::vector<std::pair<Profile, long double>>& subjects, Profile& r)
{
    const long double n = subjects.size();
    long double sv = 0, svv = 0;
    Profile ss {}, sss {}, ssv {};
    for (const auto& [p, v] : subjects) {
        sv += v;
        svv += v * v;
        for (int o = 0; o < 8; ++o) {
            ss[o] += p[o];
            sss[o] += p[o] * p[o];
            ssv[o] += p[o] * v;
        }
    }
    // n·Σv² − (Σv)² is n² times the variance, so comparing it against a small bound tests whether
    // the measure varies at all.
    const long double varV = n * svv - sv * sv;
    for (int o = 0; o < 8; ++o) {
        const long double varS = n * sss[o] - ss[o] * ss[o];
        // A sample with a constant measure or a constant octant has no correlation; a bootstrap
        // sample that draws the same subject every time fails here, and the whole resample is
        // marked undefined.
        if (varV <= 1e-12L || varS <= 1e-12L)
            return false;
        r[o] = (n * ssv[o] - ss[o] * sv) / std::sqrt(varV * varS);
    }
    return true;
}

// The draws' rule, written again.
std::uint64_t mix(std::uint64_t z)
{
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Each draw depends only on the seed, the group name and the resample number, so resamples can be
// made in any order or thread and still agree.
std::vector<std::uint32_t> drawn(std::uint64_t seed, const QByteArray& group, std::uint64_t resample, std::uint32_t n)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // The group name is hashed byte by byte with an xor-multiply step and mixed with the seed; the
    // resample number is added between two mixes.
    for (const char c : group)
        hash = (hash ^ std::uint8_t(c)) * 0x100000001b3ULL;
    std::mt19937_64 engine(mix(mix(seed ^ hash) + resample));
    std::vector<std::uint32_t> words;
    std::vector<std::uint32_t> out;
    std::size_t next = 0;
    const auto word = [&] {
        if (next == words.size()) {
            const std::uint64_t bits = engine();
            // Each 64-bit engine output is split into two 32-bit words, low half first, and the
            // words are used in that order.
            words.push_back(std::uint32_t(bits));
            words.push_back(std::uint32_t(bits >> 32));
        }
        return words[next++];
    };
    // A word is mapped to [0, n) by the high half of word × n; words whose low half falls below
    // 2^32 mod n are dropped so every index is equally likely. For n = 11 the threshold is 4.
    const std::uint64_t threshold = (std::uint64_t(1) << 32) % n;
    while (out.size() < n) {
        const std::uint64_t m = std::uint64_t(word()) * n;
        if ((m & 0xffffffffULL) >= threshold)
            out.push_back(std::uint32_t(m >> 32));
    }
    return out;
}

long double quantile(std::vector<long double> v, long double q)
{
    std::sort(v.begin(), v.end());
    // Linear interpolation between sorted values: with 300 values and q = 0.05, h is 14.95, giving
    // v[14] + 0.95 × (v[15] − v[14]).
    const long double h = (v.size() - 1) * q;
    const std::size_t lo = std::size_t(h);
    // At q = 1, or for a single value, there is no upper neighbour, so the largest value is
    // returned.
    if (lo + 1 >= v.size())
        return v.back();
    return v[lo] + (h - lo) * (v[lo + 1] - v[lo]);
}

long double turn(long double d)
{
    // Brings an angle difference into (-180, 180]: 350 becomes -10, and -190 becomes 170.
    d = std::fmod(d, 360.0L);
    if (d <= -180)
        d += 360;
    if (d > 180)
        d -= 360;
    return d;
}

QString fixed(long double value, int places)
{
    // Halves away from zero, from the value itself.
    const long double scale = places == 1 ? 10 : 1000;
    long double units = std::round(value * scale);
    // A value that rounds to zero from below would print as "-0.000"; assigning 0 clears the sign,
    // so -0.0004 at 3 places prints "0.000".
    if (units == 0)
        units = 0;
    return QString::number(double(units / scale), 'f', places);
}

QByteArray answers(QRandomGenerator& random)
{
    QByteArray line;
    for (int i = 0; i < 128; ++i)
        line += char('0' + random.bounded(2));
    return line;
}

} // namespace

class TestMeasures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void againstIndependentComputation();
    void sameOnAnyThreads_data();
    void sameOnAnyThreads();
    void madeHowSaid_data();
    void madeHowSaid();
    void measureTableRefused_data();
    void measureTableRefused();

private:
    QTemporaryDir m_dir;
};

// Twelve subjects S01..S12 of random answers, S01 examined twice; the
// measures hold S01..S11 (s05 in lower case) and X99, which has no file.
void TestMeasures::initTestCase()
{
    // The fixed seed makes the answers and measures the same in every run, so failures can be
    // repeated.
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("g")));
    QList<QByteArray> lines = readTestFile(fixturePath(QStringLiteral("score/KOVACS.orx"))).split('\n');
    QRandomGenerator random(20261214);
    const auto write = [&](const QString& name, const QByteArray& topic) {
        QList<QByteArray> l = lines;
        l[5] = topic + '\r';
        l[7] = answers(random) + '\r';
        writeTestFile(m_dir.filePath(QStringLiteral("g/") + name), l.join('\n'));
    };
    for (int i = 1; i <= 12; ++i)
        write(QStringLiteral("S%1.orx").arg(i, 2, 10, QLatin1Char('0')), i % 2 ? "topic 2" : "topic 10");
    // A second examination of S01, whose profile is averaged with the first.
    write(QStringLiteral("S01.or2"), "topic 2");
    QByteArray csv = "code,depr,anx\r\n";
    for (int i = 1; i <= 11; ++i)
        csv += QStringLiteral("%1,%2,%3\r\n")
                   .arg(i == 5 ? QStringLiteral("s05") : QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')))
                   .arg(10 + random.bounded(1000) / 100.0)
                   .arg(random.bounded(30))
                   .toUtf8();
    csv += "X99,1,2\r\n";
    writeTestFile(m_dir.filePath(QStringLiteral("m.csv")), csv);
}

void TestMeasures::againstIndependentComputation()
{
    // The subjects' octant scores from the per-file table, the measures
    // from the CSV as written.
    const ToolRun files = runTool(Score, { QStringLiteral("g") }, m_dir.path());
    QCOMPARE(files.exitCode, 0);
    std::map<QString, std::vector<Profile>> profiles;
    for (const QStringList& f : csvRows(files.out).mid(1)) {
        // Counted from the end: the examiner's line holds a comma.
        Profile p;
        for (int o = 0; o < 8; ++o)
            p[o] = f[f.size() - 17 + o].toInt();
        // Codes are upper-cased on both sides so that the measure row "s05" matches the file code
        // S05.
        profiles[f[1].toUpper()].push_back(p);
    }
    std::map<QString, std::array<long double, 2>> measures;
    for (const QStringList& f : csvRows(readTestFile(m_dir.filePath(QStringLiteral("m.csv")))).mid(1))
        measures[f[0].toUpper()] = { f[1].toDouble(), f[2].toDouble() };
    std::vector<Profile> subjectProfiles;
    std::vector<std::array<long double, 2>> subjectMeasures;
    for (const auto& [code, list] : profiles) {
        if (!measures.count(code))
            continue;
        Profile mean {};
        for (const Profile& p : list)
            for (int o = 0; o < 8; ++o)
                mean[o] += p[o] / list.size();
        subjectProfiles.push_back(mean);
        subjectMeasures.push_back(measures[code]);
    }
    // S12 has no measure row and X99 no file, leaving 11 subjects.
    QCOMPARE(subjectProfiles.size(), std::size_t(11));

    const int boots = 300;
    const ToolRun run = runTool(Score,
        { QStringLiteral("--measures"), QStringLiteral("m.csv"), QStringLiteral("--seed"), QStringLiteral("11"),
            QStringLiteral("--boots"), QString::number(boots), QStringLiteral("--level"), QStringLiteral("0.9"),
            QStringLiteral("--contrast"), QStringLiteral("depr,anx"), QStringLiteral("g") },
        m_dir.path());
    // Both sides' missing codes named, each kind counted; the status says
    // something was left out.
    QCOMPARE(run.exitCode, 1);
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.contains(QStringLiteral("ormix-score: S12: no row in the measures; its 1 file(s) left out")), run.err);
    QVERIFY(err.contains(QStringLiteral("ormix-score: 1 code(s) of the files have no row in the measures")));
    QVERIFY(err.contains(QStringLiteral("ormix-score: X99: no archive file; its row left out")));
    QVERIFY(err.contains(QStringLiteral("ormix-score: 1 row(s) of the measures have no archive file")));
    QVERIFY(err.contains(QStringLiteral("1 subject(s) with several examinations")));

    const QList<QStringList> rows = csvRows(run.out);
    // A header, one row per measure, and the contrast row.
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].join(QLatin1Char(',')).left(14), QStringLiteral("group,measure,"));

    // Estimates and resamples, both measures on the same draws.
    std::vector<std::array<Summary, 2>> resampled;
    for (int r = 0; r < boots; ++r) {
        // Both measures use the same indices for each resample, as the tool must, so the
        // contrast's paired differences are computed from matching samples.
        const std::vector<std::uint32_t> take = drawn(11, "all", std::uint64_t(r), 11);
        std::array<Summary, 2> s;
        for (int m = 0; m < 2; ++m) {
            std::vector<std::pair<Profile, long double>> sample;
            for (const std::uint32_t i : take)
                sample.push_back({ subjectProfiles[i], subjectMeasures[i][m] });
            Profile corr;
            if (!correlations(sample, corr))
                s[m].defined = false;
            else
                s[m] = summaryOf(corr);
        }
        resampled.push_back(s);
    }
    const auto interval = [&](auto value) {
        std::vector<long double> v;
        for (const auto& s : resampled)
            if (const std::optional<long double> x = value(s))
                v.push_back(*x);
        // With --level 0.9 the interval runs from the 5% to the 95% quantile; undefined resamples
        // are left out, not counted as values.
        return std::pair { quantile(v, 0.05L), quantile(v, 0.95L) };
    };
    std::array<Summary, 2> estimate;
    for (int m = 0; m < 2; ++m) {
        std::vector<std::pair<Profile, long double>> all;
        for (std::size_t i = 0; i < subjectProfiles.size(); ++i)
            all.push_back({ subjectProfiles[i], subjectMeasures[i][m] });
        Profile corr;
        QVERIFY(correlations(all, corr));
        estimate[m] = summaryOf(corr);
        const QStringList& f = rows[1 + m];
        QCOMPARE(f[0], QStringLiteral("all"));
        QCOMPARE(f[1], m == 0 ? QStringLiteral("depr") : QStringLiteral("anx"));
        QCOMPARE(f[2], QStringLiteral("11"));
        for (int o = 0; o < 8; ++o)
            QCOMPARE(f[3 + o], fixed(corr[o], 3));
        // Columns hold an estimate followed by its lower and upper bound: e at 11, x at 14, y at
        // 17, a at 20.
        const auto check = [&](int column, long double value, auto field) {
            QCOMPARE(f[column], fixed(value, 3));
            const auto [low, high] = interval([&](const std::array<Summary, 2>& s) {
                return s[m].defined ? std::optional<long double>(field(s[m])) : std::nullopt;
            });
            QCOMPARE(f[column + 1], fixed(low, 3));
            QCOMPARE(f[column + 2], fixed(high, 3));
        };
        check(11, estimate[m].e, [](const Summary& s) { return s.e; });
        check(14, estimate[m].x, [](const Summary& s) { return s.x; });
        check(17, estimate[m].y, [](const Summary& s) { return s.y; });
        check(20, estimate[m].a, [](const Summary& s) { return s.a; });
        // The displacement on the circle, around the estimate.
        const auto [low, high] = interval([&](const std::array<Summary, 2>& s) {
            return s[m].defined && !std::isnan(s[m].d) ? std::optional(turn(s[m].d - estimate[m].d)) : std::nullopt;
        });
        // The written direction and its bounds may leave [0, 360) to keep low ≤ value ≤ high, so
        // they are compared after reducing modulo 360.
        const double written = f[23].toDouble(), writtenLow = f[24].toDouble(), writtenHigh = f[25].toDouble();
        QVERIFY(writtenLow <= written && written <= writtenHigh);
        QVERIFY(writtenHigh - writtenLow < 360);
        // Adding 720 before fmod keeps negative written angles positive: -10 becomes 350.
        QCOMPARE(fixed(std::fmod(written + 720, 360.0), 1), fixed(estimate[m].d, 1));
        const auto onCircle = [](long double degrees) { return fixed(std::fmod(degrees + 720, 360.0L), 1); };
        QCOMPARE(onCircle(writtenLow), onCircle(estimate[m].d + low));
        QCOMPARE(onCircle(writtenHigh), onCircle(estimate[m].d + high));
        QCOMPARE(f[26], fixed(estimate[m].fit, 3));
        // The row ends with the number of resamples, the level and the seed it was made with.
        QCOMPARE(f.mid(27), (QStringList { QString::number(boots), QStringLiteral("0.9"), QStringLiteral("11") }));
    }
    // The contrast anx − depr from the same draws.
    const QStringList& c = rows[3];
    QCOMPARE(c[1], QStringLiteral("anx-depr"));
    // The contrast row has no single subject count, so its count field is empty.
    QCOMPARE(c[2], QString());
    QCOMPARE(c[11], fixed(estimate[1].e - estimate[0].e, 3));
    QCOMPARE(c[20], fixed(estimate[1].a - estimate[0].a, 3));
    const auto [low, high] = interval([](const std::array<Summary, 2>& s) {
        // A resample contributes only when both measures are defined in it, since the difference
        // needs both.
        return s[0].defined && s[1].defined ? std::optional(s[1].a - s[0].a) : std::nullopt;
    });
    QCOMPARE(c[21], fixed(low, 3));
    QCOMPARE(c[22], fixed(high, 3));
}

// The same seed gives the same bytes on one thread and on several, in each
// mode that resamples.
void TestMeasures::sameOnAnyThreads_data()
{
    QTest::addColumn<QStringList>("mode");
    QTest::newRow("groups") << QStringList { QStringLiteral("--groups"), QStringLiteral("--by"), QStringLiteral("topic") };
    QTest::newRow("measures") << QStringList { QStringLiteral("--measures"), QStringLiteral("m.csv"),
                                               QStringLiteral("--groups"), QStringLiteral("--by"), QStringLiteral("topic") };
}

void TestMeasures::sameOnAnyThreads()
{
    QFETCH(QStringList, mode);
    QByteArray first;
    QByteArray firstDraws;
    // The same seed on 1, 2 and 3 threads must give identical tables and identical draw files,
    // byte for byte.
    for (const char* threads : { "1", "2", "3" }) {
        const QString draws = QStringLiteral("draws-%1.csv").arg(QLatin1String(threads));
        const ToolRun run = runTool(Score,
            mode + QStringList { QStringLiteral("--seed"), QStringLiteral("99"), QStringLiteral("--boots"), QStringLiteral("501"),
                QStringLiteral("--threads"), QLatin1String(threads), QStringLiteral("--draws"), draws, QStringLiteral("g") },
            m_dir.path());
        // Either 0 or 1 is accepted, since the measures mode leaves out S12 and X99.
        QVERIFY2(run.exitCode <= 1, run.err);
        const QByteArray drawn = readTestFile(m_dir.filePath(draws));
        QVERIFY(drawn.startsWith("group,measure,resample,parameter,value,boots,level,seed\r\n"));
        // The draws file must reach resample 501 with an elevation row.
        QVERIFY(drawn.contains(",501,elevation,"));
        if (first.isEmpty()) {
            first = run.out;
            firstDraws = drawn;
        }
        QCOMPARE(run.out, first);
        QCOMPARE(drawn, firstDraws);
    }
    // "topic 2" before "topic 10": numbers sort by their value.
    QVERIFY(first.indexOf("\r\ntopic 2,") < first.indexOf("\r\ntopic 10,"));
}

// Every table says its resamples, level and seed, a drawn seed included.
void TestMeasures::madeHowSaid_data()
{
    QTest::addColumn<QStringList>("mode");
    QTest::newRow("groups") << QStringList { QStringLiteral("--groups") };
    QTest::newRow("measures") << QStringList { QStringLiteral("--measures"), QStringLiteral("m.csv") };
}

void TestMeasures::madeHowSaid()
{
    QFETCH(QStringList, mode);
    // No --seed is passed, so the tool picks one and must say which on standard error.
    const ToolRun run = runTool(Score, mode + QStringList { QStringLiteral("--boots"), QStringLiteral("20"), QStringLiteral("g") },
        m_dir.path());
    const QRegularExpression told(QStringLiteral("ormix-score: seed (\\d+)\n"));
    const QRegularExpressionMatch seed = told.match(QString::fromUtf8(run.err));
    QVERIFY2(seed.hasMatch(), run.err);
    const QList<QStringList> rows = csvRows(run.out);
    QVERIFY(rows.size() >= 2);
    QCOMPARE(rows[0].mid(rows[0].size() - 3), (QStringList { "boots", "level", "seed" }));
    for (const QStringList& row : rows.mid(1))
        QCOMPARE(row.mid(row.size() - 3), (QStringList { QStringLiteral("20"), QStringLiteral("0.95"), seed.captured(1) }));
}

// A measure table that cannot be taken as one is refused whole, with its
// reason: nothing is guessed.
void TestMeasures::measureTableRefused_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << QStringLiteral("the table is empty");
    QTest::newRow("code only") << QByteArray("code\r\nS01\r\n") << QStringLiteral("no measure");
    QTest::newRow("no number") << QByteArray("code,depr\r\nS01,sok\r\n") << QStringLiteral("line 2, depr: \"sok\" is no number");
    QTest::newRow("code twice") << QByteArray("code,depr\r\nS01,1\r\ns01,2\r\n") << QStringLiteral("the code s01 is on lines 2 and 3");
    QTest::newRow("short line") << QByteArray("code,depr\r\nS01\r\n") << QStringLiteral("line 2 has 1 fields");
}

void TestMeasures::measureTableRefused()
{
    QFETCH(QByteArray, csv);
    QFETCH(QString, reason);
    writeTestFile(m_dir.filePath(QStringLiteral("bad.csv")), csv);
    const ToolRun run = runTool(Score, { QStringLiteral("--measures"), QStringLiteral("bad.csv"), QStringLiteral("--seed"),
                                           QStringLiteral("1"), QStringLiteral("g") },
        m_dir.path());
    // Exit code 2 and an empty standard output: a refused table produces no partial result.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(run.out.isEmpty());
    // The message names the program, then the table's file, then the reason.
    QVERIFY2(QString::fromUtf8(run.err).startsWith(QStringLiteral("ormix-score: bad.csv: ") + reason), run.err);
}

QTEST_GUILESS_MAIN(TestMeasures)
#include "test_measures.moc"
