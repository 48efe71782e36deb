// One activation of the results window (rescoring, repaint request, the
// archive-folder listing read again) with 100,000 files in the archive
// folder, and with an empty one. Runs offscreen unless QT_QPA_PLATFORM says
// otherwise.
#include "app/program.h"
#include "app/qt_platform.h"
#include "archive_folders.h"
#include "common/install_paths.h"
#include "results/results_window.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void ResultsWindowActivation(benchmark::State& state)
{
    QTemporaryDir empty;
    const InstallPaths paths(state.range(0) ? benchInstallRoot(int(state.range(0))) : empty.path());
    paths.installSkeleton();
    QtPlatform platform;
    Program program(platform, paths, {});
    program.start();
    for (auto _ : state) {
        program.results->FormActivate();
        benchmark::DoNotOptimize(program.results->archiveListing().constData());
    }
    state.counters["listed"] = double(program.results->archiveListing().size());
}
BENCHMARK(ResultsWindowActivation)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
