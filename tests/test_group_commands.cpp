// The group and course modes of the tools: ormix-score --groups and
// ormix-report --groups / --course run as the separate programs they are,
// on archive files whose profiles are known.
#include "pdf_text.h"
#include "record/archive_format.h"
#include "test_files.h"
#include "tool_run.h"

#include <QDir>
#include <QImage>
#include <QSvgRenderer>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const QString Score = QStringLiteral(ORMIX_SCORE_BIN);
const QString Report = QStringLiteral(ORMIX_REPORT_BIN);

// The lines of standard error that are the tool's own (Qt may add some).
QStringList ownLines(const QString& tool, const QByteArray& err)
{
    const QString prefix = QFileInfo(tool).fileName() + QStringLiteral(": ");
    QStringList lines;
    for (const QString& line : QString::fromUtf8(err).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(prefix))
            lines.append(line);
    }
    return lines;
}

// A copy of a fixture with some of its content changed.
void writeArchive(const QString& path, const QString& fixture, const std::function<void(ArchiveContent&)>& change)
{
    ArchiveContent content = parseArchive(readTestFile(fixturePath(fixture)));
    change(content);
    writeTestFile(path, formatArchive(content));
}

// The words of a page in the order the PDF gives them, one blank between.
QString pageText(const PdfPage& page)
{
    QStringList words;
    for (const PdfWord& word : page)
        words.append(word.text);
    return words.join(QLatin1Char(' '));
}

// The page's rows of text from the top, each the words whose tops lie
// within a point of each other, left to right, one blank between.
QStringList pageRows(const PdfPage& page)
{
    PdfPage words = page;
    std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::lround(a.yMin) != std::lround(b.yMin) ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    QStringList rows;
    long top = -1;
    for (const PdfWord& word : words) {
        if (rows.isEmpty() || std::lround(word.yMin) != top)
            rows.append(word.text);
        else
            rows.last() += QLatin1Char(' ') + word.text;
        top = std::lround(word.yMin);
    }
    return rows;
}

const QByteArray Header = "group,n,AP,BC,DE,FG,HI,JK,LM,NO,elevation,elevation_low,elevation_high,x,x_low,x_high,"
                          "y,y_low,y_high,amplitude,amplitude_low,amplitude_high,displacement,displacement_low,"
                          "displacement_high,fit,boots,level,seed\r\n";

} // namespace

class TestGroupCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void groupRows();
    void groupedBy_data();
    void groupedBy();
    void seed();
    void usageErrors_data();
    void usageErrors();
    void missingPath_data();
    void missingPath();
    void skippedEntryNamed();
    void malformedFileWarned_data();
    void malformedFileWarned();
    void groupPlotPage();
    void coursePage();
    void pictures_data();
    void pictures();

private:
    QTemporaryDir m_dir;
};

// Six files of three topics, their profiles those of fixtures whose
// per-file rows are known:
//   kontroll (3 files, examiner "Dr. B", egyetem, male): AP = BC = NO = 16
//   Beteg (2 files, "dr. a", egyetem, female): AP = 16
//   alfa (1 file, "Dr. B", érettségi, neither): 5, 2, 2, 3, 8, 11, 14, 7
void TestGroupCommands::initTestCase()
{
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("groups")));
    const auto set = [](const char* topic, const char* examiner, const char* education, Sex sex) {
        return [=](ArchiveContent& content) {
            PersonalData& p = content.personal;
            p.topic = QString::fromUtf8(topic);
            p.examiner = QString::fromUtf8(examiner);
            p.education = QString::fromUtf8(education);
            p.sex = sex;
        };
    };
    for (const char* name : { "a1.orx", "a2.orx", "a3.orx" })
        writeArchive(m_dir.filePath(QStringLiteral("groups/") + QLatin1String(name)), QStringLiteral("score/KOVACS.orx"),
            set("kontroll", "Dr. B", "egyetem", Sex::Male));
    for (const char* name : { "b1.orx", "b2.orx" })
        writeArchive(m_dir.filePath(QStringLiteral("groups/") + QLatin1String(name)), QStringLiteral("score/b.x.or2"),
            set("Beteg", "dr. a", "egyetem", Sex::Female));
    writeArchive(m_dir.filePath(QStringLiteral("groups/c1.orx")), QStringLiteral("summary/skew.orx"),
        set("alfa", "Dr. B", "érettségi", Sex::Neither));
}

// Each group's row by hand: a group of identical profiles has that profile
// as its mean, the per-file table's summary, and every resample the same,
// so each interval is the estimate itself; a group of one file has no
// intervals. The contrast is kontroll minus Beteg: BC and NO 16 more,
// elevation 6 − 2, y and amplitude 9.657 − 4, both at 90°, fit
// 0.777 − 0.286 (373.0/480 − 64/224).
void TestGroupCommands::groupRows()
{
    const ToolRun run = runTool(Score,
        { QStringLiteral("--groups"), QStringLiteral("--by"), QStringLiteral("topic"), QStringLiteral("--seed"),
            QStringLiteral("5"), QStringLiteral("--contrast"), QStringLiteral("Beteg,kontroll"), QStringLiteral("groups") },
        m_dir.path());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const QByteArray expected = Header
        + "alfa,1,5.000,2.000,2.000,3.000,8.000,11.000,14.000,7.000,"
          "6.500,,,5.298,,,-1.634,,,5.544,,,342.9,,,0.918,2000,0.95,5\r\n"
          "Beteg,2,16.000,0.000,0.000,0.000,0.000,0.000,0.000,0.000,"
          "2.000,2.000,2.000,0.000,0.000,0.000,4.000,4.000,4.000,4.000,4.000,4.000,90.0,90.0,90.0,0.286,2000,0.95,5\r\n"
          "kontroll,3,16.000,16.000,0.000,0.000,0.000,0.000,0.000,16.000,"
          "6.000,6.000,6.000,0.000,0.000,0.000,9.657,9.657,9.657,9.657,9.657,9.657,90.0,90.0,90.0,0.777,2000,0.95,5\r\n"
          "kontroll-Beteg,,0.000,16.000,0.000,0.000,0.000,0.000,0.000,16.000,"
          "4.000,4.000,4.000,0.000,0.000,0.000,5.657,5.657,5.657,5.657,5.657,5.657,0.0,0.0,0.0,0.491,2000,0.95,5\r\n";
    QCOMPARE(run.out, expected);
}

void TestGroupCommands::groupedBy_data()
{
    QTest::addColumn<QStringList>("by");
    QTest::addColumn<QStringList>("groups"); // "name,n", in the table's order
    QTest::newRow("no --by") << QStringList() << QStringList { "all,6" };
    QTest::newRow("topic") << QStringList { "--by", "topic" } << QStringList { "alfa,1", "Beteg,2", "kontroll,3" };
    QTest::newRow("examiner") << QStringList { "--by", "examiner" } << QStringList { "dr. a,2", "Dr. B,4" };
    QTest::newRow("education") << QStringList { "--by", "education" } << QStringList { "egyetem,5", "érettségi,1" };
    QTest::newRow("sex as stored") << QStringList { "--by", "sex" } << QStringList { "0,2", "1,3", "2,1" };
}

void TestGroupCommands::groupedBy()
{
    QFETCH(QStringList, by);
    QFETCH(QStringList, groups);
    // The same order whether the folder is read or its files are named in
    // another order.
    for (const QStringList& paths : { QStringList { QStringLiteral("groups") },
             QStringList { QStringLiteral("groups/c1.orx"), QStringLiteral("groups/b2.orx"), QStringLiteral("groups/a1.orx"),
                 QStringLiteral("groups/a2.orx"), QStringLiteral("groups/a3.orx"), QStringLiteral("groups/b1.orx") } }) {
        const ToolRun run = runTool(Score,
            QStringList { QStringLiteral("--groups"), QStringLiteral("--boots"), QStringLiteral("20"), QStringLiteral("--seed"),
                QStringLiteral("1") }
                + by + paths,
            m_dir.path());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith(Header));
        QStringList found;
        for (const QString& row : QString::fromUtf8(run.out).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1))
            found.append(row.section(QLatin1Char(','), 0, 1));
        QCOMPARE(found, groups);
    }
}

// Examiner "Dr. B" mixes two profiles, so its intervals depend on the draws.
void TestGroupCommands::seed()
{
    const QStringList options { QStringLiteral("--groups"), QStringLiteral("--by"), QStringLiteral("examiner"),
        QStringLiteral("--contrast"), QStringLiteral("dr. a,Dr. B") };
    // Few resamples: the interval's ends then fall between draws, so that
    // another seed shows.
    const auto seeded = [&](const char* seed) {
        return runTool(Score,
            options
                + QStringList { QStringLiteral("--boots"), QStringLiteral("10"), QStringLiteral("--seed"), QLatin1String(seed),
                    QStringLiteral("groups") },
            m_dir.path());
    };
    const ToolRun first = seeded("42");
    const ToolRun again = seeded("42");
    const ToolRun other = seeded("43");
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(first.err, QByteArray());
    QCOMPARE(again.out, first.out);
    QVERIFY(other.out != first.out);
    // The Dr. B row's elevation interval lies between the two profiles' elevations.
    const QStringList drB = QString::fromUtf8(first.out).split(QStringLiteral("\r\n"))[2].split(QLatin1Char(','));
    QCOMPARE(drB[0], QStringLiteral("Dr. B"));
    QVERIFY2(drB[11].toDouble() >= 6.0 && drB[12].toDouble() <= 6.5 && drB[11].toDouble() < drB[12].toDouble(),
        qPrintable(drB.join(QLatin1Char(','))));

    // Without --seed the seed drawn is told, and given back it repeats the table.
    const ToolRun drawn = runTool(
        Score, options + QStringList { QStringLiteral("--boots"), QStringLiteral("10"), QStringLiteral("groups") }, m_dir.path());
    QCOMPARE(drawn.exitCode, 0);
    const QRegularExpressionMatch told
        = QRegularExpression(QStringLiteral("^ormix-score: seed (\\d+)\n$")).match(QString::fromUtf8(drawn.err));
    QVERIFY2(told.hasMatch(), drawn.err.constData());
    const ToolRun repeated = seeded(told.captured(1).toLatin1().constData());
    QCOMPARE(repeated.out, drawn.out);
}

void TestGroupCommands::usageErrors_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments"); // before the folder
    QTest::addColumn<QString>("reason"); // the last line of standard error; empty: accepted
    const auto row = [](const char* name, const QString& tool, const QStringList& arguments, const char* reason) {
        QTest::newRow(name) << tool << arguments << QString::fromUtf8(reason);
    };
    const QString g = QStringLiteral("--groups");
    row("unknown field", Score, { g, "--by", "age" }, "ormix-score: --by age: the field is topic, examiner, education or sex");
    row("boots 0", Score, { g, "--boots", "0" }, "ormix-score: --boots 0: a whole number from 1 to 1000000");
    row("boots not whole", Score, { g, "--boots", "1.5" }, "ormix-score: --boots 1.5: a whole number from 1 to 1000000");
    row("boots negative", Score, { g, "--boots", "-3" }, "ormix-score: --boots -3: a whole number from 1 to 1000000");
    row("boots too many", Score, { g, "--boots", "1000001" }, "ormix-score: --boots 1000001: a whole number from 1 to 1000000");
    row("boots past int", Score, { g, "--boots", "4294967297" },
        "ormix-score: --boots 4294967297: a whole number from 1 to 1000000");
    row("level 0", Score, { g, "--level", "0" }, "ormix-score: --level 0: a share between 0 and 1, such as 0.95");
    row("level 1", Score, { g, "--level", "1" }, "ormix-score: --level 1: a share between 0 and 1, such as 0.95");
    row("level text", Score, { g, "--level", "sok" }, "ormix-score: --level sok: a share between 0 and 1, such as 0.95");
    row("level nan", Score, { g, "--level", "nan" }, "ormix-score: --level nan: a share between 0 and 1, such as 0.95");
    row("seed negative", Score, { g, "--seed", "-1" }, "ormix-score: --seed -1: a whole number from 0 to 18446744073709551615");
    row("seed 2^64", Score, { g, "--seed", "18446744073709551616" },
        "ormix-score: --seed 18446744073709551616: a whole number from 0 to 18446744073709551615");
    row("seed with a sign", Score, { g, "--seed", "+7" },
        "ormix-score: --seed +7: a whole number from 0 to 18446744073709551615");
    row("contrast of no group", Score, { g, "--by", "topic", "--contrast", "alfa,nincs" },
        "ormix-score: --contrast alfa,nincs: not two of the groups, as A,B");
    row("contrast of a group with itself", Score, { g, "--by", "topic", "--contrast", "alfa,alfa" },
        "ormix-score: --contrast alfa,alfa: a group against itself; name two different groups");
    row("report: contrast of a group with itself", Report, { g, "--contrast", "all,all" },
        "ormix-report: --contrast all,all: a group against itself; name two different groups");
    row("contrast without comma", Score, { g, "--by", "topic", "--contrast", "alfa" },
        "ormix-score: --contrast alfa: not two of the groups, as A,B");
    row("by without --groups", Score, { "--by", "topic" }, "ormix-score: --by goes with --groups or --measures");
    row("seed without --groups", Score, { "--seed", "1" }, "ormix-score: --seed goes with --groups or --measures");
    row("report: boots", Report, { g, "--boots", "x" }, "ormix-report: --boots x: a whole number from 1 to 1000000");
    row("report: contrast", Report, { g, "--contrast", "all,nincs" },
        "ormix-report: --contrast all,nincs: not two of the groups, as A,B");
    row("report: contrast with --course", Report, { "--course", "--contrast", "a,b" },
        "ormix-report: --contrast goes with --groups or --measures");
    row("report: both modes", Report, { g, "--course" }, "ormix-report: --groups and --course make different pages: give one");
    // The ends of the ranges are taken.
    row("boots 1", Score, { g, "--boots", "1" }, "");
    row("largest seed", Score, { g, "--seed", "18446744073709551615" }, "");
    row("level near 1", Score, { g, "--level", "0.999" }, "");

}

void TestGroupCommands::usageErrors()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    const QString pdf = m_dir.filePath(QStringLiteral("usage.pdf"));
    QFile::remove(pdf);
    QStringList all = arguments;
    if (all.contains(QStringLiteral("--groups")) && !all.contains(QStringLiteral("--seed")))
        all << QStringLiteral("--seed") << QStringLiteral("3");
    if (tool == Report)
        all << QStringLiteral("-o") << pdf;
    all << QStringLiteral("groups");
    const ToolRun run = runTool(tool, all, m_dir.path());
    if (reason.isEmpty()) {
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith(Header));
        return;
    }
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith("Usage: "), run.err.constData());
    QCOMPARE(ownLines(tool, run.err).last(), reason);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
}

void TestGroupCommands::missingPath_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("score: groups") << Score << QStringList { "--groups", "--seed", "1" };
    QTest::newRow("score: files") << Score << QStringList();
    QTest::newRow("report: groups") << Report << QStringList { "--groups", "-o", "nincs.pdf" };
    QTest::newRow("report: course") << Report << QStringList { "--course", "-o", "nincs.png" };
}

// Without a PATH: the usage, then the reason, as every usage error ends.
void TestGroupCommands::missingPath()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    const ToolRun run = runTool(tool, arguments, m_dir.path());
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(run.err.startsWith("Usage: "));
    QCOMPARE(ownLines(tool, run.err).last(), QFileInfo(tool).fileName() + QStringLiteral(": PATH is missing"));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
}

// An entry that cannot be read is named and skipped; the rest are grouped.
void TestGroupCommands::skippedEntryNamed()
{
    const ToolRun run = runTool(Score,
        { QStringLiteral("--groups"), QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("groups/a1.orx"),
            QStringLiteral("groups/nincs.orx"), QStringLiteral("groups/b1.orx") },
        m_dir.path());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QByteArray("ormix-score: groups/nincs.orx: File not found\n"));
    const QList<QByteArray> rows = run.out.split('\n');
    QCOMPARE(rows.size(), 3);
    QVERIFY2(rows[1].startsWith("all,2,16.000,8.000,"), rows[1].constData());
}

// A file that is no well-formed archive is grouped as it is read, and named
// with a warning; nothing was skipped, so the status stays 0.
void TestGroupCommands::malformedFileWarned_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("mode");
    QTest::newRow("ormix-score --groups") << Score << QStringList { QStringLiteral("--groups") };
    QTest::newRow("ormix-report --groups") << Report << QStringList { QStringLiteral("--groups"), QStringLiteral("-o"), QStringLiteral("w.pdf") };
    // Files of two subjects, joined as one on purpose.
    QTest::newRow("ormix-report --course") << Report << QStringList { QStringLiteral("--course"), QStringLiteral("--any-subject"), QStringLiteral("-o"), QStringLiteral("w.pdf") };
}

void TestGroupCommands::malformedFileWarned()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, mode);
    const QString name = QFileInfo(tool).fileName();
    QStringList arguments = mode;
    if (mode.first() == QLatin1String("--groups"))
        arguments << QStringLiteral("--seed") << QStringLiteral("1");
    arguments << QStringLiteral("groups/a1.orx") << fixturePath(QStringLiteral("incomplete/short.orx"));
    const ToolRun run = runTool(tool, arguments, m_dir.path());
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = ownLines(tool, run.err);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first(), name + QStringLiteral(": ") + fixturePath(QStringLiteral("incomplete/short.orx"))
                 + QStringLiteral(": warning: not a well-formed archive file (line 8 holds 58 characters instead of 128); scored as read"));
    QFile::remove(m_dir.filePath(QStringLiteral("w.pdf")));
}

void TestGroupCommands::groupPlotPage()
{
    const QString pdf = m_dir.filePath(QStringLiteral("plot/csoportok.pdf"));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("plot")));
    const ToolRun run = runTool(Report,
        { QStringLiteral("--groups"), QStringLiteral("--by"), QStringLiteral("topic"), QStringLiteral("--boots"),
            QStringLiteral("500"), QStringLiteral("--level"), QStringLiteral("0.9"), QStringLiteral("--seed"),
            QStringLiteral("5"), QStringLiteral("--contrast"), QStringLiteral("Beteg,kontroll"), QStringLiteral("-o"), pdf,
            QStringLiteral("groups"), QStringLiteral("nincs.orx") },
        m_dir.path());
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(ownLines(Report, run.err), QStringList { QStringLiteral("ormix-report: nincs.orx: File not found") });
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(pdfPageCount(pdf), 1);
    const QString text = pageText(pdfPages(pdf).first());
    for (const QString& expected : { QStringLiteral("Ormix: csoportok az interperszonális körön"),
             QStringLiteral("90%-os bootstrap-tartomány (500 újramintavétel, mag 5)"), QStringLiteral("1. alfa (n = 1)"),
             QStringLiteral("2. Beteg (n = 2)"), QStringLiteral("3. kontroll (n = 3)"),
             QStringLiteral("eleváció 6.000 [6.000, 6.000]"), QStringLiteral("szög 342.9°"),
             QStringLiteral("illeszkedés (R²) 0.286: gyenge, .70 alatt"), QStringLiteral("különbség kontroll-Beteg"),
             QStringLiteral("AP"), QStringLiteral("LM"), QStringLiteral("NO") })
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));
    QCOMPARE(text.count(QStringLiteral("gyenge")), 1);

    // To standard output: the same page, nothing beside it.
    const ToolRun out = runTool(Report,
        { QStringLiteral("--groups"), QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("-o"), QStringLiteral("-"),
            QStringLiteral("../groups") },
        m_dir.path() + QStringLiteral("/plot"));
    QCOMPARE(out.exitCode, 0);
    QVERIFY(out.out.startsWith("%PDF-"));
    QCOMPARE(
        QDir(m_dir.filePath(QStringLiteral("plot"))).entryList(QDir::Files), QStringList { QStringLiteral("csoportok.pdf") });
    const QString stdoutPdf = m_dir.filePath(QStringLiteral("plot/stdout.pdf"));
    writeTestFile(stdoutPdf, out.out);
    QVERIFY(pageText(pdfPages(stdoutPdf).first()).contains(QStringLiteral("1. all (n = 6)")));
}

// One subject's files given out of order: the course runs by the dates of
// line 3, whatever way they are written, the unreadable one last.
void TestGroupCommands::coursePage()
{
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("course")));
    struct File {
        const char* name;
        const char* fixture;
        const char* date;
        const char* topic;
    };
    const File files[] = {
        { "TOTH.orx", "score/KOVACS.orx", "2024.05.06.", "kontroll" }, { "TOTH.or1", "score/b.x.or2", "2022.01.15.", "felvétel" },
        { "TOTH.or2", "summary/skew.orx", "2023-07-01", "utánkövetés" }, { "TOTH.or3", "score/kovacs.or1", "tavasz", "egyéb" },
        { "TOTH.or4", "score/KOVACS.orx", "2025.01.10.", "kontroll" }, // at 3.'s place
        { "TOTH.or5", "score/KOVACS.orx", "2025.06.02.", "kontroll" }, // just below it
    };
    for (const File& f : files)
        writeArchive(
            m_dir.filePath(QStringLiteral("course/") + QLatin1String(f.name)), QLatin1String(f.fixture), [&](ArchiveContent& c) {
                c.personal.name = QStringLiteral("Tóth Edit");
                c.personal.examDate = QString::fromUtf8(f.date);
                c.personal.topic = QString::fromUtf8(f.topic);
                if (QLatin1String(f.name) == QLatin1String("TOTH.or5"))
                    c.answers[5] = 0; // item 6 counts for A: one AP point less
            });
    const QString pdf = m_dir.filePath(QStringLiteral("course/menet.pdf"));
    const ToolRun run = runTool(Report,
        { QStringLiteral("--course"), QStringLiteral("-o"), pdf, QStringLiteral("TOTH.or3"), QStringLiteral("TOTH.orx"),
            QStringLiteral("TOTH.or9"), QStringLiteral("TOTH.or2"), QStringLiteral("TOTH.or1"), QStringLiteral("TOTH.or4"),
            QStringLiteral("TOTH.or5") },
        m_dir.filePath(QStringLiteral("course")));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(ownLines(Report, run.err),
        (QStringList { QStringLiteral("ormix-report: TOTH.or9: File not found"),
            QStringLiteral("ormix-report: TOTH.or3: the examination date \"tavasz\" cannot be read; placed after the others") }));
    const QList<PdfPage> pages = pdfPages(pdf);
    QCOMPARE(pages.size(), 1);
    const QStringList rows = pageRows(pages.first());
    const QString text = rows.join(QLatin1Char('\n'));
    for (const QString& expected : { QStringLiteral("Ormix: a vizsgálatok menete"), QStringLiteral("Vsz. neve : Tóth Edit"),
             QStringLiteral("vizsgálatok száma : 6"), QStringLiteral("1. 2022.01.15."), QStringLiteral("2. 2023-07-01"),
             QStringLiteral("3. 2024.05.06."), QStringLiteral("4. 2025.01.10."), QStringLiteral("5. 2025.06.02."),
             QStringLiteral("6. dátum olvashatatlan") })
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
    // The table below the diagram: a row per examination in the course's
    // order, with date, topic, dominance, love and the octant scores of its
    // file's profile.
    // The changed file's scores as the per-file table gives them: dominance,
    // love, then AP .. NO (counted from the row's end, before its answered
    // column: a text may hold a comma).
    const QStringList columns
        = QString::fromUtf8(runTool(Score, { QStringLiteral("TOTH.or5") }, m_dir.filePath(QStringLiteral("course"))).out)
              .split(QStringLiteral("\r\n"))[1]
              .split(QLatin1Char(','));
    const qsizetype end = columns.size() - 1;
    QCOMPARE(columns[end - 16], QStringLiteral("15"));
    const QString perFile = (columns.mid(end - 8, 2) + columns.mid(end - 16, 8)).join(QLatin1Char(' '));
    const qsizetype head = rows.indexOf(QStringLiteral("időpont a vizsgálat tárgya D L AP BC DE FG HI JK LM NO"));
    QVERIFY2(head >= 0, qPrintable(text));
    QCOMPARE(rows.mid(head + 1),
        (QStringList { QStringLiteral("1. 2022.01.15. felvétel 73 48 16 0 0 0 0 0 0 0"),
            QStringLiteral("2. 2023-07-01 utánkövetés 46 71 5 2 2 3 8 11 14 7"),
            QStringLiteral("3. 2024.05.06. kontroll 101 48 16 16 0 0 0 0 0 16"),
            QStringLiteral("4. 2025.01.10. kontroll 101 48 16 16 0 0 0 0 0 16"),
            QStringLiteral("5. 2025.06.02. kontroll ") + perFile, QStringLiteral("6. tavasz egyéb 53 48 0 0 0 0 0 0 0 0") }));

    // The points' labels (above the table) cover one another nowhere, not
    // even those of two examinations at one place or close by.
    const double tableTop = [&] {
        for (const PdfWord& word : pages.first()) {
            if (word.text == QStringLiteral("időpont"))
                return word.yMin;
        }
        return 0.0;
    }();
    QList<QRectF> labels;
    for (const PdfWord& word : pages.first()) {
        if (word.yMin < tableTop && QRegularExpression(QStringLiteral("^(\\d{4}[.-]|dátum)")).match(word.text).hasMatch())
            labels.append(QRectF(QPointF(word.xMin, word.yMin), QPointF(word.xMax, word.yMax)));
    }
    QCOMPARE(labels.size(), 6);
    for (qsizetype i = 0; i < labels.size(); ++i) {
        for (qsizetype j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!labels[i].intersects(labels[j]), qPrintable(QStringLiteral("labels %1 and %2").arg(i).arg(j)));
    }
}

void TestGroupCommands::pictures_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("name");
    QTest::newRow("plot, PNG") << "--groups" << "csoportok.png";
    QTest::newRow("plot, SVG in capitals") << "--groups" << "csoportok.SVG";
    QTest::newRow("course, PNG in capitals") << "--course" << "menet.Png";
    QTest::newRow("course, SVG") << "--course" << "menet.svg";
}

// -o OUT.png and -o OUT.svg: the same page as a 300 dpi picture of the A4
// sheet, or as an SVG drawing; through the same writer and refusals.
void TestGroupCommands::pictures()
{
    QFETCH(QString, mode);
    QFETCH(QString, name);
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("pictures")));
    const QString path = m_dir.filePath(QStringLiteral("pictures/") + name);
    QStringList arguments = { mode, QStringLiteral("-o"), path, QStringLiteral("groups") };
    if (mode == QStringLiteral("--course"))
        arguments << QStringLiteral("--any-subject"); // the groups' files are of several subjects
    if (mode == QStringLiteral("--groups"))
        arguments << QStringLiteral("--by") << QStringLiteral("topic") << QStringLiteral("--seed") << QStringLiteral("2");
    const ToolRun run = runTool(Report, arguments, m_dir.path());
    // The groups' files have dates the course cannot read: named, nothing else.
    const QStringList said = ownLines(Report, run.err);
    QCOMPARE(said.filter(QStringLiteral("cannot be read; placed after the others")).size(), said.size());
    QCOMPARE(run.exitCode, 0);
    const QStringList names = mode == QStringLiteral("--groups")
        ? QStringList { QStringLiteral("alfa"), QStringLiteral("Beteg"), QStringLiteral("kontroll") }
        : QStringList { QStringLiteral("vizsgálatok menete"), QStringLiteral("időpont") };
    if (name.endsWith(QStringLiteral("png"), Qt::CaseInsensitive)) {
        const QImage image(path, "PNG");
        QCOMPARE(image.size(), QSize(2480, 3508));
        QCOMPARE(std::lround(image.dotsPerMeterX() * 0.0254), 300L);
        QCOMPARE(std::lround(image.dotsPerMeterY() * 0.0254), 300L);
        // White margins, ink inside them.
        QCOMPARE(image.pixelColor(20, 20), QColor(Qt::white));
        int ink = 0;
        for (int y = 0; y < image.height(); y += 7)
            for (int x = 0; x < image.width(); x += 7)
                ink += qGray(image.pixel(x, y)) < 100;
        QVERIFY(ink > 200);
    } else {
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        QCOMPARE(svg.viewBox(), QRect(0, 0, 2480, 3508));
        const QString text = QString::fromUtf8(readTestFile(path));
        for (const QString& expected : names)
            QVERIFY2(text.contains(expected), qPrintable(expected));
    }

    // A name that is not a regular file is refused as for a PDF.
    const QString folder = m_dir.filePath(QStringLiteral("pictures/mappa.") + name.section(QLatin1Char('.'), 1));
    QVERIFY(QDir().mkpath(folder));
    const ToolRun refused = runTool(Report, { mode, QStringLiteral("-o"), folder, QStringLiteral("groups") }, m_dir.path());
    QCOMPARE(refused.exitCode, 2);
    QVERIFY2(refused.err.endsWith(": not a regular file\n"), refused.err.constData());
    QVERIFY(QFileInfo(folder).isDir());
}

QTEST_GUILESS_MAIN(TestGroupCommands)
#include "test_group_commands.moc"
