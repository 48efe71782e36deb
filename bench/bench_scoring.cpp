// Scoring one examination: segment counts, octant scores and both indices.
#include "scoring/scoring_key.h"
#include "scoring/scoring.h"

#include <benchmark/benchmark.h>

static void ScoreOneExamination(benchmark::State& state)
{
    ExamRecord record;
    applyScoringKey(record);
    // A mixed answer pattern, so every segment and both branches are used.
    for (int n = 1; n <= ItemCount; ++n)
        record.item(ExamSlot::Own, n).answer = (n * 7) % 3 == 0 ? AnswerTrue : (n % 2 ? AnswerFalse : AnswerNone);
    for (auto _ : state) {
        countSegments(record, ExamSlot::Own);
        scoreSlot(record, ExamSlot::Own);
        benchmark::DoNotOptimize(record.scoresOf(ExamSlot::Own));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ScoreOneExamination);

// The sequence every rescoring runs: both slots counted, then both scored.
static void RescoreBothSlots(benchmark::State& state)
{
    ExamRecord record;
    applyScoringKey(record);
    for (int n = 1; n <= ItemCount; ++n) {
        record.item(ExamSlot::Own, n).answer = n % 3 == 0 ? AnswerTrue : AnswerFalse;
        record.item(ExamSlot::Guest, n).answer = n % 5 == 0 ? AnswerTrue : AnswerFalse;
    }
    for (auto _ : state) {
        scoreBothSlots(record);
        benchmark::DoNotOptimize(record.scores);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(RescoreBothSlots);

BENCHMARK_MAIN();
