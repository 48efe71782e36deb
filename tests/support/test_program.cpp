#include "test_program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <csignal>
#include <sys/resource.h>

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
    program = std::make_unique<Program>(platform, paths, arguments);
}

std::unique_ptr<TestProgram> TestProgram::unstarted(const QStringList& arguments)
{
    return std::unique_ptr<TestProgram>(new TestProgram(Unstarted {}, arguments));
}

TestProgram::~TestProgram()
{
    program.reset();
    if (OrmixApplication* app = OrmixApplication::instance())
        app->setErrorSink({});
}

void TestProgram::unlock()
{
    program->mainWindow->passwordField()->setText(program->programPassword);
}

void writeTestFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
}

QByteArray readTestFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString fixturePath(const QString& name)
{
    return QStringLiteral(ORMIX_FIXTURES "/") + name;
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing the test
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_soft = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_soft);
    setrlimit(RLIMIT_FSIZE, &limit);
}
