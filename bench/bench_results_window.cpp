// One activation of the results window (rescoring, repaint request, the
// archive-folder listing brought up to date) with 100,000 files in the
// archive folder, and with an empty one; and with 100,000 files when a file
// was saved into the folder since the activation before (followed from the
// system's report where there is one, else the folder is read again), alone
// and followed by a click on "Saját többi" (which decodes and sorts the
// subject's names). Runs offscreen unless QT_QPA_PLATFORM says otherwise.
#include "app/program.h"
#include "app/qt_platform.h"
#include "archive_folders.h"
#include "common/install_paths.h"
#include "results/results_window.h"

#include <QApplication>
#include <QFile>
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
    for (auto _ : state)
        program.results->onActivated();
    state.counters["listed"] = double(program.results->archiveListing().size());
}
BENCHMARK(ResultsWindowActivation)->Arg(0)->Arg(100000)->Unit(benchmark::kMillisecond);

static void activateAfterSaves(benchmark::State& state, bool listSubjectFiles)
{
    const InstallPaths paths(benchInstallRoot(int(state.range(0)), QStringLiteral("-saved")));
    paths.installSkeleton();
    QtPlatform platform;
    Program program(platform, paths, {});
    program.start();
    // A file saved under one name and then the other, outside the timing.
    const QString names[] = { paths.archiveFile(QStringLiteral("UJ.orx")), paths.archiveFile(QStringLiteral("UJ.or1")) };
    QFile(names[0]).open(QIODevice::WriteOnly);
    QFile::remove(names[1]);
    int saved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::rename(names[saved], names[1 - saved]);
        saved = 1 - saved;
        state.ResumeTiming();
        program.results->onActivated();
        if (listSubjectFiles)
            program.results->onOwnOthersClicked();
    }
    state.counters["listed"] = double(program.results->archiveListing().size());
}

static void ResultsWindowActivationAfterASave(benchmark::State& state)
{
    activateAfterSaves(state, false);
}
BENCHMARK(ResultsWindowActivationAfterASave)->Arg(100000)->Unit(benchmark::kMillisecond);

static void SubjectFilesAfterASave(benchmark::State& state)
{
    activateAfterSaves(state, true);
}
BENCHMARK(SubjectFilesAfterASave)->Arg(100000)->Unit(benchmark::kMillisecond);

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
