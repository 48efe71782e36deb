#pragma once
// The group table of archive files: the files' octant profiles gathered by
// a field of their personal data, and one CSV row per group (and for a
// contrast of two groups) with the same quoting and numbers as the per-file
// table.
#include "record/archive_format.h"
#include "scoring/group_summary.h"

#include <QByteArray>
#include <QStringView>
#include <optional>
#include <vector>

// What the files are grouped by: all in one group named "all", or one of
// the lines as stored.
enum class GroupField { All, Topic, Examiner, Education, Sex };

// "topic", "examiner", "education" or "sex"; none for any other name.
std::optional<GroupField> groupFieldNamed(QStringView name);
// The name of the file's group.
QString groupKey(const ArchiveContent& content, GroupField field);

// Scores archive files one after another with the program's own scoring
// and keeps each one's octant scores under its group's name.
class GroupProfileCollector {
public:
    explicit GroupProfileCollector(GroupField field);
    void add(const ArchiveContent& content);
    const std::vector<GroupedProfile>& profiles() const { return m_profiles; }

private:
    GroupField m_field;
    ExamRecord m_record; // the item bank's segments, the Own slot scored
    std::vector<GroupedProfile> m_profiles;
};

// The header row, ended by CR LF.
QByteArray groupTableHeader();
// The columns after the group's name: "n,AP,...,fit,boots,level,seed".
QByteArray summaryColumns();
// The row, ended by CR LF, added to the end of `out`: name, n (empty for a
// contrast), the eight mean octant scores, then each summary value with its
// interval's ends (empty where undefined) and fit, then how it was made:
// the resamples, the level and the seed.
void appendGroupRow(QByteArray& out, const SummaryRow& row, const BootstrapSettings& made);
// ",boots,level,seed" of the settings: the level as the shortest decimal
// that reads back as it (0.95).
void appendProvenance(QByteArray& out, const BootstrapSettings& made);
// The header, every group's row and the contrast's.
QByteArray groupTable(const GroupAnalysis& analysis, const std::optional<SummaryRow>& contrast = std::nullopt);
