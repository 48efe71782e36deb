// ormix-score: scores archive files for research, with the program's own
// reader and scoring, and prints one CSV row per file.
#include "common/tool_command_line.h"
#include "record/archive_check.h"
#include "record/archive_folder.h"
#include "record/archive_format.h"
#include "cli/score_table.h"
#include "cli/tool_modes.h"

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// The usage text handed to ToolCommandLine in main. The statuses it lists are the ToolStatus
// values this file returns or exits with.
const char Help[] =
    "Usage: ormix-score PATH...\n"
    "       ormix-score --groups [--by FIELD] [--boots N] [--level P] [--seed S]\n"
    "                   [--contrast A,B] [--draws FILE] [--threads N] PATH...\n"
    "       ormix-score --measures FILE.csv [--groups --by FIELD] [--boots N]\n"
    "                   [--level P] [--seed S] [--contrast A,B] [--draws FILE]\n"
    "                   [--threads N] PATH...\n"
    "\n"
    "Scores Ormix archive files and prints one CSV row per file to standard\n"
    "output (UTF-8, fields quoted as RFC 4180 says, lines ending with CR LF).\n"
    "Each PATH is an archive file or a folder; of a folder its *.or? files are\n"
    "scored, in alphabetical order with case ignored.\n"
    "\n"
    "Columns:\n"
    "  file                 the path of the file\n"
    "  code                 the file name before its first '.'\n"
    "  name, birth_date, exam_date, examiner, education, topic\n"
    "                       lines 1 to 6 of the file\n"
    "  sex                  line 7 as stored (1 male, 0 female, 2 neither)\n"
    "  A,P,B,C,...,O        the 16 segment counts (0 to 8), in circle order\n"
    "  AP,BC,DE,FG,HI,JK,LM,NO  the octant scores (0 to 16)\n"
    "  dominance, love      the converted indices (0 to 100 scale)\n"
    "Then the structural summary of the octant profile, the cosine curve that\n"
    "fits the eight scores best with the octants at LM 0, NO 45, AP 90, ...,\n"
    "JK 315 degrees (3 decimals, the displacement 1, a dot before them):\n"
    "  elevation            the mean of the eight octant scores\n"
    "  x, y                 the profile's pull towards LM and towards AP:\n"
    "                       (2/8) times the sum of score*cos and score*sin\n"
    "  amplitude            how sharply the profile points one way, sqrt(x^2+y^2)\n"
    "  displacement         where it points, in degrees from 0.0 to 359.9;\n"
    "                       empty when the amplitude is zero\n"
    "  fit                  R^2, the share of the profile's variation that the\n"
    "                       fitted cosine describes; empty when\n"
    "                       all eight scores are equal\n"
    "  answered             the items answered 0 or 1 (128 in a finished\n"
    "                       examination)\n"
    "\n"
    "A text field holding a comma, a quote or any control character (tab,\n"
    "CR, LF, ...) is quoted; a NUL byte is written as U+FFFD. A name that is\n"
    "not valid UTF-8 is shown with each such byte as \\xHH.\n"
    "\n"
    "Only regular files of at most 64 KiB are read. Every file that cannot be\n"
    "read (missing, not a regular file, file too large, dangling link, link\n"
    "loop, ...) and, in a folder, every *.or? entry that is not scored, is\n"
    "named with the reason on standard error and skipped. A file that is not a\n"
    "well-formed archive (exactly 8 lines, each ended by CR LF, line 8 being 128\n"
    "characters of 0, 1 and 2) is scored as it is read and named with a warning\n"
    "and its reason on standard error; it is not skipped.\n"
    "\n"
    "With --groups, the same files are read the same way, but one CSV row per\n"
    "group is printed instead, in the same style:\n"
    "  group,n,AP,BC,DE,FG,HI,JK,LM,NO,elevation,elevation_low,elevation_high,\n"
    "  x,x_low,x_high,y,y_low,y_high,amplitude,amplitude_low,amplitude_high,\n"
    "  displacement,displacement_low,displacement_high,fit\n"
    "  group, n             the group's name and how many files it holds\n"
    "  AP,...,NO            the group's mean octant scores\n"
    "  elevation ... fit    the structural summary of that mean profile\n"
    "  _low, _high          its bootstrap interval: N resamples of the group's\n"
    "                       files drawn with replacement, the central share P\n"
    "                       of their summaries (percentiles); the displacement's\n"
    "                       taken around the circle and written forward from\n"
    "                       its lower end to its upper: one across 0 as\n"
    "                       354.0,366.0 (354.0 to 6.0), a contrast's across\n"
    "                       180 as 175.0,184.4, so high minus low is its width;\n"
    "                       empty for a group of one file or without direction\n"
    "  --by FIELD           group by the line topic, examiner, education or sex\n"
    "                       as stored; without it all files are one group \"all\";\n"
    "                       groups come in Hungarian alphabetical order\n"
    "                       (A and Á together, cs after c, ...)\n"
    "  --boots N            the number of resamples, 1 to 1000000 (2000)\n"
    "  --level P            the interval's share, between 0 and 1 (0.95)\n"
    "  --seed S             a whole number from 0 to 2^64-1: the same seed,\n"
    "                       files and options give the same table; without it\n"
    "                       a seed is drawn and told on standard error as\n"
    "                       \"ormix-score: seed S\"\n"
    "  --contrast A,B       one more row \"B-A\": each value of group B minus\n"
    "                       that of group A (n empty, the displacement in\n"
    "                       -180 to 180), with intervals from paired resamples\n"
    "  --draws FILE         also write every resample's summary to FILE, one\n"
    "                       row per resample and value (long format)\n"
    "  --threads N          the threads the resamples are shared over (every\n"
    "                       core); the output is the same on any number\n"
    "Every row ends with boots,level,seed: how it was made. Numbers round\n"
    "from their value, halves away from zero; a displacement is written on its\n"
    "interval's turn (366.4,359.3,374.0). Near zero the amplitude's interval is\n"
    "biased upwards: an amplitude cannot be negative.\n"
    "\n"
    "With --measures FILE.csv, the files are joined by their code to a CSV of\n"
    "measures (a code column and numeric columns), and one row is printed per\n"
    "group and measure: group,measure,n, the correlations of the eight octant\n"
    "scores with the measure, their structural summary with intervals from\n"
    "resampled subjects, boots,level,seed; --contrast A,B names two measures.\n"
    "Several files of one code are one subject with their mean profile; a code\n"
    "missing on either side, and a subject with an empty cell, is named on\n"
    "standard error and left out (status 1). See ormix-score(1).\n"
    "\n"
    "A text field beginning with =, +, -, @, tab or CR is written with an\n"
    "apostrophe before it, so that a spreadsheet shows it as text. A PATH\n"
    "given twice is read once, with a warning.\n"
    "\n"
    "A --by field that is not one of the four, a value that is not a number in\n"
    "its range, a --contrast that does not name two groups (or names one\n"
    "group twice), or any of these options without --groups is a usage\n"
    "error (status 2, nothing printed).\n"
    "\n"
    "Exit status:\n"
    "  0  every file was scored\n"
    "  1  some file could not be read and was skipped; the table holds the rest\n"
    "  2  the table could not be written (for example a full disk), no PATH\n"
    "     was given, or a usage error; the table is incomplete\n"
    "\n"
    "Options:\n"
    "  -h, --help           this text\n"
    "  --version            the version\n"
    "  --                   every argument after it is a PATH\n"
    "An unknown option is a usage error: this text on standard error, status 2.\n";

// Standard output in large blocks: a folder may hold many thousand files.
// A write that fails ends the program: a table cut short must not pass for
// a whole one.
class Output {
public:
    // Appends, and flushes only once the block size is reached, so most calls make no system call.
    void write(const QByteArray& bytes)
    {
        m_buffer += bytes;
        flushWhenFull();
    }
    // Rows are added to the end of the buffer in place, then flushWhenFull.
    QByteArray& buffer() { return m_buffer; }
    // Flushes at 1 << 16 = 65536 bytes or more, so a buffer of 65535 bytes waits for the next row.
    // A single large write can push the buffer past the mark before it goes out.
    void flushWhenFull()
    {
        if (m_buffer.size() >= 1 << 16)
            flush();
    }
    void flush()
    {
        // fail() does not return, so the buffer is cleared only after a write that succeeded.
        if (const int error = writeToStandardOutput(m_buffer))
            fail(error);
        m_buffer.clear();
    }
    // The last flush, and the close that may report a write delayed by the system.
    void finish()
    {
        // Whatever rows remain go out before standard output is closed.
        flush();
        // Closing makes the system report a write it had delayed. EINTR is not counted as a
        // failure. After finish(), nothing more can be written to standard output.
        if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
            fail(errno);
    }

private:
    // Exits with ToolStatus::NotWritten, the help's status 2 for a table that could not be
    // written, and never returns to the caller.
    [[noreturn]] static void fail(int error)
    {
        std::fprintf(stderr, "ormix-score: cannot write the table: %s\n", std::strerror(error));
        std::exit(ToolStatus::NotWritten);
    }

    // The rows waiting to be written; each flush empties it.
    QByteArray m_buffer;
};

// Scores paths one by one into one table. start() writes the header, scorePath() appends a row per
// file read, and finish() writes what remains and closes standard output; they must be called in
// that order.
class Scoring {
public:
    explicit Scoring(const ToolCommandLine& commandLine) : m_commandLine(commandLine) {}
    // Starts at Done and becomes Skipped at the first unreadable file; nothing sets it back.
    int status = ToolStatus::Done;

    // Must come before any scorePath, so the header is the table's first line.
    void start() { m_out.write(scoreTableHeader()); }
    void finish() { m_out.finish(); }

    void scorePath(const QByteArray& localPath)
    {
        // readArchivePath calls the first lambda for each file it reads and the second for each
        // one it skips, both with the name as shown.
        readArchivePath(localPath, { [this](const QString& shown, const QByteArray& bytes) {
                                        // The row is appended straight into the output buffer, and
                                        // flushing waits until the warning check below.
                                        m_scorer.appendRow(m_out.buffer(), shown, parseArchive(bytes));
                                        // A malformed archive still gets its row; the warning
                                        // follows that row on standard error.
                                        if (const QString warning = malformedArchiveWarning(shown, bytes);
                                            !warning.isEmpty()) {
                                            // Its row first, so the two streams stay in order.
                                            m_out.flush();
                                            std::fprintf(stderr, "%s: %s\n", m_commandLine.name(),
                                                         qUtf8Printable(warning));
                                        }
                                        // Only now may a full buffer go out, at most once per
                                        // file.
                                        m_out.flushWhenFull();
                                    },
                                     [this](const QString& shown, const QString& reason) {
                                         // Rows already scored come first, so the two streams stay in order.
                                         m_out.flush();
                                         // Names the skipped file and its reason after the tool's
                                         // name.
                                         std::fprintf(stderr, "%s: %s: %s\n", m_commandLine.name(),
                                                      qUtf8Printable(shown), qUtf8Printable(reason));
                                         // Reading goes on with the next file; only the exit
                                         // status records the skip.
                                         status = ToolStatus::Skipped;
                                     } });
    }

private:
    // Held by reference, so the command line must outlive the Scoring object, as it does in main.
    const ToolCommandLine& m_commandLine;
    Output m_out;
    // One scorer serves every file of the run.
    ArchiveScorer m_scorer;
};

// The group table: every file read first, then one row per group.
int scoreGroups(const ToolCommandLine& commandLine, const GroupOptions& options)
{
    // Unlike the per-file table, nothing is printed until every file is read, because a group's
    // row needs all of its files. A status from reading returns before any output.
    GroupRun run;
    if (const std::optional<int> status = readGroups(commandLine, options, run))
        return *status;
    Output out;
    // The whole table is built in memory and then written; a failed write exits with NotWritten
    // through Output's fail().
    out.write(groupTable(run.analysis, run.contrast));
    out.finish();
    // run.status carries a Skipped from reading through to the exit status.
    return run.status;
}

// The measure table: every file and the measures read first, then one row
// per group and measure.
int scoreMeasures(const ToolCommandLine& commandLine, const GroupOptions& options)
{
    // The measures CSV and every file are read before the first byte is printed, because the join
    // needs both sides whole.
    MeasureRun run;
    if (const std::optional<int> status = readMeasures(commandLine, options, run))
        return *status;
    Output out;
    // Each row ends with the boots, level and seed of the options' settings.
    out.write(measureTable(run.rows, options.settings));
    out.finish();
    return run.status;
}

} // namespace

// Chooses one of three tables: the measures, the groups, or one row per file.
int main(int argc, char** argv)
{
    ToolCommandLine commandLine("ormix-score", Help);
    const QString groups = QStringLiteral("groups");
    commandLine.addOption(QCommandLineOption(groups));
    addGroupOptions(commandLine);
    if (const std::optional<int> status = commandLine.parse(argc, argv))
        return *status;
    GroupOptions options;
    // Whether --groups was given tells readGroupOptions whether the group options apply.
    if (const std::optional<int> status = readGroupOptions(commandLine, commandLine.isSet(groups), options))
        return *status;
    // Measure mode is tested first, so that --measures together with --groups gives the measure
    // table split by group rather than the group table.
    if (measureMode(commandLine))
        return scoreMeasures(commandLine, options);
    if (commandLine.isSet(groups))
        return scoreGroups(commandLine, options);

    Scoring scoring(commandLine);
    // The header must be written before any path is scored.
    scoring.start();
    // Paths are read and scored in the order given, and rows go out as the buffer fills.
    for (const QByteArray& path : commandLine.paths())
        scoring.scorePath(path);
    // Flushes the last rows and closes standard output. A failure here exits with NotWritten
    // before the return below.
    scoring.finish();
    // Done, or Skipped when some file was named on standard error and left out.
    return scoring.status;
}
