/*
 * Works out what the questionnaire shows for an item and moves the record's currentItem within
 * 1..128. Answering writes into the Own slot and then steps forward. Both steps go through
 * itemBefore and itemAfter, where 0 means no move.
 */
#include "questionnaire/answering.h"

ItemDisplay itemDisplay(const ExamRecord& record, int n)
{
    const std::uint8_t answer = record.item(ExamSlot::Own, n).answer;
    ItemDisplay display;
    display.counter = QString::number(n) + QStringLiteral("/128");
    display.text = record.item(ExamSlot::Own, n).text;
    display.igenLit = answer == AnswerTrue;
    display.nemLit = answer == AnswerFalse;
    // Next needs this item answered and is off on item 128 (ItemCount).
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
    // The answer is stored even on item 128, where stepForward then returns false and currentItem
    // stays 128.
    record.item(ExamSlot::Own, record.currentItem).answer = answer;
    return stepForward(record);
}

bool stepBack(ExamRecord& record)
{
    const int n = itemBefore(record.currentItem);
    if (n == 0)
        return false;
    record.currentItem = std::uint8_t(n);
    return true;
}

bool stepForward(ExamRecord& record)
{
    const int n = itemAfter(record.currentItem);
    if (n == 0)
        return false;
    record.currentItem = std::uint8_t(n);
    return true;
}

int itemBefore(int n)
{
    // Items 0 and 1 give 0; item 5 gives 4.
    return n < 2 ? 0 : n - 1;
}

int itemAfter(int n)
{
    // 128 and above give 0; 127 gives 128.
    return n >= ItemCount ? 0 : n + 1;
}
