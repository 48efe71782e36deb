#pragma once
// A fresh Program on a temporary install folder, driven by a scripted platform.
#include "app/application.h"
#include "app/main_window.h"
#include "app/program.h"
#include "scripted_platform.h"
#include "test_files.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A test's own hand on the state, to set up an examination as a loaded
// file or answers would leave it; the program changes it only through the
// state's operations.
struct ProgramStateTestAccess {
    static ExamRecord& record(ProgramState& state) { return state.m_record; }
};
inline ExamRecord& recordOf(ProgramState& state)
{
    return ProgramStateTestAccess::record(state);
}

inline ExamRecord& recordOf(Program& program)
{
    return recordOf(program.state());
}

class TestProgram {
public:
    // Installs the skeleton (unless told not to) and runs start-up.
    explicit TestProgram(const QStringList& arguments = {}, bool installSkeleton = true);
    // Builds the Program without start(); the test may change files first.
    static std::unique_ptr<TestProgram> unstarted(const QStringList& arguments = {});
    ~TestProgram();

    QString root() const { return paths.root(); }
    // Unlocks the main window by typing the program password.
    void unlock();

    QTemporaryDir dir;
    ScriptedPlatform platform;
    InstallPaths paths;
    std::unique_ptr<Program> program;

private:
    struct Unstarted {};
    TestProgram(Unstarted, const QStringList& arguments);
};

// main() for a test executable: the program's own application object, so a
// failure inside an event handler reaches the one error handler.
#define ORMIX_TEST_MAIN(TestObject) ORMIX_OFFSCREEN_TEST_MAIN(OrmixApplication, TestObject)
