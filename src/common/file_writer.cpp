#include "common/file_writer.h"

#include "common/errors.h"
#include "common/windows1250.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <atomic>
#include <cerrno>

#ifdef Q_OS_WIN
#include <windows.h>
#include <io.h>
#endif

#ifdef Q_OS_UNIX
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
std::atomic<WriteStepRecorder> stepRecorder { nullptr };

void recordStep(WriteStep step, const QByteArray& path, const QByteArray& target = {}, QByteArrayView data = {})
{
    if (const WriteStepRecorder recorder = stepRecorder.load())
        recorder(step, path, target, data);
}

// A new, empty file beside the name. Made with mode 0666 as files are, for
// the system to apply the user's file mask or the folder's default ACL (an
// archive folder may be shared): the process's mask is never touched.
int makeTemporary(const QByteArray& target, QByteArray& temporary, int& error)
{
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = target + '.';
        for (int i = 0; i < 6; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            temporary = name;
            recordStep(WriteStep::Create, name);
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            return -1;
        }
    }
    error = EEXIST;
    return -1;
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
    if (result == 0)
        recordStep(WriteStep::SyncFolder, folderOf(localPath));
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
        recordStep(WriteStep::Link, source, target);
        if (::unlink(source.constData()) == 0)
            recordStep(WriteStep::Unlink, source);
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
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) {
        recordStep(WriteStep::Rename, source, target);
        return Placed::Done;
    }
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
    if (::rename(source.constData(), target.constData()) == 0) {
        recordStep(WriteStep::Rename, source, target);
        return Placed::Done;
    }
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

#ifdef Q_OS_UNIX
void setWriteStepRecorder(WriteStepRecorder recorder)
{
    stepRecorder.store(recorder);
}
#endif

NameTakenError::NameTakenError(const QString& path)
    : RuntimeError(QStringLiteral("Cannot create file %1: the name is taken").arg(nativePath(path)))
    , m_path(path)
{
}

#ifdef Q_OS_UNIX

AtomicWrite::AtomicWrite(QByteArray localPath, WriteMode mode, LinkRule links)
    : m_target(std::move(localPath)), m_mode(mode), m_links(links)
{
}

AtomicWrite::~AtomicWrite()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.isEmpty() && ::unlink(m_temporary.constData()) == 0)
        recordStep(WriteStep::Unlink, m_temporary);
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
    if (exists && S_ISLNK(status.st_mode) && !creates(m_mode) && m_links == LinkRule::Follow) {
        if (char* resolved = ::realpath(m_target.constData(), nullptr)) {
            m_target = resolved;
            std::free(resolved);
        }
    }
    m_fd = makeTemporary(m_target, m_temporary, m_error);
    if (m_fd < 0)
        return false;
    // A replaced file keeps its permissions; a file that may not be written
    // is not replaced either.
    const bool found = m_links == LinkRule::Follow ? ::stat(m_target.constData(), &status) == 0
                                                   : ::lstat(m_target.constData(), &status) == 0;
    if (!creates(m_mode) && found && S_ISREG(status.st_mode)) {
        if (::access(m_target.constData(), W_OK) != 0)
            return fail(errno);
        ::fchmod(m_fd, status.st_mode & 07777);
    }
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
        recordStep(WriteStep::Write, m_temporary, {}, bytes.sliced(written, n));
        written += n;
    }
    m_written += written;
    return true;
}

bool AtomicWrite::commit()
{
    // A synced file is on the disk before it has its name.
    if (syncs(m_mode)) {
        if (::fdatasync(m_fd) != 0)
            return fail(errno);
        recordStep(WriteStep::SyncFile, m_temporary);
    }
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
    // is the name the rename replaces, right before it. A link there is
    // replaced itself when links are not followed; what it leads to stays.
    struct stat status;
    if (::lstat(m_target.constData(), &status) == 0 && !S_ISREG(status.st_mode)
        && !(S_ISLNK(status.st_mode) && m_links == LinkRule::Replace))
        return fail(S_ISDIR(status.st_mode) ? EISDIR : NotRegular);
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return fail(errno);
    recordStep(WriteStep::Rename, m_temporary, m_target);
    m_temporary.clear();
    if (syncs(m_mode)) {
        if (const int error = syncFolderOf(m_target))
            return fail(error);
    }
    return true;
}

void writeFileBytes(const QString& path, const QByteArray& bytes, FileErrorStyle style, WriteMode mode,
                    LinkRule links)
{
    AtomicWrite file(QFile::encodeName(path), mode, links);
    if (file.begin() && file.write(bytes) && file.commit())
        return;
    if (style == FileErrorStyle::Stream)
        throw RuntimeError(QStringLiteral("Cannot create file %1").arg(nativePath(path)));
    throw InOutError(writeFailure(path, file.cutShort(), QFileDevice::WriteError, file.reason()));
}

#else

void writeFileBytes(const QString& path, const QByteArray& bytes, FileErrorStyle style, WriteMode mode,
                    LinkRule)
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
        else
            recordStep(WriteStep::SyncFile, localPath);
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

bool removeFile(const QString& path)
{
#ifdef Q_OS_UNIX
    const QByteArray localPath = QFile::encodeName(path);
    if (::unlink(localPath.constData()) != 0)
        return false;
    recordStep(WriteStep::Unlink, localPath);
    return true;
#else
    return !QFileInfo(path).isDir() && QFile::remove(path);
#endif
}

QString syncFolderOfName(const QString& path)
{
#ifdef Q_OS_UNIX
    const int error = syncFolderOf(QFile::encodeName(path));
    return error == 0 ? QString() : writeFailure(path, false, QFileDevice::WriteError, qt_error_string(error));
#else
    Q_UNUSED(path);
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
