/*
 * Fills both slots from the fixed item table, cutting each text to ItemTextLimit characters and
 * clearing every answer.
 */
#include "questionnaire/item_bank.h"

#include "scoring/scoring_key.h"

void FillItemBank(ExamRecord& record)
{
    const auto& table = itemTable();
    for (ExamSlot slot : { ExamSlot::Own, ExamSlot::Guest }) {
        for (int n = 1; n <= ItemCount; ++n) {
            const ItemRow& row = table[n - 1];
            ItemRecord& item = record.item(slot, n);
            item.text = QString::fromUtf16(slot == ExamSlot::Own ? row.own : row.guest).left(ItemTextLimit);
            item.answer = AnswerNone;
        }
    }
    // The scoring key is applied once the texts and answers are in place, and answering then
    // starts again at item 1.
    applyScoringKey(record);
    record.currentItem = 1;
}
