#pragma once
// Octant scores typed by hand: the rules of the manual entry fields and the
// computation that turns their texts into the Own scores.
#include "record/exam_record.h"

#include <QString>
#include <array>
#include <optional>

// The texts of the eight manual entry fields, in the order AP, BC, DE, FG,
// HI, JK, LM, NO.
using ManualFieldTexts = std::array<QString, OctantCount>;

// The largest octant score answers can give (two segments of 8 items).
constexpr int ManualScoreLimit = 16;

// After a field changed: the text it must be replaced with ("16" above the
// limit), or nothing when it stays. Throws ConvertError on a non-integer text.
std::optional<QString> clampedManualField(const QString& text);

// All eight texts converted, or ConvertError for the first that is not an
// integer; nothing is stored.
std::array<int, OctantCount> convertManualFields(const ManualFieldTexts& texts);

// The manual computation: each text is converted and stored at once as the
// slot's octant score, in order, then dominance and love follow from them. A
// text that is not an integer throws ConvertError with the scores before it
// already stored and the indices as they were.
void storeManualScores(SlotScores& scores, const ManualFieldTexts& texts);
