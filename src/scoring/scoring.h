#pragma once
// From answers to segment counts, octant scores and the converted dominance
// and love indices of the interpersonal circle.
#include "record/exam_record.h"

#include <array>

// Segment letters in circle order, the order of segmentCounts.
inline constexpr std::array<char, SegmentCount> CircleOrder = { 'a', 'p', 'b', 'c', 'd', 'e', 'f', 'g',
                                                                'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o' };
// Index of a segment letter ('a'..'p') in circle order.
int circleIndex(char segment);

// Recomputes the slot's segment counts from its answers (only AnswerTrue counts).
void countSegments(ExamRecord& record, ExamSlot slot);
// From the slot's segment counts: octant scores, dominance and love.
void scoreSlot(ExamRecord& record, ExamSlot slot);
// Dominance and love from the slot's octant scores as they stand.
void scoreIndices(SlotScores& scores);

// The fixed sequence every rescoring runs: Own counts, Guest counts, Own
// scores, Guest scores.
void scoreBothSlots(ExamRecord& record);
// The same sequence on the record's answers, its scores returned instead of
// stored (the record is not copied).
std::array<SlotScores, 2> bothSlotsScored(const ExamRecord& record);

// Raw index values rounded to the nearest integer, halves to the even one,
// computed exactly on the tenfold value. In 64 bits: manual octant scores
// may be any 32-bit value, and their sums and differences leave that range.
long long rawDominance(const std::array<std::int32_t, OctantCount>& octants);
long long rawLove(const std::array<std::int32_t, OctantCount>& octants);
// Rounds tenths/10 to the nearest integer, halves to the even neighbour.
long long roundTenthsHalfEven(long long tenths);

// The conversion tables: raw value to the 0..100 scale.
int dominanceScale(long long raw);
int loveScale(long long raw);
