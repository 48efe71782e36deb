#include "results/archive_listing.h"

#include "common/errors.h"
#include "record/archive_format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

bool isArchiveName(const QString& name)
{
    const qsizetype n = name.size();
    return n >= 4 && name.at(n - 4) == QLatin1Char('.')
        && QStringView(name).mid(n - 3, 2).compare(QLatin1String("or"), Qt::CaseInsensitive) == 0;
}

#ifdef Q_OS_UNIX

namespace {

// The key of the listing's order: each character case-folded, as a
// case-insensitive QString::compare folds it, once per name.
std::u32string foldedKey(const QString& name)
{
    std::u32string key;
    key.reserve(size_t(name.size()));
    for (const char32_t c : name.toUcs4())
        key.push_back(QChar::toCaseFolded(c));
    return key;
}

void sortEntries(QList<ArchiveFolderEntry>& entries)
{
    struct Keyed {
        std::u32string key;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        keyed.push_back({ foldedKey(entries.at(i).name), i });
    // Names equal but for case come in binary order.
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return entries.at(a.index).name < entries.at(b.index).name;
    });
    QList<ArchiveFolderEntry> sorted;
    sorted.reserve(entries.size());
    for (const Keyed& k : keyed)
        sorted.append(std::move(entries[k.index]));
    entries = std::move(sorted);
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

} // namespace

QList<ArchiveFolderEntry> archiveFolderEntries(int folderFd)
{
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
    // Every entry, hidden ones too: a subject without a code is saved as
    // ".orx". "." and ".." never match "*.or?".
    QList<ArchiveFolderEntry> entries;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray localName(entry->d_name);
        const QString name = QFile::decodeName(localName);
        if (isArchiveName(name))
            entries.append({ localName, name, entry->d_type });
        errno = 0;
    }
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        throwFolderError(error);
    sortEntries(entries);
    return entries;
}

QString escapedName(const QByteArray& localName)
{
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

QStringList archiveFolderListing(const QString& folder)
{
    const int fd = openFolder(folder);
    if (fd < 0)
        throwFolderError(errno);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };
    const QList<ArchiveFolderEntry> entries = archiveFolderEntries(fd);
    QStringList names;
    names.reserve(entries.size());
    for (const ArchiveFolderEntry& entry : entries) {
        // Regular files and links to them; a status call only where the
        // entry's kind is not told by the listing itself.
        bool file = entry.type == DT_REG;
        if (entry.type == DT_LNK || entry.type == DT_UNKNOWN) {
            struct stat status;
            file = ::fstatat(fd, entry.localName.constData(), &status, 0) == 0 && S_ISREG(status.st_mode);
        }
        // A name that is not UTF-8 does not survive decoding, so the program
        // could not open it by its listed name.
        if (file && (!entry.name.contains(QChar::ReplacementCharacter) || QFile::encodeName(entry.name) == entry.localName))
            names.append(entry.name);
    }
    return names;
}

#else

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
