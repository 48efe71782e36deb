// Keeping the examination in progress on disk after one answer: the bytes
// built and written atomically (a new file renamed over the old one, not
// waited for on the disk), exactly as the questionnaire does it. The folder
// is ORMIX_BENCH_DIR when set (run it where the install folder lives), else
// a temporary folder.
#include "record/recovery_file.h"

#include "common/text_file.h"

#include <QFile>
#include <QTemporaryDir>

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

// What one answer costs the subject: format and the program's atomic write.
static void KeepAfterAnswer(benchmark::State& state)
{
    QTemporaryDir temp;
    RecoveryState recovery(benchFolder(temp) + QStringLiteral("/folyamatban.orx"));
    recovery.answerRecorded();
    const ArchiveContent content = halfAnswered();
    int item = 1;
    for (auto _ : state) {
        const QString failure = recovery.keep(formatRecovery(content, item, QStringLiteral("KOVACS")));
        if (!failure.isEmpty())
            state.SkipWithError(qPrintable(failure));
        item = item % ItemCount + 1;
    }
    recovery.discarded();
}
BENCHMARK(KeepAfterAnswer)->Unit(benchmark::kMicrosecond);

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
