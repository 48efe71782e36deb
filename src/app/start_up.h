#pragma once
// The program's start-up in its order, stated once (start_up.cpp): what the
// locked main window needs before its first paint, and nothing else.
#include "app/application.h"
#include "app/font_configuration.h"
#include "app/program.h"
#include "app/qt_platform.h"
#include "app/single_copy.h"
#include "common/install_paths.h"

#include <memory>
#include <optional>

class StartUp {
public:
    // Everything up to the main window: a command line that only asks
    // (--help, --version) is answered, a second copy on the install folder
    // hands its command line over, else the application object and the
    // Program are made and the install folder is completed.
    StartUp(int& argc, char** argv);
    ~StartUp();
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;

    // The exit status when the process ends without running the program.
    std::optional<int> endedEarly() const { return m_endedEarly; }
    // The main window, made and shown maximized, complete in its first
    // paint. The other windows follow after that paint.
    void showMainWindow();
    OrmixApplication& application() { return *m_app; }

private:
    // A second start: hands the command line to the running copy. The exit
    // status, or none when the running copy was ending and this start has
    // taken its place; `onScreen` is set to what a message box must say.
    std::optional<int> handOver(const QStringList& arguments, QString& onScreen);

    InstallPaths m_paths;
    std::optional<InstallFolderLock> m_lock;
    InstallFolderLock::Outcome m_lockOutcome = InstallFolderLock::Outcome::NotCreated;
    std::optional<FontConfigurationReading> m_fonts;
    std::optional<OrmixApplication> m_app;
    std::optional<QtPlatform> m_platform;
    std::unique_ptr<Program> m_program;
    std::optional<HandOverServer> m_handOvers;
    std::optional<int> m_endedEarly;
};
