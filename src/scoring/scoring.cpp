/*
 * Scores an exam from its answers. Each item answered true adds one to its segment's count, pairs
 * of segments make the eight octant scores, and weighted octant differences, rounded half-even
 * from exact tenths, are mapped through a shared table onto the dominance and love indices.
 * countAnswers and scoreCounts are the two stages; bothSlotsScored runs them Own, Guest, Own,
 * Guest on a copy of the scores. scoreIndices is also the last step of the manual entry
 * computation.
 */
#include "scoring/scoring.h"

namespace {

enum Octant { AP, BC, DE, FG, HI, JK, LM, NO };

// The octant scores widened before any arithmetic: four of them summed, or
// two subtracted, overflow 32 bits.
std::array<long long, OctantCount> widened(const std::array<std::int32_t, OctantCount>& octants)
{
    std::array<long long, OctantCount> wide {};
    for (int o = 0; o < OctantCount; ++o)
        wide[o] = octants[o];
    return wide;
}

// Scores for raw values -38..38, one row per raw value.
struct ScaleRow {
    int dominance;
    int love;
};
constexpr int ScaleLow = -38;
constexpr int ScaleHigh = 38;
// Row raw − ScaleLow holds the scores for raw: raw 0 is row 38, giving {53, 48}.
constexpr ScaleRow Scale[] = {
    { 5, 5 },   { 7, 7 },   { 8, 8 },   { 9, 9 },   { 10, 10 }, { 12, 11 }, { 13, 12 }, { 14, 13 }, // -38..-31
    { 16, 14 }, { 17, 16 }, { 18, 17 }, { 19, 18 }, { 21, 19 }, { 22, 20 }, { 23, 21 }, { 24, 22 }, // -30..-23
    { 26, 23 }, { 27, 25 }, { 28, 26 }, { 30, 27 }, { 31, 28 }, { 32, 29 }, { 33, 30 }, { 35, 31 }, // -22..-15
    { 36, 32 }, { 37, 34 }, { 38, 35 }, { 40, 36 }, { 41, 37 }, { 42, 38 }, { 44, 39 }, { 45, 40 }, // -14..-7
    { 46, 41 }, { 47, 43 }, { 49, 44 }, { 50, 45 }, { 51, 46 }, { 52, 47 },                         // -6..-1
    { 53, 48 },                                                                                      // 0
    { 54, 49 }, { 55, 50 }, { 57, 51 }, { 58, 52 }, { 59, 53 }, { 60, 54 }, { 62, 55 }, { 63, 56 }, // 1..8
    { 64, 57 }, { 65, 59 }, { 67, 60 }, { 68, 61 }, { 69, 62 }, { 71, 63 }, { 72, 64 }, { 73, 65 }, // 9..16
    { 74, 66 }, { 76, 68 }, { 77, 69 }, { 78, 70 }, { 79, 71 }, { 81, 72 }, { 82, 73 }, { 83, 74 }, // 17..24
    { 84, 75 }, { 86, 77 }, { 87, 78 }, { 88, 79 }, { 90, 80 }, { 91, 81 }, { 92, 82 }, { 93, 83 }, // 25..32
    { 95, 84 }, { 96, 86 }, { 97, 87 }, { 98, 88 }, { 100, 89 }, { 101, 90 },                      // 33..38
};
// Guarantees exactly one row per raw value, 77 in all, so every in-range raw value indexes a row.
static_assert(sizeof(Scale) / sizeof(Scale[0]) == ScaleHigh - ScaleLow + 1);

} // namespace

int circleIndex(char segment)
{
    // Looked up for every answer of every file scored: a table, not a search.
    static constexpr auto Indices = [] {
        // Inverts CircleOrder: each of the 16 letters appears there once, so the table maps every
        // letter to its position, for example 'p' to 1 and 'b' to 2.
        std::array<std::int8_t, 'p' - 'a' + 1> indices {};
        for (int i = 0; i < SegmentCount; ++i)
            indices[CircleOrder[i] - 'a'] = std::int8_t(i);
        return indices;
    }();
    // Anything outside 'a'..'p', upper case included, gives -1.
    return segment >= 'a' && segment <= 'p' ? Indices[segment - 'a'] : -1;
}

namespace {

void countAnswers(const std::array<ItemRecord, ItemCount>& items, SlotScores& scores)
{
    auto& counts = scores.segmentCounts;
    // Cleared first, so the counts reflect only these answers.
    counts.fill(0);
    for (const ItemRecord& item : items) {
        // Added rather than branched on: the answers follow no pattern a
        // processor could predict.
        const int index = circleIndex(item.segment);
        // Items whose segment is not a letter of the circle are skipped.
        if (index >= 0)
            counts[index] += item.answer == AnswerTrue;
    }
}

void scoreCounts(SlotScores& scores)
{
    // Circle order pairs each octant's two segments: A P, B C, D E, ...
    for (int o = 0; o < OctantCount; ++o)
        scores.octantScores[o] = scores.segmentCounts[2 * o] + scores.segmentCounts[2 * o + 1];
    // The indices follow only once all eight octant scores are set.
    scoreIndices(scores);
}

} // namespace

void countSegments(ExamRecord& record, ExamSlot slot)
{
    countAnswers(record.items[slotIndex(slot)], record.scoresOf(slot));
}

void scoreSlot(ExamRecord& record, ExamSlot slot)
{
    scoreCounts(record.scoresOf(slot));
}

void scoreIndices(SlotScores& scores)
{
    scores.dominance = dominanceScale(rawDominance(scores.octantScores));
    scores.love = loveScale(rawLove(scores.octantScores));
}

void scoreBothSlots(ExamRecord& record)
{
    record.scores = bothSlotsScored(record);
}

std::array<SlotScores, 2> bothSlotsScored(const ExamRecord& record)
{
    // Starts from the stored scores, so whatever these steps do not recompute keeps its stored
    // value; the record itself is left untouched.
    std::array<SlotScores, 2> scores = record.scores;
    countAnswers(record.items[slotIndex(ExamSlot::Own)], scores[slotIndex(ExamSlot::Own)]);
    countAnswers(record.items[slotIndex(ExamSlot::Guest)], scores[slotIndex(ExamSlot::Guest)]);
    scoreCounts(scores[slotIndex(ExamSlot::Own)]);
    scoreCounts(scores[slotIndex(ExamSlot::Guest)]);
    return scores;
}

long long roundTenthsHalfEven(long long tenths)
{
    // Example: −15 gives whole −1 and rest −5, shifted to whole −2 and rest 5; −2 is even, so −1.5
    // rounds to −2. Likewise 35 gives 3 rest 5, which is odd, so it becomes 4, while 25 stays 2
    // and 26 becomes 3.
    long long whole = tenths / 10;
    long long rest = tenths % 10; // same sign as tenths
    // C++ division truncates toward zero, so a negative remainder is folded into 0..9 by borrowing
    // one from whole.
    if (rest < 0) {
        rest += 10;
        whole -= 1;
    }
    // now tenths = whole*10 + rest with 0 <= rest < 10
    if (rest > 5 || (rest == 5 && (whole % 2 != 0)))
        whole += 1;
    return whole;
}

long long rawDominance(const std::array<std::int32_t, OctantCount>& octants)
{
    const auto o = widened(octants);
    // Working in tenths keeps the 0.7 weight exact. AP 10, HI 4, NO 6, BC 5, FG 3 and JK 2 give 60
    // + 42 = 102 tenths, so raw 10.
    const long long tenths = 10 * (o[AP] - o[HI]) + 7 * (o[NO] + o[BC] - o[FG] - o[JK]);
    return roundTenthsHalfEven(tenths);
}

long long rawLove(const std::array<std::int32_t, OctantCount>& octants)
{
    const auto o = widened(octants);
    // The same weights with LM against DE and with BC and FG on the same side; eight equal octants
    // give exactly 0.
    const long long tenths = 10 * (o[LM] - o[DE]) + 7 * (o[NO] - o[BC] - o[FG] + o[JK]);
    return roundTenthsHalfEven(tenths);
}

int dominanceScale(long long raw)
{
    // Raw values past either end of the table take fixed end values: −40 gives 4 and 40 gives 102.
    if (raw < ScaleLow)
        return 4;
    if (raw > ScaleHigh)
        return 102;
    return Scale[raw - ScaleLow].dominance;
}

int loveScale(long long raw)
{
    if (raw < ScaleLow)
        return 4;
    // The love maximum differs from dominance's: 40 gives 91.
    if (raw > ScaleHigh)
        return 91;
    return Scale[raw - ScaleLow].love;
}
