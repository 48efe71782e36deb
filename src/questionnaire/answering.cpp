#include "questionnaire/answering.h"

ItemDisplay itemDisplay(const ExamRecord& record, int n)
{
    const std::uint8_t answer = record.item(ExamSlot::Own, n).answer;
    ItemDisplay display;
    display.counter = QString::number(n) + QStringLiteral("/128");
    display.text = record.item(ExamSlot::Own, n).text;
    display.igenLit = answer == AnswerTrue;
    display.nemLit = answer == AnswerFalse;
    display.nextEnabled = answer != AnswerNone && n < ItemCount;
    display.previousEnabled = n >= 2;
    display.stopEnabled = allAnswered(record);
    return display;
}

bool allAnswered(const ExamRecord& record)
{
    for (const ItemRecord& item : record.items[slotIndex(ExamSlot::Own)])
        if (item.answer == AnswerNone)
            return false;
    return true;
}

bool answerCurrentItem(ExamRecord& record, std::uint8_t answer)
{
    record.item(ExamSlot::Own, record.currentItem).answer = answer;
    return stepForward(record);
}

bool stepBack(ExamRecord& record)
{
    if (record.currentItem < 2)
        return false;
    --record.currentItem;
    return true;
}

bool stepForward(ExamRecord& record)
{
    if (record.currentItem >= ItemCount)
        return false;
    ++record.currentItem;
    return true;
}
