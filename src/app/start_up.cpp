#include "app/start_up.h"

#include "app/command_line.h"
#include "app/main_window.h"
#include "common/first_paint.h"
#include "common/lazy_icon.h"
#include "common/reported.h"
#include "common/errors.h"
#include "common/tool_command_line.h"

#include <QDeadlineTimer>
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
    m_lockOutcome = m_lock->tryAcquire();
    if (m_lockOutcome == InstallFolderLock::Outcome::HeldByCopy) {
        QString onScreen;
        {
            QCoreApplication handing(argc, argv);
            m_endedEarly = handOver(handing.arguments().mid(1), onScreen);
        }
        if (!onScreen.isEmpty()) {
            // Started from the desktop, standard error is seen by no one.
            m_app.emplace(argc, argv);
            m_app->loadHungarian();
            QtPlatform().showError(OrmixApplication::title(), onScreen);
        }
        if (m_endedEarly)
            return;
    }
    // The font configuration is read on another thread while the
    // application object is made; the locale is set before that thread
    // starts and not again, and it has ended before the main window is made.
    m_fonts.emplace(argc, argv);
    m_app.emplace(argc, argv);
    QStringList iconSizes;
    for (int size : { 16, 24, 32, 48, 64 })
        iconSizes << QStringLiteral(":/ormix-%1.png").arg(size);
    m_app->setWindowIcon(lazyIcon(iconSizes));
    m_app->loadHungarian();
    m_platform.emplace();
    m_app->setErrorSink([this](const QString& title, const QString& text) { m_platform->showError(title, text); });

    m_program = std::make_unique<Program>(*m_platform, m_paths, m_app->arguments().mid(1));
    if (m_lockOutcome == InstallFolderLock::Outcome::Acquired) {
        m_handOvers.emplace(m_paths.root(), [this] { return m_program->mainWindow && m_program->mainWindow->closing(); });
        m_handOvers->setJudge([this](const QStringList& arguments) { return m_program->handOverRefusal(arguments); });
        if (!m_handOvers->listen()) {
            // Said once on screen too: a double-click on a file would
            // otherwise do nothing visible.
            m_fonts->wait();
            m_platform->showError(OrmixApplication::title(), m_handOvers->failure());
        }
        connectReported(&*m_handOvers, &HandOverServer::arrived, m_program.get(), &Program::handOver);
    } else {
        // No other copy: the lock could not be made. Told as a failed file
        // operation is, and start-up goes on without hand-over. The box
        // reads fonts: the configuration is read first.
        m_fonts->wait();
        m_platform->showError(OrmixApplication::title(), lockFailureText(*m_lock));
    }
    // The main window reads the install folder; a failure to make or
    // complete it is reported and start-up goes on.
    reported([&] { m_paths.installSkeleton(); });
}

std::optional<int> StartUp::handOver(const QStringList& arguments, QString& onScreen)
{
    const QByteArray folder = nativePath(m_paths.root()).toLocal8Bit();
    const HandOverAttempt attempt = handOverToRunningCopy(m_paths.root(), arguments);
    switch (attempt.result) {
    case HandOverAttempt::Taken:
        return 0;
    case HandOverAttempt::NotOpened:
        // The running copy names the file in its own message box.
        std::fprintf(stderr, "ormix: the copy of the program running on %s cannot open %s: %s\n", folder.constData(),
                     qPrintable(nativePath(parseCommandLine(arguments).archive)), qPrintable(attempt.reason));
        return 1;
    case HandOverAttempt::NoAnswer:
        std::fprintf(stderr, "ormix: another copy of the program is running on %s and does not answer\n", folder.constData());
        return 1;
    case HandOverAttempt::Refused:
        std::fprintf(stderr, "ormix: another copy of the program is running on %s, and the command line cannot be handed to it: %s\n",
                     folder.constData(), qPrintable(attempt.reason));
        onScreen = QStringLiteral("ORMIX: A program már fut ezen a telepítési mappán (%1), de a parancssor nem adható át neki: %2.")
                       .arg(nativePath(m_paths.root()), attempt.reasonHungarian);
        return 1;
    case HandOverAttempt::Closing:
        break;
    }
    // The running copy is ending: this start takes its place once it has.
    const QDeadlineTimer deadline(HandOverTimeoutMs);
    for (;;) {
        m_lockOutcome = m_lock->tryAcquire();
        if (m_lockOutcome != InstallFolderLock::Outcome::HeldByCopy)
            return std::nullopt;
        if (deadline.hasExpired())
            break;
        QThread::msleep(50);
    }
    std::fprintf(stderr, "ormix: the copy of the program running on %s is ending and has not ended within %d seconds\n",
                 folder.constData(), HandOverTimeoutMs / 1000);
    return 1;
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
