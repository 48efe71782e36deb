/*
 * Reads and writes the program's text files: Windows-1250 bytes become characters through a fixed
 * table and go back through Qt's encoder, and lines are split on any line end and joined with CR
 * LF. Whole-file reading goes through readFileBytes. On Unix it opens by descriptor without
 * waiting on a FIFO and checks what it opened before reading; elsewhere it goes through QFileInfo
 * and QFile. Both refuse anything but a regular file of at most ReadLimit bytes. readLines chains
 * reading, decoding and splitting; writeLines chains joining and writeFileBytes; each failure is
 * worded as the caller's FileErrorStyle asks.
 */
#include "common/text_file.h"

#include "common/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QDir>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <iterator>

#ifdef Q_OS_WIN
#include <windows.h>
#include <io.h>
#else
#include <cstdio>
#endif

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The characters of the bytes 0x80..0xFF; the bytes below are ASCII. The five
// unassigned bytes (0x81, 0x83, 0x88, 0x90, 0x98) stand for the control
// characters of the same number, so every byte reads as one character and
// writes back as itself.
constexpr char16_t Upper1250[128] = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // 0xF8
};

} // namespace

QString decode1250(QByteArrayView bytes)
{
    // Each byte gives exactly one UTF-16 unit, so the string is sized to the byte count and filled
    // in place; a byte 0xC8, for example, is looked up at index 0x48 of the table.
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char byte : bytes) {
        const uchar b = uchar(byte);
        *out++ = b < 0x80 ? char16_t(b) : Upper1250[b - 0x80];
    }
    return text;
}

QByteArray encode1250(const QString& text)
{
    // Encoding goes through Qt's Windows-1250 encoder, not back through the table above.
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

bool fitsWindows1250(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Characters below 0x80 always fit; any other must be one of the table's 128 entries,
        // found by a linear search for each character.
        if (u >= 0x80 && std::find(std::begin(Upper1250), std::end(Upper1250), u) == std::end(Upper1250))
            return false;
    }
    return true;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    // The callback always returns true, so every line is taken; the line ends themselves belong to
    // no line.
    forEachLine(text, [&](qsizetype start, qsizetype length) {
        lines.append(text.mid(start, length));
        return true;
    });
    return lines;
}

QByteArray joinLines(const QStringList& lines, bool endLast)
{
    QByteArray out;
    // For lines {"a", "b"}, endLast gives "a\r\nb\r\n" and no endLast gives "a\r\nb"; an empty
    // list gives no bytes either way.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        out += encode1250(lines.at(i));
        if (endLast || i + 1 < lines.size())
            out += "\r\n";
    }
    return out;
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

#ifndef Q_OS_UNIX
namespace {

// Maps a QFile failure to the InOut wording; for OpenError, `exists` tells a missing file apart
// from one that could not be opened.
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

// The message names the file with native separators, while m_reason keeps the bare reason for
// reason().
FileRefusedError::FileRefusedError(const QString& path, const QString& reason)
    : InOutError(QStringLiteral("Cannot open file %1: %2").arg(nativePath(path), reason)), m_reason(reason)
{
}

#ifdef Q_OS_UNIX

// On failure errno is the error of the open or of fstat, so callers such as readFileBytes can word
// it.
int openForReading(int folderFd, const char* localPath, struct stat& status)
{
    // O_NONBLOCK: opening a FIFO without a writer would wait for one.
    const int fd = ::openat(folderFd, localPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return -1;
    // The open descriptor is asked, not the name: no other file can have
    // taken the name's place in between.
    if (::fstat(fd, &status) != 0) {
        // close may change errno, so the fstat error is saved and put back for the caller.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

QByteArray readOpenedFile(int fd, const struct stat& status, const QString& shownPath)
{
    // Judged on the open descriptor's status, so a FIFO, a device or a folder reached through a
    // link is refused as well.
    if (!S_ISREG(status.st_mode))
        throw FileRefusedError(shownPath, QStringLiteral("not a regular file"));
    if (status.st_size > ReadLimit)
        throw FileRefusedError(shownPath, QStringLiteral("file too large"));
    // One byte more than the limit shows a file that grew meanwhile.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    // For a 100-byte file the buffer holds 101 bytes; one read returns 100, size equals st_size
    // with room left, and the loop ends. A file that grew fills all 101, and the buffer grows to
    // twice plus one (203, 407, ...) up to ReadLimit + 1; filling that throws. A file reported as
    // 0 bytes is read to its end the same way.
    qsizetype size = 0;
    for (;;) {
        if (size == bytes.size()) {
            if (size > ReadLimit)
                throw FileRefusedError(shownPath, QStringLiteral("file too large"));
            bytes.resize(std::min<qsizetype>(size * 2 + 1, ReadLimit + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
        // A read of 0 is the end of the file, which also ends the loop for a file that shrank
        // below st_size.
        if (n == 0)
            break;
        if (n < 0) {
            // A read cut short by a signal is tried again; any other error throws with the
            // system's text.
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
    // Drops the spare room that was never filled.
    bytes.truncate(size);
    return bytes;
}

QString openFailureReason(int error, bool listed)
{
    // `listed` changes only ENOENT: a name just seen in its folder that cannot be opened points
    // nowhere.
    switch (error) {
    case ENOENT:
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
    // The path goes to the system as its local 8-bit bytes and is opened relative to the current
    // folder.
    const int fd = openForReading(AT_FDCWD, QFile::encodeName(path).constData(), status);
    if (fd < 0) {
        const int error = errno;
        // A link loop is refused as FileRefusedError in either style instead of being worded as an
        // open failure.
        if (error == ELOOP)
            throw FileRefusedError(path, openFailureReason(error, false));
        if (style == FileErrorStyle::Stream)
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(nativePath(path)));
        throw InOutError(openFailureReason(error, false));
    }
    // Closes the descriptor on every way out of the function, each throw below included.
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
    // FileRefusedError derives from InOutError, so it is caught first and passed on unchanged;
    // otherwise a Stream caller would get a RuntimeError for a refused file. Only plain read
    // failures become RuntimeError for Stream.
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
    // Kind and size are judged from the name before opening, so a device or an oversized file is
    // refused without a read; a folder and a missing file are left to the open-failure wording
    // below.
    if (info.exists() && !info.isDir() && (!info.isFile() || info.size() > ReadLimit))
        throw FileRefusedError(path, info.isFile() ? QStringLiteral("file too large") : QStringLiteral("not a regular file"));
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        if (style == FileErrorStyle::Stream)
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(nativePath(path)));
        if (info.isDir())
            throw InOutError(QStringLiteral("File access denied"));
        throwInOut(file.error(), path, info.exists());
    }
    // Asking for one byte beyond the limit shows a file that grew past ReadLimit after the check
    // above.
    QByteArray bytes = file.read(ReadLimit + 1);
    if (bytes.size() > ReadLimit)
        throw FileRefusedError(path, QStringLiteral("file too large"));
    // Any error left after the read is worded as a read failure, whatever QFile reported.
    if (file.error() != QFileDevice::NoError) {
        if (style == FileErrorStyle::Stream)
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(nativePath(path)));
        throwInOut(QFileDevice::ReadError, path, true);
    }
    return bytes;
}

#endif

// Decoding cannot fail because every byte has a character, so only reading can throw here.
QStringList readLines(const QString& path, FileErrorStyle style)
{
    return splitLines(decode1250(readFileBytes(path, style)));
}

void writeLines(const QString& path, const QStringList& lines, FileErrorStyle style)
{
    // joinLines ends the last line too by default, so a file written with at least one line ends
    // with CR LF.
    writeFileBytes(path, joinLines(lines), style);
}
