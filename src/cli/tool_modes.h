#pragma once
// The tools' modes that read every PATH before they write anything: the
// group analysis (ormix-score --groups, ormix-report --groups) with its
// options, and one subject's course (ormix-report --course). Files are read
// with the one folder reader; every entry that cannot be read is named on
// standard error, as in the per-file modes.
#include "common/tool_command_line.h"
#include "pages/course_page.h"
#include "cli/group_table.h"
#include "cli/measure_table.h"

#include <QByteArray>
#include <optional>

// The largest --boots: every resample's summary is kept for the contrast.
constexpr int MostResamples = 1000000;
// The most --threads.
constexpr int MostThreads = 256;

// The options of the group modes, checked.
struct GroupOptions {
    GroupField field = GroupField::All;
    BootstrapSettings settings;
    bool seedDrawn = false;             // no --seed: drawn, and told on standard error
    std::optional<QByteArray> contrast; // "A,B" as given
    std::optional<QByteArray> measures; // --measures FILE.csv
    std::optional<QByteArray> draws;    // --draws FILE
};

// Adds --by FIELD, --boots N, --level P, --seed S, --contrast A,B,
// --measures FILE.csv, --draws FILE and --threads N.
void addGroupOptions(ToolCommandLine& commandLine);
// Adds --any-subject.
void addCourseOptions(ToolCommandLine& commandLine);
// True when --measures is given.
bool measureMode(const ToolCommandLine& commandLine);

// The group options given: the status to end with on a usage error (an
// unknown field, a count, share or seed that is not one, any of them
// without `groupMode` or --measures), else nothing and the options in
// `options`.
std::optional<int> readGroupOptions(const ToolCommandLine& commandLine, bool groupMode, GroupOptions& options);

// The groups of the files read.
struct GroupRun {
    GroupAnalysis analysis;
    std::optional<SummaryRow> contrast;
    int filesRead = 0;
    int status = ToolStatus::Done; // Skipped when an entry was named
};

// Reads every PATH, groups and analyses the files read, and tells a drawn
// seed on standard error ("NAME: seed S"), and writes the draws where
// --draws says. The status to end with when no file could be read, when
// --contrast does not name two of the groups or names one group twice (a
// usage error), or the draws cannot be written; else nothing.
std::optional<int> readGroups(const ToolCommandLine& commandLine, const GroupOptions& options, GroupRun& run);

// "NAME: no archive file could be read; nothing written" on standard
// error; the status to end with: 2, or 1 when entries were skipped.
int nothingRead(const ToolCommandLine& commandLine, int status);

// Each measure's correlation profile, by group.
struct MeasureRun {
    std::vector<MeasureGroup> groups;
    std::vector<MeasureRow> rows; // each group's measures, then its contrast
    int status = ToolStatus::Done; // Skipped when an entry or a subject was left out
};

// Reads the measures and every PATH, joins them by code (naming on
// standard error what is left out), and analyses each group. The status to
// end with when the measures cannot be read, no file could be, no subject
// is left, or --contrast does not name two measures; else nothing.
std::optional<int> readMeasures(const ToolCommandLine& commandLine, const GroupOptions& options, MeasureRun& run);

// One subject's course: the files read, in the course's order.
struct CourseRun {
    std::vector<CourseExam> exams;
    int status = ToolStatus::Done; // Skipped when an entry was named
};
// The status to end with when no file could be read or the files are of
// several subjects (their codes differ, compared as the archive compares
// them) without --any-subject; else nothing. A date that cannot be read is
// named on standard error and marked on its examination.
std::optional<int> readCourse(const ToolCommandLine& commandLine, CourseRun& run);
