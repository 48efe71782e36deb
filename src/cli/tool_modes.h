#pragma once
// The tools' modes that read every PATH before they write anything: the
// group analysis (ormix-score --groups, ormix-report --groups) with its
// options, and one subject's course (ormix-report --course). Files are read
// with the one folder reader; every entry that cannot be read is named on
// standard error, as in the per-file modes.
#include "common/tool_command_line.h"
#include "pages/course_page.h"
#include "cli/group_table.h"

#include <QByteArray>
#include <optional>

// The largest --boots: every resample's summary is kept for the contrast.
constexpr int MostResamples = 1000000;

// The options of the group modes, checked.
struct GroupOptions {
    GroupField field = GroupField::All;
    BootstrapSettings settings;
    bool seedDrawn = false;             // no --seed: drawn, and told on standard error
    std::optional<QByteArray> contrast; // "A,B" as given
};

// Adds --by FIELD, --boots N, --level P, --seed S and --contrast A,B.
void addGroupOptions(ToolCommandLine& commandLine);

// The group options given: the status to end with on a usage error (an
// unknown field, a count, share or seed that is not one, any of them
// without `groupMode`), else nothing and the options in `options`.
std::optional<int> readGroupOptions(const ToolCommandLine& commandLine, bool groupMode, GroupOptions& options);

// The groups of the files read.
struct GroupRun {
    GroupAnalysis analysis;
    std::optional<SummaryRow> contrast;
    int filesRead = 0;
    int status = ToolStatus::Done; // Skipped when an entry was named
};

// Reads every PATH, groups and analyses the files read, and tells a drawn
// seed on standard error ("NAME: seed S"). The status to end with when
// --contrast does not name two of the groups, or names one group twice (a
// usage error), else nothing.
std::optional<int> readGroups(const ToolCommandLine& commandLine, const GroupOptions& options, GroupRun& run);

// One subject's course: the files read, in the course's order.
struct CourseRun {
    std::vector<CourseExam> exams;
    int status = ToolStatus::Done; // Skipped when an entry was named
};
CourseRun readCourse(const ToolCommandLine& commandLine);
