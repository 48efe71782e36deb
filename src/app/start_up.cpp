#include "app/start_up.h"

#include "app/command_line.h"
#include "app/main_window.h"
#include "common/first_paint.h"
#include "common/lazy_icon.h"
#include "common/reported.h"
#include "common/text_file.h"
#include "common/tool_command_line.h"

#include <QThread>
#include <cstdio>
#include <cstring>

StartUp::StartUp(int& argc, char** argv)
    : m_paths(InstallPaths::fromEnvironment())
{
    if (const char* answer = commandLineAnswer(argc, argv)) {
        // An answer that does not reach standard output (a full disk) is a
        // failure, as it is for the tools.
        const int error = writeToStandardOutput(answer);
        if (error)
            std::fprintf(stderr, "ormix: standard output: %s\n", std::strerror(error));
        m_endedEarly = error ? 2 : 0;
        return;
    }
    // Qt takes the first thread that asks for its thread to be the program's
    // main thread: this one, before any other thread starts.
    QThread::currentThread();
    // One copy per install folder: a later start hands its command line to
    // the running copy and ends, having touched nothing but the lock.
    m_lock.emplace(m_paths.root());
    if (!m_lock->acquire()) {
        QCoreApplication handing(argc, argv);
        if (handOverToRunningCopy(m_paths.root(), handing.arguments().mid(1))) {
            m_endedEarly = 0;
            return;
        }
        std::fprintf(stderr, "ormix: another copy of the program is running on %s and does not answer\n",
                     qPrintable(nativePath(m_paths.root())));
        m_endedEarly = 1;
        return;
    }
    // The font configuration is read on another thread while the
    // application object is made; the locale is set before that thread
    // starts, and it has ended before the main window is made.
    m_fonts.emplace();
    m_app.emplace(argc, argv);
    QStringList iconSizes;
    for (int size : { 16, 24, 32, 48, 64 })
        iconSizes << QStringLiteral(":/ormix-%1.png").arg(size);
    m_app->setWindowIcon(lazyIcon(iconSizes));
    m_app->loadHungarian();
    m_platform.emplace();
    m_app->setErrorSink([this](const QString& title, const QString& text) { m_platform->showError(title, text); });

    m_program = std::make_unique<Program>(*m_platform, m_paths, m_app->arguments().mid(1));
    m_handOvers.emplace(m_paths.root());
    m_handOvers->listen();
    connectReported(&*m_handOvers, &HandOverServer::arrived, m_program.get(), &Program::handOver);
    // The main window reads the install folder; a failure to make or
    // complete it is reported and start-up goes on.
    reported([&] { m_paths.installSkeleton(); });
}

// The members go in reverse order: the windows before the application object.
StartUp::~StartUp() = default;

void StartUp::showMainWindow()
{
    m_fonts->wait();
    m_program->startWithMainWindow();
    if (m_program->mainWindow)
        m_program->mainWindow->showMaximized();
    exitAfterFirstPaintIfAsked(*m_app);
}
