#pragma once
// Outside measures for the archive's subjects: the CSV a researcher keeps
// beside the archive (a subject code column and numeric columns), its join
// to the archive files by code, and the table of each measure's
// correlations with the octant scores and their structural summary.
#include "scoring/measure_summary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

// The measures as read: one row per subject code.
struct MeasureTable {
    QStringList names;  // the measures, in the order of their columns
    QStringList codes;  // as written
    std::vector<std::vector<std::optional<double>>> values; // per row, one per measure; none for an empty cell
};

// The table in a CSV's bytes: UTF-8 (a byte order mark is skipped), or
// Windows-1250 where it is not UTF-8; fields separated by commas, or by
// semicolons when the header holds one and no comma (then a decimal comma
// is read as a dot); quoted as RFC 4180 says. The column headed "code"
// (case ignored), else the first, holds the codes; every other column is a
// measure. A cell is a decimal number or empty. The reason it is no such
// table otherwise (a cell that is no number, a code given twice, ...).
std::variant<MeasureTable, QString> parseMeasureTable(const QByteArray& bytes);

// An archive file read: its code, its group and its octant scores.
struct CodedProfile {
    QString code;
    QString group;
    std::array<std::int32_t, OctantCount> octants{};
};

// The subjects of the join and what it left out, each reason a line for
// standard error.
struct MeasureJoin {
    std::vector<MeasuredSubject> subjects;
    QStringList leftOut;
    int severalExaminations = 0; // codes with more than one file in a group
};

// Joins the files to the table's rows by code, A to Z compared with case
// ignored as in the archive's file names. A code's several files in one
// group are one subject with their mean profile. A code with files but no
// row, a row with no file, and a subject with an empty cell (left out of
// every measure, so that all measures rest on the same subjects) are named
// in `leftOut`, each kind also counted.
MeasureJoin joinMeasures(const MeasureTable& table, const std::vector<CodedProfile>& files);

// One measure's row of a group, or the contrast of two measures in it.
struct MeasureRow {
    QString group;
    SummaryRow summary; // named by the measure, "B-A" for a contrast
};

// The header, ended by CR LF: group,measure, then the group table's columns.
QByteArray measureTableHeader();
// The header and every row, each ended by CR LF, with the settings' boots,
// level and seed.
QByteArray measureTable(const std::vector<MeasureRow>& rows, const BootstrapSettings& made);
