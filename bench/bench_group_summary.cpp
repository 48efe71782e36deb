// The group table of a large study: 10,000 examinations in 20 groups, each
// group's mean profile with 2,000 bootstrap resamples, and the table's
// bytes; and the bootstrap of 100,000 files on one thread and on two. Reading the files is not part of it (bench/archive_folder.sh
// measures that).
#include "cli/group_table.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

std::vector<GroupedProfile> study(int files, int groups)
{
    std::minstd_rand random(1);
    std::vector<GroupedProfile> profiles;
    profiles.reserve(std::size_t(files));
    for (int i = 0; i < files; ++i) {
        GroupedProfile p { QStringLiteral("csoport %1").arg(i % groups), {} };
        for (int& score : p.octants)
            score = int(random() % 17);
        profiles.push_back(p);
    }
    return profiles;
}

} // namespace

static void GroupTable(benchmark::State& state)
{
    const std::vector<GroupedProfile> profiles = study(int(state.range(0)), int(state.range(1)));
    const BootstrapSettings settings { int(state.range(2)), 0.95, 2024 };
    for (auto _ : state) {
        const GroupAnalysis analysis = analyseGroups(profiles, settings);
        QByteArray table = groupTable(analysis, analysis.groups.size() > 1 ? std::optional(contrastRow(analysis, 0, 1))
                                                                           : std::nullopt);
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(GroupTable)->Args({ 10000, 20, 2000 })->Args({ 10000, 1, 2000 })->Args({ 300, 3, 2000 })->Unit(benchmark::kMillisecond);

// The bootstrap on 1 and on 2 threads: 100,000 files in one group, 2,000
// resamples; wall-clock time, since the work is shared between threads.
static void GroupThreads(benchmark::State& state)
{
    const std::vector<GroupedProfile> profiles = study(int(state.range(0)), 1);
    BootstrapSettings settings { int(state.range(1)), 0.95, 2024 };
    settings.threads = int(state.range(2));
    for (auto _ : state) {
        const GroupAnalysis analysis = analyseGroups(profiles, settings);
        benchmark::DoNotOptimize(analysis.groups.front().amplitudeInterval);
    }
}
BENCHMARK(GroupThreads)->Args({ 100000, 2000, 1 })->Args({ 100000, 2000, 2 })->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
