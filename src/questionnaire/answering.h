#pragma once
// The rules of answering the 128 items of the Own slot: what the
// questionnaire window shows for an item, and how answers and moves change
// the record. No widget is touched here.
#include "record/exam_record.h"

#include <QString>

// Everything the window shows for item n (1..128).
struct ItemDisplay {
    QString counter; // "7/128"
    QString text;
    bool igenLit = false; // the "igaz" lamp
    bool nemLit = false;  // the "nem igaz" lamp
    bool previousEnabled = false;
    bool nextEnabled = false; // only over an answered item, never from 128
    bool stopEnabled = false; // only when all 128 are answered
};

ItemDisplay itemDisplay(const ExamRecord& record, int n);

// True when no Own answer is AnswerNone (any other value a loaded archive
// holds counts as answered).
bool allAnswered(const ExamRecord& record);

// Writes the answer of the current item, replacing an earlier one. Moves on
// by one and returns true, except on item 128 where it stays and returns
// false: the window beeps then and leaves its display as it is.
bool answerCurrentItem(ExamRecord& record, std::uint8_t answer);

// One item back / forward; false (and no move) at item 1 / item 128.
bool stepBack(ExamRecord& record);
bool stepForward(ExamRecord& record);
// The item one back / forward of item n; 0 (no move) at item 1 / item 128.
int itemBefore(int n);
int itemAfter(int n);
