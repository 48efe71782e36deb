#include "app/application.h"
#include "app/command_line.h"
#include "app/font_configuration.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/qt_platform.h"
#include "app/single_copy.h"
#include "common/text_file.h"
#include "common/first_paint.h"
#include "common/install_paths.h"
#include "common/lazy_icon.h"
#include "common/reported.h"

#include <QThread>
#include <cstdio>
#include <future>

int main(int argc, char* argv[])
{
    if (const char* answer = commandLineAnswer(argc, argv)) {
        std::fputs(answer, stdout);
        return 0;
    }
    // Qt takes the first thread that asks for its thread to be the program's
    // main thread: this one, before any other thread starts.
    QThread::currentThread();
    const InstallPaths paths = InstallPaths::fromEnvironment();
    // One copy per install folder: a later start hands its command line to
    // the running copy and ends, having touched nothing but the lock.
    InstallFolderLock lock(paths.root());
    if (!lock.acquire()) {
        QCoreApplication handing(argc, argv);
        if (handOverToRunningCopy(paths.root(), handing.arguments().mid(1)))
            return 0;
        std::fprintf(stderr, "ormix: another copy of the program is running on %s and does not answer\n",
                     qPrintable(nativePath(paths.root())));
        return 1;
    }
    FontConfigurationLoader fonts;
    // The install folder is made or completed on another thread (mostly
    // waiting for the disk) while the application object is made and the
    // fonts are read; the main window reads it, so it is awaited before it.
    // A failure is reported as before.
    std::future<void> installing = std::async([&paths] { paths.installSkeleton(); });
    OrmixApplication app(argc, argv);
    fonts.applicationCreated();
    QStringList iconSizes;
    for (int size : { 16, 24, 32, 48, 64 })
        iconSizes << QStringLiteral(":/ormix-%1.png").arg(size);
    app.setWindowIcon(lazyIcon(iconSizes));
    app.loadHungarian();
    QtPlatform platform;
    app.setErrorSink([&platform](const QString& title, const QString& text) { platform.showError(title, text); });

    Program program(platform, paths, app.arguments().mid(1));
    HandOverServer handOvers(paths.root());
    handOvers.listen();
    connectReported(&handOvers, &HandOverServer::arrived, &program, &Program::handOver);
    reported([&] { installing.get(); });
    // The main window's parts without text are made while the fonts are
    // still being read.
    program.startWithMainWindow([&fonts] { fonts.wait(); });
    program.mainWindow->showMaximized();
    exitAfterFirstPaintIfAsked(app);
    return app.exec();
}
