// The archive-folder listing (the names of "*.or?" files, sorted with case
// ignored) of 10,000 and 100,000 files: what every activation of the results
// window reads.
#include "archive_folders.h"
#include "record/archive_folder.h"

#include <benchmark/benchmark.h>

static void ArchiveFolderListing(benchmark::State& state)
{
    const QString folder = benchInstallRoot(int(state.range(0))) + QStringLiteral("/archivum");
    for (auto _ : state) {
        const QStringList names = archiveFolderListing(folder);
        benchmark::DoNotOptimize(names.constData());
    }
    state.counters["files"] = double(archiveFolderListing(folder).size());
}
BENCHMARK(ArchiveFolderListing)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
