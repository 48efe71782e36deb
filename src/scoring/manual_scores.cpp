/*
 * Turns the eight manual field texts into integers with strToInt, in three ways: clamping one
 * field's text, converting all eight into a fresh array, or writing them straight into a slot's
 * scores.
 */
#include "scoring/manual_scores.h"

#include "common/errors.h"
#include "scoring/scoring.h"

std::optional<QString> clampedManualField(const QString& text)
{
    // Only values above the limit are replaced; a negative value stays as typed.
    if (strToInt(text) > ManualScoreLimit)
        return QString::number(ManualScoreLimit);
    return std::nullopt;
}

std::array<int, OctantCount> convertManualFields(const ManualFieldTexts& texts)
{
    std::array<int, OctantCount> values{};
    for (int o = 0; o < OctantCount; ++o)
        values[o] = strToInt(texts[o]);
    return values;
}

void storeManualScores(SlotScores& scores, const ManualFieldTexts& texts)
{
    for (int o = 0; o < OctantCount; ++o)
        scores.octantScores[o] = strToInt(texts[o]);
    scoreIndices(scores);
}
