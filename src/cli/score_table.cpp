#include "cli/score_table.h"

#include "common/utf8.h"
#include "record/archive_check.h"
#include "pages/written_numbers.h"
#include "scoring/scoring_key.h"
#include "scoring/scoring.h"
#include "scoring/structural_summary.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The writers below put their text at `p` and return its end; the caller
// has made room for the most they can write.

// The most a text field takes: 3 bytes of UTF-8 per UTF-16 unit (a doubled
// quote takes 2, a surrogate pair 4), and the quotes around it.
qsizetype csvFieldRoom(QStringView text)
{
    return 3 * text.size() + 3;
}

// A text a spreadsheet would run as a formula (or take as a number's sign).
bool readsAsFormula(QStringView text)
{
    if (text.isEmpty())
        return false;
    const char16_t first = text.front().unicode();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

char* writeCsvField(char* p, QStringView text)
{
    // Without branches, so that the look at every character stays cheap.
    bool quoted = false;
    bool surrogates = false;
    char16_t all = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Control characters (category Cc) are U+0000..U+001F and U+007F..U+009F.
        quoted |= (u == u',') | (u == u'"') | (u < 0x20) | (char16_t(u - 0x7f) <= 0x9f - 0x7f);
        surrogates |= (u & 0xF800) == 0xD800;
        all |= u;
    }
    const bool formula = readsAsFormula(text);
    quoted |= formula;
    if (all < 0x80 && !quoted) {
        // The common field: each character is its own byte.
        std::transform(text.begin(), text.end(), p, [](QChar c) { return char(c.unicode()); });
        return p + text.size();
    }
    if (quoted)
        *p++ = '"';
    if (formula)
        *p++ = '\''; // shown as text, not run
    if (surrogates) {
        // Rare: left to Qt's UTF-8, which knows what to do with a lone one.
        const QByteArray bytes = text.toString().replace(QChar(0), QChar(0xFFFD)).toUtf8();
        for (const char b : bytes) {
            *p++ = b;
            if (b == '"')
                *p++ = '"';
        }
    } else {
        for (const QChar c : text) {
            const char16_t u = c.isNull() ? char16_t(0xFFFD) : c.unicode();
            p = putUtf8(p, u);
            if (u == u'"')
                *p++ = '"';
        }
    }
    if (quoted)
        *p++ = '"';
    return p;
}

constexpr qsizetype NumberRoom = 24;

char* writeNumber(char* p, long long value)
{
    return std::to_chars(p, p + NumberRoom, value).ptr;
}

} // namespace

void appendCsvField(QByteArray& out, QStringView text)
{
    const qsizetype at = out.size();
    out.resize(at + csvFieldRoom(text));
    out.truncate(writeCsvField(out.data() + at, text) - out.constData());
}

QByteArray csvField(const QString& text)
{
    QByteArray field;
    appendCsvField(field, text);
    return field;
}

QByteArray scoreTableHeader()
{
    return "file,code,name,birth_date,exam_date,examiner,education,topic,sex,"
           "A,P,B,C,D,E,F,G,H,I,J,K,L,M,N,O,AP,BC,DE,FG,HI,JK,LM,NO,dominance,love,"
           "elevation,x,y,amplitude,displacement,fit,answered\r\n";
}

ArchiveScorer::ArchiveScorer()
{
    applyScoringKey(m_record);
}

QByteArray ArchiveScorer::row(const QString& path, const ArchiveContent& content)
{
    QByteArray line;
    line.reserve(256);
    appendRow(line, path, content);
    return line;
}

void ArchiveScorer::appendRow(QByteArray& line, const QString& path, const ArchiveContent& content)
{
    storeArchiveAnswers(m_record, content, ExamSlot::Own);
    countSegments(m_record, ExamSlot::Own);
    scoreSlot(m_record, ExamSlot::Own);
    const SlotScores& scores = m_record.scoresOf(ExamSlot::Own);
    const QString code = archiveCode(path);
    const PersonalData& personal = content.personal;
    const QStringView texts[] = { path,          code,          personal.name,  personal.birthDate, personal.examDate,
                                  personal.examiner, personal.education, personal.topic, content.storedSexLine };

    // Room for the whole row at once, written in place and cut to its length.
    constexpr int Numbers = SegmentCount + OctantCount + 3;
    constexpr int Decimals = 6;
    qsizetype room = Numbers * (1 + NumberRoom) + Decimals * (1 + DecimalRoom) + 2;
    for (const QStringView text : texts)
        room += 1 + csvFieldRoom(text);
    const qsizetype at = line.size();
    line.resize(at + room);
    char* p = line.data() + at;

    for (const QStringView text : texts) {
        p = writeCsvField(p, text);
        *p++ = ',';
    }
    for (const std::uint8_t count : scores.segmentCounts) {
        p = writeNumber(p, count);
        *p++ = ',';
    }
    for (const std::int32_t octant : scores.octantScores) {
        p = writeNumber(p, octant);
        *p++ = ',';
    }
    p = writeNumber(p, scores.dominance);
    *p++ = ',';
    p = writeNumber(p, scores.love);

    std::array<double, OctantCount> octants;
    std::copy(scores.octantScores.begin(), scores.octantScores.end(), octants.begin());
    const StructuralSummary summary = structuralSummary(octants);
    // An angle that rounds up to a full turn is printed as 0.0.
    std::optional<double> displacement = summary.displacement;
    if (displacement && std::round(*displacement * 10) >= 3600)
        displacement = 0.0;
    for (const auto& [value, decimals] : { std::pair { std::optional(summary.elevation), 3 },
                                           { summary.x, 3 }, { summary.y, 3 }, { summary.amplitude, 3 },
                                           { displacement, 1 }, { summary.fit, 3 } }) {
        *p++ = ',';
        p = writeDecimal(p, value, decimals);
    }
    *p++ = ',';
    p = writeNumber(p, answeredItems(content));
    *p++ = '\r';
    *p++ = '\n';
    line.truncate(p - line.constData());
}
