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

void collectOwnAnswers(ExamRecord& record)
{
    for (int n = 1; n <= ItemCount; ++n)
        record.answerBuffer[n] = record.item(ExamSlot::Own, n).answer;
}

void distributeAnswers(ExamRecord& record, int slotNumber)
{
    const ExamSlot slot = slotFromNumber(slotNumber);
    const int offset = slot == ExamSlot::Own ? 0 : ItemCount;
    for (int n = 1; n <= ItemCount; ++n)
        record.item(slot, n).answer = record.answerBuffer[offset + n];
}
