/*
 * Reads a whole external file under the size limit. On Unix it opens with openat without blocking,
 * takes the file's type and size from the open descriptor, and reads into a buffer one byte longer
 * than that size. Elsewhere it checks QFileInfo before opening with QFile and reads at most one
 * byte past the limit. Failures become InOutError, or RuntimeError for the Stream style, while
 * FileRefusedError passes through in either style. readLines passes the bytes through decode1250
 * and splitLines.
 */
#include "common/file_reader.h"

#include "common/errors.h"
#include "common/windows1250.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifndef Q_OS_UNIX
namespace {

// Maps QFile's error kind to the message wording. An open failure reads as not found or access
// denied, depending on whether the path existed when checked beforehand.
[[noreturn]] void throwInOut(QFileDevice::FileError error, const QString& path, bool exists)
{
    switch (error) {
    case QFileDevice::OpenError:
        if (!exists)
            throw InOutError(QStringLiteral("File not found"));
        throw InOutError(QStringLiteral("File access denied"));
    case QFileDevice::PermissionsError:
        throw InOutError(QStringLiteral("File access denied"));
    case QFileDevice::ResourceError:
        throw InOutError(QStringLiteral("Disk full"));
    case QFileDevice::ReadError:
        throw InOutError(QStringLiteral("Read beyond end of file"));
    default:
        Q_UNUSED(path);
        throw InOutError(QStringLiteral("I/O error %1").arg(int(error)));
    }
}

} // namespace
#endif

FileRefusedError::FileRefusedError(const QString& path, const QString& reason)
    : InOutError(QStringLiteral("Cannot open file %1: %2").arg(nativePath(path), reason)), m_reason(reason)
{
}

#ifdef Q_OS_UNIX

int openForReading(int folderFd, const char* localPath, struct stat& status)
{
    // O_NONBLOCK: opening a FIFO without a writer would wait for one.
    const int fd = ::openat(folderFd, localPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    // The open descriptor is asked, not the name: no other file can have
    // taken the name's place in between.
    if (::fstat(fd, &status) != 0) {
        // errno is saved across close, which may change it, so the caller still sees fstat's
        // error.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

QByteArray readOpenedFile(int fd, const struct stat& status, const QString& shownPath)
{
    if (!S_ISREG(status.st_mode))
        throw FileRefusedError(shownPath, QStringLiteral("not a regular file"));
    if (status.st_size > ReadLimit)
        throw FileRefusedError(shownPath, QStringLiteral("file too large"));
    // One byte more than the limit shows a file that grew meanwhile.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype size = 0;
    // For example, a 100-byte file gets a 101-byte buffer. A read reaching exactly 100 bytes stops
    // at once, while reaching 101 bytes means the file grew, and the buffer grows to 203 bytes,
    // capped at ReadLimit + 1.
    for (;;) {
        if (size == bytes.size()) {
            // Filling ReadLimit + 1 bytes proves the file is past the limit, whatever its size was
            // when opened.
            if (size > ReadLimit)
                throw FileRefusedError(shownPath, QStringLiteral("file too large"));
            // Growth doubles but stops at ReadLimit + 1, the one byte needed to detect an oversize
            // file.
            bytes.resize(std::min<qsizetype>(size * 2 + 1, ReadLimit + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
        if (n == 0)
            break;
        if (n < 0) {
            // An interrupted read is retried into the same free space.
            if (errno == EINTR)
                continue;
            throw InOutError(QString::fromLocal8Bit(std::strerror(errno)));
        }
        size += n;
        // Exactly the size the file had, and not the byte more that was
        // asked for: the whole file, without a read to find its end.
        if (size == status.st_size && size < bytes.size())
            break;
    }
    bytes.truncate(size);
    return bytes;
}

QString openFailureReason(int error, bool listed)
{
    switch (error) {
    case ENOENT:
        // listed tells a name seen in its folder's listing from one never there. ENOENT for a
        // listed name means a link whose target is missing.
        return listed ? QStringLiteral("dangling link") : QStringLiteral("File not found");
    case ENOTDIR:
        return QStringLiteral("File not found");
    case EACCES:
    case EPERM:
        return QStringLiteral("File access denied");
    case ELOOP:
        return QStringLiteral("link loop");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QByteArray readFileBytes(const QString& path, FileErrorStyle style)
{
    struct stat status;
    const int fd = openForReading(AT_FDCWD, QFile::encodeName(path).constData(), status);
    if (fd < 0) {
        const int error = errno;
        // A link loop is refused in either style, as a FileRefusedError naming the path.
        if (error == ELOOP)
            throw FileRefusedError(path, openFailureReason(error, false));
        if (style == FileErrorStyle::Stream)
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(nativePath(path)));
        throw InOutError(openFailureReason(error, false));
    }
    // Closes the descriptor on every way out, including the throws below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };
    // A folder in a file's place is refused as the platform's own open does.
    if (S_ISDIR(status.st_mode)) {
        if (style == FileErrorStyle::Stream)
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(nativePath(path)));
        throw InOutError(QStringLiteral("File access denied"));
    }
    // FileRefusedError is caught first because it is also an InOutError; in the other order the
    // Stream style would rewrite it. Only other InOutErrors are reworded for that style.
    try {
        return readOpenedFile(fd, status, path);
    } catch (const FileRefusedError&) {
        throw;
    } catch (const InOutError&) {
        if (style == FileErrorStyle::Stream)
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(nativePath(path)));
        throw;
    }
}

#else

QByteArray readFileBytes(const QString& path, FileErrorStyle style)
{
    QFile file(path);
    const QFileInfo info(path);
    // An existing non-folder that is not a regular file, or exceeds the limit, is refused before
    // opening. A folder falls through to the open-failure path below.
    if (info.exists() && !info.isDir() && (!info.isFile() || info.size() > ReadLimit))
        throw FileRefusedError(path, info.isFile() ? QStringLiteral("file too large") : QStringLiteral("not a regular file"));
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        if (style == FileErrorStyle::Stream)
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(nativePath(path)));
        if (info.isDir())
            throw InOutError(QStringLiteral("File access denied"));
        throwInOut(file.error(), path, info.exists());
    }
    // Asking for one byte past the limit detects a file that grew beyond it after the size check.
    QByteArray bytes = file.read(ReadLimit + 1);
    if (bytes.size() > ReadLimit)
        throw FileRefusedError(path, QStringLiteral("file too large"));
    // A read error after a successful open is worded as reading past the end in the InOut style.
    if (file.error() != QFileDevice::NoError) {
        if (style == FileErrorStyle::Stream)
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(nativePath(path)));
        throwInOut(QFileDevice::ReadError, path, true);
    }
    return bytes;
}

#endif

QStringList readLines(const QString& path, FileErrorStyle style)
{
    return splitLines(decode1250(readFileBytes(path, style)));
}
