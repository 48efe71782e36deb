#include "results/archive_listing.h"

#include "common/ascii.h"
#include "common/errors.h"
#include "common/utf8.h"
#include "record/archive_format.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

#ifdef Q_OS_UNIX

namespace {

qint64 nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

qint64 clockNow(clockid_t clock)
{
    timespec now {};
    ::clock_gettime(clock, &now);
    return nanoseconds(now);
}

// The wall clock less the steady one: it falls when the wall clock is set back.
qint64 clockOffset()
{
    return clockNow(CLOCK_REALTIME) - clockNow(CLOCK_MONOTONIC);
}

ArchiveListing::Stamp stampOf(const struct stat& status)
{
    return { quint64(status.st_dev), quint64(status.st_ino), nanoseconds(status.st_mtim), nanoseconds(status.st_ctim) };
}

// File systems that set a folder's times from this machine's clock at every
// change of its entries. On others (network shares: the server's clock) a
// listing is never kept.
bool timesFromThisClock(int fd)
{
#ifdef Q_OS_LINUX
    struct statfs fs;
    if (::fstatfs(fd, &fs) != 0)
        return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:     // ext2, ext3, ext4
    case 0x58465342: // XFS
    case 0x9123683E: // Btrfs
    case 0x01021994: // tmpfs
    case 0xF2F52010: // F2FS
    case 0x2FC12FC1: // ZFS
    case 0x794C7630: // overlayfs
        return true;
    default:
        return false;
    }
#else
    Q_UNUSED(fd);
    return false;
#endif
}

} // namespace

void ArchiveListing::refresh()
{
    m_kept = false;
    if (m_folder.isEmpty())
        return;
    const QByteArray localFolder = QFile::encodeName(m_folder);
    if (m_stamp) {
        // The path must still lead to the folder that was read; then either
        // its reported changes are applied or its times show none.
        struct stat status;
        if (::stat(localFolder.constData(), &status) == 0 && quint64(status.st_dev) == m_stamp->device
            && quint64(status.st_ino) == m_stamp->inode
            && (m_watch.watching() ? followChanges()
                                   : stampOf(status) == *m_stamp
                       && clockOffset() > m_clockOffset - m_racyMargin.count() / 2)) {
            m_kept = true;
            return;
        }
        m_stamp.reset();
    }
    m_watch = FolderWatch();

    // The clock first: every change after this moment gets a time no earlier
    // than one tick before it.
    const qint64 readAt = clockNow(CLOCK_REALTIME);
    const qint64 offset = readAt - clockNow(CLOCK_MONOTONIC);
    m_read.localNames.clear();
    m_read.entries.clear();
    m_names.reset();
    const int fd = openArchiveFolder(m_folder);
    if (fd < 0)
        return;
    const ClosedAtEnd closer { fd };
    struct stat status;
    const bool stamped = ::fstat(fd, &status) == 0;
    // Watched before the read: a change during it is reported as well, and
    // applying it again changes nothing.
    FolderWatch watch = m_followReports ? FolderWatch(fd) : FolderWatch();
    bool needsStatus = false;
    try {
        readArchiveFolder(fd, m_read);
        needsStatus = settleKinds(fd, m_read);
    } catch (const InOutError&) {
        m_read.localNames.clear(); // a read cut short lists nothing
        m_read.entries.clear();
        return;
    }
    if (!stamped || needsStatus || !timesFromThisClock(fd))
        return;
    const qint64 settled = readAt - m_racyMargin.count();
    if (watch.watching()) {
        m_watch = std::move(watch);
        m_stamp = stampOf(status);
    } else if (nanoseconds(status.st_mtim) < settled && nanoseconds(status.st_ctim) < settled) {
        m_stamp = stampOf(status);
        m_clockOffset = offset;
    }
}

bool ArchiveListing::followChanges()
{
    std::vector<FolderWatch::Change> changes;
    if (!m_watch.takeChanges(changes))
        return false;
    if (changes.empty())
        return true;
    // Each change looks through the whole read: past a few dozen, reading
    // the folder again is quicker.
    constexpr size_t MostFollowed = 64;
    if (changes.size() > MostFollowed)
        return false;
    const int fd = openArchiveFolder(m_folder);
    if (fd < 0)
        return false;
    const ClosedAtEnd closer { fd };
    for (const FolderWatch::Change& change : changes) {
        const QByteArrayView localName(change.name);
        const bool ascii = isAscii(localName);
        if (!isArchiveEntryName(localName, ascii))
            continue;
        // An entry added is looked at now, as a read would: one added and
        // then removed again is found gone, and its removal follows.
        std::erase_if(m_read.entries, [&](const ArchiveFolderRead::Entry& entry) {
            return m_read.name(entry) == localName;
        });
        if (!change.added)
            continue;
        struct stat status;
        if (::fstatat(fd, change.name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            return false;
        }
        // A link's kind is its target's, which may change unreported.
        if (S_ISLNK(status.st_mode))
            return false;
        m_read.append(localName, S_ISREG(status.st_mode) ? DT_REG : DT_DIR, ascii);
    }
    m_names.reset();
    return true;
}

const QStringList& ArchiveListing::names() const
{
    if (!m_names)
        m_names = listedNames(m_read);
    return *m_names;
}

QStringList ArchiveListing::subjectFiles(const QString& code) const
{
    if (m_names)
        return subjectFileList(*m_names, code);
    // The subject's entries picked from the read, so that only they are
    // decoded and sorted. An ASCII name's code is matched on its bytes.
    const QString wanted = asciiLower(code);
    const auto matches = [&](QByteArrayView localName, bool ascii) {
        if (!ascii)
            return isSubjectFileName(QStringView(QFile::decodeName(localName.toByteArray())), wanted);
        return isSubjectFileName(localName, wanted);
    };
    ArchiveFolderRead subject;
    for (const ArchiveFolderRead::Entry& entry : m_read.entries) {
        const QByteArrayView localName = m_read.name(entry);
        if (matches(localName, entry.ascii))
            subject.append(localName, entry.type, entry.ascii);
    }
    return listedNames(std::move(subject));
}

#else

const QStringList& ArchiveListing::names() const
{
    return m_names;
}

QStringList ArchiveListing::subjectFiles(const QString& code) const
{
    return subjectFileList(m_names, code);
}

void ArchiveListing::refresh()
{
    m_kept = false;
    if (!m_folder.isEmpty())
        m_names = archiveNamesIn(m_folder);
}

#endif

ArchiveListing::ArchiveListing(const QString& folder, std::chrono::nanoseconds racyMargin, bool followReports)
    : m_folder(folder), m_racyMargin(racyMargin), m_followReports(followReports)
{
}

