/*
 * Runs the tool modes that read every PATH before anything is written: checking the group options,
 * the group analysis, the measures joined to archive files, and one subject's course. Each mode
 * hands readEveryPath a callback for the files it reads; readEveryPath prints a warning for a
 * malformed archive but still hands the file on, names each unreadable entry and returns Skipped
 * once any entry fails. Each read function returns either a status to end with, or nothing when
 * the run struct it was given is filled for the caller. readGroupOptions has to run first, since
 * it fills the field, seed, contrast, measures and draws that readGroups and readMeasures use.
 */
#include "cli/tool_modes.h"

#include "scoring/scoring_key.h"
#include "record/archive_check.h"
#include "record/archive_folder.h"
#include "record/archive_format.h"
#include "cli/draws_table.h"
#include "common/ascii.h"
#include "common/file_writer.h"
#include "subject/date_texts.h"

#include <QFile>
#include <map>
#include <variant>

#include <QString>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// The option names without their dashes, used both to register the options and to read them back;
// AnySubject is used only by the course mode.
const QString By = QStringLiteral("by");
const QString Boots = QStringLiteral("boots");
const QString Level = QStringLiteral("level");
const QString Seed = QStringLiteral("seed");
const QString Contrast = QStringLiteral("contrast");
const QString Measures = QStringLiteral("measures");
const QString Draws = QStringLiteral("draws");
const QString Threads = QStringLiteral("threads");
const QString AnySubject = QStringLiteral("any-subject");

// A whole number written with decimal digits only, nothing before or after.
template <typename Number>
std::optional<Number> decimalNumber(const QByteArray& text)
{
    Number value {};
    const char* end = text.constData() + text.size();
    // The first-character test turns away an empty text and any sign or space before the digits,
    // so "-3" or "+3" fails even for int, and the stop check turns away anything after them, so
    // "12x" fails.
    if (text.isEmpty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    // Overflow is reported as an error, so "18446744073709551616" fails for std::uint64_t and
    // "3000000000" fails for int instead of wrapping.
    const auto [stop, error] = std::from_chars(text.constData(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Every PATH through the folder reader: each file read handed on (one that
// is no well-formed archive named with a warning, as it is not skipped), each
// entry that cannot be read named. Returns the status that leaves.
void tellSeed(const ToolCommandLine& commandLine, const GroupOptions& options)
{
    // Printed only when no --seed was given, so that the drawn seed can be seen; the cast matches
    // %llu for a 64-bit seed.
    if (options.seedDrawn)
        std::fprintf(stderr, "%s: seed %llu\n", commandLine.name(), static_cast<unsigned long long>(options.settings.seed));
}

// The draws written where --draws says, by the one writer; the status to
// end with when they could not be.
std::optional<int> writeDraws(const ToolCommandLine& commandLine, const QByteArray& path, const DrawsTable& draws)
{
    // A failed write throws RuntimeError; it is turned into a report and NotWritten, which
    // readGroups and readMeasures return as their own result, even though the run struct is
    // already filled.
    try {
        writeFileBytes(QFile::decodeName(path), draws.bytes(), FileErrorStyle::InOut);
    } catch (const RuntimeError& error) {
        commandLine.report(path, error.message());
        return ToolStatus::NotWritten;
    }
    return std::nullopt;
}

// The visitor's two lambdas capture by reference, so the status they change is this function's
// local; paths are visited in the order the command line gives them.
int readEveryPath(const ToolCommandLine& commandLine, const std::function<void(const QString&, const QByteArray&)>& read)
{
    int status = ToolStatus::Done;
    const ArchivePathVisitor visitor {
        [&](const QString& shown, const QByteArray& bytes) {
            // The warning comes before the call to read, so it is printed ahead of anything read
            // prints for the same file.
            if (const QString warning = malformedArchiveWarning(shown, bytes); !warning.isEmpty())
                std::fprintf(stderr, "%s: %s\n", commandLine.name(), qUtf8Printable(warning));
            read(shown, bytes);
        },
        [&](const QString& shown, const QString& reason) {
            std::fprintf(stderr, "%s: %s: %s\n", commandLine.name(), qUtf8Printable(shown), qUtf8Printable(reason));
            // Skipped is never set back to Done, so one bad entry among many good files still
            // marks the whole run.
            status = ToolStatus::Skipped;
        },
    };
    for (const QByteArray& path : commandLine.paths())
        readArchivePath(path, visitor);
    return status;
}

} // namespace

void addGroupOptions(ToolCommandLine& commandLine)
{
    // Each option takes a value and has an empty description; the value name such as FIELD or N is
    // the one a usage line shows.
    commandLine.addOption(QCommandLineOption(By, QString(), QStringLiteral("FIELD")));
    commandLine.addOption(QCommandLineOption(Boots, QString(), QStringLiteral("N")));
    commandLine.addOption(QCommandLineOption(Level, QString(), QStringLiteral("P")));
    commandLine.addOption(QCommandLineOption(Seed, QString(), QStringLiteral("S")));
    commandLine.addOption(QCommandLineOption(Contrast, QString(), QStringLiteral("A,B")));
    commandLine.addOption(QCommandLineOption(Measures, QString(), QStringLiteral("FILE.csv")));
    commandLine.addOption(QCommandLineOption(Draws, QString(), QStringLiteral("FILE")));
    commandLine.addOption(QCommandLineOption(Threads, QString(), QStringLiteral("N")));
}

void addCourseOptions(ToolCommandLine& commandLine)
{
    // No value name, so --any-subject is a plain switch that is either set or not.
    commandLine.addOption(QCommandLineOption(AnySubject));
}

bool measureMode(const ToolCommandLine& commandLine)
{
    return commandLine.isSet(Measures);
}

std::optional<int> readGroupOptions(const ToolCommandLine& commandLine, bool groupMode, GroupOptions& options)
{
    // The reasons carry the values as the command line's bytes, which the
    // usage error shows as it shows any argument.
    const auto given = [&](const QString& option) {
        // Rebuilds the option as it was typed, for example "--boots 0"; fromLatin1 maps each raw
        // byte to one character, so no byte is lost.
        return QStringLiteral("--%1 %2").arg(option, QString::fromLatin1(commandLine.value(option)));
    };
    // --measures implies group mode, even when the caller passed false.
    groupMode |= commandLine.isSet(Measures);
    if (!groupMode) {
        // Outside group mode any of these options is a usage error, and the first one set in this
        // list is the one named; --measures is not listed because it switches group mode on.
        for (const QString& option : { By, Boots, Level, Seed, Contrast, Draws, Threads }) {
            if (commandLine.isSet(option))
                return commandLine.usageError(QStringLiteral("--%1 goes with --groups or --measures").arg(option));
        }
        return std::nullopt;
    }
    // Reset first, so that nothing from an earlier call carries over; the defaults are the field
    // All, the default bootstrap settings and no seed drawn.
    options = GroupOptions();
    if (commandLine.isSet(By)) {
        const std::optional<GroupField> field = groupFieldNamed(QString::fromLatin1(commandLine.value(By)));
        if (!field)
            return commandLine.usageError(given(By) + QStringLiteral(": the field is topic, examiner, education or sex"));
        options.field = *field;
    }
    if (commandLine.isSet(Boots)) {
        const std::optional<int> boots = decimalNumber<int>(commandLine.value(Boots));
        // For example, --boots 0 or --boots 1000001 is refused and --boots 2000 is kept.
        if (!boots || *boots < 1 || *boots > MostResamples)
            return commandLine.usageError(given(Boots) + QStringLiteral(": a whole number from 1 to %1").arg(MostResamples));
        options.settings.resamples = *boots;
    }
    if (commandLine.isSet(Level)) {
        bool ok = false;
        const double level = commandLine.value(Level).toDouble(&ok);
        // Strictly between 0 and 1: 0.95 is kept, while 0 and 1 are refused. The isfinite test is
        // needed because a NaN fails both comparisons and would otherwise pass.
        if (!ok || !std::isfinite(level) || level <= 0 || level >= 1)
            return commandLine.usageError(given(Level) + QStringLiteral(": a share between 0 and 1, such as 0.95"));
        options.settings.level = level;
    }
    if (commandLine.isSet(Seed)) {
        const std::optional<std::uint64_t> seed = decimalNumber<std::uint64_t>(commandLine.value(Seed));
        if (!seed)
            return commandLine.usageError(given(Seed) + QStringLiteral(": a whole number from 0 to 18446744073709551615"));
        options.settings.seed = *seed;
    } else {
        // Without --seed a fresh seed is drawn and marked, so that tellSeed prints it once the
        // analysis has run.
        options.settings.seed = freshBootstrapSeed();
        options.seedDrawn = true;
    }
    // Kept as raw bytes; it can only be checked once the group or measure names are known, in
    // readGroups or readMeasures.
    if (commandLine.isSet(Contrast))
        options.contrast = commandLine.value(Contrast);
    if (commandLine.isSet(Threads)) {
        const std::optional<int> threads = decimalNumber<int>(commandLine.value(Threads));
        if (!threads || *threads < 1 || *threads > MostThreads)
            return commandLine.usageError(given(Threads) + QStringLiteral(": a whole number from 1 to %1").arg(MostThreads));
        options.settings.threads = *threads;
    }
    if (commandLine.isSet(Measures))
        options.measures = commandLine.value(Measures);
    if (commandLine.isSet(Draws))
        options.draws = commandLine.value(Draws);
    return std::nullopt;
}

std::optional<int> readGroups(const ToolCommandLine& commandLine, const GroupOptions& options, GroupRun& run)
{
    // Files are grouped by the chosen field; filesRead also counts malformed files, because
    // readEveryPath still hands them on.
    GroupProfileCollector collector(options.field);
    run.status = readEveryPath(commandLine, [&](const QString&, const QByteArray& bytes) {
        collector.add(parseArchive(bytes));
        ++run.filesRead;
    });
    // When no file was read, nothingRead decides between NotWritten and Skipped from the status
    // readEveryPath left.
    if (run.filesRead == 0)
        return nothingRead(commandLine, run.status);
    run.analysis = analyseGroups(collector.profiles(), options.settings);
    if (options.contrast) {
        // The text is decoded as UTF-8 to match the group names, but the messages show it as
        // Latin-1, as the other arguments are shown.
        const std::optional<ContrastPair> pair = findContrastGroups(run.analysis.groups, QString::fromUtf8(*options.contrast));
        if (!pair)
            return commandLine.usageError(QStringLiteral("--contrast %1: not two of the groups, as A,B")
                                              .arg(QString::fromLatin1(*options.contrast)));
        // A group against itself is all zeros with no spread: a typo, not a result.
        if (pair->a == pair->b)
            return commandLine.usageError(QStringLiteral("--contrast %1: a group against itself; name two different groups")
                                              .arg(QString::fromLatin1(*options.contrast)));
        run.contrast = contrastRow(run.analysis, pair->a, pair->b);
    }
    // The seed is told only after the contrast checks, so a usage error ends the run without
    // printing it.
    tellSeed(commandLine, options);
    if (options.draws) {
        DrawsTable draws(options.settings);
        // Index g matches analysis.groups with analysis.resamples; the second name is left empty
        // because groups carry no measure.
        for (std::size_t g = 0; g < run.analysis.groups.size(); ++g)
            draws.add(run.analysis.groups[g].name, QString(), run.analysis.resamples[g]);
        return writeDraws(commandLine, *options.draws, draws);
    }
    return std::nullopt;
}

std::optional<int> readMeasures(const ToolCommandLine& commandLine, const GroupOptions& options, MeasureRun& run)
{
    // The measures file is read before any archive, so a missing or unparsable table ends the run
    // with NotWritten before any PATH is read.
    QFile file(QFile::decodeName(*options.measures));
    if (!file.open(QIODevice::ReadOnly)) {
        commandLine.report(*options.measures, file.errorString());
        return ToolStatus::NotWritten;
    }
    const std::variant<MeasureTable, QString> parsed = parseMeasureTable(file.readAll());
    if (const QString* reason = std::get_if<QString>(&parsed)) {
        commandLine.report(*options.measures, *reason);
        return ToolStatus::NotWritten;
    }
    const MeasureTable& table = std::get<MeasureTable>(parsed);

    std::vector<CodedProfile> files;
    GroupProfileCollector collector(options.field);
    run.status = readEveryPath(commandLine, [&](const QString& shown, const QByteArray& bytes) {
        collector.add(parseArchive(bytes));
        // The key and octants come from the back of the collector's profiles right after add, so
        // they are taken as this file's profile; the code comes from the shown path.
        files.push_back({ archiveCode(shown), collector.profiles().back().key, collector.profiles().back().octants });
    });
    if (files.empty())
        return nothingRead(commandLine, run.status);
    const MeasureJoin join = joinMeasures(table, files);
    for (const QString& line : join.leftOut)
        std::fprintf(stderr, "%s: %s\n", commandLine.name(), qUtf8Printable(line));
    // A subject or file left out of the join marks the run Skipped, as an unreadable entry does.
    if (!join.leftOut.isEmpty())
        run.status = ToolStatus::Skipped;
    if (join.severalExaminations > 0)
        std::fprintf(stderr, "%s: %d subject(s) with several examinations: the mean profile of each one's files taken\n",
                     commandLine.name(), join.severalExaminations);
    if (join.subjects.empty()) {
        std::fprintf(stderr, "%s: no subject has both a file and a whole row of measures; nothing written\n",
                     commandLine.name());
        return ToolStatus::NotWritten;
    }
    run.groups = analyseMeasures(join.subjects, table.names, options.settings);
    // Rows are laid out flat: each group's measure rows, then that group's contrast row when
    // --contrast is given.
    for (const MeasureGroup& group : run.groups) {
        for (const SummaryRow& row : group.measures.groups)
            run.rows.push_back({ group.name, row });
        if (!options.contrast)
            continue;
        const std::optional<ContrastPair> pair = findContrastGroups(group.measures.groups, QString::fromUtf8(*options.contrast));
        // The contrast is checked group by group, and the first group where it fails ends the run
        // with a usage error, even after earlier groups' rows were added.
        if (!pair || pair->a == pair->b)
            return commandLine.usageError(QStringLiteral("--contrast %1: not two different measures, as A,B")
                                              .arg(QString::fromLatin1(*options.contrast)));
        run.rows.push_back({ group.name, contrastRow(group.measures, pair->a, pair->b) });
    }
    tellSeed(commandLine, options);
    if (options.draws) {
        DrawsTable draws(options.settings);
        for (const MeasureGroup& group : run.groups) {
            // Each draw is keyed by group name and measure name; index m matches measures.groups
            // with measures.resamples.
            for (std::size_t m = 0; m < group.measures.groups.size(); ++m)
                draws.add(group.name, group.measures.groups[m].name, group.measures.resamples[m]);
        }
        return writeDraws(commandLine, *options.draws, draws);
    }
    return std::nullopt;
}

int nothingRead(const ToolCommandLine& commandLine, int status)
{
    std::fprintf(stderr, "%s: no archive file could be read; nothing written\n", commandLine.name());
    // Done becomes NotWritten, while Skipped stays Skipped, so a run in which entries failed and
    // nothing was read still ends as Skipped.
    return status == ToolStatus::Done ? ToolStatus::NotWritten : ToolStatus::Skipped;
}

std::optional<int> readCourse(const ToolCommandLine& commandLine, CourseRun& run)
{
    // One record, keyed once by applyScoringKey, scores every examination in turn.
    ExamRecord record;
    applyScoringKey(record);
    run.status = readEveryPath(commandLine, [&](const QString& shown, const QByteArray& bytes) {
        run.exams.push_back(courseExam(record, shown, parseArchive(bytes)));
    });
    if (run.exams.empty())
        return nothingRead(commandLine, run.status);
    // One subject's course: files of several codes are refused, named with
    // how many files each has, unless --any-subject says they are one.
    std::map<QString, std::pair<QString, int>> codes;
    for (const CourseExam& exam : run.exams) {
        // Keys are lowercased ASCII, so "AB1" and "ab1" count as one subject. The spelling shown
        // is the one from the last file read with that key, and the map orders the list by the
        // lowercased key, for example "AB1 (2), cd2 (1)".
        auto& code = codes[asciiLower(archiveCode(exam.file))];
        code.first = archiveCode(exam.file);
        ++code.second;
    }
    if (codes.size() > 1 && !commandLine.isSet(AnySubject)) {
        QStringList named;
        for (const auto& [key, code] : codes)
            named.append(QStringLiteral("%1 (%2)").arg(code.first).arg(code.second));
        std::fprintf(stderr, "%s: the files are of %d subjects, by their codes: %s; give one subject's files, or "
                             "--any-subject\n",
                     commandLine.name(), int(codes.size()), qUtf8Printable(named.join(QStringLiteral(", "))));
        return ToolStatus::NotWritten;
    }
    for (CourseExam& exam : run.exams) {
        // Each date is marked before orderCourse, which sorts run.exams in place, so that the
        // unreadable ones can be placed after the others.
        exam.dateUnreadable = !readExamDate(exam.personal.examDate);
        if (exam.dateUnreadable)
            std::fprintf(stderr, "%s: %s: the examination date \"%s\" cannot be read; placed after the others\n",
                         commandLine.name(), qUtf8Printable(exam.file), qUtf8Printable(exam.personal.examDate));
    }
    orderCourse(run.exams);
    return std::nullopt;
}
