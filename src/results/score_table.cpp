/*
 * Turns one archive file at a time into a CSV line of its scores. ArchiveScorer keeps one exam
 * record, filled with the item bank once when it is built, and each call to row() overwrites that
 * record's Own slot. The answers are stored, the segments counted and the slot scored, strictly in
 * that order, before anything is read. The row then writes the text fields, the segment counts,
 * the octant scores, the two indices and the structural summary, in the columns of
 * scoreTableHeader(). Every row ends with CRLF.
 */
#include "results/score_table.h"

#include "questionnaire/item_bank.h"
#include "scoring/scoring.h"
#include "scoring/structural_summary.h"

#include <cmath>

namespace {

// A number with a fixed count of decimals and a dot; an empty field when
// there is none. Never "-0.000": a value that rounds to zero is zero.
QByteArray decimalField(std::optional<double> value, int decimals)
{
    if (!value)
        return {};
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(*value * scale) / scale;
    // Rounding a small negative value gives −0.0, which would print as "-0.000"; for example
    // −0.0004 with 3 decimals rounds to −0.0. Assigning a literal zero turns it into +0.
    if (rounded == 0)
        rounded = 0;
    return QByteArray::number(rounded, 'f', decimals);
}

} // namespace

QByteArray csvField(const QString& text)
{
    bool quoted = false;
    bool nul = false;
    for (const QChar c : text) {
        // A field is quoted when it holds a comma, a quote or a control character, so CR and LF
        // inside a name do not split the row.
        quoted = quoted || c == QLatin1Char(',') || c == QLatin1Char('"') || c.category() == QChar::Other_Control;
        nul = nul || c.isNull();
    }
    // NUL characters become U+FFFD before encoding, so the field never holds a zero byte.
    QByteArray bytes = nul ? QString(text).replace(QChar(0), QChar(0xFFFD)).toUtf8() : text.toUtf8();
    if (quoted) {
        // Inner quotes are doubled: a"b becomes "a""b".
        bytes.replace("\"", "\"\"");
        bytes.prepend('"');
        bytes.append('"');
    }
    return bytes;
}

QByteArray scoreTableHeader()
{
    return "file,code,name,birth_date,exam_date,examiner,education,topic,sex,"
           "A,P,B,C,D,E,F,G,H,I,J,K,L,M,N,O,AP,BC,DE,FG,HI,JK,LM,NO,dominance,love,"
           "elevation,x,y,amplitude,displacement,fit\r\n";
}

ArchiveScorer::ArchiveScorer()
{
    FillItemBank(m_record);
}

QByteArray ArchiveScorer::row(const QString& path, const ArchiveContent& content)
{
    // The record is shared between calls, so each row replaces the previous file's answers in the
    // Own slot.
    storeArchiveAnswers(m_record, content, ExamSlot::Own);
    countSegments(m_record, ExamSlot::Own);
    scoreSlot(m_record, ExamSlot::Own);
    const SlotScores& scores = m_record.scoresOf(ExamSlot::Own);

    QByteArray line;
    line.reserve(256);
    // These nine texts fill the header's first nine columns, from file to sex.
    for (const QString& text : { path, archiveCode(path), content.name, content.birthDate, content.examDate,
                                 content.examiner, content.education, content.topic, content.sexLine }) {
        line += csvField(text);
        line += ',';
    }
    for (const std::uint8_t count : scores.segmentCounts) {
        line += QByteArray::number(count);
        line += ',';
    }
    for (const std::int32_t octant : scores.octantScores) {
        line += QByteArray::number(octant);
        line += ',';
    }
    line += QByteArray::number(scores.dominance);
    line += ',';
    // No comma follows love, because each summary field below writes its own leading comma.
    line += QByteArray::number(scores.love);

    std::array<double, OctantCount> octants;
    // structuralSummary takes doubles, so the integer octant scores are copied across.
    std::copy(scores.octantScores.begin(), scores.octantScores.end(), octants.begin());
    const StructuralSummary summary = structuralSummary(octants);
    // An angle that rounds up to a full turn is printed as 0.0.
    std::optional<double> displacement = summary.displacement;
    // For example, 359.96 gives round(3599.6) = 3600, which would print as "360.0".
    if (displacement && std::round(*displacement * 10) >= 3600)
        displacement = 0.0;
    // Elevation is always present; it is wrapped in an optional so that every pair has one type. A
    // missing value prints as an empty field.
    for (const auto& [value, decimals] : { std::pair { std::optional(summary.elevation), 3 },
                                           { summary.x, 3 }, { summary.y, 3 }, { summary.amplitude, 3 },
                                           { displacement, 1 }, { summary.fit, 3 } }) {
        line += ',';
        line += decimalField(value, decimals);
    }
    line += "\r\n";
    return line;
}
