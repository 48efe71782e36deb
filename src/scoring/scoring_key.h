#pragma once
// The scoring key: the segment of the interpersonal circle each item counts
// for. The item bank (questionnaire/) holds the statements; scoring and the
// research tools need only this.
#include "record/exam_record.h"

// The segment ('a'..'p') item n (1..128) counts for.
char keySegment(int n);
// Puts each item's segment into both slots of the record.
void applyScoringKey(ExamRecord& record);
