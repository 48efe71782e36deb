/*
 * Groups archive files by a personal-data field, scores them and writes CSV rows of group
 * summaries. GroupProfileCollector reuses one ExamRecord: it stores, segments and scores each file
 * in turn, then keeps the file's octant scores under its group key. appendGroupRow writes one
 * summary row in the column order of summaryColumns. groupTable here, and the figure and measure
 * tables, build on these two functions.
 */
#include "cli/group_table.h"

#include "scoring/scoring_key.h"
#include "cli/score_table.h"
#include "pages/written_numbers.h"
#include "scoring/scoring.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The column groups after the octant scores, each with 3 decimals but the
// displacement's 1.
constexpr int Places = 3;
constexpr int AnglePlaces = 1;

// Every value gets its leading comma even when it is empty, so the column count never changes.
void appendValue(QByteArray& out, std::optional<double> value, int decimals)
{
    out += ',';
    // An undefined value (a correlation without spread) is left empty.
    if (value && !std::isnan(*value))
        appendDecimal(out, value, decimals);
}

// A missing interval still yields two empty cells after the estimate.
void appendWithInterval(QByteArray& out, std::optional<double> value, const std::optional<Interval>& interval,
                        int decimals)
{
    appendValue(out, value, decimals);
    appendValue(out, interval ? std::optional(interval->low) : std::nullopt, decimals);
    appendValue(out, interval ? std::optional(interval->high) : std::nullopt, decimals);
}

} // namespace

std::optional<GroupField> groupFieldNamed(QStringView name)
{
    if (name == u"topic")
        return GroupField::Topic;
    if (name == u"examiner")
        return GroupField::Examiner;
    if (name == u"education")
        return GroupField::Education;
    if (name == u"sex")
        return GroupField::Sex;
    return std::nullopt;
}

QString groupKey(const ArchiveContent& content, GroupField field)
{
    switch (field) {
    case GroupField::Topic:
        return content.personal.topic;
    case GroupField::Examiner:
        return content.personal.examiner;
    case GroupField::Education:
        return content.personal.education;
    case GroupField::Sex:
        return content.storedSexLine;
    // All has no field of its own and, like any value that leaves the switch, is named "all".
    case GroupField::All:
        break;
    }
    return QStringLiteral("all");
}

GroupProfileCollector::GroupProfileCollector(GroupField field)
    : m_field(field)
{
    // The scoring key is applied once, and every add then reuses the Own slot for the next file.
    applyScoringKey(m_record);
}

void GroupProfileCollector::add(const ArchiveContent& content)
{
    storeArchiveAnswers(m_record, content, ExamSlot::Own);
    countSegments(m_record, ExamSlot::Own);
    scoreSlot(m_record, ExamSlot::Own);
    m_profiles.push_back({ groupKey(content, m_field), m_record.scoresOf(ExamSlot::Own).octantScores });
}

QByteArray groupTableHeader()
{
    return "group," + summaryColumns() + "\r\n";
}

QByteArray summaryColumns()
{
    return "n,AP,BC,DE,FG,HI,JK,LM,NO,elevation,elevation_low,elevation_high,x,x_low,x_high,y,y_low,y_high,"
           "amplitude,amplitude_low,amplitude_high,displacement,displacement_low,displacement_high,fit,"
           "boots,level,seed";
}

void appendGroupRow(QByteArray& out, const SummaryRow& row, const BootstrapSettings& made)
{
    appendCsvField(out, row.name);
    out += ',';
    // A row without a count (a contrast) leaves n empty but keeps the comma after it.
    if (row.count)
        out += QByteArray::number(*row.count);
    for (const double octant : row.octants)
        appendValue(out, octant, Places);
    appendWithInterval(out, row.elevation, row.elevationInterval, Places);
    appendWithInterval(out, row.x, row.xInterval, Places);
    appendWithInterval(out, row.y, row.yInterval, Places);
    appendWithInterval(out, row.amplitude, row.amplitudeInterval, Places);
    // The displacement goes through writtenAngleWithInterval, which is told whether the row is a
    // contrast, before it is written with one decimal.
    const WrittenAngle angle = writtenAngleWithInterval(row.displacement, row.displacementInterval, !row.count);
    appendWithInterval(out, angle.estimate, angle.interval, AnglePlaces);
    appendValue(out, row.fit, Places);
    appendProvenance(out, made);
    out += "\r\n";
}

void appendProvenance(QByteArray& out, const BootstrapSettings& made)
{
    char level[32];
    // to_chars without a precision gives the shortest form that reads back, so a level of 0.95 is
    // written as 0.95 rather than a long expansion.
    const auto end = std::to_chars(level, level + sizeof level, made.level).ptr;
    out += ',' + QByteArray::number(made.resamples) + ',' + QByteArray(level, end - level) + ','
        + QByteArray::number(quint64(made.seed));
}

QByteArray groupTable(const GroupAnalysis& analysis, const std::optional<SummaryRow>& contrast)
{
    QByteArray table = groupTableHeader();
    for (const SummaryRow& row : analysis.groups)
        appendGroupRow(table, row, analysis.settings);
    // The contrast row, if there is one, comes after every group's row.
    if (contrast)
        appendGroupRow(table, *contrast, analysis.settings);
    return table;
}
