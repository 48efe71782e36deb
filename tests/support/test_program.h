#pragma once
// A fresh Program on a temporary install folder, driven by a scripted platform.
#include "app/application.h"
#include "app/main_window.h"
#include "app/program.h"
#include "scripted_platform.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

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

// Writes bytes to a file, creating folders; fails the test on error.
void writeTestFile(const QString& path, const QByteArray& bytes);
QByteArray readTestFile(const QString& path);
QString fixturePath(const QString& name);

// Puts something that is not a readable archive file at `path`: "fifo",
// "zero link" (a link to /dev/zero), "dangling link", "link loop", "folder",
// "200 MiB" (a sparse file) or "limit+1" (one byte above the readers' limit);
// "limit" makes a file of exactly the limit, which is still read.
void makeHostileEntry(const QString& path, const QString& kind);

// While it lives, no file of this process may grow beyond `bytes` (a full
// disk that even root cannot write past).
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long m_soft = 0;
};

// main() for a test executable: the program's own application object, so a
// failure inside an event handler reaches the one error handler.
#define ORMIX_TEST_MAIN(TestObject)                                                                            \
    int main(int argc, char** argv)                                                                              \
    {                                                                                                            \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                      \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                             \
        OrmixApplication app(argc, argv);                                                                        \
        TestObject tc;                                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                    \
    }
