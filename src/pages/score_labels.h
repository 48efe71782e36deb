#pragma once
// The texts of the results window's segment and index labels; the printed
// report fills in its index formulas with the same texts.
#include "record/exam_record.h"

#include <QString>

// Before the first scoring: "A: " for A and so on, "N:  " with two blanks.
// `segment` is the index in circle order.
QString segmentLabelCaption(int segment);
// After scoring: the letter, ": " and the count ("A: 5", also "N: 3").
QString segmentLabelText(int segment, int count);

enum class IndexKind { Dominance, Love };
// Before the first scoring: "D - I.=", "L - II.=" and so on.
QString indexLabelCaption(ExamSlot slot, IndexKind kind);
// After scoring: the caption, a blank and the score ("D - I.= 53").
QString indexLabelText(ExamSlot slot, IndexKind kind, int score);
