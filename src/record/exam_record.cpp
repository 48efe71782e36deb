#include "record/exam_record.h"

void resetSlot(ExamRecord& record, ExamSlot slot)
{
    if (slot == ExamSlot::Own) {
        // The seven texts; the sex stays as the dialog last left it.
        const Sex sex = record.personal.sex;
        record.personal = PersonalData {};
        record.personal.sex = sex;
    }
    for (ItemRecord& item : record.items[slotIndex(slot)])
        item.answer = AnswerNone;
}
