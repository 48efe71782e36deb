#pragma once
// What a screen reader reads of a circle diagram of the results window: the
// eight octant scores the diagram draws and the two indices, in the words
// an examiner uses on paper.
#include "record/exam_record.h"

#include <QString>

// "saját kördiagram" or "vendég kördiagram".
QString diagramName(ExamSlot slot);

// "AP: 10, BC: 8, …, NO: 9; dominancia index: 53, szeretet index: 48". The
// octants are those the diagram draws: from the segment counts when the
// scores come from answers, else the Own octant scores; a Guest diagram
// that draws no wedges then names only its indices. A slot that holds no
// examination (`holdsExamination` false) says so instead of the numbers it
// is drawn with.
QString diagramDescription(const ExamRecord& record, ExamSlot slot, bool holdsExamination = true);
