#pragma once
// The fixed item bank: 128 statements with their segment letters.
#include "record/exam_record.h"

#include <array>

struct ItemRow {
    int number;
    const char16_t* own;   // the wording shown in the Own slot
    const char16_t* guest; // the Guest wording (13 items space a comma differently)
    char segment;          // 'a'..'p'
};

const std::array<ItemRow, ItemCount>& itemTable();

// Fills the texts and segments of both slots, marks every answer
// AnswerNone and sets currentItem to 1.
void FillItemBank(ExamRecord& record);
