/*
 * Helpers for tests that work on files. They write and read single files, name fixtures, and
 * snapshot a folder tree. They also make entries a reader must refuse and, through an object that
 * lowers the file-size limit while it lives, simulate a full disk. Writing failures abort the run,
 * while a missing file reads as empty.
 */
#include "test_files.h"

#include "common/file_reader.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

void writeTestFile(const QString& path, const QByteArray& bytes)
{
    // Parent folders are made first, so a test can write deep paths into an empty temporary
    // folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as a failure too; qFatal ends the whole test process.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write test file %s", qPrintable(path));
}

QByteArray readTestFile(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString fixturePath(const QString& name)
{
    // ORMIX_FIXTURES is a string literal given at build time.
    return QStringLiteral(ORMIX_FIXTURES "/") + name;
}

QMap<QString, QByteArray> fileSnapshot(const QString& root)
{
    QMap<QString, QByteArray> files;
    // Only files are listed, so an added empty folder leaves the snapshot unchanged.
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, readTestFile(path));
    }
    return files;
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    // Without this, SIGXFSZ would end the process at the first write past the limit.
    std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of killing the test
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered; the old value is kept for the destructor, and the hard limit
    // is left alone.
    m_soft = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    // The limits are read again so that the hard limit stays as it is now and only the soft one
    // goes back.
    limit.rlim_cur = rlim_t(m_soft);
    setrlimit(RLIMIT_FSIZE, &limit);
}

void makeHostileEntry(const QString& path, const QString& kind)
{
    const QByteArray local = QFile::encodeName(path);
    bool made = false;
    // "link loop" is a symlink that points at itself; "dangling link" points at a sibling name
    // that is never created.
    if (kind == QLatin1String("fifo"))
        made = ::mkfifo(local.constData(), 0600) == 0;
    else if (kind == QLatin1String("zero link"))
        made = QFile::link(QStringLiteral("/dev/zero"), path);
    else if (kind == QLatin1String("dangling link"))
        made = QFile::link(path + QStringLiteral(".nincs"), path);
    else if (kind == QLatin1String("link loop"))
        made = ::symlink(local.constData(), local.constData()) == 0;
    else if (kind == QLatin1String("folder"))
        made = QDir().mkpath(path);
    else if (kind == QLatin1String("200 MiB") || kind.startsWith(QLatin1String("limit"))) {
        QFile file(path);
        // "200 MiB" is 200 << 20 = 209715200 bytes; any other kind starting with "limit" (such as
        // "limit+1") gets ReadLimit + 1.
        const qint64 size = kind == QLatin1String("200 MiB") ? 200LL << 20
                          : kind == QLatin1String("limit")   ? ReadLimit
                                                             : ReadLimit + 1;
        // resize() extends the new, empty file without writing its bytes.
        made = file.open(QIODevice::WriteOnly) && file.resize(size);
    }
    // An unknown kind leaves `made` false and ends the run here.
    if (!made)
        qFatal("cannot make a %s at %s", qPrintable(kind), qPrintable(path));
}
