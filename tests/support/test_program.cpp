/*
 * Builds a Program on an install folder inside a fresh temporary folder and wires it to the
 * scripted platform. Members are built in their declared order, so `dir` exists before `paths`
 * takes its path and the platform before Program.
 */
#include "test_program.h"

#include <QLineEdit>

TestProgram::TestProgram(const QStringList& arguments, bool installSkeleton)
    : paths(dir.path() + QStringLiteral("/ormix"))
{
    if (installSkeleton)
        paths.installSkeleton();
    program = std::make_unique<Program>(platform, paths, arguments);
    program->start();
}

TestProgram::TestProgram(Unstarted, const QStringList& arguments)
    : paths(dir.path() + QStringLiteral("/ormix"))
{
    paths.installSkeleton();
    // start() is left to the test, which may change files first.
    program = std::make_unique<Program>(platform, paths, arguments);
}

std::unique_ptr<TestProgram> TestProgram::unstarted(const QStringList& arguments)
{
    return std::unique_ptr<TestProgram>(new TestProgram(Unstarted {}, arguments));
}

TestProgram::~TestProgram()
{
    program.reset();
    // The application object outlives this object, so its error sink is emptied once the program
    // is gone.
    if (OrmixApplication* app = OrmixApplication::instance())
        app->setErrorSink({});
}

void TestProgram::unlock()
{
    program->mainWindow->passwordField()->setText(program->state().programPassword());
}
