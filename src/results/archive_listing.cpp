#include "results/archive_listing.h"

#include "common/errors.h"
#include "record/archive_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/vfs.h>
#endif

bool isArchiveName(const QString& name)
{
    // No character but O and R folds to o or r: the letters are compared
    // as they are, which is much quicker than a case-insensitive compare.
    const qsizetype n = name.size();
    return n >= 4 && name.at(n - 4) == u'.' && (name.at(n - 3) == u'o' || name.at(n - 3) == u'O')
        && (name.at(n - 2) == u'r' || name.at(n - 2) == u'R');
}

#ifdef Q_OS_UNIX

namespace {

// A name of ASCII bytes only reads the same as Latin-1 as it does as UTF-8,
// and Latin-1 is the quicker of the two.
bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
}

char lowerAsciiLetter(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// The key of the listing's order, added to `keys`: each character
// case-folded, as a case-insensitive QString::compare folds it, in UTF-8,
// whose bytes compare as the characters do. Of an ASCII name only A to Z
// change, so its key comes straight from its bytes.
void appendFoldedKey(std::string& keys, QByteArrayView localName, const QString& name, bool ascii)
{
    if (ascii) {
        const size_t start = keys.size();
        keys.resize(start + size_t(localName.size()));
        std::transform(localName.begin(), localName.end(), keys.begin() + qsizetype(start),
                       lowerAsciiLetter);
        return;
    }
    for (qsizetype i = 0; i < name.size(); ++i) {
        char32_t c = name.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), name.at(++i).unicode());
        appendUtf8(keys, QChar::toCaseFolded(c));
    }
}

[[noreturn]] void throwFolderError(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        throw InOutError(error == ENOENT ? QStringLiteral("Path not found") : QStringLiteral("File access denied"));
    throw InOutError(QStringLiteral("File access denied"));
}

// An open descriptor of the folder, or -1 with errno.
int openFolder(const QString& folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Closes a folder's descriptor when it goes.
struct FolderDescriptor {
    int fd;
    ~FolderDescriptor() { ::close(fd); }
};

// True for an ASCII name matching "*.or?", checked on its bytes.
bool isAsciiArchiveName(QByteArrayView name)
{
    const qsizetype n = name.size();
    return n >= 4 && name[n - 4] == '.' && (name[n - 3] == 'o' || name[n - 3] == 'O')
        && (name[n - 2] == 'r' || name[n - 2] == 'R');
}

// Whether an entry's name matches "*.or?" as the program sees it: only a
// name that is not ASCII is decoded for that.
bool isArchiveEntryName(QByteArrayView localName, bool ascii)
{
    return ascii ? isAsciiArchiveName(localName) : isArchiveName(QFile::decodeName(localName.toByteArray()));
}

} // namespace

void readArchiveFolder(int folderFd, ArchiveFolderRead& read)
{
    read.localNames.clear();
    read.entries.clear();
    // The stream gets its own descriptor, so the caller's stays open.
    const int own = ::dup(folderFd);
    DIR* dir = own < 0 ? nullptr : ::fdopendir(own);
    if (!dir) {
        const int error = errno;
        if (own >= 0)
            ::close(own);
        throwFolderError(error);
    }
    ::rewinddir(dir);

    // Room from the folder's size, which grows with its names (about 30
    // bytes an entry on ext4), so that a large folder is not copied again
    // and again as the lists grow; room not used is never touched.
    struct stat folderStatus;
    if (::fstat(folderFd, &folderStatus) == 0 && folderStatus.st_size > 0) {
        const size_t bytes = size_t(std::min<off_t>(folderStatus.st_size, 64 << 20));
        read.entries.reserve(bytes / 24);
        read.localNames.reserve(bytes);
    }
    // Every entry, hidden ones too: a subject without a code is saved as
    // ".orx". "." and ".." never match "*.or?". Only a name that is not
    // ASCII is decoded here, to be matched as the program will see it.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView localName(entry->d_name);
        const bool ascii = isAscii(localName);
        if (isArchiveEntryName(localName, ascii))
            read.append(localName, entry->d_type, ascii);
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        throwFolderError(error);
}

// Every name is decoded and case-folded once, and the names sorted on their
// keys, all of them in one string.
ArchiveFolderEntries sortedArchiveEntries(ArchiveFolderRead read)
{
    struct Keyed {
        quint64 head; // the key's first 8 bytes, big-endian: most compares end here
        qsizetype start;
        qsizetype length;
        qsizetype index;
    };
    ArchiveFolderEntries sorted;
    sorted.m_localNames = std::move(read.localNames);
    std::vector<Keyed> keyed;
    keyed.reserve(read.entries.size());
    sorted.m_entries.reserve(read.entries.size());
    std::string keys;
    keys.reserve(sorted.m_localNames.size());
    for (const ArchiveFolderRead::Entry& entry : read.entries) {
        const QByteArrayView localName(sorted.m_localNames.data() + entry.start, entry.length);
        QString name = entry.ascii ? QString::fromLatin1(localName) : QFile::decodeName(localName.toByteArray());
        const qsizetype keyStart = qsizetype(keys.size());
        appendFoldedKey(keys, localName, name, entry.ascii);
        const qsizetype keyLength = qsizetype(keys.size()) - keyStart;
        quint64 head = 0;
        for (qsizetype i = 0; i < 8; ++i)
            head = head << 8 | (i < keyLength ? uchar(keys[size_t(keyStart + i)]) : 0);
        keyed.push_back({ head, keyStart, keyLength, qsizetype(sorted.m_entries.size()) });
        sorted.m_entries.push_back({ entry.start, entry.length, std::move(name), entry.type, entry.ascii });
    }

    // Names equal but for case come in binary order. A key holds no NUL, so
    // the zeros after a short key's head sort it first, as it should.
    const std::string_view all = keys;
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (a.head != b.head)
            return a.head < b.head;
        const int order = all.substr(size_t(a.start), size_t(a.length)).compare(all.substr(size_t(b.start), size_t(b.length)));
        if (order != 0)
            return order < 0;
        return sorted.m_entries[size_t(a.index)].name < sorted.m_entries[size_t(b.index)].name;
    });
    sorted.m_order.reserve(keyed.size());
    for (const Keyed& k : keyed)
        sorted.m_order.push_back(k.index);
    return sorted;
}

ArchiveFolderEntries archiveFolderEntries(int folderFd)
{
    ArchiveFolderRead read;
    readArchiveFolder(folderFd, read);
    return sortedArchiveEntries(std::move(read));
}

QString escapedName(const QByteArray& localName)
{
    if (isAscii(localName))
        return QString::fromLatin1(localName);
    const QString decoded = QString::fromUtf8(localName);
    if (decoded.toUtf8() == localName)
        return decoded;
    QString shown;
    qsizetype i = 0;
    while (i < localName.size()) {
        const uchar lead = uchar(localName.at(i));
        const int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        if (length > 0 && i + length <= localName.size()) {
            // Whole, shortest and not a surrogate: it survives a round trip.
            const QByteArray sequence = localName.mid(i, length);
            const QString character = QString::fromUtf8(sequence);
            if (character.toUtf8() == sequence) {
                shown += character;
                i += length;
                continue;
            }
        }
        shown += QStringLiteral("\\x%1").arg(lead, 2, 16, QLatin1Char('0'));
        ++i;
    }
    return shown;
}

void requireArchiveFolder(const QString& folder)
{
    const int fd = openFolder(folder);
    if (fd < 0)
        throwFolderError(errno);
    ::close(fd);
}

namespace {

// Settles every entry's kind to regular file (DT_REG) or not (DT_DIR
// stands for any other): regular files and links to them count. A status
// call only where the entry's kind is not told by the read itself; returns
// whether there was one, since only a read can answer that again.
bool settleKinds(int fd, ArchiveFolderRead& read)
{
    bool asked = false;
    for (ArchiveFolderRead::Entry& entry : read.entries) {
        if (entry.type == DT_LNK || entry.type == DT_UNKNOWN) {
            struct stat status;
            const bool file = ::fstatat(fd, read.name(entry).data(), &status, 0) == 0 && S_ISREG(status.st_mode);
            entry.type = file ? DT_REG : DT_DIR;
            asked = true;
        } else if (entry.type != DT_REG) {
            entry.type = DT_DIR;
        }
    }
    return asked;
}

// The listed names of a read whose kinds are settled.
QStringList namesOf(ArchiveFolderRead read)
{
    ArchiveFolderEntries entries = sortedArchiveEntries(std::move(read));
    QStringList names;
    names.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // A name that is not UTF-8 does not survive decoding, so the program
        // could not open it by its listed name.
        const QString& name = entries.name(i);
        if (entries.type(i) == DT_REG
            && (entries.isAscii(i) || !name.contains(QChar::ReplacementCharacter)
                || QFile::encodeName(name) == entries.localNameView(i)))
            names.append(entries.takeName(i));
    }
    return names;
}

} // namespace

QStringList archiveFolderListing(const QString& folder)
{
    const int fd = openFolder(folder);
    if (fd < 0)
        throwFolderError(errno);
    const FolderDescriptor closer { fd };
    ArchiveFolderRead read;
    readArchiveFolder(fd, read);
    settleKinds(fd, read);
    return namesOf(std::move(read));
}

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
    const int fd = openFolder(m_folder);
    if (fd < 0)
        return;
    const FolderDescriptor closer { fd };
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
    const int fd = openFolder(m_folder);
    if (fd < 0)
        return false;
    const FolderDescriptor closer { fd };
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
        m_names = namesOf(m_read);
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
            return asciiLower(archiveCode(QFile::decodeName(localName.toByteArray()))) == wanted;
        const QByteArrayView nameCode = localName.first(localName.indexOf('.'));
        if (nameCode.size() != wanted.size())
            return false;
        for (qsizetype i = 0; i < nameCode.size(); ++i) {
            if (wanted.at(i) != QLatin1Char(lowerAsciiLetter(nameCode[i])))
                return false;
        }
        return true;
    };
    ArchiveFolderRead subject;
    for (const ArchiveFolderRead::Entry& entry : m_read.entries) {
        const QByteArrayView localName = m_read.name(entry);
        if (matches(localName, entry.ascii))
            subject.append(localName, entry.type, entry.ascii);
    }
    return namesOf(std::move(subject));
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

void requireArchiveFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (!info.exists())
        throw InOutError(QStringLiteral("Path not found"));
    if (!info.isDir() || !info.isReadable())
        throw InOutError(QStringLiteral("File access denied"));
}

QStringList archiveFolderListing(const QString& folder)
{
    requireArchiveFolder(folder);
    // Hidden too: a subject without a code is saved as ".orx", which some
    // systems count as hidden.
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    names.removeIf([](const QString& name) { return !isArchiveName(name); });
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

#endif

ArchiveListing::ArchiveListing(const QString& folder, std::chrono::nanoseconds racyMargin, bool followReports)
    : m_folder(folder), m_racyMargin(racyMargin), m_followReports(followReports)
{
}

QStringList archiveNamesIn(const QString& folder)
{
    try {
        return archiveFolderListing(folder);
    } catch (const InOutError&) {
        return {};
    }
}

QString asciiLower(const QString& text)
{
    QString lower = text;
    for (QChar& c : lower) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return lower;
}

QStringList subjectFileList(const QStringList& listing, const QString& code)
{
    const QString wanted = asciiLower(code);
    QStringList files;
    for (const QString& name : listing) {
        if (asciiLower(archiveCode(name)) == wanted)
            files.append(name);
    }
    return files;
}
