#pragma once
// The fixed item bank: the 128 statements in both wordings.
#include "record/exam_record.h"

#include <array>

struct ItemRow {
    int number;
    const char16_t* own;   // the wording shown in the Own slot
    const char16_t* guest; // the Guest wording (13 items space a comma differently)
};

const std::array<ItemRow, ItemCount>& itemTable();

// Fills the texts of both slots and their segments (the scoring key), marks
// every answer AnswerNone and sets currentItem to 1.
void FillItemBank(ExamRecord& record);
