// Keeping the examination in progress on disk after one answer, exactly as
// the questionnaire does it: the bytes built and the fresh copy replaced in
// the system's cache on the key handler, the synced write of the recovery
// file (written, synced, renamed into place, folder synced) handed to the
// syncer's thread. The folder is ORMIX_BENCH_DIR when set (run it
// where the install folder lives), else a temporary folder.
#include "record/recovery_file.h"

#include "common/file_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

namespace {

ArchiveContent halfAnswered()
{
    ArchiveContent content;
    content.personal.name = QStringLiteral("Kovács Éva");
    content.personal.birthDate = QStringLiteral("1980.05.17");
    content.personal.examDate = QStringLiteral("2026.12.12");
    content.personal.examiner = QStringLiteral("Dr. Szabó Ödön");
    content.personal.education = QStringLiteral("érettségi");
    content.personal.topic = QStringLiteral("pályaválasztás");
    content.personal.sex = Sex::Female;
    for (int n = 0; n < ItemCount; ++n)
        content.answers[n] = n < 60 ? std::uint8_t(n % 2) : AnswerNone;
    return content;
}

QString benchFolder(QTemporaryDir& fallback)
{
    const QString dir = qEnvironmentVariable("ORMIX_BENCH_DIR");
    return dir.isEmpty() ? fallback.path() : dir;
}

} // namespace

// What one answer costs the subject's key handler: format and the fresh
// copy's write; the synced write runs meanwhile on its own thread, which
// is given the time a subject needs at least between two answers (`pause`
// in milliseconds, not counted) before the next answer.
static void KeepAfterAnswer(benchmark::State& state)
{
    QTemporaryDir temp;
    RecoveryState recovery(benchFolder(temp) + QStringLiteral("/folyamatban.orx"));
    recovery.answerRecorded();
    const ArchiveContent content = halfAnswered();
    const auto pause = std::chrono::milliseconds(state.range(0));
    int item = 1;
    for (auto _ : state) {
        recovery.keep(formatRecovery(content, item, QStringLiteral("KOVACS")));
        state.PauseTiming();
        if (!recovery.failure().isEmpty())
            state.SkipWithError(qPrintable(recovery.failure()));
        std::this_thread::sleep_for(pause);
        state.ResumeTiming();
        item = item % ItemCount + 1;
    }
    recovery.discarded();
}
BENCHMARK(KeepAfterAnswer)->Arg(0)->Unit(benchmark::kMicrosecond);
// With the pause a fixed count: 128 answers, one whole questionnaire.
BENCHMARK(KeepAfterAnswer)->Arg(100)->Iterations(ItemCount)->Unit(benchmark::kMicrosecond);

// For comparison: from the answer until the answer is on the disk (what a
// power cut can take away).
static void KeepAfterAnswerUntilSynced(benchmark::State& state)
{
    QTemporaryDir temp;
    RecoveryState recovery(benchFolder(temp) + QStringLiteral("/folyamatban.orx"));
    recovery.answerRecorded();
    const ArchiveContent content = halfAnswered();
    int item = 1;
    for (auto _ : state) {
        recovery.keep(formatRecovery(content, item, QStringLiteral("KOVACS")));
        recovery.waitUntilSynced();
        item = item % ItemCount + 1;
    }
    recovery.discarded();
}
BENCHMARK(KeepAfterAnswerUntilSynced)->Unit(benchmark::kMicrosecond);

// For comparison: the same bytes written the way archive files are, waiting
// until they are on the disk (fdatasync before the rename).
static void WriteSyncedToDisk(benchmark::State& state)
{
    QTemporaryDir temp;
    const QString path = benchFolder(temp) + QStringLiteral("/folyamatban.orx");
    const ArchiveContent content = halfAnswered();
    int item = 1;
    for (auto _ : state) {
        writeFileBytes(path, formatRecovery(content, item, QStringLiteral("KOVACS")), FileErrorStyle::Stream);
        item = item % ItemCount + 1;
    }
    QFile::remove(path);
}
BENCHMARK(WriteSyncedToDisk)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
