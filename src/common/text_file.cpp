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
    QStringEncoder encoder("windows-1250");
    return encoder.encode(text);
}

bool fitsWindows1250(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x80 && std::find(std::begin(Upper1250), std::end(Upper1250), u) == std::end(Upper1250))
            return false;
    }
    return true;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    forEachLine(text, [&](qsizetype start, qsizetype length) {
        lines.append(text.mid(start, length));
        return true;
    });
    return lines;
}

QByteArray joinLines(const QStringList& lines, bool endLast)
{
    QByteArray out;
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
    for (;;) {
        if (size == bytes.size()) {
            if (size > ReadLimit)
                throw FileRefusedError(shownPath, QStringLiteral("file too large"));
            bytes.resize(std::min<qsizetype>(size * 2 + 1, ReadLimit + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + size, size_t(bytes.size() - size));
        if (n == 0)
            break;
        if (n < 0) {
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
        if (error == ELOOP)
            throw FileRefusedError(path, openFailureReason(error, false));
        if (style == FileErrorStyle::Stream)
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(nativePath(path)));
        throw InOutError(openFailureReason(error, false));
    }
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
    if (info.exists() && !info.isDir() && (!info.isFile() || info.size() > ReadLimit))
        throw FileRefusedError(path, info.isFile() ? QStringLiteral("file too large") : QStringLiteral("not a regular file"));
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        if (style == FileErrorStyle::Stream)
            throw RuntimeError(QStringLiteral("Cannot open file %1").arg(nativePath(path)));
        if (info.isDir())
            throw InOutError(QStringLiteral("File access denied"));
        throwInOut(file.error(), path, info.exists());
    }
    QByteArray bytes = file.read(ReadLimit + 1);
    if (bytes.size() > ReadLimit)
        throw FileRefusedError(path, QStringLiteral("file too large"));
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

namespace {

// The system's error behind Qt's text for it, for the reasons that have a
// message of their own; 0 for any other.
int systemErrorCode(const QString& reason)
{
    static const int codes[] = {
        ENOSPC, EFBIG, ENAMETOOLONG, ENOENT, ENOTDIR, EACCES, EPERM, EROFS, EISDIR,
#ifdef EDQUOT
        EDQUOT,
#endif
    };
    for (const int code : codes)
        if (reason == qt_error_string(code))
            return code;
    return 0;
}

// Why a write failed, in the words of whole-file access: "Disk full" only
// when the disk (or the file size the system allows) ran out.
QString writeFailure(const QString& path, bool cutShort, QFileDevice::FileError error, const QString& reason)
{
    if (cutShort || error == QFileDevice::ResourceError)
        return QStringLiteral("Disk full");
    switch (systemErrorCode(reason)) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("Disk full");
    case ENAMETOOLONG:
        return QStringLiteral("Invalid file name");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Path not found");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return QStringLiteral("File access denied");
    default:
        break;
    }
    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return QStringLiteral("Path not found");
    // The save file's own refusals: a folder or a read-only file in the way.
    const QFileInfo target(path);
    if (target.isDir() || (target.exists() && !target.isWritable()))
        return QStringLiteral("File access denied");
    return reason;
}

// How the last step of a write ended: the new file under its name, the name
// found taken, or a failure.
enum class Placed { Done, Taken, Failed };

bool creates(WriteMode mode)
{
    return mode == WriteMode::CreateNew || mode == WriteMode::CreateNewUnsynced;
}

bool syncs(WriteMode mode)
{
    return mode == WriteMode::ReplaceSynced || mode == WriteMode::CreateNew;
}

#ifdef Q_OS_UNIX
// The permissions a file made by the program gets: what the user's file
// mask allows (a temporary file alone would be private to the user, and an
// archive folder may be shared). Read once, before any writer thread runs.
mode_t newFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode_t(0666 & ~mask);
    }();
    return mode;
}

// The folder part of a name's bytes.
QByteArray folderOf(const QByteArray& localPath)
{
    const qsizetype slash = localPath.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : localPath.left(slash);
}

// Waits for the folder's entries (a name just made or replaced) to be on disk.
int syncFolderOf(const QByteArray& localPath)
{
    const int fd = ::open(folderOf(localPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder; their names are then as safe
    // as they make them.
    return result == EINVAL || result == EBADF ? 0 : result;
}

// Makes `to` name what `from` names, unless `to` exists; `from` goes.
// On failure `error` is the system's error.
Placed moveWithoutReplacing(const QByteArray& source, const QByteArray& target, int& error)
{
    // A second name for the file fails when the name exists, atomically, on
    // every file system that has links.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return Placed::Done;
    }
    error = errno;
    if (error == EEXIST)
        return Placed::Taken;
    const bool noLinks = error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
    if (!noLinks)
        return Placed::Failed;
#ifdef RENAME_NOREPLACE
    // Folders, and file systems without links (some network shares).
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return Placed::Done;
    error = errno;
    if (error == EEXIST)
        return Placed::Taken;
    if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP)
        return Placed::Failed;
#endif
    // A file system that can do neither: the name is looked at right before
    // the rename, which leaves a moment in which another writer's new file
    // can still be replaced.
    struct stat status;
    if (::lstat(target.constData(), &status) == 0)
        return Placed::Taken;
    if (::rename(source.constData(), target.constData()) == 0)
        return Placed::Done;
    error = errno;
    return Placed::Failed;
}
#else
// Makes `to` name what `from` names, unless `to` exists; `from` goes.
Placed moveWithoutReplacing(const QString& from, const QString& to, QString& reason)
{
    if (MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(from).utf16()),
                    reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(to).utf16()), MOVEFILE_WRITE_THROUGH))
        return Placed::Done;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)
        return Placed::Taken;
    reason = qt_error_string(int(error));
    return Placed::Failed;
}

// A new file beside the name, then put in place as `mode` says. False when
// any step failed; whatever had the name is then as it was.
bool placeNewFile(const QString& path, const QByteArray& bytes, WriteMode mode, bool& cutShort,
                  QFileDevice::FileError& error, QString& reason)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    const qint64 written = file.open() ? file.write(bytes) : -1;
    if (written != bytes.size() || !file.flush()) {
        cutShort = written >= 0 && written < bytes.size();
        error = file.error();
        reason = file.errorString();
        return false;
    }
    if (syncs(mode))
        FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())));
    file.close();
    const QString temporary = file.fileName();
    if (creates(mode)) {
        switch (moveWithoutReplacing(temporary, path, reason)) {
        case Placed::Done:
            file.setAutoRemove(false);
            return true;
        case Placed::Taken:
            throw NameTakenError(path); // the temporary file goes with `file`
        case Placed::Failed:
            return false;
        }
    }
    if (QFileInfo(path).isDir()) {
        error = QFileDevice::RenameError;
        reason = qt_error_string(ERROR_ACCESS_DENIED);
        return false;
    }
    const bool renamed = MoveFileExW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(temporary).utf16()),
                                     reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16()),
                                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (renamed)
        file.setAutoRemove(false);
    else
        reason = qt_error_string();
    return renamed;
}
#endif

} // namespace

NameTakenError::NameTakenError(const QString& path)
    : RuntimeError(QStringLiteral("Cannot create file %1: the name is taken").arg(nativePath(path)))
    , m_path(path)
{
}

#ifdef Q_OS_UNIX

AtomicWrite::AtomicWrite(QByteArray localPath, WriteMode mode)
    : m_target(std::move(localPath)), m_mode(mode)
{
}

AtomicWrite::~AtomicWrite()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
}

bool AtomicWrite::fail(int error)
{
    m_error = error;
    return false;
}

QString AtomicWrite::reason() const
{
    return m_error == NotRegular ? QStringLiteral("not a regular file") : qt_error_string(m_error);
}

bool AtomicWrite::begin()
{
    struct stat status;
    const bool exists = ::lstat(m_target.constData(), &status) == 0;
    // A replacing write goes through a link to the file it leads to, and
    // the link stays.
    if (exists && S_ISLNK(status.st_mode) && !creates(m_mode)) {
        if (char* resolved = ::realpath(m_target.constData(), nullptr)) {
            m_target = resolved;
            std::free(resolved);
        }
    }
    QByteArray temporary = m_target + ".XXXXXX";
    m_fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (m_fd < 0)
        return fail(errno);
    m_temporary = temporary;
    // A replaced file keeps its permissions; a file that may not be written
    // is not replaced either.
    mode_t mode = newFileMode();
    if (!creates(m_mode) && ::stat(m_target.constData(), &status) == 0 && S_ISREG(status.st_mode)) {
        if (::access(m_target.constData(), W_OK) != 0)
            return fail(errno);
        mode = status.st_mode & 07777;
    }
    ::fchmod(m_fd, mode);
    return true;
}

bool AtomicWrite::write(QByteArrayView bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.data() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            m_cutShort = m_written + written > 0;
            return fail(n < 0 ? errno : ENOSPC);
        }
        written += n;
    }
    m_written += written;
    return true;
}

bool AtomicWrite::commit()
{
    // A synced file is on the disk before it has its name.
    if (syncs(m_mode) && ::fdatasync(m_fd) != 0)
        return fail(errno);
    const int closed = ::close(m_fd);
    m_fd = -1;
    if (closed != 0)
        return fail(errno);
    if (creates(m_mode)) {
        int error = 0;
        switch (moveWithoutReplacing(m_temporary, m_target, error)) {
        case Placed::Done:
            m_temporary.clear();
            if (syncs(m_mode))
                syncFolderOf(m_target);
            return true;
        case Placed::Taken:
            throw NameTakenError(QFile::decodeName(m_target)); // the temporary file goes with this
        case Placed::Failed:
            return fail(error);
        }
    }
    // Only a file is replaced: whatever else took the name since the write
    // began (a FIFO, a device, a folder) is left as it is. What is looked at
    // is the name the rename replaces, right before it.
    struct stat status;
    if (::lstat(m_target.constData(), &status) == 0 && !S_ISREG(status.st_mode))
        return fail(S_ISDIR(status.st_mode) ? EISDIR : NotRegular);
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    if (syncs(m_mode)) {
        if (const int error = syncFolderOf(m_target))
            return fail(error);
    }
    return true;
}

void writeFileBytes(const QString& path, const QByteArray& bytes, FileErrorStyle style, WriteMode mode)
{
    AtomicWrite file(QFile::encodeName(path), mode);
    if (file.begin() && file.write(bytes) && file.commit())
        return;
    if (style == FileErrorStyle::Stream)
        throw RuntimeError(QStringLiteral("Cannot create file %1").arg(nativePath(path)));
    throw InOutError(writeFailure(path, file.cutShort(), QFileDevice::WriteError, file.reason()));
}

#else

void writeFileBytes(const QString& path, const QByteArray& bytes, FileErrorStyle style, WriteMode mode)
{
    bool cutShort = false;
    QFileDevice::FileError error = QFileDevice::NoError;
    QString reason;
    if (placeNewFile(path, bytes, mode, cutShort, error, reason))
        return;
    if (style == FileErrorStyle::Stream)
        throw RuntimeError(QStringLiteral("Cannot create file %1").arg(nativePath(path)));
    throw InOutError(writeFailure(path, cutShort, error, reason));
}

#endif

QString syncFile(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray localPath = QFile::encodeName(path);
    const int fd = ::open(localPath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fdatasync(fd) != 0)
            error = errno;
        ::close(fd);
    }
    if (error == 0)
        error = syncFolderOf(localPath);
    return error == 0 ? QString() : writeFailure(path, false, QFileDevice::WriteError, qt_error_string(error));
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return writeFailure(path, false, file.error(), file.errorString());
    if (!FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()))))
        return writeFailure(path, false, QFileDevice::WriteError, qt_error_string());
    return {};
#endif
}

void renameWithoutReplacing(const QString& from, const QString& to)
{
    QString reason;
#ifdef Q_OS_UNIX
    const QByteArray target = QFile::encodeName(to);
    int error = 0;
    const Placed placed = moveWithoutReplacing(QFile::encodeName(from), target, error);
    if (placed == Placed::Done)
        syncFolderOf(target);
    else if (placed == Placed::Failed)
        reason = qt_error_string(error);
#else
    const Placed placed = moveWithoutReplacing(from, to, reason);
#endif
    switch (placed) {
    case Placed::Done:
        return;
    case Placed::Taken:
        throw NameTakenError(to);
    case Placed::Failed:
        throw InOutError(writeFailure(to, false, QFileDevice::RenameError, reason));
    }
}

void writeLines(const QString& path, const QStringList& lines, FileErrorStyle style)
{
    writeFileBytes(path, joinLines(lines), style);
}
