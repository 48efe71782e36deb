#include "cli/tool_modes.h"

#include "scoring/scoring_key.h"
#include "record/archive_check.h"
#include "record/archive_folder.h"
#include "record/archive_format.h"

#include <QString>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const QString By = QStringLiteral("by");
const QString Boots = QStringLiteral("boots");
const QString Level = QStringLiteral("level");
const QString Seed = QStringLiteral("seed");
const QString Contrast = QStringLiteral("contrast");

// A whole number written with decimal digits only, nothing before or after.
template <typename Number>
std::optional<Number> decimalNumber(const QByteArray& text)
{
    Number value {};
    const char* end = text.constData() + text.size();
    if (text.isEmpty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    const auto [stop, error] = std::from_chars(text.constData(), end, value);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Every PATH through the folder reader: each file read handed on (one that
// is no well-formed archive named with a warning, as it is not skipped), each
// entry that cannot be read named. Returns the status that leaves.
int readEveryPath(const ToolCommandLine& commandLine, const std::function<void(const QString&, const QByteArray&)>& read)
{
    int status = ToolStatus::Done;
    const ArchivePathVisitor visitor {
        [&](const QString& shown, const QByteArray& bytes) {
            if (const QString warning = malformedArchiveWarning(shown, bytes); !warning.isEmpty())
                std::fprintf(stderr, "%s: %s\n", commandLine.name(), qUtf8Printable(warning));
            read(shown, bytes);
        },
        [&](const QString& shown, const QString& reason) {
            std::fprintf(stderr, "%s: %s: %s\n", commandLine.name(), qUtf8Printable(shown), qUtf8Printable(reason));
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
    commandLine.addOption(QCommandLineOption(By, QString(), QStringLiteral("FIELD")));
    commandLine.addOption(QCommandLineOption(Boots, QString(), QStringLiteral("N")));
    commandLine.addOption(QCommandLineOption(Level, QString(), QStringLiteral("P")));
    commandLine.addOption(QCommandLineOption(Seed, QString(), QStringLiteral("S")));
    commandLine.addOption(QCommandLineOption(Contrast, QString(), QStringLiteral("A,B")));
}

std::optional<int> readGroupOptions(const ToolCommandLine& commandLine, bool groupMode, GroupOptions& options)
{
    // The reasons carry the values as the command line's bytes, which the
    // usage error shows as it shows any argument.
    const auto given = [&](const QString& option) {
        return QStringLiteral("--%1 %2").arg(option, QString::fromLatin1(commandLine.value(option)));
    };
    if (!groupMode) {
        for (const QString& option : { By, Boots, Level, Seed, Contrast }) {
            if (commandLine.isSet(option))
                return commandLine.usageError(QStringLiteral("--%1 goes with --groups").arg(option));
        }
        return std::nullopt;
    }
    options = GroupOptions();
    if (commandLine.isSet(By)) {
        const std::optional<GroupField> field = groupFieldNamed(QString::fromLatin1(commandLine.value(By)));
        if (!field)
            return commandLine.usageError(given(By) + QStringLiteral(": the field is topic, examiner, education or sex"));
        options.field = *field;
    }
    if (commandLine.isSet(Boots)) {
        const std::optional<int> boots = decimalNumber<int>(commandLine.value(Boots));
        if (!boots || *boots < 1 || *boots > MostResamples)
            return commandLine.usageError(given(Boots) + QStringLiteral(": a whole number from 1 to %1").arg(MostResamples));
        options.settings.resamples = *boots;
    }
    if (commandLine.isSet(Level)) {
        bool ok = false;
        const double level = commandLine.value(Level).toDouble(&ok);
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
        options.settings.seed = freshBootstrapSeed();
        options.seedDrawn = true;
    }
    if (commandLine.isSet(Contrast))
        options.contrast = commandLine.value(Contrast);
    return std::nullopt;
}

std::optional<int> readGroups(const ToolCommandLine& commandLine, const GroupOptions& options, GroupRun& run)
{
    GroupProfileCollector collector(options.field);
    run.status = readEveryPath(commandLine, [&](const QString&, const QByteArray& bytes) {
        collector.add(parseArchive(bytes));
        ++run.filesRead;
    });
    run.analysis = analyseGroups(collector.profiles(), options.settings);
    if (options.contrast) {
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
    if (options.seedDrawn)
        std::fprintf(stderr, "%s: seed %llu\n", commandLine.name(), static_cast<unsigned long long>(options.settings.seed));
    return std::nullopt;
}

CourseRun readCourse(const ToolCommandLine& commandLine)
{
    CourseRun run;
    ExamRecord record;
    applyScoringKey(record);
    run.status = readEveryPath(commandLine, [&](const QString& shown, const QByteArray& bytes) {
        run.exams.push_back(courseExam(record, shown, parseArchive(bytes)));
    });
    orderCourse(run.exams);
    return run;
}
