#include "record/archive_folder.h"

#include "common/ascii.h"
#include "common/errors.h"
#include "common/name_order.h"
#include "common/file_reader.h"
#include "common/utf8.h"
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
#include <unistd.h>
#endif

namespace {

// The one "*.or?" test, on a name's characters or on its bytes. No
// character but O and R folds to o or r: the letters are compared as they
// are, which is much quicker than a case-insensitive compare.
template <typename Name>
bool endsAsArchive(const Name& name)
{
    const qsizetype n = name.size();
    return n >= 4 && name[n - 4] == u'.' && (name[n - 3] == u'o' || name[n - 3] == u'O')
        && (name[n - 2] == u'r' || name[n - 2] == u'R');
}

} // namespace

bool isArchiveName(const QString& name)
{
    return endsAsArchive(name);
}

#ifdef Q_OS_UNIX

namespace {

// The key of the listing's order (appendListingKey), added to `keys`. Of an
// ASCII name only A to Z fold, so its key comes straight from its bytes.
void appendFoldedKey(std::string& keys, QByteArrayView localName, const QString& name, bool ascii)
{
    if (!ascii) {
        appendListingKey(keys, name);
        return;
    }
    const size_t start = keys.size();
    keys.resize(start + size_t(localName.size()));
    std::transform(localName.begin(), localName.end(), keys.begin() + qsizetype(start), lowerAsciiLetter);
}

[[noreturn]] void throwFolderError(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        throw InOutError(error == ENOENT ? QStringLiteral("Path not found") : QStringLiteral("File access denied"));
    throw InOutError(QStringLiteral("File access denied"));
}

} // namespace

bool isArchiveEntryName(QByteArrayView localName, bool ascii)
{
    return ascii ? endsAsArchive(localName) : isArchiveName(QFile::decodeName(localName.toByteArray()));
}

ClosedAtEnd::~ClosedAtEnd()
{
    ::close(fd);
}

int openArchiveFolder(const QString& folder)
{
    return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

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

void requireArchiveFolder(const QString& folder)
{
    const int fd = openArchiveFolder(folder);
    if (fd < 0)
        throwFolderError(errno);
    ::close(fd);
}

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

QStringList listedNames(ArchiveFolderRead read)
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

QStringList archiveFolderListing(const QString& folder)
{
    const int fd = openArchiveFolder(folder);
    if (fd < 0)
        throwFolderError(errno);
    const ClosedAtEnd closer { fd };
    ArchiveFolderRead read;
    readArchiveFolder(fd, read);
    settleKinds(fd, read);
    return listedNames(std::move(read));
}

namespace {

void readOpened(int fd, const struct stat& status, const QString& shown, const ArchivePathVisitor& visitor)
{
    QByteArray bytes;
    try {
        bytes = readOpenedFile(fd, status, shown);
    } catch (const FileRefusedError& error) {
        visitor.skipped(shown, error.reason());
        return;
    } catch (const RuntimeError& error) {
        visitor.skipped(shown, error.message());
        return;
    }
    visitor.read(shown, bytes);
}

void readFolderEntries(int folderFd, const QByteArray& localFolder, const ArchivePathVisitor& visitor)
{
    ArchiveFolderEntries entries;
    try {
        entries = archiveFolderEntries(folderFd);
    } catch (const RuntimeError& error) {
        visitor.skipped(escapedName(localFolder), error.message());
        return;
    }
    QByteArray localPath = localFolder;
    if (!localPath.endsWith('/'))
        localPath += '/';
    const qsizetype prefix = localPath.size();
    // Every entry of any kind is opened: what is not a regular file is
    // named, not left out.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        localPath.truncate(prefix);
        localPath += entries.localNameView(i);
        const QString shown = escapedName(localPath);
        struct stat status;
        const int fd = openForReading(folderFd, entries.localName(i), status);
        if (fd < 0) {
            visitor.skipped(shown, openFailureReason(errno, true));
            continue;
        }
        const ClosedAtEnd closer { fd };
        readOpened(fd, status, shown, visitor);
    }
}

} // namespace

// The open descriptor tells a file from a folder: no status call before it.
void readArchivePath(const QByteArray& localPath, const ArchivePathVisitor& visitor)
{
    struct stat status;
    const int fd = openForReading(AT_FDCWD, localPath.constData(), status);
    if (fd < 0) {
        visitor.skipped(escapedName(localPath), openFailureReason(errno, false));
        return;
    }
    const ClosedAtEnd closer { fd };
    if (S_ISDIR(status.st_mode))
        readFolderEntries(fd, localPath, visitor);
    else
        readOpened(fd, status, escapedName(localPath), visitor);
}

#else

void readArchivePath(const QByteArray& localPath, const ArchivePathVisitor& visitor)
{
    const QString path = QFile::decodeName(localPath);
    QStringList files { path };
    if (QFileInfo(path).isDir()) {
        try {
            files.clear();
            for (const QString& name : archiveFolderListing(path))
                files.append(QDir(path).filePath(name));
        } catch (const RuntimeError& error) {
            visitor.skipped(path, error.message());
            return;
        }
    }
    for (const QString& file : files) {
        try {
            visitor.read(file, readFileBytes(file, FileErrorStyle::InOut));
        } catch (const FileRefusedError& error) {
            visitor.skipped(file, error.reason());
        } catch (const RuntimeError& error) {
            visitor.skipped(file, error.message());
        }
    }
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
    std::sort(names.begin(), names.end(), listingOrderLess);
    return names;
}

#endif

QStringList archiveNamesIn(const QString& folder)
{
    try {
        return archiveFolderListing(folder);
    } catch (const InOutError&) {
        return {};
    }
}

QStringList subjectFileList(const QStringList& listing, const QString& code)
{
    const QString wanted = asciiLower(code);
    QStringList files;
    for (const QString& name : listing) {
        if (isSubjectFileName(QStringView(name), wanted))
            files.append(name);
    }
    return files;
}
