#pragma once
// Files for tests that need no window: test files and fixtures, a folder's
// snapshot, hostile entries, a full disk, and main() for a test of painting.
#include <QByteArray>
#include <QGuiApplication>
#include <QMap>
#include <QString>
#include <QTest>

// Writes bytes to a file, creating folders; fails the test on error.
void writeTestFile(const QString& path, const QByteArray& bytes);
QByteArray readTestFile(const QString& path);
QString fixturePath(const QString& name);
// Every file under `root`, in sub-folders too, with its bytes, by path: two
// snapshots compare equal when no file was added, removed or changed.
QMap<QString, QByteArray> fileSnapshot(const QString& root);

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

// main() for a test executable with the application object `Application`,
// on the offscreen platform unless another is asked for.
#define ORMIX_OFFSCREEN_TEST_MAIN(Application, TestObject)                                                    \
    int main(int argc, char** argv)                                                                              \
    {                                                                                                            \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                      \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                             \
        Application app(argc, argv);                                                                             \
        TestObject tc;                                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                    \
    }

// main() for a test that paints (fonts, QImage, PDF) but shows no window:
// the application object painting needs, and no window system.
#define ORMIX_PAINT_TEST_MAIN(TestObject) ORMIX_OFFSCREEN_TEST_MAIN(QGuiApplication, TestObject)
