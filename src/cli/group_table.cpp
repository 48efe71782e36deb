#include "cli/group_table.h"

#include "scoring/scoring_key.h"
#include "cli/score_table.h"
#include "pages/written_numbers.h"
#include "scoring/scoring.h"

#include <algorithm>
#include <cmath>

namespace {

// The column groups after the octant scores, each with 3 decimals but the
// displacement's 1.
constexpr int Places = 3;
constexpr int AnglePlaces = 1;

void appendValue(QByteArray& out, std::optional<double> value, int decimals)
{
    out += ',';
    appendDecimal(out, value, decimals);
}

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
    case GroupField::All:
        break;
    }
    return QStringLiteral("all");
}

GroupProfileCollector::GroupProfileCollector(GroupField field)
    : m_field(field)
{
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
    return "group,n,AP,BC,DE,FG,HI,JK,LM,NO,elevation,elevation_low,elevation_high,x,x_low,x_high,y,y_low,y_high,"
           "amplitude,amplitude_low,amplitude_high,displacement,displacement_low,displacement_high,fit\r\n";
}

void appendGroupRow(QByteArray& out, const SummaryRow& row)
{
    appendCsvField(out, row.name);
    out += ',';
    if (row.count)
        out += QByteArray::number(*row.count);
    for (const double octant : row.octants)
        appendValue(out, octant, Places);
    appendWithInterval(out, row.elevation, row.elevationInterval, Places);
    appendWithInterval(out, row.x, row.xInterval, Places);
    appendWithInterval(out, row.y, row.yInterval, Places);
    appendWithInterval(out, row.amplitude, row.amplitudeInterval, Places);
    const bool difference = !row.count;
    std::optional<Interval> angles = row.displacementInterval;
    if (angles)
        angles = writtenAngleInterval(*angles, difference);
    appendWithInterval(out, writtenAngle(row.displacement, difference), angles, AnglePlaces);
    appendValue(out, row.fit, Places);
    out += "\r\n";
}

QByteArray groupTable(const GroupAnalysis& analysis, const std::optional<SummaryRow>& contrast)
{
    QByteArray table = groupTableHeader();
    for (const SummaryRow& row : analysis.groups)
        appendGroupRow(table, row);
    if (contrast)
        appendGroupRow(table, *contrast);
    return table;
}
