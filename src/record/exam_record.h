#pragma once
// The one examination record of the program: the Own examination (with its
// personal data) and a Guest examination loaded for comparison.
#include "record/personal_data.h"

#include <QString>
#include <array>
#include <cstdint>

enum class ExamSlot : int { Own = 1, Guest = 2 };

constexpr int slotIndex(ExamSlot slot) { return slot == ExamSlot::Own ? 0 : 1; }

constexpr std::uint8_t AnswerFalse = 0; // "nem igaz"
constexpr std::uint8_t AnswerTrue = 1;  // "igaz"
constexpr std::uint8_t AnswerNone = 2;  // not answered

constexpr int ItemCount = 128;
constexpr int ItemTextLimit = 64;

struct ItemRecord {
    QString text;                      // at most 64 characters
    std::uint8_t answer = AnswerFalse; // 0..9 after a hand-edited archive
    char segment = 0;                  // 'a'..'p'
};

// Octants in the order AP, BC, DE, FG, HI, JK, LM, NO.
constexpr int OctantCount = 8;
constexpr int SegmentCount = 16;

struct SlotScores {
    // Circle order A, P, B, C, D, E, F, G, H, I, J, K, L, M, N, O.
    std::array<std::uint8_t, SegmentCount> segmentCounts{};
    std::array<std::int32_t, OctantCount> octantScores{};
    std::int32_t dominance = 0;
    std::int32_t love = 0;
};

struct ExamRecord {
    // Personal data of the Own examination.
    PersonalData personal;

    std::array<std::array<ItemRecord, ItemCount>, 2> items{};
    std::array<SlotScores, 2> scores{};

    QString scoreSource; // "auto", "kez" or empty
    std::uint8_t currentItem = 0;

    // Item n (1..128) of a slot.
    ItemRecord& item(ExamSlot slot, int n) { return items[slotIndex(slot)][n - 1]; }
    const ItemRecord& item(ExamSlot slot, int n) const { return items[slotIndex(slot)][n - 1]; }
    SlotScores& scoresOf(ExamSlot slot) { return scores[slotIndex(slot)]; }
    const SlotScores& scoresOf(ExamSlot slot) const { return scores[slotIndex(slot)]; }
};

inline const QString ScoreSourceAuto = QStringLiteral("auto");
inline const QString ScoreSourceManual = QStringLiteral("kez");

// The record's part of a slot reset: for Own the seven personal-data texts;
// for either slot every answer back to AnswerNone. Scores,
// scoreSource and currentItem stay. (ProgramState::resetSlot announces it,
// and the personal data dialog empties its controls.)
void resetSlot(ExamRecord& record, ExamSlot slot);
